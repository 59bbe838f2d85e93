/*
 * Resolves the identifiers of custom actions to interfaces of model objects, splits root folder
 * texts and writes parameter values. An identifier passes two checks, that the object exists and
 * that it offers the interface, and each failure has its own message. The untyped result is meant
 * for a cast to the type that belongs to the interface id.
 */
#include "Morvane/SkinEngine/ICustomAction.h"

#include "Morvane/Core/CFilePath.h"
#include "Morvane/Runtime/TypeIdentifiers.h"

namespace Morvane::AppEngine
{

namespace Ids = Runtime::TypeIds::DataModel;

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
const char* WritableString::InterfaceId()
{
    return Ids::ICaptureString::GUID;
}
const char* WritableParameter::InterfaceId()
{
    return Ids::ICaptureParam::GUID;
}
const char* String::InterfaceId()
{
    return Ids::IConstCaptureString::GUID;
}
// Shares its interface with String, so any readable string object is accepted; the separate kind
// only changes the wording of the error.
const char* ObjectPath::InterfaceId()
{
    return Ids::IConstCaptureString::GUID;
}
const char* Parameter::InterfaceId()
{
    return Ids::IConstCaptureParam::GUID;
}
const char* AliveObject::InterfaceId()
{
    return Ids::ICaptureParam::GUID;
}
const char* Action::InterfaceId()
{
    return Ids::Objects::IConstAction::GUID;
}
} // namespace CustomActionKinds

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
    // The object exists from here on, so null can only mean that it lacks the interface. It is
    // returned with or without a log.
    void* found = object->GetInterface(interfaceId);
    if (found == nullptr && log != nullptr)
    {
        Core::CCharString text;
        text.Format("%s: Unknown %s identifier (wrong object type).", id, kindWord);
        log->AddMessage(Core::IMessageLog::kError, text.GetString(), 0);
    }
    return found;
}

Core::TPathList ReadCustomActionRootPaths(const char* text)
{
    Core::CCharString whole(text != nullptr ? text : "");
    Core::CFilePath::Normalize(whole);
    Core::TPathList folders;
    Core::AddPathListItems(folders, whole.GetString(), ';');
    return folders;
}

void WriteCustomActionParameter(ModelDynamicObjects::Param& parameter, double value)
{
    // The begin and end calls must stay paired around the value, or the gesture would be left
    // open.
    parameter.BeginCapture();
    parameter.SetValue(value);
    parameter.EndCapture();
}

} // namespace Morvane::AppEngine
