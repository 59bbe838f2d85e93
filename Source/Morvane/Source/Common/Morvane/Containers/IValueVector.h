#pragma once

#include "Morvane/Containers/ICount.h"

namespace Morvane::Containers
{

// An indexed list of values handed out by value (numbers, zero-terminated texts, or reference types
// such as const IFunction&). No operation checks bounds.
template <class T>
class IConstValueVector : public virtual IConstCount
{
public:
    virtual T GetValue(int index) const = 0;
};

template <class T>
class IValueVector : public virtual IConstValueVector<T>
{
public:
    virtual void SetValue(int index, T value) = 0;
};

} // namespace Morvane::Containers
