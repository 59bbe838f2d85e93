/*
 * Checks that an empty graphic hits just the points inside its area, and those only when built
 * hit-testable, and that its transparency is fixed at construction.
 */
#include "Morvane/Graphics/C2DEmptyGraphics.h"

#include <gtest/gtest.h>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DSize;
using Morvane::Graphics::C2DEmptyGraphics;

namespace
{

struct SHitCase
{
    C2DSize m_Size;
    bool m_HitTestable;
    C2DPoint m_Point;
    bool m_Hit;
};

TEST(C2DEmptyGraphicsTest, HitsOnlyInsideItsAreaWhenHitTestable)
{
    // A 10 × 10 area covers 0 to 9 on both axes, so (9, 9) hits and (10, 0) does not; a 0 × 0 area
    // does not even contain its origin.
    const SHitCase cases[] = {
        {{10, 10}, true, {0, 0}, true},   {{10, 10}, true, {9, 9}, true},   {{10, 10}, true, {10, 0}, false},
        {{10, 10}, true, {-1, 5}, false}, {{10, 10}, true, {5, 10}, false}, {{0, 0}, true, {0, 0}, false},
        {{10, 10}, false, {5, 5}, false},
    };
    for (const SHitCase& row : cases)
    {
        C2DEmptyGraphics graphics(true, row.m_HitTestable);
        graphics.SetSize(row.m_Size);
        EXPECT_EQ(row.m_Hit, graphics.HitTest(row.m_Point))
            << row.m_Size.GetWidth() << "x" << row.m_Size.GetHeight() << " at " << row.m_Point.GetX() << ","
            << row.m_Point.GetY() << (row.m_HitTestable ? "" : " not hit-testable");
    }
}

TEST(C2DEmptyGraphicsTest, ReportsTransparencyAsBuiltAndAcceptsAnyOpacity)
{
    C2DEmptyGraphics opaque(false, false);
    C2DEmptyGraphics clear(true, false);
    EXPECT_FALSE(opaque.IsTransparent());
    EXPECT_TRUE(clear.IsTransparent());
    // The call reports success, yet the graphic stays opaque.
    EXPECT_TRUE(opaque.SetOpacity(0.25));
    EXPECT_FALSE(opaque.IsTransparent());
}

} // namespace
