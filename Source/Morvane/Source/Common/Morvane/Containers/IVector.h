#pragma once

#include "Morvane/Containers/ICount.h"

namespace Morvane::Containers
{

// An indexed list seen through an item interface. No operation checks bounds: callers keep
// 0 <= index < GetCount().
template <class T>
class IConstVector : public virtual IConstCount
{
public:
    virtual const T& GetItem(int index) const = 0;
};

template <class T>
class IVector : public virtual IConstVector<T>
{
public:
    using IConstVector<T>::GetItem;
    virtual T& GetItem(int index) = 0;
};

} // namespace Morvane::Containers
