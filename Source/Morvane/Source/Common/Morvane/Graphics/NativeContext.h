#pragma once

// Native contexts, images and layers read in the framework's integer geometry, with the rounding
// each query has always had: callers place native content by these numbers, so they must not move.

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Graphics/NativeBitmapContext.h"

namespace MvPlatform
{
class CGImage;
class CGLayer;
} // namespace MvPlatform

namespace Morvane::Graphics
{

using Core::C2DRectangle;
using Core::C2DVector;

using NativeImage = MvPlatform::CGImage*;
using NativeLayer = MvPlatform::CGLayer*;

// Each extent as (int)(value + 0.5) in single precision; 0 by 0 for null.
C2DSize GetNativeImageSize(NativeImage image);
// Each extent + 0.5, truncated; 0 by 0 for null.
C2DSize GetNativeLayerSize(NativeLayer layer);
// The translation of the context's transform, each rounded half away from zero; (0, 0) for null.
C2DVector GetNativeContextOrigin(NativeContext context);
// As above, with y measured from the other edge: height − ty, rounded the same way.
C2DVector GetNativeContextFlippedOrigin(NativeContext context, int height);
// The clip's bounding box in user space: the origin truncated, the extents + 0.5 truncated; all 0
// for null.
C2DRectangle GetNativeContextClipRectangle(NativeContext context);

} // namespace Morvane::Graphics
