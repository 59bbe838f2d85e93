/*
 * Implements a flag guarded by a mutex, with a condition variable to wake its waiters. Set and
 * Reset change the flag under that mutex, and Wait holds it while WaitForFlag checks the flag and
 * sleeps, so a Set cannot slip in between the check and the sleep.
 */
#include "Morvane/System/CEvent.h"

#include <cerrno>

namespace Morvane::System
{

timespec ComputeWaitDeadline(time_t nowSeconds, long nowMicroseconds, int ms)
{
    timespec deadline{};
    deadline.tv_sec = nowSeconds + ms / 1000;
    // With 900000 microseconds and 1250 ms this gives 1150000000 ns, which carries to 150000000 ns
    // and two seconds past nowSeconds.
    deadline.tv_nsec = nowMicroseconds * 1000 + static_cast<long>(ms % 1000) * 1000000;
    if (deadline.tv_nsec >= 1000000000)
    {
        deadline.tv_nsec -= 1000000000;
        deadline.tv_sec += 1;
    }
    return deadline;
}

namespace EventDetail
{

void InitMonotonicCondition(pthread_cond_t& condition)
{
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
    pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    pthread_cond_init(&condition, &attributes);
    pthread_condattr_destroy(&attributes);
}

int WaitForFlag(pthread_cond_t& condition, pthread_mutex_t& mutex, const bool& flag, int ms)
{
    if (ms < 0)
    {
        // Condition waits can wake spuriously, so the flag decides, not the wake-up.
        while (!flag)
        {
            int result = pthread_cond_wait(&condition, &mutex);
            if (result != 0)
                return result;
        }
        return 0;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The deadline is absolute and computed once, so repeated wake-ups do not lengthen the wait.
    // It must use the clock chosen in InitMonotonicCondition.
    timespec deadline = ComputeWaitDeadline(now.tv_sec, now.tv_nsec / 1000, ms);
    while (!flag)
    {
        int result = pthread_cond_timedwait(&condition, &mutex, &deadline);
        // The mutex is held again here, so a flag set just as the time ran out still counts as
        // success.
        if (result == ETIMEDOUT)
            return flag ? 0 : ETIMEDOUT;
        if (result != 0)
            return result;
    }
    return 0;
}

} // namespace EventDetail

CEvent::CEvent(bool set) : m_Set(set)
{
    EventDetail::InitMonotonicCondition(m_Condition);
    pthread_mutex_init(&m_Mutex, nullptr);
}

CEvent::~CEvent()
{
    pthread_cond_destroy(&m_Condition);
    pthread_mutex_destroy(&m_Mutex);
}

bool CEvent::Wait(int ms)
{
    pthread_mutex_lock(&m_Mutex);
    int result = EventDetail::WaitForFlag(m_Condition, m_Mutex, m_Set, ms);
    pthread_mutex_unlock(&m_Mutex);
    return result == 0;
}

bool CEvent::Set()
{
    pthread_mutex_lock(&m_Mutex);
    m_Set = true;
    int result = pthread_cond_broadcast(&m_Condition);
    pthread_mutex_unlock(&m_Mutex);
    return result == 0;
}

void CEvent::Reset()
{
    pthread_mutex_lock(&m_Mutex);
    m_Set = false;
    pthread_mutex_unlock(&m_Mutex);
}

} // namespace Morvane::System
