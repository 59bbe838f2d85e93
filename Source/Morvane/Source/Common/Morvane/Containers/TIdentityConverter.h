#pragma once

#include "Morvane/Core/TOwnership.h"

// Converters: policies without data that turn a stored item into what a view hands out. Each one is a
// template over the type handed out and converts whatever item type it is given.

namespace Morvane::Containers
{

// The stored item is the interface I (or derives from it).
template <class I>
struct TIdentityConverter
{
    template <class Item>
    static I& Convert(Item& item)
    {
        return item;
    }

    template <class Item>
    static const I& Convert(const Item& item)
    {
        return item;
    }
};

// The stored item converts to the value type T (a number, a CCharString read as its text).
template <class T>
struct TValueIdentityConverter
{
    template <class Item>
    static T Convert(const Item& item)
    {
        return static_cast<T>(item);
    }
};

// The stored item is a pointer to an object that is an I; the view hands out the object.
template <class I>
struct TPointerToRefConverter
{
    template <class Pointee>
    static I& Convert(Pointee* item)
    {
        return *item;
    }
};

// The stored item is a TOwnership (or a pointer to one); the view hands out the held object.
template <class I>
struct TOwnershipToRefConverter
{
    template <class T>
    static I& Convert(const Core::TOwnership<T>& item)
    {
        return *item.Get();
    }

    template <class T>
    static I& Convert(const Core::TOwnership<T>* item)
    {
        return *item->Get();
    }
};

} // namespace Morvane::Containers
