#pragma once

// Native bitmap contexts: the platform's drawing contexts over pixel buffers that bitmaps hold.
// Buffers made here are zero-filled, row 0 at the top, in the layouts of the pixel formats 1/8
// (grey bytes, rows rounded up to 4 bytes), 16 (x555 words, rows rounded up to an even number of
// pixels), 24 (xRGB words) and 32 (premultiplied ARGB words, bytes B, G, R, A).

#include "Morvane/Core/C2DRectangle.h"

#include <cstddef>

namespace MvPlatform
{
class CGContext;
}

namespace Morvane::Graphics
{

using Core::C2DPoint;
using Core::C2DSize;

using NativeContext = MvPlatform::CGContext*;

// The largest extent, and buffer, a native bitmap context is made with: sizes come from files, and
// anything larger is refused rather than allocated.
inline constexpr int kMaxNativeBitmapExtent = 16384;
inline constexpr size_t kMaxNativeBitmapBytes = size_t(256) << 20;
// The bytes of all decoded images one skin holds at once (the bitmaps of its image cache, masks
// included): a skin is a shared file, and images each within the limits above still add up.
inline constexpr size_t kMaxSkinImageBytes = size_t(512) << 20;

// Row bytes of a format at a width; 0 for an unknown format or a width outside the limits.
size_t GetNativeBitmapRowBytes(int width, int bitsPerPixel);

// Null for a zero or oversized extent, an unknown format or a failed allocation. The default user
// space is the platform's bottom-left one.
NativeContext CreateNativeBitmapContext(const C2DSize& size, int bitsPerPixel);
// As above, with user space running top-down like the rest of the framework.
NativeContext CreateTopDownNativeBitmapContext(const C2DSize& size, int bitsPerPixel);
// The top-down set-up of the call above, on a context of that height in its default user space.
void SetNativeContextTopDown(NativeContext context, int height);
// Frees the buffer of a context made above and releases the context; null is allowed.
void FreeNativeBitmapContext(NativeContext context);

// The pixels of a bitmap context; null for null and for window and layer contexts.
void* GetNativeBitmapContextData(NativeContext context);
NativeContext IsNativeBitmapContext(NativeContext context);
C2DSize GetNativeBitmapContextSize(NativeContext context);
int GetNativeBitmapContextBitsPerPixel(NativeContext context);

} // namespace Morvane::Graphics
