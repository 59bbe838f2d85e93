#include "Morvane/AngelScriptEngine/CScriptWatchdog.h"

#include "Morvane/AngelScriptEngine/detail/ScriptClock.h"

#include <angelscript.h>

#include <chrono>

namespace Morvane::AngelScriptEngine
{

namespace
{

std::atomic<detail::ScriptClock> s_TestClock{nullptr};

// How often the watchdog looks at the runs while scripts run: a run goes at most this much over its
// budget.
constexpr std::chrono::milliseconds kCheckInterval{10};
// The looks without any run before the watchdog sleeps until the next run wakes it. Scripts run in
// bursts (a redraw, a gesture, a timer), and a wake-up per run would cost more than the run itself.
constexpr int kLooksBeforeSleeping = 100;

} // namespace

void detail::SetScriptClockForTesting(ScriptClock clock)
{
    s_TestClock.store(clock, std::memory_order_release);
}

std::uint64_t CScriptWatchdog::Now()
{
    if (const detail::ScriptClock clock = s_TestClock.load(std::memory_order_acquire))
    {
        return clock();
    }
    return std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count());
}

CScriptWatchdog::CRun::CRun(AngelScript::asIScriptContext& context, std::uint64_t budgetNanoseconds)
    : m_Context(context), m_Budget(budgetNanoseconds)
{
    Get().Add(*this);
}

CScriptWatchdog::CRun::~CRun()
{
    Get().Remove(*this);
}

CScriptWatchdog& CScriptWatchdog::Get()
{
    static CScriptWatchdog watchdog;
    return watchdog;
}

CScriptWatchdog::CScriptWatchdog() : m_Thread([this] { Watch(); }) {}

CScriptWatchdog::~CScriptWatchdog()
{
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        m_Stopping = true;
    }
    m_Wake.notify_one();
    m_Thread.join();
}

void CScriptWatchdog::Add(CRun& run)
{
    bool wake = false;
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        run.m_Start = Now();
        run.m_Next = m_First;
        if (m_First != nullptr)
        {
            m_First->m_Previous = &run;
        }
        m_First = &run;
        // A watchdog that is already looking needs no wake-up: most runs end before its next look.
        wake = m_Idle;
    }
    if (wake)
    {
        m_Wake.notify_one();
    }
}

void CScriptWatchdog::Remove(CRun& run)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    if (run.m_Previous != nullptr)
    {
        run.m_Previous->m_Next = run.m_Next;
    }
    else
    {
        m_First = run.m_Next;
    }
    if (run.m_Next != nullptr)
    {
        run.m_Next->m_Previous = run.m_Previous;
    }
}

void CScriptWatchdog::Watch()
{
    std::unique_lock<std::mutex> lock(m_Lock);
    int looksWithoutRuns = 0;
    while (!m_Stopping)
    {
        looksWithoutRuns = m_First == nullptr ? looksWithoutRuns + 1 : 0;
        if (looksWithoutRuns > kLooksBeforeSleeping)
        {
            m_Idle = true;
            m_Wake.wait(lock, [this] { return m_Stopping || m_First != nullptr; });
            m_Idle = false;
            looksWithoutRuns = 0;
            continue;
        }
        const std::uint64_t now = m_First != nullptr ? Now() : 0;
        for (CRun* run = m_First; run != nullptr; run = run->m_Next)
        {
            // Asked again at every look: an abort that lands in a nested run stops only that one.
            // The run is registered, so its context is still running it.
            if (now > run->m_Start && now - run->m_Start > run->m_Budget)
            {
                run->m_OverBudget.store(true, std::memory_order_release);
                run->m_Context.Abort();
            }
        }
        m_Wake.wait_for(lock, kCheckInterval);
    }
}

} // namespace Morvane::AngelScriptEngine
