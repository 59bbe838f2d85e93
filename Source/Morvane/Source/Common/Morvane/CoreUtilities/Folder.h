#pragma once

// The folder keeps its Containers name, beside its interface IFolder, but lives with the core
// utilities: it stores its sub-folders and items in their dynamic collections.

#include "Morvane/Containers/IFolder.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"

namespace Morvane::Containers
{

// A folder tree node that holds its sub-folders and its items by value; copying a folder copies its
// name, its whole sub-tree and its items. The owner fills it through the writable accessors; a
// reference to a sub-folder or an item stays valid only until the next addition at the same level.
template <class Item, class ItemInterface>
class Folder : public virtual IFolder<ItemInterface>
{
public:
    using SubFolders = CoreUtilities::TDynamicCollection<Folder, IFolder<ItemInterface>>;
    using Items = CoreUtilities::TDynamicCollection<Item, ItemInterface>;

    explicit Folder(const char* name = nullptr) : m_Name(name) {}
    Folder(const Folder& other)
        : IFolder<ItemInterface>(other), m_Name(other.m_Name), m_SubFolders(other.m_SubFolders),
          m_Items(other.m_Items)
    {
    }
    Folder& operator=(const Folder& other) = default;

    const char* GetName() const override { return m_Name.GetString(); }
    const IVector<ItemInterface>& GetItems() const override { return m_Items; }
    const IVector<IFolder<ItemInterface>>& GetSubFolders() const override { return m_SubFolders; }

    void SetName(const char* name) { m_Name = name; }
    Items& GetItems() { return m_Items; }
    SubFolders& GetSubFolders() { return m_SubFolders; }

    // Appends an empty sub-folder and answers it.
    Folder& AddSubFolder(const char* name)
    {
        auto& folders = m_SubFolders.GetVector();
        folders.Resize(folders.GetCount() + 1, false);
        Folder& folder = folders[folders.GetCount() - 1];
        folder = Folder(name);
        return folder;
    }

    void AddItem(const Item& item)
    {
        auto& items = m_Items.GetVector();
        items.Resize(items.GetCount() + 1, false);
        items[items.GetCount() - 1] = item;
    }

private:
    Core::CCharString m_Name;
    SubFolders m_SubFolders;
    Items m_Items;
};

} // namespace Morvane::Containers
