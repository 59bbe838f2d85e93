#pragma once

#include "Morvane/Core/IDisconnect.h"
#include "Morvane/DataModel/GUIWidgets/ICustomWidget.h"
#include "Morvane/GUI/CKeyboardTarget.h"
#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/GUI/CMouseTarget.h"
#include "Morvane/Graphics/C2DGraphicsBase.h"

// The light widget that shows a custom widget, and the three adapters through which the light widget
// reaches the custom widget's graphics, mouse handler and keyboard handler. The adapters ask the
// custom widget for its graphics and handlers at every call, and a custom widget that has none of one
// leaves the light widget's default behaviour. GUI thread.

namespace Morvane::DataModel::GUIWidgets
{

// The light widget's graphic: draws the custom graphics on the surface's cairo context and answers
// hit tests and transparency from them. Without custom graphics it draws nothing, is transparent and
// is never hit.
class CCustomWidgetGraphics : public Graphics::C2DGraphicsBase
{
public:
    // The pointer is read at every call, so that its owner can forget the widget (null).
    explicit CCustomWidgetGraphics(ICustomWidget* const& widget) : m_Widget(widget) {}

    void Draw(Graphics::IDrawSurface& surface) const override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;
    // Hands the size to the custom graphics (negative dimensions as 0), then keeps it, also as 0 for a
    // negative dimension.
    void SetSize(const Core::C2DSize& size) override;

private:
    ICustomWidgetGraphics* CustomGraphics() const;

    ICustomWidget* const& m_Widget;
};

// Offers each mouse notification to the custom mouse handler first; what it does not handle goes on
// to the target given.
class CCustomWidgetMouseHandler : public GUI::CMouseTarget
{
public:
    // The forwarding target is not owned; the widget pointer is read at every call.
    CCustomWidgetMouseHandler(ICustomWidget* const& widget, GUI::IMouseTarget* forward)
        : CMouseTarget(forward), m_Widget(widget)
    {
    }

    void OnLeftButtonDown(GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(GUI::IMouseEvent& event) override;
    void OnLeftClick(GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(GUI::IMouseEvent& event) override;
    void OnRightButtonDown(GUI::IMouseEvent& event) override;
    void OnRightButtonUp(GUI::IMouseEvent& event) override;
    void OnRightClick(GUI::IMouseEvent& event) override;
    void OnRightDoubleClick(GUI::IMouseEvent& event) override;
    void OnMouseEnter(GUI::IMouseEvent& event) override;
    void OnMouseMove(GUI::IMouseEvent& event) override;
    void OnMouseOver(GUI::IMouseEvent& event) override;
    void OnMouseLeave(GUI::IEvent& event) override;
    // True when the custom handler took the drag, else the forwarding target's answer.
    bool OnMouseDrag(GUI::IMouseEvent& event) override;
    void OnMouseWheel(GUI::IMouseWheelEvent& event) override;

private:
    ICustomWidgetMouseHandler* CustomHandler() const;

    ICustomWidget* const& m_Widget;
};

// Offers keys to the custom keyboard handler first and reports focus changes to it; the target given
// gets what the handler does not handle, and every focus change.
class CCustomWidgetKeyboardHandler : public GUI::CKeyboardTarget
{
public:
    CCustomWidgetKeyboardHandler(ICustomWidget* const& widget, GUI::IKeyboardTarget* forward)
        : CKeyboardTarget(forward), m_Widget(widget)
    {
    }

    void OnKeyDown(GUI::IKeyEvent& event) override;
    void OnKeyUp(GUI::IKeyEvent& event) override;
    // The custom handler's answer when there is one, else the forwarding target's.
    bool AcceptsKeyEvent(GUI::IKeyEvent& event) override;
    void OnFocus(GUI::IEvent& event) override;
    void OnLoseFocus(GUI::IEvent& event) override;

private:
    ICustomWidgetKeyboardHandler* CustomHandler() const;

    ICustomWidget* const& m_Widget;
};

// A windowless light widget over one custom widget, which it owns. Skins build it for an element of a
// registered custom type, connect the custom widget once the model exists and disconnect it when the
// model is torn down (the skin model keeps the wrapper as a disconnectable object).
class CCustomWidgetWrapper : public GUI::CLightWidget, public virtual IAppGuiNotifier, public Core::IDisconnect
{
public:
    // The widget may be null: the wrapper then draws nothing and takes no input of its own.
    explicit CCustomWidgetWrapper(ICustomWidget* widget);
    // Deletes the custom widget first, while its graphics, handlers and the light widget still exist.
    ~CCustomWidgetWrapper() override;

    ICustomWidget* GetCustomWidget() const { return m_Widget; }

    Graphics::I2DGraphics* GetGraphics() const override { return &m_Graphics; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_KeyboardHandler; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_MouseHandler; }

    using GUI::CLightWidget::Invalidate;
    void Invalidate(int x, int y, int width, int height) override;
    // Nothing without custom widget or graphics.
    void UpdateSize() override;
    void Disconnect() override;

private:
    ICustomWidget* m_Widget;
    mutable CCustomWidgetGraphics m_Graphics;
    CCustomWidgetMouseHandler m_MouseHandler;
    CCustomWidgetKeyboardHandler m_KeyboardHandler;
};

} // namespace Morvane::DataModel::GUIWidgets
