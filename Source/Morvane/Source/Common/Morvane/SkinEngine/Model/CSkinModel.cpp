#include "Morvane/SkinEngine/Model/CSkinModel.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"

#include "Morvane/AppEngineAngelScript/IAppScriptEngineFactory.h"
#include "Morvane/Core/IMessageLog.h"
#include "Morvane/Core/IValueChangedEventProvider.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/CoreUtilities/CCallbackHelper.h"
#include "Morvane/CoreUtilities/CEventProviderMux.h"
#include "Morvane/CoreUtilities/TDestroyAdapter.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CDataModelPersistencyPolicy.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/DataModel/ICollection.h"
#include "Morvane/DataModel/IConstCustomPropertyInfo.h"
#include "Morvane/DataModel/ICurveInfo.h"
#include "Morvane/DataModel/IDisconnectAndPause.h"
#include "Morvane/DataModel/IObjectsGroup.h"
#include "Morvane/DataModel/IStringInfo.h"
#include "Morvane/DataModel/ISurfaceInfo.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"
#include "Morvane/Runtime/CDynamicObject.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IValueSerializable.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Morvane/SkinEngine/Model/CModelState.h"
#include "Morvane/SkinEngine/Model/CSkinCollection.h"
#include "Morvane/SkinEngine/Model/CStringLength.h"
#include "Morvane/SkinEngine/Model/SkinModelSubIds.h"

#include <memory>
#include <string>
#include <utility>

namespace Morvane::AppEngine
{
namespace
{
namespace Ids = Runtime::TypeIds;
using Objects = ModelDynamicObjects::Result;
using Runtime::CDynamicObject;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CStringInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IConstStringInfo;
template <class T>
using Adapter = CoreUtilities::TDestroyAdapter<T>;

using ConstParam = SkinModelParam::ConstObject;
using Param = SkinModelParam::Object;
using ConstString = SkinModelString::ConstObject;
using String = SkinModelString::Object;

// The values behind the derived sub-ids.
using CapturingValue = DataModel::TConstCaptureValueWrapper<Core::IConstCapture, IConstParamInfo, CParamInfo, bool>;
using RunningValue =
    DataModel::TConstCaptureValueWrapper<DataModel::Objects::IConstAction, IConstParamInfo, CParamInfo, bool>;
using NameValue =
    DataModel::TConstCaptureValueWrapper<DataModel::IConstObjectInfo, IConstStringInfo, CStringInfo, const char*>;
using RangeValue = DataModel::TConstCaptureValueWrapper<IConstParamInfo, IConstParamInfo, CParamInfo, double>;
using UnitValue = DataModel::TConstCaptureValueWrapper<IConstParamInfo, IConstStringInfo, CStringInfo, const char*>;
using LengthValue = DataModel::TConstCaptureValueWrapper<CStringLength, IConstParamInfo, CParamInfo, int>;
// The information of the parameter itself is written: the getters and setters are CParamInfo's own
// overrides, since a member of a virtual base cannot be bound as a member of the derived interface.
using WritableRangeValue = DataModel::TCaptureValueWrapper<CParamInfo, IConstParamInfo, CParamInfo, double, double>;
using WritableTextValue =
    DataModel::TCaptureValueWrapper<CParamInfo, IConstStringInfo, CStringInfo, const char*, const char*>;

// A written ".min", ".max" or ".default" may take any double.
constexpr double kWholeRangeMin = -1.7976931348623157e308;
constexpr double kWholeRangeMax = 1.7976931348623157e308;
constexpr double kLengthMax = 1e16;

constexpr const char* kStateObject = "state";
constexpr const char* kStateNotRead = "Skin model state could not be read; current values kept.";

bool Accepts(const ISkinModelExposure* filter, const char* id)
{
    return filter == nullptr || filter->IsExposed(id);
}

using detail::Join;

// The interface a dynamic object answers under the identifier, or null.
template <class I>
I* Find(Runtime::IDynamicObject& object, const char* interfaceId)
{
    return static_cast<I*>(object.GetInterface(interfaceId));
}

// One node of the change tracking of a persistent object's metadata: the value-changed provider of one
// item (made by the metadata for this node and owned by it), the connections of the model's commands
// to it, the chain built for the item's own metadata, and the next node. Deleting the head deletes the
// chain.
class MetadataHelperCallback : public Core::IDestroy
{
public:
    MetadataHelperCallback() = default;
    MetadataHelperCallback(const MetadataHelperCallback&) = delete;
    MetadataHelperCallback& operator=(const MetadataHelperCallback&) = delete;
    ~MetadataHelperCallback() override
    {
        // The connections go before the provider they listen to.
        m_TrackedConnection.reset();
        m_ChangeConnection.reset();
        m_Provider.reset();
        m_Nested.reset();
        m_Next.reset();
    }

    std::unique_ptr<Core::IValueChangedEventProvider> m_Provider;
    std::unique_ptr<CoreUtilities::CCallbackHelper> m_TrackedConnection;
    std::unique_ptr<CoreUtilities::CCallbackHelper> m_ChangeConnection;
    std::unique_ptr<Core::IDestroy> m_Nested;
    std::unique_ptr<Core::IDestroy> m_Next;
};

} // namespace

bool AddValueChangedSubId(ISkinModel& model, const char* id, Core::IEventProvider& event,
                          ISkinModelExposure* filter)
{
    const Core::CCharString subId = Join(id, ".value_changed");
    if (!Accepts(filter, subId))
    {
        return true;
    }
    // The sub-id only names the event; it stays the object's.
    return model.AddEventProvider(subId, &event, filter, 0);
}

// The registration workers: the families of registrations, the derived sub-ids and the change tracking
// of metadata, all on the model's own members.
struct CSkinModel::Registrar
{
    static bool AddValueChangedSubId(CSkinModel& model, const char* id, Core::IEventProvider& event,
                                     Exposure* filter)
    {
        return AppEngine::AddValueChangedSubId(model, id, event, filter);
    }

    // Adds a built derived value and its ".value_changed". The model owns the value (and the auxiliary
    // object it listens to, taken first) only when its id was added; otherwise both are deleted now.
    template <class Plain, class Value>
    static bool AddDerivedValue(CSkinModel& model, const Core::CCharString& subId, std::unique_ptr<Value> value,
                                Exposure* filter, std::unique_ptr<Core::IDestroy> auxiliary = nullptr)
    {
        Plain* plain = value.get();
        if (!model.m_AllObjects.Add(subId, ModelDynamicObjects::Build(&model.m_ObjectCreator, plain, false, 0),
                                    true))
        {
            return false;
        }
        if (auxiliary != nullptr)
        {
            model.TakeOwnership(auxiliary.release());
        }
        model.TakeOwnership(new Adapter<Plain>(value.release()));
        return AddValueChangedSubId(model, subId, plain->GetValueChangedEvent(), filter);
    }

