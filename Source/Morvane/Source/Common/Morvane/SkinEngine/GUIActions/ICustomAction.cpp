/*
 * Turns the identifiers in an action's attributes into typed model objects, and writes a user's
 * answers back into such objects. Both resolvers ask the model for the object and then share one
 * interface query, so they differ only in whether a missing object is logged. The typed template
 * in the header casts their untyped result, relying on the interface id of the kind it was given.
 */
#include "Morvane/SkinEngine/GUIActions/ICustomAction.h"

#include "Morvane/Core/CFilePath.h"
#include "Morvane/Runtime/TypeIdentifiers.h"

#include <memory>

namespace Morvane::AppEngine
{

namespace DataModelIds = Runtime::TypeIds::DataModel;

// Handing back the previous log lets a caller install one for a while and then restore the old
// one.
Core::IMessageLog* CBaseCustomAction::SetMessageLog(Core::IMessageLog* log)
{
    Core::IMessageLog* previous = m_MessageLog;
    m_MessageLog = log;
    return previous;
}

Core::IMessageLog* CBaseCustomActionFactory::SetMessageLog(Core::IMessageLog* log)
{
    Core::IMessageLog* previous = m_MessageLog;
    m_MessageLog = log;
    return previous;
}

namespace CustomActionKinds
{
// The GUID must belong to the type the kind names as Interface: the typed resolver casts the void
// pointer to that type with no further check.
const char* WritableString::InterfaceId()
{
    return DataModelIds::ICaptureString::GUID;
}
const char* WritableParameter::InterfaceId()
{
    return DataModelIds::ICaptureParam::GUID;
}
const char* String::InterfaceId()
{
    return DataModelIds::IConstCaptureString::GUID;
}
const char* ObjectPath::InterfaceId()
{
    return DataModelIds::IConstCaptureString::GUID;
}
const char* Parameter::InterfaceId()
{
    return DataModelIds::IConstCaptureParam::GUID;
}
// Asks for the same interface as WritableParameter; only the word in the wrong-type message
// differs.
const char* AliveObject::InterfaceId()
{
    return DataModelIds::ICaptureParam::GUID;
}
const char* Action::InterfaceId()
{
    return DataModelIds::Objects::IConstAction::GUID;
}
} // namespace CustomActionKinds

namespace
{
// The object's interface; an object without it is reported as of the wrong kind.
void* CustomActionInterfaceOf(Runtime::IDynamicObject& object, const char* id, const char* interfaceId,
                              const char* kindWord, Core::IMessageLog* log)
{
    void* found = object.GetInterface(interfaceId);
    if (found == nullptr && log != nullptr)
    {
        Core::CCharString text;
        text.Format("%s: Unknown %s identifier (wrong object type).", id, kindWord);
        log->AddMessage(Core::IMessageLog::kError, text.GetString(), 0);
    }
    return found;
}
} // namespace

void* ResolveCustomActionObject(IAppModelConnect& model, const char* id, const char* interfaceId,
                                const char* kindWord, Core::IMessageLog* log)
{
    Runtime::IDynamicObject* object = model.GetObject(id);
    if (object == nullptr)
    {
        if (log != nullptr)
        {
            Core::CCharString text;
            text.Format("%s: Unknown identifier (object does not exist).", id);
            log->AddMessage(Core::IMessageLog::kError, text.GetString(), 0);
        }
        return nullptr;
    }
    return CustomActionInterfaceOf(*object, id, interfaceId, kindWord, log);
}

void* ResolveOptionalCustomActionObject(IAppModelConnect& model, const char* id, const char* interfaceId,
                                        const char* kindWord, Core::IMessageLog* log)
{
    // Null comes back both for a missing object and for one of the wrong kind, so only the log
    // tells the two apart.
    Runtime::IDynamicObject* object = model.GetObject(id);
    return object != nullptr ? CustomActionInterfaceOf(*object, id, interfaceId, kindWord, log) : nullptr;
}

Core::TPathList ReadCustomActionRootPaths(const char* text)
{
    // Null text becomes an empty string before it is normalised and split.
    Core::CCharString whole(text != nullptr ? text : "");
    Core::CFilePath::Normalize(whole);
    Core::TPathList folders;
    Core::AddPathListItems(folders, whole.GetString(), ';');
    return folders;
}

void WriteCustomActionParameter(ModelDynamicObjects::Param& parameter, double value)
{
    parameter.BeginCapture();
    parameter.SetValue(value);
    parameter.EndCapture();
}

void StoreCustomActionFile(const char* path, const Core::TPathList& rootFolders,
                           ModelDynamicObjects::Param* rootIndex, ModelDynamicObjects::String* pathString,
                           ModelDynamicObjects::String* nameString)
{
    if (pathString != nullptr || rootIndex != nullptr)
    {
        Core::CFilePath relative(path);
        // Needed even when only the path is wanted, because this call also makes the path
        // relative. With the roots /a and /b, the file /b/x.wav gives index 1 and x.wav.
        const int index = Core::FindPathListBase(rootFolders, relative);
        if (rootIndex != nullptr)
        {
            // Written before the path string, so the index already matches when the path changes.
            WriteCustomActionParameter(*rootIndex, index);
        }
        if (pathString != nullptr)
        {
            pathString->SetValue(relative);
        }
    }
    if (nameString != nullptr)
    {
        // The returned array belongs to this function, and the smart pointer frees it once the
        // string has been set.
        const std::unique_ptr<char[]> name(Core::CFilePath::GetFileNameWithoutExtension(path));
        nameString->SetValue(name != nullptr ? name.get() : "");
    }
}

} // namespace Morvane::AppEngine
