#pragma once

#include "Morvane/Core/ICommand.h"

namespace Morvane::System
{

// Periodic work: a registered command is executed every period on the provider's thread until it
// is removed. The provider does not own registered commands.
class ITimerProvider
{
public:
    // Adding a command that is already registered changes its period.
    virtual void AddTimer(int ms, Core::ICommand* command) = 0;
    // After it returns the command is not executed again; with destroy true the command is deleted,
    // registered or not.
    virtual void RemoveTimer(Core::ICommand* command, bool destroy) = 0;
    virtual ~ITimerProvider() = default;
};

} // namespace Morvane::System