    // ".info", ".x_info" and the other axes: the information object itself, not owned.
    static bool AddInfoSubId(CSkinModel& model, const char* id, const char* suffix, const IConstParamInfo& info,
                             Exposure* filter)
    {
        const Core::CCharString subId = Join(id, suffix);
        if (!Accepts(filter, subId))
        {
            return true;
        }
        auto holder = std::make_unique<CDynamicObject>(1);
        holder->AddInterface(new Core::TOwnership<IConstParamInfo>(const_cast<IConstParamInfo*>(&info), false),
                             Ids::DataModel::Objects::IConstParamInfo::GUID);
        return model.m_AllObjects.Add(subId, holder.release(), true);
    }

    static bool AddInfoSubIds(CSkinModel& model, const char* id, const ConstParam& object, Exposure* filter)
    {
        return AddInfoSubId(model, id, ".info", object.GetInfo(), filter);
    }
    // The first axis that fails ends the step.
    static bool AddInfoSubIds(CSkinModel& model, const char* id, const SkinModelCurve::ConstObject& object,
                              Exposure* filter)
    {
        const DataModel::Objects::IConstCurveInfo& info = object.GetInfo();
        return AddInfoSubId(model, id, ".x_info", info.GetXInfo(), filter) &&
            AddInfoSubId(model, id, ".y_info", info.GetYInfo(), filter);
    }
    static bool AddInfoSubIds(CSkinModel& model, const char* id, const SkinModelSurface::ConstObject& object,
                              Exposure* filter)
    {
        const DataModel::Objects::IConstSurfaceInfo& info = object.GetInfo();
        return AddInfoSubId(model, id, ".x_info", info.GetXInfo(), filter) &&
            AddInfoSubId(model, id, ".y_info", info.GetYInfo(), filter) &&
            AddInfoSubId(model, id, ".z_info", info.GetZInfo(), filter);
    }
    // Strings and custom properties have no information sub-id.
    static bool AddInfoSubIds(CSkinModel&, const char*, const ConstString&, Exposure*) { return true; }
    static bool AddInfoSubIds(CSkinModel&, const char*, const SkinModelCustomProperty::ConstObject&, Exposure*)
    {
        return true;
    }

    // ".capturing": 1 while a gesture is in progress, changing on both capture events.
    static bool AddCapturing(CSkinModel& model, const char* id, const Core::IConstCapture& capture,
                             Exposure* filter)
    {
        const Core::CCharString subId = Join(id, ".capturing");
        if (!Accepts(filter, subId))
        {
            return true;
        }
        auto mux = std::make_unique<CoreUtilities::CEventProviderMux>(&capture.GetBeginCaptureEvent(),
                                                                      &capture.GetEndCaptureEvent());
        auto value = std::make_unique<CapturingValue>(const_cast<Core::IConstCapture*>(&capture),
                                                      &Core::IConstCapture::IsCaptured, mux.get());
        value->GetInfo().CopyFrom(
            CParamInfo(DataModel::Objects::Boolean, 0.0, 1.0, 0.0, Join(id, " Capturing"), nullptr, nullptr));
        std::unique_ptr<Core::IDestroy> muxOwner(new Adapter<CoreUtilities::CEventProviderMux>(mux.release()));
        return AddDerivedValue<ConstParam>(model, subId, std::move(value), filter, std::move(muxOwner));
    }

    // ".BeginCapture" and ".EndCapture": actions of their own, without sub-ids.
    static bool AddCaptureAction(CSkinModel& model, const char* id, const char* suffix, const char* name,
                                 Core::ICapture& capture, void (Core::ICapture::*method)(), Exposure* filter)
    {
        const Core::CCharString subId = Join(id, suffix);
        if (!Accepts(filter, subId))
        {
            return true;
        }
        auto action = std::make_unique<DataModel::Objects::CAction>(
            new Core::TCommand<Core::ICapture>(&capture, method), true);
        action->GetInfo().SetName(name);
        DataModel::Objects::IConstAction* plain = action.get();
        if (!model.m_AllObjects.Add(subId, ModelDynamicObjects::Build(&model.m_ObjectCreator, plain, false, 0),
                                    true))
        {
            return false;
        }
        model.TakeOwnership(new Adapter<DataModel::Objects::CAction>(action.release()));
        return true;
    }

    static bool AddCaptureActions(CSkinModel& model, const char* id, Core::ICapture& capture, Exposure* filter)
    {
        bool ok = AddCaptureAction(model, id, ".BeginCapture", "Begin Capture", capture,
                                   &Core::ICapture::BeginCapture, filter);
        ok = AddCaptureAction(model, id, ".EndCapture", "End Capture", capture, &Core::ICapture::EndCapture,
                              filter) &&
            ok;
        return ok;
    }

    // One metadata item, registered as the first kind of value the metadata can make of it.
    static bool AddMetaItem(CSkinModel& model, const char* subId, const Runtime::INamedObjectsFactory& metadata,
                            const char* name, Exposure* filter)
    {
        namespace DM = Ids::DataModel;
        System::IThreadInvoker* invoker = model.m_ThreadInvoker;
        if (void* item = metadata.Create(name, DM::ICaptureParam::GUID, invoker))
        {
            return model.AddParam(subId, static_cast<Param*>(item), filter, 1);
        }
        if (void* item = metadata.Create(name, DM::IConstCaptureParam::GUID, invoker))
        {
            return model.AddConstParam(subId, static_cast<ConstParam*>(item), filter, 1);
        }
        if (void* item = metadata.Create(name, DM::ICaptureString::GUID, invoker))
        {
            return model.AddString(subId, static_cast<String*>(item), filter, 1);
        }
        if (void* item = metadata.Create(name, DM::IConstCaptureString::GUID, invoker))
        {
            return model.AddConstString(subId, static_cast<ConstString*>(item), filter, 1);
        }
        if (void* item = metadata.Create(name, DM::ICaptureCurve::GUID, invoker))
        {
            return model.AddCurve(subId, static_cast<SkinModelCurve::Object*>(item), filter, 1);
        }
        if (void* item = metadata.Create(name, DM::IConstCaptureCurve::GUID, invoker))
        {
            return model.AddConstCurve(subId, static_cast<SkinModelCurve::ConstObject*>(item), filter, 1);
        }
        if (void* item = metadata.Create(name, DM::ICaptureSurface::GUID, invoker))
        {
            return model.AddSurface(subId, static_cast<SkinModelSurface::Object*>(item), filter, 1);
        }
        if (void* item = metadata.Create(name, DM::IConstCaptureSurface::GUID, invoker))
        {
            return model.AddConstSurface(subId, static_cast<SkinModelSurface::ConstObject*>(item), filter, 1);
        }
        if (void* item = metadata.Create(name, DM::ICaptureCustomProperty::GUID, invoker))
        {
            return model.AddCustomProperty(subId, static_cast<SkinModelCustomProperty::Object*>(item), filter, 1);
        }
        if (void* item = metadata.Create(name, DM::IConstCaptureCustomProperty::GUID, invoker))
        {
            return model.AddConstCustomProperty(subId, static_cast<SkinModelCustomProperty::ConstObject*>(item),
                                                filter, 1);
        }
        // An item of no value kind is not published, and that is no failure.
        return true;
    }

