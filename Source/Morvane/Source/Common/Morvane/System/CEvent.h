#pragma once

#include <pthread.h>
#include <time.h>

namespace Morvane::System
{

// The absolute deadline of a wait of ms milliseconds from now (seconds and microseconds of the
// monotonic clock); the nanoseconds carry into the seconds when they reach one second.
timespec ComputeWaitDeadline(time_t nowSeconds, long nowMicroseconds, int ms);

// A manual-reset event: Set wakes every waiter and stays set until Reset; a wait never clears it.
// Any thread may call any operation. Waits run on the monotonic clock, so a change of the wall
// clock does not stretch or shorten them.
class CEvent
{
public:
    explicit CEvent(bool set = false);
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;
    virtual ~CEvent();

    // ms negative waits without limit. True when the event is set; false when the time-out
    // passed first or the wait failed.
    bool Wait(int ms);
    // True when the wake-up call succeeded.
    bool Set();
    void Reset();

private:
    pthread_cond_t m_Condition;
    pthread_mutex_t m_Mutex;
    bool m_Set;
};

namespace EventDetail
{

// Builds a condition variable that measures timed waits on the monotonic clock.
void InitMonotonicCondition(pthread_cond_t& condition);

// With the mutex held, waits until flag is true or ms elapse (ms negative: no limit). Returns 0
// when the flag is true, ETIMEDOUT on a time-out, or the error of the condition wait.
int WaitForFlag(pthread_cond_t& condition, pthread_mutex_t& mutex, const bool& flag, int ms);

} // namespace EventDetail

} // namespace Morvane::System
