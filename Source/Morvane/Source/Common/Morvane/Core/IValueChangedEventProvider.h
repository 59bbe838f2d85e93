#pragma once

#include "Morvane/Core/IEventProvider.h"

namespace Morvane::Core
{

// An object whose value can be observed: the provider fires whenever the value changes.
class IValueChangedEventProvider
{
public:
    virtual IEventProvider& GetValueChangedEvent() const = 0;
    virtual ~IValueChangedEventProvider() = default;
};

} // namespace Morvane::Core
