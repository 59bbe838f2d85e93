#pragma once

#include "Morvane/Core/TCommand.h"
#include "Morvane/System/CMTEventProvider.h"
#include "Morvane/System/IThreadInvoker.h"

#include <memory>

namespace Morvane::DataModel
{

// An event provider that mirrors a source event living on an owner thread and re-fires every source
// notification to its own listeners on a client thread. Model objects offered to another thread use it
// as their value-changed event.
//
// Threads: construction and destruction wait until the owner invoker has connected the proxy to the
// source or disconnected it, so they must not run on a thread the owner thread is waiting for. The
// source notifies on any thread; with a null client invoker, or when the notifying thread is the
// client's, the listeners run at once inside the source's notification, otherwise one notification is
// posted to the client invoker per source notification. Posts still queued when the proxy is destroyed
// run later as no-ops. Listeners may connect and disconnect from any thread (the provider's own lock).
class CEventProviderMTProxy : public System::CMTEventProvider
{
public:
    CEventProviderMTProxy(Core::IEventProvider* source, System::IThreadInvoker* clientInvoker,
                          System::IThreadInvoker* ownerInvoker);
    CEventProviderMTProxy(const CEventProviderMTProxy&) = delete;
    CEventProviderMTProxy& operator=(const CEventProviderMTProxy&) = delete;
    ~CEventProviderMTProxy() override;

    // Shared between the proxy and its queued notifications: null once the proxy is gone.
    struct CAliveToken;

private:
    void ConnectToSource();
    void DisconnectFromSource();
    void OnSourceNotify();

    System::IThreadInvoker* m_OwnerInvoker;
    System::IThreadInvoker* m_ClientInvoker;
    Core::IEventProvider* m_Source;
    Core::TCommand<CEventProviderMTProxy> m_ForwardCommand;
    Core::TConstCommand<Core::INotify> m_NotifyCommand;
    std::shared_ptr<CAliveToken> m_Alive;
};

} // namespace Morvane::DataModel
