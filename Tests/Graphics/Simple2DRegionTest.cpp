/*
 * Drives a region through construction, moves, unions, intersections and cloning, and judges it by
 * its bounds and emptiness. Rectangles are x, y, width, height, so a far edge is the origin plus
 * the size. The last test also builds a region over a platform shape, which ties the region's
 * lifetime to that of the shape.
 */
#include "Morvane/Graphics/Simple2DRegion.h"
#include "Platform/Carbon/Carbon.h"
#include "Support/NativeWorldTest.h"

#include <memory>

using namespace Morvane::Graphics;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DVector;

namespace
{
using Simple2DRegionTest = Morvane::Tests::NativeWorldTest;
} // namespace

TEST_F(Simple2DRegionTest, CombinesAndMovesRectangles)
{
    CSimple2DRegion region(C2DRectangle(10, 20, 30, 40));
    EXPECT_EQ(region.GetBounds(), C2DRectangle(10, 20, 30, 40));
    region.Offset(C2DVector(5, -5));
    EXPECT_EQ(region.GetBounds(), C2DRectangle(15, 15, 30, 40));

    CSimple2DRegion square(C2DRectangle(0, 0, 100, 100));
    // Only a query: 90 to 110 is cut at the square's edge of 100, leaving 10, and the square keeps
    // its bounds.
    EXPECT_EQ(square.GetIntersectionBounds(C2DRectangle(90, 90, 20, 20)), C2DRectangle(90, 90, 10, 10));
    EXPECT_EQ(square.GetBounds(), C2DRectangle(0, 0, 100, 100));
    // Unlike the query above, this shrinks the region itself.
    square.Intersect(C2DRectangle(50, 50, 100, 100));
    EXPECT_EQ(square.GetBounds(), C2DRectangle(50, 50, 50, 50));

    CSimple2DRegion pair(C2DRectangle(0, 0, 10, 10));
    pair.Union(C2DRectangle(20, 0, 10, 10));
    EXPECT_EQ(pair.GetBounds(), C2DRectangle(0, 0, 30, 10));
    // The gap between the two is not part of the region.
    EXPECT_EQ(pair.GetIntersectionBounds(C2DRectangle(12, 0, 6, 10)), C2DRectangle(0, 0, 0, 0));
}

TEST_F(Simple2DRegionTest, EmptyRegionsAndTheirClonesAreEmpty)
{
    CSimple2DRegion zero(C2DRectangle(0, 0, 0, 0));
    CSimple2DRegion none(nullptr, true);
    for (const CSimple2DRegion* region : {&zero, &none})
    {
        EXPECT_TRUE(region->IsEmpty());
        // The caller owns the clone, hence the unique_ptr.
        std::unique_ptr<ISimple2DRegion> clone(region->Clone());
        EXPECT_TRUE(clone->IsEmpty());
        EXPECT_EQ(clone->GetBounds(), C2DRectangle(0, 0, 0, 0));
    }
    // With a null shape these calls must do nothing and leave the region empty.
    none.Intersect(C2DRectangle(0, 0, 5, 5));
    none.Offset(C2DVector(1, 1));
    EXPECT_EQ(none.GetIntersectionBounds(C2DRectangle(0, 0, 5, 5)), C2DRectangle(0, 0, 0, 0));
}

TEST_F(Simple2DRegionTest, CloneIsIndependentAndAnUnownedShapeSurvives)
{
    const MvPlatform::CGRect rect = MvPlatform::CGRectMake(0, 0, 8, 8);
    MvPlatform::HIMutableShapeRef shape = MvPlatform::HIShapeCreateMutableWithRect(&rect);
    {
        // Passing false leaves the shape with the test, which reads it after the region is
        // destroyed.
        CSimple2DRegion region(shape, false);
        std::unique_ptr<ISimple2DRegion> clone(region.Clone());
        // A clone sharing the mutable shape would cut the region to 2 by 2 as well.
        clone->Intersect(C2DRectangle(0, 0, 2, 2));
        EXPECT_EQ(region.GetBounds(), C2DRectangle(0, 0, 8, 8));
    }
    MvPlatform::CGRect bounds{};
    MvPlatform::HIShapeGetBounds(shape, &bounds);
    EXPECT_EQ(bounds.size.width, 8);
    MvPlatform::CFRelease(shape);
}
