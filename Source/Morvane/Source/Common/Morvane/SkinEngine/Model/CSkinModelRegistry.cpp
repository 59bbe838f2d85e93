// The registration of objects in the skin model: each family of objects under its id, with its derived
// sub-ids and its place in the lists of objects to disconnect or refresh, and the persistent and exposed
// entries over registered objects.

#include "Morvane/SkinEngine/Model/detail/SkinModelDerivedIds.h"

namespace Morvane::AppEngine
{

// Publishes an object's change event under one derived id: "gain" is joined with ".value_changed"
// and the event is added as an event provider under the result. The filter is asked about the
// joined sub-id, not about the object's own id, so a filter can accept one and refuse the other.
bool AddValueChangedSubId(ISkinModel& model, const char* id, Core::IEventProvider& event,
                          ISkinModelExposure* filter)
{
    const Core::CCharString subId = SkinModelRegistration::Join(id, ".value_changed");
    if (!SkinModelRegistration::Accepts(filter, subId))
    {
        // True means that nothing went wrong, not that something was added: a sub-id the filter
        // does not want is no failure. False is left for an entry the model could not take.
        return true;
    }
    // The sub-id only names the event; it stays the object's.
    return model.AddEventProvider(subId, event, filter);
}

namespace SkinModelRegistration
{

// The registration workers: the families of registrations, on the model's own members.
struct Registrar : DerivedIds
{
    using Ownership = ISkinModelRegistrations::Ownership;

    // The registration of one capture object: the object itself and its information sub-ids when the
    // filter accepts its id (only the information sub-ids otherwise), ownership in every case, then the
    // other sub-ids unless something failed. A timer proxy also answers IRefreshTime under its id and
    // is refreshed with the others.
    template <class Plain, class Owned>
    static bool Register(CSkinModel& model, const char* id, Plain* object, Exposure* filter,
                         Ownership ownership, Owned* ownedAs, Core::ICapture* writable,
                         Core::IRefreshTime* refreshTime = nullptr,
                         DataModel::IProxyValueUpdate* timerUpdate = nullptr)
    {
        // This test comes before the ownership step, so a null object leaves no entry, no adapter
        // and no list element behind.
        if (object == nullptr)
        {
            return false;
        }
        // The answer is kept because it decides two things: whether the id gets an entry here, and
        // whether a timer proxy joins m_Proxies further down.
        const bool accepted = Accepts(filter, id);
        bool ok = true;
        if (accepted)
        {
            // The last argument is 1 exactly when one more interface is added below, for a timer
            // proxy, and 0 otherwise. Keep the two conditions in step.
            CDynamicObject* entry = ModelDynamicObjects::Build(&model.m_ObjectCreator, object, false,
                                                               refreshTime != nullptr ? 1 : 0);
            if (refreshTime != nullptr)
            {
                // The holder is created as not owning. The same timer proxy is handed to the model
                // through the ownership adapter below when it is owned, and a second owner would
                // delete it twice.
                entry->AddInterface(new Core::TOwnership<Core::IRefreshTime>(refreshTime, false),
                                    Ids::Core::IRefreshTime::GUID);
            }
            ok = model.m_AllObjects.Add(id, entry, true);
        }
        // ok is still true when the filter refused the id, so the information sub-ids are offered
        // even without a main entry. They are skipped when the entry itself could not be added.
        if (ok)
        {
            ok = AddInfoSubIds(model, id, *object, filter);
        }
        if (ownership == Ownership::Owned)
        {
            // Runs before the failure return below, so an Owned object passes to the model even if
            // its entry was refused. A caller that gets false for a non-null object must therefore
            // not delete it. The adapter is built on ownedAs, which for a timer proxy is the
            // proxy's own type and not the plain interface.
            model.TakeOwnership(new Adapter<Owned>(ownedAs));
        }
        if (timerUpdate != nullptr && accepted && ok)
        {
            // Joins the list before the other sub-ids are added, so a failure in AddSubIds below
            // returns false with the proxy already in m_Proxies. RegisterProxy differs: it waits
            // for the whole registration to succeed.
            model.m_Proxies.push_back(timerUpdate);
        }
        if (!ok)
        {
            return false;
        }
        return AddSubIds(model, id, *object, writable, filter);
    }

