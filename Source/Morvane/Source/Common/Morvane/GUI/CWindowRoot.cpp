/*
 * Mirrors window state between members and an NSWindow. Setters store the value first and then
 * hand it to the window, while the position, size and title getters read a live window back into
 * the same members, so the last known values still answer once the window is gone. Show,
 * SetEnabled and SetOpacity notify only when the stored value changes. The content widget is
 * followed through two commands, one that resizes the window with the widget and one that forgets
 * a widget deleted elsewhere; both must be disconnected before the widget is replaced or released.
 */
#include "Morvane/GUI/CWindowRoot.h"

#include "Morvane/GUI/CDefaultButtonManager.h"
#include "Morvane/GUI/CWidgetAdapter.h"
#include "Morvane/GUI/CWidgetRoot.h"
#include "Morvane/GUI/OSXGUIUtilsWindows.h"
#include "Morvane/GUI/detail/NativeHandles.h"
#include "Platform/AppKit/AppKit.h"

#include <algorithm>

using namespace MvPlatform;

namespace Morvane::GUI
{

namespace
{
using detail::WindowOf;
} // namespace

CWindowRoot::CWindowRoot() : m_DefaultButtons(std::make_unique<CDefaultButtonManager>())
{
    // Both commands carry a raw pointer to this window, so every connection made with them has to
    // end before the window is gone; the destructor sees to that.
    m_ContentResizeCommand.Set(this, &CWindowRoot::ResizeToContent);
    m_ContentDeletingCommand.Set(this, &CWindowRoot::ForgetDeletedContent);
}

// Listeners of the deleting event still find the handle and the content in place. The content is
// disconnected before it is released, because DisconnectContent needs the widget pointer and
// because deleting a watched widget would otherwise call ForgetDeletedContent in the middle of
// this destructor.
CWindowRoot::~CWindowRoot()
{
    m_DefaultButtons->RemoveAllButtons();
    m_DeletingEvent.Notify();
    DisconnectContent();
    UnwatchContent();
    m_Window = nullptr;
    m_DefaultButtons.reset();
    m_ContentWidget.Set(nullptr, false);
}

CWindowRoot* CWindowRoot::FromNativeWindow(void* window)
{
    return static_cast<CWindowRoot*>(OSXGUIUtils::GetWindowFromNSWindow(static_cast<id>(window)));
}

void CWindowRoot::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
    {
        return;
    }
    m_Enabled = enabled;
    static const SEL setEnabled = sel_registerName("setEnabled:");
    // NSWindow itself declares no setEnabled:, so the selector is sent only to a window whose
    // class answers it.
    if (NSWindow* window = WindowOf(m_Window); window != nil && window->respondsToSelector(setEnabled))
    {
        objc_msgSend<void>(window, setEnabled, enabled ? YES : NO);
    }
    m_EnabledChangedEvent.Notify();
}

void* CWindowRoot::GetNativeWindow() const
{
    return OSXGUIUtils::GetOwningWindow(static_cast<id>(m_Window));
}

void CWindowRoot::Show(bool show)
{
    // The test is against the stored flag, which starts as true, and not against the screen:
    // Show(true) on a window that was never hidden returns before the native call. IsShown asks
    // the window itself.
    if (show == m_Visible)
    {
        return;
    }
    m_Visible = show;
    OSXGUIUtils::ShowWindow(static_cast<id>(m_Window), show);
    m_VisibilityChangedEvent.Notify();
}

bool CWindowRoot::IsShown() const
{
    return OSXGUIUtils::IsWindowVisible(static_cast<id>(m_Window));
}

void CWindowRoot::SetPosition(const Core::C2DPoint& position)
{
    // The comparison must come before the store, since GetPosition overwrites m_Position with the
    // window's current position.
    const bool differs = position != GetPosition();
    m_Position = position;
    if (m_Window != nullptr && differs)
    {
        OSXGUIUtils::SetWindowTopLeft(static_cast<id>(m_Window), position);
    }
}

