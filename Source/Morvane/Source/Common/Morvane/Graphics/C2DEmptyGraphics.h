#pragma once

#include "Morvane/Graphics/C2DGraphicsBase.h"

namespace Morvane::Graphics
{

// A graphic that draws nothing: the empty background of a sub-skin and of invisible controls. It may
// still take the mouse over its own area, so an empty sub-skin receives clicks where it lies.
class C2DEmptyGraphics : public C2DGraphicsBase
{
public:
    C2DEmptyGraphics(bool transparent, bool hitTestable)
        : m_Transparent(transparent), m_HitTestable(hitTestable)
    {
    }

    void Draw(IDrawSurface&) const override {}
    // Inside [0, width) x [0, height) only, so a 0 x 0 graphic is never hit.
    bool HitTest(const Core::C2DPoint& point) const override;
    // Nothing is drawn, so there is nothing to fade.
    bool SetOpacity(double) override { return true; }
    bool IsTransparent() const override { return m_Transparent; }

private:
    bool m_Transparent;
    bool m_HitTestable;
};

} // namespace Morvane::Graphics
