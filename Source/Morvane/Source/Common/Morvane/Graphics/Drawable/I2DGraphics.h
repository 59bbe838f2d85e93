#pragma once

#include "Morvane/Core/IEventProvider.h"
#include "Morvane/Graphics/Drawable/I2DDrawer.h"
#include "Morvane/Graphics/Drawable/I2DSize.h"

namespace Morvane::Graphics
{

// A drawable with a size: what widgets paint, and the picture of an action. Its owner sizes it,
// draws it, and listens to its redraw requests, whose rectangles are in the graphic's own
// coordinates. Holders keep it as a pointer to const when they only draw it. GUI thread.
class I2DGraphics : public virtual I2DDrawer, public virtual I2DSize
{
public:
    virtual Core::TIArgEventProvider<const Core::C2DRectangle&>& GetRedrawRequestEvent() const = 0;
    // True when Draw leaves parts of the area uncovered or translucent, so that the owner draws
    // what lies beneath first.
    virtual bool IsTransparent() const = 0;
};

} // namespace Morvane::Graphics
