/*
 * Checks the two-step use of _NSGetExecutablePath, a size query and then a copy, against the path
 * that /proc gives for the running process.
 */
#include "Platform/libSystem/libSystem.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

using namespace MvPlatform;

TEST(ExecutablePath, SizeQueryThenCopyGivesTheProcessExecutable)
{
    uint32_t size = 0;
    EXPECT_EQ(-1, _NSGetExecutablePath(nullptr, &size));
    ASSERT_GT(size, 1u);

    // The size includes the terminating zero, so one byte less is refused, and the size needed is
    // written back.
    std::vector<char> tooSmall(size - 1, 'x');
    uint32_t smallSize = size - 1;
    EXPECT_EQ(-1, _NSGetExecutablePath(tooSmall.data(), &smallSize));
    EXPECT_EQ(size, smallSize);

    std::vector<char> buffer(size, 'x');
    EXPECT_EQ(0, _NSGetExecutablePath(buffer.data(), &size));
    EXPECT_EQ('\0', buffer[size - 1]);

    char expected[PATH_MAX];
    ASSERT_NE(nullptr, realpath("/proc/self/exe", expected));
    EXPECT_EQ(std::string(expected), std::string(buffer.data()));
}

TEST(ExecutablePath, NullSizeIsRefused)
{
    char buffer[16];
    EXPECT_EQ(-1, _NSGetExecutablePath(buffer, nullptr));
}
