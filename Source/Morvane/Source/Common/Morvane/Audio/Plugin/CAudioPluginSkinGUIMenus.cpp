// The editor's main menu, the "Preset Skin" menu over the installed skins and its skin commands, and the
// product's documents and web pages.

#include "Morvane/Audio/Plugin/CAudioPluginSkinGUI.h"

#include "Morvane/Audio/Plugin/IAudioPluginDataPath.h"
#include "Morvane/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Morvane/Core/CAutoLock.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/CoreUtilities/Folder.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/GUI/CMenu.h"
#include "Morvane/GUI/CPopupMenu.h"
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtilsFileSystem.h"
#include "Morvane/System/CSortedDirectoryWalker.h"

#include <cctype>
#include <cstring>
#include <memory>

namespace Morvane::Audio::Plugin
{

using Core::CCharString;

namespace
{

// Orders entries by the name before the last ".".
constexpr int kSortWithoutExtension = 1;
// Written with its dot because it is compared whole with what GetExtension returns.
constexpr const char* kSkinExtension = ".xml";

using SkinCommand = Core::TArgCommandWrapper<Core::TArgCommand<CAudioPluginSkinGUI, const char*>>;

// The folder's own entry would list its skins a second time, and the parent entry would bring in
// skins from outside the folder.
bool IsDotEntry(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// The name without its last extension, first character raised.
CCharString SkinLabel(const char* name)
{
    // "dark blue.xml" becomes "Dark blue". Folder names go through here as well as file names.
    CCharString label = CCharString(Core::CFilePath::GetFileNameWithoutExtension(name), true);
    if (label.GetLength() != 0)
    {
        std::unique_ptr<char[]> text(label.CreateCopy());
        // toupper is undefined for negative values other than EOF, and a plain char above 127 can
        // be negative, hence the cast to unsigned char first.
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        label = text.get();
    }
    return label;
}

// The skin widget's root, whose screen position the skin commands keep across a reload.
Core::C2DPoint RootScreenPosition(AppEngine::CGUISkinWidget& widget)
{
    return widget.GetRootLightWidget()->GetScreenPosition();
}

// Expects the position taken before the reload and moves the widget by the difference. If the root
// was at (100, 80) and is now at (110, 80), the widget goes 10 to the left.
void RestoreRootScreenPosition(AppEngine::CGUISkinWidget& widget, const Core::C2DPoint& before)
{
    const Core::C2DPoint now = RootScreenPosition(widget);
    if (now != before)
    {
        widget.Move(Core::C2DVector(now, before));
    }
}

// Null and empty paths count as missing without asking the file system, so callers can pass a data
// path's answer straight in.
bool PathExists(const char* path)
{
    return path != nullptr && *path != '\0' && Core::CFilePath::Exists(path);
}

} // namespace

// Builds the menu afresh each time it is opened, so it reflects the skins on disk and the state of
// the editor at that moment. The skin and settings actions are locals that the menu merely points
// to, which means the menu must be finished with them when Popup returns.
void CAudioPluginSkinGUI::OpenMainMenu()
{
    // A post still queued when the editor's view leaves its window (closing, destruction) runs then:
    // there is nothing left to show the menu on.
    if (m_SkinWidget.GetNativeWindow() == nullptr)
    {
        return;
    }
    SyncAction loadSkin(this, &CAudioPluginSkinGUI::OnLoadSkin);
    SyncAction saveAsGlobalSkin(this, &CAudioPluginSkinGUI::OnSaveAsGlobalSkin);
    SyncAction useGlobalSkin(this, &CAudioPluginSkinGUI::OnUseGlobalSkin);
    SyncAction presetSettings(this, &CAudioPluginSkinGUI::OnPresetSettings);
    SyncAction globalSettings(this, &CAudioPluginSkinGUI::OnGlobalSettings);
    loadSkin.GetInfo().SetName("Load...");
    saveAsGlobalSkin.GetInfo().SetName("Save As Global Skin");
    useGlobalSkin.GetInfo().SetName("Use Global Skin");
    presetSettings.GetInfo().SetName("Preset Settings...");
    globalSettings.GetInfo().SetName("Global Settings...");
    // While the global skin is in use there is nothing to switch to and nothing new to save, so
    // both commands are greyed out.
    useGlobalSkin.SetEnabled(!m_UseDefault);
    saveAsGlobalSkin.SetEnabled(!m_UseDefault);

    // Owned by the pop-up once added; deleted here when they are not.
    auto presetsMenu = std::make_unique<GUI::CMenu>("Presets");
    auto skinMenu = std::make_unique<GUI::CMenu>("Preset Skin");
    // Declared after the local actions and therefore destroyed before them, so it does not outlive
    // what its items point to.
    GUI::CPopupMenu menu;
    // Read before the skin folders are scanned, so the menu opens where the pointer was and not
    // where it has moved to meanwhile.
    const Core::C2DPoint where = GUI::NativeGUIUtils::GetMousePosition();

    if (m_Connections.GetPresetsManager() != nullptr)
    {
        // The reference is taken before release() empties the unique_ptr. It stays usable because
        // the pop-up then keeps the menu alive.
        GUI::CMenu& presets = *presetsMenu;
        menu.AddSubMenu(presetsMenu.release(), true);
        FillPresetsMenu(presets);
        menu.AddSeparator();
    }
    const IAudioPluginDataPath* paths = m_Connections.GetDataPath();
    if (m_Connections.GetConfiguration().skinChoiceEnabled)
    {
        GUI::CMenu& skins = *skinMenu;
        // Without a data path no skins are listed, but the commands for the global skin and for
        // loading a file still follow.
        if (paths != nullptr)
        {
            SkinFolder factory;
            SkinFolder user;
            // Factory skins are read from one level, while the user's folder may also group skins
            // in sub-folders.
            ScanSkinFolder(paths->GetFactorySkinsFolder(), factory, false);
            ScanSkinFolder(paths->GetUserSkinsFolder(), user, true);
            // Factory skins come before the user's. A tree without skins adds no separator, so an
            // empty folder leaves no stray line.
            for (const SkinFolder* tree : {&factory, &user})
            {
                if (AddSkinMenuItems(skins, *tree) > 0)
                {
                    skins.AddSeparator();
                }
            }
        }
        const int useGlobal = skins.AddActionItem(&useGlobalSkin, false, nullptr);
        // The tick shows that the global skin is in use, which is also when the item is disabled.
        skins.SetItemChecked(useGlobal, m_UseDefault);
        skins.AddActionItem(&loadSkin, false, nullptr);
        skins.AddSeparator();
        skins.AddActionItem(&saveAsGlobalSkin, false, nullptr);
        menu.AddSubMenu(skinMenu.release(), true);
        menu.AddSeparator();
    }
    if (m_Undo != nullptr)
    {
        menu.AddActionItem(m_Undo.get(), false, nullptr);
    }
    if (m_Redo != nullptr)
    {
        menu.AddActionItem(m_Redo.get(), false, nullptr);
    }
    menu.AddSeparator();
    menu.AddActionItem(&presetSettings, false, nullptr);
    menu.AddActionItem(&globalSettings, false, nullptr);
    menu.AddSeparator();
    // Offered when the manual is really on disk, so the item does not lead to a missing document.
    if (paths != nullptr && PathExists(paths->GetManualFilePath()))
    {
        menu.AddActionItem(&m_UserManualAction, false, nullptr);
    }
    const DSP::IConstFilterProductInfo* product = m_Connections.GetProductInfo();
    // strcmp must not be given a null pointer, so the maker is tested before it is compared.
    if (product != nullptr && product->GetMaker() != nullptr &&
        std::strcmp(product->GetMaker(), kUpdatesMaker) == 0)
    {
        menu.AddActionItem(&m_CheckForUpdatesAction, false, nullptr);
        menu.AddSeparator();
    }
    if (paths != nullptr && PathExists(paths->GetLegalFolder()))
    {
        menu.AddActionItem(&m_LegalInformationAction, false, nullptr);
    }
    menu.AddActionItem(&m_AboutAction, false, nullptr);
    menu.Popup(&m_SkinWidget, where);
}

// Fills target with the .xml files of a folder and returns the number of skins found, including
// those in sub-folders. Say the folder holds "a.xml", a folder "Blue" with one skin and a folder
// "Red" with three: target gets the items "A" and "Blue" and the sub-folder "Red", and the result
// is 5. A null or empty path gives 0 and leaves target alone.
int CAudioPluginSkinGUI::ScanSkinFolder(const char* folderPath, SkinFolder& target, bool scanSubFolders)
{
    if (folderPath == nullptr || *folderPath == '\0')
    {
        return 0;
    }
    System::CSortedDirectoryWalker walker(folderPath, kSortWithoutExtension);
    int count = 0;
    for (walker.Start(); !walker.IsEnd(); walker.Next())
    {
        const char* name = walker.GetCurrent();
        CCharString path(folderPath);
        Core::CFilePath::Append(path, name);
        const CCharString label = SkinLabel(name);
        // Folders are dealt with entirely in this branch, so one whose name ends in ".xml" is not
        // mistaken for a skin file.
        if (walker.IsFolder())
        {
            if (!scanSubFolders || IsDotEntry(name))
            {
                continue;
            }
            SkinFolder folder(label);
            // Passing false ends the recursion after one level. It also means that found equals
            // the number of items in the folder, which the single-skin case below relies on.
            const int found = ScanSkinFolder(path, folder, false);
            if (found >= 2)
            {
                auto& folders = target.GetSubFolders().GetVector();
                // Grows the list by one and copies the folder into the new last slot; the local
                // goes at the end of this pass.
                folders.Resize(folders.GetCount() + 1, false);
                folders[folders.GetCount() - 1] = folder;
            }
            else if (found == 1)
            {
                // A folder holding one skin shows as that skin, named after the folder.
                target.AddItem(SkinFile{label, folder.GetItems().GetItem(0).m_Path});
            }
            // A folder without skins adds 0 here and was put nowhere, so it does not show in the
            // menu.
            count += found;
            continue;
        }
        const CCharString extension = CCharString(Core::CFilePath::GetExtension(name), true);
        if (extension == kSkinExtension)
        {
            target.AddItem(SkinFile{label, path});
            ++count;
        }
    }
    return count;
}

// Puts sub-folders first as sub-menus, then the folder's own skins. The result counts skins at all
// depths and not the sub-menus, so 0 tells the caller that nothing can be chosen.
int CAudioPluginSkinGUI::AddSkinMenuItems(GUI::IMenu& menu, const Containers::IFolder<SkinFile>& folder)
{
    int added = 0;
    const Containers::IVector<Containers::IFolder<SkinFile>>& subFolders = folder.GetSubFolders();
    for (int index = 0; index < subFolders.GetCount(); ++index)
    {
        const Containers::IFolder<SkinFile>& subFolder = subFolders.GetItem(index);
        auto* subMenu = new GUI::CMenu(subFolder.GetName());
        // The parent menu takes ownership before the sub-menu is filled; the raw pointer remains
        // good for the recursive call.
        menu.AddSubMenu(subMenu, true);
        added += AddSkinMenuItems(*subMenu, subFolder);
    }
    const Containers::IVector<SkinFile>& skins = folder.GetItems();
    for (int index = 0; index < skins.GetCount(); ++index)
    {
        const SkinFile& skin = skins.GetItem(index);
        // The command owns its copy of the path: the tree goes when the menu has been shown.
        auto* action = new DataModel::Objects::CAction(
            new SkinCommand(this, &CAudioPluginSkinGUI::OnSkinFileChosen, skin.m_Path.CreateCopy(), true),
            true);
        action->GetInfo().SetName(skin.m_Name);
        // Here the menu owns the action, in contrast to the main menu's other items, which pass
        // false because their actions belong to the editor or to the stack.
        menu.AddActionItem(action, true, nullptr);
        ++added;
    }
    return added;
}

// A skin picked from the menu becomes the preset's own, so the global skin is no longer followed.
// The preset is marked modified and an undo step recorded after a successful load, not otherwise.
void CAudioPluginSkinGUI::OnSkinFileChosen(const char* path)
{
    Core::CAutoLock lock(m_Lock);
    // Must be read before the load, since the root widget may sit elsewhere once the new skin is
    // in.
    const Core::C2DPoint position = RootScreenPosition(m_SkinWidget);
    m_SkinFilePath = path != nullptr ? path : "";
    m_UseDefault = false;
    if (LoadSkinWithFallbacks())
    {
        RestoreRootScreenPosition(m_SkinWidget, position);
        SetPresetModified(true);
        RecordUndoSnapshotNow();
    }
}

// Lets the user pick a file and puts the earlier state back if that does not lead to a loaded
// skin. The old path and flag are copied first because both members may change on the way.
void CAudioPluginSkinGUI::OnLoadSkin()
{
    Core::CAutoLock lock(m_Lock);
    const CCharString oldPath = m_SkinFilePath;
    const bool oldUseDefault = m_UseDefault;
    const Core::C2DPoint position = RootScreenPosition(m_SkinWidget);
    m_UseDefault = false;
    if (ChooseSkinFile())
    {
        RestoreRootScreenPosition(m_SkinWidget, position);
        SetPresetModified(true);
        RecordUndoSnapshotNow();
        return;
    }
    // A cancel changes nothing: the old skin and its use of the global skin come back, and a file that
    // failed to load is replaced by the old skin again.
    m_UseDefault = oldUseDefault;
    // After a cancel the path is still the old one and no reload is needed. A different path means
    // a file was chosen but did not load, so the old skin is loaded again.
    if (m_SkinFilePath != oldPath)
    {
        m_SkinFilePath = oldPath;
        if (LoadSkinWithFallbacks())
        {
            RestoreRootScreenPosition(m_SkinWidget, position);
        }
    }
}

// Does nothing when the global skin is already followed. Otherwise the old path is kept for
// comparison, and a reload happens when the global skin is a different file.
void CAudioPluginSkinGUI::OnUseGlobalSkin()
{
    Core::CAutoLock lock(m_Lock);
    if (m_UseDefault)
    {
        return;
    }
    m_UseDefault = true;
    const CCharString oldPath = m_SkinFilePath;
    m_SkinFilePath = GetGlobalSkinPath();
    if (m_SkinFilePath != oldPath)
    {
        LoadSkinWithFallbacks();
        SetPresetModified(true);
        RecordUndoSnapshotNow();
    }
}

void CAudioPluginSkinGUI::OnSaveAsGlobalSkin()
{
    Core::CAutoLock lock(m_Lock);
    IAudioPluginDefaultSettings* settings = m_Connections.GetDefaultSettings();
    if (settings == nullptr)
    {
        return;
    }
    // A preset that had a skin of its own now follows the global one.
    SetPresetModified(!m_UseDefault);
    // Set after the modified flag, which was computed from the old value. In the reverse order the
    // preset would not be marked as modified.
    m_UseDefault = true;
    char* global = nullptr;
    settings->GetSkinFile(global);
    // The settings are written when the global skin really changes; saving the same path again
    // touches nothing.
    if (CCharString(global, true) != m_SkinFilePath)
    {
        settings->SetSkinFile(m_SkinFilePath);
        settings->Save();
    }
}

// Records a path without loading the skin, unlike OnSkinFileChosen. A null path is treated as an
// empty one, and a path that matches the current one leaves the preset unmodified and adds no undo
// step.
void CAudioPluginSkinGUI::StoreSkinFile(const char* path)
{
    Core::CAutoLock lock(m_Lock);
    CCharString normalized(path != nullptr ? path : "");
    Core::CFilePath::Normalize(normalized);
    if (normalized == m_SkinFilePath)
    {
        return;
    }
    m_SkinFilePath = path != nullptr ? path : "";
    m_UseDefault = false;
    SetPresetModified(true);
    RecordUndoSnapshotNow();
}

void CAudioPluginSkinGUI::OpenSkinsWebPage()
{
    GUI::OSXGUIUtils::OpenWithApplication(kSkinsWebPage, nullptr);
}

void CAudioPluginSkinGUI::OpenHomeWebPage()
{
    GUI::OSXGUIUtils::OpenWithApplication(kHomeWebPage, nullptr);
}

// Without a data path there is no manual to find and the command does nothing.
void CAudioPluginSkinGUI::OpenUserManual()
{
    if (const IAudioPluginDataPath* paths = m_Connections.GetDataPath())
    {
        GUI::OSXGUIUtils::OpenWithApplication(paths->GetManualFilePath(), nullptr);
    }
}

// Opens the folder itself, not a particular document in it, and like the manual needs a data path.
void CAudioPluginSkinGUI::OpenLegalInformation()
{
    if (const IAudioPluginDataPath* paths = m_Connections.GetDataPath())
    {
        GUI::OSXGUIUtils::OpenWithApplication(paths->GetLegalFolder(), nullptr);
    }
}

} // namespace Morvane::Audio::Plugin
