/*
 * Stores an on/off flag and notifies its listeners once the new value is in place; copying or
 * assigning the object notifies nobody.
 */
#include "Morvane/Core/CEnable.h"

namespace Morvane::Core
{

CEnable::CEnable(const CEnable& other) : IConstEnable(other), IEnable(other), m_Enabled(other.m_Enabled) {}

CEnable& CEnable::operator=(const CEnable& other)
{
    m_Enabled = other.m_Enabled;
    return *this;
}

void CEnable::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
    {
        return;
    }
    m_Enabled = enabled;
    m_EnableChangedEvent.Notify();
}

} // namespace Morvane::Core
