/*
 * Reads sizes, origins and clip boxes from platform objects and turns them into ints. The results
 * pass through Truncate, so values out of range clamp, and null gives an empty result before the
 * platform is asked.
 */
#include "Morvane/Graphics/NativeContext.h"

#include "Platform/CoreGraphics/CoreGraphics.h"

#include <climits>
#include <cmath>

namespace Morvane::Graphics
{
namespace
{
// A truncation to int that saturates: transforms and clips may hold any value, and converting one
// outside the int range (or a NaN) would be undefined.
int Truncate(double value)
{
    // Negated so that a NaN, which fails any ordering test, also enters here and becomes 0.
    if (!(value > double(INT_MIN)))
    {
        return value != value ? 0 : INT_MIN;
    }
    return value < double(INT_MAX) ? int(value) : INT_MAX;
}

int RoundHalfAwayFromZero(double value)
{
    return Truncate(std::round(value));
}
} // namespace

C2DSize GetNativeImageSize(NativeImage image)
{
    if (image == nullptr)
    {
        return {};
    }
    // Single precision shows only at huge extents: 8388609 + 0.5 rounds to 8388610. Smaller whole
    // extents just lose the half again.
    const float width = float(MvPlatform::CGImageGetWidth(image)) + 0.5f;
    const float height = float(MvPlatform::CGImageGetHeight(image)) + 0.5f;
    return {Truncate(width), Truncate(height)};
}

C2DSize GetNativeLayerSize(NativeLayer layer)
{
    if (layer == nullptr)
    {
        return {};
    }
    const MvPlatform::CGSize size = MvPlatform::CGLayerGetSize(layer);
    return {Truncate(size.width + 0.5), Truncate(size.height + 0.5)};
}

C2DVector GetNativeContextOrigin(NativeContext context)
{
    if (context == nullptr)
    {
        return {};
    }
    const MvPlatform::CGAffineTransform t = MvPlatform::CGContextGetCTM(context);
    return {RoundHalfAwayFromZero(t.tx), RoundHalfAwayFromZero(t.ty)};
}

C2DVector GetNativeContextFlippedOrigin(NativeContext context, int height)
{
    if (context == nullptr)
    {
        return {};
    }
    const MvPlatform::CGAffineTransform t = MvPlatform::CGContextGetCTM(context);
    // With height 100 and ty 70.5, the difference 29.5 gives 30.
    return {RoundHalfAwayFromZero(t.tx), RoundHalfAwayFromZero(double(height) - t.ty)};
}

C2DRectangle GetNativeContextClipRectangle(NativeContext context)
{
    if (context == nullptr)
    {
        return {};
    }
    const MvPlatform::CGRect box = MvPlatform::CGContextGetClipBoundingBox(context);
    // An origin of -0.5 becomes 0, as truncation goes toward zero, while an extent of 9.5 becomes
    // 10.
    return {Truncate(box.origin.x), Truncate(box.origin.y), Truncate(box.size.width + 0.5),
            Truncate(box.size.height + 0.5)};
}

} // namespace Morvane::Graphics
