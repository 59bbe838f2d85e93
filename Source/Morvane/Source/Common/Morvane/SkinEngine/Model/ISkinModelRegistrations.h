#pragma once

#include "Morvane/Core/Ownership.h"
#include "Morvane/DataModel/TICaptureObjectProxy.h"
#include "Morvane/DataModel/TICaptureObjectWrapper.h"

#include <memory>
#include <type_traits>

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

// Every registration takes an id, the object and a filter or null, and answers whether the object and
// the sub-ids built for it were all added. Only ids the filter accepts are built, the object's own id
// included; null accepts everything. An object handed over as a std::unique_ptr is owned: the model
// takes it over in every case, a rejected or refused registration included. An object passed by
// reference is borrowed: its creator keeps it alive as long as the model holds it. A raw pointer says
// neither, and no form takes one. An id already taken is refused and reported to the objects' message log as
// an error.
//
// The variant that registers an object is the one a pointer to it converts to best (a CCaptureParam
// goes in as a CCaptureParam, a proxy as a proxy); to register an object as a less derived variant,
// pass it as that type (a std::unique_ptr or a reference of it).
class ISkinModelRegistrations
{
public:
    using Exposure = ISkinModelExposure;

    // Whether a registration takes its object over: set by the form of Add its object came in.
    using Ownership = Core::Ownership;

    virtual ~ISkinModelRegistrations() = default;

    // Each registration in its owned form (a std::unique_ptr) and its borrowed form (a reference).
    template <class T>
    bool AddParam(const char* id, std::unique_ptr<T> object, Exposure* filter)
    {
        return RegisterParam(id, object.release(), filter, Ownership::Owned);
    }
    template <class T>
    requires std::is_class_v<T>
    bool AddParam(const char* id, T& object, Exposure* filter)
    {
        return RegisterParam(id, &object, filter, Ownership::Borrowed);
    }

    template <class T>
    bool AddConstParam(const char* id, std::unique_ptr<T> object, Exposure* filter)
    {
        return RegisterConstParam(id, object.release(), filter, Ownership::Owned);
    }
    template <class T>
    requires std::is_class_v<T>
    bool AddConstParam(const char* id, T& object, Exposure* filter)
    {
        return RegisterConstParam(id, &object, filter, Ownership::Borrowed);
    }

    template <class T>
    bool AddCurve(const char* id, std::unique_ptr<T> object, Exposure* filter)
    {
        return RegisterCurve(id, object.release(), filter, Ownership::Owned);
    }
    template <class T>
    requires std::is_class_v<T>
    bool AddCurve(const char* id, T& object, Exposure* filter)
    {
        return RegisterCurve(id, &object, filter, Ownership::Borrowed);
    }

    template <class T>
    bool AddConstCurve(const char* id, std::unique_ptr<T> object, Exposure* filter)
    {
        return RegisterConstCurve(id, object.release(), filter, Ownership::Owned);
    }
    template <class T>
    requires std::is_class_v<T>
    bool AddConstCurve(const char* id, T& object, Exposure* filter)
    {
        return RegisterConstCurve(id, &object, filter, Ownership::Borrowed);
    }

    template <class T>
    bool AddString(const char* id, std::unique_ptr<T> object, Exposure* filter)
    {
        return RegisterString(id, object.release(), filter, Ownership::Owned);
    }
    template <class T>
    requires std::is_class_v<T>
    bool AddString(const char* id, T& object, Exposure* filter)
    {
        return RegisterString(id, &object, filter, Ownership::Borrowed);
    }

    template <class T>
    bool AddConstString(const char* id, std::unique_ptr<T> object, Exposure* filter)
    {
        return RegisterConstString(id, object.release(), filter, Ownership::Owned);
    }
    template <class T>
    requires std::is_class_v<T>
    bool AddConstString(const char* id, T& object, Exposure* filter)
    {
        return RegisterConstString(id, &object, filter, Ownership::Borrowed);
    }

