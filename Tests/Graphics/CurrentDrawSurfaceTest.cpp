/*
 * Checks the slot that holds the current draw surface. Each set returns the previous surface, and
 * setting that value again closes the bracket just opened. A token from
 * GetCurrentDrawSurfaceBracket identifies one bracket, and IsDrawSurfaceBracketOpen tells whether
 * it still runs. The slot outlives a test, so both tests unwind it to null.
 */
#include "Morvane/Graphics/CurrentDrawSurface.h"

#include <gtest/gtest.h>

namespace Morvane::Tests
{
namespace
{

using namespace Morvane::Graphics;

// Stand-ins for surfaces: the slot never looks behind the pointers.
IDrawSurface* FakeSurface(int n)
{
    // Indices run up to kMaxOpenBrackets + 1, hence the + 2. Being static, the array gives the
    // same pointer for the same n.
    static char storage[kMaxOpenBrackets + 2];
    return reinterpret_cast<IDrawSurface*>(&storage[n]);
}

TEST(CurrentDrawSurface, BracketsRestoreTheOuterSurface)
{
    EXPECT_EQ(GetCurrentDrawSurface(), nullptr);
    EXPECT_EQ(GetCurrentDrawSurfaceBracket(), 0u);

    IDrawSurface* outerPrevious = SetCurrentDrawSurface(FakeSurface(1));
    EXPECT_EQ(outerPrevious, nullptr);
    const std::uint64_t outer = GetCurrentDrawSurfaceBracket();
    EXPECT_NE(outer, 0u);

    IDrawSurface* innerPrevious = SetCurrentDrawSurface(FakeSurface(2));
    EXPECT_EQ(innerPrevious, FakeSurface(1));
    const std::uint64_t inner = GetCurrentDrawSurfaceBracket();
    EXPECT_NE(inner, outer);
    EXPECT_TRUE(IsDrawSurfaceBracketOpen(outer));
    EXPECT_TRUE(IsDrawSurfaceBracketOpen(inner));

    // Handing back the returned surface resumes the outer bracket under its old token instead of
    // opening a third one.
    EXPECT_EQ(SetCurrentDrawSurface(innerPrevious), FakeSurface(2));
    EXPECT_EQ(GetCurrentDrawSurface(), FakeSurface(1));
    EXPECT_EQ(GetCurrentDrawSurfaceBracket(), outer);
    EXPECT_FALSE(IsDrawSurfaceBracketOpen(inner));

    SetCurrentDrawSurface(outerPrevious);
    EXPECT_EQ(GetCurrentDrawSurface(), nullptr);
    EXPECT_FALSE(IsDrawSurfaceBracketOpen(outer));
    EXPECT_FALSE(IsDrawSurfaceBracketOpen(0));

    // The same surface current again is a new bracket: what was made in the first one stays closed.
    SetCurrentDrawSurface(FakeSurface(1));
    EXPECT_NE(GetCurrentDrawSurfaceBracket(), outer);
    SetCurrentDrawSurface(nullptr);
}

TEST(CurrentDrawSurface, TooDeepBracketsForgetTheOldestOnes)
{
    std::uint64_t tokens[kMaxOpenBrackets + 1];
    IDrawSurface* previous[kMaxOpenBrackets + 1];
    // Opens one bracket more than the limit, so exactly the first token drops out.
    for (int i = 0; i <= kMaxOpenBrackets; ++i)
    {
        previous[i] = SetCurrentDrawSurface(FakeSurface(i + 1));
        tokens[i] = GetCurrentDrawSurfaceBracket();
    }
    EXPECT_FALSE(IsDrawSurfaceBracketOpen(tokens[0]));
    EXPECT_TRUE(IsDrawSurfaceBracketOpen(tokens[1]));
    EXPECT_TRUE(IsDrawSurfaceBracketOpen(tokens[kMaxOpenBrackets]));
    // Unwinds in reverse order; previous[0] is the null found at the start.
    for (int i = kMaxOpenBrackets; i >= 0; --i)
    {
        SetCurrentDrawSurface(previous[i]);
    }
    EXPECT_EQ(GetCurrentDrawSurface(), nullptr);
    EXPECT_FALSE(IsDrawSurfaceBracketOpen(tokens[1]));
}

} // namespace
} // namespace Morvane::Tests