void CWindowRoot::Move(const Core::C2DVector& offset)
{
    if (m_Window != nullptr)
    {
        OSXGUIUtils::MoveWindowBy(static_cast<id>(m_Window), offset.GetDx(), offset.GetDy());
        return;
    }
    // Without a window the offset is added to the stored position: (10, 20) moved by (5, -3)
    // becomes (15, 17). With a window the cache catches up at the next GetPosition.
    m_Position = Core::C2DPoint(m_Position.GetX() + offset.GetDx(), m_Position.GetY() + offset.GetDy());
}

Core::C2DPoint CWindowRoot::GetPosition() const
{
    if (m_Window != nullptr)
    {
        m_Position = OSXGUIUtils::GetWindowScreenPosition(static_cast<id>(m_Window));
    }
    return m_Position;
}

void CWindowRoot::BringToFront()
{
    OSXGUIUtils::BringWindowToFront(static_cast<id>(m_Window));
}

bool CWindowRoot::IsTransparent() const
{
    if (m_Window != nullptr)
    {
        return !OSXGUIUtils::IsWindowOpaque(static_cast<id>(m_Window));
    }
    // The exact comparison works because SetOpacity clamps: a request of 1.5 is stored as exactly
    // 1.0 and counts as opaque.
    return m_Opacity != 1.0F;
}

void CWindowRoot::SetFocus(bool focus)
{
    // Giving up the focus of a window asks no other window to become key.
    if (focus)
    {
        OSXGUIUtils::MakeKeyWindow(static_cast<id>(m_Window));
    }
}

bool CWindowRoot::HasFocus() const
{
    return OSXGUIUtils::IsKeyWindow(static_cast<id>(m_Window));
}

void CWindowRoot::SetOpacity(float opacity)
{
    // Clamping before the comparison means that a request of 1.5 on a fully opaque window changes
    // nothing and notifies nobody.
    const float clamped = std::clamp(opacity, 0.0F, 1.0F);
    if (clamped == m_Opacity)
    {
        return;
    }
    m_Opacity = clamped;
    OSXGUIUtils::SetWindowAlpha(static_cast<id>(m_Window), clamped);
    m_OpacityChangedEvent.Notify();
}

void CWindowRoot::ShowTopmost()
{
    OSXGUIUtils::ShowWindowOnTop(static_cast<id>(m_Window));
}

void CWindowRoot::SetTitle(const char* title)
{
    m_Title = title != nullptr ? title : "";
    OSXGUIUtils::SetWindowTitle(static_cast<id>(m_Window), m_Title.GetString());
}

// The returned pointer belongs to m_Title, so it should not be kept across a later SetTitle or
// GetTitle.
const char* CWindowRoot::GetTitle()
{
    if (m_Window != nullptr)
    {
        if (char* title = OSXGUIUtils::GetWindowTitle(static_cast<id>(m_Window)); title != nullptr)
        {
            m_Title.Attach(title);
        }
    }
    return m_Title.GetString();
}

IWidget* CWindowRoot::GetContentWidget()
{
    // The answer comes from the window's current content view and not from m_ContentWidget, so it
    // is null while no window exists, even after SetContentWidget stored a widget.
    NSWindow* window = WindowOf(m_Window);
    return window != nil ? CWidgetAdapter::FromView(window->contentView()) : nullptr;
}

void CWindowRoot::DisconnectContent()
{
    if (m_ContentConnected)
    {
        if (IWidget* old = m_ContentWidget.Get(); old != nullptr)
        {
            Core::ICommand* command = &m_ContentResizeCommand;
            old->GetSizeChangedEvent().Disconnect(command, false);
        }
        m_ContentConnected = false;
    }
}