    // ".meta." followed by each item name of the information's metadata.
    static bool AddMetaSubIds(CSkinModel& model, const char* id, const DataModel::IConstObjectInfo& info,
                              Exposure* filter)
    {
        const Runtime::INamedObjectsFactory* metadata = info.GetMetadata();
        if (metadata == nullptr)
        {
            return true;
        }
        std::unique_ptr<Containers::IConstValueIterator<const char*>> names(metadata->CreateNamesIterator());
        if (names == nullptr)
        {
            return true;
        }
        const Core::CCharString prefix = Join(id, ".meta.");
        bool ok = true;
        for (names->Start(); !names->IsEnd(); names->Next())
        {
            const char* name = names->GetCurrent();
            const Core::CCharString subId = Join(prefix, name);
            if (name == nullptr || !Accepts(filter, subId))
            {
                continue;
            }
            ok = AddMetaItem(model, subId, *metadata, name, filter) && ok;
        }
        return ok;
    }

    // What every value with a capture state has after its kind's own sub-ids: ".capturing", the
    // metadata items and, when writable, the capture actions, then ".value_changed".
    static bool AddCaptureSubIds(CSkinModel& model, const char* id, const Core::IConstCapture& capture,
                                 Core::ICapture* writable, const DataModel::IConstObjectInfo& info,
                                 Core::IEventProvider& valueChanged, Exposure* filter)
    {
        bool ok = AddCapturing(model, id, capture, filter);
        ok = AddMetaSubIds(model, id, info, filter) && ok;
        if (writable != nullptr)
        {
            ok = AddCaptureActions(model, id, *writable, filter) && ok;
        }
        ok = AddValueChangedSubId(model, id, valueChanged, filter) && ok;
        return ok;
    }

    // A derived value that is built only when its id is accepted.
    template <class Plain, class Make>
    static bool AddReadOnly(CSkinModel& model, const char* id, const char* suffix, Exposure* filter, Make make)
    {
        const Core::CCharString subId = Join(id, suffix);
        if (!Accepts(filter, subId))
        {
            return true;
        }
        return AddDerivedValue<Plain>(model, subId, make(), filter);
    }

    // ".default", ".min" and ".max" over a read-only information: the copy's own range says what it
    // shows (the minimum alone for ".min", the maximum alone for ".max").
    static std::unique_ptr<RangeValue> MakeRange(const IConstParamInfo& info, double (IConstParamInfo::*getter)() const,
                                                 const char* nameSuffix, int which)
    {
        auto value = std::make_unique<RangeValue>(const_cast<IConstParamInfo*>(&info), getter, &info.GetChangedEvent());
        CParamInfo copy(info);
        copy.SetName(Join(info.GetName(), nameSuffix));
        if (which < 0)
        {
            copy.SetMax(info.GetMin());
            copy.SetDefault(info.GetMin());
        }
        else if (which > 0)
        {
            copy.SetMin(info.GetMax());
            copy.SetDefault(info.GetMax());
        }
        value->GetInfo().CopyFrom(copy);
        return value;
    }

    static std::unique_ptr<WritableRangeValue> MakeWritableRange(CParamInfo& info,
                                                                 double (CParamInfo::*getter)() const,
                                                                 void (CParamInfo::*setter)(double),
                                                                 const char* nameSuffix)
    {
        auto value = std::make_unique<WritableRangeValue>(&info, getter, setter, &info.GetChangedEvent());
        CParamInfo copy(info);
        copy.SetName(Join(info.GetName(), nameSuffix));
        copy.SetMin(kWholeRangeMin);
        copy.SetMax(kWholeRangeMax);
        copy.SetDefault((info.*getter)());
        value->GetInfo().CopyFrom(copy);
        return value;
    }

    static CStringInfo TextInfo(const char* owner, const char* nameSuffix, const char* defaultText)
    {
        CStringInfo info;
        info.SetName(Join(owner, nameSuffix));
        info.SetDefault(defaultText);
        return info;
    }

    static bool AddWritableText(CSkinModel& model, const char* id, const char* suffix, CParamInfo& info,
                                const char* (CParamInfo::*getter)() const, void (CParamInfo::*setter)(const char*),
                                const char* nameSuffix, Exposure* filter)
    {
        const Core::CCharString subId = Join(id, suffix);
        if (!Accepts(filter, subId))
        {
            return true;
        }
        auto value = std::make_unique<WritableTextValue>(&info, getter, setter, &info.GetChangedEvent());
        value->GetInfo().CopyFrom(TextInfo(info.GetName(), nameSuffix, (info.*getter)()));
        return AddDerivedValue<String>(model, subId, std::move(value), filter);
    }

    // The sub-ids of step 6, by kind.
    static bool AddParamRangeAndTexts(CSkinModel& model, const char* id, const IConstParamInfo& info,
                                      Exposure* filter)
    {
        bool ok = AddReadOnly<ConstParam>(model, id, ".default", filter,
                              [&] { return MakeRange(info, &IConstParamInfo::GetDefault, " Default", 0); });
        ok = AddReadOnly<ConstParam>(model, id, ".min", filter,
                         [&] { return MakeRange(info, &IConstParamInfo::GetMin, " Min", -1); }) &&
            ok;
        ok = AddReadOnly<ConstParam>(model, id, ".max", filter,
                         [&] { return MakeRange(info, &IConstParamInfo::GetMax, " Max", 1); }) &&
            ok;
        ok = AddReadOnly<ConstString>(model, id, ".unit", filter,
                         [&] {
                             auto value = std::make_unique<UnitValue>(const_cast<IConstParamInfo*>(&info),
                                                                      &IConstParamInfo::GetUnit,
                                                                      &info.GetChangedEvent());
                             value->GetInfo().CopyFrom(TextInfo(info.GetName(), " Unit", info.GetUnit()));
                             return value;
                         }) &&
            ok;
        ok = AddName(model, id, info, info.GetName(), filter) && ok;
        return ok;
    }

    static bool AddName(CSkinModel& model, const char* id, const DataModel::IConstObjectInfo& info,
                        const char* name, Exposure* filter)
    {
        return AddReadOnly<ConstString>(model, id, ".name", filter, [&] {
            auto value = std::make_unique<NameValue>(const_cast<DataModel::IConstObjectInfo*>(&info),
                                                     &DataModel::IConstObjectInfo::GetName, &info.GetChangedEvent());
            value->GetInfo().CopyFrom(TextInfo(name, " Name", name));
            return value;
        });
    }

