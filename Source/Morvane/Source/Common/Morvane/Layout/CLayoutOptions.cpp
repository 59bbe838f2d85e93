/*
 * Stores how one child wants to be laid out and tells listeners when that changes. Each setter
 * compares the new value with the stored one and raises the shared changed event after storing it,
 * so a listener that reads the options back sees the new value and a repeated value raises
 * nothing. Copying moves values across without raising the event, so code that assigns options has
 * to ask for a new layout itself.
 */
#include "Morvane/Layout/CLayoutOptions.h"

#include <cmath>

namespace Morvane::Layout
{

CLayoutOptions::CLayoutOptions(const CLayoutOptions& other)
    : m_HAlign(other.m_HAlign), m_VAlign(other.m_VAlign), m_Position(other.m_Position),
      m_HPositionSet(other.m_HPositionSet), m_VPositionSet(other.m_VPositionSet), m_Width(other.m_Width),
      m_Height(other.m_Height), m_Flex(other.m_Flex)
{
}

CLayoutOptions& CLayoutOptions::operator=(const CLayoutOptions& other)
{
    // The listeners stay those of this object: they follow the element, not the values.
    m_HAlign = other.m_HAlign;
    m_VAlign = other.m_VAlign;
    m_Position = other.m_Position;
    m_HPositionSet = other.m_HPositionSet;
    m_VPositionSet = other.m_VPositionSet;
    m_Width = other.m_Width;
    m_Height = other.m_Height;
    m_Flex = other.m_Flex;
    return *this;
}

void CLayoutOptions::SetVAlign(Core::Align::EVAlign align)
{
    if (align != m_VAlign)
    {
        m_VAlign = align;
        m_ChangedEvent.Notify();
    }
}

void CLayoutOptions::SetHAlign(Core::Align::EHAlign align)
{
    if (align != m_HAlign)
    {
        m_HAlign = align;
        m_ChangedEvent.Notify();
    }
}

void CLayoutOptions::SetHPosition(int position)
{
    // The flag is part of the test because a first position equal to the stored default must still
    // be announced: it turns the position from absent to set.
    if (m_HPositionSet && position == m_Position.GetX())
    {
        return;
    }
    m_Position.SetX(position);
    m_HPositionSet = true;
    m_ChangedEvent.Notify();
}

void CLayoutOptions::SetVPosition(int position)
{
    if (m_VPositionSet && position == m_Position.GetY())
    {
        return;
    }
    m_Position.SetY(position);
    m_VPositionSet = true;
    m_ChangedEvent.Notify();
}

void CLayoutOptions::SetWidth(float width)
{
    if (width != m_Width)
    {
        m_Width = width;
        m_ChangedEvent.Notify();
    }
}

void CLayoutOptions::SetHeight(float height)
{
    if (height != m_Height)
    {
        m_Height = height;
        m_ChangedEvent.Notify();
    }
}

void CLayoutOptions::SetFlex(float flex)
{
    // A weight that is not a finite number would make every share of the free space not one either.
    if (!std::isfinite(flex))
    {
        // NaN compares unequal to everything, itself included, so storing it would also make the
        // test below report a change on each call.
        flex = 0.0F;
    }
    if (flex != m_Flex)
    {
        m_Flex = flex;
        m_ChangedEvent.Notify();
    }
}

} // namespace Morvane::Layout
