#pragma once

#include "MorvaneExt/RTASPlugin/CRTASParamAdapter.h"
#include "Platform/RTASKit/CPluginControl.h"

#include <cstdint>

namespace MorvaneExt::RTASPlugin
{

// The host control of one plug-in parameter: its number, name, value texts, steps and value conversions
// as the host asks them, answered from the parameter adapter behind it. Owned by the kit. The parameter
// value lives in the adapter; the control keeps only the kit's stored host value.
//
// Threads: the host's thread asks and sets; the effect process pushes values on the host's set-up
// thread. The kit's stored value is atomic.
class CRTASPluginControl : public MvPlatform::CPluginControl
{
public:
    // Names longer than this carry the "OUT:" prefix of output controls.
    static constexpr std::int32_t kOutputPrefixMinLength = 13;
    static constexpr const char* kOutputPrefix = "OUT:";
    static constexpr std::int32_t kRealSteps = 1024;

    // The adapter is not owned and outlives the control. The host value starts at the parameter's default.
    CRTASPluginControl(CRTASParamAdapter* adapter, bool output);

    // Sets the kit's stored host value from a parameter value.
    void SetParamValue(double value);
    // The parameter value, as the adapter holds it.
    double GetParamValue() const { return m_Adapter->GetValue(); }
    bool IsOutput() const { return m_Output; }

    std::uint32_t GetID() const override;
    std::int32_t GetNumSteps() const override;
    // The current host value when the text means no value.
    std::int32_t GetValueFromText(const char* text) const override;
    void GetNameOfLength(char* name, std::int32_t maxChars) const override;
    bool IsContinuous() const override;
    void GetValueString(char* text, std::int32_t maxChars, std::int32_t value) const override;

private:
    CRTASParamAdapter* m_Adapter;
    bool m_Output;
};

} // namespace MorvaneExt::RTASPlugin
