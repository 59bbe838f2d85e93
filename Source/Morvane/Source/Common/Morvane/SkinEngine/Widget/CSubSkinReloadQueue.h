#pragma once

// The rebuilds of a sub-skin posted to a thread invoker, each with its own copy of the state to apply,
// and the guard that turns those still queued into nothing once the sub-skin goes. Owned by one
// sub-skin; posted and run on the GUI thread, or on the thread of the invoker they are posted to.

#include "Morvane/DataModel/CPostedCommandGuard.h"

#include <list>
#include <memory>

namespace Morvane::System
{
class IThreadInvoker;
}

namespace Morvane::AppEngine
{

class CGUISubSkinLightWidget;
class CModelState;

class CSubSkinReloadQueue
{
public:
    // The sub-skin outlives its queue.
    explicit CSubSkinReloadQueue(CGUISubSkinLightWidget& subSkin);
    CSubSkinReloadQueue(const CSubSkinReloadQueue&) = delete;
    CSubSkinReloadQueue& operator=(const CSubSkinReloadQueue&) = delete;
    ~CSubSkinReloadQueue();

    // Posts a rebuild with a copy of the state (null for none); false, with nothing kept, when there
    // is no invoker or it refuses the command.
    bool Post(System::IThreadInvoker* invoker, const CModelState* state);
    // The rebuilds still queued run as nothing from now on.
    void Cancel();

private:
    struct SReloadRequest;

    void Execute(SReloadRequest* request);

    CGUISubSkinLightWidget& m_SubSkin;
    std::list<std::unique_ptr<SReloadRequest>> m_Pending;
    // Revoked before the requests go: a request still queued then runs as nothing.
    DataModel::CPostedCommandGuard m_Guard;
};

} // namespace Morvane::AppEngine
