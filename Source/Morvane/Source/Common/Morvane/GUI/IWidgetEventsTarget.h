#pragma once

// The receivers of a widget's or window's state notifications: size, position, enabling and the
// creation, destruction and window changes. Events are valid only during the call. Main thread.

#include "Morvane/GUI/IEvent.h"

namespace Morvane::GUI
{

class IWidgetBaseEventsTarget
{
public:
    virtual void OnSize(ISizeEvent& event) = 0;
    virtual void OnMove(IPositionEvent& event) = 0;
    virtual void OnEnable(IEnableEvent& event) = 0;
    // Never sent by the toolkit.
    virtual void OnOtherEvent(IEvent& event) = 0;
    virtual ~IWidgetBaseEventsTarget() = default;
};

class IWidgetEventsTarget : public virtual IWidgetBaseEventsTarget
{
public:
    // False stops the creation of the widget or window.
    virtual bool OnCreate(IWindowCreateEvent& event) = 0;
    virtual void OnDestroy(IEvent& event) = 0;
    virtual void OnWindowChanged(IEvent& event) = 0;
};

} // namespace Morvane::GUI
