/*
 * Checks the small geometry types by building values, applying one operation and comparing the
 * result component by component. Rectangles are written as plain position and size records; one
 * helper turns a record into the real type, the other compares the real type against a record, so
 * a failure shows which component differs. The expected numbers fix a shared convention: a
 * rectangle covers its left and top edges but not its right and bottom ones.
 */
#include "Morvane/Core/C2DRectangle.h"

#include <gtest/gtest.h>

using namespace Morvane::Core;

namespace
{

struct SRect
{
    int x, y, width, height;
};

void ExpectRect(const C2DRectangle& actual, SRect expected)
{
    EXPECT_EQ(actual.GetX(), expected.x);
    EXPECT_EQ(actual.GetY(), expected.y);
    EXPECT_EQ(actual.GetWidth(), expected.width);
    EXPECT_EQ(actual.GetHeight(), expected.height);
}

C2DRectangle Make(SRect r)
{
    return C2DRectangle(r.x, r.y, r.width, r.height);
}

} // namespace

TEST(C2DRectangleTest, FromCornersCountsBothCornersAsInside)
{
    // Both corners belong to the rectangle, so the width is 2 - 2 + 1 = 1; on the next line it is
    // 4 - 5 + 1 = 0.
    ExpectRect(C2DRectangle(C2DPoint(2, 3), C2DPoint(2, 3)), {2, 3, 1, 1});
    ExpectRect(C2DRectangle(C2DPoint(5, 5), C2DPoint(4, 4)), {5, 5, 0, 0});
    ExpectRect(C2DRectangle(C2DPoint(1, 2), C2DSize(3, 4)), {1, 2, 3, 4});
}

TEST(C2DRectangleTest, IntersectionClampsDisjointRectanglesAtTheLargerCorner)
{
    struct Case
    {
        SRect a, b, expected;
    };
    // In the first case the left edge is max(0, 20) = 20 and the right edge min(10, 25) = 10; the
    // width of -10 becomes 0 while the position stays at 20.
    const Case cases[] = {
        {{0, 0, 10, 10}, {20, 20, 5, 5}, {20, 20, 0, 0}},
        {{0, 0, 10, 10}, {5, 2, 10, 3}, {5, 2, 5, 3}},
        {{0, 0, 10, 10}, {2, 2, 3, 3}, {2, 2, 3, 3}},
    };
    for (const Case& c : cases)
    {
        ExpectRect(Make(c.a).GetIntersection(Make(c.b)), c.expected);
    }
}

TEST(C2DRectangleTest, UnionKeepsThePositionOfAnEmptyRectangle)
{
    C2DRectangle r(10, 10, 5, 5);
    // An empty operand still pulls the corner to (0, 0); the far edges stay at 10 + 5 = 15.
    r.Unite(C2DRectangle(0, 0, 0, 0));
    ExpectRect(r, {0, 0, 15, 15});
    r.Unite(C2DRectangle(20, 1, 2, 2));
    ExpectRect(r, {0, 0, 22, 15});
}

TEST(C2DRectangleTest, SubtractionCutsOnlyWhatLeavesOneRectangle)
{
    struct Case
    {
        // A cut has to span the full width or height and reach an edge, or the rectangle stays
        // whole. The covering cut ends at -1 + 20 = 19, so y becomes 19 and the height is held at
        // 0.
        SRect cut, expected;
    };
    // Always subtracted from (0, 0, 10, 10).
    const Case cases[] = {
        {{0, 0, 10, 5}, {0, 5, 10, 5}},     // upper part
        {{0, 5, 10, 10}, {0, 0, 10, 5}},    // lower part
        {{-2, 0, 6, 10}, {4, 0, 6, 10}},    // left part
        {{6, -1, 10, 12}, {0, 0, 6, 10}},   // right part
        {{3, 0, 4, 10}, {0, 0, 10, 10}},    // would split it in two
        {{2, 2, 3, 3}, {0, 0, 10, 10}},     // would leave a hole
        {{20, 20, 5, 5}, {0, 0, 10, 10}},   // does not touch it
        {{0, 10, 10, 5}, {0, 0, 10, 10}},   // only touches the bottom edge
        {{-1, -1, 20, 20}, {0, 19, 10, 0}}, // covers it completely
    };
    for (const Case& c : cases)
    {
        C2DRectangle r(0, 0, 10, 10);
        r.Subtract(Make(c.cut));
        ExpectRect(r, c.expected);
    }
}

TEST(C2DRectangleTest, ContainsExcludesTheRightAndBottomEdges)
{
    const C2DRectangle r(0, 0, 10, 10);
    EXPECT_FALSE(r.Contains(C2DPoint(10, 5)));
    EXPECT_FALSE(r.Contains(C2DPoint(5, 10)));
    EXPECT_FALSE(r.Contains(C2DPoint(-1, 5)));
    EXPECT_TRUE(r.Contains(C2DPoint(9, 9)));
    EXPECT_TRUE(r.Contains(C2DPoint(0, 0)));
}

TEST(C2DRectangleTest, NormalizeCoversTheSamePixels)
{
    // A negative size extends left and up: 10 - 4 = 6 and 10 - 6 = 4. The second call must change
    // nothing.
    C2DRectangle r(10, 10, -4, -6);
    ExpectRect(r.Normalize(), {6, 4, 4, 6});
    ExpectRect(r.Normalize(), {6, 4, 4, 6});
}

TEST(C2DRectangleTest, MovingShiftsEveryShape)
{
    // A vector made from two points is the second minus the first.
    const C2DVector offset(C2DPoint(1, 1), C2DPoint(4, -1));
    EXPECT_EQ(offset, C2DVector(3, -2));

    C2DRectangle r(1, 2, 3, 4);
    r += offset;
    ExpectRect(r, {4, 0, 3, 4});

    C2DPoint p(1, 1);
    p += offset;
    EXPECT_EQ(p, C2DPoint(4, -1));

    C2DSegment s(C2DPoint(0, 0), C2DPoint(2, 2));
    s += offset;
    EXPECT_EQ(s.GetFirst(), C2DPoint(3, -2));
    EXPECT_EQ(s.GetSecond(), C2DPoint(5, 0));

    C2DVector back = offset;
    EXPECT_EQ(back.Negate(), C2DVector(-3, 2));
}

TEST(C2DRectangleTest, CircleBoundingBoxSpansTheDiameter)
{
    C2DCircle c(C2DPoint(10, 20), 3);
    ExpectRect(c.GetBoundingRectangle(), {7, 17, 6, 6});
    c += C2DVector(1, 1);
    ExpectRect(c.GetBoundingRectangle(), {8, 18, 6, 6});
}

TEST(C2DRectangleTest, InequalityLooksAtEveryComponent)
{
    EXPECT_NE(C2DSize(1, 2), C2DSize(1, 3));
    EXPECT_NE(C2DSize(1, 2), C2DSize(0, 2));
    EXPECT_EQ(C2DSize(1, 2), C2DSize(1, 2));
    EXPECT_NE(C2DPoint(1, 2), C2DPoint(1, 3));
    EXPECT_EQ(C2DDoublePoint(0.5, 1.5), C2DDoublePoint(0.5, 1.5));
    EXPECT_NE(C2DRectangle(0, 0, 1, 1), C2DRectangle(0, 0, 1, 2));
}
