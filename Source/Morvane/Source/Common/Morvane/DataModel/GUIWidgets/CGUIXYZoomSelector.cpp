/*
 * Lets the user zoom a two-axis view by dragging a rectangle over it, and puts zooms and offsets
 * back to their defaults on a right click or a left press with the reset modifier. The mouse
 * control remembers where the drag began and feeds the growing rectangle to the graphics, which
 * draw it. On release ZoomTo turns the rectangle into new zooms and offsets. Each of these
 * gestures holds a capture on all four zoom and offset controls from before the first write until
 * after the last.
 */
#include "Morvane/DataModel/GUIWidgets/CGUIXYZoomSelector.h"

#include "Morvane/GUI/IEvent.h"
#include "Morvane/Graphics/DrawStateGuard.h"
#include "Morvane/Graphics/IDrawSurface.h"

#include <algorithm>
#include <cmath>

namespace Morvane::DataModel::GUIWidgets
{

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

CGUIXYZoomSelectorGraphics::CGUIXYZoomSelectorGraphics()
{
    m_Rectangle.GetRedrawRequestEvent().Connect(&m_RedrawRelay);
}

CGUIXYZoomSelectorGraphics::~CGUIXYZoomSelectorGraphics()
{
    m_Rectangle.GetRedrawRequestEvent().DisconnectAll(&m_RedrawRelay);
}

void CGUIXYZoomSelectorGraphics::Draw(Graphics::IDrawSurface& surface) const
{
    // The guard restores the surface's state at the end of the scope, so the translation to the
    // selection's corner does not reach later drawing.
    const Graphics::CDrawStateGuard savedState(surface);
    surface.GetTransform().Translate(m_TopLeft.GetX(), m_TopLeft.GetY());
    m_Rectangle.Draw(surface);
}

C2DRectangle CGUIXYZoomSelectorGraphics::GetSelection() const
{
    return C2DRectangle(m_TopLeft, m_Rectangle.GetSize());
}

void CGUIXYZoomSelectorGraphics::SetSelection(const C2DRectangle& selection)
{
    const C2DRectangle old = GetSelection();
    const C2DPoint topLeft(selection.GetX(), selection.GetY());
    const C2DSize size(selection.GetWidth(), selection.GetHeight());
    const bool moved = !(topLeft == m_TopLeft);
    const bool resized = !(size == m_Rectangle.GetSize());
    if (!moved && !resized)
    {
        return;
    }
    m_TopLeft = topLeft;
    if (resized)
    {
        m_Rectangle.SetSize(size);
    }
    // Both areas are needed: the old one to erase the former rectangle, the new one to show the
    // current one.
    RequestRedraw(old);
    RequestRedraw(selection);
}

void CGUIXYZoomSelectorGraphics::ForwardRedraw(const C2DRectangle& area) const
{
    RequestRedraw(area);
}

CGUIXYZoomSelectorMouseControl::CGUIXYZoomSelectorMouseControl(
    GUI::IMouseTarget* delegate, CGUIXYZoomSelectorGraphics& graphics, Controls::CParamControl& x,
    Controls::CParamControl& y, const std::array<Controls::CParamControl*, 4>& zoomsAndOffsets)
    : CMouseCoordinatesMouseControl(delegate, graphics, x, y), m_Graphics(graphics), m_X(x), m_Y(y),
      m_Targets(zoomsAndOffsets)
{
}

void CGUIXYZoomSelectorMouseControl::BeginCaptures()
{
    for (Controls::CParamControl* control : m_Targets)
    {
        control->BeginCapture();
    }
}

void CGUIXYZoomSelectorMouseControl::EndCaptures()
{
    for (Controls::CParamControl* control : m_Targets)
    {
        control->EndCapture();
    }
}

void CGUIXYZoomSelectorMouseControl::Reset()
{
    for (Controls::CParamControl* control : m_Targets)
    {
        control->ResetToDefault();
    }
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonDown(GUI::IMouseEvent& event)
{
    if (event.IsModifierDown(m_ResetModifierKey))
    {
        // The reset is a complete gesture within the press. m_Dragging stays false, so the release
        // neither zooms nor ends the captures a second time.
        BeginCaptures();
        Reset();
        EndCaptures();
    }
    else
    {
        m_Dragging = true;
        m_Start = event.GetPosition();
        m_Graphics.SetSelection(C2DRectangle(m_Start, m_Start));
        // These captures stay open until OnLeftButtonUp, which makes the whole drag one gesture
        // although the zooms and offsets are written only at its end.
        BeginCaptures();
    }
    CMouseCoordinatesMouseControl::OnLeftButtonDown(event);
}

bool CGUIXYZoomSelectorMouseControl::OnMouseDrag(GUI::IMouseEvent& event)
{
    if (m_Dragging)
    {
        // A drag to the left or upwards puts the pointer before the start point, so the corners
        // must be put in order.
        m_Graphics.SetSelection(C2DRectangle(m_Start, event.GetPosition()).Normalize());
    }
    // The coordinates follow the pointer during the drag too.
    SetCoordinates(event.GetPosition());
    return true;
}

void CGUIXYZoomSelectorMouseControl::ZoomTo(C2DPoint release)
{
    const C2DSize size = GetArea().GetSize();
    const int width = size.GetWidth();
    const int height = size.GetHeight();
    // The old zooms and offsets are read before anything is written, because the formulas below
    // need the view in which the user drew the rectangle.
    const double zoomX = m_X.GetZoom();
    const double offsetX = m_X.GetOffset();
    const double zoomY = m_Y.GetZoom();
    const double offsetY = m_Y.GetOffset();

    // Only the pixels that show the coordinate parameters' whole range can be selected.
    const double a = (zoomX - 1.0) * offsetX;
    // A position p appears at p * zoom - (zoom - 1) * offset of the width, so p = 0 and p = 1 give
    // the two limits, rounded to pixels. With a width of 101, zoom 0.5 and offset 0.5, a is -0.25
    // and the limits are 25 and 75. For zooms above 1 the limits can lie outside the widget.
    const int left = static_cast<int>(std::trunc(0.5 - a * (width - 1)));
    const int right = static_cast<int>(std::trunc((zoomX - a) * (width - 1) + 0.5));
    const double b = (zoomY - 1.0) * (1.0 - offsetY);
    const int top = static_cast<int>(std::trunc(0.5 - b * (height - 1)));
    const int bottom = static_cast<int>(std::trunc((zoomY - b) * (height - 1) + 0.5));
    release = C2DPoint(std::min(std::max(release.GetX(), left), right),
                       std::min(std::max(release.GetY(), top), bottom));

    const C2DRectangle selection = C2DRectangle(m_Start, release).Normalize();
    m_Graphics.SetSelection(selection);
    const double w = selection.GetWidth();
    const double h = selection.GetHeight();

    // The value read back: the parameter may clamp the zoom written.
    const auto write = [](Controls::CParamControl& control, double value)
    {
        // Needs a writable parameter, so each call below stands behind a test for null.
        Controls::IParamCapture* param = control.GetWritableParam();
        param->SetValue(value);
        return param->GetValue();
    };
    // The selected part is to fill the view: 50 of 200 pixels at zoom 1 give zoom 4. A selection
    // at most one pixel wide, as after a plain click, keeps the zoom of that axis and can only
    // recentre it.
    double newZoomX = w > 1 ? zoomX * width / w : zoomX;
    double newZoomY = h > 1 ? zoomY * height / h : zoomY;
    // The order of m_Targets is fixed by the CGUIXYZoomSelector constructor: both zooms first,
    // then both offsets. Changing it there means changing these indices too.
    Controls::CParamControl& xZoom = *m_Targets[0];
    Controls::CParamControl& yZoom = *m_Targets[1];
    Controls::CParamControl& xOffset = *m_Targets[2];
    Controls::CParamControl& yOffset = *m_Targets[3];
    if (xZoom.GetWritableParam() != nullptr)
    {
        // The offset below must fit the zoom really in force; with the requested value instead, a
        // clamped zoom would put the centre in the wrong place.
        newZoomX = write(xZoom, newZoomX);
    }
    if (yZoom.GetWritableParam() != nullptr)
    {
        newZoomY = write(yZoom, newZoomY);
    }
    // The selection's centre becomes the view's centre; vertical positions grow upwards.
    if (newZoomX != 1.0 && xOffset.GetWritableParam() != nullptr)
    {
        const double centre = (selection.GetX() + w / 2) / (width - 1);
        // Undoes the old view's mapping, turning the centre from a share of the width into a
        // parameter position.
        const double position = (centre + (zoomX - 1.0) * offsetX) / zoomX;
        // Solves the mapping for the offset that shows this position at 0.5: position 0.35 at zoom
        // 4 gives (1.4 - 0.5) / 3 = 0.3. At zoom 1 the divisor would be zero, hence the test
        // above.
        write(xOffset, (position * newZoomX - 0.5) / (newZoomX - 1.0));
    }
    if (newZoomY != 1.0 && yOffset.GetWritableParam() != nullptr)
    {
        const double centre = (selection.GetY() + h / 2) / (height - 1);
        const double position = (1.0 - centre + (zoomY - 1.0) * offsetY) / zoomY;
        write(yOffset, (position * newZoomY - 0.5) / (newZoomY - 1.0));
    }
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonUp(GUI::IMouseEvent& event)
{
    if (m_Dragging)
    {
        m_Dragging = false;
        const C2DSize size = GetArea().GetSize();
        // ZoomTo divides by the width and the height less one, so a side of one pixel must not
        // reach it.
        if (size.GetWidth() >= 2 && size.GetHeight() >= 2)
        {
            ZoomTo(event.GetPosition());
        }
        // Outside the size test, so that the captures begun at the press end even when no zoom was
        // computed.
        EndCaptures();
        // An empty selection at the release point hides it.
        m_Graphics.SetSelection(C2DRectangle(event.GetPosition(), C2DSize(0, 0)));
    }
    CMouseCoordinatesMouseControl::OnLeftButtonUp(event);
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonDown(GUI::IMouseEvent& event)
{
    BeginCaptures();
    CMouseCoordinatesMouseControl::OnRightButtonDown(event);
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonUp(GUI::IMouseEvent& event)
{
    // The reset waits for the release and must come before EndCaptures, to stay inside the gesture
    // begun at the press.
    Reset();
    EndCaptures();
    CMouseCoordinatesMouseControl::OnRightButtonUp(event);
}

// The parameters come axis by axis, zoom before offset, whereas the array for the mouse control
// takes both zooms and then both offsets.
CGUIXYZoomSelector::CGUIXYZoomSelector(Controls::IParamCapture* x, Controls::IParamCapture* y,
                                       Controls::IParamCapture* xZoom, Controls::IParamCapture* xOffset,
                                       Controls::IParamCapture* yZoom, Controls::IParamCapture* yOffset)
    // The delegate is the light widget's own target, not this class's: passing an event on must not
    // come back here.
    : m_X(x), m_Y(y), m_XZoom(xZoom), m_YZoom(yZoom), m_XOffset(xOffset), m_YOffset(yOffset),
      m_MouseControl(CLightWidget::GetMouseTarget(), m_Graphics, m_X, m_Y, {&m_XZoom, &m_YZoom, &m_XOffset, &m_YOffset})
{
    ConnectGraphics();
}

CGUIXYZoomSelector::~CGUIXYZoomSelector()
{
    DisconnectGraphics();
}

} // namespace Morvane::DataModel::GUIWidgets
