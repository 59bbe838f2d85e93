#include "Morvane/GUI/CDirectoryMenuBuilder.h"

#include "Morvane/Containers/IConstNamedAttributes.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/Core/TArgCommand.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/GUI/CMenu.h"
#include "Morvane/System/CSortedDirectoryWalker.h"

#include <algorithm>
#include <cstring>

namespace Morvane::AppEngine
{

namespace
{

constexpr const char* kDirectoriesAttribute = "directories";
constexpr const char* kFileTypesAttribute = "file_types";
constexpr const char* kRootPathAttribute = "root_path";
// The walker's order by the name before its last ".".
constexpr int kSortByNameWithoutExtension = 1;
// A file type that accepts every file once "*." became ".".
constexpr const char* kAnyType = ".*";

using SelectCommand = Core::TArgCommandWrapper<Core::TArgCommand<CDirectoryMenuBuilder, int>>;

Core::CCharString Attribute(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    return Core::CCharString(attributes.GetValue(name));
}

// Calls the function with every ";"-separated piece of the text, empty pieces included, until it
// answers false.
template <class F>
void ForEachPiece(const Core::CCharString& text, F&& function)
{
    Core::CCharStringTokenizer tokenizer(text, ';');
    for (tokenizer.Start(); !tokenizer.IsEnd(); tokenizer.Next())
    {
        if (!function(tokenizer.GetToken()))
        {
            return;
        }
    }
}

Core::CCharString NormalizedPath(const char* text)
{
    Core::CCharString path(text);
    Core::CFilePath::Normalize(path);
    return path;
}

Core::CCharString FileType(const Core::CCharString& piece)
{
    Core::CCharString type(piece);
    type.ReplaceAll("*.", ".");
    return type;
}

// Writes the value inside its own gesture.
template <class O, class V>
void WriteInGesture(O& object, V value)
{
    object.BeginCapture();
    object.SetValue(value);
    object.EndCapture();
}

} // namespace

CDirectoryMenuBuilder::CDirectoryMenuBuilder(GUI::IMenu& menu) : m_Menu(menu) {}

void CDirectoryMenuBuilder::ReadAttributes(const Containers::IConstNamedAttributes& attributes)
{
    ForEachPiece(Attribute(attributes, kDirectoriesAttribute),
                 [this](const Core::CCharString& piece)
                 {
                     m_Directories.push_back(NormalizedPath(piece));
                     return true;
                 });
    ForEachPiece(Attribute(attributes, kFileTypesAttribute),
                 [this](const Core::CCharString& piece)
                 {
                     const Core::CCharString type = FileType(piece);
                     if (type == kAnyType)
                     {
                         m_FileTypes.clear();
                         return false;
                     }
                     m_FileTypes.insert(type);
                     return true;
                 });
    Core::AddPathListItems(m_RootPaths, attributes.GetValue(kRootPathAttribute), ';');
}

Core::CCharString CDirectoryMenuBuilder::GetCacheKey(const Containers::IConstNamedAttributes& attributes)
{
    Core::CCharString key("directories=[");
    ForEachPiece(Attribute(attributes, kDirectoriesAttribute),
                 [&key](const Core::CCharString& piece)
                 {
                     key.Append(NormalizedPath(piece));
                     return true;
                 });
    key.Append("]-filetypes=[");
    Core::CCharString types;
    ForEachPiece(Attribute(attributes, kFileTypesAttribute),
                 [&types](const Core::CCharString& piece)
                 {
                     const Core::CCharString type = FileType(piece);
                     if (type == kAnyType)
                     {
                         types.Empty();
                         return false;
                     }
                     types.Append(type);
                     return true;
                 });
    key.Append(types);
    key.Append("]-root_path=[");
    ForEachPiece(Attribute(attributes, kRootPathAttribute),
                 [&key](const Core::CCharString& piece)
                 {
                     key.Append(NormalizedPath(piece));
                     return true;
                 });
    key.Append("]");
    return key;
}

void CDirectoryMenuBuilder::SetPathString(IString* string)
{
    if (m_PathString != nullptr)
    {
        m_PathString->GetValueChangedEvent().DisconnectAll(&m_PathCommand);
    }
    m_PathString = string;
    OnPathStringChanged();
    if (m_PathString != nullptr)
    {
        m_PathString->GetValueChangedEvent().Connect(&m_PathCommand);
    }
}

void CDirectoryMenuBuilder::SetIndexParam(IParam* param)
{
    if (m_IndexParam != nullptr)
    {
        m_IndexParam->GetValueChangedEvent().DisconnectAll(&m_IndexCommand);
    }
    m_IndexParam = param;
    if (m_IndexParam != nullptr)
    {
        m_IndexParam->GetValueChangedEvent().Connect(&m_IndexCommand);
    }
}

void CDirectoryMenuBuilder::Disconnect()
{
    SetPathString(nullptr);
    SetIndexParam(nullptr);
    m_NameString = nullptr;
    m_RootIndexParam = nullptr;
}

const CDirectoryMenuBuilder::CItem* CDirectoryMenuBuilder::GetItem(int number) const
{
    return IsValid(number) ? &m_Items[static_cast<std::size_t>(number)] : nullptr;
}

void CDirectoryMenuBuilder::AddDirectory(const char* folder, GUI::IMenu& menu)
{
    System::CSortedDirectoryWalker walker(folder, kSortByNameWithoutExtension);
    // Sub-folders first, each filled at once, so the files of all sub-folders are numbered before the
    // folder's own files.
    for (walker.Start(); !walker.IsEnd(); walker.Next())
    {
        const char* name = walker.GetCurrent();
        if (!walker.IsFolder() || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        {
            continue;
        }
        auto* subMenu = new GUI::CMenu(name);
        menu.AddSubMenu(subMenu, true);
        Core::CCharString path(folder);
        Core::CFilePath::Append(path, name);
        AddDirectory(path, *subMenu);
    }
    for (walker.Start(); !walker.IsEnd(); walker.Next())
    {
        if (walker.IsFolder())
        {
            continue;
        }
        const char* name = walker.GetCurrent();
        const char* dot = std::strrchr(name, '.');
        const Core::CCharString extension(dot != nullptr ? dot : "");
        if (!m_FileTypes.empty() && m_FileTypes.count(extension) == 0)
        {
            continue;
        }
        Core::CCharString stem(name);
        if (dot != nullptr)
        {
            stem.Truncate(static_cast<int>(dot - name));
        }
        if (stem.GetLength() == 0)
        {
            continue;
        }
        CItem item;
        const int number = GetItemCount();
        Core::CFilePath path(folder);
        path.Append(name);
        item.m_RootIndex = Core::FindPathListBase(m_RootPaths, path);
        item.m_Path = path;
        item.m_Name = stem;
        auto* action = new DataModel::Objects::CAction(
            new SelectCommand(this, &CDirectoryMenuBuilder::SelectItem, number), true);
        action->GetInfo().SetName(stem);
        item.m_MenuItemIndex = menu.AddActionItem(action, true, nullptr);
        item.m_Menu = &menu;
        if (m_Items.size() == m_Items.capacity())
        {
            m_Items.reserve(std::max(m_Items.size() * 2, m_Items.size() + 1));
        }
        m_Items.push_back(item);
    }
}

void CDirectoryMenuBuilder::Rebuild()
{
    Core::CCharString current;
    if (IsValid(m_CurrentItem))
    {
        current = m_Items[static_cast<std::size_t>(m_CurrentItem)].m_Path;
    }
    else
    {
        m_CurrentItem = -1;
    }
    if (m_PathString != nullptr)
    {
        current = NormalizedPath(m_PathString->GetValue());
    }
    m_Menu.Clear(true);
    m_Items.clear();
    for (const Core::CCharString& directory : m_Directories)
    {
        AddDirectory(directory, m_Menu);
    }
    if (m_IndexParam != nullptr)
    {
        auto* info = dynamic_cast<DataModel::Objects::IParamInfo*>(
            const_cast<DataModel::Objects::IConstParamInfo*>(&m_IndexParam->GetInfo()));
        if (info != nullptr)
        {
            info->SetMax(GetItemCount() - 1);
        }
    }
    const int found = FindItem(current, GetPreferredRoot());
    if (found == m_CurrentItem)
    {
        // The same file again: only its check mark comes back, in its new menu item.
        if (found != -1)
        {
            m_CurrentItem = -1;
            UpdateCheckMark(found);
        }
        return;
    }
    SelectItem(found);
}

int CDirectoryMenuBuilder::FindItem(const char* path, int preferredRoot) const
{
    const Core::CCharString wanted(path);
    int anyRoot = -1;
    for (int number = 0; number < GetItemCount(); ++number)
    {
        const CItem& item = m_Items[static_cast<std::size_t>(number)];
        if (item.m_Path != wanted)
        {
            continue;
        }
        if (preferredRoot == -1 || item.m_RootIndex == preferredRoot)
        {
            return number;
        }
        if (anyRoot == -1)
        {
            anyRoot = number;
        }
    }
    return anyRoot;
}

void CDirectoryMenuBuilder::SelectItem(int number)
{
    if (IsValid(number))
    {
        const CItem& item = m_Items[static_cast<std::size_t>(number)];
        if (m_RootIndexParam != nullptr)
        {
            WriteInGesture(*m_RootIndexParam, static_cast<double>(item.m_RootIndex));
        }
        if (m_PathString != nullptr)
        {
            m_WritingPath = true;
            WriteInGesture(*m_PathString, item.m_Path.GetString());
            m_WritingPath = false;
        }
        if (m_NameString != nullptr)
        {
            WriteInGesture(*m_NameString, item.m_Name.GetString());
        }
        if (IParam* param = m_IndexParam; param != nullptr)
        {
            // Cleared while written, so the change does not come back as a selection.
            m_IndexParam = nullptr;
            WriteInGesture(*param, static_cast<double>(number));
            m_IndexParam = param;
        }
    }
    UpdateCheckMark(number);
}

void CDirectoryMenuBuilder::UpdateCheckMark(int number)
{
    if (!m_CheckMark || number == m_CurrentItem)
    {
        return;
    }
    if (const CItem* previous = GetItem(m_CurrentItem); previous != nullptr)
    {
        previous->m_Menu->SetItemChecked(previous->m_MenuItemIndex, false);
    }
    if (const CItem* next = GetItem(number); next != nullptr)
    {
        next->m_Menu->SetItemChecked(next->m_MenuItemIndex, true);
    }
    m_CurrentItem = number;
}

int CDirectoryMenuBuilder::GetPreferredRoot() const
{
    return m_RootIndexParam != nullptr ? static_cast<int>(m_RootIndexParam->GetValue()) : -1;
}

void CDirectoryMenuBuilder::OnIndexParamChanged()
{
    if (m_IndexParam == nullptr)
    {
        return;
    }
    const int number = static_cast<int>(m_IndexParam->GetValue());
    if (!IsValid(number))
    {
        return;
    }
    SelectItem(number);
    if (auto* notify = dynamic_cast<Core::INotify*>(&m_Menu.GetItemSelectedEvent()); notify != nullptr)
    {
        notify->Notify();
    }
}

void CDirectoryMenuBuilder::OnPathStringChanged()
{
    if (m_PathString == nullptr || m_WritingPath)
    {
        return;
    }
    const Core::CCharString path = NormalizedPath(m_PathString->GetValue());
    const CItem* current = GetItem(m_CurrentItem);
    if (current == nullptr || current->m_Path != path)
    {
        SelectItem(FindItem(path, GetPreferredRoot()));
    }
}

} // namespace Morvane::AppEngine