    static bool AddSubIds(CSkinModel& model, const char* id, ConstParam& object, Core::ICapture* writable,
                          Exposure* filter)
    {
        const IConstParamInfo& info = object.GetInfo();
        bool ok = AddParamRangeAndTexts(model, id, info, filter);
        ok = AddCapturing(model, id, object, filter) && ok;
        ok = AddMetaSubIds(model, id, info, filter) && ok;
        if (writable != nullptr)
        {
            ok = AddCaptureActions(model, id, *writable, filter) && ok;
        }
        ok = AddValueChangedSubId(model, id, object.GetValueChangedEvent(), filter) && ok;
        return ok;
    }

    static bool AddSubIds(CSkinModel& model, const char* id, ConstString& object, Core::ICapture* writable,
                          Exposure* filter)
    {
        bool ok = true;
        const Core::CCharString subId = Join(id, ".length");
        if (Accepts(filter, subId))
        {
            // The holder is the model's before its value is added, whatever the add does.
            auto length = std::make_unique<CStringLength>(&object);
            CStringLength* owner = length.get();
            model.TakeOwnership(new Adapter<CStringLength>(length.release()));
            auto value =
                std::make_unique<LengthValue>(owner, &CStringLength::GetLength, &object.GetValueChangedEvent());
            CParamInfo info(DataModel::Objects::Real, 0.0, 0.0, 0.0, Join(object.GetInfo().GetName(), " Length"),
                            nullptr, nullptr);
            info.SetMin(0.0);
            info.SetDefault(0.0);
            info.SetMax(kLengthMax);
            value->GetInfo().CopyFrom(info);
            ok = AddDerivedValue<ConstParam>(model, subId, std::move(value), filter);
        }
        return AddCaptureSubIds(model, id, object, writable, object.GetInfo(), object.GetValueChangedEvent(),
                                filter) &&
            ok;
    }

    // Curves, surfaces and custom properties.
    template <class T, class IConstInfo>
    static bool AddSubIds(CSkinModel& model, const char* id, DataModel::TIConstCaptureObject<T, IConstInfo>& object,
                          Core::ICapture* writable, Exposure* filter)
    {
        return AddCaptureSubIds(model, id, object, writable, object.GetInfo(), object.GetValueChangedEvent(),
                                filter);
    }

    // The registration of one capture object: the object itself and its information sub-ids when the
    // filter accepts its id (only the information sub-ids otherwise), ownership in every case, then the
    // other sub-ids unless something failed. A timer proxy also answers IRefreshTime under its id and
    // is refreshed with the others.
    template <class Plain, class Owned>
    static bool Register(CSkinModel& model, const char* id, Plain* object, Exposure* filter, int owned,
                         Owned* ownedAs, Core::ICapture* writable, Core::IRefreshTime* refreshTime = nullptr,
                         DataModel::IProxyValueUpdate* timerUpdate = nullptr)
    {
        if (object == nullptr)
        {
            return false;
        }
        const bool accepted = Accepts(filter, id);
        bool ok = true;
        if (accepted)
        {
            CDynamicObject* entry =
                ModelDynamicObjects::Build(&model.m_ObjectCreator, object, false, refreshTime != nullptr ? 1 : 0);
            if (refreshTime != nullptr)
            {
                entry->AddInterface(new Core::TOwnership<Core::IRefreshTime>(refreshTime, false),
                                    Ids::Core::IRefreshTime::GUID);
            }
            ok = model.m_AllObjects.Add(id, entry, true);
        }
        if (ok)
        {
            ok = AddInfoSubIds(model, id, *object, filter);
        }
        if (owned == 1)
        {
            model.TakeOwnership(new Adapter<Owned>(ownedAs));
        }
        if (timerUpdate != nullptr && accepted && ok)
        {
            model.m_Proxies.push_back(timerUpdate);
        }
        if (!ok)
        {
            return false;
        }
        return AddSubIds(model, id, *object, writable, filter);
    }

    template <class Plain>
    static bool Register(CSkinModel& model, const char* id, Plain* object, Exposure* filter, int owned,
                         Core::ICapture* writable)
    {
        return Register(model, id, object, filter, owned, object, writable);
    }

    // The wrapper and proxy variants: the plain registration, then the disconnectable or the proxy when
    // it succeeded under an accepted id.
    template <class Plain>
    static bool RegisterWrapper(CSkinModel& model, const char* id, Plain* object, Core::IDisconnect* disconnect,
                                Exposure* filter, int owned, Core::ICapture* writable)
    {
        const bool ok = Register(model, id, object, filter, owned, writable);
        if (ok && Accepts(filter, id))
        {
            model.m_Disconnectables.push_back(disconnect);
        }
        return ok;
    }

    template <class Plain>
    static bool RegisterProxy(CSkinModel& model, const char* id, Plain* object, DataModel::IProxyValueUpdate* update,
                              Exposure* filter, int owned, Core::ICapture* writable)
    {
        const bool ok = Register(model, id, object, filter, owned, writable);
        if (ok && Accepts(filter, id))
        {
            model.m_Proxies.push_back(update);
        }
        return ok;
    }

    template <class TimerProxy, class Plain>
    static bool RegisterTimerProxy(CSkinModel& model, const char* id, TimerProxy* object, Plain* plain,
                                   Exposure* filter, int owned, Core::ICapture* writable)
    {
        return Register(model, id, plain, filter, owned, object, writable, object, object);
    }

    static bool RegisterAction(CSkinModel& model, const char* id, DataModel::Objects::IConstAction* action,
                               Exposure* filter, int owned)
    {
        if (action == nullptr)
        {
            return false;
        }
        bool ok = true;
        if (Accepts(filter, id))
        {
            ok = model.m_AllObjects.Add(id, ModelDynamicObjects::Build(&model.m_ObjectCreator, action, false, 0),
                                        true);
        }
        if (owned == 1)
        {
            model.TakeOwnership(new Adapter<DataModel::Objects::IConstAction>(action));
        }
        if (!ok)
        {
            return false;
        }
        const DataModel::Objects::IConstActionInfo& info = action->GetInfo();
        ok = AddReadOnly<ConstParam>(model, id, ".running", filter, [&] {
            auto value = std::make_unique<RunningValue>(action, &DataModel::Objects::IConstAction::IsRunning,
                                                        &action->GetRunningChangedEvent());
            value->GetInfo().CopyFrom(
                CParamInfo(DataModel::Objects::Boolean, 0.0, 1.0, 0.0, Join(id, " Running"), nullptr, nullptr));
            return value;
        });
        ok = AddName(model, id, info, info.GetName(), filter) && ok;
        ok = AddMetaSubIds(model, id, info, filter) && ok;
        return ok;
    }

