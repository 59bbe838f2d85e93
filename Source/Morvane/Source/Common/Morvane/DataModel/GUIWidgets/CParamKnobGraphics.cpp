/*
 * Turns the position of a parameter into a frame of a film strip, and the value of a widget state
 * into the choice of strip. A change of either runs the same update, which sets both on the
 * drawer; the drawer's redraw requests are passed on as the graphic's own. Drawing, hit testing
 * and opacity go straight to the drawer.
 */
#include "Morvane/DataModel/GUIWidgets/CParamKnobGraphics.h"

#include <algorithm>
#include <cmath>

namespace Morvane::DataModel::GUIWidgets
{

CParamKnobGraphics::CParamKnobGraphics(Controls::IParamViewer& viewer, const State& state)
    : m_Viewer(viewer), m_State(state)
{
    // The slots must exist before Update picks one by the state's value.
    m_Drawer.GetCatalog().SetCount(PushableWidget::kStateCount);
    m_Viewer.GetPositionChangedEvent().Connect(&m_UpdateCommand);
    m_State.GetValueChangedEvent().Connect(&m_UpdateCommand);
    m_Drawer.GetRedrawRequestEvent().Connect(&m_RedrawForwarder);
    // No event has fired yet, so the first frame and strip are set here.
    Update();
}

CParamKnobGraphics::~CParamKnobGraphics()
{
    // The events outlive this object, while the commands are its members: left connected, they
    // would be called after their destruction.
    m_Viewer.GetPositionChangedEvent().DisconnectAll(&m_UpdateCommand);
    m_State.GetValueChangedEvent().DisconnectAll(&m_UpdateCommand);
    m_Drawer.GetRedrawRequestEvent().DisconnectAll(&m_RedrawForwarder);
}

void CParamKnobGraphics::Draw(Graphics::IDrawSurface& surface) const
{
    m_Drawer.Draw(surface);
}

bool CParamKnobGraphics::HitTest(const Core::C2DPoint& point) const
{
    return m_Drawer.HitTest(point);
}

bool CParamKnobGraphics::SetOpacity(double opacity)
{
    return m_Drawer.SetOpacity(opacity);
}

bool CParamKnobGraphics::IsTransparent() const
{
    return m_Drawer.IsTransparent();
}

void CParamKnobGraphics::SetSize(const Core::C2DSize& size)
{
    m_Drawer.SetSize(size);
    C2DGraphicsBase::SetSize(size);
}

void CParamKnobGraphics::SetFramesCount(int count)
{
    m_Drawer.GetCatalog().SetCount(PushableWidget::kStateCount);
    // If this makes the viewer report a change, Update still runs with the old frame count; the
    // Update at the end corrects that.
    m_Viewer.SetPositionsCount(count);
    m_Drawer.SetFrameCount(count);
    // The position may not have moved, but the frame it shows has.
    Update();
}

void CParamKnobGraphics::SetStateImage(int slot, const Graphics::ISharedBitmap& image,
                                       const Graphics::ISharedBitmap* hitTestImage)
{
    m_Drawer.GetCatalog().SetImage(slot, image, hitTestImage);
}

void CParamKnobGraphics::SetStateImageWithAlpha(int slot, const Graphics::ISharedBitmap& image,
                                                const Graphics::ISharedBitmap* hitTestImage, uint8_t alpha)
{
    m_Drawer.GetCatalog().SetImageWithAlpha(slot, image, hitTestImage, alpha);
}

void CParamKnobGraphics::SetStripVertical(bool vertical)
{
    m_Drawer.SetVertical(vertical);
}

void CParamKnobGraphics::UpdateSize()
{
    m_Drawer.FitSizeToFrame();
    // The fit changes only the drawer; SetSize brings the base class to the same size.
    SetSize(m_Drawer.GetSize());
}

void CParamKnobGraphics::Update()
{
    // A count below 1 is a strip of one frame, as the drawer takes it.
    const int frames = std::max(m_Drawer.GetFrameCount(), 1);
    // Adding a half before truncating gives the nearest frame: 5 frames at position 0.6 give 4 *
    // 0.6 + 0.5 = 2.9, so frame 2, and position 1 gives 4.5, so the last frame, 4.
    const double frame = std::trunc((frames - 1) * m_Viewer.GetPosition() + 0.5);
    m_Drawer.SetFrame(static_cast<int32_t>(frame));
    m_Drawer.SetImageIndex(m_State.GetValue());
}

void CParamKnobGraphics::ForwardRedraw(const Core::C2DRectangle& area) const
{
    RequestRedraw(area);
}

} // namespace Morvane::DataModel::GUIWidgets
