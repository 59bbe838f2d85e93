#pragma once

#include "Morvane/Core/ICommand.h"
#include "Morvane/DataModel/IDisconnectAndPause.h"
#include "Morvane/DataModel/TICaptureObject.h"

#include <memory>

namespace Morvane::Core
{
class ICapture;
class IEventProvider;
} // namespace Morvane::Core

namespace Morvane::DataModel::Objects
{
class IConstAction;
class IConstParamInfo;
} // namespace Morvane::DataModel::Objects

namespace Morvane::System
{
class IThreadInvoker;
}

namespace Morvane::AppEngine
{

// Runs an action whenever an event of the model fires, optionally only while a condition is not 0,
// optionally later on the model's thread invoker. While the skin is in a capture gesture, the trigger
// begins a nested capture before the action and ends it after, so the gesture cannot end before the
// action has run. Notifications while paused are remembered once and replayed on resume.
//
// A posted body holds a liveness token that Disconnect and the destructor revoke: a body still queued
// when the model is emptied does nothing, and Disconnect ends the nested captures such bodies would
// have ended.
//
// Threads: Execute, Pause and the posted body all run on the model's thread; no lock.
class CActionTrigger : public virtual DataModel::IDisconnectAndPause, public virtual Core::ICommand
{
public:
    using Condition = DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>;

    // Neither argument is owned; both may be null (no async runs, no capture gestures).
    CActionTrigger(System::IThreadInvoker* invoker, Core::ICapture* captureContext);
    CActionTrigger(const CActionTrigger&) = delete;
    CActionTrigger& operator=(const CActionTrigger&) = delete;
    ~CActionTrigger() override;

    void Disconnect() override;
    void Pause(bool paused) override;
    void Execute() override;

    // Not owned; the previous source loses every connection of the trigger.
    void SetEventSource(Core::IEventProvider* source);
    Core::IEventProvider* GetEventSource() const { return m_EventSource; }
    void SetAction(DataModel::Objects::IConstAction* action) { m_Action = action; }
    void SetCondition(const Condition* condition) { m_Condition = condition; }
    void SetAsync(bool async) { m_Async = async; }
    bool IsPaused() const { return m_Paused; }
    bool IsPending() const { return m_Pending; }
    int GetCaptureDepth() const { return m_CaptureDepth; }

private:
    class CPostedBody;

    void RunBody();
    void EndOneCapture();
    void RevokePostedBodies();

    Core::IEventProvider* m_EventSource = nullptr;
    DataModel::Objects::IConstAction* m_Action = nullptr;
    bool m_Paused = false;
    bool m_Pending = false;
    bool m_Async = false;
    System::IThreadInvoker* m_Invoker;
    const Condition* m_Condition = nullptr;
    Core::ICapture* m_CaptureContext;
    int m_CaptureDepth = 0;
    std::shared_ptr<bool> m_Alive;
};

} // namespace Morvane::AppEngine
