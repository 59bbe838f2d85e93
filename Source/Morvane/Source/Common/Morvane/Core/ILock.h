#pragma once

namespace Morvane::Core
{

// A lock that code takes around shared state; CCriticalSection is the framework's implementation.
class ILock
{
public:
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual ~ILock() = default;
};

} // namespace Morvane::Core
