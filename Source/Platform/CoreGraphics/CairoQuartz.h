#pragma once

// cairo surfaces that draw into graphics contexts. The surface's device space is the context's
// current user space, top-left with y down. Making one saves the context's graphics state and
// finishing it restores that state. Three ways, by store and mapping, all cut to the clip's
// bounding box:
// - 32-bit premultiplied ARGB and xRGB stores under a translation plus a positive scale: cairo
//   draws straight into the pixels (ARGB32, or RGB24 so that the unused byte is never alpha).
// - Grey and x555 stores under such a mapping: cairo draws into an ARGB32 copy, written back at
//   every cairo_surface_flush and at finish (grey as (R + 2G + B) / 4 of the premultiplied pixel,
//   x555 as the top five bits). Read as a source, the surface shows the store's pixels.
// - Rotated or mirrored mappings, such as the default bottom-left one, and clips that are not one
//   rectangle: cairo draws into a transparent ARGB32 shadow in user space, composited over the
//   store through the full mapping and the clip at every flush and at finish, and then cleared.
//   Operators other than OVER therefore act on the shadow, not on the store.
// A zero scale keeps a unit device scale: whoever scales by it gets cairo's invalid matrix. An
// empty clip gives a private one-pixel surface, so drawing is harmless.
// The copy follows what is drawn through the surface only: pixels the store gets otherwise while
// the surface lives are overwritten from the copy at the next flush.

#include "Platform/CoreGraphics/CGContext.h"

#include <cairo.h>

namespace MvPlatform
{

MV_PLATFORM_API cairo_surface_t* cairo_quartz_surface_create_for_cg_context(CGContextRef context, unsigned int width,
                                                                            unsigned int height);
// The context a surface above draws into; NULL for every other surface.
MV_PLATFORM_API CGContextRef cairo_quartz_surface_get_cg_context(cairo_surface_t* surface);

} // namespace MvPlatform
