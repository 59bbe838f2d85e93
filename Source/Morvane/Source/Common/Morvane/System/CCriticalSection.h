#pragma once

#include "Morvane/Core/ILock.h"

#include <pthread.h>

namespace Morvane::System
{

// The framework's lock: a recursive, priority-inheriting POSIX mutex. The thread that holds it may
// take it again (each Lock needs its Unlock), so code holding a section may call code that takes
// it. Any thread may use it; it must not be held when destroyed.
class CCriticalSection : public virtual Core::ILock
{
public:
    CCriticalSection();
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    void Lock() override;
    void Unlock() override;
    ~CCriticalSection() override;
    // True when the section was free or is already held by the caller (then it needs its Unlock);
    // false at once when another thread holds it.
    virtual bool TryLock();

private:
    pthread_mutex_t m_Mutex;
};

} // namespace Morvane::System
