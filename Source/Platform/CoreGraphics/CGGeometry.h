#pragma once

// Affine transforms over the geometry records of Foundation. A transform maps (x, y) to
// (a x + c y + tx, b x + d y + ty).

#include "Platform/Foundation/NSGeometry.h"
#include "Platform/PlatformAPI.h"

namespace MvPlatform
{

struct CGAffineTransform
{
    CGFloat a, b, c, d, tx, ty;
};

MV_PLATFORM_API extern const CGAffineTransform CGAffineTransformIdentity;

MV_PLATFORM_API CGAffineTransform CGAffineTransformMake(CGFloat a, CGFloat b, CGFloat c, CGFloat d, CGFloat tx,
                                                        CGFloat ty);
// t1 applied first, then t2.
MV_PLATFORM_API CGAffineTransform CGAffineTransformConcat(CGAffineTransform t1, CGAffineTransform t2);
// A singular transform comes back unchanged.
MV_PLATFORM_API CGAffineTransform CGAffineTransformInvert(CGAffineTransform t);
MV_PLATFORM_API CGPoint CGPointApplyAffineTransform(CGPoint point, CGAffineTransform t);
// The bounding box of the transformed corners.
MV_PLATFORM_API CGRect CGRectApplyAffineTransform(CGRect rect, CGAffineTransform t);
// The empty rectangle when they do not meet; negative extents are normalised first.
MV_PLATFORM_API CGRect CGRectIntersection(CGRect r1, CGRect r2);
MV_PLATFORM_API CGRect CGRectStandardize(CGRect rect);
MV_PLATFORM_API bool CGRectIsEmpty(CGRect rect);

inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
{
    return NSMakeRect(x, y, width, height);
}

} // namespace MvPlatform
