#pragma once

// The scratch pad: an invisible area that drives up to three parameters with one gesture. A drag
// moves x (rightwards) and y (upwards) from where it started, by a number of pixels for the whole
// range; the wheel and "+"/"-" move z; the arrows step x and y, the page keys y; the right button,
// a click with the reset modifier or "D" reset all three; a double click or "E" opens the fine-edit
// dialog of z. The two handlers also drive the joystick. Every gesture is one capture per control,
// begun and ended in the order x, y, z. Shift held is fine mode. Each handler passes every event on
// to its delegate (the widget's own target) first, except the keys, which it passes on after. The
// widget and the controls are not owned and must outlive the handlers; a dialog a handler opened
// lives until the next one or the handler's end. GUI thread only.

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/DataModel/CParamControl.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysFineEditDialog.h"
#include "Morvane/GUI/CKeyboardTarget.h"
#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/GUI/CMouseTarget.h"
#include "Morvane/Graphics/C2DEmptyGraphics.h"

#include <memory>

namespace Morvane::DataModel::GUIWidgets
{

// The pixels a drag travels over the whole range of an axis, and over which a continuous wheel or
// key step is one pixel.
constexpr double kDefaultPadPixelRange = 40.0;

// The pixel ranges of the three axes and the fine-edit flag, which both handlers keep.
struct ScratchPadSettings
{
    double xRange = kDefaultPadPixelRange;
    double yRange = kDefaultPadPixelRange;
    double zRange = kDefaultPadPixelRange;
    // Whether a double click or "E" opens the dialog of z.
    bool fineEdit = true;
};

class CScratchPadMouseControl : public GUI::CMouseTarget
{
public:
    CScratchPadMouseControl(GUI::IMouseTarget* delegate, GUI::ILightWidget& owner, Controls::IParamControl& x,
                            Controls::IParamControl& y, Controls::IParamControl& z);
    CScratchPadMouseControl(const CScratchPadMouseControl&) = delete;
    CScratchPadMouseControl& operator=(const CScratchPadMouseControl&) = delete;
    ~CScratchPadMouseControl() override;

    // Starts a drag of x and y; with the reset modifier held, resets x, y and z instead.
    void OnLeftButtonDown(GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(GUI::IMouseEvent& event) override;
    // Opens the dialog of z at the clicked point, when fine edit is on.
    void OnLeftDoubleClick(GUI::IMouseEvent& event) override;
    // Resets x, y and z, in gestures that the release ends.
    void OnRightButtonDown(GUI::IMouseEvent& event) override;
    void OnRightButtonUp(GUI::IMouseEvent& event) override;
    // Always handled, so that no drag and drop starts from the pad.
    bool OnMouseDrag(GUI::IMouseEvent& event) override;
    // Moves z: one visible position per unit, one pixel of its range when continuous.
    void OnMouseWheel(GUI::IMouseWheelEvent& event) override;

    // A modifier index (GUI::EModifier): 0 Option (the default), 1 Shift, 2 Command, 3 Control.
    void SetResetModifierKey(int modifier) { m_ResetModifierKey = modifier; }
    int GetResetModifierKey() const { return m_ResetModifierKey; }

    ScratchPadSettings& GetSettings() { return m_Settings; }
    const ScratchPadSettings& GetSettings() const { return m_Settings; }

    CGUISysParamFineEditDialog* GetEditDialog() const { return m_Dialog.get(); }
    // Closes a dialog still open, which ends its gesture.
    void DeleteEditDialog() { m_Dialog.reset(); }

private:
    Core::C2DPoint ScreenPoint(GUI::IMouseEvent& event) const;

    GUI::ILightWidget& m_Owner;
    Controls::IParamControl& m_X;
    Controls::IParamControl& m_Y;
    Controls::IParamControl& m_Z;
    ScratchPadSettings m_Settings;
    bool m_Dragging = false;
    bool m_FineAtLastEvent = false;
    bool m_RightResetOpen = false;
    int m_ResetModifierKey = 0;
    Core::C2DPoint m_Origin;
    Core::C2DPoint m_LastPoint;
    double m_StartX = 0.0;
    double m_StartY = 0.0;
    std::unique_ptr<CGUISysParamFineEditDialog> m_Dialog;
};

// A step opens a gesture on the control it moves, which the release of an accepted key ends; so
// does the loss of the focus, since with automatic focus the pointer can take the focus (and the
// key's release) to another widget.
class CScratchPadKeyboardControl : public GUI::CKeyboardTarget
{
public:
    CScratchPadKeyboardControl(GUI::IKeyboardTarget* delegate, GUI::ILightWidget& owner,
                               Controls::IParamControl& x, Controls::IParamControl& y,
                               Controls::IParamControl& z);
    CScratchPadKeyboardControl(const CScratchPadKeyboardControl&) = delete;
    CScratchPadKeyboardControl& operator=(const CScratchPadKeyboardControl&) = delete;
    ~CScratchPadKeyboardControl() override;

