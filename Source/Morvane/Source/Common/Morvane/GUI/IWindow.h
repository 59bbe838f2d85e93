#pragma once

// A top-level framework window over one NSWindow: its native handle, title, content widget, default
// button, owner window and modal state, besides the state every framework object shares (IObject)
// and the native object's life (ISystemObject). Geometry is in top-left screen coordinates. Widgets
// ask it for the content they become part of. GUI thread.

#include "Morvane/GUI/IObject.h"
#include "Morvane/GUI/ISystemObject.h"
#include "Morvane/GUI/IWidget.h"

namespace Morvane::GUI
{

class CDefaultButtonManager;

class IWindow : public virtual IObject, public virtual ISystemObject
{
public:
    // The NSWindow, borrowed; null when there is none.
    virtual void* GetNativeHandle() const = 0;
    // Raises the window to the screen-saver window level and makes it key.
    virtual void ShowTopmost() = 0;
    // Notified when a window that the user's close request closed goes away.
    virtual Core::IEventProvider& GetClosedByUserEvent() const = 0;
    // Notified after every move and every resize.
    virtual Core::IEventProvider& GetGeometryChangedEvent() const = 0;
    // Null sets an empty title.
    virtual void SetTitle(const char* title) = 0;
    // Borrowed; read back from the native window when there is one.
    virtual const char* GetTitle() = 0;
    // The widget of the window's content view; null without a native window.
    virtual IWidget* GetContentWidget() = 0;
    // Makes the widget the window's content; an owned widget is deleted with the window.
    virtual void SetContentWidget(IWidget* widget, bool owned) = 0;
    // Borrowed; owned by the window.
    virtual CDefaultButtonManager* GetDefaultButtonManager() = 0;
    // A key-down of Escape then closes the window.
    virtual void SetCloseOnEscape(bool close) = 0;
    // The window closes with the owner (an NSWindow, not retained) and keeps at least its level.
    virtual void SetOwningWindow(void* owner) = 0;
    // Runs the application's modal loop for the window until it is stopped, hidden on close or
    // closed. The argument is not used.
    virtual void RunModal(int unused) = 0;
    // Ends RunModal's loop; nothing outside it.
    virtual void StopModal() = 0;
    // True asks the main thread to run a modal loop for the window and returns at once; false stops
    // it; nothing when unchanged.
    virtual void SetModal(bool modal) = 0;
};

// A window that its owner creates like a child: in a light widget's host, over a widget's window
// or over another window.
class ICreatableWindow : public virtual IWindow, public virtual IChildCreate
{
};

} // namespace Morvane::GUI
