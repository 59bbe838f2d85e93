/*
 * Supplies the filters that the base class tests drive. The first overrides the product-specific
 * members and merely counts the blocks it is handed. The second derives from it, notes each
 * overridden hook in call order in a fixed array, keeps the arguments in public fields and
 * forwards to its parent where the parent's work is still needed. A test calls the filter, then
 * compares the hook list and those fields with what it expects. The recorded pointers serve as
 * addresses to compare and own nothing.
 */
#pragma once

#include "Morvane/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Morvane/Audio/DSP/CFilterProductInfo.h"
#include "Morvane/Audio/DSP/CProcessInfo.h"
#include "Morvane/Audio/DSP/IConstFilterPropertiesVariations.h"

#include <array>
#include <cstdint>
#include <vector>

// Filters built on the base class for the tests of the base and of the output pacing.
namespace BaseFilterTests
{

using namespace Morvane;
using namespace Morvane::Audio::DSP;

// Overrides only what a product filter must: the base supplies the rest of the filter.
class CMinimalFilter : public CBaseCoreDSPFilter
{
public:
    explicit CMinimalFilter(const CProcessInfo& processInfo = CProcessInfo(1, 1)) : m_ProcessInfo(processInfo)
    {
    }

    // The caller owns the returned object. CRecordingFilter does not override this, so cloning one
    // yields a plain CMinimalFilter without the recording.
    IFilter* Clone() const override { return new CMinimalFilter(*this); }
    const IConstFilterProductInfo& GetProductInfo() const override
    {
        // One description is built on the first call and shared by all instances, so the returned
        // reference outlives the filter that was asked.
        static const CFilterProductInfo info("Maker", "Minimal", "1.0", "", "", 0, "");
        return info;
    }
    const IProcessInfo& GetProcessInfo() const override { return m_ProcessInfo; }

    int m_Blocks = 0;

protected:
    void ProcessBlock(Containers::IVector<IAudioStream>& /*inputs*/,
                      Containers::IVector<IAudioStream>& /*outputs*/, int32_t /*samplesCount*/,
                      const IConstFilterPropertiesVariations* /*inputChanges*/) override
    {
        // The streams are left untouched, so after a processed block the buffer still holds what
        // the test put there; only a skipped block shows up as silence.
        ++m_Blocks;
    }

private:
    // Held by value, so each copy of the filter answers from its own process info, and the
    // reference GetProcessInfo returns lives as long as the filter.
    CProcessInfo m_ProcessInfo;
};

// Names the hooks that CRecordingFilter overrides. Tests compare sequences of these values, so
// their numeric order carries no meaning.
enum class EHook
{
    OnInitialize,
    SetInputValues,
    OnParamsChanged,
    OnReset,
    Skip,
    ProcessBlock,
    OnProcessed,
    OnRefreshOutputParams,
    OnRefreshPrivateOutputParams,
    NeedsProcessingWithoutInput,
};

// Records every hook call, with what the hooks were handed, into fixed storage (so that recording
// allocates nothing); exposes the base's protected state and helpers.
class CRecordingFilter : public CMinimalFilter
{
public:
    using CBaseCoreDSPFilter::GetCurrentIOConfigurationIndex;
    using CBaseCoreDSPFilter::ReservedHook;
    using CBaseCoreDSPFilter::SetInputParamsInfo;
    using CBaseCoreDSPFilter::SetOutputCurvesInfo;
    using CBaseCoreDSPFilter::SetOutputParamsInfo;
    using CBaseCoreDSPFilter::SetOutputStringsInfo;
    using CBaseCoreDSPFilter::SetOutputSurfacesInfo;

    using CBaseCoreDSPFilter::m_Bypassed;
    using CBaseCoreDSPFilter::m_InputReceived;
    using CBaseCoreDSPFilter::m_InputsCount;
    using CBaseCoreDSPFilter::m_OutputsCount;
    using CBaseCoreDSPFilter::m_SampleRate;
    using CBaseCoreDSPFilter::m_SamplesSinceInput;
    using CBaseCoreDSPFilter::m_TailSamples;

    using CMinimalFilter::CMinimalFilter;

    std::vector<EHook> Hooks() const
    {
        return std::vector<EHook>(m_Hooks.begin(), m_Hooks.begin() + m_HooksCount);
    }
    // Only the hook list is emptied. The other recorded fields keep their values, so m_Skipped
    // goes on as a running sum.
    void ClearHooks() { m_HooksCount = 0; }

