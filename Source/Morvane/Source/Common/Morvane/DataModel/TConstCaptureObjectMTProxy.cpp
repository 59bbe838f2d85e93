#include "Morvane/DataModel/TConstCaptureObjectMTProxy.h"

#include "Morvane/DataModel/CCurveInfo.h"
#include "Morvane/DataModel/CCustomPropertyInfo.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/DataModel/CSurfaceInfo.h"

// The proxies of the five value kinds, built once here.

namespace Morvane::DataModel
{

#define MV_MT_PROXIES_OF(T, IConstInfo, Info)                                                                \
    template class TConstCaptureObjectMTProxy<TIConstCaptureObject<T, Objects::IConstInfo>, Objects::Info>;  \
    template class TCaptureObjectMTProxy<TICaptureObject<T, Objects::IConstInfo>,                            \
                                         TIConstCaptureObject<T, Objects::IConstInfo>, Objects::Info>;

MV_MT_PROXIES_OF(double, IConstParamInfo, CParamInfo)
MV_MT_PROXIES_OF(const char*, IConstStringInfo, CStringInfo)
MV_MT_PROXIES_OF(const Math::IFunction&, IConstCurveInfo, CCurveInfo)
MV_MT_PROXIES_OF(const Math::IBinaryFunction&, IConstSurfaceInfo, CSurfaceInfo)
MV_MT_PROXIES_OF(const Objects::IDynamicPropertyValue&, IConstCustomPropertyInfo, CCustomPropertyInfo)

#undef MV_MT_PROXIES_OF

} // namespace Morvane::DataModel
