#pragma once

// The receiver of a widget's keyboard input and focus changes. AcceptsKeyEvent is asked before each
// key notification; false sends the key to the default handling instead. Main thread.

#include "Morvane/GUI/IEvent.h"

namespace Morvane::GUI
{

class IKeyboardTarget
{
public:
    virtual void OnKeyDown(IKeyEvent& event) = 0;
    virtual void OnKeyUp(IKeyEvent& event) = 0;
    // Kept for implementers that want a third key notification; the native dispatch never sends it.
    virtual void OnKeyOther(IKeyEvent& event) = 0;
    virtual bool AcceptsKeyEvent(IKeyEvent& event) = 0;
    // The view became or resigned first responder.
    virtual void OnFocus(IEvent& event) = 0;
    virtual void OnLoseFocus(IEvent& event) = 0;
    virtual ~IKeyboardTarget() = default;
};

} // namespace Morvane::GUI
