#pragma once

#include "Morvane/Audio/DSP/IFilter.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"
#include "Morvane/DataModel/CCurveInfo.h"
#include "Morvane/DataModel/CCustomPropertyInfo.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/DataModel/CSurfaceInfo.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

// The base that product filters derive from. It keeps the filter's descriptions, sample rate, channel
// counts, tail and latency, implements IFilter on top of a few protected hooks, and skips the work of a
// filter on silent input once its tail has died away (the filter's time-dependent state is then only
// advanced through Skip). A product filter implements Clone, GetProductInfo, GetProcessInfo and
// ProcessBlock, fills its description collections in its constructor and overrides the other hooks
// it needs.
//
// Threads: as every filter, it takes no locks; its callers serialise the calls. Process and
// ProcessWithoutInput run on the audio thread and allocate nothing.
class CBaseCoreDSPFilter : public virtual IFilter
{
public:
    // A description collection: the items by value, read through their read-only interface.
    template <class T, class I>
    using TInfoCollection = CoreUtilities::TDynamicCollection<T, I, Containers::IConstVector<I>>;
    using CParamsInfoCollection =
        TInfoCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>;
    using CStringsInfoCollection =
        TInfoCollection<DataModel::Objects::CStringInfo, DataModel::Objects::IConstStringInfo>;
    using CCurvesInfoCollection =
        TInfoCollection<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo>;
    using CSurfacesInfoCollection =
        TInfoCollection<DataModel::Objects::CSurfaceInfo, DataModel::Objects::IConstSurfaceInfo>;
    using CCustomPropertiesInfoCollection = TInfoCollection<DataModel::Objects::CCustomPropertyInfo,
                                                            DataModel::Objects::IConstCustomPropertyInfo>;

    // Every number 0, no input received, configuration index -1, every collection empty.
    CBaseCoreDSPFilter();
    // Copies every member; the descriptions item by item.
    CBaseCoreDSPFilter(const CBaseCoreDSPFilter& other);
    CBaseCoreDSPFilter& operator=(const CBaseCoreDSPFilter&) = delete;
    ~CBaseCoreDSPFilter() override;

    // Selects the I/O configuration and the channel counts (reduced to the configuration's), stores the
    // rate, calls OnInitialize, applies the defaults when asked, clears the silence bookkeeping and
    // ends with OnReset.
    void Initialize(double sampleRate, const CProcessSetup& setup) override;
    void Stop() override;

    const InfoVector<DataModel::Objects::IConstParamInfo>& GetInputParamsInfo() const override;
    const InfoVector<DataModel::Objects::IConstStringInfo>& GetInputStringsInfo() const override;
    const InfoVector<DataModel::Objects::IConstCurveInfo>& GetInputCurvesInfo() const override;
    const InfoVector<DataModel::Objects::IConstSurfaceInfo>& GetInputSurfacesInfo() const override;
    const InfoVector<DataModel::Objects::IConstCustomPropertyInfo>&
    GetInputCustomPropertiesInfo() const override;
    // Calls OnParamsChanged when some parameter is flagged; the other kinds are the product's.
    void SetInputValues(const IConstFilterProperties& properties) override;

    // The alternative at the stored index when it lies within the alternatives, else the process
    // information itself as its main configuration.
    const IIOConfiguration& GetCurrentIOConfiguration() const override;
    int32_t GetTailSamples() const override;
    int32_t GetLatencySamples() const override;

    void Process(const CProcessContext* context) override;
    // Processes silence while the tail lasts (or always, for a tail of -1 or when
    // NeedsProcessingWithoutInput asks for it); afterwards skips the block and silences the outputs.
    bool ProcessWithoutInput(const CProcessContext* context) override;
    void Reset() override;
    bool HandlesBypass() const override;
    void SetBypass(bool bypassed) override;
    Serialization::ISerializable* GetInternalState() override;
    IOutputDataSync* GetOutputDataSync() override;
    void RefreshOutputParams() override;
    void RefreshOutputObjects() override;

