#pragma once

// Host controls of the kit: the base every plug-in control derives from, the on/off control, and the
// kit's mapping between normalised positions and the host's signed 32-bit control values.
//
// Threads: the host thread sets and reads values, the plug-in may report values from its editor or
// audio thread; the stored host value is atomic. Texts are asked on the host thread.

#include <atomic>
#include <cstdint>
#include <string>

namespace MvPlatform
{

// 0 maps to INT32_MIN and 1 to INT32_MAX, linearly and rounded to nearest; positions outside 0..1 are
// clamped. HostValueToNormalized inverts it.
int32_t NormalizedToHostValue(double position);
double HostValueToNormalized(int32_t value);

// Writes text into a buffer of maxChars + 1 bytes: at most maxChars characters and a terminating
// zero. A null text writes an empty string; maxChars 0 writes only the zero; a null buffer or a
// negative maxChars writes nothing.
void CopyControlText(char* buffer, int32_t maxChars, const char* text);

// From names of several lengths separated by line feeds, longest first, the first that has at most
// maxChars characters; when none fits, the last one cut to maxChars.
std::string SelectNameOfLength(const char* names, int32_t maxChars);

// A host control. The kit owns every control added to a process and deletes it when the process
// re-creates its controls or is destroyed.
class CPluginControl
{
public:
    // Code 0, no name, host value 0, automatable.
    CPluginControl();
    // A control with a code, a multi-length name and a default host value.
    CPluginControl(uint32_t id, const char* names, int32_t defaultValue, bool automatable);
    CPluginControl(const CPluginControl&) = delete;
    CPluginControl& operator=(const CPluginControl&) = delete;
    virtual ~CPluginControl();

    // The control's code.
    virtual uint32_t GetID() const;
    // The current host value, and setting it.
    virtual int32_t GetValue() const;
    virtual void SetValue(int32_t value);
    // 2 for on/off, the count of positions for stepped controls.
    virtual int32_t GetNumSteps() const;
    // The host value a text stands for; the current value when the text means none.
    virtual int32_t GetValueFromText(const char* text) const;
    virtual bool IsAutomatable() const;
    // The name in at most maxChars characters, into a buffer of maxChars + 1 bytes.
    virtual void GetNameOfLength(char* name, int32_t maxChars) const;
    // Display hints the host reads: orientation and colour group (0 for the default look).
    virtual int32_t GetOrientation() const;
    virtual int32_t GetColourGroup() const;
    // Whether the host moves the control smoothly rather than in steps.
    virtual bool IsContinuous() const;
    // The text of a host value in at most maxChars characters, into a buffer of maxChars + 1 bytes.
    virtual void GetValueString(char* text, int32_t maxChars, int32_t value) const;
    virtual bool HasValueText() const;

protected:
    // Sets the stored host value without any other effect.
    void StoreValue(int32_t value) { m_Value.store(value, std::memory_order_relaxed); }

private:
    uint32_t m_Id;
    std::string m_Names;
    bool m_Automatable;
    std::atomic<int32_t> m_Value;
};

// A control with two states, shown with the kit's texts "Off" and "On". Off is host value INT32_MIN,
// on INT32_MAX; any positive value reads as on.
class CPluginControl_OnOff : public CPluginControl
{
public:
    static constexpr const char* kOffText = "Off";
    static constexpr const char* kOnText = "On";

    CPluginControl_OnOff(uint32_t id, const char* names, bool defaultOn, bool automatable);

    int32_t GetNumSteps() const override;
    // "Off" and "On" without letter case; anything else answers the current value.
    int32_t GetValueFromText(const char* text) const override;
    bool IsContinuous() const override;
    void GetValueString(char* text, int32_t maxChars, int32_t value) const override;
};

} // namespace MvPlatform
