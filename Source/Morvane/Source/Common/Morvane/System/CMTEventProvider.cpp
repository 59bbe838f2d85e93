/*
 * Serializes the base provider's listener changes and notifications by taking one lock around the
 * inherited calls.
 */
#include "Morvane/System/CMTEventProvider.h"

#include "Morvane/Core/CAutoLock.h"

namespace Morvane::System
{

using Core::CAutoLock;

void CMTEventProvider::Connect(Core::ICommand* listener)
{
    CAutoLock lock(m_Lock);
    Core::CEventProvider::Connect(listener);
}

void CMTEventProvider::ConnectListener(Core::ICommand* listener)
{
    CAutoLock lock(m_Lock);
    // Connect takes the lock again on the same thread, which would deadlock if the section were
    // not recursive.
    Connect(listener);
}

void CMTEventProvider::Disconnect(Core::ICommand*& listener, bool destroy)
{
    CAutoLock lock(m_Lock);
    Core::CEventProvider::Disconnect(listener, destroy);
}

void CMTEventProvider::DisconnectAll(Core::ICommand* listener)
{
    CAutoLock lock(m_Lock);
    Core::CEventProvider::DisconnectAll(listener);
}

void CMTEventProvider::Notify() const
{
    // Notify is const, which is why m_Lock is mutable.
    CAutoLock lock(m_Lock);
    Core::CEventProvider::Notify();
}

} // namespace Morvane::System