    template <class Group>
    static bool RegisterGroup(CSkinModel& model, const char* id, Group* group, Exposure* filter, int owned,
                              Core::ICapture* writable)
    {
        if (group == nullptr)
        {
            return false;
        }
        const bool accepted = Accepts(filter, id);
        bool ok = true;
        if (accepted)
        {
            ok = model.m_AllObjects.Add(id, ModelDynamicObjects::Build(&model.m_ObjectCreator, group, false, 0),
                                        true);
        }
        if (owned == 1)
        {
            model.TakeOwnership(new Adapter<Group>(group));
        }
        if (!ok)
        {
            return false;
        }
        ok = AddCaptureSubIds(model, id, *group, writable, group->GetInfo(), group->GetValueChangedEvent(), filter);
        if (ok && accepted)
        {
            model.m_Disconnectables.push_back(group);
        }
        return ok;
    }

    template <class Collection>
    static bool RegisterCollection(CSkinModel& model, const char* id, Collection* collection, Exposure* filter,
                                   int owned)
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
        if (owned == 1)
        {
            model.TakeOwnership(new Adapter<Collection>(collection));
        }
        if (ok && accepted)
        {
            model.m_Disconnectables.push_back(collection);
        }
        return ok;
    }

    // Change tracking of the metadata items that are part of the saved state.
    static Core::IDestroy* BuildMetadataHooks(CSkinModel& model, const DataModel::IConstObjectInfo& info, bool track)
    {
        const Runtime::INamedObjectsFactory* metadata = info.GetMetadata();
        if (metadata == nullptr)
        {
            return nullptr;
        }
        std::unique_ptr<Containers::IConstValueIterator<const char*>> names(metadata->CreateNamesIterator());
        if (names == nullptr)
        {
            return nullptr;
        }
        System::IThreadInvoker* invoker = model.m_ThreadInvoker;
        std::unique_ptr<MetadataHelperCallback> head;
        MetadataHelperCallback* tail = nullptr;
        for (names->Start(); !names->IsEnd(); names->Next())
        {
            const char* name = names->GetCurrent();
            if (name == nullptr)
            {
                continue;
            }
            // Only items that are saved are tracked; the probe is handed back at once.
            constexpr const char* serializable = Ids::Serialization::IValueSerializable::GUID;
            void* probe = metadata->Create(name, serializable, invoker);
            if (probe == nullptr)
            {
                continue;
            }
            metadata->Destroy(probe, serializable);

            auto node = std::make_unique<MetadataHelperCallback>();
            if (void* provider = metadata->Create(name, Ids::Core::IValueChangedEventProvider::GUID, invoker))
            {
                node->m_Provider.reset(static_cast<Core::IValueChangedEventProvider*>(provider));
                Core::IEventProvider* event = &node->m_Provider->GetValueChangedEvent();
                node->m_ChangeConnection =
                    std::make_unique<CoreUtilities::CCallbackHelper>(event, &model.m_ChangeCommand);
                if (track)
                {
                    node->m_TrackedConnection =
                        std::make_unique<CoreUtilities::CCallbackHelper>(event, &model.m_TrackedChangeCommand);
                }
            }
            constexpr const char* infoId = Ids::DataModel::IConstObjectInfo::GUID;
            if (void* itemInfo = metadata->Create(name, infoId, invoker))
            {
                node->m_Nested.reset(
                    BuildMetadataHooks(model, *static_cast<const DataModel::IConstObjectInfo*>(itemInfo), track));
                metadata->Destroy(itemInfo, infoId);
            }
            if (node->m_Provider == nullptr && node->m_Nested == nullptr)
            {
                continue;
            }
            MetadataHelperCallback* added = node.get();
            if (tail == nullptr)
            {
                head = std::move(node);
            }
            else
            {
                tail->m_Next = std::move(node);
            }
            tail = added;
        }
        return head.release();
    }
};

namespace
{
// The event whose changes make a persistent object's value change: its value-changed event, else a
// collection's count.
Core::IEventProvider* ChangeEventOf(Runtime::IDynamicObject& object)
{
    if (auto* provider =
            Find<Core::IValueChangedEventProvider>(object, Ids::Core::IValueChangedEventProvider::GUID))
    {
        return &provider->GetValueChangedEvent();
    }
    if (auto* collection = Find<DataModel::ICollection>(object, Ids::DataModel::ICollection::GUID))
    {
        return &collection->GetCountChangedEvent();
    }
    return nullptr;
}
} // namespace

CSkinModel::CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
                       Initializer* initializer, Core::IMessageLog* log)
    : m_TimerProvider(timerProvider), m_ThreadInvoker(threadInvoker), m_PersistentObjects(nullptr),
      m_ExposedObjects(nullptr), m_AllObjects(log), m_ChangeCommand(this, &CSkinModel::OnPersistentValueChanged),
      m_TrackedChangeCommand(this, &CSkinModel::OnTrackedValueChanged)
{
    m_ObjectCreator.m_PersistencyPolicy = &DataModel::CDataModelPersistencyPolicy::GetInstance();
    m_ObjectCreator.m_InitializerFactory = initializer;
}

CSkinModel::~CSkinModel()
{
    RemoveAllObjects();
    Clear();
}

Core::IMessageLog* CSkinModel::SetObjectsMessageLog(Core::IMessageLog* log)
{
    if (m_ScriptEngine != nullptr)
    {
        m_ScriptEngine->SetRunTimeMessageLog(log);
    }
    return m_AllObjects.SetMessageLog(log);
}

ISkinModel::Initializer* CSkinModel::SetPropertyValueInitializer(Initializer* initializer)
{
    Initializer* previous = m_ObjectCreator.m_InitializerFactory;
    m_ObjectCreator.m_InitializerFactory = initializer;
    return previous;
}

IAppScriptEngineFactory* CSkinModel::SetScriptEngineFactory(IAppScriptEngineFactory* factory)
{
    IAppScriptEngineFactory* previous = m_ScriptEngineFactory;
    m_ScriptEngineFactory = factory;
    return previous;
}

IAppScriptEngine* CSkinModel::GetScriptEngine()
{
    if (m_ScriptEngine != nullptr || m_ScriptEngineFactory == nullptr)
    {
        return m_ScriptEngine;
    }
    m_ScriptEngine = m_ScriptEngineFactory->Create();
    if (m_ScriptEngine != nullptr)
    {
        AddDisconnectable(m_ScriptEngine, 1);
        // The scripts' errors at run time go where the model's own lookups report theirs.
        m_ScriptEngine->SetRunTimeMessageLog(m_AllObjects.GetMessageLog());
    }
    return m_ScriptEngine;
}

