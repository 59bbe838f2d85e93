/*
 * Runs the chosen item's action; items without one do nothing here.
 */
#include "Morvane/GUI/CMenu.h"

namespace Morvane::GUI
{

void CMenu::OnItemSelected(int index)
{
    if (Core::ICommand* action = GetItemAction(index); action != nullptr)
    {
        action->Execute();
    }
}

} // namespace Morvane::GUI
