/*
 * Turns a parameter's position and the widget's enabled state into one frame of a film strip. The
 * viewer's position event and the state's event both run Update, which picks the frame and the
 * strip in the drawer; the drawer's redraw requests go on as the graphic's own. The catalog, the
 * viewer and the drawer each hold a count that depends on the number of frames, so it must be
 * changed through SetFramesCount.
 */
#include "Morvane/DataModel/GUIWidgets/CGUIImageParamMeter.h"

#include <algorithm>
#include <cmath>

namespace Morvane::DataModel::GUIWidgets
{

CGUIImageParamMeterGraphics::CGUIImageParamMeterGraphics(Controls::IParamViewer& viewer, const State& state)
    : m_Viewer(viewer), m_State(state)
{
    m_Drawer.GetCatalog().SetCount(InactiveWidget::kStateCount * m_FramesCount);
    m_Drawer.SetFrameCount(m_FramesCount);
    m_Viewer.GetPositionChangedEvent().Connect(&m_UpdateCommand);
    m_State.GetValueChangedEvent().Connect(&m_UpdateCommand);
    m_Drawer.GetRedrawRequestEvent().Connect(&m_RedrawRelay);
    // The events report changes only, so the first frame and strip are set by hand.
    Update();
}

CGUIImageParamMeterGraphics::~CGUIImageParamMeterGraphics()
{
    // The viewer and the state outlive the graphic, so they must not keep commands that point into
    // it.
    m_Viewer.GetPositionChangedEvent().DisconnectAll(&m_UpdateCommand);
    m_State.GetValueChangedEvent().DisconnectAll(&m_UpdateCommand);
    m_Drawer.GetRedrawRequestEvent().DisconnectAll(&m_RedrawRelay);
}

void CGUIImageParamMeterGraphics::Draw(Graphics::IDrawSurface& surface) const
{
    m_Drawer.Draw(surface);
}

bool CGUIImageParamMeterGraphics::HitTest(const Core::C2DPoint& point) const
{
    return m_Drawer.HitTest(point);
}

bool CGUIImageParamMeterGraphics::SetOpacity(double opacity)
{
    return m_Drawer.SetOpacity(opacity);
}

bool CGUIImageParamMeterGraphics::IsTransparent() const
{
    return m_Drawer.IsTransparent();
}

void CGUIImageParamMeterGraphics::SetSize(const Core::C2DSize& size)
{
    C2DGraphicsBase::SetSize(size);
    m_Drawer.SetSize(size);
}

void CGUIImageParamMeterGraphics::SetFramesCount(int count)
{
    // Slots beyond the two the skins fill stay empty; a count below 1 keeps those two.
    m_Drawer.GetCatalog().SetCount(InactiveWidget::kStateCount * std::max(count, 1));
    m_Viewer.SetPositionsCount(count);
    m_FramesCount = count;
    m_Drawer.SetFrameCount(count);
    // Picks the frame again with the new count; an Update run by the viewer's event above would
    // still have used the old one.
    Update();
}

void CGUIImageParamMeterGraphics::SetImage(int slot, const Graphics::ISharedBitmap& image,
                                           const Graphics::ISharedBitmap* hitTestImage)
{
    m_Drawer.GetCatalog().SetImage(slot, image, hitTestImage);
}

void CGUIImageParamMeterGraphics::SetImageWithAlpha(int slot, const Graphics::ISharedBitmap& image,
                                                    const Graphics::ISharedBitmap* hitTestImage, uint8_t alpha)
{
    m_Drawer.GetCatalog().SetImageWithAlpha(slot, image, hitTestImage, alpha);
}

void CGUIImageParamMeterGraphics::FitToFrame()
{
    m_Drawer.FitSizeToFrame();
    SetSize(m_Drawer.GetSize());
}

void CGUIImageParamMeterGraphics::Update()
{
    // A count below 1 is a strip of one frame, as the drawer takes it.
    const int frames = std::max(m_FramesCount, 1);
    // Rounds to the nearest frame: with 5 frames, position 0.6 gives trunc(4 * 0.6 + 0.5) = 2, and
    // position 1 gives 4, the last.
    m_Drawer.SetFrame(static_cast<int32_t>(std::trunc((frames - 1) * m_Viewer.GetPosition() + 0.5)));
    m_Drawer.SetImageIndex(m_State.GetValue());
}

void CGUIImageParamMeterGraphics::ForwardRedraw(const Core::C2DRectangle& area) const
{
    RequestRedraw(area);
}

CGUIImageParamMeter::CGUIImageParamMeter(Controls::IConstParamCapture* param)
    : m_Viewer(param), m_ActiveState(*this), m_Graphics(m_Viewer, m_ActiveState)
{
    GetState().GetValueChangedEvent().Connect(&m_StateCommand);
    // Takes over the widget's present state, for which no change event will come.
    m_ActiveState.Update();
    ConnectGraphics();
    SetMouseEnabled(false);
}

CGUIImageParamMeter::~CGUIImageParamMeter()
{
    DisconnectGraphics();
    GetState().GetValueChangedEvent().DisconnectAll(&m_StateCommand);
}

} // namespace Morvane::DataModel::GUIWidgets
