#include "Morvane/GUI/CNativeTargets.h"

namespace Morvane::GUI
{

namespace
{

void PassToDefault(IWindowProc& owner, IEvent& event)
{
    owner.CallDefaultHandler(event.GetNativeEvent());
}

} // namespace

void CNativeMouseTarget::PassOn(IEvent& event)
{
    PassToDefault(m_Owner, event);
}

bool CNativeMouseTarget::OnMouseDrag(IMouseEvent& event)
{
    PassOn(event);
    return false;
}

void CNativeKeyboardTarget::PassOn(IEvent& event)
{
    PassToDefault(m_Owner, event);
}

void CNativeWidgetEventsHandler::OnNativeEvent(IEvent& event)
{
    PassToDefault(m_Owner, event);
}

} // namespace Morvane::GUI
