#pragma once

// cairo surfaces that draw into graphics contexts. The surface's device space is the context's
// current user space, top-left with y down. Making one saves the context's graphics state and
// destroying it restores that state.
//
// Drawn straight into the context's pixels, cut to the clip's bounding box: 32-bit premultiplied
// ARGB and xRGB stores under a translation plus a positive scale. Other stores and mappings (grey
// and x555 stores, rotated or mirrored mappings) give a surface in cairo's error state for now.
// A zero scale keeps a unit device scale: whoever scales by it gets cairo's invalid matrix.

#include "Platform/CoreGraphics/CGContext.h"

#include <cairo.h>

namespace MvPlatform
{

MV_PLATFORM_API cairo_surface_t* cairo_quartz_surface_create_for_cg_context(CGContextRef context, unsigned int width,
                                                                            unsigned int height);
// The context a surface above draws into; NULL for every other surface.
MV_PLATFORM_API CGContextRef cairo_quartz_surface_get_cg_context(cairo_surface_t* surface);

} // namespace MvPlatform
