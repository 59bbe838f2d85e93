/*
 * Locks a critical section several levels deep on one thread and probes it from another, then does
 * the same around a CAutoLock's scope.
 */
#include "Morvane/System/CCriticalSection.h"
#include "Morvane/Core/CAutoLock.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Morvane;

namespace
{

// The probe needs a thread of its own, since TryLock succeeds for the holder. A lock it gains is
// released on that same thread, so the probe leaves the section as it was.
bool TryLockFromAnotherThread(System::CCriticalSection& section)
{
    bool acquired = false;
    std::thread other(
        [&]
        {
            acquired = section.TryLock();
            if (acquired)
                section.Unlock();
        });
    other.join();
    return acquired;
}

} // namespace

TEST(CCriticalSection, HolderMayTakeItAgainAndOthersFailAtOnce)
{
    System::CCriticalSection section;
    section.Lock();
    EXPECT_TRUE(section.TryLock());
    section.Lock();
    EXPECT_FALSE(TryLockFromAnotherThread(section));
    // Three levels are held, from Lock, TryLock and Lock; these two unlocks leave one.
    section.Unlock();
    section.Unlock();
    // One level is still held: every lock needs its unlock.
    EXPECT_FALSE(TryLockFromAnotherThread(section));
    section.Unlock();
    EXPECT_TRUE(TryLockFromAnotherThread(section));
}

TEST(CAutoLock, HoldsTheLockForItsScope)
{
    System::CCriticalSection section;
    {
        Core::CAutoLock lock(section);
        EXPECT_FALSE(TryLockFromAnotherThread(section));
    }
    EXPECT_TRUE(TryLockFromAnotherThread(section));
}
