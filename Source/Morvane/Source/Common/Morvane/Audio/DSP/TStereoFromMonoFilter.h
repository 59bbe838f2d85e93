/*
 * Runs a one-channel filter type as a stereo filter by owning two instances and passing setup,
 * input values and audio blocks on to both. For a block, each instance gets a stack copy of the
 * context whose stream lists are narrowed to its own channel. On the output side, the description
 * lists are copied once from the left filter, while the value and dirty-flag muxes point to
 * vectors that the two filters own. That makes the order of the members matter, and it is why
 * RefreshOutputObjects has to bind some muxes again once the filters have refreshed.
 */
#pragma once

#include "Morvane/Audio/DSP/CAudioStream.h"
#include "Morvane/Audio/DSP/CConstParamsValuesMux.h"
#include "Morvane/Audio/DSP/COutputDataSyncMux.h"
#include "Morvane/Audio/DSP/CProcessInfo.h"
#include "Morvane/Audio/DSP/IFilter.h"
#include "Morvane/Audio/DSP/TMonoToStereoInfo.h"
#include "Morvane/Containers/TVectorMux.h"
#include "Morvane/DataModel/CCurveInfo.h"
#include "Morvane/DataModel/CCustomPropertyInfo.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/DataModel/CSurfaceInfo.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

// One two-channel filter made of two instances of a one-channel filter type T: the left filter runs on
// channel 0 and the right one on channel 1 of every block. The inputs are those of one mono filter (both
// receive the same values); the outputs of both are shown as one list, all left entries (" (L)") then
// all right entries (" (R)"), with the values and dirty flags joined in the same order.
//
// T needs a default and a copy constructor, the whole IFilter interface and a main I/O configuration
// that lists its channel descriptions.
//
// Threads: no locks of its own; every call is passed on to the left, then the right filter on the
// calling thread. A block allocates nothing: the channel views and context copies live on the stack.
template <class T>
class TStereoFromMonoFilter : public virtual IFilter
{
public:
    // Members are built in the order of their declaration, not in the order written here: both
    // filters, then the lists and muxes from their default initialisers, then the counts and
    // m_ProcessInfo. The left filter therefore exists when its channel counts are read. A mono
    // filter with one input and one output gives 2 and 2; one without inputs gives 0 stereo
    // inputs.
    TStereoFromMonoFilter()
        : m_LeftFilter(), m_RightFilter(),
          m_StereoInputsCount(2 * m_LeftFilter.GetProcessInfo().GetInputs().GetCount()),
          m_StereoOutputsCount(2 * m_LeftFilter.GetProcessInfo().GetOutputs().GetCount()),
          m_ProcessInfo(m_StereoInputsCount, m_StereoOutputsCount)
    {
        // Both stereo channels carry the mono filter's channel names.
        const IProcessInfo& mono = m_LeftFilter.GetProcessInfo();
        auto& inputs = m_ProcessInfo.GetInputs().GetVector();
        // The count test guards GetItem(0), since a mono filter without inputs has no entry 0 to
        // copy. Entries take description 0 whatever their own index is.
        for (int32_t i = 0; i < inputs.GetCount() && mono.GetInputs().GetCount() > 0; ++i)
        {
            inputs[i] = mono.GetInputs().GetItem(0);
        }
        auto& outputs = m_ProcessInfo.GetOutputs().GetVector();
        for (int32_t i = 0; i < outputs.GetCount() && mono.GetOutputs().GetCount() > 0; ++i)
        {
            outputs[i] = mono.GetOutputs().GetItem(0);
        }
    }

    // Copies of both filters; the merged lists and the muxes are built afresh over the copies.
    TStereoFromMonoFilter(const TStereoFromMonoFilter& other)
        : IFilter(), m_LeftFilter(other.m_LeftFilter), m_RightFilter(other.m_RightFilter),
          m_StereoInputsCount(other.m_StereoInputsCount), m_StereoOutputsCount(other.m_StereoOutputsCount),
          m_ProcessInfo(other.m_ProcessInfo)
    {
    }

    // A memberwise assignment would copy mux bindings that lead into the other object's filters.
    // Copies go through the copy constructor, which binds new muxes to the new filters.
    TStereoFromMonoFilter& operator=(const TStereoFromMonoFilter&) = delete;
    ~TStereoFromMonoFilter() override = default;

