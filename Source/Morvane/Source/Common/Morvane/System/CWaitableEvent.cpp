#include "Morvane/System/CWaitableEvent.h"

#include "Morvane/System/CEvent.h"

namespace Morvane::System
{

CWaitableEvent::CWaitableEvent(bool set) : m_Set(set)
{
    EventDetail::InitMonotonicCondition(m_Condition);
    pthread_mutex_init(&m_Mutex, nullptr);
}

CWaitableEvent::~CWaitableEvent()
{
    pthread_cond_destroy(&m_Condition);
    pthread_mutex_destroy(&m_Mutex);
}

bool CWaitableEvent::Wait(int ms)
{
    pthread_mutex_lock(&m_Mutex);
    int result = EventDetail::WaitForFlag(m_Condition, m_Mutex, m_Set, ms);
    if (result == 0)
        m_Set = false;
    pthread_mutex_unlock(&m_Mutex);
    return result == 0;
}

bool CWaitableEvent::Set()
{
    pthread_mutex_lock(&m_Mutex);
    m_Set = true;
    int result = pthread_cond_signal(&m_Condition);
    pthread_mutex_unlock(&m_Mutex);
    return result == 0;
}

} // namespace Morvane::System