    // The value and dirty getters answer process-wide empty objects: a filter that declares outputs
    // overrides the matching getters.
    const InfoVector<DataModel::Objects::IConstParamInfo>& GetOutputParamsInfo() const override;
    const Containers::IConstValueVector<double>& GetOutputParamsValues() const override;
    const InfoVector<DataModel::Objects::IConstParamInfo>& GetPrivateOutputParamsInfo() const override;
    const Containers::IConstValueVector<double>& GetPrivateOutputParamsValues() const override;
    const InfoVector<DataModel::Objects::IConstStringInfo>& GetOutputStringsInfo() const override;
    const Containers::IConstValueVector<const char*>& GetOutputStringsValues() const override;
    Containers::IVector<Core::IDirty>& GetOutputStringsDirty() override;
    const InfoVector<DataModel::Objects::IConstCurveInfo>& GetOutputCurvesInfo() const override;
    const Containers::IConstValueVector<const Math::IFunction&>& GetOutputCurvesValues() const override;
    Containers::IVector<Core::IDirty>& GetOutputCurvesDirty() override;
    const InfoVector<DataModel::Objects::IConstSurfaceInfo>& GetOutputSurfacesInfo() const override;
    const Containers::IConstValueVector<const Math::IBinaryFunction&>&
    GetOutputSurfacesValues() const override;
    Containers::IVector<Core::IDirty>& GetOutputSurfacesDirty() override;
    const InfoVector<DataModel::Objects::IConstCustomPropertyInfo>&
    GetOutputCustomPropertiesInfo() const override;
    const Containers::IConstValueVector<const DataModel::Objects::IDynamicPropertyValue&>&
    GetOutputCustomPropertiesValues() const override;
    Containers::IVector<Core::IDirty>& GetOutputCustomPropertiesDirty() override;

    bool ReservedQuery1() const override;
    int32_t ReservedQuery2() const override;

protected:
    // The hooks, called through the vtable; each does nothing in the base unless said otherwise.

    // Nothing calls it; answers 0.
    virtual intptr_t ReservedHook();
    // From SetInputValues when a parameter changed.
    virtual void OnParamsChanged(const Containers::IConstValueVector<double>& values);
    // From ProcessWithoutInput when the block is skipped: advance the time-dependent state
    // (oscillators, counters) as if that many samples of silence had been processed.
    virtual void Skip(int32_t samples);
    // From RefreshOutputParams, in this order.
    virtual void OnRefreshOutputParams();
    virtual void OnRefreshPrivateOutputParams();
    // The configuration index of the last Initialize, as given (-1 before).
    virtual int32_t GetCurrentIOConfigurationIndex() const;
    // From Initialize once the channel counts and the sample rate are stored.
    virtual void OnInitialize(const CProcessSetup& setup);
    // Last step of Initialize, and from Reset: forget the signal history.
    virtual void OnReset();
    // After every Process, and after every ProcessWithoutInput that processed.
    virtual void OnProcessed(const CProcessContext& context);
    // Once the tail has elapsed: true keeps the filter processing silence. False in the base.
    virtual bool NeedsProcessingWithoutInput();
    // The block's work: read the inputs, write every output sample, apply the input changes (null when
    // none changed).
    virtual void ProcessBlock(Containers::IVector<IAudioStream>& inputs,
                              Containers::IVector<IAudioStream>& outputs, int32_t samplesCount,
                              const IConstFilterPropertiesVariations* inputChanges);

    // Fill a description collection with copies of the source's items; answer the count.
    int32_t SetInputParamsInfo(const InfoVector<DataModel::Objects::IConstParamInfo>& source);
    int32_t SetOutputParamsInfo(const InfoVector<DataModel::Objects::IConstParamInfo>& source);
    int32_t SetOutputStringsInfo(const InfoVector<DataModel::Objects::IConstStringInfo>& source);
    int32_t SetOutputCurvesInfo(const InfoVector<DataModel::Objects::IConstCurveInfo>& source);
    int32_t SetOutputSurfacesInfo(const InfoVector<DataModel::Objects::IConstSurfaceInfo>& source);

    double m_SampleRate;
    int32_t m_TailSamples;
    int32_t m_LatencySamples;
    bool m_Bypassed;
    int32_t m_InputsCount;
    int32_t m_OutputsCount;
    CParamsInfoCollection m_InputParamsInfo;
    CStringsInfoCollection m_InputStringsInfo;
    CCurvesInfoCollection m_InputCurvesInfo;
    CSurfacesInfoCollection m_InputSurfacesInfo;
    CCustomPropertiesInfoCollection m_InputCustomPropertiesInfo;
    CParamsInfoCollection m_OutputParamsInfo;
    CParamsInfoCollection m_PrivateOutputParamsInfo;
    CStringsInfoCollection m_OutputStringsInfo;
    CCurvesInfoCollection m_OutputCurvesInfo;
    CSurfacesInfoCollection m_OutputSurfacesInfo;
    CCustomPropertiesInfoCollection m_OutputCustomPropertiesInfo;
    // Samples processed or skipped since the last block that went through Process.
    int64_t m_SamplesSinceInput;
    // A block of at least one sample went through Process since the last Initialize.
    bool m_InputReceived;
    int32_t m_CurrentIOConfigurationIndex;
};

} // namespace Morvane::Audio::DSP