void CWindowRoot::UnwatchContent()
{
    // Clearing the pointer makes a repeated call harmless; the destructor, SetContentWidget and
    // ForgetDeletedContent all rely on that.
    if (m_WatchedContent != nullptr)
    {
        Core::ICommand* command = &m_ContentDeletingCommand;
        m_WatchedContent->GetDeletingEvent().Disconnect(command, false);
        m_WatchedContent = nullptr;
    }
}

void CWindowRoot::ForgetDeletedContent()
{
    DisconnectContent();
    UnwatchContent();
    // Giving up the ownership first: the widget is being deleted already.
    m_ContentWidget.Set(m_ContentWidget.Get(), false);
    m_ContentWidget.Set(nullptr, false);
}

void CWindowRoot::SetContentWidget(IWidget* widget, bool owned)
{
    // Both disconnects precede the ownership change, as that may delete the old widget and they
    // still have to reach it.
    DisconnectContent();
    UnwatchContent();
    // TOwnership deletes an owned previous widget unless it is the one given again.
    m_ContentWidget.Set(widget, owned);
    if (widget == nullptr)
    {
        return;
    }
    // Only a CWidgetRoot is watched for deletion. Any other widget that is not owned must be
    // replaced here before it is deleted, or the window keeps a dangling pointer.
    if (auto* root = dynamic_cast<CWidgetRoot*>(widget); root != nullptr)
    {
        root->GetDeletingEvent().Connect(&m_ContentDeletingCommand);
        m_WatchedContent = root;
    }
    NSWindow* window = WindowOf(m_Window);
    NSView* view = static_cast<NSView*>(widget->GetNativeHandle());
    if (window != nil && view != nil)
    {
        // The window takes the view's size first, because AppKit stretches a new content view to
        // the window's content area; in the other order the view would lose its own size.
        window->setContentSize(view->frame().size);
        window->setContentView(view);
    }
    // Connected last, so size changes during the installation above do not run ResizeToContent.
    widget->GetSizeChangedEvent().Connect(&m_ContentResizeCommand);
    m_ContentConnected = true;
}

void CWindowRoot::ResizeToContent()
{
    if (IWidget* widget = m_ContentWidget.Get(); widget != nullptr && m_Window != nullptr)
    {
        OSXGUIUtils::SetWindowContentSize(static_cast<id>(m_Window), widget->GetSize());
    }
}

void CWindowRoot::SetSize(const Core::C2DSize& size)
{
    m_Size = size;
    if (m_Window != nullptr && OSXGUIUtils::GetWindowSize(static_cast<id>(m_Window)) != size)
    {
        OSXGUIUtils::SetWindowSize(static_cast<id>(m_Window), size);
    }
}

Core::C2DSize CWindowRoot::GetSize() const
{
    if (m_Window != nullptr)
    {
        m_Size = OSXGUIUtils::GetWindowSize(static_cast<id>(m_Window));
    }
    return m_Size;
}

void CWindowRoot::RefreshGeometry()
{
    // The results are dropped on purpose: the getters write the mutable caches as a side effect.
    // Without a window they leave the caches alone.
    GetSize();
    GetPosition();
}

void CWindowRoot::DestroyNative()
{
    // m_Window is not cleared here; a subclass has to forget the handle once the window has
    // closed.
    OSXGUIUtils::CloseWindow(static_cast<id>(m_Window));
}

Core::C2DSize CWindowRoot::GetNativeSize() const
{
    return m_Window != nullptr ? OSXGUIUtils::GetWindowContentSize(static_cast<id>(m_Window))
                               : Core::C2DSize();
}

Core::C2DRectangle CWindowRoot::GetNativeRect() const
{
    return m_Window != nullptr ? OSXGUIUtils::GetWindowContentRect(static_cast<id>(m_Window))
                               : Core::C2DRectangle();
}

bool CWindowRoot::PassNativeHandle(INativeHandleReceiver& receiver)
{
    return m_Window != nullptr && receiver.ReceiveNativeHandle(m_Window);
}

} // namespace Morvane::GUI