// Parameters.
bool CSkinModel::AddParam(const char* id, DataModel::Objects::CCaptureParam* object, Exposure* filter, int owned)
{
    if (object == nullptr)
    {
        return false;
    }
    Param* plain = object;
    const bool accepted = Accepts(filter, id);
    bool ok = true;
    if (accepted)
    {
        ok = m_AllObjects.Add(id, ModelDynamicObjects::Build(&m_ObjectCreator, plain, false, 0), true);
    }
    if (ok)
    {
        ok = Registrar::AddInfoSubIds(*this, id, *plain, filter);
    }
    if (owned == 1)
    {
        TakeOwnership(new Adapter<DataModel::Objects::CCaptureParam>(object));
    }
    if (!ok)
    {
        return false;
    }
    // Its own information is written through these, so their change events are that information's.
    CParamInfo& info = object->GetInfo();
    const auto range = [&](const char* suffix, double (CParamInfo::*getter)() const,
                           void (CParamInfo::*setter)(double), const char* nameSuffix) {
        const Core::CCharString subId = Join(id, suffix);
        if (!Accepts(filter, subId))
        {
            return true;
        }
        return Registrar::AddDerivedValue<Param>(
            *this, subId, Registrar::MakeWritableRange(info, getter, setter, nameSuffix), filter);
    };
    ok = range(".default", &CParamInfo::GetDefault, &CParamInfo::SetDefault, " Default");
    ok = range(".min", &CParamInfo::GetMin, &CParamInfo::SetMin, " Min") && ok;
    ok = range(".max", &CParamInfo::GetMax, &CParamInfo::SetMax, " Max") && ok;
    ok = Registrar::AddWritableText(*this, id, ".unit", info, &CParamInfo::GetUnit, &CParamInfo::SetUnit, " Unit",
                                    filter) &&
        ok;
    ok = Registrar::AddWritableText(*this, id, ".name", info, &CParamInfo::GetName, &CParamInfo::SetName, " Name",
                                    filter) &&
        ok;
    // Here the capture actions come before the metadata items.
    ok = Registrar::AddCapturing(*this, id, *plain, filter) && ok;
    ok = Registrar::AddCaptureActions(*this, id, *plain, filter) && ok;
    ok = Registrar::AddMetaSubIds(*this, id, info, filter) && ok;
    ok = Registrar::AddValueChangedSubId(*this, id, plain->GetValueChangedEvent(), filter) && ok;
    return ok;
}

bool CSkinModel::AddParam(const char* id, SkinModelParam::Object* object, Exposure* filter, int owned)
{
    return Registrar::Register(*this, id, object, filter, owned, object);
}
bool CSkinModel::AddParam(const char* id, SkinModelParam::Wrapper* object, Exposure* filter, int owned)
{
    return Registrar::RegisterWrapper<Param>(*this, id, object, object, filter, owned, object);
}
bool CSkinModel::AddParam(const char* id, SkinModelParam::Proxy* object, Exposure* filter, int owned)
{
    return Registrar::RegisterProxy<Param>(*this, id, object, object, filter, owned, object);
}
bool CSkinModel::AddParam(const char* id, SkinModelParam::TimerProxy* object, Exposure* filter, int owned)
{
    return Registrar::RegisterTimerProxy<SkinModelParam::TimerProxy, Param>(*this, id, object, object, filter,
                                                                             owned, object);
}
bool CSkinModel::AddConstParam(const char* id, SkinModelParam::ConstObject* object, Exposure* filter, int owned)
{
    return Registrar::Register(*this, id, object, filter, owned, nullptr);
}
bool CSkinModel::AddConstParam(const char* id, SkinModelParam::ConstWrapper* object, Exposure* filter, int owned)
{
    return Registrar::RegisterWrapper<ConstParam>(*this, id, object, object, filter, owned, nullptr);
}
bool CSkinModel::AddConstParam(const char* id, SkinModelParam::ConstProxy* object, Exposure* filter, int owned)
{
    return Registrar::RegisterProxy<ConstParam>(*this, id, object, object, filter, owned, nullptr);
}
bool CSkinModel::AddConstParam(const char* id, SkinModelParam::ConstTimerProxy* object, Exposure* filter,
                               int owned)
{
    return Registrar::RegisterTimerProxy<SkinModelParam::ConstTimerProxy, ConstParam>(*this, id, object, object,
                                                                                       filter, owned, nullptr);
}

// The other value kinds, all alike.
#define MV_SKIN_MODEL_WRITABLE(Name, Kind)                                                                        \
    bool CSkinModel::Name(const char* id, Kind::Object* object, Exposure* filter, int owned)                      \
    {                                                                                                             \
        return Registrar::Register(*this, id, object, filter, owned, object);                                     \
    }                                                                                                             \
    bool CSkinModel::Name(const char* id, Kind::Proxy* object, Exposure* filter, int owned)                       \
    {                                                                                                             \
        return Registrar::RegisterProxy<Kind::Object>(*this, id, object, object, filter, owned, object);          \
    }                                                                                                             \
    bool CSkinModel::Name(const char* id, Kind::TimerProxy* object, Exposure* filter, int owned)                  \
    {                                                                                                             \
        return Registrar::RegisterTimerProxy<Kind::TimerProxy, Kind::Object>(*this, id, object, object, filter,   \
                                                                             owned, object);                      \
    }
#define MV_SKIN_MODEL_READ_ONLY(Name, Kind)                                                                       \
    bool CSkinModel::Name(const char* id, Kind::ConstObject* object, Exposure* filter, int owned)                 \
    {                                                                                                             \
        return Registrar::Register(*this, id, object, filter, owned, nullptr);                                    \
    }                                                                                                             \
    bool CSkinModel::Name(const char* id, Kind::ConstProxy* object, Exposure* filter, int owned)                  \
    {                                                                                                             \
        return Registrar::RegisterProxy<Kind::ConstObject>(*this, id, object, object, filter, owned, nullptr);    \
    }                                                                                                             \
    bool CSkinModel::Name(const char* id, Kind::ConstTimerProxy* object, Exposure* filter, int owned)             \
    {                                                                                                             \
        return Registrar::RegisterTimerProxy<Kind::ConstTimerProxy, Kind::ConstObject>(*this, id, object, object, \
                                                                                       filter, owned, nullptr);   \
    }
#define MV_SKIN_MODEL_WRAPPER(Name, Kind, Wrapper, Plain, Writable)                                               \
    bool CSkinModel::Name(const char* id, Kind::Wrapper* object, Exposure* filter, int owned)                     \
    {                                                                                                             \
        return Registrar::RegisterWrapper<Kind::Plain>(*this, id, object, object, filter, owned, Writable);       \
    }

