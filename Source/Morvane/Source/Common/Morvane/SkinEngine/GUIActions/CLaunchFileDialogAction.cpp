/*
 * Runs file open, file save and folder dialogs as custom actions and carries the user's choice
 * back into model strings and parameters. A factory turns attributes into an action that at first
 * holds only ids and folders; Connect resolves the ids to model objects, Execute works with them
 * and Disconnect drops them again. The open and save actions share RunDialog, which finds a
 * starting place, shows the dialog and stores the choice, while the folder action has its own
 * shorter sequence. An id left empty leaves its pointer null, and the steps that need that object
 * are skipped.
 */
#include "Morvane/SkinEngine/GUIActions/CLaunchFileDialogAction.h"

#include "Morvane/GUI/Dialogs/CFileDialog.h"
#include "Morvane/SkinEngine/GUIActions/GUIActionAttributes.h"

#include <memory>

namespace Morvane::AppEngine::GUIActions
{

namespace Kinds = CustomActionKinds;

namespace
{

// Looks at the folder only, so a file that does not exist yet still passes: /a/new.wav counts as
// soon as /a exists. A path without a folder part fails. GetFolder returns an array that the
// caller has to free.
bool FolderPartExists(const Core::CFilePath& path)
{
    const std::unique_ptr<char[]> folder(path.GetFolder());
    return folder != nullptr && folder[0] != 0 && Core::CFilePath::Exists(folder.get());
}

// Locates a relative path under a root folder: the path made absolute against it counts when its
// folder exists.
bool LocateUnder(const Core::CFilePath& relative, const char* root, Core::CFilePath& located)
{
    Core::CFilePath candidate(relative);
    candidate.MakeAbsolute(root);
    if (!FolderPartExists(candidate))
    {
        return false;
    }
    // Written only on success. Callers pass the same object as relative and located, so after a
    // miss it has to be still relative for the next root.
    located = candidate;
    return true;
}

// Takes over the array the dialog allocated and frees it on return, leaving a copy of the text.
// Null, from a dialog without a choice, gives an empty text.
Core::CCharString TakeDialogPath(char* path)
{
    const std::unique_ptr<char[]> owned(path);
    return Core::CCharString(path != nullptr ? path : "");
}

} // namespace

CLaunchFileDialogAction::CLaunchFileDialogAction(const char* filePathStringId, const char* fileTypes)
    : m_FilePathStringId(filePathStringId), m_FileTypes(fileTypes)
{
}

void CLaunchFileDialogAction::SetDefaultFolder(const char* folder)
{
    m_DefaultFolder = folder;
    m_DefaultFolder.Normalize();
}

// Every id is optional, and an empty one is no failure. Each given id is resolved even after
// another has failed, because the call stands left of &&, so one run can report all the ids that
// do not resolve.
bool CLaunchFileDialogAction::Connect(IAppModelConnect& model)
{
    bool result = true;
    if (m_FilePathStringId.GetLength() > 0)
    {
        result = ResolveCustomActionObject<Kinds::WritableString>(model, m_FilePathStringId, m_FilePathString,
                                                                  GetMessageLog()) &&
                 result;
    }
    if (m_FileNameStringId.GetLength() > 0)
    {
        result = ResolveCustomActionObject<Kinds::WritableString>(model, m_FileNameStringId, m_FileNameString,
                                                                  GetMessageLog()) &&
                 result;
    }
    if (m_ResultParamId.GetLength() > 0)
    {
        result = ResolveCustomActionObject<Kinds::WritableParameter>(model, m_ResultParamId, m_ResultParam,
                                                                     GetMessageLog()) &&
                 result;
    }
    if (m_RootIndexParamId.GetLength() > 0)
    {
        result = ResolveCustomActionObject<Kinds::WritableParameter>(model, m_RootIndexParamId,
                                                                     m_RootIndexParam, GetMessageLog()) &&
                 result;
    }
    return result;
}

// The objects belong to the model and are only let go here, not deleted. The ids stay, so Connect
// can resolve them again.
void CLaunchFileDialogAction::Disconnect()
{
    m_FilePathString = nullptr;
    m_FileNameString = nullptr;
    m_ResultParam = nullptr;
    m_RootIndexParam = nullptr;
}

void CLaunchFileDialogAction::RunDialog(GUI::Dialogs::CFileDialog& dialog)
{
    dialog.SetShowBundlesAsFolders(m_ShowBundlesAsFolders);
    int rootIndex = -1;
    if (m_RootIndexParam != nullptr)
    {
        rootIndex = static_cast<int>(m_RootIndexParam->GetValue());
        // An index outside the list becomes -1, meaning no preferred root. With two roots 0 and 1
        // are kept, while 2 or -3 turn into -1. SetUpInitialPath indexes the list with this value
        // and relies on the check.
        if (rootIndex < 0 || rootIndex >= static_cast<int>(m_RootFolders.size()))
        {
            rootIndex = -1;
        }
    }
    const Core::CCharString fileName(m_FileNameString != nullptr ? m_FileNameString->GetValue() : "");
    // Without a connected path string the dialog gets no starting place at all: the default folder
    // and the file name are not used either.
    if (m_FilePathString != nullptr)
    {
        SetUpInitialPath(dialog, rootIndex, fileName);
    }
    dialog.SetFileTypes(nullptr, m_FileTypes);
    dialog.SetTitle(m_Title);

    char* path = nullptr;
    const bool confirmed = dialog.Show(nullptr, path);
    const Core::CCharString chosen = TakeDialogPath(path);
    double result = 0;
    // The array behind path is already freed, so the pointer may only be compared with null from
    // here on; the text is in chosen.
    if (confirmed && path != nullptr)
    {
        StoreChoice(chosen);
        result = 1;
    }
    // Written after the choice was stored, so whoever reacts to the 1 finds the new path in place.
    // Cancelling writes 0 and leaves the strings as they were.
    if (m_ResultParam != nullptr)
    {
        WriteCustomActionParameter(*m_ResultParam, result);
    }
}

// Needs a connected path string. If the folder of the current path is found, the dialog starts at
// that path. Otherwise it starts in the default folder or a root folder, and a save dialog is also
// offered a file name there.
void CLaunchFileDialogAction::SetUpInitialPath(GUI::Dialogs::CFileDialog& dialog, int rootIndex,
                                               const Core::CCharString& fileName)
{
    Core::CFilePath current(m_FilePathString->GetValue());
    current.Normalize();
    bool located = false;
    if (current.GetLength() > 0)
    {
        if (current.IsAbsolute())
        {
            located = FolderPartExists(current);
        }
        else
        {
            // The preferred root goes first, so that a relative path present under several roots
            // is found under the selected one.
            if (rootIndex != -1)
            {
                located = LocateUnder(current, m_RootFolders[rootIndex], current);
            }
            // Takes the first root in list order that has the folder. With roots /x and /y, of
            // which only /y contains sub, the path sub/a.wav becomes /y/sub/a.wav.
            for (std::size_t index = 0; !located && index < m_RootFolders.size(); ++index)
            {
                located = LocateUnder(current, m_RootFolders[index], current);
            }
        }
    }
    if (located)
    {
        dialog.SetInitialFileName(current);
    }

    Core::CFilePath folder;
    // Stays empty when the path was located, since the file name then already tells the dialog
    // where to start. Otherwise the default folder comes before the roots.
    if (!located)
    {
        folder = m_DefaultFolder;
        if (folder.GetLength() == 0 && !m_RootFolders.empty())
        {
            folder = Core::GetPathListItem(m_RootFolders, rootIndex);
        }
    }
    if (folder.GetLength() > 0)
    {
        if (!Core::CFilePath::Exists(folder))
        {
            // A failure shows itself as a dialog that opens elsewhere; it is not reported.
            Core::CFilePath::CreateFolders(folder);
        }
        dialog.SetInitialFolder(folder);
    }

    // Only for saving, as an open dialog should not propose a file that was not found. Just the
    // last component of the old path is kept: old/take.wav with the folder /x becomes /x/take.wav.
    // The separate file name is used when the path has no last component.
    if (!located && !m_OpenDialog && (current.GetLength() > 0 || fileName.GetLength() > 0))
    {
        const std::unique_ptr<char[]> lastComponent(current.GetFileName());
        Core::CFilePath proposal(folder);
        proposal.Append(lastComponent != nullptr && lastComponent[0] != 0 ? lastComponent.get()
                                                                          : fileName.GetString());
        proposal.Normalize();
        dialog.SetInitialFileName(proposal);
    }
}

// Passes the connected objects on as they are, null where no id was given.
void CLaunchFileDialogAction::StoreChoice(const char* chosen)
{
    StoreCustomActionFile(chosen, m_RootFolders, m_RootIndexParam, m_FilePathString, m_FileNameString);
}

void CLaunchFileOpenDialogAction::Execute()
{
    GUI::Dialogs::CFileOpenDialog dialog;
    // Has to be set before RunDialog, which reads it when it decides whether to propose a file
    // name.
    SetOpenDialogFlag(true);
    RunDialog(dialog);
}

// The extension depends on the file types alone, so it is derived before the ids are resolved and
// is there even if that fails.
bool CLaunchFileSaveDialogAction::Connect(IAppModelConnect& model)
{
    m_DefaultExtension = DeriveDefaultExtension(GetFileTypes());
    return CLaunchFileDialogAction::Connect(model);
}

void CLaunchFileSaveDialogAction::Execute()
{
    GUI::Dialogs::CFileSaveDialog dialog;
    if (m_DefaultExtension.GetLength() > 0)
    {
        dialog.SetDefaultExtension(m_DefaultExtension);
    }
    RunDialog(dialog);
}

// The steps common to both file dialogs; the derived factory only chooses the class to create. If
// it returns null, so does this method. The ids are merely stored here, and an unknown one shows
// up in Connect. Absent file types become "*".
ICustomAction*
CLaunchFileDialogActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes)
{
    CLaunchFileDialogAction* action =
        NewFileDialogAction(ReadActionAttribute(attributes, "file_path_string_id"),
                            ReadActionAttribute(attributes, "file_types", "*"));
    if (action == nullptr)
    {
        return nullptr;
    }
    action->SetShowBundlesAsFolders(ReadActionFlagAttribute(attributes, "open_bundles"));
    action->SetFileNameStringId(ReadActionAttribute(attributes, "file_name_string_id"));
    action->SetTitle(ReadActionAttribute(attributes, "title"));
    action->SetResultParamId(ReadActionAttribute(attributes, "result_param_id"));
    action->SetRootIndexParamId(ReadActionAttribute(attributes, "root_path_index_param_id"));
    action->SetDefaultFolder(ReadActionPathAttribute(attributes, "default_path"));
    action->SetRootFolders(ReadCustomActionRootPaths(ReadActionAttribute(attributes, "root_path")));
    return action;
}

