#pragma once

#include "Morvane/Core/Align.h"
#include "Morvane/Core/IEventProvider.h"

namespace Morvane::Layout
{

// How one child is placed inside its group: alignment, an explicit position, a width and height
// relative to the group's inner area (negative: the child keeps its own), and a flex weight. Every
// setter that changes a value fires the changed event, which re-lays out the group.
class ILayoutOptions
{
public:
    virtual void SetVAlign(Core::Align::EVAlign align) = 0;
    virtual void SetHAlign(Core::Align::EHAlign align) = 0;
    // Marks the position as set even when the value stays the same; a set position cannot be unset.
    virtual void SetHPosition(int position) = 0;
    virtual void SetVPosition(int position) = 0;
    virtual void SetWidth(float width) = 0;
    virtual void SetHeight(float height) = 0;
    virtual void SetFlex(float flex) = 0;
    virtual Core::Align::EVAlign GetVAlign() const = 0;
    virtual Core::Align::EHAlign GetHAlign() const = 0;
    virtual int GetHPosition() const = 0;
    virtual int GetVPosition() const = 0;
    virtual float GetWidth() const = 0;
    virtual float GetHeight() const = 0;
    virtual float GetFlex() const = 0;
    virtual Core::IEventProvider& GetChangedEvent() = 0;
    virtual ~ILayoutOptions() = default;
};

} // namespace Morvane::Layout
