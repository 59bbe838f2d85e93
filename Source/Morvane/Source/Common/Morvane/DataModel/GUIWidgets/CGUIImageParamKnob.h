#pragma once

#include "Morvane/DataModel/CParamControl.h"
#include "Morvane/DataModel/GUIWidgets/CParamKnobGraphics.h"
#include "Morvane/DataModel/GUIWidgets/CParamKnobMouseControl.h"
#include "Morvane/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Morvane/GUI/CLightWidget.h"

namespace Morvane::DataModel::GUIWidgets
{

// The rotary control of skins: one parameter shown as one frame of a film strip per position,
// changed by dragging, the wheel, the keys, the reset gestures and the fine-edit dialog. It takes
// the keyboard focus when clicked, not when the pointer passes over it. Skins build it without a
// parameter, bind the control by identifier and fill the graphic's strips. The members live and die
// with the widget; the parameter is not owned and must outlive the control's connection. GUI
// thread only.
class CGUIImageParamKnob : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamKnob(Controls::IParamCapture* param = nullptr);
    CGUIImageParamKnob(const CGUIImageParamKnob&) = delete;
    CGUIImageParamKnob& operator=(const CGUIImageParamKnob&) = delete;
    ~CGUIImageParamKnob() override;

    Graphics::I2DGraphics* GetGraphics() const override { return &m_Graphics; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_KeyboardControl; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_MouseControl; }

    // Drags rightwards instead of upwards.
    void SetHorizontal(bool horizontal) { m_MouseControl.SetHorizontal(horizontal); }
    // The drag's and the continuous keys' range, in pixels.
    void SetPixelRange(int pixels);

    Controls::CParamControl& GetControl() { return m_Control; }
    CPushableWidgetState& GetPushableState() { return m_State; }
    CParamKnobGraphics& GetWidgetGraphics() { return m_Graphics; }
    CParamKnobMouseControl& GetMouseControl() { return m_MouseControl; }
    CParamKnobKeyboardControl& GetKeyboardControl() { return m_KeyboardControl; }

private:
    Controls::CParamControl m_Control;
    CPushableWidgetState m_State;
    mutable CParamKnobGraphics m_Graphics;
    CParamKnobMouseControl m_MouseControl;
    CParamKnobKeyboardControl m_KeyboardControl;
};

} // namespace Morvane::DataModel::GUIWidgets
