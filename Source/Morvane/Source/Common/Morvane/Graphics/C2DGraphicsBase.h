#pragma once

// The implementation base of every graphic object, and the two simplest graphics: a one-pixel
// outline and a filled area. The graphics of images, film strips, texts, SVG files and the widgets
// derive from the base. GUI thread only; nothing here locks.

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TArgEventProvider.h"
#include "Morvane/Graphics/Drawable/I2DGraphics.h"
#include "Morvane/Graphics/RGBColor.h"

#include <cstdint>

namespace Morvane::Graphics
{

// Keeps the size (0 by 0 when new) and the two events. Listeners belong to whoever connected them:
// destroying the graphic frees its listener lists, never a listener.
class C2DGraphicsBase : public virtual I2DGraphics
{
public:
    C2DGraphicsBase() = default;
    C2DGraphicsBase(const C2DGraphicsBase&) = delete;
    C2DGraphicsBase& operator=(const C2DGraphicsBase&) = delete;
    ~C2DGraphicsBase() override = default;

    // Graphics that cannot apply an opacity leave it to the caller.
    bool SetOpacity(double opacity) override;
    Core::TIArgEventProvider<const Core::C2DRectangle&>& GetRedrawRequestEvent() const override;
    // Notifies the size-changed event once for a new size, nothing for the same one; a new size
    // never asks for a redraw by itself.
    void SetSize(const Core::C2DSize& size) override;
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() const override;

protected:
    // Asks the owner to redraw the whole area, once.
    void RequestFullRedraw() const;
    // Asks the owner to redraw one rectangle, in the graphic's coordinates: graphics that embed
    // another pass its requests on with it.
    void RequestRedraw(const Core::C2DRectangle& area) const;

private:
    Core::C2DSize m_Size;
    mutable Core::CEventProvider m_SizeChangedEvent;
    mutable Core::TArgEventProvider<const Core::C2DRectangle&> m_RedrawRequestEvent;
};

// The one-pixel outline on the outermost pixels of the area, white at first. It never hits.
class C2DRectangleGraphics : public C2DGraphicsBase
{
public:
    C2DRectangleGraphics() = default;

    void Draw(IDrawSurface& surface) const override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override;

    // Each requests one full redraw, only on a change.
    void SetColor(const RGBColor& color);
    // Stored and handed to the line-style helper, which draws every style solid.
    void SetLineStyle(int32_t lineStyle);

private:
    RGBColor m_Color{255, 255, 255};
    int32_t m_LineStyle = 0;
    double m_Opacity = 1.0;
};

// The area filled with one colour. It hits everywhere or nowhere, as built, also outside its area.
class CColorDrawer : public C2DGraphicsBase
{
public:
    CColorDrawer(const RGBColor& color, bool hitTestable);

    void Draw(IDrawSurface& surface) const override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool SetOpacity(double opacity) override;
    // Translucent below an opacity of 1: the owner must draw what lies beneath, or the fill would
    // blend over stale pixels and darken at every redraw.
    bool IsTransparent() const override;

    // Requests one full redraw, only on a change.
    void SetColor(const RGBColor& color);

private:
    RGBColor m_Color;
    bool m_HitTestable;
    double m_Opacity = 1.0;
};

} // namespace Morvane::Graphics
