/*
 * Shows two parameter positions as the place of a thumb image, and makes a joystick widget of it.
 * The graphic keeps the thumb's place in m_ThumbPosition, which drawing, hit-testing and partial
 * redraws share, so they agree on where the thumb is until it is computed anew. The widget gives
 * its mouse and keyboard controls the same three parameter objects and the same pixel ranges.
 * Those ranges come from the graphic's size and margins, the values that also place the thumb.
 */
#include "Morvane/DataModel/GUIWidgets/CGUIImageParamJoystick.h"

#include "Morvane/Graphics/DrawStateGuard.h"
#include "Morvane/Graphics/DrawingHelpers.h"

namespace Morvane::DataModel::GUIWidgets
{

namespace
{

constexpr float kThumbHitThreshold = 0.2f;

} // namespace

// The thumb

CImageJoystickGraphics::CImageJoystickGraphics(const State& state, const Controls::IParamViewer& x,
                                               const Controls::IParamViewer& y)
    : m_State(state), m_X(x), m_Y(y)
{
    // Gives the first MoveThumb a valid old place to redraw.
    m_ThumbPosition = ComputeThumbPosition();
    m_X.GetPositionChangedEvent().Connect(&m_ValueCommand);
    m_Y.GetPositionChangedEvent().Connect(&m_ValueCommand);
    GetSizeChangedEvent().Connect(&m_ValueCommand);
    m_State.GetValueChangedEvent().Connect(&m_StateCommand);
}

CImageJoystickGraphics::~CImageJoystickGraphics()
{
    // The two viewers and the state are references to objects this one does not own, so each
    // connection made in the constructor is undone before the commands go away.
    m_X.GetPositionChangedEvent().DisconnectAll(&m_ValueCommand);
    m_Y.GetPositionChangedEvent().DisconnectAll(&m_ValueCommand);
    GetSizeChangedEvent().DisconnectAll(&m_ValueCommand);
    m_State.GetValueChangedEvent().DisconnectAll(&m_StateCommand);
}

Core::C2DPoint CImageJoystickGraphics::ComputeThumbPosition() const
{
    const Core::C2DSize size = GetSize();
    const Core::C2DSize image = GetThumbImageSize();
    // An anchor of -1 means the middle of the image, separately for each axis.
    const int anchorX = m_ThumbAnchor.GetX() == -1 ? image.GetWidth() / 2 : m_ThumbAnchor.GetX();
    const int anchorY = m_ThumbAnchor.GetY() == -1 ? image.GetHeight() / 2 : m_ThumbAnchor.GetY();
    // The anchor point travels between the margins, and the 0.5 rounds to the nearest pixel. With
    // a width of 100, a margin of 10, a centred thumb 20 wide and a position of 0.25, this is 10 +
    // 20 - 10 = 20.
    const int left =
        m_HMargin + static_cast<int>((size.GetWidth() - 2 * m_HMargin) * m_X.GetPosition() + 0.5) - anchorX;
    // Y is turned over because pixels count downward: position 1 is at the top. With the same
    // numbers for the height, 0.25 gives 60 + 10 - 10 = 60.
    const int top = static_cast<int>((size.GetHeight() - 2 * m_VMargin) * (1.0 - m_Y.GetPosition()) + 0.5) +
                    m_VMargin - anchorY;
    return Core::C2DPoint(left, top);
}

void CImageJoystickGraphics::MoveThumb()
{
    const Core::C2DPoint position = ComputeThumbPosition();
    const Core::C2DSize image = GetThumbImageSize();
    // The old place must be redrawn too, or the thumb would leave its picture behind; it is known
    // only until m_ThumbPosition is overwritten below.
    RequestRedraw(Core::C2DRectangle(m_ThumbPosition, image));
    RequestRedraw(Core::C2DRectangle(position, image));
    m_ThumbPosition = position;
}

void CImageJoystickGraphics::OnStateChanged()
{
    RequestFullRedraw();
}

void CImageJoystickGraphics::Draw(Graphics::IDrawSurface& surface) const
{
    const Graphics::CDrawStateGuard savedState(surface);
    Graphics::ClipToRectangle(surface, Core::C2DRectangle(m_ThumbPosition, GetThumbImageSize()));
    // Uses the stored place rather than a fresh one, so that the picture matches the rectangles
    // MoveThumb asked to redraw.
    m_Thumbs.Draw(m_State.GetValue(), surface, m_ThumbPosition, m_Opacity);
}

bool CImageJoystickGraphics::HitTest(const Core::C2DPoint& point) const
{
    // Only the thumb image of the current state reacts, not the whole area it travels in.
    return m_Thumbs.HitTest(m_State.GetValue(), point, kThumbHitThreshold, m_ThumbPosition);
}

bool CImageJoystickGraphics::SetOpacity(double opacity)
{
    // Only stored here; Draw hands it to the thumb image.
    m_Opacity = opacity;
    return true;
}

void CImageJoystickGraphics::SetHMargin(int margin)
{
    if (margin == m_HMargin)
    {
        return;
    }
    m_HMargin = margin;
    // The new margin is stored before listeners are told, so they read the new value. An unchanged
    // margin returns above and tells nobody.
    m_MarginsChangedEvent.Notify();
    MoveThumb();
    RequestFullRedraw();
}

void CImageJoystickGraphics::SetVMargin(int margin)
{
    if (margin == m_VMargin)
    {
        return;
    }
    m_VMargin = margin;
    m_MarginsChangedEvent.Notify();
    MoveThumb();
    RequestFullRedraw();
}

void CImageJoystickGraphics::SetThumbImage(int slot, const Graphics::ISharedBitmap& image,
                                           const Graphics::ISharedBitmap* hitTestImage)
{
    m_Thumbs.SetImage(slot, image, hitTestImage);
    // A centred anchor depends on the image size, so a new image can move the thumb's corner.
    m_ThumbPosition = ComputeThumbPosition();
}

void CImageJoystickGraphics::SetThumbImageWithAlpha(int slot, const Graphics::ISharedBitmap& image,
                                                    const Graphics::ISharedBitmap* hitTestImage,
                                                    uint8_t alpha)
{
    m_Thumbs.SetImageWithAlpha(slot, image, hitTestImage, alpha);
    m_ThumbPosition = ComputeThumbPosition();
}

Core::C2DSize CImageJoystickGraphics::GetThumbImageSize() const
{
    // The normal image gives the size for every state, so pushing or hovering does not shift the
    // thumb. Draw clips to this size, which cuts off whatever a larger image of another state has
    // beyond it.
    return m_Thumbs.GetImageSize(PushableWidget::kNormal);
}

// The widget

CGUIImageParamJoystick::CGUIImageParamJoystick(Controls::IParamCapture* x, Controls::IParamCapture* y,
                                               Controls::IParamCapture* z)
    // The delegates are the light widget's own targets, not this class's: passing an event on must
    // not come back here.
    : m_X(x), m_Y(y), m_Z(z), m_State(*this), m_Graphics(m_State, m_X, m_Y),
      m_MouseControl(CLightWidget::GetMouseTarget(), *this, m_X, m_Y, m_Z),
      m_KeyboardControl(CLightWidget::GetKeyboardTarget(), *this, m_X, m_Y, m_Z)
{
    ConnectGraphics();
    SetFocusOnHover(true);
    m_Graphics.GetSizeChangedEvent().Connect(&m_RangeUpdater);
    m_Graphics.GetMarginsChangedEvent().Connect(&m_RangeUpdater);
    // Sets the ranges for the size and margins as they are now, without waiting for a change.
    UpdatePixelRanges();
}

CGUIImageParamJoystick::~CGUIImageParamJoystick()
{
    m_Graphics.GetSizeChangedEvent().DisconnectAll(&m_RangeUpdater);
    m_Graphics.GetMarginsChangedEvent().DisconnectAll(&m_RangeUpdater);
    // The dialogs edit through z: they go while everything is whole.
    m_KeyboardControl.DeleteEditDialog();
    m_MouseControl.DeleteEditDialog();
    DisconnectGraphics();
}

void CGUIImageParamJoystick::EnableFineEdit(bool enable)
{
    m_MouseControl.GetSettings().fineEdit = enable;
    m_KeyboardControl.GetSettings().fineEdit = enable;
}

void CGUIImageParamJoystick::UpdatePixelRanges()
{
    const Core::C2DSize size = m_Graphics.GetSize();
    // The distance the thumb's anchor covers from position 0 to 1, as in ComputeThumbPosition: a
    // width of 100 with a margin of 10 gives 80. A change to the travel there has to be made here
    // too, or the ranges no longer match the thumb's travel.
    const double xRange = size.GetWidth() - 2 * m_Graphics.GetHMargin();
    const double yRange = size.GetHeight() - 2 * m_Graphics.GetVMargin();
    for (ScratchPadSettings* settings : {&m_MouseControl.GetSettings(), &m_KeyboardControl.GetSettings()})
    {
        settings->xRange = xRange;
        settings->yRange = yRange;
    }
}

} // namespace Morvane::DataModel::GUIWidgets
