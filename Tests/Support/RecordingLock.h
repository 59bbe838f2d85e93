#pragma once

#include "Morvane/Core/ILock.h"

// A lock that takes nothing and records how it is used: how often it was taken and how deep it is held
// right now, so that a test can show which operations run under an object's lock and that its
// listeners run while the lock is held.

namespace Morvane::Tests
{

class CRecordingLock : public Morvane::Core::ILock
{
public:
    void Lock() override
    {
        ++m_LockCount;
        ++m_Depth;
    }
    void Unlock() override { --m_Depth; }

    bool IsHeld() const { return m_Depth > 0; }

    int m_LockCount = 0;
    int m_Depth = 0;
};

} // namespace Morvane::Tests
