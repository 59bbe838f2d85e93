#pragma once

// The workers that add the derived sub-ids of a registered skin model object (its information, range,
// texts, name, capture state and actions, metadata items and value-changed event), and the types they
// build. Included by the model's registration only; a named namespace keeps the short names here from
// meeting the file-local names of the files compiled in one batch with it.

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

namespace Morvane::AppEngine::SkinModelRegistration
{

using Exposure = ISkinModel::Exposure;
namespace Ids = Runtime::TypeIds;
using Objects = ModelDynamicObjects::Result;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CStringInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IConstStringInfo;
using Runtime::CDynamicObject;
template <class T>
using Adapter = CoreUtilities::TDestroyAdapter<T>;

using ConstParam = SkinModelParam::ConstObject;
using Param = SkinModelParam::Object;
using ConstString = SkinModelString::ConstObject;
using String = SkinModelString::Object;

// The values behind the derived sub-ids.
using CapturingValue =
    DataModel::TConstCaptureValueWrapper<Core::IConstCapture, IConstParamInfo, CParamInfo, bool>;
using RunningValue =
    DataModel::TConstCaptureValueWrapper<DataModel::Objects::IConstAction, IConstParamInfo, CParamInfo, bool>;
using NameValue = DataModel::TConstCaptureValueWrapper<DataModel::IConstObjectInfo, IConstStringInfo,
                                                       CStringInfo, const char*>;
using RangeValue = DataModel::TConstCaptureValueWrapper<IConstParamInfo, IConstParamInfo, CParamInfo, double>;
using UnitValue =
    DataModel::TConstCaptureValueWrapper<IConstParamInfo, IConstStringInfo, CStringInfo, const char*>;
using LengthValue = DataModel::TConstCaptureValueWrapper<CStringLength, IConstParamInfo, CParamInfo, int>;
// The information of the parameter itself is written: the getters and setters are CParamInfo's own
// overrides, since a member of a virtual base cannot be bound as a member of the derived interface.
using WritableRangeValue =
    DataModel::TCaptureValueWrapper<CParamInfo, IConstParamInfo, CParamInfo, double, double>;
using WritableTextValue =
    DataModel::TCaptureValueWrapper<CParamInfo, IConstStringInfo, CStringInfo, const char*, const char*>;

// A written ".min", ".max" or ".default" may take any double.
constexpr double kWholeRangeMin = -1.7976931348623157e308;
constexpr double kWholeRangeMax = 1.7976931348623157e308;
constexpr double kLengthMax = 1e16;

inline bool Accepts(const ISkinModelExposure* filter, const char* id)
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

// The workers of the derived sub-ids, on the model's own members.
struct DerivedIds
{
    static bool AddValueChangedSubId(CSkinModel& model, const char* id, Core::IEventProvider& event,
                                     Exposure* filter)
    {
        return AppEngine::AddValueChangedSubId(model, id, event, filter);
    }

