#pragma once

#include "Morvane/Core/ILock.h"

namespace Morvane::Core
{

// Scoped lock: takes the lock when built and releases it when destroyed.
class CAutoLock
{
public:
    explicit CAutoLock(ILock& lock) : m_Lock(lock) { m_Lock.Lock(); }
    explicit CAutoLock(ILock* lock) : CAutoLock(*lock) {}
    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;
    virtual ~CAutoLock() { m_Lock.Unlock(); }

private:
    ILock& m_Lock;
};

} // namespace Morvane::Core
