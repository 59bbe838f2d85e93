/*
 * Feeds two sources into one event through a shared relay command, declared before both
 * connections so that it outlives them.
 */
#include "Morvane/CoreUtilities/CEventProviderMux.h"

namespace Morvane::CoreUtilities
{

CEventProviderMux::CEventProviderMux(Core::IEventProvider* first, Core::IEventProvider* second)
    : m_RelayCommand(static_cast<const Core::INotify*>(this), &Core::INotify::Notify),
      m_FirstConnection(first, &m_RelayCommand), m_SecondConnection(second, &m_RelayCommand)
{
}

} // namespace Morvane::CoreUtilities
