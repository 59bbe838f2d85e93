#pragma once

// A context menu shown at a screen point: showing it blocks in a nested event-tracking loop until
// the user chooses or dismisses, then answers the chosen item's index (-1 for none). Choosing an
// action item runs the action; a choice inside a sub-menu is the sub-menu's own and leaves the
// result at -1. Main thread.

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/GUI/CMenuBase.h"

namespace Morvane::GUI
{

class IWidget;

class CPopupMenu : public CMenuBase
{
public:
    CPopupMenu() : CMenuBase("") {}

    // PopupAtView with the widget's native view.
    virtual int Popup(IWidget* widget, const Core::C2DPoint& point);
    // The point is in top-left screen coordinates (as the mouse position reads); the menu opens at
    // a 10 x 10 rectangle there in the native view.
    virtual int PopupAtView(void* view, const Core::C2DPoint& point);

protected:
    void OnItemSelected(int index) override;

private:
    int m_ResultIndex = -1;
};

} // namespace Morvane::GUI
