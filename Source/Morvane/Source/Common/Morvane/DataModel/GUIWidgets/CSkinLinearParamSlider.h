#pragma once

// The image slider of skins: a thumb that moves along a track filled up to it. A click on the track
// jumps there and goes on as a drag; a click on the thumb only drags, as on the knob, whose wheel,
// keys, reset gestures and fine-edit dialog it shares. Its drag range is the track's travel, so the
// thumb follows the pointer, until a range is set explicitly, which holds until the track's size
// changes again. It takes the keyboard focus under the pointer. Skins build it without a parameter,
// bind the control by identifier and fill the graphic's catalogs. GUI thread only.

#include "Morvane/DataModel/CParamControl.h"
#include "Morvane/DataModel/GUIWidgets/CParamKnobMouseControl.h"
#include "Morvane/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Morvane/DataModel/GUIWidgets/TGUISkinParamLinearMeterGraphics.h"
#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/GUI/IWidgetBase.h"

namespace Morvane::DataModel::GUIWidgets
{

// Its catalogs have a slot per widget state: disabled, normal, focused and hover.
class CSkinParamLinearSliderGraphics
    : public TGUISkinParamLinearMeterGraphics<GUI::IWidgetBase::EWidgetState, 4, GUI::IWidgetBase::EWidgetState>
{
public:
    using TGUISkinParamLinearMeterGraphics::TGUISkinParamLinearMeterGraphics;
};

// The knob's mouse gestures with the jump to a click on the track in front of them.
class CParamSliderMouseTarget : public CParamKnobMouseControl
{
public:
    // The graphic is not owned and must outlive the target.
    CParamSliderMouseTarget(GUI::IMouseTarget* delegate, GUI::ILightWidget& widget, Controls::IParamControl& control,
                            CPushableWidgetState& state, const CSkinParamLinearSliderGraphics& graphics);

    void OnLeftButtonDown(GUI::IMouseEvent& event) override;

private:
    // The position of a point of the graphic along the travel; 0 for a travel of no pixels.
    double JumpPosition(const Core::C2DPoint& point) const;

    Controls::IParamControl& m_Control;
    const CSkinParamLinearSliderGraphics& m_Graphics;
};

class CSkinLinearParamSlider : public GUI::CLightWidget
{
public:
    explicit CSkinLinearParamSlider(Controls::IParamCapture* param = nullptr);
    CSkinLinearParamSlider(const CSkinLinearParamSlider&) = delete;
    CSkinLinearParamSlider& operator=(const CSkinLinearParamSlider&) = delete;
    ~CSkinLinearParamSlider() override;

    Graphics::I2DGraphics* GetGraphics() const override { return &m_Graphics; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_KeyboardControl; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_MouseControl; }

    // Vertical at first (upwards increases); horizontal: rightwards increases.
    void SetOrientation(bool horizontal);
    // The drag's and the continuous keys' range, in pixels; 0 turns dragging off.
    void SetPixelRange(int pixels);
    // The range becomes the track's travel: its length less both margins.
    virtual void UpdatePixelRange();

    Controls::CParamControl& GetControl() { return m_Control; }
    CPushableWidgetState& GetPushableState() { return m_State; }
    CSkinParamLinearSliderGraphics& GetWidgetGraphics() { return m_Graphics; }
    CParamSliderMouseTarget& GetMouseControl() { return m_MouseControl; }
    CParamKnobKeyboardControl& GetKeyboardControl() { return m_KeyboardControl; }

private:
    Controls::CParamControl m_Control;
    CPushableWidgetState m_State;
    mutable CSkinParamLinearSliderGraphics m_Graphics;
    CParamSliderMouseTarget m_MouseControl;
    CParamKnobKeyboardControl m_KeyboardControl;
    Core::TCommand<CSkinLinearParamSlider> m_SizeCommand{this, &CSkinLinearParamSlider::UpdatePixelRange};
};

} // namespace Morvane::DataModel::GUIWidgets