    void OnKeyDown(GUI::IKeyEvent& event) override;
    void OnKeyUp(GUI::IKeyEvent& event) override;
    // The arrows, the page keys, "+", "-", "D", "d", "E" and "e"; else the delegate's answer.
    bool AcceptsKeyEvent(GUI::IKeyEvent& event) override;
    // Ends the gestures a key opened, once, and leaves fine mode.
    void OnLoseFocus(GUI::IEvent& event) override;

    ScratchPadSettings& GetSettings() { return m_Settings; }
    const ScratchPadSettings& GetSettings() const { return m_Settings; }

    CGUISysParamFineEditDialog* GetEditDialog() const { return m_Dialog.get(); }
    void DeleteEditDialog() { m_Dialog.reset(); }

private:
    enum EAxis
    {
        kX,
        kY,
        kZ,
        kAxesCount
    };

    Controls::IParamControl& Control(int axis) const;
    double Range(int axis) const;
    // Opens the axis's key gesture (once for repeated presses) and moves it by that many steps.
    void Step(int axis, double steps);
    void EndKeyGestures();
    void SetFineMode(bool fine);

    GUI::ILightWidget& m_Owner;
    Controls::IParamControl* m_Controls[kAxesCount];
    ScratchPadSettings m_Settings;
    bool m_KeyGestureOpen[kAxesCount] = {false, false, false};
    std::unique_ptr<CGUISysParamFineEditDialog> m_Dialog;
};

// The pad itself. Skins build it without parameters, bind the controls by identifier and size its
// empty graphic. It takes the keyboard focus under the pointer.
class CParamScratchPad : public GUI::CLightWidget
{
public:
    explicit CParamScratchPad(Controls::IParamCapture* x = nullptr, Controls::IParamCapture* y = nullptr,
                              Controls::IParamCapture* z = nullptr);
    CParamScratchPad(const CParamScratchPad&) = delete;
    CParamScratchPad& operator=(const CParamScratchPad&) = delete;
    ~CParamScratchPad() override;

    Graphics::I2DGraphics* GetGraphics() const override { return &m_Graphics; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_KeyboardControl; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_MouseControl; }

    // The pixels for the whole range of an axis, in both handlers.
    void SetXPixelRange(int pixels);
    void SetYPixelRange(int pixels);
    void SetZPixelRange(int pixels);
    int GetXPixelRange() const;
    int GetYPixelRange() const;
    int GetZPixelRange() const;
    void EnableFineEdit(bool enable);

    Controls::CParamControl& GetXControl() { return m_X; }
    Controls::CParamControl& GetYControl() { return m_Y; }
    Controls::CParamControl& GetZControl() { return m_Z; }
    Graphics::C2DEmptyGraphics& GetEmptyGraphics() { return m_Graphics; }
    CScratchPadMouseControl& GetMouseControl() { return m_MouseControl; }
    CScratchPadKeyboardControl& GetKeyboardControl() { return m_KeyboardControl; }

private:
    Controls::CParamControl m_X;
    Controls::CParamControl m_Y;
    Controls::CParamControl m_Z;
    mutable Graphics::C2DEmptyGraphics m_Graphics{true, true};
    CScratchPadMouseControl m_MouseControl;
    CScratchPadKeyboardControl m_KeyboardControl;
};

} // namespace Morvane::DataModel::GUIWidgets
