/*
 * Supplies the common behaviour of a DSP filter: set-up, parameter hand-over, tail handling once
 * input stops, and empty defaults for the outputs. Initialize fixes the configuration, channel
 * counts and sample rate, then runs the hooks in a set order. Process and ProcessWithoutInput
 * share a count of samples since the last input, which decides when an idle filter may be silenced
 * instead of run. Concrete filters plug in through hooks such as ProcessBlock, OnParamsChanged and
 * OnReset, which do nothing here.
 */
#include "Morvane/Audio/DSP/CBaseCoreDSPFilter.h"

#include "Morvane/Audio/DSP/AudioStreamUtils.h"
#include "Morvane/Audio/DSP/CEmptyStream.h"
#include "Morvane/Audio/DSP/CFilterProperties.h"
#include "Morvane/Audio/DSP/CParamsValues.h"
#include "Morvane/Audio/DSP/IConstFilterPropertiesVariations.h"
#include "Morvane/Audio/DSP/IProcessInfo.h"
#include "Morvane/Containers/TPointersValueVector.h"
#include "Morvane/Containers/ValueVector.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CDirty.h"
#include "Morvane/CoreUtilities/TCollection.h"

#include <algorithm>
#include <limits>

namespace Morvane::Audio::DSP
{

using namespace DataModel::Objects;

namespace
{

// The empty defaults of the output getters: process-wide, one per getter, built
// on first use under the one-time initialisation guard of function-local
// statics and destroyed at exit. The templates give each getter its own object.
template <int Slot>
CParamsValues& EmptyParamsValues()
{
    // Each Slot value instantiates its own function and so its own static. Two getters using the
    // same number would share one object.
    static CParamsValues values;
    return values;
}

// The returned flags can be modified and belong to the process, not to one filter: every filter
// that keeps the default sees the same collection.
template <int Slot>
Containers::IVector<Core::IDirty>& EmptyDirtyFlags()
{
    static CoreUtilities::TCollection<Core::CDirty, Core::IDirty> flags;
    return flags;
}

// Separated by value type instead of by slot, so getters of the same T would share one object.
template <class T>
const Containers::IConstValueVector<const T&>& EmptyPointersValues()
{
    static Containers::TPointersValueVector<T> values;
    return values;
}

// Resizes the collection to the source's count and assigns each item from the
// source's item.
template <class Collection, class Source>
int32_t CopyInfos(Collection& target, const Source& source)
{
    auto& items = target.GetVector();
    const int32_t count = source.GetCount();
    // Resized first, because the loop assigns to existing items.
    items.Resize(count, true);
    for (int32_t index = 0; index < count; ++index)
    {
        items[index] = source.GetItem(index);
    }
    return count;
}

} // namespace

// Index -1 selects no alternative, so GetCurrentIOConfiguration answers the process info until
// Initialize stores another index.
CBaseCoreDSPFilter::CBaseCoreDSPFilter()
    : m_SampleRate(0.0), m_TailSamples(0), m_LatencySamples(0), m_Bypassed(false), m_InputsCount(0),
      m_OutputsCount(0), m_SamplesSinceInput(0), m_InputReceived(false), m_CurrentIOConfigurationIndex(-1)
{
}

// Copies the running state as well as the descriptions, so a copy made mid-tail goes on from the
// same counter. A new field has to be added to this list by hand.
CBaseCoreDSPFilter::CBaseCoreDSPFilter(const CBaseCoreDSPFilter& other)
    : IFilter(other), m_SampleRate(other.m_SampleRate), m_TailSamples(other.m_TailSamples),
      m_LatencySamples(other.m_LatencySamples), m_Bypassed(other.m_Bypassed),
      m_InputsCount(other.m_InputsCount), m_OutputsCount(other.m_OutputsCount),
      m_InputParamsInfo(other.m_InputParamsInfo), m_InputStringsInfo(other.m_InputStringsInfo),
      m_InputCurvesInfo(other.m_InputCurvesInfo), m_InputSurfacesInfo(other.m_InputSurfacesInfo),
      m_InputCustomPropertiesInfo(other.m_InputCustomPropertiesInfo),
      m_OutputParamsInfo(other.m_OutputParamsInfo),
      m_PrivateOutputParamsInfo(other.m_PrivateOutputParamsInfo),
      m_OutputStringsInfo(other.m_OutputStringsInfo), m_OutputCurvesInfo(other.m_OutputCurvesInfo),
      m_OutputSurfacesInfo(other.m_OutputSurfacesInfo),
      m_OutputCustomPropertiesInfo(other.m_OutputCustomPropertiesInfo),
      m_SamplesSinceInput(other.m_SamplesSinceInput), m_InputReceived(other.m_InputReceived),
      m_CurrentIOConfigurationIndex(other.m_CurrentIOConfigurationIndex)
{
}

CBaseCoreDSPFilter::~CBaseCoreDSPFilter() = default;

void CBaseCoreDSPFilter::Initialize(double sampleRate, const CProcessSetup& setup)
{
    // Stored before anything else, because GetCurrentIOConfiguration reads it in the lines that
    // follow.
    m_CurrentIOConfigurationIndex = setup.ioConfigurationIndex;
    m_InputsCount = setup.inputsCount;
    m_OutputsCount = setup.outputsCount;
    // The configuration is looked up again for each count, now that the index is
    // stored.
    if (m_InputsCount < 0)
    {
        m_InputsCount = GetCurrentIOConfiguration().GetInputs().GetCount();
    }
    if (m_OutputsCount < 0)
    {
        m_OutputsCount = GetCurrentIOConfiguration().GetOutputs().GetCount();
    }
    // A request can only narrow the configuration: 4 inputs asked for where it has 2 become 2.
    m_InputsCount = std::min<int32_t>(m_InputsCount, GetCurrentIOConfiguration().GetInputs().GetCount());
    m_OutputsCount = std::min<int32_t>(m_OutputsCount, GetCurrentIOConfiguration().GetOutputs().GetCount());
    m_SampleRate = sampleRate;

    // Rate, counts and configuration are final by now, so the hook can size its buffers from them.
    OnInitialize(setup);

    if (setup.applyDefaults)
    {
        // Built after OnInitialize, so that infos registered in that hook are already present on
        // the filter passed in.
        CFilterProperties defaults;
        defaults.SetToDefaults(*this);
        // Through the vtable, so that a product's own SetInputValues sees the
        // defaults.
        SetInputValues(defaults);
    }

    // Cleared so that ProcessWithoutInput treats the filter as having no tail until it receives
    // input again.
    m_SamplesSinceInput = 0;
    m_InputReceived = false;
    // Runs last, when the set-up and any default values are already in place.
    OnReset();
}

void CBaseCoreDSPFilter::Stop() {}

const IFilter::InfoVector<IConstParamInfo>& CBaseCoreDSPFilter::GetInputParamsInfo() const
{
    return m_InputParamsInfo;
}

const IFilter::InfoVector<IConstStringInfo>& CBaseCoreDSPFilter::GetInputStringsInfo() const
{
    return m_InputStringsInfo;
}

const IFilter::InfoVector<IConstCurveInfo>& CBaseCoreDSPFilter::GetInputCurvesInfo() const
{
    return m_InputCurvesInfo;
}

const IFilter::InfoVector<IConstSurfaceInfo>& CBaseCoreDSPFilter::GetInputSurfacesInfo() const
{
    return m_InputSurfacesInfo;
}

const IFilter::InfoVector<IConstCustomPropertyInfo>& CBaseCoreDSPFilter::GetInputCustomPropertiesInfo() const
{
    return m_InputCustomPropertiesInfo;
}

// The first dirty flag is enough: OnParamsChanged then runs once with the whole vector of values,
// not just the changed ones. With no dirty flag it does not run at all.
void CBaseCoreDSPFilter::SetInputValues(const IConstFilterProperties& properties)
{
    const Containers::IConstVector<Core::IDirty>& flags = properties.GetDirty(kFilterInputParams);
    for (int index = 0; index < flags.GetCount(); ++index)
    {
        if (flags.GetItem(index).IsDirty())
        {
            OnParamsChanged(properties.GetParams());
            return;
        }
    }
}

// An index outside the alternatives, such as -1, falls back to the process info, which is itself a
// configuration. With 2 alternatives, indices 0 and 1 select one and 2 falls back.
const IIOConfiguration& CBaseCoreDSPFilter::GetCurrentIOConfiguration() const
{
    const IProcessInfo& processInfo = GetProcessInfo();
    const Containers::IConstVector<IIOConfiguration>& alternatives = processInfo.GetConfigurations();
    if (m_CurrentIOConfigurationIndex >= 0 && m_CurrentIOConfigurationIndex < alternatives.GetCount())
    {
        return alternatives.GetItem(m_CurrentIOConfigurationIndex);
    }
    return processInfo;
}

int32_t CBaseCoreDSPFilter::GetTailSamples() const
{
    return m_TailSamples;
}

int32_t CBaseCoreDSPFilter::GetLatencySamples() const
{
    return m_LatencySamples;
}

void CBaseCoreDSPFilter::Process(const CProcessContext* context)
{
    if (context == nullptr)
    {
        return;
    }
    m_SamplesSinceInput = 0;
    // Once set, it stays set until the next Initialize. A block of 0 samples does not count as
    // input.
    m_InputReceived = m_InputReceived || context->samplesCount > 0;
    if (context->inputs != nullptr && context->outputs != nullptr)
    {
        ProcessBlock(*context->inputs, *context->outputs, context->samplesCount, context->inputChanges);
    }
    // Called even when ProcessBlock was left out for lack of inputs or outputs.
    OnProcessed(*context);
}

// Returns true when the filter really ran and false when the outputs were silenced or there was
// nothing to do. With a tail of 1000 and blocks of 512 after some input, the calls see 0, 512 and
// 1024 elapsed samples: the first two run the filter, the third silences it. A negative tail never
// counts as elapsed.
bool CBaseCoreDSPFilter::ProcessWithoutInput(const CProcessContext* context)
{
    if (context == nullptr || context->outputs == nullptr)
    {
        return false;
    }
    const int32_t samplesCount = context->samplesCount;
    const int64_t tail = GetTailSamples();
    // A filter that has received nothing since Initialize has no tail to play
    // out.
    const bool tailElapsed = tail >= 0 && (m_SamplesSinceInput >= tail || !m_InputReceived);
    // The hook is asked only once the tail is over; answering true keeps the filter running
    // regardless.
    if (tailElapsed && !NeedsProcessingWithoutInput())
    {
        const IConstFilterPropertiesVariations* changes = context->inputChanges;
        if (changes != nullptr)
        {
            // Parameters still move while the filter is skipped: start values first, then the
            // skipped time, then the end values below, so that it resumes with current settings.
            SetInputValues(changes->GetStartValues());
        }
        // Lets the filter advance its own time-dependent state by the block without producing
        // audio.
        Skip(samplesCount);
        SilenceAudioStreams(*context->outputs);
        // A filter skipped for ever must not overflow its counter: a sum that would
        // reach the largest value leaves it where it is.
        int64_t sum = 0;
        if (!__builtin_add_overflow(m_SamplesSinceInput, static_cast<int64_t>(samplesCount), &sum) &&
            sum != std::numeric_limits<int64_t>::max())
        {
            m_SamplesSinceInput = sum;
        }
        if (changes != nullptr)
        {
            SetInputValues(changes->GetEndValues());
        }
        return false;
    }

    // The block counts towards the tail before it is processed, so the hooks already see the new
    // total.
    m_SamplesSinceInput += samplesCount;
    // The empty inputs follow the configuration, not the channel count chosen at
    // Initialize.
    CEmptyStreams inputs(GetCurrentIOConfiguration().GetInputs().GetCount(), samplesCount);
    ProcessBlock(inputs, *context->outputs, samplesCount, context->inputChanges);
    // The caller's context is const and may have no inputs, so OnProcessed gets a copy that names
    // the empty ones. Those live on this stack frame: the hook must not keep the pointer.
    CProcessContext processed = *context;
    processed.inputs = &inputs;
    OnProcessed(processed);
    return true;
}

void CBaseCoreDSPFilter::Reset()
{
    // Leaves the tail counter and the received flag alone; only Initialize clears both.
    OnReset();
}

bool CBaseCoreDSPFilter::HandlesBypass() const
{
    return false;
}

void CBaseCoreDSPFilter::SetBypass(bool bypassed)
{
    // Only recorded here: neither Process nor ProcessWithoutInput consults the flag.
    m_Bypassed = bypassed;
}

Serialization::ISerializable* CBaseCoreDSPFilter::GetInternalState()
{
    return nullptr;
}

IOutputDataSync* CBaseCoreDSPFilter::GetOutputDataSync()
{
    return nullptr;
}

void CBaseCoreDSPFilter::RefreshOutputParams()
{
    // Public output params are refreshed before the private ones, so the second hook can build on
    // the first.
    OnRefreshOutputParams();
    OnRefreshPrivateOutputParams();
}

void CBaseCoreDSPFilter::RefreshOutputObjects() {}

const IFilter::InfoVector<IConstParamInfo>& CBaseCoreDSPFilter::GetOutputParamsInfo() const
{
    return m_OutputParamsInfo;
}

const Containers::IConstValueVector<double>& CBaseCoreDSPFilter::GetOutputParamsValues() const
{
    // Stays empty even after SetOutputParamsInfo has filled the descriptions, so a filter with
    // output params has to provide its own values.
    return EmptyParamsValues<24>();
}

const IFilter::InfoVector<IConstParamInfo>& CBaseCoreDSPFilter::GetPrivateOutputParamsInfo() const
{
    return m_PrivateOutputParamsInfo;
}

const Containers::IConstValueVector<double>& CBaseCoreDSPFilter::GetPrivateOutputParamsValues() const
{
    // A different slot from the public values keeps the two defaults apart.
    return EmptyParamsValues<26>();
}

const IFilter::InfoVector<IConstStringInfo>& CBaseCoreDSPFilter::GetOutputStringsInfo() const
{
    return m_OutputStringsInfo;
}

const Containers::IConstValueVector<const char*>& CBaseCoreDSPFilter::GetOutputStringsValues() const
{
    // One object for the whole process, like the templated defaults, but written out because only
    // this getter needs the string type.
    static Containers::ValueVector<const char*, Core::CCharString> values;
    return values;
}

Containers::IVector<Core::IDirty>& CBaseCoreDSPFilter::GetOutputStringsDirty()
{
    // Shared by all filters without output strings; a filter that has some needs flags of its own.
    return EmptyDirtyFlags<29>();
}

const IFilter::InfoVector<IConstCurveInfo>& CBaseCoreDSPFilter::GetOutputCurvesInfo() const
{
    return m_OutputCurvesInfo;
}

const Containers::IConstValueVector<const Math::IFunction&>& CBaseCoreDSPFilter::GetOutputCurvesValues() const
{
    return EmptyPointersValues<Math::IFunction>();
}

Containers::IVector<Core::IDirty>& CBaseCoreDSPFilter::GetOutputCurvesDirty()
{
    return EmptyDirtyFlags<32>();
}

const IFilter::InfoVector<IConstSurfaceInfo>& CBaseCoreDSPFilter::GetOutputSurfacesInfo() const
{
    return m_OutputSurfacesInfo;
}

const Containers::IConstValueVector<const Math::IBinaryFunction&>&
CBaseCoreDSPFilter::GetOutputSurfacesValues() const
{
    return EmptyPointersValues<Math::IBinaryFunction>();
}

Containers::IVector<Core::IDirty>& CBaseCoreDSPFilter::GetOutputSurfacesDirty()
{
    return EmptyDirtyFlags<35>();
}

const IFilter::InfoVector<IConstCustomPropertyInfo>& CBaseCoreDSPFilter::GetOutputCustomPropertiesInfo() const
{
    return m_OutputCustomPropertiesInfo;
}

const Containers::IConstValueVector<const IDynamicPropertyValue&>&
CBaseCoreDSPFilter::GetOutputCustomPropertiesValues() const
{
    return EmptyPointersValues<IDynamicPropertyValue>();
}

Containers::IVector<Core::IDirty>& CBaseCoreDSPFilter::GetOutputCustomPropertiesDirty()
{
    return EmptyDirtyFlags<38>();
}

bool CBaseCoreDSPFilter::ReservedQuery1() const
{
    return false;
}

int32_t CBaseCoreDSPFilter::ReservedQuery2() const
{
    return -1;
}

intptr_t CBaseCoreDSPFilter::ReservedHook()
{
    return 0;
}

// Receives the complete parameter vector, so an implementation has to work out for itself which
// values differ.
void CBaseCoreDSPFilter::OnParamsChanged(const Containers::IConstValueVector<double>& /*values*/) {}

// Reached only from the silenced path of ProcessWithoutInput, between the start and end values.
void CBaseCoreDSPFilter::Skip(int32_t /*samples*/) {}

void CBaseCoreDSPFilter::OnRefreshOutputParams() {}

void CBaseCoreDSPFilter::OnRefreshPrivateOutputParams() {}

int32_t CBaseCoreDSPFilter::GetCurrentIOConfigurationIndex() const
{
    // The raw stored index, which may lie outside the alternatives even though
    // GetCurrentIOConfiguration then falls back.
    return m_CurrentIOConfigurationIndex;
}

void CBaseCoreDSPFilter::OnInitialize(const CProcessSetup& /*setup*/) {}

void CBaseCoreDSPFilter::OnReset() {}

void CBaseCoreDSPFilter::OnProcessed(const CProcessContext& /*context*/) {}

bool CBaseCoreDSPFilter::NeedsProcessingWithoutInput()
{
    // By default a filter is silenced as soon as its tail has elapsed.
    return false;
}

// The default leaves the outputs exactly as it finds them: it neither clears them nor passes the
// input through.
void CBaseCoreDSPFilter::ProcessBlock(Containers::IVector<IAudioStream>& /*inputs*/,
                                      Containers::IVector<IAudioStream>& /*outputs*/,
                                      int32_t /*samplesCount*/,
                                      const IConstFilterPropertiesVariations* /*inputChanges*/)
{
}

// Replaces all earlier descriptions rather than adding to them, and returns the new count.
int32_t CBaseCoreDSPFilter::SetInputParamsInfo(const InfoVector<IConstParamInfo>& source)
{
    return CopyInfos(m_InputParamsInfo, source);
}

int32_t CBaseCoreDSPFilter::SetOutputParamsInfo(const InfoVector<IConstParamInfo>& source)
{
    return CopyInfos(m_OutputParamsInfo, source);
}

int32_t CBaseCoreDSPFilter::SetOutputStringsInfo(const InfoVector<IConstStringInfo>& source)
{
    return CopyInfos(m_OutputStringsInfo, source);
}

int32_t CBaseCoreDSPFilter::SetOutputCurvesInfo(const InfoVector<IConstCurveInfo>& source)
{
    return CopyInfos(m_OutputCurvesInfo, source);
}

// Follows the same steps as CopyInfos but goes through a temporary CSurfaceInfo for each item, so
// it has its own loop.
int32_t CBaseCoreDSPFilter::SetOutputSurfacesInfo(const InfoVector<IConstSurfaceInfo>& source)
{
    auto& items = m_OutputSurfacesInfo.GetVector();
    const int32_t count = source.GetCount();
    items.Resize(count, true);
    for (int32_t index = 0; index < count; ++index)
    {
        // A full copy of the source item first (axes and default surface included),
        // then assigned.
        const CSurfaceInfo converted(source.GetItem(index));
        items[index] = converted;
    }
    return count;
}

} // namespace Morvane::Audio::DSP
