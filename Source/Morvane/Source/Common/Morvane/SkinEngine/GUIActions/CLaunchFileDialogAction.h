#pragma once

#include "Morvane/Core/PathList.h"
#include "Morvane/SkinEngine/GUIActions/ICustomAction.h"

namespace Morvane::GUI::Dialogs
{
class CFileDialog;
}

// The skin actions that let the user pick a file or a folder ("DisplayFileOpenDialog",
// "DisplayFileSaveDialog", "DisplayFolderSelectDialog") and store the choice in model strings and
// parameters. A path inside one of the action's root folders is stored relative to it, with the
// folder's index, and is resolved against the same folders the next time the dialog opens. Each run
// makes and destroys its own modal dialog. GUI thread.

namespace Morvane::AppEngine::GUIActions
{

// What the open and the save dialog share: preparing the dialog from the model and writing the choice.
class CLaunchFileDialogAction : public virtual CBaseCustomAction
{
public:
    CLaunchFileDialogAction(const char* filePathStringId, const char* fileTypes);

    void SetShowBundlesAsFolders(bool show) { m_ShowBundlesAsFolders = show; }
    void SetTitle(const char* title) { m_Title = title; }
    void SetRootFolders(const Core::TPathList& folders) { m_RootFolders = folders; }
    void SetDefaultFolder(const char* folder);
    void SetFileNameStringId(const char* id) { m_FileNameStringId = id; }
    void SetResultParamId(const char* id) { m_ResultParamId = id; }
    void SetRootIndexParamId(const char* id) { m_RootIndexParamId = id; }

    bool Connect(IAppModelConnect& model) override;
    void Disconnect() override;

protected:
    // Shows the dialog set up from the model and stores the answer.
    void RunDialog(GUI::Dialogs::CFileDialog& dialog);
    const Core::CCharString& GetFileTypes() const { return m_FileTypes; }
    void SetOpenDialogFlag(bool open) { m_OpenDialog = open; }

private:
    // Sets the initial folder and file from the current path (relative to the root folders).
    void SetUpInitialPath(GUI::Dialogs::CFileDialog& dialog, int rootIndex,
                          const Core::CCharString& fileName);
    void StoreChoice(const char* chosen);

    bool m_ShowBundlesAsFolders = true;
    Core::CCharString m_Title;
    Core::TPathList m_RootFolders;
    Core::CFilePath m_DefaultFolder;
    Core::CCharString m_FileNameStringId;
    Core::CCharString m_ResultParamId;
    Core::CCharString m_RootIndexParamId;
    ModelDynamicObjects::String* m_FilePathString = nullptr;
    ModelDynamicObjects::String* m_FileNameString = nullptr;
    ModelDynamicObjects::Param* m_ResultParam = nullptr;
    ModelDynamicObjects::Param* m_RootIndexParam = nullptr;
    Core::CCharString m_FilePathStringId;
    Core::CCharString m_FileTypes;
    // Only a save dialog proposes a name when the current path cannot be located.
    bool m_OpenDialog = false;
};

class CLaunchFileOpenDialogAction : public CLaunchFileDialogAction
{
public:
    using CLaunchFileDialogAction::CLaunchFileDialogAction;
    void Execute() override;
};

class CLaunchFileSaveDialogAction : public CLaunchFileDialogAction
{
public:
    using CLaunchFileDialogAction::CLaunchFileDialogAction;
    // Derives the default extension from the file types, then connects as the open dialog does.
    bool Connect(IAppModelConnect& model) override;
    void Execute() override;
    const Core::CCharString& GetDefaultExtension() const { return m_DefaultExtension; }

private:
    Core::CCharString m_DefaultExtension;
};

// Reads the attributes shared by both file dialogs; the subclasses choose the action.
class CLaunchFileDialogActionFactory : public CBaseCustomActionFactory
{
public:
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) override;

protected:
    virtual CLaunchFileDialogAction* NewFileDialogAction(const char* filePathStringId,
                                                         const char* fileTypes) = 0;
};

class CLaunchFileOpenDialogActionFactory : public CLaunchFileDialogActionFactory
{
protected:
    CLaunchFileDialogAction* NewFileDialogAction(const char* filePathStringId,
                                                 const char* fileTypes) override;
};

class CLaunchFileSaveDialogActionFactory : public CLaunchFileDialogActionFactory
{
protected:
    CLaunchFileDialogAction* NewFileDialogAction(const char* filePathStringId,
                                                 const char* fileTypes) override;
};

// Picks a folder; stores it relative to the first root folder that holds it. A cancel changes nothing.
class CLaunchFolderSelectDialogAction : public CBaseCustomAction
{
public:
    CLaunchFolderSelectDialogAction(const char* filePathStringId, const Core::TPathList& rootFolders);

    bool Connect(IAppModelConnect& model) override;
    void Disconnect() override;
    void Execute() override;

private:
    Core::TPathList m_RootFolders;
    ModelDynamicObjects::String* m_FilePathString = nullptr;
    Core::CCharString m_FilePathStringId;
};

class CLaunchFolderSelectDialogActionFactory : public CBaseCustomActionFactory
{
public:
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) override;
};

} // namespace Morvane::AppEngine::GUIActions
