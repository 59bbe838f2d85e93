#pragma once

#include "Morvane/Core/IRefCountItem.h"

#include <type_traits>
#include <utility>

// The single-thread reference-counted item and the storage policies it shares with MTRefCountItem:
// - CCharString storage holds a text by value, T is const char* and Get answers the text. The item is
//   built from a zero-terminated text (copied) or from an array-new buffer and true (adopted, no copy).
// - OwnedPtr<I> storage owns one heap object of interface I, deleted through its virtual destructor with
//   the item; T is a reference, a const reference or a pointer to I.

namespace Morvane::Core
{

template <class I>
class OwnedPtr
{
public:
    OwnedPtr() = default;
    explicit OwnedPtr(I* object) : m_Object(object) {}
    OwnedPtr(const OwnedPtr&) = delete;
    OwnedPtr& operator=(const OwnedPtr&) = delete;
    ~OwnedPtr() { delete m_Object; }

    I* GetPointer() const { return m_Object; }

private:
    I* m_Object = nullptr;
};

// Holds the item and answers it as T; the counting is left to the two item classes.
template <class T, class Storage>
class TRefCountStorage
{
protected:
    template <class... Args>
    explicit TRefCountStorage(Args&&... args) : m_Item(std::forward<Args>(args)...)
    {
    }

    T GetStored() const
    {
        if constexpr (requires { m_Item.GetPointer(); })
        {
            if constexpr (std::is_pointer_v<T>)
            {
                return m_Item.GetPointer();
            }
            else
            {
                return *m_Item.GetPointer();
            }
        }
        else
        {
            return m_Item.GetString();
        }
    }

    Storage m_Item;
};

template <class T, class Storage>
class RefCountItem : public virtual IRefCountItem<T>, private TRefCountStorage<T, Storage>
{
public:
    template <class... Args>
    requires std::is_constructible_v<Storage, Args...>
    explicit RefCountItem(Args&&... args) : TRefCountStorage<T, Storage>(std::forward<Args>(args)...) {}

    RefCountItem(const RefCountItem&) = delete;
    RefCountItem& operator=(const RefCountItem&) = delete;

    int AddRef() override { return ++m_RefCount; }

    int Release() override
    {
        const int count = --m_RefCount;
        if (count == 0)
        {
            delete this;
        }
        return count;
    }

    int GetRefCount() const override { return m_RefCount; }
    T Get() const override { return this->GetStored(); }

private:
    int m_RefCount = 1;
};

} // namespace Morvane::Core
