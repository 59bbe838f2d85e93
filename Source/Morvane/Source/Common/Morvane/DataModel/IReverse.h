#pragma once

#include "Morvane/Core/IEventProvider.h"

namespace Morvane::DataModel
{

// The reverse switch of a link or connection, which mirrors the transferred value; skins publish it as
// a two-state parameter ("normal;reverse").
class IReverse
{
public:
    virtual void SetReverse(bool reverse) = 0;
    virtual bool IsReverse() const = 0;
    // Fires after SetReverse has changed the flag.
    virtual Core::IEventProvider& GetReverseChangedEvent() const = 0;
    virtual ~IReverse() = default;
};

} // namespace Morvane::DataModel
