#pragma once

#include <pthread.h>

namespace Morvane::System
{

// An auto-reset event: Set wakes one waiter, and the wait that sees the event set clears it, so
// each Set is consumed by exactly one Wait (a Set with nobody waiting lets the next Wait return at
// once). Any thread may call any operation; waits run on the monotonic clock.
class CWaitableEvent
{
public:
    explicit CWaitableEvent(bool set = false);
    CWaitableEvent(const CWaitableEvent&) = delete;
    CWaitableEvent& operator=(const CWaitableEvent&) = delete;
    virtual ~CWaitableEvent();

    // ms negative waits without limit. True when the wait consumed a Set; false when the time-out
    // passed first or the wait failed.
    bool Wait(int ms);
    // True when the wake-up call succeeded.
    bool Set();

private:
    pthread_cond_t m_Condition;
    pthread_mutex_t m_Mutex;
    bool m_Set;
};

} // namespace Morvane::System
