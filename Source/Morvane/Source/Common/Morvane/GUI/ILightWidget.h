#pragma once

// A windowless widget: it owns no native view, its parent draws it into the parent's surface, and
// the native widget that hosts the whole tree delivers its input. A light widget keeps a tree of
// children (owned or not), its place, visibility and state; only the root of a tree has a host widget
// and an input manager, the others ask their parent. Positions are relative to the parent; the
// absolute position is relative to the host view's top-left corner. GUI thread.

#include "Morvane/Containers/IIterator.h"
#include "Morvane/Core/TIValue.h"
#include "Morvane/GUI/IWidgetBase.h"

namespace Morvane::Graphics
{
class I2DGraphics;
}

namespace Morvane::GUI
{

class IInputManager;
class IKeyboardTarget;
class IMouseTarget;
class IWidget;

class ILightWidget : public virtual IWidgetBase
{
public:
    // The parent's host, else the own; null while the widget is in no hosted tree.
    virtual IWidget* GetHostWidget() const = 0;
    // The parent's input manager, else the own; may be null.
    virtual IInputManager* GetInputManager() const = 0;
    // Makes the widget the root of a tree in the host; it leaves any parent.
    virtual void SetHost(IWidget* host, IInputManager* inputManager) = 0;
    // The top-left corner in top-left screen coordinates; (0, 0) without a host.
    virtual Core::C2DPoint GetScreenPosition() const = 0;
    // Notified when the widget or one of its ancestors is shown or hidden.
    virtual Core::IEventProvider& GetShownChangedEvent() const = 0;
    // Notify the widget's event and those of all its descendants.
    virtual void NotifyShownChanged() = 0;
    virtual void NotifyPositionChanged() = 0;

    virtual ILightWidget* GetParent() const = 0;
    // Null leaves the parent. The child is inserted before the given sibling, at the end when that
    // is null or not a child.
    virtual void SetParent(ILightWidget* parent, bool owned, ILightWidget* insertBefore) = 0;
    // A child already in the list only gets the new owned flag.
    virtual void AddChild(ILightWidget* child, bool owned, ILightWidget* insertBefore) = 0;
    // Takes the child out without deleting it; answers its owned flag, 0 when it is no child.
    virtual int RemoveChild(ILightWidget* child) = 0;
    // Deletes the owned children; the others leave the tree alive, without parent.
    virtual void RemoveAllChildren() = 0;
    // From the first (lowest) child to the last (topmost); the caller deletes the iterator, which
    // must not outlive a change of the children.
    virtual Containers::I2WaysIterator<ILightWidget>* CreateChildrenIterator() = 0;

    // What the widget itself draws, in its own coordinates; owned by the widget.
    virtual Graphics::I2DGraphics* GetGraphics() const = 0;
    // The graphic whose size and hit test make the widget's area; GetGraphics by default.
    virtual Graphics::I2DGraphics* GetAreaGraphics() const = 0;
    // Draws the widget with its children, clipped, with the widget's opacity and operator.
    virtual Graphics::I2DGraphics& GetRecursiveGraphics() = 0;
    virtual const Graphics::I2DGraphics& GetConstRecursiveGraphics() const = 0;
    // Where the host delivers the widget's input, in the widget's own coordinates.
    virtual IKeyboardTarget* GetLightKeyboardTarget() = 0;
    virtual IMouseTarget* GetLightMouseTarget() = 0;
    // The widget's registered source or target at the point; null outside the widget.
    virtual IDragDropSource* FindDragSource(const Core::C2DPoint& point) = 0;
    virtual IDragDropTarget* FindDropTarget(const Core::C2DPoint& point) = 0;
    // The widget state; set only when it changes.
    virtual Core::TIValue<EWidgetState>& GetState() = 0;
    // A buffered widget renders its subtree into a cached bitmap at device resolution, again only
    // after an invalidation.
    virtual void SetBuffered(bool buffered) = 0;
    virtual bool IsBuffered() const = 0;
    // The draw surface's compositing operator the widget and its subtree are drawn with; 2 is over.
    virtual void SetCompositingOperator(int compositingOperator) = 0;
    virtual int GetCompositingOperator() const = 0;
};

} // namespace Morvane::GUI
