#pragma once

// Draws a widget's view and every shown subview, back to front, onto any drawing surface: views with
// a framework drawer draw themselves, clipped to their rectangle; other views are rendered by Cocoa's
// cached display. Renders a widget tree outside the display cycle. GUI thread.

#include "Morvane/Graphics/Drawable/I2DDrawer.h"

namespace Morvane::GUI
{

class IWidget;

class CWidgetRecursiveDrawer : public virtual Graphics::I2DDrawer
{
public:
    // The widget is not owned and outlives the drawer.
    explicit CWidgetRecursiveDrawer(IWidget& widget) : m_Widget(widget) {}

    void Draw(Graphics::IDrawSurface& surface) const override;
    // The widget's own hit test.
    bool HitTest(const Core::C2DPoint& point) const override;
    // Not applied by this drawer: false.
    bool SetOpacity(double) override { return false; }

private:
    IWidget& m_Widget;
};

} // namespace Morvane::GUI
