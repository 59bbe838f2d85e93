#pragma once

// The doubles of the widget tests: a window with a plain, unflipped content view, a drawing widget
// whose graphic, targets and creation answer are the test's, targets that log what they get, and
// a graphic that fills one rectangle in one colour.

#include "Morvane/Core/TArgEventProvider.h"
#include "Morvane/GUI/CWidget.h"
#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/GUI/CWindow.h"
#include "Morvane/GUI/ILightWidget.h"
#include "Morvane/Graphics/Drawable/I2DGraphics.h"
#include "Morvane/Graphics/IDrawSurface.h"
#include "Platform/AppKit/AppKit.h"
#include "Support/NativeWorldTest.h"

#include <string>
#include <vector>

namespace Morvane::Tests
{

using Log = std::vector<std::string>;

// A view class whose coordinates run top-down, as the framework's own content views do.
inline MvPlatform::Class FlippedViewClass()
{
    static const MvPlatform::Class cls = []
    {
        MvPlatform::Class made =
            MvPlatform::objc_allocateClassPair(MvPlatform::NSView::class_(), "WidgetTest_FlippedView", 0);
        MvPlatform::class_addMethod(
            made, MvPlatform::sel_registerName("isFlipped"),
            +[](MvPlatform::id, MvPlatform::SEL) -> MvPlatform::BOOL { return MvPlatform::YES; }, "c@:");
        MvPlatform::objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

// Fills its rectangle with one opaque colour; a point hits it only inside the rectangle.
class CFilledRectGraphic : public virtual Graphics::I2DGraphics
{
public:
    CFilledRectGraphic(const Core::C2DRectangle& rect, bool transparent) : m_Rect(rect), m_Transparent(transparent) {}

    void Draw(Graphics::IDrawSurface& surface) const override
    {
        ++m_Draws;
        surface.GetPath().Clear();
        surface.GetPath().Rectangle(m_Rect.GetX(), m_Rect.GetY(), m_Rect.GetWidth(), m_Rect.GetHeight());
        surface.GetSource().SetRGB(m_Red, m_Green, m_Blue);
        surface.FillPath();
    }
    bool HitTest(const Core::C2DPoint& point) const override
    {
        return point.GetX() >= m_Rect.GetX() && point.GetX() < m_Rect.GetRight() && point.GetY() >= m_Rect.GetY() &&
               point.GetY() < m_Rect.GetBottom();
    }
    bool SetOpacity(double) override { return true; }
    Core::C2DSize GetSize() const override { return m_Size; }
    Core::IEventProvider& GetSizeChangedEvent() const override { return m_SizeChanged; }
    void SetSize(const Core::C2DSize& size) override { m_Size = size; }
    Core::TIArgEventProvider<const Core::C2DRectangle&>& GetRedrawRequestEvent() const override
    {
        return m_RedrawRequest;
    }
    bool IsTransparent() const override { return m_Transparent; }

    void SetColor(double red, double green, double blue)
    {
        m_Red = red;
        m_Green = green;
        m_Blue = blue;
    }
    int GetDrawCount() const { return m_Draws; }

private:
    Core::C2DRectangle m_Rect;
    bool m_Transparent;
    double m_Red = 1.0;
    double m_Green = 0.0;
    double m_Blue = 0.0;
    Core::C2DSize m_Size;
    mutable int m_Draws = 0;
    mutable Core::CEventProvider m_SizeChanged;
    mutable Core::TArgEventProvider<const Core::C2DRectangle&> m_RedrawRequest;
};

// Logs every mouse call with the click count of its native event.
class CLoggingMouseTarget : public virtual GUI::IMouseTarget
{
public:
    void OnLeftButtonDown(GUI::IMouseEvent& event) override { Add("left down", event); }
    void OnLeftButtonUp(GUI::IMouseEvent& event) override { Add("left up", event); }
    void OnLeftClick(GUI::IMouseEvent& event) override { Add("left click", event); }
    void OnLeftDoubleClick(GUI::IMouseEvent& event) override { Add("left double", event); }
    void OnRightButtonDown(GUI::IMouseEvent& event) override
    {
        m_RightDownFlags.push_back(event.IsButtonDown(GUI::kButtonRight));
        Add("right down", event);
    }
    void OnRightButtonUp(GUI::IMouseEvent& event) override { Add("right up", event); }
    void OnRightClick(GUI::IMouseEvent& event) override { Add("right click", event); }
    void OnRightDoubleClick(GUI::IMouseEvent& event) override { Add("right double", event); }
    void OnMouseEnter(GUI::IMouseEvent&) override { m_Log.push_back("enter"); }
    void OnMouseMove(GUI::IMouseEvent&) override { m_Log.push_back("move"); }
    void OnMouseOver(GUI::IMouseEvent&) override { m_Log.push_back("over"); }
    void OnMouseLeave(GUI::IEvent&) override { m_Log.push_back("leave"); }
    bool OnMouseDrag(GUI::IMouseEvent& event) override
    {
        m_DragLeftFlags.push_back(event.IsButtonDown(GUI::kButtonLeft));
        m_Log.push_back("drag");
        return m_HandlesDrags;
    }
    void OnMouseWheel(GUI::IMouseWheelEvent&) override { m_Log.push_back("wheel"); }

    Log m_Log;
    std::vector<bool> m_RightDownFlags;
    std::vector<bool> m_DragLeftFlags;
    bool m_HandlesDrags = false;

private:
    void Add(const char* what, GUI::IMouseEvent& event)
    {
        MvPlatform::NSEvent* native = event.GetNativeEvent()->GetNSEvent();
        m_Log.push_back(std::string(what) + " " + std::to_string(native != nullptr ? native->clickCount() : -1));
    }
};

class CLoggingKeyboardTarget : public virtual GUI::IKeyboardTarget
{
public:
    void OnKeyDown(GUI::IKeyEvent& event) override { m_Log.push_back("down " + std::to_string(event.GetKey())); }
    void OnKeyUp(GUI::IKeyEvent& event) override { m_Log.push_back("up " + std::to_string(event.GetKey())); }
    void OnKeyOther(GUI::IKeyEvent&) override {}
    bool AcceptsKeyEvent(GUI::IKeyEvent&) override { return m_Accepts; }
    void OnFocus(GUI::IEvent&) override { m_Log.push_back("focus"); }
    void OnLoseFocus(GUI::IEvent&) override { m_Log.push_back("lose focus"); }

    Log m_Log;
    bool m_Accepts = true;
};

// Logs into a shared log, so tests can see the order of target calls and events.
class CLoggingEventsTarget : public virtual GUI::IWidgetEventsTarget
{
public:
    explicit CLoggingEventsTarget(Log& log) : m_Log(log) {}
    void OnSize(GUI::ISizeEvent& event) override
    {
        m_Log.push_back("OnSize " + std::to_string(event.GetSize().GetWidth()) + "x" +
                        std::to_string(event.GetSize().GetHeight()));
    }
    void OnMove(GUI::IPositionEvent&) override { m_Log.push_back("OnMove"); }
    void OnEnable(GUI::IEnableEvent& event) override { m_Log.push_back(event.IsEnabled() ? "OnEnable 1" : "OnEnable 0"); }
    void OnOtherEvent(GUI::IEvent&) override {}
    bool OnCreate(GUI::IWindowCreateEvent& event) override
    {
        const Core::C2DRectangle rect = event.GetRect();
        m_Log.push_back("OnCreate " + std::to_string(rect.GetX()) + "," + std::to_string(rect.GetY()) + " " +
                        std::to_string(rect.GetWidth()) + "x" + std::to_string(rect.GetHeight()));
        return m_CreateAnswer;
    }
    void OnDestroy(GUI::IEvent&) override { m_Log.push_back("OnDestroy"); }
    void OnWindowChanged(GUI::IEvent&) override { m_Log.push_back("OnWindowChanged"); }

    bool m_CreateAnswer = true;

private:
    Log& m_Log;
};

// A drawing widget on a plain view (or on the test's own view class) whose graphic and targets the
// test sets; the built-in ones when it sets none.
class CTestWidget : public GUI::CWidget
{
public:
    bool CreateNative(GUI::IWidget* parent) override
    {
        void* parentView = parent != nullptr ? parent->GetNativeHandle() : nullptr;
        return m_Superclass != MvPlatform::nil ? CreateNativeView(parentView, m_Superclass, m_Kind) : CreatePlainView(parentView);
    }
    Graphics::I2DGraphics* GetGraphics() const override { return m_Graphics; }
    GUI::IWidgetEventsTarget* GetEventsTarget() override
    {
        return m_Events != nullptr ? m_Events : CWidget::GetEventsTarget();
    }
    GUI::IMouseTarget* GetMouseTarget() override { return m_Mouse != nullptr ? m_Mouse : CWidget::GetMouseTarget(); }
    GUI::IKeyboardTarget* GetKeyboardTarget() override
    {
        return m_Keyboard != nullptr ? m_Keyboard : CWidget::GetKeyboardTarget();
    }
    void OnNativeWindowChanged(GUI::IEvent& event) override
    {
        if (m_Log != nullptr)
        {
            m_Log->push_back("OnNativeWindowChanged");
        }
        CWidget::OnNativeWindowChanged(event);
    }

    Graphics::I2DGraphics* m_Graphics = nullptr;
    GUI::IWidgetEventsTarget* m_Events = nullptr;
    GUI::IMouseTarget* m_Mouse = nullptr;
    GUI::IKeyboardTarget* m_Keyboard = nullptr;
    Log* m_Log = nullptr;
    MvPlatform::Class m_Superclass = MvPlatform::nil;
    const char* m_Kind = "CWidget";
};

// A light widget without graphic, the root of a tree in the host at a fixed place of its view.
class CFakeLightWidget : public GUI::CLightWidget
{
public:
    CFakeLightWidget(GUI::IWidget* host, const Core::C2DPoint& position)
    {
        SetPosition(position);
        SetHost(host, nullptr);
    }
    Graphics::I2DGraphics* GetGraphics() const override { return nullptr; }
};

// A window without native window whose content widget is the test's, recording what it is given.
class CFakeWindow : public GUI::CGenericWindow
{
public:
    explicit CFakeWindow(GUI::IWidget* content) : m_Content(content) {}
    GUI::IWidget* GetContentWidget() override { return m_Content; }
    void SetContentWidget(GUI::IWidget* widget, bool owned) override
    {
        m_SetWidget = widget;
        m_Owned = owned;
    }

    GUI::IWidget* m_Content;
    GUI::IWidget* m_SetWidget = nullptr;
    bool m_Owned = true;
};

// The frame of a view in the top-left coordinates of its unflipped superview.
inline Core::C2DRectangle FrameOf(MvPlatform::NSView* view)
{
    const MvPlatform::NSRect frame = view->frame();
    const double height = view->superview()->bounds().size.height;
    return Core::C2DRectangle(static_cast<int>(frame.origin.x),
                              static_cast<int>(height - frame.origin.y - frame.size.height),
                              static_cast<int>(frame.size.width), static_cast<int>(frame.size.height));
}

// Each test gets a shown key window of 400 x 300 points at (100, 100) whose content view is a plain,
// unflipped NSView, and widgets the test creates in it.
class WidgetTest : public NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        m_Window = NewWindow(MvPlatform::NSMakeRect(100, 100, 400, 300));
    }

    void TearDown() override
    {
        for (MvPlatform::NSWindow* window : m_Windows)
        {
            window->close();
            window->release();
        }
        m_Windows.clear();
        NativeWorldTest::TearDown();
    }

    MvPlatform::NSWindow* NewWindow(MvPlatform::NSRect content)
    {
        MvPlatform::NSWindow* window = MvPlatform::NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
            content, MvPlatform::NSTitledWindowMask, 2, MvPlatform::NO);
        window->setReleasedWhenClosed(MvPlatform::NO);
        window->orderFront(MvPlatform::nil);
        window->makeKeyWindow();
        m_Windows.push_back(window);
        return window;
    }

    MvPlatform::NSView* Content() { return m_Window->contentView(); }

    // Creates the widget at the rectangle inside the parent view (the content view when null).
    bool CreateAt(CTestWidget& widget, const Core::C2DRectangle& rect, MvPlatform::NSView* parent = MvPlatform::nil)
    {
        widget.SetPosition(rect.GetPosition());
        widget.SetSize(rect.GetSize());
        return widget.CreatePlainView(parent != MvPlatform::nil ? parent : Content());
    }

    static MvPlatform::NSView* ViewOf(GUI::IWidget& widget)
    {
        return static_cast<MvPlatform::NSView*>(widget.GetNativeHandle());
    }

    // Whether the view asked to be redrawn since the last call.
    static bool TakeRedrawRequest(MvPlatform::NSView* view)
    {
        const bool requested = view->needsDisplay() == MvPlatform::YES;
        view->setNeedsDisplay(MvPlatform::NO);
        return requested;
    }

    MvPlatform::NSWindow* m_Window = MvPlatform::nil;
    std::vector<MvPlatform::NSWindow*> m_Windows;
};

} // namespace Morvane::Tests