    // The short form for objects that need no separate owned type: object also serves as ownedAs,
    // and the two timer arguments stay null. A call with six arguments can match this overload
    // alone, since the longer one needs at least seven.
    template <class Plain>
    static bool Register(CSkinModel& model, const char* id, Plain* object, Exposure* filter,
                         Ownership ownership, Core::ICapture* writable)
    {
        return Register(model, id, object, filter, ownership, object, writable);
    }

    // The wrapper and proxy variants: the plain registration, then the disconnectable or the proxy when
    // it succeeded under an accepted id.
    template <class Plain>
    static bool RegisterWrapper(CSkinModel& model, const char* id, Plain* object,
                                Core::IDisconnect* disconnect, Exposure* filter, Ownership ownership,
                                Core::ICapture* writable)
    {
        // Register has dealt with the null object, the entry, the ownership and the sub-ids by the
        // time it returns, so the list below is reached with a non-null object. Ownership is taken
        // through the Plain type here, not through the wrapper's type.
        const bool ok = Register(model, id, object, filter, ownership, writable);
        if (ok && Accepts(filter, id))
        {
            // The same object as above, seen through its IDisconnect side. With a filter that
            // refuses the id the registration can still return true, which is why the filter is
            // asked again before the object is listed.
            model.m_Disconnectables.push_back(disconnect);
        }
        return ok;
    }

    // Takes the same object twice, as the plain interface that is registered and as the
    // IProxyValueUpdate that goes into m_Proxies. CSkinModel::SetEnabled calls Update on the
    // elements of that list when the model is enabled, before it announces the change.
    template <class Plain>
    static bool RegisterProxy(CSkinModel& model, const char* id, Plain* object,
                              DataModel::IProxyValueUpdate* update, Exposure* filter, Ownership ownership,
                              Core::ICapture* writable)
    {
        const bool ok = Register(model, id, object, filter, ownership, writable);
        if (ok && Accepts(filter, id))
        {
            model.m_Proxies.push_back(update);
        }
        return ok;
    }

    // One object fills four roles in this call: plain for the entry and sub-ids, then object as
    // the owned type, as the IRefreshTime and as the value update. Register puts it in m_Proxies
    // itself, so nothing is pushed here; doing so would update the proxy twice.
    template <class TimerProxy, class Plain>
    static bool RegisterTimerProxy(CSkinModel& model, const char* id, TimerProxy* object, Plain* plain,
                                   Exposure* filter, Ownership ownership, Core::ICapture* writable)
    {
        return Register(model, id, plain, filter, ownership, object, writable, object, object);
    }

    // An action has no value to capture, so it does not go through Register. It gets its entry,
    // then a derived ".running" value, its name and its metadata sub-ids. The order is the same as
    // for values: entry, ownership, failure return, sub-ids.
    static bool RegisterAction(CSkinModel& model, const char* id, DataModel::Objects::IConstAction* action,
                               Exposure* filter, Ownership ownership)
    {
        if (action == nullptr)
        {
            return false;
        }
        bool ok = true;
        if (Accepts(filter, id))
        {
            ok = model.m_AllObjects.Add(
                id, ModelDynamicObjects::Build(&model.m_ObjectCreator, action, false, 0), true);
        }
        if (ownership == Ownership::Owned)
        {
            // Comes before the failure return, as in Register, so an owned action belongs to the
            // model whether or not its entry was accepted.
            model.TakeOwnership(new Adapter<DataModel::Objects::IConstAction>(action));
        }
        if (!ok)
        {
            return false;
        }
        const DataModel::Objects::IConstActionInfo& info = action->GetInfo();
        // The running state is published as a read-only Boolean value built from the action's
        // IsRunning getter and its running-changed event. For the id "play" the suffix is
        // ".running" and the display name "play Running". The factory captures this function's
        // locals by reference, so it must not be kept beyond the call.
        ok = AddReadOnly<ConstParam>(
            model, id, ".running", filter,
            [&]
            {
                auto value = std::make_unique<RunningValue>(
                    action, &DataModel::Objects::IConstAction::IsRunning, &action->GetRunningChangedEvent());
                value->GetInfo().CopyFrom(CParamInfo(DataModel::Objects::Boolean, 0.0, 1.0, 0.0,
                                                     Join(id, " Running"), nullptr, nullptr));
                return value;
            });
        // The call stands left of && on purpose: it runs even when an earlier step failed, and the
        // old ok still keeps the result false. Written as "ok && AddName(...)", one failed sub-id
        // would suppress the ones after it.
        ok = AddName(model, id, info, info.GetName(), filter) && ok;
        ok = AddMetaSubIds(model, id, info, filter) && ok;
        return ok;
    }

