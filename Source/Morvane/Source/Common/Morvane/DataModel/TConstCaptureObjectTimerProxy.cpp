#include "Morvane/DataModel/TConstCaptureObjectTimerProxy.h"

#include "Morvane/DataModel/IConstCustomPropertyInfo.h"
#include "Morvane/DataModel/ICurveInfo.h"
#include "Morvane/DataModel/IStringInfo.h"
#include "Morvane/DataModel/ISurfaceInfo.h"

// The proxies of the four object kinds, built once here.

namespace Morvane::DataModel
{

template class TConstCaptureObjectTimerProxy<const char*, Objects::IConstStringInfo>;
template class TConstCaptureObjectTimerProxy<const Math::IFunction&, Objects::IConstCurveInfo>;
template class TConstCaptureObjectTimerProxy<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;
template class TConstCaptureObjectTimerProxy<const Objects::IDynamicPropertyValue&,
                                             Objects::IConstCustomPropertyInfo>;

template class TCaptureObjectTimerProxy<const char*, Objects::IConstStringInfo>;
template class TCaptureObjectTimerProxy<const Math::IFunction&, Objects::IConstCurveInfo>;
template class TCaptureObjectTimerProxy<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;
template class TCaptureObjectTimerProxy<const Objects::IDynamicPropertyValue&,
                                        Objects::IConstCustomPropertyInfo>;

} // namespace Morvane::DataModel
