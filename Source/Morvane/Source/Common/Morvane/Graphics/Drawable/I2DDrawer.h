#pragma once

#include "Morvane/Core/C2DRectangle.h"

namespace Morvane::Graphics
{

class IDrawSurface;

// Something that draws in its own coordinates: origin at the top-left corner of its area, x to the
// right, y downwards. The caller places the surface's transform and clip first. GUI thread.
class I2DDrawer
{
public:
    virtual void Draw(IDrawSurface& surface) const = 0;
    // Whether the point, in the drawer's own coordinates, hits visible content.
    virtual bool HitTest(const Core::C2DPoint& point) const = 0;
    // The opacity (0 to 1) of the following draws. True when the drawer applies it itself; false when
    // it ignored the value and the caller has to apply the opacity (drawing into a group, say).
    virtual bool SetOpacity(double opacity) = 0;
    virtual ~I2DDrawer() = default;
};

} // namespace Morvane::Graphics
