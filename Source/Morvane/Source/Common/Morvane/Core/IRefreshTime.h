#pragma once

namespace Morvane::Core
{

// The period of a timer-driven object in milliseconds; setting it re-registers the object's timer.
class IRefreshTime
{
public:
    virtual void SetRefreshTime(int milliseconds) = 0;
    virtual int GetRefreshTime() const = 0;
    virtual ~IRefreshTime() = default;
};

} // namespace Morvane::Core
