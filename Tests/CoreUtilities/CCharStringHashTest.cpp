/*
 * Pins the hash to published FNV-1a results and checks that the equality functors used beside it
 * compare characters, not pointers.
 */
#include "Morvane/CoreUtilities/CCharStringHash.h"

#include <gtest/gtest.h>

using Morvane::Core::CCharString;
using Morvane::CoreUtilities::CCharEquals;
using Morvane::CoreUtilities::CCharStringEquals;
using Morvane::CoreUtilities::CCharStringHash;

TEST(CharStringHash, IsFnv1aOverTheTextBytes)
{
    const CCharStringHash hash;
    // A default string and "" must hash alike, because they also compare equal below; no bytes
    // leave the FNV offset basis.
    EXPECT_EQ(hash(CCharString()), 2166136261u);
    EXPECT_EQ(hash(CCharString("")), 2166136261u);
    EXPECT_EQ(hash(CCharString("a")), 0xE40C292Cu);
    EXPECT_EQ(hash(CCharString("foobar")), 0xBF9CF968u);
}

TEST(CharStringHash, EqualityFunctorsCompareText)
{
    EXPECT_TRUE(CCharStringEquals()(CCharString("ab"), CCharString("ab")));
    EXPECT_FALSE(CCharStringEquals()(CCharString("ab"), CCharString("aB")));
    EXPECT_TRUE(CCharStringEquals()(CCharString(), CCharString("")));
    // A separate array guarantees an address different from the literal's.
    char left[] = "key";
    EXPECT_TRUE(CCharEquals()(left, "key"));
    EXPECT_FALSE(CCharEquals()(left, "keys"));
}
