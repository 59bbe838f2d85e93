#pragma once

#include "Morvane/Core/IEventProvider.h"

namespace Morvane::DataModel::GUIWidgets
{

// An object of the tree a 3D view draws, in normalised coordinates (the unit cube the view's
// transformation places on screen), with immediate-mode OpenGL in the view's context. Each object
// owns its children; its changed event fires when something it draws changes, so that the view
// redraws. GUI thread, with the view's context current while rendering.
class I3DObject
{
public:
    // A hidden object is skipped with its whole subtree.
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    // The alpha of everything the object draws.
    virtual void SetOpacity(float opacity) = 0;
    virtual float GetOpacity() const = 0;
    // The translation applied before drawing the object and its children.
    virtual void SetPosition(float x, float y, float z) = 0;
    // Draws the object and its visible children inside the current model-view matrix, which it
    // leaves as it found it.
    virtual void Render() = 0;
    // Takes ownership of the child and inserts it in front of the given one; at the end when that
    // is null or not a child.
    virtual void AddChild(I3DObject* child, I3DObject* before) = 0;
    virtual Core::IEventProvider& GetChangedEvent() const = 0;
    virtual ~I3DObject() = default;
};

} // namespace Morvane::DataModel::GUIWidgets
