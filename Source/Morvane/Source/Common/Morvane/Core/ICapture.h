#pragma once

#include "Morvane/Core/IEventProvider.h"

// The capture state of a value: an edit gesture in progress (a knob being dragged, a burst of controller
// messages). BeginCapture opens the gesture and EndCapture closes it; each fires its own event, only on a
// real transition.

namespace Morvane::Core
{

class IConstCapture
{
public:
    virtual IEventProvider& GetBeginCaptureEvent() const = 0;
    virtual IEventProvider& GetEndCaptureEvent() const = 0;
    virtual bool IsCaptured() const = 0;
    virtual ~IConstCapture() = default;
};

class ICapture : public virtual IConstCapture
{
public:
    // Nothing happens when a gesture is already open.
    virtual void BeginCapture() = 0;
    // Nothing happens when no gesture is open.
    virtual void EndCapture() = 0;
    ~ICapture() override = default;
};

} // namespace Morvane::Core