CLaunchFileDialogAction* CLaunchFileOpenDialogActionFactory::NewFileDialogAction(const char* filePathStringId,
                                                                                 const char* fileTypes)
{
    return new CLaunchFileOpenDialogAction(filePathStringId, fileTypes);
}

CLaunchFileDialogAction* CLaunchFileSaveDialogActionFactory::NewFileDialogAction(const char* filePathStringId,
                                                                                 const char* fileTypes)
{
    return new CLaunchFileSaveDialogAction(filePathStringId, fileTypes);
}

CLaunchFolderSelectDialogAction::CLaunchFolderSelectDialogAction(const char* filePathStringId,
                                                                 const Core::TPathList& rootFolders)
    : m_RootFolders(rootFolders), m_FilePathStringId(filePathStringId)
{
}

// Without an id there is nothing to resolve and the action still counts as connected. Its dialog
// then opens without an initial folder, and the choice is dropped.
bool CLaunchFolderSelectDialogAction::Connect(IAppModelConnect& model)
{
    if (m_FilePathStringId.GetLength() == 0)
    {
        return true;
    }
    return ResolveCustomActionObject<Kinds::WritableString>(model, m_FilePathStringId, m_FilePathString,
                                                            GetMessageLog());
}

void CLaunchFolderSelectDialogAction::Disconnect()
{
    m_FilePathString = nullptr;
}

void CLaunchFolderSelectDialogAction::Execute()
{
    GUI::Dialogs::CFolderSelectDialog dialog;
    if (m_FilePathString != nullptr)
    {
        Core::CFilePath current(m_FilePathString->GetValue());
        current.Normalize();
        Core::ResolvePathListPath(m_RootFolders, current, true, -1);
        dialog.SetInitialFolder(current);
    }
    char* path = nullptr;
    const bool confirmed = dialog.Show(nullptr, path);
    const Core::CCharString chosen = TakeDialogPath(path);
    // Cancelling leaves the string unchanged.
    if (confirmed && path != nullptr && m_FilePathString != nullptr)
    {
        Core::CFilePath folder(chosen);
        // FindPathListBase works on folder in place, so the string receives what it leaves there,
        // which need not be the text the dialog returned.
        Core::FindPathListBase(m_RootFolders, folder);
        m_FilePathString->SetValue(folder);
    }
}

ICustomAction*
CLaunchFolderSelectDialogActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes)
{
    return new CLaunchFolderSelectDialogAction(
        ReadActionAttribute(attributes, "file_path_string_id"),
        ReadCustomActionRootPaths(ReadActionAttribute(attributes, "root_path")));
}

} // namespace Morvane::AppEngine::GUIActions
