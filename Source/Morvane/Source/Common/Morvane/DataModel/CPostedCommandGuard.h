#pragma once

#include "Morvane/Core/ICommand.h"
#include "Morvane/System/IThreadInvoker.h"

#include <memory>

namespace Morvane::DataModel
{

// Lets an object post its own member commands to another thread's queue and be destroyed while some
// of them are still queued. Each post is a small owned command that runs the target only while the
// guard has not been revoked; the proxies of other threads' objects revoke their guard when they go.
//
// Threads: Post from any thread. Revoke, from any thread, turns the targets that have not started
// into no-ops and waits for those running on other threads; a target may revoke its own guard but must
// then not touch its object afterwards. No lock is held while a target runs: targets take their
// objects' own locks, and a lock of the guard held around them would join every one of those locks'
// orders.
class CPostedCommandGuard
{
public:
    CPostedCommandGuard();
    CPostedCommandGuard(const CPostedCommandGuard&) = delete;
    CPostedCommandGuard& operator=(const CPostedCommandGuard&) = delete;
    // Revokes.
    ~CPostedCommandGuard();

    // Posts a command that runs the target (not owned; it must live until Revoke) unless the guard is
    // revoked by then. The invoker's answer.
    bool Post(System::IThreadInvoker& invoker, Core::ICommand& target) const;
    // The same for a target that the posted command owns: it is deleted with the posted command,
    // whether it ran, was revoked or was dropped by the invoker.
    bool PostOwned(System::IThreadInvoker& invoker, Core::ICommand* target) const;
    void Revoke();

    struct CToken;

private:
    std::shared_ptr<CToken> m_Token;
};

} // namespace Morvane::DataModel
