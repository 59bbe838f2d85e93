#pragma once

// The forwarding keyboard target from which the data-model widgets and the hosted editor window
// derive their key handlers: every operation goes to the wrapped target; a handler overrides what it
// needs and calls the base for the rest. Main thread.

#include "Morvane/GUI/IKeyboardTarget.h"

namespace Morvane::GUI
{

class CKeyboardTarget : public virtual IKeyboardTarget
{
public:
    // The target may be null, which ignores everything and accepts no key; it is not owned.
    explicit CKeyboardTarget(IKeyboardTarget* target = nullptr) : m_Target(target) {}

    void OnKeyDown(IKeyEvent& event) override;
    void OnKeyUp(IKeyEvent& event) override;
    void OnKeyOther(IKeyEvent& event) override;
    bool AcceptsKeyEvent(IKeyEvent& event) override;
    void OnFocus(IEvent& event) override;
    void OnLoseFocus(IEvent& event) override;

private:
    IKeyboardTarget* m_Target;
};

} // namespace Morvane::GUI
