#pragma once

#include "Morvane/Audio/MIDI/IMIDICCSetting.h"
#include "Morvane/Serialization/ISerializable.h"
#include "Morvane/System/CMTEventProvider.h"

#include <atomic>

namespace Morvane::Audio::Plugin
{

// A parameter's MIDI CC setting as the plug-in core keeps it, by value in its vectors, in the
// current state and the global defaults, and saves it with the state, presets and preferences.
//
// Threads: the editor and MIDI learn write the fields on their thread, the plug-in core reads them
// on the audio thread. Each field is a relaxed atomic, read and written as a whole; a reader may see
// some fields of an edit before the others. The change event is thread-safe: its listeners run under
// its recursive lock on the thread that called the setter or DeSerialize; Assign notifies nothing.
class CMIDICCSetting : public virtual IMIDICCSetting, public virtual Serialization::ISerializable
{
public:
    static constexpr std::int32_t kVersion = 3;
    static constexpr DataModel::Objects::ResponseCurve kLinearCurve = 6;

    enum EType : std::int32_t
    {
        kTypeCC = 0,
        kTypeNoteOnOff = 1,
        kTypeNote = 2
    };

    // MIDI control starts off whatever the argument; automation starts as the argument, which is
    // also what an old record without its own automation flag falls back to.
    explicit CMIDICCSetting(bool enabled = false);
    // Takes the values through the getters; the fall-back automation flag starts false.
    explicit CMIDICCSetting(const IMIDICCSetting& other);
    // Each copy has its own change event, without listeners.
    CMIDICCSetting(const CMIDICCSetting& other);
    CMIDICCSetting& operator=(const CMIDICCSetting& other) { return Assign(other); }
    ~CMIDICCSetting() override = default;

    // Copies every value and the fall-back automation flag; notifies nothing and keeps the listeners.
    CMIDICCSetting& Assign(const CMIDICCSetting& other);

    // The fall-back automation flag is not compared; doubles count as equal unless one is less or
    // greater than the other.
    bool operator==(const CMIDICCSetting& other) const;
    bool operator!=(const CMIDICCSetting& other) const { return !(*this == other); }

    void SetMIDIEnabled(bool enabled) override;
    bool IsMIDIEnabled() const override { return m_MIDIEnabled.load(std::memory_order_relaxed); }
    std::int32_t GetType() const override { return m_Type.load(std::memory_order_relaxed); }
    void SetType(std::int32_t type) override;
    std::int32_t GetChannel() const override { return m_Channel.load(std::memory_order_relaxed); }
    void SetChannel(std::int32_t channel) override;
    std::int32_t GetNumber() const override { return m_Number.load(std::memory_order_relaxed); }
    void SetNumber(std::int32_t number) override;
    void SetAutomationEnabled(bool enabled) override;
    bool IsAutomationEnabled() const override { return m_AutomationEnabled.load(std::memory_order_relaxed); }
    DataModel::Objects::ResponseCurve GetCurve() const override
    {
        return m_Curve.load(std::memory_order_relaxed);
    }
    // Any code is stored; one outside 0..12 cannot be saved.
    void SetCurve(DataModel::Objects::ResponseCurve curve) override;
    double GetMin() const override { return m_Min.load(std::memory_order_relaxed); }
    // A NaN on either side changes nothing.
    void SetMin(double min) override;
    double GetMax() const override { return m_Max.load(std::memory_order_relaxed); }
    void SetMax(double max) override;
    Core::IEventProvider& GetChangedEvent() const override { return m_ChangedEvent; }

    // Writes "channel", "version" (3), "number", "midiEnabled", "automationEnabled", "curve",
    // "min", "max" and "type". A curve or type without a name is left out and fails the write.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads versions 0 to 3. A missing field keeps its value, except the curve, which falls back to
    // Linear; any missing field or unknown name fails the read, on incremental streams too, and the
    // fields read before stay read. The change event fires once when anything compared changed.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    // The values that equality compares, taken at one moment.
    struct CValues
    {
        std::int32_t m_Channel;
        std::int32_t m_Number;
        bool m_MIDIEnabled;
        bool m_AutomationEnabled;
        double m_Min;
        double m_Max;
        DataModel::Objects::ResponseCurve m_Curve;
        std::int32_t m_Type;

        bool operator==(const CValues& other) const;
    };

    CValues GetValues() const;
    void SetValues(const IMIDICCSetting& source);
    void NotifyIf(bool changed);

    std::atomic<std::int32_t> m_Channel{0};
    std::atomic<std::int32_t> m_Number{0};
    std::atomic<bool> m_MIDIEnabled{false};
    std::atomic<bool> m_AutomationEnabled;
    std::atomic<bool> m_DefaultEnabled;
    std::atomic<double> m_Min{0.0};
    std::atomic<double> m_Max{0.0};
    std::atomic<DataModel::Objects::ResponseCurve> m_Curve{kLinearCurve};
    std::atomic<std::int32_t> m_Type{kTypeCC};
    mutable System::CMTEventProvider m_ChangedEvent;
};

} // namespace Morvane::Audio::Plugin