    // Adds a built derived value and its ".value_changed". The model owns the value (and the auxiliary
    // object it listens to, taken first) only when its id was added; otherwise both are deleted now.
    template <class Plain, class Value>
    static bool AddDerivedValue(CSkinModel& model, const Core::CCharString& subId,
                                std::unique_ptr<Value> value, Exposure* filter,
                                std::unique_ptr<Core::IDestroy> auxiliary = nullptr)
    {
        Plain* plain = value.get();
        if (!model.m_AllObjects.Add(
                subId, ModelDynamicObjects::Build(&model.m_ObjectCreator, plain, false, 0), true))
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
    static bool AddInfoSubId(CSkinModel& model, const char* id, const char* suffix,
                             const IConstParamInfo& info, Exposure* filter)
    {
        const Core::CCharString subId = Join(id, suffix);
        if (!Accepts(filter, subId))
        {
            return true;
        }
        auto holder = std::make_unique<CDynamicObject>(1);
        holder->AddInterface(
            new Core::TOwnership<IConstParamInfo>(const_cast<IConstParamInfo*>(&info), false),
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
    static bool AddInfoSubIds(CSkinModel&, const char*, const SkinModelCustomProperty::ConstObject&,
                              Exposure*)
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
        std::unique_ptr<Core::IDestroy> muxOwner(
            new Adapter<CoreUtilities::CEventProviderMux>(mux.release()));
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
        if (!model.m_AllObjects.Add(
                subId, ModelDynamicObjects::Build(&model.m_ObjectCreator, plain, false, 0), true))
        {
            return false;
        }
        model.TakeOwnership(new Adapter<DataModel::Objects::CAction>(action.release()));
        return true;
    }

    static bool AddCaptureActions(CSkinModel& model, const char* id, Core::ICapture& capture,
                                  Exposure* filter)
    {
        bool ok = AddCaptureAction(model, id, ".BeginCapture", "Begin Capture", capture,
                                   &Core::ICapture::BeginCapture, filter);
        ok = AddCaptureAction(model, id, ".EndCapture", "End Capture", capture, &Core::ICapture::EndCapture,
                              filter) &&
             ok;
        return ok;
    }

    // One metadata item, registered as the first kind of value the metadata can make of it.
    static bool AddMetaItem(CSkinModel& model, const char* subId,
                            const Runtime::INamedObjectsFactory& metadata, const char* name, Exposure* filter)
    {
        namespace DM = Ids::DataModel;
        System::IThreadInvoker* invoker = model.m_ThreadInvoker;
        if (void* item = metadata.Create(name, DM::ICaptureParam::GUID, invoker))
        {
            return model.AddParam(subId, std::unique_ptr<Param>(static_cast<Param*>(item)), filter);
        }
        if (void* item = metadata.Create(name, DM::IConstCaptureParam::GUID, invoker))
        {
            return model.AddConstParam(subId, std::unique_ptr<ConstParam>(static_cast<ConstParam*>(item)),
                                       filter);
        }
        if (void* item = metadata.Create(name, DM::ICaptureString::GUID, invoker))
        {
            return model.AddString(subId, std::unique_ptr<String>(static_cast<String*>(item)), filter);
        }
        if (void* item = metadata.Create(name, DM::IConstCaptureString::GUID, invoker))
        {
            return model.AddConstString(subId, std::unique_ptr<ConstString>(static_cast<ConstString*>(item)),
                                        filter);
        }
        if (void* item = metadata.Create(name, DM::ICaptureCurve::GUID, invoker))
        {
            return model.AddCurve(
                subId, std::unique_ptr<SkinModelCurve::Object>(static_cast<SkinModelCurve::Object*>(item)),
                filter);
        }
        if (void* item = metadata.Create(name, DM::IConstCaptureCurve::GUID, invoker))
        {
            return model.AddConstCurve(
                subId,
                std::unique_ptr<SkinModelCurve::ConstObject>(static_cast<SkinModelCurve::ConstObject*>(item)),
                filter);
        }
        if (void* item = metadata.Create(name, DM::ICaptureSurface::GUID, invoker))
        {
            return model.AddSurface(
                subId,
                std::unique_ptr<SkinModelSurface::Object>(static_cast<SkinModelSurface::Object*>(item)),
                filter);
        }
        if (void* item = metadata.Create(name, DM::IConstCaptureSurface::GUID, invoker))
        {
            return model.AddConstSurface(subId,
                                         std::unique_ptr<SkinModelSurface::ConstObject>(
                                             static_cast<SkinModelSurface::ConstObject*>(item)),
                                         filter);
        }
        if (void* item = metadata.Create(name, DM::ICaptureCustomProperty::GUID, invoker))
        {
            return model.AddCustomProperty(subId,
                                           std::unique_ptr<SkinModelCustomProperty::Object>(
                                               static_cast<SkinModelCustomProperty::Object*>(item)),
                                           filter);
        }
        if (void* item = metadata.Create(name, DM::IConstCaptureCustomProperty::GUID, invoker))
        {
            return model.AddConstCustomProperty(subId,
                                                std::unique_ptr<SkinModelCustomProperty::ConstObject>(
                                                    static_cast<SkinModelCustomProperty::ConstObject*>(item)),
                                                filter);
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
    static bool AddReadOnly(CSkinModel& model, const char* id, const char* suffix, Exposure* filter,
                            Make make)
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
    static std::unique_ptr<RangeValue> MakeRange(const IConstParamInfo& info,
                                                 double (IConstParamInfo::*getter)() const,
                                                 const char* nameSuffix, int which)
    {
        auto value = std::make_unique<RangeValue>(const_cast<IConstParamInfo*>(&info), getter,
                                                  &info.GetChangedEvent());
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
                                const char* (CParamInfo::*getter)() const,
                                void (CParamInfo::*setter)(const char*), const char* nameSuffix,
                                Exposure* filter)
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
        bool ok = AddReadOnly<ConstParam>(
            model, id, ".default", filter,
            [&] { return MakeRange(info, &IConstParamInfo::GetDefault, " Default", 0); });
        ok = AddReadOnly<ConstParam>(model, id, ".min", filter,
                                     [&] { return MakeRange(info, &IConstParamInfo::GetMin, " Min", -1); }) &&
             ok;
        ok = AddReadOnly<ConstParam>(model, id, ".max", filter,
                                     [&] { return MakeRange(info, &IConstParamInfo::GetMax, " Max", 1); }) &&
             ok;
        ok = AddReadOnly<ConstString>(
                 model, id, ".unit", filter,
                 [&]
                 {
                     auto value =
                         std::make_unique<UnitValue>(const_cast<IConstParamInfo*>(&info),
                                                     &IConstParamInfo::GetUnit, &info.GetChangedEvent());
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
        return AddReadOnly<ConstString>(model, id, ".name", filter,
                                        [&]
                                        {
                                            auto value = std::make_unique<NameValue>(
                                                const_cast<DataModel::IConstObjectInfo*>(&info),
                                                &DataModel::IConstObjectInfo::GetName,
                                                &info.GetChangedEvent());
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
            auto value = std::make_unique<LengthValue>(owner, &CStringLength::GetLength,
                                                       &object.GetValueChangedEvent());
            CParamInfo info(DataModel::Objects::Real, 0.0, 0.0, 0.0,
                            Join(object.GetInfo().GetName(), " Length"), nullptr, nullptr);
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
    static bool AddSubIds(CSkinModel& model, const char* id,
                          DataModel::TIConstCaptureObject<T, IConstInfo>& object, Core::ICapture* writable,
                          Exposure* filter)
    {
        return AddCaptureSubIds(model, id, object, writable, object.GetInfo(), object.GetValueChangedEvent(),
                                filter);
    }
};

} // namespace Morvane::AppEngine::SkinModelRegistration
