#pragma once

// A push button of the toolkit as the window's default-button bookkeeping sees it: it can be made
// the window's default button (the one Return activates) and clicked. GUI thread.

#include "Morvane/GUI/IWidget.h"

namespace Morvane::GUI
{

class IButton : public virtual IWidget
{
public:
    virtual void SetDefault(bool on) = 0;
    // Runs the normal action path, as a press of the button does.
    virtual void Click() = 0;
};

// What a check box calls on a click, after the native state has toggled.
class IButtonEventsHandler
{
public:
    virtual void OnClick() = 0;
    virtual ~IButtonEventsHandler() = default;
};

} // namespace Morvane::GUI
