/*
 * Checks Mach time, sysctlbyname and an atomic add, comparing the results with clock_gettime,
 * sysconf and plain sums, and failed sysctl calls with the errno they must set.
 */
#include "Platform/libSystem/libSystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <unistd.h>

using namespace MvPlatform;

TEST(MachTime, TimeBaseIsNanoseconds)
{
    mach_timebase_info_data_t info{0, 0};
    EXPECT_EQ(KERN_SUCCESS, mach_timebase_info(&info));
    // A ratio of 1 to 1 means that a tick is a nanosecond, which lets the next test compare ticks
    // with clock_gettime directly.
    EXPECT_EQ(1u, info.numer);
    EXPECT_EQ(1u, info.denom);
    EXPECT_EQ(KERN_INVALID_ARGUMENT, mach_timebase_info(nullptr));
}

TEST(MachTime, AbsoluteTimeFollowsTheMonotonicClock)
{
    timespec before{};
    clock_gettime(CLOCK_MONOTONIC, &before);
    uint64_t first = mach_absolute_time();
    uint64_t second = mach_absolute_time();
    EXPECT_LE(first, second);
    uint64_t beforeNs = static_cast<uint64_t>(before.tv_sec) * 1000000000u + before.tv_nsec;
    EXPECT_LE(beforeNs, first);
}

TEST(Sysctl, LogicalCPUCountIsTheOnlineProcessorCount)
{
    int count = 0;
    size_t length = sizeof(count);
    ASSERT_EQ(0, sysctlbyname("hw.logicalcpu", &count, &length, nullptr, 0));
    EXPECT_EQ(sizeof(int), length);
    EXPECT_EQ(sysconf(_SC_NPROCESSORS_ONLN), count);
    EXPECT_GE(count, 1);
}

TEST(Sysctl, NullBufferAsksForTheSize)
{
    size_t length = 0;
    ASSERT_EQ(0, sysctlbyname("hw.logicalcpu", nullptr, &length, nullptr, 0));
    EXPECT_EQ(sizeof(int), length);
}

TEST(Sysctl, FailuresSetErrno)
{
    struct Case
    {
        const char* name;
        size_t length;
        bool write;
        int error;
    };
    // The value is an int that can only be read: a buffer one byte too short gives ENOMEM, and
    // passing a new value gives EPERM.
    const Case cases[] = {
        {"hw.ncpu.unknown", sizeof(int), false, ENOENT},
        {"", sizeof(int), false, ENOENT},
        {"hw.logicalcpu", sizeof(int) - 1, false, ENOMEM},
        {"hw.logicalcpu", sizeof(int), true, EPERM},
        {nullptr, sizeof(int), false, EINVAL},
    };
    for (const Case& c : cases)
    {
        // No processor count is negative, so finding -7 afterwards shows that the failed call left
        // the buffer alone.
        int value = -7;
        int newValue = 3;
        size_t length = c.length;
        // Cleared for each row, or an error left by the row before could pass for this one: the
        // first two both expect ENOENT.
        errno = 0;
        EXPECT_EQ(-1, sysctlbyname(c.name, &value, &length, c.write ? &newValue : nullptr,
                                   c.write ? sizeof(newValue) : 0))
            << (c.name ? c.name : "(null)");
        EXPECT_EQ(c.error, errno) << (c.name ? c.name : "(null)");
        EXPECT_EQ(-7, value);
    }
    int value = 0;
    errno = 0;
    EXPECT_EQ(-1, sysctlbyname("hw.logicalcpu", &value, nullptr, nullptr, 0));
    EXPECT_EQ(EINVAL, errno);
}

TEST(OSAtomicTest, AddReturnsTheNewValueAndLosesNoAddsBetweenThreads)
{
    volatile int32_t value = 5;
    EXPECT_EQ(MvPlatform::OSAtomicAdd32Barrier(3, &value), 8);
    EXPECT_EQ(MvPlatform::OSAtomicAdd32Barrier(-8, &value), 0);
    // The value is back at 0 here, so two threads adding one a million times each must reach
    // exactly 2000000. An add that was not atomic could lose steps when both threads read the same
    // old value.
    auto addMillion = [&value] {
        for (int i = 0; i < 1000000; ++i)
        {
            MvPlatform::OSAtomicAdd32Barrier(1, &value);
        }
    };
    std::thread first(addMillion);
    std::thread second(addMillion);
    first.join();
    second.join();
    EXPECT_EQ(value, 2000000);
}