    template <class T>
    bool AddSurface(const char* id, std::unique_ptr<T> object, Exposure* filter)
    {
        return RegisterSurface(id, object.release(), filter, Ownership::Owned);
    }
    template <class T>
    requires std::is_class_v<T>
    bool AddSurface(const char* id, T& object, Exposure* filter)
    {
        return RegisterSurface(id, &object, filter, Ownership::Borrowed);
    }

    template <class T>
    bool AddConstSurface(const char* id, std::unique_ptr<T> object, Exposure* filter)
    {
        return RegisterConstSurface(id, object.release(), filter, Ownership::Owned);
    }
    template <class T>
    requires std::is_class_v<T>
    bool AddConstSurface(const char* id, T& object, Exposure* filter)
    {
        return RegisterConstSurface(id, &object, filter, Ownership::Borrowed);
    }

    template <class T>
    bool AddCustomProperty(const char* id, std::unique_ptr<T> object, Exposure* filter)
    {
        return RegisterCustomProperty(id, object.release(), filter, Ownership::Owned);
    }
    template <class T>
    requires std::is_class_v<T>
    bool AddCustomProperty(const char* id, T& object, Exposure* filter)
    {
        return RegisterCustomProperty(id, &object, filter, Ownership::Borrowed);
    }

    template <class T>
    bool AddConstCustomProperty(const char* id, std::unique_ptr<T> object, Exposure* filter)
    {
        return RegisterConstCustomProperty(id, object.release(), filter, Ownership::Owned);
    }
    template <class T>
    requires std::is_class_v<T>
    bool AddConstCustomProperty(const char* id, T& object, Exposure* filter)
    {
        return RegisterConstCustomProperty(id, &object, filter, Ownership::Borrowed);
    }

    template <class T>
    bool AddAction(const char* id, std::unique_ptr<T> object, Exposure* filter)
    {
        return RegisterAction(id, object.release(), filter, Ownership::Owned);
    }
    template <class T>
    requires std::is_class_v<T>
    bool AddAction(const char* id, T& object, Exposure* filter)
    {
        return RegisterAction(id, &object, filter, Ownership::Borrowed);
    }

    template <class T>
    bool AddConstCollection(const char* id, std::unique_ptr<T> object, Exposure* filter)
    {
        return RegisterConstCollection(id, object.release(), filter, Ownership::Owned);
    }
    template <class T>
    requires std::is_class_v<T>
    bool AddConstCollection(const char* id, T& object, Exposure* filter)
    {
        return RegisterConstCollection(id, &object, filter, Ownership::Borrowed);
    }

    template <class T>
    bool AddCollection(const char* id, std::unique_ptr<T> object, Exposure* filter)
    {
        return RegisterCollection(id, object.release(), filter, Ownership::Owned);
    }
    template <class T>
    requires std::is_class_v<T>
    bool AddCollection(const char* id, T& object, Exposure* filter)
    {
        return RegisterCollection(id, &object, filter, Ownership::Borrowed);
    }

    template <class T>
    bool AddEventProvider(const char* id, std::unique_ptr<T> object, Exposure* filter)
    {
        return RegisterEventProvider(id, object.release(), filter, Ownership::Owned);
    }
    template <class T>
    requires std::is_class_v<T>
    bool AddEventProvider(const char* id, T& object, Exposure* filter)
    {
        return RegisterEventProvider(id, &object, filter, Ownership::Borrowed);
    }

    template <class T>
    bool AddObjectsGroup(const char* id, std::unique_ptr<T> object, Exposure* filter)
    {
        return RegisterObjectsGroup(id, object.release(), filter, Ownership::Owned);
    }
    template <class T>
    requires std::is_class_v<T>
    bool AddObjectsGroup(const char* id, T& object, Exposure* filter)
    {
        return RegisterObjectsGroup(id, &object, filter, Ownership::Borrowed);
    }

