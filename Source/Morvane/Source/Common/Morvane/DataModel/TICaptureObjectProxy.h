/*
 * Composes abstract interfaces by virtual inheritance, adding no data members or new operations of
 * its own, and then registers the resulting types with runtime type information. The read-only
 * proxy is the root: the writable and the timer forms each extend it, and the writable timer form
 * joins the two branches again. Two aliases build the proxy types from a value type and an
 * information type, and the registrations at the end go through these aliases.
 */
#pragma once

#include "Morvane/Core/IRefreshTime.h"
#include "Morvane/DataModel/IProxyValueUpdate.h"
#include "Morvane/DataModel/TCaptureKind.h"
#include "Morvane/DataModel/TICaptureObject.h"
#include "Morvane/Runtime/TTypeInfo.h"

// The proxy interfaces. A read-only proxy is seen by its users exactly like a read-only capture object
// of its value kind (IConstCaptureObject = TIConstCaptureObject<T, IConstInfo>), a writable one exactly
// like a writable capture object (ICaptureObject = TICaptureObject<T, IConstInfo>); both also offer
// IProxyValueUpdate, and timer proxies offer IRefreshTime as well.

namespace Morvane::DataModel
{

// The parameter is the complete read-only interface, not a value type, and it becomes a base
// class, so it must be a complete class type at instantiation.
template <class IConstCaptureObject>
class TIConstCaptureObjectProxy : public virtual IConstCaptureObject, public virtual IProxyValueUpdate
{
public:
    ~TIConstCaptureObjectProxy() override = default;
};

// The two arguments must belong together: ICaptureObject has to derive virtually from the same
// IConstCaptureObject. Only then do both bases share one read-only subobject; a mismatched pair
// would leave two, and calls such as GetInfo would become ambiguous.
template <class IConstCaptureObject, class ICaptureObject>
class TICaptureObjectProxy : public virtual TIConstCaptureObjectProxy<IConstCaptureObject>,
                             public virtual ICaptureObject
{
public:
    ~TICaptureObjectProxy() override = default;
};

template <class IConstCaptureObject>
class TIConstCaptureObjectTimerProxy : public virtual TIConstCaptureObjectProxy<IConstCaptureObject>,
                                       public virtual Core::IRefreshTime
{
public:
    ~TIConstCaptureObjectTimerProxy() override = default;
};

// Both bases lead to TIConstCaptureObjectProxy; virtual inheritance at each step keeps a single
// copy of it, so conversion to the read-only proxy stays unambiguous.
template <class IConstCaptureObject, class ICaptureObject>
class TICaptureObjectTimerProxy : public virtual TIConstCaptureObjectTimerProxy<IConstCaptureObject>,
                                  public virtual TICaptureObjectProxy<IConstCaptureObject, ICaptureObject>
{
public:
    ~TICaptureObjectTimerProxy() override = default;
};

// The proxy interfaces of the five value kinds, by the name under which objects are asked for them.
template <class T, class IConstInfo>
using TIConstCaptureProxyOf = TIConstCaptureObjectProxy<TIConstCaptureObject<T, IConstInfo>>;
// Passes the same T and IConstInfo to both arguments, which guarantees the matching pair that
// TICaptureObjectProxy needs.
template <class T, class IConstInfo>
using TICaptureProxyOf =
    TICaptureObjectProxy<TIConstCaptureObject<T, IConstInfo>, TICaptureObject<T, IConstInfo>>;

} // namespace Morvane::DataModel

// The preprocessor does not treat angle brackets as grouping, so the comma between the template
// arguments also separates macro arguments.
MV_RUNTIME_TYPE_INFO(
    DataModel::IConstCaptureParamProxy,
    Morvane::DataModel::TIConstCaptureProxyOf<double, Morvane::DataModel::Objects::IConstParamInfo>);
MV_RUNTIME_TYPE_INFO(
    DataModel::IConstCaptureStringProxy,
    Morvane::DataModel::TIConstCaptureProxyOf<const char*, Morvane::DataModel::Objects::IConstStringInfo>);
MV_RUNTIME_TYPE_INFO(DataModel::IConstCaptureCurveProxy,
                     Morvane::DataModel::TIConstCaptureProxyOf<const Morvane::Math::IFunction&,
                                                               Morvane::DataModel::Objects::IConstCurveInfo>);
MV_RUNTIME_TYPE_INFO(
    DataModel::IConstCaptureSurfaceProxy,
    Morvane::DataModel::TIConstCaptureProxyOf<const Morvane::Math::IBinaryFunction&,
                                              Morvane::DataModel::Objects::IConstSurfaceInfo>);
MV_RUNTIME_TYPE_INFO(
    DataModel::IConstCaptureCustomPropertyProxy,
    Morvane::DataModel::TIConstCaptureProxyOf<const Morvane::DataModel::Objects::IDynamicPropertyValue&,
                                              Morvane::DataModel::Objects::IConstCustomPropertyInfo>);
// A writable proxy type derives from the read-only type registered for the same kind, for example
// double with IConstParamInfo, so one object can be viewed as either.
MV_RUNTIME_TYPE_INFO(
    DataModel::ICaptureParamProxy,
    Morvane::DataModel::TICaptureProxyOf<double, Morvane::DataModel::Objects::IConstParamInfo>);
MV_RUNTIME_TYPE_INFO(
    DataModel::ICaptureStringProxy,
    Morvane::DataModel::TICaptureProxyOf<const char*, Morvane::DataModel::Objects::IConstStringInfo>);
MV_RUNTIME_TYPE_INFO(DataModel::ICaptureCurveProxy,
                     Morvane::DataModel::TICaptureProxyOf<const Morvane::Math::IFunction&,
                                                          Morvane::DataModel::Objects::IConstCurveInfo>);
MV_RUNTIME_TYPE_INFO(DataModel::ICaptureSurfaceProxy,
                     Morvane::DataModel::TICaptureProxyOf<const Morvane::Math::IBinaryFunction&,
                                                          Morvane::DataModel::Objects::IConstSurfaceInfo>);
MV_RUNTIME_TYPE_INFO(
    DataModel::ICaptureCustomPropertyProxy,
    Morvane::DataModel::TICaptureProxyOf<const Morvane::DataModel::Objects::IDynamicPropertyValue&,
                                         Morvane::DataModel::Objects::IConstCustomPropertyInfo>);
