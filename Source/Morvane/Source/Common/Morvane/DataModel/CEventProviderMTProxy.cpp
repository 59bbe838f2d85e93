#include "Morvane/DataModel/CEventProviderMTProxy.h"

#include "Morvane/Core/CAutoLock.h"
#include "Morvane/System/CCriticalSection.h"

namespace Morvane::DataModel
{

struct CEventProviderMTProxy::CAliveToken
{
    System::CCriticalSection m_Lock;
    Core::ICommand* m_NotifyCommand = nullptr;
};

namespace
{

// One queued notification of the client thread. It reaches the proxy only through the shared token,
// and the token's lock is held while the proxy notifies, so the proxy's destructor, which clears the
// token under the same lock, waits for a running notification and turns the later ones into no-ops.
class CPostedNotify : public virtual Core::ICommand
{
public:
    explicit CPostedNotify(std::shared_ptr<CEventProviderMTProxy::CAliveToken> alive)
        : m_Alive(std::move(alive))
    {
    }

    void Execute() override
    {
        Core::CAutoLock lock(m_Alive->m_Lock);
        if (m_Alive->m_NotifyCommand != nullptr)
        {
            m_Alive->m_NotifyCommand->Execute();
        }
    }

private:
    std::shared_ptr<CEventProviderMTProxy::CAliveToken> m_Alive;
};

} // namespace

CEventProviderMTProxy::CEventProviderMTProxy(Core::IEventProvider* source,
                                             System::IThreadInvoker* clientInvoker,
                                             System::IThreadInvoker* ownerInvoker)
    : m_OwnerInvoker(ownerInvoker), m_ClientInvoker(clientInvoker), m_Source(source),
      m_ForwardCommand(this, &CEventProviderMTProxy::OnSourceNotify),
      m_NotifyCommand(static_cast<const Core::INotify*>(this), &Core::INotify::Notify),
      m_Alive(std::make_shared<CAliveToken>())
{
    m_Alive->m_NotifyCommand = &m_NotifyCommand;
    m_OwnerInvoker->Invoke(
        new Core::TCommand<CEventProviderMTProxy>(this, &CEventProviderMTProxy::ConnectToSource), true);
}

CEventProviderMTProxy::~CEventProviderMTProxy()
{
    m_OwnerInvoker->Invoke(
        new Core::TCommand<CEventProviderMTProxy>(this, &CEventProviderMTProxy::DisconnectFromSource), true);
    Core::CAutoLock lock(m_Alive->m_Lock);
    m_Alive->m_NotifyCommand = nullptr;
}

void CEventProviderMTProxy::ConnectToSource()
{
    m_Source->ConnectListener(&m_ForwardCommand);
}

void CEventProviderMTProxy::DisconnectFromSource()
{
    m_Source->DisconnectAll(&m_ForwardCommand);
}

void CEventProviderMTProxy::OnSourceNotify()
{
    if (m_ClientInvoker == nullptr || m_ClientInvoker->IsCurrentThread())
    {
        System::CMTEventProvider::Notify();
        return;
    }
    // Never waits: the source's notification may hold a lock that the client thread needs.
    m_ClientInvoker->Post(new CPostedNotify(m_Alive), true);
}

} // namespace Morvane::DataModel