    template <class T>
    bool AddConstObjectsGroup(const char* id, std::unique_ptr<T> object, Exposure* filter)
    {
        return RegisterConstObjectsGroup(id, object.release(), filter, Ownership::Owned);
    }
    template <class T>
    requires std::is_class_v<T>
    bool AddConstObjectsGroup(const char* id, T& object, Exposure* filter)
    {
        return RegisterConstObjectsGroup(id, &object, filter, Ownership::Borrowed);
    }

protected:
    // The registrations proper, one per variant, chosen by the Add forms above from the object's pointer
    // type. With Owned the model takes the object over whatever the answer.
    //
    // Parameters. A CCaptureParam gets writable ".default", ".min", ".max", ".unit" and ".name" that
    // write its own information.
    virtual bool RegisterParam(const char* id, DataModel::Objects::CCaptureParam* object, Exposure* filter,
                               Ownership ownership) = 0;
    virtual bool RegisterParam(const char* id, SkinModelParam::Object* object, Exposure* filter,
                               Ownership ownership) = 0;
    virtual bool RegisterParam(const char* id, SkinModelParam::Wrapper* object, Exposure* filter,
                               Ownership ownership) = 0;
    virtual bool RegisterParam(const char* id, SkinModelParam::Proxy* object, Exposure* filter,
                               Ownership ownership) = 0;
    virtual bool RegisterParam(const char* id, SkinModelParam::TimerProxy* object, Exposure* filter,
                               Ownership ownership) = 0;
    virtual bool RegisterConstParam(const char* id, SkinModelParam::ConstObject* object, Exposure* filter,
                                    Ownership ownership) = 0;
    virtual bool RegisterConstParam(const char* id, SkinModelParam::ConstWrapper* object, Exposure* filter,
                                    Ownership ownership) = 0;
    virtual bool RegisterConstParam(const char* id, SkinModelParam::ConstProxy* object, Exposure* filter,
                                    Ownership ownership) = 0;
    virtual bool RegisterConstParam(const char* id, SkinModelParam::ConstTimerProxy* object, Exposure* filter,
                                    Ownership ownership) = 0;

    // Curves; the writable ones have no wrapper variant.
    virtual bool RegisterCurve(const char* id, SkinModelCurve::Object* object, Exposure* filter,
                               Ownership ownership) = 0;
    virtual bool RegisterCurve(const char* id, SkinModelCurve::Proxy* object, Exposure* filter,
                               Ownership ownership) = 0;
    virtual bool RegisterCurve(const char* id, SkinModelCurve::TimerProxy* object, Exposure* filter,
                               Ownership ownership) = 0;
    virtual bool RegisterConstCurve(const char* id, SkinModelCurve::ConstObject* object, Exposure* filter,
                                    Ownership ownership) = 0;
    virtual bool RegisterConstCurve(const char* id, SkinModelCurve::ConstWrapper* object, Exposure* filter,
                                    Ownership ownership) = 0;
    virtual bool RegisterConstCurve(const char* id, SkinModelCurve::ConstProxy* object, Exposure* filter,
                                    Ownership ownership) = 0;
    virtual bool RegisterConstCurve(const char* id, SkinModelCurve::ConstTimerProxy* object, Exposure* filter,
                                    Ownership ownership) = 0;

    // Strings.
    virtual bool RegisterString(const char* id, SkinModelString::Object* object, Exposure* filter,
                                Ownership ownership) = 0;
    virtual bool RegisterString(const char* id, SkinModelString::Wrapper* object, Exposure* filter,
                                Ownership ownership) = 0;
    virtual bool RegisterString(const char* id, SkinModelString::Proxy* object, Exposure* filter,
                                Ownership ownership) = 0;
    virtual bool RegisterString(const char* id, SkinModelString::TimerProxy* object, Exposure* filter,
                                Ownership ownership) = 0;
    virtual bool RegisterConstString(const char* id, SkinModelString::ConstObject* object, Exposure* filter,
                                     Ownership ownership) = 0;
    virtual bool RegisterConstString(const char* id, SkinModelString::ConstWrapper* object, Exposure* filter,
                                     Ownership ownership) = 0;
    virtual bool RegisterConstString(const char* id, SkinModelString::ConstProxy* object, Exposure* filter,
                                     Ownership ownership) = 0;
    virtual bool RegisterConstString(const char* id, SkinModelString::ConstTimerProxy* object,
                                     Exposure* filter, Ownership ownership) = 0;

