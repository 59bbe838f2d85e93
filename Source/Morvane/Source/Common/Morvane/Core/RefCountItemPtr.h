#pragma once

#include "Morvane/Core/IRefCountItem.h"

namespace Morvane::Core
{

// A handle that keeps one reference to an item, null by default. Storing an item first adds a
// reference to it and then releases the previous one, so storing the item already held is safe;
// destroying the handle releases its item. Copies hold references of their own.
template <class T>
class RefCountItemPtr
{
public:
    RefCountItemPtr() = default;
    RefCountItemPtr(IRefCountItem<T>* item) { Set(item); }
    RefCountItemPtr(const RefCountItemPtr& other) { Set(other.m_Item); }
    ~RefCountItemPtr() { Set(nullptr); }

    RefCountItemPtr& operator=(const RefCountItemPtr& other)
    {
        Set(other.m_Item);
        return *this;
    }

    RefCountItemPtr& operator=(IRefCountItem<T>* item)
    {
        Set(item);
        return *this;
    }

    void Set(IRefCountItem<T>* item)
    {
        if (item != nullptr)
        {
            item->AddRef();
        }
        IRefCountItem<T>* previous = m_Item;
        m_Item = item;
        if (previous != nullptr)
        {
            previous->Release();
        }
    }

    IRefCountItem<T>* Get() const { return m_Item; }
    IRefCountItem<T>* operator->() const { return m_Item; }
    operator IRefCountItem<T>*() const { return m_Item; }

private:
    IRefCountItem<T>* m_Item = nullptr;
};

} // namespace Morvane::Core
