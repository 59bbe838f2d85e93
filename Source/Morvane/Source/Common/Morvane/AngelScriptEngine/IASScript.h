#pragma once

#include "Morvane/Core/IMessageLog.h"
#include "Morvane/Core/RefCountItem.h"

namespace Morvane::AngelScriptEngine
{

// A compiled script snippet that its owner keeps and runs as often as it likes. The log given to a
// run, when not null, is the engine's current log for the duration of the run. Used on the thread
// that runs the owning engine's scripts.
class IASScript
{
public:
    // True only when the run finished (no exception).
    virtual bool Execute(Core::IMessageLog* log) = 0;
    // True only when the run finished and the snippet returns exactly the requested type; the return
    // value is then copied to the result (a handle is stored with one reference added, an object is
    // assigned into the one at the result, a primitive is copied). Otherwise the result is untouched.
    virtual bool ExecuteWithResult(void* result, int typeId, Core::IMessageLog* log) = 0;
    virtual ~IASScript() = default;
};

// The holder that carries a compiled snippet into scripts as the type "bytecode": a plain count that
// starts at 1; the last release deletes the holder and the snippet.
using ASScriptHolder = Core::RefCountItem<IASScript&, Core::OwnedPtr<IASScript>>;

} // namespace Morvane::AngelScriptEngine