    // The new object is not kept here, so it belongs to the caller. A derived class has to
    // override this, or its clone would consist of the base part alone.
    IFilter* Clone() const override { return new TStereoFromMonoFilter(*this); }
    const IConstFilterProductInfo& GetProductInfo() const override { return m_LeftFilter.GetProductInfo(); }

    // Each filter gets half of each channel count (integer division); 0 and -1 pass unchanged.
    void Initialize(double sampleRate, const CProcessSetup& setup) override
    {
        // The caller's setup is const, so the halving is done on a copy. Counts of 2 and 2 become
        // 1 and 1 for each filter; an odd 3 also becomes 1, and a single channel becomes 0.
        CProcessSetup half = setup;
        // Without this test -1 would be divided as well, and -1 / 2 is 0 in C++, so the two
        // special values could no longer be told apart.
        if (half.inputsCount > 0)
        {
            half.inputsCount /= 2;
        }
        if (half.outputsCount > 0)
        {
            half.outputsCount /= 2;
        }
        m_LeftFilter.Initialize(sampleRate, half);
        m_RightFilter.Initialize(sampleRate, half);
    }

    void Stop() override
    {
        m_LeftFilter.Stop();
        m_RightFilter.Stop();
    }

    // The input lists come from the left filter alone and carry no suffix, because one set of
    // input values drives both filters. The same holds for the string, curve, surface and
    // custom-property lists below. A derived class may return another list if it also converts the
    // values of that list into what T expects.
    const InfoVector<DataModel::Objects::IConstParamInfo>& GetInputParamsInfo() const override
    {
        return m_LeftFilter.GetInputParamsInfo();
    }
    const InfoVector<DataModel::Objects::IConstStringInfo>& GetInputStringsInfo() const override
    {
        return m_LeftFilter.GetInputStringsInfo();
    }
    const InfoVector<DataModel::Objects::IConstCurveInfo>& GetInputCurvesInfo() const override
    {
        return m_LeftFilter.GetInputCurvesInfo();
    }
    const InfoVector<DataModel::Objects::IConstSurfaceInfo>& GetInputSurfacesInfo() const override
    {
        return m_LeftFilter.GetInputSurfacesInfo();
    }
    const InfoVector<DataModel::Objects::IConstCustomPropertyInfo>&
    GetInputCustomPropertiesInfo() const override
    {
        return m_LeftFilter.GetInputCustomPropertiesInfo();
    }

    // Both filters read the same properties object, so an input index means the same on both
    // channels. A derived class that wants the channels to differ must override this and also
    // replace the context's inputChanges in Process, because changes within a block arrive that
    // way.
    void SetInputValues(const IConstFilterProperties& properties) override
    {
        m_LeftFilter.SetInputValues(properties);
        m_RightFilter.SetInputValues(properties);
    }

    // Nothing in this class alters m_ProcessInfo after construction, so the answer is the same
    // before and after Initialize, whatever channel counts the setup carried.
    const IProcessInfo& GetProcessInfo() const override { return m_ProcessInfo; }
    // Always the main configuration: the stereo filter has no alternatives.
    const IIOConfiguration& GetCurrentIOConfiguration() const override { return m_ProcessInfo; }

    // -1 (endless) when either filter answers -1, else the longer tail.
    int32_t GetTailSamples() const override
    {
        // The endless case has to be sorted out before the comparison. With tails of -1 and 4800 a
        // plain maximum would answer 4800 instead of endless.
        const int32_t left = m_LeftFilter.GetTailSamples();
        if (left == -1)
        {
            return -1;
        }
        const int32_t right = m_RightFilter.GetTailSamples();
        if (right == -1)
        {
            return -1;
        }
        return left > right ? left : right;
    }

    // Answers the larger of the two latencies, so 64 and 128 give 128. No special value is tested
    // first, unlike in GetTailSamples.
    int32_t GetLatencySamples() const override
    {
        const int32_t left = m_LeftFilter.GetLatencySamples();
        const int32_t right = m_RightFilter.GetLatencySamples();
        return left > right ? left : right;
    }

