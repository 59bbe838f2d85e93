#pragma once

#include "Morvane/DataModel/IAppModelConnect.h"
#include "Morvane/GUI/IEvent.h"

// The interfaces of custom widgets: widgets that code outside the skin language makes for element
// types it registers with a factory. The custom side implements the factory, the widget and the
// optional graphics, mouse and keyboard handlers; the framework hands the widget a connection to the
// skin model and a notifier through which it asks for redraws and size updates. Everything runs on the
// GUI thread, which is the thread that builds and drives the skin model.

// The cairo context a custom widget draws on (cairo's own type).
typedef struct _cairo cairo_t;

namespace Morvane::Core
{
class IMessageLog;
}

namespace Morvane::Containers
{
class IConstNamedAttributes;
}

namespace Morvane::DataModel::GUIWidgets
{

// What a custom widget draws, and where it is hit. Sizes are pixels of the widget.
class ICustomWidgetGraphics
{
public:
    // -1 when the widget has no preference: the layout decides.
    virtual int GetPreferredWidth() const = 0;
    virtual int GetPreferredHeight() const = 0;
    // Never negative.
    virtual void SetWidth(int width) = 0;
    virtual void SetHeight(int height) = 0;
    // The context already carries the transform and clip of the widget's area: (0, 0) is the widget's
    // top-left corner. The caller saves and restores the context's state around the call.
    virtual void Draw(cairo_t* context) = 0;
    virtual bool IsTransparent() const = 0;
    virtual bool HitTest(int x, int y) const = 0;
    virtual ~ICustomWidgetGraphics() = default;
};

// The mouse notifications of a widget, in the order of GUI::IMouseTarget. Each answers true when it
// handled the event; false lets the widget's default handling have it.
class ICustomWidgetMouseHandler
{
public:
    virtual bool OnLeftButtonDown(GUI::IMouseEvent& event) = 0;
    virtual bool OnLeftButtonUp(GUI::IMouseEvent& event) = 0;
    virtual bool OnLeftClick(GUI::IMouseEvent& event) = 0;
    virtual bool OnLeftDoubleClick(GUI::IMouseEvent& event) = 0;
    virtual bool OnRightButtonDown(GUI::IMouseEvent& event) = 0;
    virtual bool OnRightButtonUp(GUI::IMouseEvent& event) = 0;
    virtual bool OnRightClick(GUI::IMouseEvent& event) = 0;
    virtual bool OnRightDoubleClick(GUI::IMouseEvent& event) = 0;
    virtual bool OnMouseEnter(GUI::IMouseEvent& event) = 0;
    virtual bool OnMouseMove(GUI::IMouseEvent& event) = 0;
    virtual bool OnMouseOver(GUI::IMouseEvent& event) = 0;
    virtual bool OnMouseLeave(GUI::IEvent& event) = 0;
    // True also stops a drag source of the widget from starting a drag.
    virtual bool OnMouseDrag(GUI::IMouseEvent& event) = 0;
    virtual bool OnMouseWheel(GUI::IMouseWheelEvent& event) = 0;
    virtual ~ICustomWidgetMouseHandler() = default;
};

// Keys and focus. AcceptsKeyEvent is asked before each key; key handlers answer true when they handled
// the key.
class ICustomWidgetKeyboardHandler
{
public:
    virtual bool AcceptsKeyEvent(GUI::IKeyEvent& event) = 0;
    virtual bool OnKeyDown(GUI::IKeyEvent& event) = 0;
    virtual bool OnKeyUp(GUI::IKeyEvent& event) = 0;
    virtual void OnFocus() = 0;
    virtual void OnLoseFocus() = 0;
    virtual ~ICustomWidgetKeyboardHandler() = default;
};

// What a custom widget asks of the light widget that shows it.
class IAppGuiNotifier
{
public:
    // Redraws that rectangle of the widget.
    virtual void Invalidate(int x, int y, int width, int height) = 0;
    // Applies the graphics' preferred size again; a dimension without preference keeps its size.
    virtual void UpdateSize() = 0;
    virtual ~IAppGuiNotifier() = default;
};

// The model connection a custom widget gets while it connects.
class IAppGuiConnect : public virtual AppEngine::IAppModelConnect
{
public:
    // The notifier of the light widget that shows the custom widget.
    virtual IAppGuiNotifier* GetGuiNotifier() = 0;
    ~IAppGuiConnect() override = default;
};

class ICustomWidget
{
public:
    // The log is not owned and may be null; answers the previous one. Errors of Connect go there.
    virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) = 0;
    // Binds the widget to the model objects it needs; true when it found all of them. The connection
    // is valid only during the call; what it hands out stays valid until Disconnect.
    virtual bool Connect(IAppGuiConnect& connection) = 0;
    // Drops every binding.
    virtual void Disconnect() = 0;
    // Each may be null; they stay valid as long as the widget.
    virtual ICustomWidgetGraphics* GetGraphics() = 0;
    virtual ICustomWidgetKeyboardHandler* GetKeyboardHandler() = 0;
    virtual ICustomWidgetMouseHandler* GetMouseHandler() = 0;
    virtual ~ICustomWidget() = default;
};

// Makes the custom widgets of one element type.
class ICustomWidgetFactory
{
public:
    // A new widget for the element's attributes, owned by the caller; null when it cannot make one.
    virtual ICustomWidget* CreateWidget(const Containers::IConstNamedAttributes& attributes) = 0;
    virtual ~ICustomWidgetFactory() = default;
};

} // namespace Morvane::DataModel::GUIWidgets
