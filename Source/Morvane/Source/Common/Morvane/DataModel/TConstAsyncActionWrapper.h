#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CActionInfo.h"
#include "Morvane/DataModel/CPostedCommandGuard.h"
#include "Morvane/DataModel/IAction.h"
#include "Morvane/System/IThreadInvoker.h"

#include <cstdint>

namespace Morvane::DataModel::Objects
{

// An action whose member function of T runs later on a thread invoker: executing it only posts the
// run. It reports running during the call that posts and again while the posted run executes. The
// enabled state is T's answer (true without a getter), and T's enabled-changed event is relayed.
//
// Threads: created, executed and destroyed on the GUI thread; the posted run happens on the invoker's
// thread. Each post goes through a guard that the wrapper revokes when it is destroyed, so a run still
// queued then does nothing. T and the invoker must outlive the wrapper.
template <class T>
class TConstAsyncActionWrapper : public virtual IConstAction
{
public:
    using Method = void (T::*)();
    using EnabledGetter = bool (T::*)() const;
    using EnabledEventGetter = Core::CEventProvider& (T::*)();

    TConstAsyncActionWrapper(T* object, Method method, System::IThreadInvoker* invoker,
                             EnabledGetter enabledGetter = nullptr,
                             EnabledEventGetter enabledEventGetter = nullptr)
        : m_Invoker(invoker), m_ExecuteCommand(object, method), m_EnabledGetter(enabledGetter),
          m_EnabledEventGetter(enabledEventGetter),
          m_RelayCommand(this, &TConstAsyncActionWrapper::RelayEnabledChanged),
          m_PostedRunCommand(this, &TConstAsyncActionWrapper::RunPosted)
    {
        if (m_EnabledEventGetter != nullptr && object != nullptr)
        {
            (object->*m_EnabledEventGetter)().Connect(&m_RelayCommand);
        }
    }
    TConstAsyncActionWrapper(const TConstAsyncActionWrapper&) = delete;
    TConstAsyncActionWrapper& operator=(const TConstAsyncActionWrapper&) = delete;
    ~TConstAsyncActionWrapper() override
    {
        m_Guard.Revoke();
        T* object = m_ExecuteCommand.GetObject();
        if (m_EnabledEventGetter != nullptr && object != nullptr)
        {
            (object->*m_EnabledEventGetter)().DisconnectAll(&m_RelayCommand);
        }
    }

    bool IsEnabled() const override
    {
        T* object = m_ExecuteCommand.GetObject();
        return m_EnabledGetter == nullptr || object == nullptr || (object->*m_EnabledGetter)();
    }
    Core::IEventProvider& GetEnableChangedEvent() const override { return m_EnabledChangedEvent; }
    bool IsRunning() const override { return m_RunDepth != 0; }
    Core::IEventProvider& GetRunningChangedEvent() const override { return m_RunningChangedEvent; }
    const CActionInfo& GetInfo() const override { return m_Info; }
    // The label and description are set here.
    CActionInfo& GetInfo() { return m_Info; }

    void Execute() override
    {
        EnterRun();
        if (m_Invoker != nullptr)
        {
            m_Guard.Post(*m_Invoker, m_PostedRunCommand);
        }
        LeaveRun();
    }

private:
    void RunPosted()
    {
        EnterRun();
        m_ExecuteCommand.Execute();
        LeaveRun();
    }
    void EnterRun()
    {
        if (m_RunDepth++ == 0)
        {
            m_RunningChangedEvent.Notify();
        }
    }
    void LeaveRun()
    {
        if (--m_RunDepth == 0)
        {
            m_RunningChangedEvent.Notify();
        }
    }
    void RelayEnabledChanged() { m_EnabledChangedEvent.Notify(); }

    CActionInfo m_Info;
    System::IThreadInvoker* m_Invoker;
    Core::TCommand<T> m_ExecuteCommand;
    EnabledGetter m_EnabledGetter;
    EnabledEventGetter m_EnabledEventGetter;
    mutable Core::CEventProvider m_EnabledChangedEvent;
    mutable Core::CEventProvider m_RunningChangedEvent;
    Core::TCommand<TConstAsyncActionWrapper> m_RelayCommand;
    Core::TCommand<TConstAsyncActionWrapper> m_PostedRunCommand;
    std::int32_t m_RunDepth = 0;
    // Declared last so that it is revoked before anything a queued run would touch goes away.
    CPostedCommandGuard m_Guard;
};

} // namespace Morvane::DataModel::Objects