    // Serves both group kinds; the const one passes null as writable. A group takes its sub-ids
    // from AddCaptureSubIds with its own information and change event, instead of the
    // AddInfoSubIds and AddSubIds pair used for values.
    template <class Group>
    static bool RegisterGroup(CSkinModel& model, const char* id, Group* group, Exposure* filter,
                              Ownership ownership, Core::ICapture* writable)
    {
        if (group == nullptr)
        {
            return false;
        }
        const bool accepted = Accepts(filter, id);
        bool ok = true;
        if (accepted)
        {
            ok = model.m_AllObjects.Add(
                id, ModelDynamicObjects::Build(&model.m_ObjectCreator, group, false, 0), true);
        }
        if (ownership == Ownership::Owned)
        {
            model.TakeOwnership(new Adapter<Group>(group));
        }
        if (!ok)
        {
            return false;
        }
        // Reached with a refused id as well, because ok stays true then: the sub-ids are put to
        // the filter on their own account.
        ok = AddCaptureSubIds(model, id, *group, writable, group->GetInfo(), group->GetValueChangedEvent(),
                              filter);
        if (ok && accepted)
        {
            // Listed last, so a group whose sub-ids failed is not in m_Disconnectables, although
            // its main entry may already be registered.
            model.m_Disconnectables.push_back(group);
        }
        return ok;
    }