    void Process(const CProcessContext* context) override
    {
        // A null context ends the call before either filter is reached, so both can count on a
        // valid pointer from here.
        if (context == nullptr)
        {
            return;
        }
        for (int32_t channel = 0; channel < 2; ++channel)
        {
            // The views last for one pass of the loop and the copied context points at them, so a
            // filter may use these lists only during its call. A stereo count of 0 selects the
            // null source even when the context carries streams.
            CAudioStreamToStreams inputs(
                m_StereoInputsCount != 0 ? StreamAt(context->inputs, channel) : nullptr, false);
            CAudioStreamToStreams outputs(
                m_StereoOutputsCount != 0 ? StreamAt(context->outputs, channel) : nullptr, false);
            // Copying the struct lets the two lists be swapped while the caller's context stays as
            // it was. The copy is shallow: both channels still share whatever its other pointers
            // refer to, such as the input changes.
            CProcessContext copy = *context;
            copy.inputs = &inputs;
            copy.outputs = &outputs;
            Filter(channel).Process(&copy);
        }
    }

    // Both filters are always called; true when either produced output.
    bool ProcessWithoutInput(const CProcessContext* context) override
    {
        if (context == nullptr)
        {
            return false;
        }
        bool processed = false;
        for (int32_t channel = 0; channel < 2; ++channel)
        {
            // Only the output list is narrowed to one channel here; the copy keeps the inputs
            // pointer that the caller passed.
            CAudioStreamToStreams outputs(
                m_StereoOutputsCount != 0 ? StreamAt(context->outputs, channel) : nullptr, false);
            CProcessContext copy = *context;
            copy.outputs = &outputs;
            // The result is stored before it is combined. With the call itself on the right of ||,
            // an answer of true from the left filter would skip the right filter's block.
            const bool channelProcessed = Filter(channel).ProcessWithoutInput(&copy);
            processed = processed || channelProcessed;
        }
        return processed;
    }

    void Reset() override
    {
        m_LeftFilter.Reset();
        m_RightFilter.Reset();
    }

    // The right filter is asked only when the left one handles bypass.
    bool HandlesBypass() const override
    {
        return m_LeftFilter.HandlesBypass() && m_RightFilter.HandlesBypass();
    }

    // Passed on whatever HandlesBypass answers, so both filters are always told the same bypass
    // state.
    void SetBypass(bool bypassed) override
    {
        m_LeftFilter.SetBypass(bypassed);
        m_RightFilter.SetBypass(bypassed);
    }

    // The pair offers no state object, even when T's own GetInternalState would return one.
    Serialization::ISerializable* GetInternalState() override { return nullptr; }
    IOutputDataSync* GetOutputDataSync() override { return m_OutputDataSync.GetOutputDataSync(); }

    // Unlike RefreshOutputObjects this binds nothing again, so T has to refresh its parameters
    // inside the vectors it already returned.
    void RefreshOutputParams() override
    {
        m_LeftFilter.RefreshOutputParams();
        m_RightFilter.RefreshOutputParams();
    }

    // After the refresh the value vectors may be other objects: the parameter, curve, surface and
    // custom-property value muxes follow them. Strings and dirty flags stay bound from construction.
    void RefreshOutputObjects() override
    {
        // Both filters refresh before any vector is fetched, since the refresh may replace the
        // vectors and an address taken earlier could belong to an old one.
        m_LeftFilter.RefreshOutputObjects();
        m_RightFilter.RefreshOutputObjects();
        // The mux members are updated in place, so references handed out earlier by the value
        // getters still reach the current bindings. Left goes first to match the order of the
        // descriptions. Those are not rebuilt here, so index k fits its description only while T
        // keeps the number and order of its outputs.
        m_OutputParamsValues.SetVectors(&m_LeftFilter.GetOutputParamsValues(),
                                        &m_RightFilter.GetOutputParamsValues());
        m_PrivateOutputParamsValues.SetVectors(&m_LeftFilter.GetPrivateOutputParamsValues(),
                                               &m_RightFilter.GetPrivateOutputParamsValues());
        m_OutputCurvesValues =
            CCurvesValuesMux(&m_LeftFilter.GetOutputCurvesValues(), &m_RightFilter.GetOutputCurvesValues());
        m_OutputSurfacesValues = CSurfacesValuesMux(&m_LeftFilter.GetOutputSurfacesValues(),
                                                    &m_RightFilter.GetOutputSurfacesValues());
        m_OutputCustomPropertiesValues =
            CCustomPropertiesValuesMux(&m_LeftFilter.GetOutputCustomPropertiesValues(),
                                       &m_RightFilter.GetOutputCustomPropertiesValues());
    }

