/*
 * Forwards a source event to the wrapper's own listeners through one member command, which is
 * disconnected before the source changes and on destruction, so the source keeps no dangling
 * pointer.
 */
#include "Morvane/Core/CEventProviderWrapper.h"

namespace Morvane::Core
{

CEventProviderWrapper::CEventProviderWrapper(IEventProvider* source)
    : m_RelayCommand(this, &CEventProviderWrapper::OnSourceNotified)
{
    SetSource(source);
}

CEventProviderWrapper::~CEventProviderWrapper()
{
    SetSource(nullptr);
}

void CEventProviderWrapper::SetSource(IEventProvider* source)
{
    if (m_Source != nullptr)
    {
        m_Source->DisconnectAll(&m_RelayCommand);
    }
    m_Source = source;
    if (m_Source != nullptr)
    {
        m_Source->ConnectListener(&m_RelayCommand);
    }
}

} // namespace Morvane::Core
