#pragma once

#include "Morvane/Audio/DSP/CProcessContext.h"
#include "Morvane/Audio/DSP/CProcessSetup.h"
#include "Morvane/Audio/DSP/IConstFilterProductInfo.h"
#include "Morvane/Audio/DSP/IConstFilterProperties.h"
#include "Morvane/Audio/DSP/IIOConfiguration.h"
#include "Morvane/Audio/DSP/IProcessInfo.h"
#include "Morvane/Containers/IValueVector.h"
#include "Morvane/Containers/IVector.h"
#include "Morvane/Core/IDirty.h"
#include "Morvane/DataModel/IConstCustomPropertyInfo.h"
#include "Morvane/DataModel/ICurveInfo.h"
#include "Morvane/DataModel/IParamInfo.h"
#include "Morvane/DataModel/IStringInfo.h"
#include "Morvane/DataModel/ISurfaceInfo.h"
#include "Morvane/Serialization/ISerializable.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

class IOutputDataSync;

// A DSP filter: it describes its inputs and outputs, takes input values, processes audio blocks and
// publishes output values. The plug-in core owns one, initialises it when the sample rate is set and
// drives it block by block through the bypass manager.
//
// A filter is not thread-safe and takes no locks. The core calls Initialize, Stop, Reset,
// SetInputValues (between blocks), RefreshOutputParams and RefreshOutputObjects under its processing
// lock; the host's audio thread calls Process and ProcessWithoutInput under the same lock. The core
// takes that lock only when GetInternalState answers non-null; otherwise it relies on the host not to
// overlap these calls. Objects handed out by the getters stay owned by the filter (or are process-wide)
// and stay valid until the filter changes or is destroyed.
class IFilter
{
public:
    template <class T>
    using InfoVector = Containers::IConstVector<T>;

    // A new, independent copy owned by the caller.
    virtual IFilter* Clone() const = 0;
    virtual const IConstFilterProductInfo& GetProductInfo() const = 0;
    virtual void Initialize(double sampleRate, const CProcessSetup& setup) = 0;
    virtual void Stop() = 0;

    virtual const InfoVector<DataModel::Objects::IConstParamInfo>& GetInputParamsInfo() const = 0;
    virtual const InfoVector<DataModel::Objects::IConstStringInfo>& GetInputStringsInfo() const = 0;
    virtual const InfoVector<DataModel::Objects::IConstCurveInfo>& GetInputCurvesInfo() const = 0;
    virtual const InfoVector<DataModel::Objects::IConstSurfaceInfo>& GetInputSurfacesInfo() const = 0;
    virtual const InfoVector<DataModel::Objects::IConstCustomPropertyInfo>&
    GetInputCustomPropertiesInfo() const = 0;
    // New input values; the flags of the properties say which ones changed.
    virtual void SetInputValues(const IConstFilterProperties& properties) = 0;

    virtual const IProcessInfo& GetProcessInfo() const = 0;
    virtual const IIOConfiguration& GetCurrentIOConfiguration() const = 0;
    // -1: the output never dies away.
    virtual int32_t GetTailSamples() const = 0;
    virtual int32_t GetLatencySamples() const = 0;

    // One block with input.
    virtual void Process(const CProcessContext* context) = 0;
    // One block whose inputs the caller found silent: true when the outputs were computed by
    // processing, false when they were only made silent.
    virtual bool ProcessWithoutInput(const CProcessContext* context) = 0;
    // Forgets the signal history.
    virtual void Reset() = 0;
    // True when the filter implements bypass itself and the bypass manager must never cross-fade.
    virtual bool HandlesBypass() const = 0;
    virtual void SetBypass(bool bypassed) = 0;
    // Private state saved with the plug-in's state, or null.
    virtual Serialization::ISerializable* GetInternalState() = 0;
    // The filter's own pacing of output refreshes, or null for the core's.
    virtual IOutputDataSync* GetOutputDataSync() = 0;

    virtual void RefreshOutputParams() = 0;
    // Brings output strings, curves, surfaces and custom properties and their dirty flags up to date.
    virtual void RefreshOutputObjects() = 0;

    // Output parameters carry no flags: they are read in full at every refresh. The private ones are
    // shown only to the editor.
    virtual const InfoVector<DataModel::Objects::IConstParamInfo>& GetOutputParamsInfo() const = 0;
    virtual const Containers::IConstValueVector<double>& GetOutputParamsValues() const = 0;
    virtual const InfoVector<DataModel::Objects::IConstParamInfo>& GetPrivateOutputParamsInfo() const = 0;
    virtual const Containers::IConstValueVector<double>& GetPrivateOutputParamsValues() const = 0;

    // The other output kinds: descriptions, values and one flag per value that the filter sets dirty
    // on a change and the core clears once it has copied the value.
    virtual const InfoVector<DataModel::Objects::IConstStringInfo>& GetOutputStringsInfo() const = 0;
    virtual const Containers::IConstValueVector<const char*>& GetOutputStringsValues() const = 0;
    virtual Containers::IVector<Core::IDirty>& GetOutputStringsDirty() = 0;
    virtual const InfoVector<DataModel::Objects::IConstCurveInfo>& GetOutputCurvesInfo() const = 0;
    virtual const Containers::IConstValueVector<const Math::IFunction&>& GetOutputCurvesValues() const = 0;
    virtual Containers::IVector<Core::IDirty>& GetOutputCurvesDirty() = 0;
    virtual const InfoVector<DataModel::Objects::IConstSurfaceInfo>& GetOutputSurfacesInfo() const = 0;
    virtual const Containers::IConstValueVector<const Math::IBinaryFunction&>&
    GetOutputSurfacesValues() const = 0;
    virtual Containers::IVector<Core::IDirty>& GetOutputSurfacesDirty() = 0;
    virtual const InfoVector<DataModel::Objects::IConstCustomPropertyInfo>&
    GetOutputCustomPropertiesInfo() const = 0;
    virtual const Containers::IConstValueVector<const DataModel::Objects::IDynamicPropertyValue&>&
    GetOutputCustomPropertiesValues() const = 0;
    virtual Containers::IVector<Core::IDirty>& GetOutputCustomPropertiesDirty() = 0;

    // Queries without a caller; every filter answers false and -1.
    virtual bool ReservedQuery1() const = 0;
    virtual int32_t ReservedQuery2() const = 0;

    virtual ~IFilter() = default;
};

} // namespace Morvane::Audio::DSP
