#pragma once

// The platform-neutral root of every framework window: the NSWindow handle (the window releases
// itself when closed), the state kept while no window exists (outer size, top-left screen
// position, visibility, opacity, title, enabled flag), the window's events, its content widget and
// default-button manager, and the operations that map directly onto the native window. CWindowBase
// adds the run-time window class and its callbacks. GUI thread.

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TArgEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/GUI/IWindow.h"
#include "Morvane/GUI/IWindowProc.h"

#include <memory>

namespace Morvane::GUI
{

class CWidgetRoot;

class CWindowRoot : public virtual IWindow, public virtual IWindowProc
{
public:
    CWindowRoot(const CWindowRoot&) = delete;
    CWindowRoot& operator=(const CWindowRoot&) = delete;
    // Forgets the default buttons, notifies deleting, forgets the window, then deletes an owned
    // content widget.
    ~CWindowRoot() override;

    // The framework window of an NSWindow: through its instance variable, else the window-adapter
    // map; null for nil and for windows no framework window owns.
    static CWindowRoot* FromNativeWindow(void* window);

    bool IsEnabled() const override { return m_Enabled; }
    Core::IEventProvider& GetEnableChangedEvent() const override { return m_EnabledChangedEvent; }
    // No native effect on windows beyond offering setEnabled: to a window that answers it.
    void SetEnabled(bool enabled) override;

    // The owner window: the window's own answer when it names one, else its parent window.
    void* GetNativeWindow() const override;
    void Show(bool show) override;
    bool IsVisible() const override { return m_Visible; }
    bool IsShown() const override;
    Core::IEventProvider& GetVisibilityChangedEvent() const override { return m_VisibilityChangedEvent; }
    void SetPosition(const Core::C2DPoint& position) override;
    void Move(const Core::C2DVector& offset) override;
    Core::C2DPoint GetPosition() const override;
    void BringToFront() override;
    bool IsTransparent() const override;
    // Only true has an effect: the window becomes key.
    void SetFocus(bool focus) override;
    bool HasFocus() const override;
    Core::IEventProvider& GetFocusChangedEvent() const override { return m_FocusChangedEvent; }
    void SetOpacity(float opacity) override;
    float GetOpacity() const override { return m_Opacity; }
    Core::IEventProvider& GetOpacityChangedEvent() const override { return m_OpacityChangedEvent; }
    Core::TIArgEventProvider<IEvent&>& GetNativeEventProvider() const override { return m_NativeEvents; }

    void* GetNativeHandle() const override { return m_Window; }
    void ShowTopmost() override;
    Core::IEventProvider& GetClosedByUserEvent() const override { return m_ClosedByUserEvent; }
    Core::IEventProvider& GetGeometryChangedEvent() const override { return m_GeometryChangedEvent; }
    void SetTitle(const char* title) override;
    const char* GetTitle() override;
    IWidget* GetContentWidget() override;
    void SetContentWidget(IWidget* widget, bool owned) override;
    CDefaultButtonManager* GetDefaultButtonManager() override { return m_DefaultButtons.get(); }
    void SetCloseOnEscape(bool close) override { m_CloseOnEscape = close; }

    void Destroy() override { DestroyNative(); }

    // The root's own operations.
    void SetSize(const Core::C2DSize& size) override;
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() const override { return m_SizeChangedEvent; }
    // The close box then hides the window (and ends its modal loop) instead of closing it.
    virtual void SetHideOnClose(bool hide) { m_HideOnClose = hide; }
    // The root only closes the window.
    virtual void DestroyNative();
    Core::IEventProvider& GetDestroyedEvent() const override { return m_DestroyedEvent; }
    bool IsCreated() const override { return m_Window != nullptr; }
    // The content size and rectangle, rounded; (0, 0) without a window.
    Core::C2DSize GetNativeSize() const override;
    Core::C2DRectangle GetNativeRect() const override;
    bool PassNativeHandle(INativeHandleReceiver& receiver) override;
    Core::IEventProvider& GetCreatedEvent() const override { return m_CreatedEvent; }
    // Notified first thing in the destructor.
    virtual Core::IEventProvider& GetDeletingEvent() const { return m_DeletingEvent; }

protected:
    CWindowRoot();

    // The window is an NSWindow, or null; not retained.
    void SetNativeWindowHandle(void* window) { m_Window = window; }
    bool GetCloseOnEscape() const { return m_CloseOnEscape; }
    bool GetHideOnClose() const { return m_HideOnClose; }
    bool GetClosedByUser() const { return m_ClosedByUser; }
    void SetClosedByUser(bool closed) { m_ClosedByUser = closed; }
    // The stored state, for applying it to a new window.
    const Core::C2DPoint& GetCachedPosition() const { return m_Position; }
    const Core::C2DSize& GetCachedSize() const { return m_Size; }
    const char* GetStoredTitle() const { return m_Title.GetString(); }
    // Refreshes the caches from the window after it moved or resized.
    void RefreshGeometry();
    // Stops the content resize command listening to the content widget.
    void DisconnectContent();

    mutable Core::CEventProvider m_CreatedEvent;
    mutable Core::CEventProvider m_DestroyedEvent;
    mutable Core::CEventProvider m_DeletingEvent;
    mutable Core::CEventProvider m_SizeChangedEvent;
    mutable Core::CEventProvider m_FocusChangedEvent;
    mutable Core::CEventProvider m_OpacityChangedEvent;
    mutable Core::CEventProvider m_EnabledChangedEvent;
    mutable Core::CEventProvider m_VisibilityChangedEvent;
    mutable Core::CEventProvider m_ClosedByUserEvent;
    mutable Core::CEventProvider m_GeometryChangedEvent;
    mutable Core::TArgEventProvider<IEvent&> m_NativeEvents;

private:
    void ResizeToContent();
    // A content widget deleted by someone else before the window is forgotten, so that the window
    // never reaches it again.
    void ForgetDeletedContent();
    void UnwatchContent();

    void* m_Window = nullptr;
    Core::CCharString m_Title;
    bool m_Enabled = true;
    mutable Core::C2DSize m_Size;
    bool m_Visible = true;
    mutable Core::C2DPoint m_Position;
    float m_Opacity = 1.0F;
    Core::TOwnership<IWidget> m_ContentWidget;
    Core::TCommand<CWindowRoot> m_ContentResizeCommand;
    Core::TCommand<CWindowRoot> m_ContentDeletingCommand;
    // The framework widget whose deleting event the window follows, or null.
    CWidgetRoot* m_WatchedContent = nullptr;
    std::unique_ptr<CDefaultButtonManager> m_DefaultButtons;
    bool m_ContentConnected = false;
    bool m_CloseOnEscape = false;
    bool m_ClosedByUser = false;
    bool m_HideOnClose = false;
};

} // namespace Morvane::GUI
