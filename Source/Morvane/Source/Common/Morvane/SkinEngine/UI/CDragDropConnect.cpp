#include "Morvane/SkinEngine/UI/CDragDropConnect.h"

#include "Morvane/Core/ICapture.h"
#include "Morvane/Core/IDisconnect.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/CoreUtilities/TDestroyAdapter.h"
#include "Morvane/DataModel/ModelValueSerialization.h"
#include "Morvane/GUI/IWidgetBase.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/SkinEngine/Model/CAppObjectsDictionary.h"
#include "Morvane/SkinEngine/Model/CModelDragDropCapture.h"
#include "Morvane/SkinEngine/UI/CObjectFileDataReceiver.h"
#include "Morvane/SkinEngine/Model/CSkinModel.h"
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/SkinEngine/GUIActions/CObjectClipboardActions.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/Model/TConnectCommand.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Morvane::AppEngine
{

namespace
{

namespace Ids = Runtime::TypeIds;

// One ';'-separated list walked in step with others: past its end every token is empty. An empty text
// has no token at all.
class CTokenList
{
public:
    explicit CTokenList(const Core::CCharString& text) : m_Tokens(text, ';') { m_Tokens.Start(); }
    bool IsEnd() const { return m_Tokens.IsEnd(); }
    const char* Current() const { return m_Tokens.IsEnd() ? "" : m_Tokens.GetToken().GetString(); }
    void Next() { m_Tokens.Next(); }

private:
    Core::CCharStringTokenizer m_Tokens;
};

const char* Text(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    const char* value = attributes.GetValue(name);
    return value != nullptr ? value : "";
}

void LogError(Core::IMessageLog* log, const char* id, const char* what)
{
    if (log != nullptr)
    {
        Core::CCharString text(id);
        text.Append(what);
        log->AddMessage(Core::IMessageLog::kError, text.GetString(), 0);
    }
}

// The object of one identifier of the lists, when it offers the interface that a source (target)
// needs; false for an empty identifier, and false with the result made false and one error logged
// for an object that is missing or lacks the interface.
bool FindBindable(IAppObjectsDictionary* objects, Core::IMessageLog* log, const char* id, const char* interfaceId,
                  const char* refusal, Runtime::IDynamicObject*& object, bool& result)
{
    if (*id == 0)
    {
        return false;
    }
    object = FindAppObject<Runtime::IDynamicObject>(objects, id, true);
    if (object != nullptr && object->GetInterface(interfaceId) == nullptr)
    {
        LogError(log, id, refusal);
        object = nullptr;
    }
    result = object != nullptr && result;
    return object != nullptr;
}

template <class T>
T* OwnedByModel(ISkinModel& model, T* object)
{
    model.TakeOwnership(new CoreUtilities::TDestroyAdapter<T>(object));
    return object;
}

// Run by the drag source after a completed move: leaves the moved object at its default, with the
// model disabled meanwhile so that nothing reacts to the intermediate state. An object that began a
// gesture of its own while the source dragged received the drop (it was dropped onto a widget that
// shows it): resetting it would wipe what the drop just wrote, so it is left as it is.
class CCleanupCb : public Core::ICommand, public Core::IDisconnect
{
public:
    CCleanupCb(Runtime::IDynamicObject& object, ISkinModel& model, GUI::CDragDropSourceBase& source)
        : m_Model(model), m_Source(&source), m_DraggingListener(this, &CCleanupCb::OnDraggingChanged),
          m_CaptureListener(this, &CCleanupCb::OnBeginCapture)
    {
        m_Source->GetDraggingChangedEvent().Connect(&m_DraggingListener);
        SetObject(&object);
    }
    CCleanupCb(const CCleanupCb&) = delete;
    CCleanupCb& operator=(const CCleanupCb&) = delete;
    ~CCleanupCb() override { Disconnect(); }

    void Execute() override
    {
        if (m_Object == nullptr || m_ReceivedDrop)
        {
            return;
        }
        const bool enabled = m_Model.IsEnabled();
        m_Model.SetEnabled(false);
        DataModel::ResetModelValue(*m_Object);
        if (enabled)
        {
            m_Model.SetEnabled(true);
        }
    }

    // The object to reset, followed as the one under its identifier: null (nothing to reset) while
    // there is none, as when its collection item went. Nothing once disconnected.
    void SetObject(Runtime::IDynamicObject* object)
    {
        if (m_Capture != nullptr)
        {
            m_Capture->GetBeginCaptureEvent().DisconnectAll(&m_CaptureListener);
            m_Capture = nullptr;
        }
        m_Object = m_Source != nullptr ? object : nullptr;
        if (m_Object != nullptr)
        {
            m_Capture = static_cast<Core::ICapture*>(m_Object->GetInterface(Ids::Core::ICapture::GUID));
            if (m_Capture != nullptr)
            {
                m_Capture->GetBeginCaptureEvent().Connect(&m_CaptureListener);
            }
        }
    }

    // The model disconnects it before its objects go.
    void Disconnect() override
    {
        if (m_Source != nullptr)
        {
            m_Source->GetDraggingChangedEvent().DisconnectAll(&m_DraggingListener);
            m_Source = nullptr;
        }
        SetObject(nullptr);
    }

private:
    void OnDraggingChanged()
    {
        if (m_Source != nullptr && m_Source->IsDragging())
        {
            m_ReceivedDrop = false;
        }
    }
    void OnBeginCapture()
    {
        if (m_Source != nullptr && m_Source->IsDragging())
        {
            m_ReceivedDrop = true;
        }
    }

    Runtime::IDynamicObject* m_Object = nullptr;
    ISkinModel& m_Model;
    GUI::CDragDropSourceBase* m_Source;
    Core::ICapture* m_Capture = nullptr;
    bool m_ReceivedDrop = false;
    Core::TCommand<CCleanupCb> m_DraggingListener;
    Core::TCommand<CCleanupCb> m_CaptureListener;
};

// A holder's hold on the object of one identifier, when that object may be a collection item's: the
// dictionary has the holder let go before the object leaves (the holder then acts as if it did not
// exist) and take the object that comes under the identifier later. Kept by the skin model, which
// drops it before the holders go.
class CHoldBinding : public IAppObjectBinding
{
public:
    // Connect finds the object now under the identifier (without a report: the build gave it) and hands
    // it to the holder, false when there is none; release hands the holder nothing.
    using Connect = std::function<bool(IAppObjectsDictionary&, const char*)>;

    CHoldBinding(const char* id, Connect connect, std::function<void()> release)
        : m_Id(id), m_Connect(std::move(connect)), m_Release(std::move(release))
    {
    }
    CHoldBinding(const CHoldBinding&) = delete;
    CHoldBinding& operator=(const CHoldBinding&) = delete;
    ~CHoldBinding() override
    {
        if (m_Watched != nullptr && m_Registered)
        {
            m_Watched->RemoveBinding(m_Id.c_str(), this);
        }
    }

    // Starts watching the dictionary the holder's object was found in, as bound to it.
    bool Watch(CAppObjectsDictionary& objects)
    {
        m_Watched = &objects;
        m_Bound = true;
        return Watch();
    }

    bool IsBound(const char*) const override { return m_Bound; }
    void Unbind() override
    {
        if (std::exchange(m_Bound, false))
        {
            m_Release();
        }
    }
    void Rebind() override
    {
        if (m_Watched != nullptr && !m_Bound)
        {
            m_Bound = m_Connect(*m_Watched, m_Id.c_str());
        }
    }
    bool Watch() override
    {
        if (m_Watched == nullptr)
        {
            return false;
        }
        if (!std::exchange(m_Registered, true))
        {
            m_Watched->AddBinding(m_Id.c_str(), this);
        }
        return true;
    }
    void ForgetDictionary() override { m_Watched = nullptr; }

private:
    std::string m_Id;
    Connect m_Connect;
    std::function<void()> m_Release;
    CAppObjectsDictionary* m_Watched = nullptr;
    bool m_Registered = false;
    bool m_Bound = false;
};

// Keeps the hold of a holder on the object under the identifier with the model, when the model keeps
// bindings and the identifier is looked up in a dictionary that follows collection items; else the
// holder keeps its object as handed at the build, which nothing takes out while the skin runs.
void KeepHold(ISkinModel& model, IAppObjectsDictionary* objects, const char* id, CHoldBinding::Connect connect,
              std::function<void()> release)
{
    auto* keeper = dynamic_cast<CSkinModel*>(&model);
    auto* dictionary = dynamic_cast<CAppObjectsDictionary*>(objects);
    if (keeper == nullptr || dictionary == nullptr)
    {
        return;
    }
    auto binding = std::make_unique<CHoldBinding>(id, std::move(connect), std::move(release));
    binding->Watch(*dictionary);
    keeper->KeepBinding(std::move(binding));
}

// The object under the identifier when it offers the interface, found without a report.
Runtime::IDynamicObject* FindWith(IAppObjectsDictionary& objects, const char* id, const char* interfaceId)
{
    auto* object = FindAppObject<Runtime::IDynamicObject>(&objects, id, false);
    return object != nullptr && object->GetInterface(interfaceId) != nullptr ? object : nullptr;
}

} // namespace

SDragSourceTexts SDragSourceTexts::Read(const Containers::IConstNamedAttributes& attributes)
{
    return {Text(attributes, "drag_source_ids"), Text(attributes, "drag_applicative_types"),
            Text(attributes, "drag_context")};
}

SDropTargetTexts SDropTargetTexts::Read(const Containers::IConstNamedAttributes& attributes)
{
    return {Text(attributes, "drop_target_ids"),
            Text(attributes, "drop_applicative_types"),
            Text(attributes, "drop_file_types"),
            Text(attributes, "drop_context"),
            Text(attributes, "dropped_file_name_string_ids"),
            Text(attributes, "dropped_file_path_string_ids"),
            Text(attributes, "dropped_file_root_paths")};
}

bool CDragSourcesConnect::Execute()
{
    ISkinModel& model = *m_Factory.GetTargetModel();
    IAppObjectsDictionary* objects = m_Factory.GetObjects();
    Core::IMessageLog* log = m_Factory.GetMessageLog();
    bool result = true;
    CTokenList ids(m_Texts.m_Ids);
    CTokenList types(m_Texts.m_ApplicativeTypes);
    if (ids.IsEnd())
    {
        LogError(log, "", "drag_source_ids string is empty");
        result = false;
    }
    for (; !ids.IsEnd(); ids.Next(), types.Next())
    {
        Runtime::IDynamicObject* object = nullptr;
        if (!FindBindable(objects, log, ids.Current(), Ids::Serialization::IValueSerialize::GUID,
                          ": cannot use as drag source, object is not serializable.", object, result))
        {
            continue;
        }
        auto* provider = OwnedByModel(model, new CObjectDataProvider(m_Texts.m_Context, types.Current()));
        provider->SetObject(object);
        result = m_Source.AddDataProvider(provider) && result;
        auto* cleanup = OwnedByModel(model, new CCleanupCb(*object, model, m_Source));
        model.AddDisconnectable(*cleanup);
        m_Source.AddAfterMoveCommand(cleanup);
        // Without its object the source offers nothing for it and the cleanup resets nothing; the
        // provider is offered again under the format of the object that comes.
        CModelDragSourceCapture* source = &m_Source;
        KeepHold(
            model, objects, ids.Current(),
            [provider, cleanup, source](IAppObjectsDictionary& found, const char* id)
            {
                Runtime::IDynamicObject* now = FindWith(found, id, Ids::Serialization::IValueSerialize::GUID);
                if (now == nullptr)
                {
                    return false;
                }
                provider->SetObject(now);
                cleanup->SetObject(now);
                source->AddDataProvider(provider);
                return true;
            },
            [provider, cleanup, source]
            {
                source->RemoveDataProvider(provider);
                provider->SetObject(nullptr);
                cleanup->SetObject(nullptr);
            });
    }
    return m_Widget.AddDragSource(&m_Source) && result;
}

bool CDropTargetsConnect::Execute()
{
    ISkinModel& model = *m_Factory.GetTargetModel();
    IAppObjectsDictionary* objects = m_Factory.GetObjects();
    Core::IMessageLog* log = m_Factory.GetMessageLog();
    bool result = true;
    CTokenList ids(m_Texts.m_Ids);
    CTokenList types(m_Texts.m_ApplicativeTypes);
    CTokenList fileTypes(m_Texts.m_FileTypes);
    CTokenList names(m_Texts.m_NameStringIds);
    CTokenList paths(m_Texts.m_PathStringIds);
    CTokenList roots(m_Texts.m_RootPaths);
    for (; !ids.IsEnd(); ids.Next(), types.Next(), fileTypes.Next(), names.Next(), paths.Next(), roots.Next())
    {
        Runtime::IDynamicObject* object = nullptr;
        if (!FindBindable(objects, log, ids.Current(), Ids::Serialization::IValueDeSerialize::GUID,
                          ": cannot use as drop target, object is not deserializable.", object, result))
        {
            continue;
        }
        auto* alive = FindAppObject<AppObjectKinds::Param>(objects, CSkinModelFactory::kAliveId, true);
        result = alive != nullptr && result;
        auto* receiver =
            OwnedByModel(model, new GUIActions::CObjectDataReceiver(m_Texts.m_Context, types.Current()));
        receiver->SetObject(object);
        receiver->SetAliveParameter(alive);
        m_Target.AddReceiver(receiver, GUI::kDragOperationCopy | GUI::kDragOperationMove);
        // Without its object the receiver refuses every drop.
        KeepHold(
            model, objects, ids.Current(),
            [receiver](IAppObjectsDictionary& found, const char* id)
            {
                receiver->SetObject(FindWith(found, id, Ids::Serialization::IValueDeSerialize::GUID));
                return receiver->GetObject() != nullptr;
            },
            [receiver] { receiver->SetObject(nullptr); });

        if (*fileTypes.Current() == 0)
        {
            continue;
        }
        auto* files = OwnedByModel(model, new CObjectFileDataReceiver(types.Current(), fileTypes.Current()));
        files->SetObject(object);
        files->SetAliveParameter(alive);
        KeepHold(
            model, objects, ids.Current(),
            [files](IAppObjectsDictionary& found, const char* id)
            {
                files->SetObject(FindWith(found, id, Ids::Serialization::IValueDeSerialize::GUID));
                return files->GetObject() != nullptr;
            },
            [files] { files->SetObject(nullptr); });
        // A string that goes is no longer written; the file still loads.
        if (*names.Current() != 0)
        {
            auto* name = FindAppObject<AppObjectKinds::String>(objects, names.Current(), true);
            files->SetNameString(name);
            result = name != nullptr && result;
            if (name != nullptr)
            {
                KeepHold(
                    model, objects, names.Current(),
                    [files](IAppObjectsDictionary& found, const char* id)
                    {
                        files->SetNameString(FindAppObject<AppObjectKinds::String>(&found, id, false));
                        return files->GetNameString() != nullptr;
                    },
                    [files] { files->SetNameString(nullptr); });
            }
        }
        if (*paths.Current() != 0)
        {
            auto* path = FindAppObject<AppObjectKinds::String>(objects, paths.Current(), true);
            files->SetPathString(path);
            result = path != nullptr && result;
            if (path != nullptr)
            {
                KeepHold(
                    model, objects, paths.Current(),
                    [files](IAppObjectsDictionary& found, const char* id)
                    {
                        files->SetPathString(FindAppObject<AppObjectKinds::String>(&found, id, false));
                        return files->GetPathString() != nullptr;
                    },
                    [files] { files->SetPathString(nullptr); });
            }
        }
        files->AddRootFolders(roots.Current());
        m_Target.AddReceiver(files, GUI::kDragOperationCopy);
    }
    return m_Widget.AddDropTarget(&m_Target) && result;
}

} // namespace Morvane::AppEngine
