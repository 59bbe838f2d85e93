#pragma once

// A system widget: a framework object over one native view (an NSView), placed in the view tree,
// with its children, drawing mode, deferred redraw and a drawer that renders it with its subviews.
// Concrete widgets create their view through IChildCreate. GUI thread.

#include "Morvane/Containers/IIterator.h"
#include "Morvane/GUI/ISystemObject.h"
#include "Morvane/GUI/IWidgetBase.h"
#include "Morvane/Graphics/Drawable/I2DDrawer.h"

namespace Morvane::GUI
{

class ILightWidget;
class IWindow;
class IWidget;

// Walks the children of a widget in both directions; Finish moves past the end.
class IWidgetIterator : public virtual Containers::IIterator<IWidget>
{
public:
    virtual IWidgetIterator& StartAtLast() = 0;
    virtual IWidgetIterator& Previous() = 0;
};

class IWidget : public virtual IWidgetBase, public virtual ISystemObject
{
public:
    // The NSView, borrowed; null before creation.
    virtual void* GetNativeHandle() const = 0;
    // Reserved; does nothing.
    virtual void ReservedOperationA() = 0;
    // The superview's widget; null for a window's content view, without a superview, or when the
    // superview belongs to no framework widget.
    virtual IWidget* GetParent() const = 0;
    virtual void SetParent(IWidget* parent) = 0;
    // A new iterator over the child widgets, owned by the caller. With adaptForeignViews, views
    // that belong to no framework widget are visited too.
    virtual IWidgetIterator* CreateChildrenIterator(bool adaptForeignViews) = 0;
    virtual void PlaceAbove(IWidget* other) = 0;
    virtual void SendToBack() = 0;
    virtual void PlaceBelow(IWidget* other) = 0;
    virtual bool CanBecomeKeyView() const = 0;
    virtual void SetCanBecomeKeyView(bool can) = 0;
    // The top-left corner in top-left screen coordinates; (0, 0) without a view.
    virtual Core::C2DPoint GetScreenPosition() const = 0;
    virtual Core::IEventProvider& GetWindowChangedEvent() const = 0;
    // Reserved; does nothing.
    virtual void ReservedOperationB() = 0;
    // 1 paints directly on the view, 2 through a back buffer at the backing resolution.
    virtual void SetDrawingMode(int mode) = 0;
    // With deferred redraw, Redraw and Invalidate also post one display command per run-loop turn.
    virtual void SetDeferredRedraw(bool deferred) = 0;
    // Draws the widget and its subviews onto any surface; owned by the widget.
    virtual Graphics::I2DDrawer* GetRecursiveDrawer() = 0;
};

// Creates a widget's native view in one of the three places a widget can live; each answers whether
// the native view exists afterwards.
class IChildCreate
{
public:
    virtual bool Create(ILightWidget* parent) = 0;
    virtual bool Create(IWidget* parent) = 0;
    virtual bool Create(IWindow* window) = 0;
    virtual ~IChildCreate() = default;
};

class ICreatableWidget : public virtual IWidget, public virtual IChildCreate
{
};

} // namespace Morvane::GUI
