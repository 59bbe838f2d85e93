/*
 * Routes both kinds of context click to one action, chosen at the moment of the click, so a newly
 * set action takes effect at the next one.
 */
#include "Morvane/SkinEngine/Widget/CSkinWidgetMouseTarget.h"

#include "Morvane/GUI/IEvent.h"

namespace Morvane::AppEngine
{

void CSkinWidgetMouseTarget::OnLeftClick(GUI::IMouseEvent& event)
{
    // The one-button mouse's context click.
    if (event.IsModifierDown(GUI::kModifierControl))
    {
        RunContextAction();
    }
}

void CSkinWidgetMouseTarget::OnRightClick(GUI::IMouseEvent&)
{
    RunContextAction();
}

void CSkinWidgetMouseTarget::RunContextAction()
{
    // The default is looked at only when no first action is set; with neither, the click does
    // nothing.
    if (Core::ICommand* first = m_FirstAction.Get(); first != nullptr)
    {
        first->Execute();
    }
    else if (Core::ICommand* fallback = m_DefaultAction.Get(); fallback != nullptr)
    {
        fallback->Execute();
    }
}

} // namespace Morvane::AppEngine