    void SetInputValues(const IConstFilterProperties& properties) override
    {
        Record(EHook::SetInputValues);
        m_LastProperties = &properties;
        // The base answers a flagged parameter by calling OnParamsChanged; without this forward
        // that hook would never follow.
        CBaseCoreDSPFilter::SetInputValues(properties);
    }

    bool m_NeedsProcessing = false;
    const IConstFilterProperties* m_LastProperties = nullptr;
    std::array<double, 4> m_ParamValues{};
    // -1 means that OnParamsChanged has not run, which a 0 could not tell from a call with an
    // empty vector.
    int m_ParamsCount = -1;
    // These three are copied while OnInitialize runs, so they show that the base had set the
    // counts and the rate before it called the hook.
    int32_t m_InitializedInputs = 0;
    int32_t m_InitializedOutputs = 0;
    double m_InitializedRate = 0.0;
    int32_t m_Skipped = 0;
    int m_BlockInputsCount = -1;
    const Containers::IVector<IAudioStream>* m_BlockInputs = nullptr;
    const Containers::IVector<IAudioStream>* m_BlockOutputs = nullptr;
    int32_t m_BlockSamples = -1;
    const IConstFilterPropertiesVariations* m_BlockChanges = nullptr;
    // A copy of the record OnProcessed was handed last, and where it was.
    CProcessContext m_Processed{};
    const CProcessContext* m_ProcessedAddress = nullptr;

protected:
    void OnParamsChanged(const Containers::IConstValueVector<double>& values) override
    {
        Record(EHook::OnParamsChanged);
        m_ParamsCount = values.GetCount();
        // At most four values are stored while m_ParamsCount keeps the full count, so a longer
        // vector is noticed without overrunning the array.
        for (int index = 0; index < values.GetCount() && index < static_cast<int>(m_ParamValues.size());
             ++index)
        {
            m_ParamValues[static_cast<size_t>(index)] = values.GetValue(index);
        }
    }
    void Skip(int32_t samples) override
    {
        Record(EHook::Skip);
        m_Skipped += samples;
    }
    void OnRefreshOutputParams() override { Record(EHook::OnRefreshOutputParams); }
    void OnRefreshPrivateOutputParams() override { Record(EHook::OnRefreshPrivateOutputParams); }
    void OnInitialize(const CProcessSetup& /*setup*/) override
    {
        Record(EHook::OnInitialize);
        m_InitializedInputs = m_InputsCount;
        m_InitializedOutputs = m_OutputsCount;
        m_InitializedRate = m_SampleRate;
    }
    void OnReset() override { Record(EHook::OnReset); }
    void OnProcessed(const CProcessContext& context) override
    {
        Record(EHook::OnProcessed);
        // The record need not be the caller's and may be gone after the call, so its fields are
        // copied and its address is kept for comparison only.
        m_Processed = context;
        m_ProcessedAddress = &context;
    }
    bool NeedsProcessingWithoutInput() override
    {
        Record(EHook::NeedsProcessingWithoutInput);
        return m_NeedsProcessing;
    }
    void ProcessBlock(Containers::IVector<IAudioStream>& inputs, Containers::IVector<IAudioStream>& outputs,
                      int32_t samplesCount, const IConstFilterPropertiesVariations* inputChanges) override
    {
        Record(EHook::ProcessBlock);
        CMinimalFilter::ProcessBlock(inputs, outputs, samplesCount, inputChanges);
        m_BlockInputs = &inputs;
        m_BlockInputsCount = inputs.GetCount();
        m_BlockOutputs = &outputs;
        m_BlockSamples = samplesCount;
        m_BlockChanges = inputChanges;
    }

private:
    void Record(EHook hook)
    {
        // Calls beyond the 64th are dropped without notice, so a test with many blocks must clear
        // the list or rely on counters such as m_Blocks.
        if (m_HooksCount < m_Hooks.size())
        {
            m_Hooks[m_HooksCount++] = hook;
        }
    }

    // Unused entries equal OnInitialize, the zero value, so only the first m_HooksCount entries
    // mean anything.
    std::array<EHook, 64> m_Hooks{};
    size_t m_HooksCount = 0;
};

} // namespace BaseFilterTests
