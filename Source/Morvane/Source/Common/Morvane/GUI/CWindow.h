#pragma once

// The windows the framework creates itself: CWindow makes its NSWindow (or NSPanel) with a style,
// an owner window and the cached geometry, and routes keys to its keyboard target, to closing on
// Escape or to its owner window; CGenericWindow takes its style from framework style flags set
// before creation. Dialogs, the drop-down list and the hosted editors' frames derive from them; the
// host editor window wrapper creates its borderless window through CreateNativeWindow. GUI thread.

#include "Morvane/GUI/CNativeTargets.h"
#include "Morvane/GUI/CWindowBase.h"

namespace Morvane::GUI
{

class IKeyboardTarget;
class IWidgetEventsTarget;

class CWindow : public CWindowBase, public virtual ICreatableWindow
{
public:
    // The framework style flags of CreateFlaggedWindow.
    static constexpr unsigned kStyleClosable = 0x01;
    static constexpr unsigned kStyleMinimizable = 0x02;
    static constexpr unsigned kStyleResizableWithZoom = 0x04;
    static constexpr unsigned kStyleTitleBar = 0x20;
    static constexpr unsigned kStyleUtilityPanel = 0x40;
    static constexpr unsigned kStyleResizable = 0x80;

    CWindow();
    ~CWindow() override;

    // The owner's host widget, widget window or native window; false without one.
    bool Create(ILightWidget* owner) override { return CreateInLightWidget(owner); }
    bool Create(IWindow* owner) override { return CreateForWindow(owner); }
    bool Create(IWidget* owner) override { return CreateForWidget(owner); }
    // Over an NSWindow owner, or none.
    virtual bool Create(void* ownerWindow) { return CreateNative(ownerWindow); }
    virtual bool CreateInLightWidget(ILightWidget* owner);
    virtual bool CreateForWindow(IWindow* owner);
    virtual bool CreateForWidget(IWidget* owner);
    // Each concrete window creates its native window, normally with CreateNativeWindow.
    virtual bool CreateNative(void* ownerWindow) = 0;
    // The built-in handlers unless a subclass gives its own.
    virtual IWidgetEventsTarget* GetEventsTarget() { return &m_EventsHandler; }
    virtual IKeyboardTarget* GetKeyboardTarget() { return &m_KeyboardTarget; }

    // The common creator (superclass an NSWindow class, owner an NSWindow or null): refuses an
    // owner marked as the null window, places the window at the cached geometry, links it, asks
    // the events target's OnCreate and applies title, opacity and visibility; a refusal destroys
    // the window. Answers whether the window exists.
    bool CreateNativeWindow(void* ownerWindow, MvPlatform::Class superclass, const char* kindName,
                            unsigned long styleMask);
    // NSWindow, titled and closable (mask 3).
    bool CreateTitledWindow(void* ownerWindow);
    // NSPanel, titled, closable and utility (19), zoom and miniaturize buttons hidden.
    bool CreateUtilityPanel(void* ownerWindow);
    // NSPanel, titled and utility (17), zoom and miniaturize buttons hidden.
    bool CreateUtilityPanelWithoutClose(void* ownerWindow);
    bool CreateFlaggedWindow(void* ownerWindow, unsigned flags);
    // Centres the window on the first screen.
    void CenterOnScreen();

protected:
    MvPlatform::Class CreateNativeClass(MvPlatform::Class superclass, const char* name) override;
    void OnNativeDestroy(IEvent& event) override;
    void OnNativeKeyEvent(Private::COSXNativeNSEvent& event) override;
    void OnNativeCanBecomeKeyWindow(Private::COSXNativeBoolReturnEvent& event) override;
    void OnWillClose() override {}

private:
    // Sends the key on to the owner window once; the flag stops it bouncing back.
    bool ForwardToOwner(Private::COSXNativeNSEvent& event, bool& forwarding);

    CNativeWidgetEventsHandler m_EventsHandler;
    CNativeKeyboardTarget m_KeyboardTarget;
    bool m_ForwardingKeyDown = false;
    bool m_ForwardingKeyUp = false;
};

// A window whose native style comes from the framework style flags its creator sets first; flags 0
// give a borderless NSWindow.
class CGenericWindow : public CWindow
{
public:
    CGenericWindow() = default;
    explicit CGenericWindow(unsigned flags) : m_Flags(flags) {}

    void SetFlags(unsigned flags) { m_Flags = flags; }
    unsigned GetFlags() const { return m_Flags; }
    bool CreateNative(void* ownerWindow) override { return CreateFlaggedWindow(ownerWindow, m_Flags); }

private:
    unsigned m_Flags = 0;
};

// Whether the object's native window is the key window: light widgets use it to tell whether their
// window has the keyboard.
bool IsNativeWindowKey(IObject* object);
// Converts a point from the widget's top-left view coordinates to top-left screen coordinates;
// nothing without a view.
void ConvertWidgetToScreen(IWidget* widget, Core::C2DPoint& point);

} // namespace Morvane::GUI
