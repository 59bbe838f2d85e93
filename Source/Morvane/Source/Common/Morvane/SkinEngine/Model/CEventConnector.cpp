/*
 * Cuts the listener off through pointers it never clears, so both must still be alive at each
 * call.
 */
#include "Morvane/SkinEngine/Model/CEventConnector.h"

#include "Morvane/Core/IEventProvider.h"

namespace Morvane::AppEngine
{

void CEventConnector::Disconnect()
{
    if (m_EventProvider != nullptr && m_Listener != nullptr)
    {
        m_EventProvider->DisconnectAll(m_Listener);
    }
}

} // namespace Morvane::AppEngine
