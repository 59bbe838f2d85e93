#pragma once

// Stops script runs that go over the time budget of the engine wrapper (CASEngine). A run registers
// for as long as it executes; one watchdog thread for the whole process looks at the running runs
// every few milliseconds and asks the context of each run past its budget to abort. The library
// lets another thread abort a context: the run stops at its next suspend point (a loop iteration, a
// script function call or the return of an application function) and Execute answers "aborted".
//
// Threads: CRun is made and destroyed on the thread that runs the script (the GUI thread, a model's
// own thread; never the audio thread, which runs no script). The watchdog thread only reads the clock
// and calls Abort on the context of a registered run. m_Lock guards the list of runs; only the
// threads that run scripts and the watchdog thread take it, each for a few instructions.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace AngelScript
{
class asIScriptContext;
}

namespace Morvane::AngelScriptEngine
{

class CScriptWatchdog
{
public:
    // One run of a script on a context, registered from construction to destruction. Made on the
    // stack of the running thread around Execute.
    class CRun
    {
    public:
        CRun(AngelScript::asIScriptContext& context, std::uint64_t budgetNanoseconds);
        ~CRun();
        CRun(const CRun&) = delete;
        CRun& operator=(const CRun&) = delete;

        // Whether the watchdog found the run past its budget and asked its context to abort.
        bool IsOverBudget() const { return m_OverBudget.load(std::memory_order_acquire); }

    private:
        friend class CScriptWatchdog;

        AngelScript::asIScriptContext& m_Context;
        std::uint64_t m_Start = 0;
        std::uint64_t m_Budget;
        std::atomic<bool> m_OverBudget{false};
        CRun* m_Previous = nullptr;
        CRun* m_Next = nullptr;
    };

    // The reading of the clock the budgets are measured on, in nanoseconds.
    static std::uint64_t Now();

private:
    CScriptWatchdog();
    ~CScriptWatchdog();
    CScriptWatchdog(const CScriptWatchdog&) = delete;
    CScriptWatchdog& operator=(const CScriptWatchdog&) = delete;

    static CScriptWatchdog& Get();

    void Add(CRun& run);
    void Remove(CRun& run);
    void Watch();

    std::mutex m_Lock;
    std::condition_variable m_Wake;
    CRun* m_First = nullptr;
    bool m_Idle = false;
    bool m_Stopping = false;
    std::thread m_Thread;
};

} // namespace Morvane::AngelScriptEngine