MV_SKIN_MODEL_WRITABLE(AddCurve, SkinModelCurve)
MV_SKIN_MODEL_READ_ONLY(AddConstCurve, SkinModelCurve)
MV_SKIN_MODEL_WRAPPER(AddConstCurve, SkinModelCurve, ConstWrapper, ConstObject, nullptr)
MV_SKIN_MODEL_WRITABLE(AddString, SkinModelString)
MV_SKIN_MODEL_WRAPPER(AddString, SkinModelString, Wrapper, Object, object)
MV_SKIN_MODEL_READ_ONLY(AddConstString, SkinModelString)
MV_SKIN_MODEL_WRAPPER(AddConstString, SkinModelString, ConstWrapper, ConstObject, nullptr)
MV_SKIN_MODEL_WRITABLE(AddSurface, SkinModelSurface)
MV_SKIN_MODEL_READ_ONLY(AddConstSurface, SkinModelSurface)
MV_SKIN_MODEL_WRAPPER(AddConstSurface, SkinModelSurface, ConstWrapper, ConstObject, nullptr)
MV_SKIN_MODEL_WRITABLE(AddCustomProperty, SkinModelCustomProperty)
MV_SKIN_MODEL_READ_ONLY(AddConstCustomProperty, SkinModelCustomProperty)

#undef MV_SKIN_MODEL_WRITABLE
#undef MV_SKIN_MODEL_READ_ONLY
#undef MV_SKIN_MODEL_WRAPPER

bool CSkinModel::AddAction(const char* id, DataModel::Objects::IConstAction* object, Exposure* filter, int owned)
{
    return Registrar::RegisterAction(*this, id, object, filter, owned);
}

bool CSkinModel::AddAction(const char* id, DataModel::Objects::IConstActionWrapper* object, Exposure* filter,
                           int owned)
{
    const bool ok = Registrar::RegisterAction(*this, id, object, filter, owned);
    if (ok && Accepts(filter, id))
    {
        m_Disconnectables.push_back(object);
    }
    return ok;
}

bool CSkinModel::AddConstCollection(const char* id, DataModel::IConstCollection* object, Exposure* filter,
                                    int owned)
{
    return Registrar::RegisterCollection(*this, id, object, filter, owned);
}

bool CSkinModel::AddCollection(const char* id, DataModel::ICollection* object, Exposure* filter, int owned)
{
    return Registrar::RegisterCollection(*this, id, object, filter, owned);
}

bool CSkinModel::AddEventProvider(const char* id, Core::IEventProvider* object, Exposure*, int owned)
{
    // The holder owns the provider when asked to, so a refused entry takes it along.
    auto entry = std::make_unique<CDynamicObject>(1);
    entry->AddInterface(new Core::TOwnership<Core::IEventProvider>(object, owned == 1),
                        Ids::Core::IEventProvider::GUID);
    return m_AllObjects.Add(id, entry.release(), true);
}

bool CSkinModel::AddObjectsGroup(const char* id, DataModel::IObjectsGroup* object, Exposure* filter, int owned)
{
    return Registrar::RegisterGroup(*this, id, object, filter, owned, object);
}

bool CSkinModel::AddConstObjectsGroup(const char* id, DataModel::IConstObjectsGroup* object, Exposure* filter,
                                      int owned)
{
    return Registrar::RegisterGroup(*this, id, object, filter, owned, nullptr);
}

void CSkinModel::AddPausable(DataModel::IDisconnectAndPause* object, int owned)
{
    if (object == nullptr)
    {
        return;
    }
    if (!m_Enabled)
    {
        object->Pause(true);
    }
    m_Pausables.push_back(object);
    if (owned == 1)
    {
        TakeOwnership(new Adapter<DataModel::IDisconnectAndPause>(object));
    }
}

void CSkinModel::AddDisconnectable(Core::IDisconnect* object, int owned)
{
    if (object == nullptr)
    {
        return;
    }
    m_Disconnectables.push_back(object);
    if (owned == 1)
    {
        TakeOwnership(new Adapter<Core::IDisconnect>(object));
    }
}

void CSkinModel::RemoveDisconnectable(Core::IDisconnect* object)
{
    std::erase(m_Disconnectables, object);
}

void CSkinModel::TakeOwnership(Core::IDestroy* object)
{
    if (object != nullptr)
    {
        m_Owned.push_back(object);
    }
}

void CSkinModel::SetProxiesUpdating(bool updating)
{
    for (DataModel::IProxyValueUpdate* proxy : m_Proxies)
    {
        proxy->EnableUpdate(updating);
    }
}

bool CSkinModel::AddPersistentObject(const char* id, Runtime::IDynamicObject* object, bool trackChanges)
{
    if (object == nullptr)
    {
        object = m_AllObjects.Find(id);
    }
    if (object == nullptr || !m_PersistentObjects.Add(id, object, false))
    {
        return false;
    }
    HookChangeTracking(*object, trackChanges);
    return true;
}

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

void CSkinModel::HookChangeTracking(Runtime::IDynamicObject& object, bool trackChanges)
{
    if (Core::IEventProvider* event = ChangeEventOf(object))
    {
        // The persistent event is connected first, so it fires before the tracked one.
        event->Connect(&m_ChangeCommand);
        if (trackChanges)
        {
            event->Connect(&m_TrackedChangeCommand);
        }
    }
    auto* info = Find<const DataModel::IConstObjectInfo>(object, Ids::DataModel::IConstObjectInfo::GUID);
    if (info != nullptr && m_MetadataHooks.find(&object) == m_MetadataHooks.end())
    {
        if (Core::IDestroy* hooks = Registrar::BuildMetadataHooks(*this, *info, trackChanges))
        {
            m_MetadataHooks.emplace(&object, hooks);
        }
    }
}

void CSkinModel::UnhookChangeTracking(Runtime::IDynamicObject& object)
{
    if (Core::IEventProvider* event = ChangeEventOf(object))
    {
        event->DisconnectAll(&m_ChangeCommand);
        event->DisconnectAll(&m_TrackedChangeCommand);
    }
    const auto hooks = m_MetadataHooks.find(&object);
    if (hooks != m_MetadataHooks.end())
    {
        Core::IDestroy* chain = hooks->second;
        m_MetadataHooks.erase(hooks);
        delete chain;
    }
}

void CSkinModel::RemoveObject(const char* id)
{
    Runtime::IDynamicObject* registered = m_AllObjects.Find(id);
    // An object made persistent by a caller without registering it is unhooked too, so that it never
    // calls into a model that is gone.
    Runtime::IDynamicObject* object = registered != nullptr ? registered : m_PersistentObjects.Find(id);
    if (object != nullptr)
    {
        UnhookChangeTracking(*object);
    }
    m_ExposedObjects.Remove(id);
    m_PersistentObjects.Remove(id);
    if (registered != nullptr)
    {
        // The entry deletes the dynamic object: other ids under which it was made persistent or exposed
        // would be left pointing at nothing.
        m_ExposedObjects.RemoveEntriesOf(registered);
        m_PersistentObjects.RemoveEntriesOf(registered);
    }
    m_AllObjects.Remove(id);
}

