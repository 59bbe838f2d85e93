/*
 * Keeps a graphic's size and its events, and draws two simple shapes on top of that: an outline
 * and a filled area. A changed colour or line style is stored first and then reported through the
 * redraw event; the drawing itself happens when Draw is called with a surface. Size and opacity
 * changes send no redraw request.
 */
#include "Morvane/Graphics/C2DGraphicsBase.h"

#include "Morvane/Graphics/DrawingHelpers.h"

namespace Morvane::Graphics
{

bool C2DGraphicsBase::SetOpacity(double)
{
    return false;
}

Core::TIArgEventProvider<const Core::C2DRectangle&>& C2DGraphicsBase::GetRedrawRequestEvent() const
{
    return m_RedrawRequestEvent;
}

void C2DGraphicsBase::SetSize(const Core::C2DSize& size)
{
    if (size == m_Size)
    {
        return;
    }
    // Stored before the notification, so a listener that calls GetSize sees the new size.
    m_Size = size;
    m_SizeChangedEvent.Notify();
}

Core::C2DSize C2DGraphicsBase::GetSize() const
{
    return m_Size;
}

Core::IEventProvider& C2DGraphicsBase::GetSizeChangedEvent() const
{
    return m_SizeChangedEvent;
}

void C2DGraphicsBase::RequestFullRedraw() const
{
    RequestRedraw(Core::C2DRectangle(Core::C2DPoint(0, 0), m_Size));
}

void C2DGraphicsBase::RequestRedraw(const Core::C2DRectangle& area) const
{
    m_RedrawRequestEvent.Notify(area);
}

void C2DRectangleGraphics::Draw(IDrawSurface& surface) const
{
    const Core::C2DRectangle area(Core::C2DPoint(0, 0), GetSize());
    if (area.GetWidth() == 0 && area.GetHeight() == 0)
    {
        return;
    }
    SetSourceColor(surface, m_Color, m_Opacity);
    ApplyLineStyle(surface, m_LineStyle);
    surface.GetSettings().SetLineWidth(1.0);
    StrokeRectangle(surface, area);
}

bool C2DRectangleGraphics::HitTest(const Core::C2DPoint&) const
{
    return false;
}

// Returning true says the opacity is handled here; the next Draw passes it on with the colour.
bool C2DRectangleGraphics::SetOpacity(double opacity)
{
    m_Opacity = opacity;
    return true;
}

// Only the outline is painted, so what lies beneath shows through even at full opacity.
bool C2DRectangleGraphics::IsTransparent() const
{
    return true;
}

void C2DRectangleGraphics::SetColor(const RGBColor& color)
{
    if (color != m_Color)
    {
        // Stored before the request, so a listener that redraws at once already gets the new
        // colour.
        m_Color = color;
        RequestFullRedraw();
    }
}

void C2DRectangleGraphics::SetLineStyle(int32_t lineStyle)
{
    if (lineStyle != m_LineStyle)
    {
        m_LineStyle = lineStyle;
        RequestFullRedraw();
    }
}

CColorDrawer::CColorDrawer(const RGBColor& color, bool hitTestable) : m_Color(color), m_HitTestable(hitTestable) {}

void CColorDrawer::Draw(IDrawSurface& surface) const
{
    SetSourceColor(surface, m_Color, m_Opacity);
    FillRectangle(surface, Core::C2DRectangle(Core::C2DPoint(0, 0), GetSize()));
}

bool CColorDrawer::HitTest(const Core::C2DPoint&) const
{
    return m_HitTestable;
}

bool CColorDrawer::SetOpacity(double opacity)
{
    m_Opacity = opacity;
    return true;
}

bool CColorDrawer::IsTransparent() const
{
    return m_Opacity < 1.0;
}

void CColorDrawer::SetColor(const RGBColor& color)
{
    if (color != m_Color)
    {
        m_Color = color;
        RequestFullRedraw();
    }
}

} // namespace Morvane::Graphics
