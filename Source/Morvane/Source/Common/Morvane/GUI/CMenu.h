#pragma once

// A titled menu, used as a sub-menu or as the menu of a skin element: choosing one of its action
// items runs the action. Main thread.

#include "Morvane/GUI/CMenuBase.h"

namespace Morvane::GUI
{

class CMenu : public CMenuBase
{
public:
    explicit CMenu(const char* title) : CMenuBase(title) {}

protected:
    void OnItemSelected(int index) override;
};

} // namespace Morvane::GUI
