#pragma once

#include "Morvane/Core/ICommand.h"

namespace Morvane::System
{

// Runs commands on one particular thread. Invoke returns after the command has run (at once, in the
// calling thread, when that already is the invoker's thread); Post queues it and returns at once, true
// when accepted. With owned true the invoker deletes the command after running it (or when it drops it).
class IThreadInvoker
{
public:
    virtual bool Invoke(Core::ICommand* command, bool owned) = 0;
    virtual bool Post(Core::ICommand* command, bool owned) = 0;
    virtual bool IsCurrentThread() const = 0;
    virtual ~IThreadInvoker() = default;
};

} // namespace Morvane::System
