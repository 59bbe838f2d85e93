#include "Morvane/SkinEngine/Model/CActionTrigger.h"

#include "Morvane/Core/ICapture.h"
#include "Morvane/Core/IEventProvider.h"
#include "Morvane/DataModel/IAction.h"
#include "Morvane/System/IThreadInvoker.h"

#include <cmath>

namespace Morvane::AppEngine
{

// The deferred run of one notification; it reaches the trigger only while the token still says alive.
class CActionTrigger::CPostedBody : public Core::ICommand
{
public:
    CPostedBody(CActionTrigger* trigger, std::shared_ptr<bool> alive)
        : m_Trigger(trigger), m_Alive(std::move(alive))
    {
    }
    void Execute() override
    {
        if (*m_Alive)
        {
            m_Trigger->RunBody();
        }
    }

private:
    CActionTrigger* m_Trigger;
    std::shared_ptr<bool> m_Alive;
};

CActionTrigger::CActionTrigger(System::IThreadInvoker* invoker, Core::ICapture* captureContext)
    : m_Invoker(invoker), m_CaptureContext(captureContext), m_Alive(std::make_shared<bool>(true))
{
}

CActionTrigger::~CActionTrigger()
{
    Disconnect();
    *m_Alive = false;
}

void CActionTrigger::Disconnect()
{
    SetEventSource(nullptr);
    m_Action = nullptr;
    RevokePostedBodies();
    while (m_CaptureDepth > 0)
    {
        EndOneCapture();
    }
}

void CActionTrigger::RevokePostedBodies()
{
    if (m_Alive.use_count() > 1)
    {
        *m_Alive = false;
        m_Alive = std::make_shared<bool>(true);
    }
}

void CActionTrigger::SetEventSource(Core::IEventProvider* source)
{
    if (m_EventSource != nullptr)
    {
        m_EventSource->DisconnectAll(this);
    }
    m_EventSource = source;
    if (m_EventSource != nullptr)
    {
        m_EventSource->Connect(this);
    }
}

void CActionTrigger::Pause(bool paused)
{
    if (paused == m_Paused)
    {
        return;
    }
    m_Paused = paused;
    if (!paused && m_Pending)
    {
        m_Pending = false;
        Execute();
    }
}

void CActionTrigger::Execute()
{
    if (m_Paused)
    {
        m_Pending = true;
        return;
    }
    if (m_CaptureContext != nullptr && m_CaptureContext->IsCaptured())
    {
        ++m_CaptureDepth;
        m_CaptureContext->BeginCapture();
    }
    if (m_Async && m_Invoker != nullptr)
    {
        m_Invoker->Post(new CPostedBody(this, m_Alive), true);
        return;
    }
    RunBody();
}

void CActionTrigger::RunBody()
{
    if (m_Paused)
    {
        // The resume replays the notification with a capture of its own, so this one ends here.
        m_Pending = true;
        EndOneCapture();
        return;
    }
    if (m_Action != nullptr)
    {
        const bool run = m_Condition == nullptr || [this]
        {
            const double value = m_Condition->GetValue();
            return !std::isnan(value) && value != 0.0;
        }();
        if (run)
        {
            m_Action->Execute();
        }
    }
    EndOneCapture();
}

void CActionTrigger::EndOneCapture()
{
    if (m_CaptureContext != nullptr && m_CaptureDepth > 0)
    {
        --m_CaptureDepth;
        m_CaptureContext->EndCapture();
    }
}

} // namespace Morvane::AppEngine
