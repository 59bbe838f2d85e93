#pragma once

#include "Morvane/AppEngineAngelScript/IAppScriptEngine.h"

// Creates the script engines of skin models: a top-level model holds the process-wide factory and asks
// it once, on first use of its scripts. Called on the thread that owns the asking model.

namespace Morvane::AppEngine
{

class IAppScriptEngineFactory
{
public:
    // A new, initialised engine owned by the caller, or null when none can be made.
    virtual IAppScriptEngine* Create() = 0;
    virtual ~IAppScriptEngineFactory() = default;
};

} // namespace Morvane::AppEngine
