#pragma once

// Points, sizes and rectangles, in points with double precision. CoreGraphics uses the same
// records under its own names.

namespace MvPlatform
{

typedef double CGFloat;

struct NSPoint
{
    CGFloat x;
    CGFloat y;
};

struct NSSize
{
    CGFloat width;
    CGFloat height;
};

struct NSRect
{
    NSPoint origin;
    NSSize size;
};

typedef NSPoint CGPoint;
typedef NSSize CGSize;
typedef NSRect CGRect;

inline NSRect NSMakeRect(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
{
    return NSRect{NSPoint{x, y}, NSSize{width, height}};
}

} // namespace MvPlatform