void CSkinModel::KeepBinding(std::unique_ptr<IAppObjectBinding> binding)
{
    if (binding != nullptr)
    {
        m_Bindings.push_back(std::move(binding));
    }
}

void CSkinModel::RemoveAllObjects()
{
    // The bindings go first: the holders are disconnected below, and the objects of collection items
    // that leave the model now must not reach holders that no longer hold them. Taken first, as a
    // binding's going may run code that keeps another one.
    {
        const std::vector<std::unique_ptr<IAppObjectBinding>> bindings = std::exchange(m_Bindings, {});
    }
    SetEnabled(false);
    {
        std::unique_ptr<Containers::IIterator<Runtime::IDynamicObject>> objects(
            m_PersistentObjects.CreateIterator());
        if (objects != nullptr)
        {
            for (objects->Start(); !objects->IsEnd(); objects->Next())
            {
                UnhookChangeTracking(objects->GetCurrent());
            }
        }
    }
    for (auto& [object, chain] : m_MetadataHooks)
    {
        delete chain;
    }
    m_MetadataHooks.clear();
    // The lists are taken first: a disconnected object may remove itself from them.
    const std::vector<Core::IDisconnect*> disconnectables = std::exchange(m_Disconnectables, {});
    const std::vector<DataModel::IDisconnectAndPause*> pausables = std::exchange(m_Pausables, {});
    m_Proxies.clear();
    for (Core::IDisconnect* object : disconnectables)
    {
        object->Disconnect();
    }
    for (DataModel::IDisconnectAndPause* object : pausables)
    {
        object->Disconnect();
    }
}

void CSkinModel::Clear()
{
    RemoveAllObjects();
    m_ExposedObjects.Clear();
    m_PersistentObjects.Clear();
    m_AllObjects.Clear();
    // Newest first: what was built around an object (the event mux of its ".capturing", the sub-ids of
    // its metadata) is taken after the object and still listens to it, so it must go before it.
    std::vector<Core::IDestroy*> owned = std::exchange(m_Owned, {});
    for (auto object = owned.rbegin(); object != owned.rend(); ++object)
    {
        delete *object;
    }
    m_ReferencedIds.Clear();
    m_ExposedIds.Clear();
    m_ScriptEngine = nullptr;
}

void CSkinModel::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
    {
        return;
    }
    if (enabled)
    {
        for (std::size_t at = 0; at < m_Proxies.size(); ++at)
        {
            m_Proxies[at]->Update();
        }
        for (std::size_t at = 0; at < m_Pausables.size(); ++at)
        {
            m_Pausables[at]->Pause(false);
        }
        m_Enabled = true;
        m_EnableChanged.Notify();
        return;
    }
    m_Enabled = false;
    m_EnableChanged.Notify();
    for (std::size_t at = 0; at < m_Pausables.size(); ++at)
    {
        m_Pausables[at]->Pause(true);
    }
}

void CSkinModel::CaptureState(CModelState& state, const Containers::IConstNamedAttributes* attributes,
                              bool incremental)
{
    state.Capture(m_PersistentObjects, attributes, incremental);
}

namespace
{

// A saved state comes from outside (a preset, the host's chunk): each stored collection count, those
// of the groups' nested states too, is limited into its collection's restore range before anything is
// resized, with one warning per count that had to change. Names are cut as the state's apply cuts them.
void LimitRestoredCounts(CModelState& state, Runtime::IDynamicObjectsDictionary& objects,
                         Core::IMessageLog* log)
{
    constexpr std::size_t kCountSuffixLength = 6; // ".count"
    for (CCountValue& element : state.GetCollectionCounts())
    {
        const std::string name = element.m_Name.GetString();
        const std::string id = name.size() > kCountSuffixLength
                                   ? name.substr(0, name.size() - kCountSuffixLength)
                                   : std::string();
        Runtime::IDynamicObject* object = objects.Find(id.c_str());
        auto* collection = object != nullptr ? static_cast<DataModel::ICollection*>(
                                                   object->GetInterface(Ids::DataModel::ICollection::GUID))
                                             : nullptr;
        const auto* limited = dynamic_cast<const CSkinCollection*>(collection);
        if (limited == nullptr)
        {
            continue;
        }
        const int stored = element.m_Value;
        const int count = limited->LimitRestoredCount(stored);
        if (count == stored)
        {
            continue;
        }
        element.m_Value = count;
        if (log != nullptr)
        {
            Core::CCharString text;
            text.Format("'%s' : restored count %d is outside %d..%d, %d items are built.", id.c_str(), stored,
                        limited->GetMinimumRestoredCount(), limited->GetMaximumRestoredCount(), count);
            log->AddMessage(Core::IMessageLog::kWarning, text.GetString(), 0);
        }
    }
    for (CNestedStateValue& element : state.GetGroups())
    {
        Runtime::IDynamicObject* object = objects.Find(element.m_Name);
        auto* group = object != nullptr ? static_cast<DataModel::IObjectsGroup*>(
                                              object->GetInterface(Ids::DataModel::IObjectsGroup::GUID))
                                        : nullptr;
        if (group != nullptr)
        {
            LimitRestoredCounts(element.m_Value, group->GetObjects(), log);
        }
    }
}

} // namespace

void CSkinModel::ApplyState(const CModelState& state)
{
    // The record runs its property initializers while applied, so it is applied as a copy of its own.
    CModelState record(state);
    LimitRestoredCounts(record, m_PersistentObjects, m_AllObjects.GetMessageLog());
    const bool wasEnabled = m_Enabled;
    if (wasEnabled)
    {
        SetEnabled(false);
    }
    record.Apply(m_PersistentObjects);
    if (wasEnabled)
    {
        SetEnabled(true);
    }
}

bool CSkinModel::Serialize(Serialization::IWriteDataStream& stream) const
{
    CModelState state(m_ObjectCreator.m_InitializerFactory);
    state.Capture(m_PersistentObjects, stream.GetNamedAttributes(), false);
    return stream.WriteObject(kStateObject, state);
}

bool CSkinModel::DeSerialize(const Serialization::IReadDataStream& stream)
{
    CModelState state(m_ObjectCreator.m_InitializerFactory);
    if (stream.IsIncremental())
    {
        // An undo snapshot holds only changes: they are read over the current state.
        CaptureState(state, stream.GetNamedAttributes(), true);
    }
    // A state that cannot be read is not applied: emptied, it would reset every persistent value of the
    // skin to its default because of a damaged preset.
    if (!stream.ReadObject(kStateObject, state))
    {
        if (Core::IMessageLog* log = m_AllObjects.GetMessageLog())
        {
            log->AddMessage(Core::IMessageLog::kWarning, kStateNotRead, 0);
        }
        return false;
    }
    ApplyState(state);
    return true;
}

} // namespace Morvane::AppEngine