    // Collections get no derived sub-ids, so the id's own entry is the whole registration. If the
    // filter refuses the id, nothing is entered or listed, yet an Owned collection is still handed
    // over and the result is true.
    template <class Collection>
    static bool RegisterCollection(CSkinModel& model, const char* id, Collection* collection,
                                   Exposure* filter, Ownership ownership)
    {
        if (collection == nullptr)
        {
            return false;
        }
        const bool accepted = Accepts(filter, id);
        bool ok = true;
        if (accepted)
        {
            ok = model.m_AllObjects.Add(
                id, ModelDynamicObjects::Build(&model.m_ObjectCreator, collection, false, 0), true);
        }
        if (ownership == Ownership::Owned)
        {
            model.TakeOwnership(new Adapter<Collection>(collection));
        }
        if (ok && accepted)
        {
            // The collection itself is the disconnectable, so no separate pointer is passed as in
            // RegisterWrapper.
            model.m_Disconnectables.push_back(collection);
        }
        return ok;
    }
};

} // namespace SkinModelRegistration

// Gives the base class access to the complete model that derives from it. The cast is not checked
// at run time, so a CSkinModelRegistrations must exist only as the base of a CSkinModel, and this
// must not be used while the base is being constructed or destroyed.
CSkinModel& CSkinModelRegistrations::Model()
{
    return static_cast<CSkinModel&>(*this);
}

// The one parameter form whose description can be changed through the model. It repeats the order
// of Register (entry, information sub-ids, ownership, failure return) but then adds default,
// minimum, maximum, unit and name as writable values over the object's own CParamInfo, so it
// cannot share the generic path.
bool CSkinModelRegistrations::RegisterParam(const char* id, DataModel::Objects::CCaptureParam* object,
                                            Exposure* filter, Ownership ownership)
{
    if (object == nullptr)
    {
        return false;
    }
    // The templates below deduce their type from the pointer. Going through the plain interface
    // gives the entry and the information sub-ids the same type as for other parameters, rather
    // than the concrete CCaptureParam.
    SkinModelParam::Object* plain = object;
    const bool accepted = SkinModelRegistration::Accepts(filter, id);
    bool ok = true;
    if (accepted)
    {
        ok = Model().m_AllObjects.Add(
            id, ModelDynamicObjects::Build(&Model().m_ObjectCreator, plain, false, 0), true);
    }
    if (ok)
    {
        ok = Registrar::AddInfoSubIds(Model(), id, *plain, filter);
    }
    if (ownership == Ownership::Owned)
    {
        // Owned as the concrete type, while the entry was built from the plain interface. As in
        // Register this precedes the failure return, so the object is handed over even when the
        // registration fails.
        Model().TakeOwnership(new SkinModelRegistration::Adapter<DataModel::Objects::CCaptureParam>(object));
    }
    if (!ok)
    {
        return false;
    }
    // Its own information is written through these, so their change events are that information's.
    DataModel::Objects::CParamInfo& info = object->GetInfo();
    // Adds one number of the information as a value of its own, from a getter and setter pair. For
    // the id "gain", the suffix ".min" gives the sub-id, and GetMin and SetMin reach the number in
    // info. The value is not built unless the filter accepts the sub-id.
    const auto range = [&](const char* suffix, double (DataModel::Objects::CParamInfo::*getter)() const,
                           void (DataModel::Objects::CParamInfo::*setter)(double), const char* nameSuffix)
    {
        const Core::CCharString subId = SkinModelRegistration::Join(id, suffix);
        if (!SkinModelRegistration::Accepts(filter, subId))
        {
            return true;
        }
        return Registrar::AddDerivedValue<SkinModelParam::Object>(
            Model(), subId, Registrar::MakeWritableRange(info, getter, setter, nameSuffix), filter);
    };
    // Assigned without "&& ok" because ok is known to be true after the return above. The steps
    // that follow must include it, or they would overwrite an earlier failure.
    ok = range(".default", &DataModel::Objects::CParamInfo::GetDefault,
               &DataModel::Objects::CParamInfo::SetDefault, " Default");
    // Here too the call precedes "&& ok": if ".default" fails, ".min", ".max" and the rest are
    // still attempted and the final result stays false.
    ok = range(".min", &DataModel::Objects::CParamInfo::GetMin, &DataModel::Objects::CParamInfo::SetMin,
               " Min") &&
         ok;
    ok = range(".max", &DataModel::Objects::CParamInfo::GetMax, &DataModel::Objects::CParamInfo::SetMax,
               " Max") &&
         ok;
    ok = Registrar::AddWritableText(Model(), id, ".unit", info, &DataModel::Objects::CParamInfo::GetUnit,
                                    &DataModel::Objects::CParamInfo::SetUnit, " Unit", filter) &&
         ok;
    ok = Registrar::AddWritableText(Model(), id, ".name", info, &DataModel::Objects::CParamInfo::GetName,
                                    &DataModel::Objects::CParamInfo::SetName, " Name", filter) &&
         ok;
    // Here the capture actions come before the metadata items.
    ok = Registrar::AddCapturing(Model(), id, *plain, filter) && ok;
    ok = Registrar::AddCaptureActions(Model(), id, *plain, filter) && ok;
    ok = Registrar::AddMetaSubIds(Model(), id, info, filter) && ok;
    ok = Registrar::AddValueChangedSubId(Model(), id, plain->GetValueChangedEvent(), filter) && ok;
    return ok;
}

// The object is passed twice, first as what is registered and last as the writable capture. The
// const variants further down pass null in that last place, and this is what separates the two
// families.
bool CSkinModelRegistrations::RegisterParam(const char* id, SkinModelParam::Object* object, Exposure* filter,
                                            Ownership ownership)
{
    return Registrar::Register(Model(), id, object, filter, ownership, object);
}
// The plain type is named explicitly because deduction from a Wrapper pointer would pick the
// wrapper's type. The two object arguments then convert to the plain interface and to IDisconnect.
bool CSkinModelRegistrations::RegisterParam(const char* id, SkinModelParam::Wrapper* object, Exposure* filter,
                                            Ownership ownership)
{
    return Registrar::RegisterWrapper<SkinModelParam::Object>(Model(), id, object, object, filter, ownership,
                                                              object);
}
bool CSkinModelRegistrations::RegisterParam(const char* id, SkinModelParam::Proxy* object, Exposure* filter,
                                            Ownership ownership)
{
    return Registrar::RegisterProxy<SkinModelParam::Object>(Model(), id, object, object, filter, ownership,
                                                            object);
}
// Both template types are given: the first is the type under which the proxy is owned and
// refreshed, the second the interface under which it is registered.
bool CSkinModelRegistrations::RegisterParam(const char* id, SkinModelParam::TimerProxy* object,
                                            Exposure* filter, Ownership ownership)
{
    return Registrar::RegisterTimerProxy<SkinModelParam::TimerProxy, SkinModelParam::Object>(
        Model(), id, object, object, filter, ownership, object);
}
// The null in the last place is the writable capture: a const parameter has none to offer.
bool CSkinModelRegistrations::RegisterConstParam(const char* id, SkinModelParam::ConstObject* object,
                                                 Exposure* filter, Ownership ownership)
{
    return Registrar::Register(Model(), id, object, filter, ownership, nullptr);
}
bool CSkinModelRegistrations::RegisterConstParam(const char* id, SkinModelParam::ConstWrapper* object,
                                                 Exposure* filter, Ownership ownership)
{
    return Registrar::RegisterWrapper<SkinModelParam::ConstObject>(Model(), id, object, object, filter,
                                                                   ownership, nullptr);
}
bool CSkinModelRegistrations::RegisterConstParam(const char* id, SkinModelParam::ConstProxy* object,
                                                 Exposure* filter, Ownership ownership)
{
    return Registrar::RegisterProxy<SkinModelParam::ConstObject>(Model(), id, object, object, filter,
                                                                 ownership, nullptr);
}
bool CSkinModelRegistrations::RegisterConstParam(const char* id, SkinModelParam::ConstTimerProxy* object,
                                                 Exposure* filter, Ownership ownership)
{
    return Registrar::RegisterTimerProxy<SkinModelParam::ConstTimerProxy, SkinModelParam::ConstObject>(
        Model(), id, object, object, filter, ownership, nullptr);
}

// The other value kinds, all alike.
#define MV_SKIN_MODEL_WRITABLE(Name, Kind)                                                                   \
    bool CSkinModelRegistrations::Name(const char* id, Kind::Object* object, Exposure* filter,               \
                                       Ownership ownership)                                                  \
    {                                                                                                        \
        return Registrar::Register(Model(), id, object, filter, ownership, object);                          \
    }                                                                                                        \
    bool CSkinModelRegistrations::Name(const char* id, Kind::Proxy* object, Exposure* filter,                \
                                       Ownership ownership)                                                  \
    {                                                                                                        \
        return Registrar::RegisterProxy<Kind::Object>(Model(), id, object, object, filter, ownership,        \
                                                      object);                                               \
    }                                                                                                        \
    bool CSkinModelRegistrations::Name(const char* id, Kind::TimerProxy* object, Exposure* filter,           \
                                       Ownership ownership)                                                  \
    {                                                                                                        \
        return Registrar::RegisterTimerProxy<Kind::TimerProxy, Kind::Object>(Model(), id, object, object,    \
                                                                             filter, ownership, object);     \
    }
// The same three forms as the writable macro (plain, proxy, timer proxy) over the Const types,
// with null as the writable capture. A change to one of the two macros usually belongs in the
// other as well.
#define MV_SKIN_MODEL_READ_ONLY(Name, Kind)                                                                  \
    bool CSkinModelRegistrations::Name(const char* id, Kind::ConstObject* object, Exposure* filter,          \
                                       Ownership ownership)                                                  \
    {                                                                                                        \
        return Registrar::Register(Model(), id, object, filter, ownership, nullptr);                         \
    }                                                                                                        \
    bool CSkinModelRegistrations::Name(const char* id, Kind::ConstProxy* object, Exposure* filter,           \
                                       Ownership ownership)                                                  \
    {                                                                                                        \
        return Registrar::RegisterProxy<Kind::ConstObject>(Model(), id, object, object, filter, ownership,   \
                                                           nullptr);                                         \
    }                                                                                                        \
    bool CSkinModelRegistrations::Name(const char* id, Kind::ConstTimerProxy* object, Exposure* filter,      \
                                       Ownership ownership)                                                  \
    {                                                                                                        \
        return Registrar::RegisterTimerProxy<Kind::ConstTimerProxy, Kind::ConstObject>(                      \
            Model(), id, object, object, filter, ownership, nullptr);                                        \
    }
// Kept apart because not every kind has a wrapper in both forms. Wrapper and Plain are pasted
// after "Kind::", and Writable is inserted as text into the body, so the argument "object" refers
// to the generated function's own parameter, while nullptr makes the registration read-only.
#define MV_SKIN_MODEL_WRAPPER(Name, Kind, Wrapper, Plain, Writable)                                          \
    bool CSkinModelRegistrations::Name(const char* id, Kind::Wrapper* object, Exposure* filter,              \
                                       Ownership ownership)                                                  \
    {                                                                                                        \
        return Registrar::RegisterWrapper<Kind::Plain>(Model(), id, object, object, filter, ownership,       \
                                                       Writable);                                            \
    }

// Lines with the same name add overloads to one function: RegisterString ends up with four, for
// Object, Proxy, TimerProxy and Wrapper. Strings have wrappers in both forms, curves and surfaces
// in the const form alone, and custom properties in neither. The signatures generated here must
// match the declarations in the class.
MV_SKIN_MODEL_WRITABLE(RegisterCurve, SkinModelCurve)
MV_SKIN_MODEL_READ_ONLY(RegisterConstCurve, SkinModelCurve)
MV_SKIN_MODEL_WRAPPER(RegisterConstCurve, SkinModelCurve, ConstWrapper, ConstObject, nullptr)
MV_SKIN_MODEL_WRITABLE(RegisterString, SkinModelString)
MV_SKIN_MODEL_WRAPPER(RegisterString, SkinModelString, Wrapper, Object, object)
MV_SKIN_MODEL_READ_ONLY(RegisterConstString, SkinModelString)
MV_SKIN_MODEL_WRAPPER(RegisterConstString, SkinModelString, ConstWrapper, ConstObject, nullptr)
MV_SKIN_MODEL_WRITABLE(RegisterSurface, SkinModelSurface)
MV_SKIN_MODEL_READ_ONLY(RegisterConstSurface, SkinModelSurface)
MV_SKIN_MODEL_WRAPPER(RegisterConstSurface, SkinModelSurface, ConstWrapper, ConstObject, nullptr)
MV_SKIN_MODEL_WRITABLE(RegisterCustomProperty, SkinModelCustomProperty)
MV_SKIN_MODEL_READ_ONLY(RegisterConstCustomProperty, SkinModelCustomProperty)

#undef MV_SKIN_MODEL_WRITABLE
#undef MV_SKIN_MODEL_READ_ONLY
#undef MV_SKIN_MODEL_WRAPPER

bool CSkinModelRegistrations::RegisterAction(const char* id, DataModel::Objects::IConstAction* object,
                                             Exposure* filter, Ownership ownership)
{
    return Registrar::RegisterAction(Model(), id, object, filter, ownership);
}

bool CSkinModelRegistrations::RegisterAction(const char* id, DataModel::Objects::IConstActionWrapper* object,
                                             Exposure* filter, Ownership ownership)
{
    // The wrapper is registered as a plain action, including its ownership, so the entry and
    // sub-ids are those of the overload above. What differs is the extra list below.
    const bool ok = Registrar::RegisterAction(Model(), id, object, filter, ownership);
    if (ok && SkinModelRegistration::Accepts(filter, id))
    {
        // Needs both conditions: ok alone is also true for an id that the filter refused.
        Model().m_Disconnectables.push_back(object);
    }
    return ok;
}

// Shares its path with the writable collection below. The template type differs, so the entry and
// the ownership adapter are built for IConstCollection here and for ICollection there.
bool CSkinModelRegistrations::RegisterConstCollection(const char* id, DataModel::IConstCollection* object,
                                                      Exposure* filter, Ownership ownership)
{
    return Registrar::RegisterCollection(Model(), id, object, filter, ownership);
}

bool CSkinModelRegistrations::RegisterCollection(const char* id, DataModel::ICollection* object,
                                                 Exposure* filter, Ownership ownership)
{
    return Registrar::RegisterCollection(Model(), id, object, filter, ownership);
}

// The filter parameter has no name because it is not consulted: the entry is added whatever the
// filter would say. AddValueChangedSubId therefore asks the filter itself before it adds an event.
bool CSkinModelRegistrations::RegisterEventProvider(const char* id, Core::IEventProvider* object, Exposure*,
                                                    Ownership ownership)
{
    // The holder owns the provider when asked to, so a refused entry takes it along.
    auto entry = std::make_unique<Runtime::CDynamicObject>(1);
    // Ownership lies in the holder inside the dynamic object, not in an adapter given to
    // TakeOwnership as in the other families. The provider's life is thus tied to its entry. The 1
    // given to the constructor above matches the single interface added here.
    entry->AddInterface(new Core::TOwnership<Core::IEventProvider>(object, ownership == Ownership::Owned),
                        Runtime::TypeIds::Core::IEventProvider::GUID);
    return Model().m_AllObjects.Add(id, entry.release(), true);
}

bool CSkinModelRegistrations::RegisterObjectsGroup(const char* id, DataModel::IObjectsGroup* object,
                                                   Exposure* filter, Ownership ownership)
{
    return Registrar::RegisterGroup(Model(), id, object, filter, ownership, object);
}

// Differs from RegisterObjectsGroup in the null writable capture and in the interface type under
// which the group is entered and owned.
bool CSkinModelRegistrations::RegisterConstObjectsGroup(const char* id, DataModel::IConstObjectsGroup* object,
                                                        Exposure* filter, Ownership ownership)
{
    return Registrar::RegisterGroup(Model(), id, object, filter, ownership, nullptr);
}

// Marks an object as part of the saved state, which is captured from and applied to
// m_PersistentObjects. A null object means the one already registered under this id; otherwise the
// caller's own object is used and needs no registration.
bool CSkinModel::AddPersistentObject(const char* id, Runtime::IDynamicObject* object, bool trackChanges)
{
    if (object == nullptr)
    {
        object = m_AllObjects.Find(id);
    }
    // The final false leaves the object with its present owner, whereas the entries in
    // m_AllObjects are added with true. The lookup result is tested first, so an unknown id adds
    // nothing.
    if (object == nullptr || !m_PersistentObjects.Add(id, object, false))
    {
        return false;
    }
    // Hooked after the entry was accepted, so a refused id leaves no hook behind that RemoveObject
    // could not find again.
    m_ValueTracking.Hook(*object, trackChanges);
    return true;
}

// Follows the same lookup rule as AddPersistentObject but sets no hook: exposing an object does
// not make it part of value tracking. The result is false when no object was given and none is
// registered under the id.
bool CSkinModel::AddExposedObject(const char* id, Runtime::IDynamicObject* object)
{
    if (object == nullptr)
    {
        object = m_AllObjects.Find(id);
    }
    if (object == nullptr)
    {
        return false;
    }
    m_ExposedObjects.Add(id, object, false);
    return true;
}

// Undoes registration, persistence and exposure for one id. The order matters: the hook and the
// borrowed entries go while the object still exists, and the owning entry in m_AllObjects goes
// last.
void CSkinModel::RemoveObject(const char* id)
{
    Runtime::IDynamicObject* registered = m_AllObjects.Find(id);
    // An object made persistent by a caller without registering it is unhooked too, so that it never
    // calls into a model that is gone.
    Runtime::IDynamicObject* object = registered != nullptr ? registered : m_PersistentObjects.Find(id);
    if (object != nullptr)
    {
        // Called without asking whether the object was ever made persistent, so Unhook has to
        // accept an object that has no hook.
        m_ValueTracking.Unhook(*object);
    }
    // Removal by id also covers an object that a caller made persistent or exposed without
    // registering it; the block below is skipped for such an object.
    m_ExposedObjects.Remove(id);
    m_PersistentObjects.Remove(id);
    if (registered != nullptr)
    {
        // The entry deletes the dynamic object: other ids under which it was made persistent or exposed
        // would be left pointing at nothing.
        m_ExposedObjects.RemoveEntriesOf(registered);
        // Example: an object registered as "a" and made persistent as "b" is not reached by
        // Remove("a") on this dictionary, so its entries are looked up by object as well.
        m_PersistentObjects.RemoveEntriesOf(registered);
    }
    // Must stay last, since registered is still used just above and this removal ends its life.
    m_AllObjects.Remove(id);
}

} // namespace Morvane::AppEngine
