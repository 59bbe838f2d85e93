#include "Morvane/DataModel/TConstCaptureValueWrapper.h"

#include "Morvane/DataModel/CConstCaptureParamTimerProxy.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/IConstCustomPropertyInfo.h"
#include "Morvane/DataModel/ICurveInfo.h"
#include "Morvane/DataModel/IStringInfo.h"
#include "Morvane/DataModel/ISurfaceInfo.h"
#include "Morvane/DataModel/TConstCaptureObjectTimerProxy.h"

// The wrappers that the skin exposure publishes: the engine values and the "paused" switch beside every
// timer proxy, built once here.

namespace Morvane::DataModel
{

using Objects::CParamInfo;
using Objects::IConstParamInfo;

template class TConstCaptureValueWrapper<Core::TIConstValue<double>, IConstParamInfo, CParamInfo, double>;
template class TConstCaptureValueWrapper<Core::TIConstValue<int>, IConstParamInfo, CParamInfo, int>;

template class TCaptureValueWrapper<Objects::CCaptureParamTimerProxy, IConstParamInfo, CParamInfo, bool,
                                    bool>;
template class TCaptureValueWrapper<Objects::CConstCaptureParamTimerProxy, IConstParamInfo, CParamInfo, bool,
                                    bool>;
template class TCaptureValueWrapper<TConstCaptureObjectTimerProxy<const char*, Objects::IConstStringInfo>,
                                    IConstParamInfo, CParamInfo, bool, bool>;
template class TCaptureValueWrapper<
    TConstCaptureObjectTimerProxy<const Math::IFunction&, Objects::IConstCurveInfo>, IConstParamInfo,
    CParamInfo, bool, bool>;
template class TCaptureValueWrapper<
    TConstCaptureObjectTimerProxy<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>, IConstParamInfo,
    CParamInfo, bool, bool>;
template class TCaptureValueWrapper<
    TConstCaptureObjectTimerProxy<const Objects::IDynamicPropertyValue&, Objects::IConstCustomPropertyInfo>,
    IConstParamInfo, CParamInfo, bool, bool>;

} // namespace Morvane::DataModel
