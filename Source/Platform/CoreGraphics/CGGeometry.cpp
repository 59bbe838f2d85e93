/*
 * Builds, combines, inverts and applies affine transforms, and computes with rectangles, on plain
 * values without shared state. Bounding boxes and intersections pass their input through
 * CGRectStandardize first, so their corner arithmetic can rely on extents that are not negative.
 */
#include "Platform/CoreGraphics/CGGeometry.h"

#include <algorithm>
#include <cmath>

namespace MvPlatform
{

const CGAffineTransform CGAffineTransformIdentity = {1, 0, 0, 1, 0, 0};

CGAffineTransform CGAffineTransformMake(CGFloat a, CGFloat b, CGFloat c, CGFloat d, CGFloat tx, CGFloat ty)
{
    return {a, b, c, d, tx, ty};
}

CGAffineTransform CGAffineTransformConcat(CGAffineTransform t1, CGAffineTransform t2)
{
    // The translation of t1 passes through t2 as a point would. Moving by 10 and then scaling by 2
    // gives tx = 10 * 2 + 0 = 20; the opposite order gives 10.
    return {t1.a * t2.a + t1.b * t2.c,           t1.a * t2.b + t1.b * t2.d,
            t1.c * t2.a + t1.d * t2.c,           t1.c * t2.b + t1.d * t2.d,
            t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

CGAffineTransform CGAffineTransformInvert(CGAffineTransform t)
{
    const CGFloat det = t.a * t.d - t.b * t.c;
    if (det == 0)
    {
        return t;
    }
    // The last two entries undo the translation in the inverted axes: scale 2 with tx 10 has det 4
    // and gives a = 0.5, tx = -20 / 4 = -5.
    return {t.d / det,
            -t.b / det,
            -t.c / det,
            t.a / det,
            (t.c * t.ty - t.d * t.tx) / det,
            (t.b * t.tx - t.a * t.ty) / det};
}

CGPoint CGPointApplyAffineTransform(CGPoint p, CGAffineTransform t)
{
    return {t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty};
}

CGRect CGRectStandardize(CGRect r)
{
    if (r.size.width < 0)
    {
        // The origin must move while the width is still negative: x 10, width -4 becomes x 6,
        // width 4.
        r.origin.x += r.size.width;
        r.size.width = -r.size.width;
    }
    if (r.size.height < 0)
    {
        r.origin.y += r.size.height;
        r.size.height = -r.size.height;
    }
    return r;
}

CGRect CGRectApplyAffineTransform(CGRect rect, CGAffineTransform t)
{
    const CGRect r = CGRectStandardize(rect);
    const CGPoint corners[4] = {CGPointApplyAffineTransform(r.origin, t),
                                CGPointApplyAffineTransform({r.origin.x + r.size.width, r.origin.y}, t),
                                CGPointApplyAffineTransform({r.origin.x, r.origin.y + r.size.height}, t),
                                CGPointApplyAffineTransform({r.origin.x + r.size.width, r.origin.y + r.size.height}, t)};
    // A rotation or flip can make any corner the extreme one, so all four are compared.
    CGFloat minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const CGPoint& c : corners)
    {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return NSMakeRect(minX, minY, maxX - minX, maxY - minY);
}

CGRect CGRectIntersection(CGRect r1, CGRect r2)
{
    const CGRect a = CGRectStandardize(r1);
    const CGRect b = CGRectStandardize(r2);
    const CGFloat x0 = std::max(a.origin.x, b.origin.x);
    const CGFloat y0 = std::max(a.origin.y, b.origin.y);
    const CGFloat x1 = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const CGFloat y1 = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    // Rectangles that merely touch count as apart: 0 to 10 and 10 to 20 give x0 = x1 = 10.
    if (x1 <= x0 || y1 <= y0)
    {
        return NSMakeRect(0, 0, 0, 0);
    }
    return NSMakeRect(x0, y0, x1 - x0, y1 - y0);
}

bool CGRectIsEmpty(CGRect rect)
{
    // Tests for exact zero, so a negative extent does not count as empty.
    return rect.size.width == 0 || rect.size.height == 0;
}

} // namespace MvPlatform
