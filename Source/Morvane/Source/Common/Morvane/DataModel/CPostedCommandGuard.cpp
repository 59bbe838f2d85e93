/*
 * Wraps commands posted to a thread invoker so that their owner can cancel them all at once. Each
 * wrapper shares a token with the guard, gives up when the token is revoked, and lists its thread
 * there while its target runs. Revoke sets the flag for good and waits for targets on other
 * threads. The shared token outlives the guard, so a late wrapper still finds the flag.
 */
#include "Morvane/DataModel/CPostedCommandGuard.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace Morvane::DataModel
{

struct CPostedCommandGuard::CToken
{
    std::mutex m_Lock;
    // Signalled whenever a target ends.
    std::condition_variable m_TargetEnded;
    bool m_Revoked = false;
    // The threads of the targets running now, one entry per target.
    std::vector<std::thread::id> m_Running;

    // The caller's own thread is left out, because a target that revokes its own guard would
    // otherwise wait for itself forever.
    bool OtherThreadRuns() const
    {
        const std::thread::id self = std::this_thread::get_id();
        return std::any_of(m_Running.begin(), m_Running.end(),
                           [self](std::thread::id id) { return id != self; });
    }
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
        // An owned target goes with its wrapper, whether or not it ever ran.
        if (m_Owned)
        {
            delete &m_Target;
        }
    }

    void Execute() override
    {
        CPostedCommandGuard::CToken& token = *m_Token;
        const std::thread::id self = std::this_thread::get_id();
        {
            std::lock_guard<std::mutex> lock(token.m_Lock);
            if (token.m_Revoked)
            {
                return;
            }
            // Listed under the same lock that checked the flag, so Revoke either sees this target
            // or keeps it from starting.
            token.m_Running.push_back(self);
        }
        // Runs without the lock, so the target itself may call Revoke.
        m_Target.Execute();
        {
            std::lock_guard<std::mutex> lock(token.m_Lock);
            // Removes one entry only, as nested targets can list the same thread twice.
            token.m_Running.erase(std::find(token.m_Running.begin(), token.m_Running.end(), self));
        }
        token.m_TargetEnded.notify_all();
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
    std::unique_lock<std::mutex> lock(m_Token->m_Lock);
    m_Token->m_Revoked = true;
    // Waiting releases the lock, which running targets need to take themselves off the list.
    m_Token->m_TargetEnded.wait(lock, [this] { return !m_Token->OtherThreadRuns(); });
}

} // namespace Morvane::DataModel
