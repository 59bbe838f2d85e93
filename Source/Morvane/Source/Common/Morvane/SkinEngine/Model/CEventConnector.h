#pragma once

#include "Morvane/Core/IDisconnect.h"

namespace Morvane::Core
{
class ICommand;
class IEventProvider;
} // namespace Morvane::Core

namespace Morvane::AppEngine
{

// Remembers that a listener was connected to an event, so that the skin model can cut it off when it
// disconnects its objects, before the listener itself goes. Neither the event nor the listener is owned;
// the connector connects nothing itself.
class CEventConnector : public Core::IDisconnect
{
public:
    CEventConnector(Core::IEventProvider* eventProvider, Core::ICommand* listener)
        : m_EventProvider(eventProvider), m_Listener(listener)
    {
    }
    CEventConnector(const CEventConnector&) = delete;
    CEventConnector& operator=(const CEventConnector&) = delete;
    ~CEventConnector() override = default;

    // Removes every connection of the listener; a second call finds none.
    void Disconnect() override;

private:
    Core::IEventProvider* m_EventProvider;
    Core::ICommand* m_Listener;
};

} // namespace Morvane::AppEngine
