/*
 * Wraps a pthread mutex whose recursion and priority inheritance are chosen once, in the
 * constructor.
 */
#include "Morvane/System/CCriticalSection.h"

namespace Morvane::System
{

CCriticalSection::CCriticalSection()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT);
    pthread_mutex_init(&m_Mutex, &attributes);
    // The initialized mutex no longer depends on the attribute object.
    pthread_mutexattr_destroy(&attributes);
}

void CCriticalSection::Lock()
{
    pthread_mutex_lock(&m_Mutex);
}

void CCriticalSection::Unlock()
{
    pthread_mutex_unlock(&m_Mutex);
}

CCriticalSection::~CCriticalSection()
{
    pthread_mutex_destroy(&m_Mutex);
}

bool CCriticalSection::TryLock()
{
    // Any error code, not just a busy mutex, reads as false.
    return pthread_mutex_trylock(&m_Mutex) == 0;
}

} // namespace Morvane::System
