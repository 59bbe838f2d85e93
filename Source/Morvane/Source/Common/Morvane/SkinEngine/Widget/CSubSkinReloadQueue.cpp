#include "Morvane/SkinEngine/Widget/CSubSkinReloadQueue.h"

#include "Morvane/Core/ICommand.h"
#include "Morvane/SkinEngine/Model/CModelState.h"
#include "Morvane/SkinEngine/Widget/CGUISubSkinLightWidget.h"

namespace Morvane::AppEngine
{

// A rebuild posted to an invoker, with its own copy of the state to apply.
struct CSubSkinReloadQueue::SReloadRequest : public virtual Core::ICommand
{
    SReloadRequest(CSubSkinReloadQueue& queue, const CModelState* state)
        : m_Queue(queue), m_State(state != nullptr ? new CModelState(*state) : nullptr)
    {
    }
    void Execute() override { m_Queue.Execute(this); }

    CSubSkinReloadQueue& m_Queue;
    std::unique_ptr<CModelState> m_State;
};

CSubSkinReloadQueue::CSubSkinReloadQueue(CGUISubSkinLightWidget& subSkin) : m_SubSkin(subSkin) {}

CSubSkinReloadQueue::~CSubSkinReloadQueue()
{
    Cancel();
}

bool CSubSkinReloadQueue::Post(System::IThreadInvoker* invoker, const CModelState* state)
{
    m_Pending.push_back(std::make_unique<SReloadRequest>(*this, state));
    SReloadRequest& request = *m_Pending.back();
    if (invoker != nullptr && m_Guard.Post(*invoker, request))
    {
        return true;
    }
    m_Pending.pop_back();
    return false;
}

void CSubSkinReloadQueue::Cancel()
{
    m_Guard.Revoke();
    m_Pending.clear();
}

void CSubSkinReloadQueue::Execute(SReloadRequest* request)
{
    // A sub-skin that was disconnected loads nothing: its load refuses.
    m_SubSkin.Load(request->m_State.get());
    // Last: the request is the command running.
    m_Pending.remove_if([request](const std::unique_ptr<SReloadRequest>& pending)
                        { return pending.get() == request; });
}

} // namespace Morvane::AppEngine