    // For a mono filter with outputs A and B the list reads "A (L)", "B (L)", "A (R)", "B (R)",
    // and value 2 in GetOutputParamsValues is the right filter's A.
    const InfoVector<DataModel::Objects::IConstParamInfo>& GetOutputParamsInfo() const override
    {
        return m_OutputParamsInfo;
    }
    const Containers::IConstValueVector<double>& GetOutputParamsValues() const override
    {
        return m_OutputParamsValues;
    }
    const InfoVector<DataModel::Objects::IConstParamInfo>& GetPrivateOutputParamsInfo() const override
    {
        return m_PrivateOutputParamsInfo;
    }
    const Containers::IConstValueVector<double>& GetPrivateOutputParamsValues() const override
    {
        return m_PrivateOutputParamsValues;
    }
    const InfoVector<DataModel::Objects::IConstStringInfo>& GetOutputStringsInfo() const override
    {
        return m_OutputStringsInfo;
    }
    const Containers::IConstValueVector<const char*>& GetOutputStringsValues() const override
    {
        return m_OutputStringsValues;
    }
    // Flags are indexed like the values: with 3 strings per filter, flag 4 belongs to string 1 of
    // the right filter.
    Containers::IVector<Core::IDirty>& GetOutputStringsDirty() override { return m_OutputStringsDirty; }
    const InfoVector<DataModel::Objects::IConstCurveInfo>& GetOutputCurvesInfo() const override
    {
        return m_OutputCurvesInfo;
    }
    const Containers::IConstValueVector<const Math::IFunction&>& GetOutputCurvesValues() const override
    {
        return m_OutputCurvesValues;
    }
    Containers::IVector<Core::IDirty>& GetOutputCurvesDirty() override { return m_OutputCurvesDirty; }
    const InfoVector<DataModel::Objects::IConstSurfaceInfo>& GetOutputSurfacesInfo() const override
    {
        return m_OutputSurfacesInfo;
    }
    const Containers::IConstValueVector<const Math::IBinaryFunction&>&
    GetOutputSurfacesValues() const override
    {
        return m_OutputSurfacesValues;
    }
    Containers::IVector<Core::IDirty>& GetOutputSurfacesDirty() override { return m_OutputSurfacesDirty; }
    const InfoVector<DataModel::Objects::IConstCustomPropertyInfo>&
    GetOutputCustomPropertiesInfo() const override
    {
        return m_OutputCustomPropertiesInfo;
    }
    const Containers::IConstValueVector<const DataModel::Objects::IDynamicPropertyValue&>&
    GetOutputCustomPropertiesValues() const override
    {
        return m_OutputCustomPropertiesValues;
    }
    Containers::IVector<Core::IDirty>& GetOutputCustomPropertiesDirty() override
    {
        return m_OutputCustomPropertiesDirty;
    }

    bool ReservedQuery1() const override { return false; }
    int32_t ReservedQuery2() const override { return -1; }

    // Calls made through these references reach one filter only. A reset or an input value sent
    // this way is not mirrored to the other channel.
    T& GetLeftFilter() { return m_LeftFilter; }
    const T& GetLeftFilter() const { return m_LeftFilter; }
    T& GetRightFilter() { return m_RightFilter; }
    const T& GetRightFilter() const { return m_RightFilter; }

protected:
    using CParamsInfo =
        TMonoToStereoInfo<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>;
    using CStringsInfo =
        TMonoToStereoInfo<DataModel::Objects::CStringInfo, DataModel::Objects::IConstStringInfo>;
    using CCurvesInfo =
        TMonoToStereoInfo<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo>;
    using CSurfacesInfo =
        TMonoToStereoInfo<DataModel::Objects::CSurfaceInfo, DataModel::Objects::IConstSurfaceInfo>;
    using CCustomPropertiesInfo = TMonoToStereoInfo<DataModel::Objects::CCustomPropertyInfo,
                                                    DataModel::Objects::IConstCustomPropertyInfo>;
    using CStringsValuesMux = Containers::TConstValueVectorMux<const char*>;
    using CCurvesValuesMux = Containers::TConstValueVectorMux<const Math::IFunction&>;
    using CSurfacesValuesMux = Containers::TConstValueVectorMux<const Math::IBinaryFunction&>;
    using CCustomPropertiesValuesMux =
        Containers::TConstValueVectorMux<const DataModel::Objects::IDynamicPropertyValue&>;
    using CDirtyMux = Containers::TVectorMux<Core::IDirty>;

