#pragma once

#include "Morvane/Core/IValueChangedEventProvider.h"

// A value that is never lent across threads: readers ask the factory for a private copy of it. The
// plug-in core's input and output strings, curves, surfaces and custom properties live in factories.

namespace Morvane::Core
{

// What CreateValue hands out for a value type V: a number as it is, a text as a new character array
// that the caller frees with array delete (null for a null text), an object seen through a const
// reference as a new object that the caller deletes.
template <class V>
struct TValueFactoryTraits
{
    using Created = V;
};

template <>
struct TValueFactoryTraits<const char*>
{
    using Created = char*;
};

template <class X>
struct TValueFactoryTraits<const X&>
{
    using Created = X*;
};

template <class V>
class TIConstValueFactory : public virtual IValueChangedEventProvider
{
public:
    using Created = typename TValueFactoryTraits<V>::Created;

    // A new copy of the current value, owned by the caller.
    virtual Created CreateValue() const = 0;
    ~TIConstValueFactory() override = default;
};

template <class V>
class TIValueFactory : public virtual TIConstValueFactory<V>
{
public:
    // Stores a copy of the value.
    virtual void SetValue(V value) = 0;
    ~TIValueFactory() override = default;
};

} // namespace Morvane::Core
