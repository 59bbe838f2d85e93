#pragma once

// The joystick: a thumb image whose place inside the widget shows two parameters, x from left (0)
// to right (1) and y from bottom (0) to top (1), inside horizontal and vertical margins. Dragging
// the thumb moves both so that it follows the pointer pixel for pixel; a third parameter, z, goes
// with the wheel and "+"/"-". The scratch pad's handlers do the input, so it resets, steps and opens
// the dialog of z as the pad does. Only the thumb takes the mouse. Input never pushes the state, so
// the pushed thumb image shows only when something else pushes it. Skins build it without
// parameters, bind the controls by identifier and give the thumb images, margins and size. GUI
// thread only.

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TIValue.h"
#include "Morvane/DataModel/CParamControl.h"
#include "Morvane/DataModel/GUIWidgets/CParamScratchPad.h"
#include "Morvane/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Morvane/DataModel/GUIWidgets/PushableWidget.h"
#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/Graphics/C2DGraphicsBase.h"
#include "Morvane/Graphics/ImageCatalog.h"

namespace Morvane::DataModel::GUIWidgets
{

// The thumb, in a catalog of one image per pushable state. The state and the viewers are not owned
// and must outlive the graphic.
class CImageJoystickGraphics : public Graphics::C2DGraphicsBase
{
public:
    using State = Core::TIConstValue<PushableWidget::EStateValue>;

    CImageJoystickGraphics(const State& state, const Controls::IParamViewer& x,
                           const Controls::IParamViewer& y);
    CImageJoystickGraphics(const CImageJoystickGraphics&) = delete;
    CImageJoystickGraphics& operator=(const CImageJoystickGraphics&) = delete;
    ~CImageJoystickGraphics() override;

    void Draw(Graphics::IDrawSurface& surface) const override;
    // Over the thumb only: its hit-test image brighter than 0.2 there, or anywhere on its image.
    bool HitTest(const Core::C2DPoint& point) const override;
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override { return true; }

    // The free bands left and right, top and bottom, in pixels.
    void SetHMargin(int margin);
    void SetVMargin(int margin);
    int GetHMargin() const { return m_HMargin; }
    int GetVMargin() const { return m_VMargin; }
    Core::IEventProvider& GetMarginsChangedEvent() { return m_MarginsChangedEvent; }

    // The thumb of a state slot (PushableWidget::EStateValue); neither asks for a redraw.
    void SetThumbImage(int slot, const Graphics::ISharedBitmap& image,
                       const Graphics::ISharedBitmap* hitTestImage);
    void SetThumbImageWithAlpha(int slot, const Graphics::ISharedBitmap& image,
                                const Graphics::ISharedBitmap* hitTestImage, uint8_t alpha);
    // The size of the normal image; 0 by 0 without one.
    Core::C2DSize GetThumbImageSize() const;
    // The top-left corner of the thumb image.
    Core::C2DPoint GetThumbPosition() const { return m_ThumbPosition; }

private:
    Core::C2DPoint ComputeThumbPosition() const;
    // Redraws where the thumb was and where it goes.
    void MoveThumb();
    void OnStateChanged();

    const State& m_State;
    const Controls::IParamViewer& m_X;
    const Controls::IParamViewer& m_Y;
    Graphics::CDynamicImageCatalog m_Thumbs{PushableWidget::kStateCount};
    Core::C2DPoint m_ThumbPosition;
    // The point of the thumb image put on the value's point; -1 stands for half the image's width
    // or height.
    const Core::C2DPoint m_ThumbAnchor{-1, -1};
    int m_HMargin = 0;
    int m_VMargin = 0;
    double m_Opacity = 1.0;
    Core::CEventProvider m_MarginsChangedEvent;
    Core::TCommand<CImageJoystickGraphics> m_ValueCommand{this, &CImageJoystickGraphics::MoveThumb};
    Core::TCommand<CImageJoystickGraphics> m_StateCommand{this, &CImageJoystickGraphics::OnStateChanged};
};

class CGUIImageParamJoystick : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamJoystick(Controls::IParamCapture* x = nullptr,
                                    Controls::IParamCapture* y = nullptr,
                                    Controls::IParamCapture* z = nullptr);
    CGUIImageParamJoystick(const CGUIImageParamJoystick&) = delete;
    CGUIImageParamJoystick& operator=(const CGUIImageParamJoystick&) = delete;
    ~CGUIImageParamJoystick() override;

    Graphics::I2DGraphics* GetGraphics() const override { return &m_Graphics; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_KeyboardControl; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_MouseControl; }

    // Whether a double click or "E" opens the dialog of z.
    void EnableFineEdit(bool enable);

    Controls::CParamControl& GetXControl() { return m_X; }
    Controls::CParamControl& GetYControl() { return m_Y; }
    Controls::CParamControl& GetZControl() { return m_Z; }
    CPushableWidgetState& GetPushableState() { return m_State; }
    CImageJoystickGraphics& GetWidgetGraphics() { return m_Graphics; }
    CScratchPadMouseControl& GetMouseControl() { return m_MouseControl; }
    CScratchPadKeyboardControl& GetKeyboardControl() { return m_KeyboardControl; }

private:
    // The drag ranges are the thumb's travel, so that it follows the pointer.
    void UpdatePixelRanges();

    Controls::CParamControl m_X;
    Controls::CParamControl m_Y;
    Controls::CParamControl m_Z;
    CPushableWidgetState m_State;
    mutable CImageJoystickGraphics m_Graphics;
    CScratchPadMouseControl m_MouseControl;
    CScratchPadKeyboardControl m_KeyboardControl;
    Core::TCommand<CGUIImageParamJoystick> m_RangeUpdater{this, &CGUIImageParamJoystick::UpdatePixelRanges};
};

} // namespace Morvane::DataModel::GUIWidgets
