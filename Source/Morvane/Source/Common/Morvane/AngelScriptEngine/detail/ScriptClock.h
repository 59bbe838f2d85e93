#pragma once

// For tests: replaces the clock that script run budgets are measured on, so that a test decides when
// a run is over its budget. The function answers nanoseconds and may be called from any thread; null
// puts the machine's monotonic clock back.

#include <cstdint>

namespace Morvane::AngelScriptEngine::detail
{

using ScriptClock = std::uint64_t (*)();
void SetScriptClockForTesting(ScriptClock clock);

} // namespace Morvane::AngelScriptEngine::detail
