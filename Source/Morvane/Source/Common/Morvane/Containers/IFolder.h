#pragma once

#include "Morvane/Containers/IVector.h"

namespace Morvane::Containers
{

// A named node of a folder tree (preset folders, skin menus): its items and its sub-folders.
template <class ItemInterface>
class IFolder
{
public:
    virtual const char* GetName() const = 0;
    virtual const IVector<ItemInterface>& GetItems() const = 0;
    virtual const IVector<IFolder<ItemInterface>>& GetSubFolders() const = 0;
    virtual ~IFolder() = default;
};

} // namespace Morvane::Containers
