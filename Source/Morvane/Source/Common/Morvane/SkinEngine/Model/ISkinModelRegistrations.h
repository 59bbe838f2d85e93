#pragma once

#include "Morvane/DataModel/TICaptureObjectProxy.h"
#include "Morvane/DataModel/TICaptureObjectWrapper.h"

// The registrations of the skin model: each kind of model object, in each of its variants, goes in
// under a text id with the sub-ids built around it.

namespace Morvane::Core
{
class IEventProvider;
} // namespace Morvane::Core

namespace Morvane::Math
{
class IFunction;
class IBinaryFunction;
} // namespace Morvane::Math

namespace Morvane::DataModel
{
class IConstCollection;
class ICollection;
class IConstObjectsGroup;
class IObjectsGroup;
} // namespace Morvane::DataModel

namespace Morvane::DataModel::Objects
{
class CCaptureParam;
class IConstAction;
class IConstActionWrapper;
class IConstParamInfo;
class IConstStringInfo;
class IConstCurveInfo;
class IConstSurfaceInfo;
class IConstCustomPropertyInfo;
class IDynamicPropertyValue;
} // namespace Morvane::DataModel::Objects

namespace Morvane::AppEngine
{
class ISkinModelExposure;

// The variants of one value kind that the registrations take: the plain capture object, the one that is
// also an IDisconnect (a link), the proxies and the timer proxies.
template <class T, class IConstInfo>
struct TSkinModelKind
{
    using ConstObject = DataModel::TIConstCaptureObject<T, IConstInfo>;
    using Object = DataModel::TICaptureObject<T, IConstInfo>;
    using ConstWrapper = DataModel::TIConstCaptureObjectWrapper<T, IConstInfo>;
    using Wrapper = DataModel::TICaptureObjectWrapper<T, IConstInfo>;
    using ConstProxy = DataModel::TIConstCaptureObjectProxy<ConstObject>;
    using Proxy = DataModel::TICaptureObjectProxy<ConstObject, Object>;
    using ConstTimerProxy = DataModel::TIConstCaptureObjectTimerProxy<ConstObject>;
    using TimerProxy = DataModel::TICaptureObjectTimerProxy<ConstObject, Object>;
};

using SkinModelParam = TSkinModelKind<double, DataModel::Objects::IConstParamInfo>;
using SkinModelCurve = TSkinModelKind<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>;
using SkinModelString = TSkinModelKind<const char*, DataModel::Objects::IConstStringInfo>;
using SkinModelSurface = TSkinModelKind<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>;
using SkinModelCustomProperty = TSkinModelKind<const DataModel::Objects::IDynamicPropertyValue&,
                                               DataModel::Objects::IConstCustomPropertyInfo>;

// Every registration takes (id, object, filter or null, owned) and answers whether the object and the
// sub-ids built for it were all added. Only ids the filter accepts are built, the object's own id
// included; null accepts everything. With owned = 1 the model takes the object over in every case, a
// rejected or refused registration included; otherwise its creator keeps it alive as long as the model
// holds it. An id already taken is refused and reported to the objects' message log as an error.
class ISkinModelRegistrations
{
public:
    using Exposure = ISkinModelExposure;

    virtual ~ISkinModelRegistrations() = default;

    // Parameters. A CCaptureParam gets writable ".default", ".min", ".max", ".unit" and ".name" that
    // write its own information.
    virtual bool AddParam(const char* id, DataModel::Objects::CCaptureParam* object, Exposure* filter,
                          int owned) = 0;
    virtual bool AddParam(const char* id, SkinModelParam::Object* object, Exposure* filter, int owned) = 0;
    virtual bool AddParam(const char* id, SkinModelParam::Wrapper* object, Exposure* filter, int owned) = 0;
    virtual bool AddParam(const char* id, SkinModelParam::Proxy* object, Exposure* filter, int owned) = 0;
    virtual bool AddParam(const char* id, SkinModelParam::TimerProxy* object, Exposure* filter,
                          int owned) = 0;
    virtual bool AddConstParam(const char* id, SkinModelParam::ConstObject* object, Exposure* filter,
                               int owned) = 0;
    virtual bool AddConstParam(const char* id, SkinModelParam::ConstWrapper* object, Exposure* filter,
                               int owned) = 0;
    virtual bool AddConstParam(const char* id, SkinModelParam::ConstProxy* object, Exposure* filter,
                               int owned) = 0;
    virtual bool AddConstParam(const char* id, SkinModelParam::ConstTimerProxy* object, Exposure* filter,
                               int owned) = 0;

