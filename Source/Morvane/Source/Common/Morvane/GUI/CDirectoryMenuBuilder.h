#pragma once

// Fills a menu with the files of one or more folders (a sub-menu per sub-folder, one item per file
// whose extension is accepted) and keeps up to four model objects in step with the chosen file: an
// index parameter (the file's number), a path string, a name string and a root-path index parameter.
// Choosing an item, setting the index parameter or changing the path string selects a file, and the
// chosen item carries the check mark. Skin menu elements and the plug-in hosting action use it.
// Main thread only (menu and model writes).

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/IDisconnect.h"
#include "Morvane/Core/PathList.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/IParamInfo.h"
#include "Morvane/DataModel/IStringInfo.h"
#include "Morvane/DataModel/TICaptureObject.h"

#include <set>
#include <vector>

namespace Morvane::Containers
{
class IConstNamedAttributes;
}

namespace Morvane::GUI
{
class IMenu;
}

namespace Morvane::AppEngine
{

class CDirectoryMenuBuilder : public virtual Core::IDisconnect
{
public:
    using IParam = DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>;
    using IString = DataModel::TICaptureObject<const char*, DataModel::Objects::IConstStringInfo>;

    // One file of the menu.
    class CItem
    {
    public:
        // Relative to the first root path that contains the file, else absolute.
        Core::CCharString m_Path;
        // The file name without its last "." and extension.
        Core::CCharString m_Name;
        // -1 until the item is in a menu.
        int m_MenuItemIndex = -1;
        // The menu that holds the item; not owned.
        GUI::IMenu* m_Menu = nullptr;
        // The root path the path was made relative to; -1 for none.
        int m_RootIndex = -1;
    };

    // The menu is not owned; it outlives the builder or goes with it.
    explicit CDirectoryMenuBuilder(GUI::IMenu& menu);
    CDirectoryMenuBuilder(const CDirectoryMenuBuilder&) = delete;
    CDirectoryMenuBuilder& operator=(const CDirectoryMenuBuilder&) = delete;
    // Does not disconnect: owners call Disconnect first.
    ~CDirectoryMenuBuilder() override = default;

    // Reads "directories", "file_types" and "root_path" (";"-separated lists). Called once, on a
    // fresh builder.
    void ReadAttributes(const Containers::IConstNamedAttributes& attributes);

    // Binds the string that holds the chosen file's path, follows it at once, then listens to it.
    void SetPathString(IString* string);
    // Binds the parameter that holds the chosen file's number and listens to it.
    void SetIndexParam(IParam* param);
    // Written only.
    void SetNameString(IString* string) { m_NameString = string; }
    // Written, and read as the preferred root when a path is looked up.
    void SetRootIndexParam(IParam* param) { m_RootIndexParam = param; }
    // On by default; off leaves every item unchecked.
    void SetCheckMark(bool on) { m_CheckMark = on; }

    // Rescans the folders and refills the menu, keeping the current file when it is still there.
    void Rebuild();
    // Writes the bound objects for the file with the number and moves the check mark to it; numbers
    // out of range write nothing.
    void SelectItem(int number);
    // The number of the first file with the path, preferring the given root (-1 for any); -1 when
    // none has it.
    int FindItem(const char* path, int preferredRoot) const;
    // Moves only the check mark and the current number.
    void UpdateCheckMark(int number);

    void Disconnect() override;

    int GetItemCount() const { return static_cast<int>(m_Items.size()); }
    // Null outside the items.
    const CItem* GetItem(int number) const;
    int GetCurrentItem() const { return m_CurrentItem; }

    // The key of the configuration the attributes give: builders with the same key list the same
    // files, so one can serve several menus.
    static Core::CCharString GetCacheKey(const Containers::IConstNamedAttributes& attributes);

private:
    void AddDirectory(const char* folder, GUI::IMenu& menu);
    void OnIndexParamChanged();
    void OnPathStringChanged();
    int GetPreferredRoot() const;
    bool IsValid(int number) const { return number >= 0 && number < GetItemCount(); }

    std::vector<Core::CCharString> m_Directories;
    // Extensions with their dot; empty accepts every file.
    std::set<Core::CCharString> m_FileTypes;
    Core::TPathList m_RootPaths;
    GUI::IMenu& m_Menu;
    bool m_CheckMark = true;
    Core::TCommand<CDirectoryMenuBuilder> m_IndexCommand{this, &CDirectoryMenuBuilder::OnIndexParamChanged};
    Core::TCommand<CDirectoryMenuBuilder> m_PathCommand{this, &CDirectoryMenuBuilder::OnPathStringChanged};
    std::vector<CItem> m_Items;
    IString* m_PathString = nullptr;
    IString* m_NameString = nullptr;
    IParam* m_IndexParam = nullptr;
    IParam* m_RootIndexParam = nullptr;
    int m_CurrentItem = -1;
    // Set while SelectItem writes the path string, whose change must not select again.
    bool m_WritingPath = false;
};

} // namespace Morvane::AppEngine
