#include "Morvane/GUI/CKeyboardTarget.h"

namespace Morvane::GUI
{

void CKeyboardTarget::OnKeyDown(IKeyEvent& event)
{
    if (m_Target != nullptr)
    {
        m_Target->OnKeyDown(event);
    }
}

void CKeyboardTarget::OnKeyUp(IKeyEvent& event)
{
    if (m_Target != nullptr)
    {
        m_Target->OnKeyUp(event);
    }
}

void CKeyboardTarget::OnKeyOther(IKeyEvent& event)
{
    if (m_Target != nullptr)
    {
        m_Target->OnKeyOther(event);
    }
}

bool CKeyboardTarget::AcceptsKeyEvent(IKeyEvent& event)
{
    return m_Target != nullptr && m_Target->AcceptsKeyEvent(event);
}

void CKeyboardTarget::OnFocus(IEvent& event)
{
    if (m_Target != nullptr)
    {
        m_Target->OnFocus(event);
    }
}

void CKeyboardTarget::OnLoseFocus(IEvent& event)
{
    if (m_Target != nullptr)
    {
        m_Target->OnLoseFocus(event);
    }
}

} // namespace Morvane::GUI
