#pragma once

// Shapes: areas of the plane made of rectangles, over pixman regions of integer rectangles.
// Fractional input is rounded outward to whole units (a rectangle covers every unit square it
// touches), so a shape never loses area. Shapes are runtime objects released with CFRelease.

#include "Platform/CoreGraphics/CoreGraphics.h"

#include <pixman.h>

namespace MvPlatform
{

typedef int32_t OSStatus;
// The general result codes, which AudioToolbox shares: whichever header comes first defines them.
#ifndef MV_PLATFORM_GENERAL_RESULT_CODES
#define MV_PLATFORM_GENERAL_RESULT_CODES
enum : OSStatus
{
    noErr = 0,
    paramErr = -50,
};
#endif

class MV_PLATFORM_API HIShape : public NSObject
{
    MV_BUILTIN_CLASS(HIShape)

public:
    pixman_region32_t region;
    ~HIShape() override;

private:
    HIShape();
};
typedef const HIShape* HIShapeRef;
typedef HIShape* HIMutableShapeRef;

MV_PLATFORM_API HIMutableShapeRef HIShapeCreateMutableWithRect(const CGRect* rect);
MV_PLATFORM_API HIMutableShapeRef HIShapeCreateMutableCopy(HIShapeRef shape);
// result may be one of the inputs.
MV_PLATFORM_API OSStatus HIShapeIntersect(HIShapeRef a, HIShapeRef b, HIMutableShapeRef result);
MV_PLATFORM_API OSStatus HIShapeUnion(HIShapeRef a, HIShapeRef b, HIMutableShapeRef result);
// Offsets are rounded to whole units.
MV_PLATFORM_API OSStatus HIShapeOffset(HIMutableShapeRef shape, CGFloat dx, CGFloat dy);
// The empty rectangle for an empty shape.
MV_PLATFORM_API CGRect* HIShapeGetBounds(HIShapeRef shape, CGRect* bounds);
MV_PLATFORM_API Boolean HIShapeIsEmpty(HIShapeRef shape);

} // namespace MvPlatform
