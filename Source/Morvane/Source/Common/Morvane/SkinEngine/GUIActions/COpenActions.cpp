#include "Morvane/SkinEngine/GUIActions/COpenActions.h"

#include "Morvane/DataModel/IAction.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtilsFileSystem.h"
#include "Morvane/SkinEngine/GUIActions/GUIActionAttributes.h"

#include <cstdlib>

namespace Morvane::AppEngine::GUIActions
{

namespace Kinds = CustomActionKinds;

namespace
{

int ReadStyle(const Core::CCharString& text)
{
    static const char* const kStyles[] = {"none", "info", "error", "warning"};
    for (int style = 0; style < 4; ++style)
    {
        if (text == kStyles[style])
        {
            return style;
        }
    }
    return GUI::NativeGUIUtils::kMessageBoxInformation;
}

// "button0" to "button3" give the index; any other text none.
int ReadButtonName(const Core::CCharString& text)
{
    for (int index = 0; index < CShowMessageBoxAction::kMaxButtons; ++index)
    {
        Core::CCharString name;
        name.Format("button%d", index);
        if (text == name.GetString())
        {
            return index;
        }
    }
    return -1;
}

} // namespace

COpenURLAction::COpenURLAction(const char* url, const char* application)
    : m_Url(url), m_Application(application)
{
}

bool COpenURLAction::Connect(IAppModelConnect& model)
{
    if (m_UrlStringId.GetLength() > 0)
    {
        ResolveCustomActionObject<Kinds::String>(model, m_UrlStringId, m_UrlString, GetMessageLog());
    }
    if (m_ApplicationStringId.GetLength() > 0)
    {
        ResolveCustomActionObject<Kinds::String>(model, m_ApplicationStringId, m_ApplicationString,
                                                 GetMessageLog());
    }
    if (m_RootIndexParamId.GetLength() > 0)
    {
        ResolveCustomActionObject<Kinds::Parameter>(model, m_RootIndexParamId, m_RootIndexParam,
                                                    GetMessageLog());
    }
    return true;
}

void COpenURLAction::Disconnect()
{
    m_UrlString = nullptr;
    m_ApplicationString = nullptr;
    m_RootIndexParam = nullptr;
}

void COpenURLAction::Execute()
{
    if (m_UrlString != nullptr)
    {
        m_Url = m_UrlString->GetValue();
    }
    if (m_ApplicationString != nullptr)
    {
        m_Application = m_ApplicationString->GetValue();
    }
    if (m_Url.GetLength() == 0 && m_Application.GetLength() == 0)
    {
        return;
    }
    Core::CFilePath application(m_Application.GetString());
    application.Normalize();
    Core::CFilePath target(m_Url.GetString());
    // Only paths are resolved: without root folders a web address is passed as it is.
    if (!m_RootFolders.empty())
    {
        target.Normalize();
        const int index = m_RootIndexParam != nullptr ? static_cast<int>(m_RootIndexParam->GetValue()) : -1;
        Core::ResolvePathListPath(m_RootFolders, target, true, index);
    }
    // A target the system cannot open is not reported.
    GUI::OSXGUIUtils::OpenWithApplication(target, application);
}

COpenDirectoryAction::COpenDirectoryAction(const char* path, const char* pathStringId,
                                           const Core::TPathList& rootFolders)
    : m_Path(path), m_PathStringId(pathStringId), m_RootFolders(rootFolders)
{
}

bool COpenDirectoryAction::Connect(IAppModelConnect& model)
{
    if (m_PathStringId.GetLength() > 0)
    {
        ResolveCustomActionObject<Kinds::String>(model, m_PathStringId, m_PathString, GetMessageLog());
    }
    return true;
}

void COpenDirectoryAction::Disconnect()
{
    m_PathString = nullptr;
}

void COpenDirectoryAction::Execute()
{
    if (m_PathString != nullptr)
    {
        m_Path = m_PathString->GetValue();
    }
    Core::CFilePath path(m_Path.GetString());
    path.Normalize();
    Core::ResolvePathListPath(m_RootFolders, path, true, -1);
    if (path.GetLength() == 0)
    {
        return;
    }
    if (!Core::CFilePath::IsFolder(path))
    {
        path.RemoveLastComponent();
    }
    GUI::OSXGUIUtils::OpenWithApplication(path, nullptr);
}

CShowMessageBoxAction::CShowMessageBoxAction(const Containers::IConstNamedAttributes& attributes)
    : m_ResultParamId(ReadActionAttribute(attributes, "result_param_id")),
      m_Title(ReadActionAttribute(attributes, "title")), m_Message(ReadActionAttribute(attributes, "message"))
{
    for (int index = 0; index < kMaxButtons; ++index)
    {
        Core::CCharString name;
        name.Format("button%d", index);
        const char* title = attributes.GetValue(name);
        // The first missing title ends the list, even when later ones are given.
        if (title != nullptr && m_ButtonCount == index)
        {
            m_ButtonTitles[index] = title;
            ++m_ButtonCount;
        }
        name.Append("_action_id");
        m_ButtonActionIds[index] = ReadActionAttribute(attributes, name);
    }
    m_CloseButton = ReadButtonName(ReadActionAttribute(attributes, "close_button"));
    m_Style = ReadStyle(ReadActionAttribute(attributes, "style", "info"));
    const char* timeOut = attributes.GetValue("timeout");
    if (timeOut != nullptr)
    {
        m_TimeOut = static_cast<int>(std::strtol(timeOut, nullptr, 10));
    }
}

bool CShowMessageBoxAction::Connect(IAppModelConnect& model)
{
    Disconnect();
    bool result = true;
    for (int index = 0; index < m_ButtonCount; ++index)
    {
        if (m_ButtonActionIds[index].GetLength() > 0)
        {
            result = ResolveCustomActionObject<Kinds::Action>(model, m_ButtonActionIds[index],
                                                              m_ButtonActions[index], GetMessageLog()) &&
                     result;
        }
    }
    if (m_ResultParamId.GetLength() > 0)
    {
        result = ResolveCustomActionObject<Kinds::WritableParameter>(model, m_ResultParamId, m_ResultParam,
                                                                     GetMessageLog()) &&
                 result;
    }
    return result;
}

void CShowMessageBoxAction::Disconnect()
{
    for (auto*& action : m_ButtonActions)
    {
        action = nullptr;
    }
    m_ResultParam = nullptr;
}

void CShowMessageBoxAction::Execute()
{
    GUI::NativeGUIUtils::MessageBoxDescription box;
    box.informativeText = m_Message;
    box.messageText = m_Title;
    for (int index = 0; index < m_ButtonCount; ++index)
    {
        box.buttons[index] = m_ButtonTitles[index];
    }
    box.buttonCount = m_ButtonCount;
    box.timeOutSeconds = m_TimeOut;
    box.style = m_Style;
    int pressed = GUI::NativeGUIUtils::RunMessageBox(box);
    if (pressed < 0)
    {
        pressed = m_CloseButton;
    }
    if (m_ResultParam != nullptr)
    {
        WriteCustomActionParameter(*m_ResultParam, pressed);
    }
    if (pressed >= 0 && pressed < kMaxButtons && m_ButtonActions[pressed] != nullptr)
    {
        // A disabled model action does not run: CAction checks it.
        m_ButtonActions[pressed]->Execute();
    }
}

ICustomAction* COpenURLActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes)
{
    auto* action = new COpenURLAction(ReadActionAttribute(attributes, "url"),
                                      ReadActionAttribute(attributes, "application"));
    action->SetUrlStringId(ReadActionAttribute(attributes, "url_string_id"));
    action->SetApplicationStringId(ReadActionAttribute(attributes, "application_string_id"));
    action->SetRootIndexParamId(ReadActionAttribute(attributes, "root_path_index_param_id"));
    action->SetRootFolders(ReadCustomActionRootPaths(ReadActionAttribute(attributes, "root_path")));
    return action;
}

ICustomAction* COpenDirectoryActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes)
{
    return new COpenDirectoryAction(ReadActionAttribute(attributes, "url"),
                                    ReadActionAttribute(attributes, "url_string_id"),
                                    ReadCustomActionRootPaths(ReadActionAttribute(attributes, "root_path")));
}

ICustomAction* CShowMessageBoxActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes)
{
    return new CShowMessageBoxAction(attributes);
}

} // namespace Morvane::AppEngine::GUIActions
