#pragma once

#include "Morvane/Core/PathList.h"
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/SkinEngine/GUIActions/ICustomAction.h"

// The skin actions that talk to the desktop and to the user: "OpenUrl" opens a web address or a file
// (optionally with an application), "OpenDirectory" shows a folder, "DisplayMessageBox" shows a modal
// box with up to four buttons and runs the model action of the pressed one. Texts come from the skin
// or from model strings read when the action runs; relative paths are resolved against the root
// folders. GUI thread.

namespace Morvane::AppEngine::GUIActions
{

class COpenURLAction : public CBaseCustomAction
{
public:
    COpenURLAction(const char* url, const char* application);

    void SetUrlStringId(const char* id) { m_UrlStringId = id; }
    void SetApplicationStringId(const char* id) { m_ApplicationStringId = id; }
    void SetRootIndexParamId(const char* id) { m_RootIndexParamId = id; }
    void SetRootFolders(const Core::TPathList& folders) { m_RootFolders = folders; }

    // Always true: without its strings the action uses the skin's texts.
    bool Connect(IAppModelConnect& model) override;
    void Disconnect() override;
    void Execute() override;

private:
    // The last values read from the strings stay after a disconnection.
    Core::CCharString m_Url;
    Core::CCharString m_Application;
    Core::CCharString m_UrlStringId;
    Core::CCharString m_ApplicationStringId;
    Core::CCharString m_RootIndexParamId;
    Core::TPathList m_RootFolders;
    ModelDynamicObjects::ConstString* m_UrlString = nullptr;
    ModelDynamicObjects::ConstString* m_ApplicationString = nullptr;
    ModelDynamicObjects::ConstParam* m_RootIndexParam = nullptr;
};

class COpenDirectoryAction : public CBaseCustomAction
{
public:
    COpenDirectoryAction(const char* path, const char* pathStringId, const Core::TPathList& rootFolders);

    bool Connect(IAppModelConnect& model) override;
    void Disconnect() override;
    // A path that names a file opens the folder that holds it.
    void Execute() override;

private:
    Core::CCharString m_Path;
    Core::CCharString m_PathStringId;
    Core::TPathList m_RootFolders;
    ModelDynamicObjects::ConstString* m_PathString = nullptr;
};

class CShowMessageBoxAction : public CBaseCustomAction
{
public:
    static constexpr int kMaxButtons = GUI::NativeGUIUtils::kMaxMessageBoxButtons;

    // Reads every attribute of the box.
    explicit CShowMessageBoxAction(const Containers::IConstNamedAttributes& attributes);

    bool Connect(IAppModelConnect& model) override;
    void Disconnect() override;
    // The pressed button (the close button when the box timed out) goes to the result parameter
    // before its action runs.
    void Execute() override;

private:
    Core::CCharString m_ButtonTitles[kMaxButtons];
    Core::CCharString m_ButtonActionIds[kMaxButtons];
    int m_ButtonCount = 0;
    int m_CloseButton = -1;
    int m_Style = GUI::NativeGUIUtils::kMessageBoxInformation;
    int m_TimeOut = -1;
    Core::CCharString m_ResultParamId;
    DataModel::Objects::IConstAction* m_ButtonActions[kMaxButtons] = {nullptr, nullptr, nullptr, nullptr};
    ModelDynamicObjects::Param* m_ResultParam = nullptr;
    Core::CCharString m_Title;
    Core::CCharString m_Message;
};

class COpenURLActionFactory : public CBaseCustomActionFactory
{
public:
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) override;
};

class COpenDirectoryActionFactory : public CBaseCustomActionFactory
{
public:
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) override;
};

class CShowMessageBoxActionFactory : public CBaseCustomActionFactory
{
public:
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) override;
};

} // namespace Morvane::AppEngine::GUIActions
