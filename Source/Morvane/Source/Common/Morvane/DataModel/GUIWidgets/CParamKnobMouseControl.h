#pragma once

// The mouse and keyboard handlers of the image knob, which the slider and the text control reuse:
// dragging (measured in screen coordinates, so that a widget that moves under the pointer does not
// disturb it), the wheel, the keys, the reset gestures and the fine-edit dialog, all as gestures
// of the parameter control. Shift held is fine mode. Each passes every event on to its delegate (the
// widget's own target) first. The widget, the control and the state are not owned and must outlive
// the handlers; a dialog the handler opened lives until the next one or the handler's end. GUI
// thread only.

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysFineEditDialog.h"
#include "Morvane/DataModel/IParamViewer.h"
#include "Morvane/GUI/CKeyboardTarget.h"
#include "Morvane/GUI/CMouseTarget.h"

#include <memory>

namespace Morvane::GUI
{
class ILightWidget;
}

namespace Morvane::DataModel::GUIWidgets
{

class CPushableWidgetState;

// The pixels a drag travels over the whole position range, and over which a continuous wheel or
// key step is one pixel.
constexpr double kDefaultKnobPixelRange = 60.0;

// The gesture arithmetic shared by the knob's and the scratch pad's handlers.
// What a continuous movement is multiplied by: 1 / fine ratio in fine mode.
double FineFactor(const Controls::IParamControl& control);
// One visible position; or, when continuous, one pixel of the range times the fine factor; 0 for
// a single position or a continuous range of 0 pixels.
double StepSize(const Controls::IParamControl& control, double pixelRange);
// Deletes the dialog still open (ending its gesture), then opens a new one over the widget's window.
void ReopenEditDialog(std::unique_ptr<CGUISysParamFineEditDialog>& dialog, Controls::IParamControl& control,
                      const GUI::ILightWidget& widget, const Core::C2DPoint& screenPoint);
void ResetInOneGesture(Controls::IParamControl& control);
// The arrows, the page keys and the characters "+", "-", "D", "d", "E" and "e".
bool IsStepOrEditKey(GUI::IKeyEvent& event);

class CParamKnobMouseControl : public GUI::CMouseTarget
{
public:
    CParamKnobMouseControl(GUI::IMouseTarget* delegate, GUI::ILightWidget& widget,
                           Controls::IParamControl& control, CPushableWidgetState& state);
    CParamKnobMouseControl(const CParamKnobMouseControl&) = delete;
    CParamKnobMouseControl& operator=(const CParamKnobMouseControl&) = delete;
    ~CParamKnobMouseControl() override;

    // Starts a drag and shows the knob pushed; with the reset modifier key held, resets instead.
    void OnLeftButtonDown(GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(GUI::IMouseEvent& event) override;
    // Opens the fine-edit dialog at the clicked point.
    void OnLeftDoubleClick(GUI::IMouseEvent& event) override;
    // Resets, in a gesture that the release ends.
    void OnRightButtonDown(GUI::IMouseEvent& event) override;
    void OnRightButtonUp(GUI::IMouseEvent& event) override;
    // Always handled, so that no drag and drop starts from the knob.
    bool OnMouseDrag(GUI::IMouseEvent& event) override;
    // One visible position per unit, one pixel of the range per unit when continuous.
    void OnMouseWheel(GUI::IMouseWheelEvent& event) override;

    // Vertical at first: upwards increases; horizontal: rightwards increases.
    void SetHorizontal(bool horizontal) { m_Horizontal = horizontal; }
    bool IsHorizontal() const { return m_Horizontal; }
    // 0 turns dragging and the continuous wheel off.
    void SetPixelRange(int pixels) { m_PixelRange = pixels; }
    double GetPixelRange() const { return m_PixelRange; }
    // A modifier index (GUI::EModifier): 0 Option (the default), 1 Shift, 2 Command, 3 Control.
    void SetResetModifierKey(int modifier) { m_ResetModifierKey = modifier; }
    int GetResetModifierKey() const { return m_ResetModifierKey; }

    CGUISysParamFineEditDialog* GetEditDialog() const { return m_Dialog.get(); }
    // Closes a panel still open, which ends its gesture.
    void DeleteEditDialog() { m_Dialog.reset(); }

private:
    // The event's point in screen coordinates.
    Core::C2DPoint ScreenPoint(GUI::IMouseEvent& event) const;

    GUI::ILightWidget& m_Widget;
    Controls::IParamControl& m_Control;
    CPushableWidgetState& m_State;
    bool m_Dragging = false;
    bool m_FineAtLastEvent = false;
    int m_ResetModifierKey = 0;
    Core::C2DPoint m_DragOrigin;
    Core::C2DPoint m_LastPoint;
    double m_StartPosition = 0.0;
    double m_PixelRange = kDefaultKnobPixelRange;
    bool m_Horizontal = false;
    std::unique_ptr<CGUISysParamFineEditDialog> m_Dialog;
};

// "+" and "-" step one position (so that "+" raises the value also on a reversed knob), the
// arrows and the page keys step in position, "D" resets and "E" opens the fine-edit dialog. A step
// opens a gesture that the key's release ends.
class CParamKnobKeyboardControl : public GUI::CKeyboardTarget
{
public:
    CParamKnobKeyboardControl(GUI::IKeyboardTarget* delegate, GUI::ILightWidget& widget,
                              Controls::IParamControl& control);
    CParamKnobKeyboardControl(const CParamKnobKeyboardControl&) = delete;
    CParamKnobKeyboardControl& operator=(const CParamKnobKeyboardControl&) = delete;
    ~CParamKnobKeyboardControl() override;

    void OnKeyDown(GUI::IKeyEvent& event) override;
    // The release of an accepted key ends the gesture a key opened.
    void OnKeyUp(GUI::IKeyEvent& event) override;
    // "+", "-", "D", "d", "E", "e", Shift, the arrows and the page keys; else the delegate's answer.
    bool AcceptsKeyEvent(GUI::IKeyEvent& event) override;
    // Ends a gesture a key opened, once, and leaves fine mode: with automatic focus the pointer
    // takes the focus to another widget, which then gets the key's release.
    void OnLoseFocus(GUI::IEvent& event) override;

    void SetPixelRange(int pixels) { m_PixelRange = pixels; }
    // One visible position, or one pixel of the range (divided by the fine ratio in fine mode)
    // when continuous; 0 with a continuous range of 0 pixels.
    double GetStepSize() const;
    // Opens the gesture and moves by steps, or by steps of a page.
    void Step(double steps);
    void PageStep(double pages);

    CGUISysParamFineEditDialog* GetEditDialog() const { return m_Dialog.get(); }
    void DeleteEditDialog() { m_Dialog.reset(); }

private:
    GUI::ILightWidget& m_Widget;
    Controls::IParamControl& m_Control;
    double m_PixelRange = kDefaultKnobPixelRange;
    bool m_KeyGestureOpen = false;
    std::unique_ptr<CGUISysParamFineEditDialog> m_Dialog;
};

} // namespace Morvane::DataModel::GUIWidgets
