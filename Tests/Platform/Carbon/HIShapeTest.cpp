/*
 * Checks HIShape regions built from rectangles: fractional edges become whole ones, and two shapes
 * combine into a third while the inputs stay as they were. Results are read back through the
 * bounding box and the emptiness check.
 */
#include "Platform/Carbon/Carbon.h"
#include "Support/NativeWorldTest.h"

using namespace MvPlatform;

namespace
{
using HIShapeTest = Morvane::Tests::NativeWorldTest;

CGRect Bounds(HIShapeRef shape)
{
    CGRect bounds{};
    HIShapeGetBounds(shape, &bounds);
    return bounds;
}
} // namespace

TEST_F(HIShapeTest, FractionalRectanglesRoundOutward)
{
    // x runs from 0.5 to 2.5 and y from 1.25 to 3.25. Low edges round down and high edges up,
    // giving 0 to 3 and 1 to 4.
    const CGRect rect = CGRectMake(0.5, 1.25, 2, 2);
    HIMutableShapeRef shape = HIShapeCreateMutableWithRect(&rect);
    const CGRect bounds = Bounds(shape);
    EXPECT_EQ(bounds.origin.x, 0);
    EXPECT_EQ(bounds.origin.y, 1);
    EXPECT_EQ(bounds.size.width, 3);
    EXPECT_EQ(bounds.size.height, 3);
    CFRelease(shape);
}

TEST_F(HIShapeTest, CombinesIntoAThirdShapeAndReportsEmptiness)
{
    const CGRect left = CGRectMake(0, 0, 10, 10);
    const CGRect right = CGRectMake(20, 0, 10, 10);
    HIMutableShapeRef a = HIShapeCreateMutableWithRect(&left);
    HIMutableShapeRef b = HIShapeCreateMutableWithRect(&right);
    HIMutableShapeRef result = HIShapeCreateMutableCopy(a);
    EXPECT_EQ(HIShapeIntersect(a, b, result), noErr);
    EXPECT_TRUE(HIShapeIsEmpty(result));
    EXPECT_EQ(HIShapeUnion(a, b, result), noErr);
    // The box also spans the gap between the two squares, from 0 to 30.
    EXPECT_EQ(Bounds(result).size.width, 30);
    EXPECT_EQ(HIShapeOffset(result, -5, 2), noErr);
    EXPECT_EQ(Bounds(result).origin.x, -5);
    EXPECT_EQ(Bounds(result).origin.y, 2);
    EXPECT_EQ(Bounds(a).size.width, 10); // inputs unchanged
    EXPECT_EQ(HIShapeUnion(a, nullptr, result), paramErr);
    CFRelease(a);
    CFRelease(b);
    CFRelease(result);
}
