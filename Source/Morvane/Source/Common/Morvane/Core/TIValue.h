#pragma once

#include "Morvane/Core/IValueChangedEventProvider.h"

// The read and write sides of an observable value of type T: a number (double), a text (const char*,
// null allowed) or an object seen through a const reference (a function, a property value). Every
// model value, link, proxy and widget of the framework programs against these two interfaces.

namespace Morvane::Core
{

template <class T>
class TIConstValue : public virtual IValueChangedEventProvider
{
public:
    virtual T GetValue() const = 0;
    ~TIConstValue() override = default;
};

template <class T>
class TIValue : public virtual TIConstValue<T>
{
public:
    // Fires the value-changed event only when the value really changes.
    virtual void SetValue(T value) = 0;
    ~TIValue() override = default;
};

} // namespace Morvane::Core
