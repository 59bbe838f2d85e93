#include "Morvane/GUI/CMouseTarget.h"

namespace Morvane::GUI
{

void CMouseTarget::OnLeftButtonDown(IMouseEvent& event)
{
    if (m_Delegate != nullptr)
    {
        m_Delegate->OnLeftButtonDown(event);
    }
}

void CMouseTarget::OnLeftButtonUp(IMouseEvent& event)
{
    if (m_Delegate != nullptr)
    {
        m_Delegate->OnLeftButtonUp(event);
    }
}

void CMouseTarget::OnLeftClick(IMouseEvent& event)
{
    if (m_Delegate != nullptr)
    {
        m_Delegate->OnLeftClick(event);
    }
}

void CMouseTarget::OnLeftDoubleClick(IMouseEvent& event)
{
    if (m_Delegate != nullptr)
    {
        m_Delegate->OnLeftDoubleClick(event);
    }
}

void CMouseTarget::OnRightButtonDown(IMouseEvent& event)
{
    if (m_Delegate != nullptr)
    {
        m_Delegate->OnRightButtonDown(event);
    }
}

void CMouseTarget::OnRightButtonUp(IMouseEvent& event)
{
    if (m_Delegate != nullptr)
    {
        m_Delegate->OnRightButtonUp(event);
    }
}

void CMouseTarget::OnRightClick(IMouseEvent& event)
{
    if (m_Delegate != nullptr)
    {
        m_Delegate->OnRightClick(event);
    }
}

void CMouseTarget::OnRightDoubleClick(IMouseEvent& event)
{
    if (m_Delegate != nullptr)
    {
        m_Delegate->OnRightDoubleClick(event);
    }
}

void CMouseTarget::OnMouseEnter(IMouseEvent& event)
{
    if (m_Delegate != nullptr)
    {
        m_Delegate->OnMouseEnter(event);
    }
}

void CMouseTarget::OnMouseMove(IMouseEvent& event)
{
    if (m_Delegate != nullptr)
    {
        m_Delegate->OnMouseMove(event);
    }
}

void CMouseTarget::OnMouseOver(IMouseEvent& event)
{
    if (m_Delegate != nullptr)
    {
        m_Delegate->OnMouseOver(event);
    }
}

void CMouseTarget::OnMouseLeave(IEvent& event)
{
    if (m_Delegate != nullptr)
    {
        m_Delegate->OnMouseLeave(event);
    }
}

bool CMouseTarget::OnMouseDrag(IMouseEvent& event)
{
    return m_Delegate != nullptr && m_Delegate->OnMouseDrag(event);
}

void CMouseTarget::OnMouseWheel(IMouseWheelEvent& event)
{
    if (m_Delegate != nullptr)
    {
        m_Delegate->OnMouseWheel(event);
    }
}

} // namespace Morvane::GUI