    // Curves; the writable ones have no wrapper variant.
    virtual bool AddCurve(const char* id, SkinModelCurve::Object* object, Exposure* filter, int owned) = 0;
    virtual bool AddCurve(const char* id, SkinModelCurve::Proxy* object, Exposure* filter, int owned) = 0;
    virtual bool AddCurve(const char* id, SkinModelCurve::TimerProxy* object, Exposure* filter,
                          int owned) = 0;
    virtual bool AddConstCurve(const char* id, SkinModelCurve::ConstObject* object, Exposure* filter,
                               int owned) = 0;
    virtual bool AddConstCurve(const char* id, SkinModelCurve::ConstWrapper* object, Exposure* filter,
                               int owned) = 0;
    virtual bool AddConstCurve(const char* id, SkinModelCurve::ConstProxy* object, Exposure* filter,
                               int owned) = 0;
    virtual bool AddConstCurve(const char* id, SkinModelCurve::ConstTimerProxy* object, Exposure* filter,
                               int owned) = 0;

    // Strings.
    virtual bool AddString(const char* id, SkinModelString::Object* object, Exposure* filter, int owned) = 0;
    virtual bool AddString(const char* id, SkinModelString::Wrapper* object, Exposure* filter, int owned) = 0;
    virtual bool AddString(const char* id, SkinModelString::Proxy* object, Exposure* filter, int owned) = 0;
    virtual bool AddString(const char* id, SkinModelString::TimerProxy* object, Exposure* filter,
                           int owned) = 0;
    virtual bool AddConstString(const char* id, SkinModelString::ConstObject* object, Exposure* filter,
                                int owned) = 0;
    virtual bool AddConstString(const char* id, SkinModelString::ConstWrapper* object, Exposure* filter,
                                int owned) = 0;
    virtual bool AddConstString(const char* id, SkinModelString::ConstProxy* object, Exposure* filter,
                                int owned) = 0;
    virtual bool AddConstString(const char* id, SkinModelString::ConstTimerProxy* object, Exposure* filter,
                                int owned) = 0;

    // Surfaces; the writable ones have no wrapper variant.
    virtual bool AddSurface(const char* id, SkinModelSurface::Object* object, Exposure* filter,
                            int owned) = 0;
    virtual bool AddSurface(const char* id, SkinModelSurface::Proxy* object, Exposure* filter, int owned) = 0;
    virtual bool AddSurface(const char* id, SkinModelSurface::TimerProxy* object, Exposure* filter,
                            int owned) = 0;
    virtual bool AddConstSurface(const char* id, SkinModelSurface::ConstObject* object, Exposure* filter,
                                 int owned) = 0;
    virtual bool AddConstSurface(const char* id, SkinModelSurface::ConstWrapper* object, Exposure* filter,
                                 int owned) = 0;
    virtual bool AddConstSurface(const char* id, SkinModelSurface::ConstProxy* object, Exposure* filter,
                                 int owned) = 0;
    virtual bool AddConstSurface(const char* id, SkinModelSurface::ConstTimerProxy* object, Exposure* filter,
                                 int owned) = 0;

    // Custom properties; no wrapper variants.
    virtual bool AddCustomProperty(const char* id, SkinModelCustomProperty::Object* object, Exposure* filter,
                                   int owned) = 0;
    virtual bool AddCustomProperty(const char* id, SkinModelCustomProperty::Proxy* object, Exposure* filter,
                                   int owned) = 0;
    virtual bool AddCustomProperty(const char* id, SkinModelCustomProperty::TimerProxy* object,
                                   Exposure* filter, int owned) = 0;
    virtual bool AddConstCustomProperty(const char* id, SkinModelCustomProperty::ConstObject* object,
                                        Exposure* filter, int owned) = 0;
    virtual bool AddConstCustomProperty(const char* id, SkinModelCustomProperty::ConstProxy* object,
                                        Exposure* filter, int owned) = 0;
    virtual bool AddConstCustomProperty(const char* id, SkinModelCustomProperty::ConstTimerProxy* object,
                                        Exposure* filter, int owned) = 0;

    // Actions, with ".running", ".name" and their metadata items.
    virtual bool AddAction(const char* id, DataModel::Objects::IConstAction* object, Exposure* filter,
                           int owned) = 0;
    virtual bool AddAction(const char* id, DataModel::Objects::IConstActionWrapper* object, Exposure* filter,
                           int owned) = 0;

    // Collections have no sub-ids.
    virtual bool AddConstCollection(const char* id, DataModel::IConstCollection* object, Exposure* filter,
                                    int owned) = 0;
    virtual bool AddCollection(const char* id, DataModel::ICollection* object, Exposure* filter,
                               int owned) = 0;
    // The filter is not consulted: callers test it first. A provider added owned goes with its entry, a
    // refused add included.
    virtual bool AddEventProvider(const char* id, Core::IEventProvider* object, Exposure* filter,
                                  int owned) = 0;
    virtual bool AddObjectsGroup(const char* id, DataModel::IObjectsGroup* object, Exposure* filter,
                                 int owned) = 0;
    virtual bool AddConstObjectsGroup(const char* id, DataModel::IConstObjectsGroup* object, Exposure* filter,
                                      int owned) = 0;
};

} // namespace Morvane::AppEngine
