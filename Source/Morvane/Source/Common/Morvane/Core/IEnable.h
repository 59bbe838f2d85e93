#pragma once

#include "Morvane/Core/IEventProvider.h"

namespace Morvane::Core
{

// The enabled state of an object; the event fires when the state changes.
class IConstEnable
{
public:
    virtual bool IsEnabled() const = 0;
    virtual IEventProvider& GetEnableChangedEvent() const = 0;
    virtual ~IConstEnable() = default;
};

class IEnable : public virtual IConstEnable
{
public:
    virtual void SetEnabled(bool enabled) = 0;
};

} // namespace Morvane::Core
