#include "Morvane/DataModel/CPostedCommandGuard.h"

#include "Morvane/Core/CAutoLock.h"
#include "Morvane/System/CCriticalSection.h"

namespace Morvane::DataModel
{

struct CPostedCommandGuard::CToken
{
    System::CCriticalSection m_Lock;
    bool m_Revoked = false;
};

namespace
{

class CGuardedCommand : public virtual Core::ICommand
{
public:
    CGuardedCommand(std::shared_ptr<CPostedCommandGuard::CToken> token, Core::ICommand& target, bool owned)
        : m_Token(std::move(token)), m_Target(target), m_Owned(owned)
    {
    }
    CGuardedCommand(const CGuardedCommand&) = delete;
    CGuardedCommand& operator=(const CGuardedCommand&) = delete;
    ~CGuardedCommand() override
    {
        if (m_Owned)
        {
            delete &m_Target;
        }
    }

    void Execute() override
    {
        Core::CAutoLock lock(m_Token->m_Lock);
        if (!m_Token->m_Revoked)
        {
            m_Target.Execute();
        }
    }

private:
    std::shared_ptr<CPostedCommandGuard::CToken> m_Token;
    Core::ICommand& m_Target;
    bool m_Owned;
};

} // namespace

CPostedCommandGuard::CPostedCommandGuard() : m_Token(std::make_shared<CToken>()) {}

CPostedCommandGuard::~CPostedCommandGuard()
{
    Revoke();
}

bool CPostedCommandGuard::Post(System::IThreadInvoker& invoker, Core::ICommand& target) const
{
    return invoker.Post(new CGuardedCommand(m_Token, target, false), true);
}

bool CPostedCommandGuard::PostOwned(System::IThreadInvoker& invoker, Core::ICommand* target) const
{
    return invoker.Post(new CGuardedCommand(m_Token, *target, true), true);
}

void CPostedCommandGuard::Revoke()
{
    Core::CAutoLock lock(m_Token->m_Lock);
    m_Token->m_Revoked = true;
}

} // namespace Morvane::DataModel
