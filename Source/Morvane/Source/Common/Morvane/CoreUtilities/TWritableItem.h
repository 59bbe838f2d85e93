#pragma once

#include "Morvane/Containers/IVector.h"

#include <type_traits>

namespace Morvane::CoreUtilities
{

// The writable GetItem of a collection that owns its items (TCollection, TDynamicCollection), handed out
// through the item interface I: it overrides IVector's when the collection's Interface is one, and is a
// plain accessor of the owner when the Interface is only an IConstVector, so that `override` is written
// exactly where the function overrides. The collection derives from it, brings its GetItem in beside its
// own const one, and gives it ItemAt(index).
template <class Collection, class I, class Interface,
          bool Overrides = std::is_base_of_v<Containers::IVector<I>, Interface>>
class TWritableItem : public virtual Interface
{
public:
    using Interface::GetItem;
    I& GetItem(int index) { return static_cast<Collection*>(this)->ItemAt(index); }
};

template <class Collection, class I, class Interface>
class TWritableItem<Collection, I, Interface, true> : public virtual Interface
{
public:
    using Interface::GetItem;
    I& GetItem(int index) override { return static_cast<Collection*>(this)->ItemAt(index); }
};

} // namespace Morvane::CoreUtilities
