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
    CGuardedCommand(std::shared_ptr<CPostedCommandGuard::CToken> token, Core::ICommand& target)
        : m_Token(std::move(token)), m_Target(target)
    {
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
};

} // namespace

CPostedCommandGuard::CPostedCommandGuard() : m_Token(std::make_shared<CToken>()) {}

CPostedCommandGuard::~CPostedCommandGuard()
{
    Revoke();
}

bool CPostedCommandGuard::Post(System::IThreadInvoker& invoker, Core::ICommand& target) const
{
    return invoker.Post(new CGuardedCommand(m_Token, target), true);
}

void CPostedCommandGuard::Revoke()
{
    Core::CAutoLock lock(m_Token->m_Lock);
    m_Token->m_Revoked = true;
}

} // namespace Morvane::DataModel
