#pragma once

// The drawing widget: creates its own native view from a run-time class with the cached geometry,
// turns the view's mouse, key, modifier and wheel callbacks into calls on its mouse and keyboard
// targets and its lifecycle callbacks into calls on its events target, follows the pointer (enter,
// move, leave), hit-tests through its graphic and paints the graphic in drawRect: through a drawing
// surface on the view's context, directly or through a back buffer at the backing resolution.
// Buttons, lists, text boxes, the OpenGL view and the light-widget host derive from it. GUI thread.

#include "Morvane/GUI/CNativeTargets.h"
#include "Morvane/GUI/CWidgetBase.h"

#include <memory>

namespace Morvane::Graphics
{
class CDIBBitmap;
class I2DGraphics;
} // namespace Morvane::Graphics

namespace Morvane::GUI
{

namespace Private
{
class COSXNativeDrawEvent;
struct SMouseButtons;
}

class CWidget : public CWidgetBase, public virtual ICreatableWidget
{
public:
    // Drawing mode 1 paints on the view, 2 through the back buffer.
    static constexpr int kDrawDirect = 1;
    static constexpr int kDrawBuffered = 2;

    CWidget();
    ~CWidget() override;

    bool Create(ILightWidget* parent) override { return CreateInLightWidget(parent); }
    bool Create(IWindow* window) override { return CreateInWindow(window); }
    bool Create(IWidget* parent) override { return CreateNative(parent); }

    // The light widget becomes the logical parent; false when it has no host widget.
    virtual bool CreateInLightWidget(ILightWidget* parent);
    // Creates the view in the window's content view, then becomes the window's content widget.
    virtual bool CreateInWindow(IWindow* window);
    // Each concrete widget creates its view here, normally through CreateNativeView.
    virtual bool CreateNative(IWidget* parent) = 0;
    // Whether a point in the widget's own coordinates belongs to it.
    virtual bool AcceptsMouseAt(const Core::C2DPoint& point);
    // Asks the events target; false stops the creation.
    virtual bool OnCreate(IWindowCreateEvent& event);
    // The drawRect: handler.
    virtual void OnDrawRect(INativeEvent& event);
    // What the widget paints; null in the drawing widget itself.
    virtual Graphics::I2DGraphics* GetGraphics() const { return nullptr; }
    virtual IWidgetEventsTarget* GetEventsTarget() { return &m_EventsHandler; }
    virtual IMouseTarget* GetMouseTarget() { return &m_MouseTarget; }
    virtual IKeyboardTarget* GetKeyboardTarget() { return &m_KeyboardTarget; }

    // Creates, links and binds the view (an existing one is destroyed first); the parent view is an
    // NSView and the superclass a Cocoa view class. True when the widget has a view afterwards.
    bool CreateNativeView(void* parentView, MvPlatform::Class superclass, const char* kindName);
    // A plain NSView of the kind "CWidget".
    bool CreatePlainView(void* parentView);
    bool CreatePlainView(IWidget* parent);

    bool IsTransparent() const override;
    void SetSize(const Core::C2DSize& size) override;
    void SetDrawingMode(int mode) override;
    int GetDrawingMode() const { return m_DrawingMode; }
    Graphics::I2DDrawer* GetDrawer() const override;

protected:
    MvPlatform::Class CreateNativeClass(MvPlatform::Class superclass, const char* name) override;
    void OnNativeMouseEvent(Private::COSXNativeNSEvent& event) override;
    void OnNativeTrackingEvent(Private::COSXNativeNSEvent& event) override;
    void OnNativeDestroy(IEvent& event) override;
    void OnNativeFrameChanged() override;
    void OnNativeHitTest(Private::COSXNativeHitTestEvent& event) override;
    void OnNativeAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
    void OnNativeBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
    void OnNativeResignFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
    void OnNativeSetEnabled(Private::COSXNativeBoolEvent& event) override;
    void OnNativeWindowChanged(IEvent& event) override;
    void OnDragStarted() override { ResetMouseButtons(); }
    // Clears the three button flags.
    void ResetMouseButtons();
    // The back buffer at the view's backing size, rebuilt when that size changes; null for a
    // zero-sized view.
    Graphics::CDIBBitmap* GetBackBuffer();

private:
    friend struct CWidgetNative;

    bool UsesBuiltInTargets();
    void SetMouseOverAndNotify(bool over);
    // The buttons this widget has seen go down and not yet up.
    Private::SMouseButtons GetButtonsDown() const;

    CNativeWidgetEventsHandler m_EventsHandler;
    CNativeMouseTarget m_MouseTarget;
    CNativeKeyboardTarget m_KeyboardTarget;
    bool m_RightButtonDown = false;
    bool m_LeftButtonDown = false;
    bool m_OtherButtonDown = false;
    unsigned int m_ModifierFlags = 0;
    std::unique_ptr<Graphics::CDIBBitmap> m_BackBuffer;
    int m_DrawingMode = kDrawDirect;
};

} // namespace Morvane::GUI