    // Stream index of a list as a one-stream view's source, or none when the list does not hold it (a
    // context with fewer streams than channels hands that filter an empty list rather than reading past
    // the list).
    static IAudioStream* StreamAt(Containers::IVector<IAudioStream>* streams, int32_t index)
    {
        // The list must be longer than the index: channel 1 of a one-stream list gives null, as
        // does a null list. The pointer leads into the caller's list and carries no ownership.
        return streams != nullptr && streams->GetCount() > index ? &streams->GetItem(index) : nullptr;
    }

    // Any number other than 0 selects the right filter; the loops in this class pass 0 and 1.
    T& Filter(int32_t channel) { return channel == 0 ? m_LeftFilter : m_RightFilter; }

    // Both filters must stay declared ahead of the members below, whose initialisers call into
    // them. Destruction runs in reverse, so the muxes are gone before the vectors they point to.
    T m_LeftFilter;
    T m_RightFilter;
    // The left filter describes both halves, since both filters are of type T. These default
    // initialisers also run in the copy constructor, where they read the newly copied filters and
    // not those of the source object.
    CParamsInfo m_OutputParamsInfo{m_LeftFilter.GetOutputParamsInfo()};
    CParamsInfo m_PrivateOutputParamsInfo{m_LeftFilter.GetPrivateOutputParamsInfo()};
    CStringsInfo m_OutputStringsInfo{m_LeftFilter.GetOutputStringsInfo()};
    CCurvesInfo m_OutputCurvesInfo{m_LeftFilter.GetOutputCurvesInfo()};
    CSurfacesInfo m_OutputSurfacesInfo{m_LeftFilter.GetOutputSurfacesInfo()};
    CCustomPropertiesInfo m_OutputCustomPropertiesInfo{m_LeftFilter.GetOutputCustomPropertiesInfo()};
    // The value muxes take addresses, so T must return references to objects that last, not to
    // temporaries.
    CConstParamsValuesMux m_OutputParamsValues{&m_LeftFilter.GetOutputParamsValues(),
                                               &m_RightFilter.GetOutputParamsValues()};
    CConstParamsValuesMux m_PrivateOutputParamsValues{&m_LeftFilter.GetPrivateOutputParamsValues(),
                                                      &m_RightFilter.GetPrivateOutputParamsValues()};
    // This binding lasts for the life of the object, as do those of the dirty flags below, so T
    // has to keep the same vector objects and update them in place.
    CStringsValuesMux m_OutputStringsValues{&m_LeftFilter.GetOutputStringsValues(),
                                            &m_RightFilter.GetOutputStringsValues()};
    CCurvesValuesMux m_OutputCurvesValues{&m_LeftFilter.GetOutputCurvesValues(),
                                          &m_RightFilter.GetOutputCurvesValues()};
    CSurfacesValuesMux m_OutputSurfacesValues{&m_LeftFilter.GetOutputSurfacesValues(),
                                              &m_RightFilter.GetOutputSurfacesValues()};
    CCustomPropertiesValuesMux m_OutputCustomPropertiesValues{
        &m_LeftFilter.GetOutputCustomPropertiesValues(), &m_RightFilter.GetOutputCustomPropertiesValues()};
    CDirtyMux m_OutputStringsDirty{&m_LeftFilter.GetOutputStringsDirty(),
                                   &m_RightFilter.GetOutputStringsDirty()};
    CDirtyMux m_OutputCurvesDirty{&m_LeftFilter.GetOutputCurvesDirty(),
                                  &m_RightFilter.GetOutputCurvesDirty()};
    CDirtyMux m_OutputSurfacesDirty{&m_LeftFilter.GetOutputSurfacesDirty(),
                                    &m_RightFilter.GetOutputSurfacesDirty()};
    CDirtyMux m_OutputCustomPropertiesDirty{&m_LeftFilter.GetOutputCustomPropertiesDirty(),
                                            &m_RightFilter.GetOutputCustomPropertiesDirty()};
    // The counts come before m_ProcessInfo because the default constructor sizes it with them.
    // They cover both channels, and 0 means that the mono filter has no channel on that side.
    int32_t m_StereoInputsCount;
    int32_t m_StereoOutputsCount;
    CProcessInfo m_ProcessInfo;
    // Bound to the two filters of this very object, so a copied stereo filter does not sync
    // through the pair of its source.
    COutputDataSyncMux m_OutputDataSync{&m_LeftFilter, &m_RightFilter};
};

} // namespace Morvane::Audio::DSP
