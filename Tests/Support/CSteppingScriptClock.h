#pragma once

#include "Morvane/AngelScriptEngine/detail/ScriptClock.h"

#include <atomic>
#include <cstdint>

namespace Morvane::Tests
{

// Replaces the clock of the script run budgets while it lives: every reading is one step later than
// the one before. A run that never ends is then over its budget after a few looks of the script
// watchdog, however fast or loaded the machine is. A run that must end goes under Frozen(): the clock
// stands still there, so however long a loaded machine takes for it, it is never over its budget.
// One clock at a time; read from the running thread and the watchdog thread.
class CSteppingScriptClock
{
public:
    explicit CSteppingScriptClock(int stepMilliseconds)
    {
        s_Step = static_cast<std::uint64_t>(stepMilliseconds) * 1000000u;
        s_Now = kStart;
        Morvane::AngelScriptEngine::detail::SetScriptClockForTesting(&Now);
    }
    CSteppingScriptClock(const CSteppingScriptClock&) = delete;
    CSteppingScriptClock& operator=(const CSteppingScriptClock&) = delete;
    ~CSteppingScriptClock() { Morvane::AngelScriptEngine::detail::SetScriptClockForTesting(nullptr); }

    // While the scope lives the clock stands still; then it steps as before (scopes may nest).
    class CFrozen
    {
    public:
        CFrozen() : m_Step(s_Step.exchange(0)) {}
        CFrozen(const CFrozen&) = delete;
        CFrozen& operator=(const CFrozen&) = delete;
        ~CFrozen() { s_Step = m_Step; }

    private:
        const std::uint64_t m_Step;
    };
    [[nodiscard]] CFrozen Frozen() const { return {}; }

private:
    static constexpr std::uint64_t kStart = 1000000000u;
    static std::uint64_t Now() { return s_Now.fetch_add(s_Step); }
    static inline std::atomic<std::uint64_t> s_Now{kStart};
    static inline std::atomic<std::uint64_t> s_Step{0};
};

} // namespace Morvane::Tests