    // Surfaces; the writable ones have no wrapper variant.
    virtual bool RegisterSurface(const char* id, SkinModelSurface::Object* object, Exposure* filter,
                                 Ownership ownership) = 0;
    virtual bool RegisterSurface(const char* id, SkinModelSurface::Proxy* object, Exposure* filter,
                                 Ownership ownership) = 0;
    virtual bool RegisterSurface(const char* id, SkinModelSurface::TimerProxy* object, Exposure* filter,
                                 Ownership ownership) = 0;
    virtual bool RegisterConstSurface(const char* id, SkinModelSurface::ConstObject* object, Exposure* filter,
                                      Ownership ownership) = 0;
    virtual bool RegisterConstSurface(const char* id, SkinModelSurface::ConstWrapper* object,
                                      Exposure* filter, Ownership ownership) = 0;
    virtual bool RegisterConstSurface(const char* id, SkinModelSurface::ConstProxy* object, Exposure* filter,
                                      Ownership ownership) = 0;
    virtual bool RegisterConstSurface(const char* id, SkinModelSurface::ConstTimerProxy* object,
                                      Exposure* filter, Ownership ownership) = 0;

    // Custom properties; no wrapper variants.
    virtual bool RegisterCustomProperty(const char* id, SkinModelCustomProperty::Object* object,
                                        Exposure* filter, Ownership ownership) = 0;
    virtual bool RegisterCustomProperty(const char* id, SkinModelCustomProperty::Proxy* object,
                                        Exposure* filter, Ownership ownership) = 0;
    virtual bool RegisterCustomProperty(const char* id, SkinModelCustomProperty::TimerProxy* object,
                                        Exposure* filter, Ownership ownership) = 0;
    virtual bool RegisterConstCustomProperty(const char* id, SkinModelCustomProperty::ConstObject* object,
                                             Exposure* filter, Ownership ownership) = 0;
    virtual bool RegisterConstCustomProperty(const char* id, SkinModelCustomProperty::ConstProxy* object,
                                             Exposure* filter, Ownership ownership) = 0;
    virtual bool RegisterConstCustomProperty(const char* id, SkinModelCustomProperty::ConstTimerProxy* object,
                                             Exposure* filter, Ownership ownership) = 0;

    // Actions, with ".running", ".name" and their metadata items.
    virtual bool RegisterAction(const char* id, DataModel::Objects::IConstAction* object, Exposure* filter,
                                Ownership ownership) = 0;
    virtual bool RegisterAction(const char* id, DataModel::Objects::IConstActionWrapper* object,
                                Exposure* filter, Ownership ownership) = 0;

    // Collections have no sub-ids.
    virtual bool RegisterConstCollection(const char* id, DataModel::IConstCollection* object,
                                         Exposure* filter, Ownership ownership) = 0;
    virtual bool RegisterCollection(const char* id, DataModel::ICollection* object, Exposure* filter,
                                    Ownership ownership) = 0;
    // The filter is not consulted: callers test it first. A provider added owned goes with its entry, a
    // refused add included.
    virtual bool RegisterEventProvider(const char* id, Core::IEventProvider* object, Exposure* filter,
                                       Ownership ownership) = 0;
    virtual bool RegisterObjectsGroup(const char* id, DataModel::IObjectsGroup* object, Exposure* filter,
                                      Ownership ownership) = 0;
    virtual bool RegisterConstObjectsGroup(const char* id, DataModel::IConstObjectsGroup* object,
                                           Exposure* filter, Ownership ownership) = 0;
};

} // namespace Morvane::AppEngine
