#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CActionInfo.h"
#include "Morvane/DataModel/IAction.h"

#include <cstdint>

namespace Morvane::DataModel::Objects
{

// Turns a member function of T into a named action with an enabled state, so that menus and skin
// controls can run it. The enabled state is either kept here or asked from T (getter), T may be told
// of changes (setter), and T's own enabled-changed event may be relayed. Execute does not test the
// enabled state: menus and controls only offer enabled actions. Created, run and destroyed on the GUI
// thread; T must outlive the wrapper.
template <class T>
class TActionWrapper : public virtual IAction
{
public:
    using Method = void (T::*)();
    using EnabledGetter = bool (T::*)() const;
    using EnabledSetter = void (T::*)(bool);
    using EnabledEventGetter = Core::CEventProvider& (T::*)();

    TActionWrapper(T* object, Method method, EnabledGetter enabledGetter = nullptr,
                   EnabledSetter enabledSetter = nullptr, EnabledEventGetter enabledEventGetter = nullptr)
        : m_ExecuteCommand(object, method), m_EnabledGetter(enabledGetter), m_EnabledSetter(enabledSetter),
          m_EnabledEventGetter(enabledEventGetter), m_RelayCommand(this, &TActionWrapper::RelayEnabledChanged)
    {
        if (m_EnabledEventGetter != nullptr && object != nullptr)
        {
            (object->*m_EnabledEventGetter)().Connect(&m_RelayCommand);
        }
    }
    TActionWrapper(const TActionWrapper&) = delete;
    TActionWrapper& operator=(const TActionWrapper&) = delete;
    ~TActionWrapper() override
    {
        T* object = m_ExecuteCommand.GetObject();
        if (m_EnabledEventGetter != nullptr && object != nullptr)
        {
            (object->*m_EnabledEventGetter)().DisconnectAll(&m_RelayCommand);
        }
    }

    bool IsEnabled() const override
    {
        T* object = m_ExecuteCommand.GetObject();
        if (m_EnabledGetter != nullptr && object != nullptr)
        {
            m_Enabled = (object->*m_EnabledGetter)();
        }
        return m_Enabled;
    }
    Core::IEventProvider& GetEnableChangedEvent() const override { return m_EnabledChangedEvent; }
    bool IsRunning() const override { return m_RunDepth != 0; }
    Core::IEventProvider& GetRunningChangedEvent() const override { return m_RunningChangedEvent; }
    const CActionInfo& GetInfo() const override { return m_Info; }
    // The label and description are set here.
    CActionInfo& GetInfo() { return m_Info; }

    void SetEnabled(bool enabled) override
    {
        if (enabled == m_Enabled)
        {
            return;
        }
        m_Enabled = enabled;
        T* object = m_ExecuteCommand.GetObject();
        if (m_EnabledSetter != nullptr && object != nullptr)
        {
            (object->*m_EnabledSetter)(enabled);
        }
        // With both a setter and T's own event, T fires that event and the relay forwards it; firing
        // here too would report the change twice.
        if (m_EnabledSetter == nullptr || m_EnabledEventGetter == nullptr)
        {
            m_EnabledChangedEvent.Notify();
        }
    }

    void Execute() override
    {
        if (m_RunDepth++ == 0)
        {
            m_RunningChangedEvent.Notify();
        }
        m_ExecuteCommand.Execute();
        if (--m_RunDepth == 0)
        {
            m_RunningChangedEvent.Notify();
        }
    }

private:
    void RelayEnabledChanged() { m_EnabledChangedEvent.Notify(); }

    CActionInfo m_Info;
    Core::TCommand<T> m_ExecuteCommand;
    EnabledGetter m_EnabledGetter;
    EnabledSetter m_EnabledSetter;
    EnabledEventGetter m_EnabledEventGetter;
    mutable Core::CEventProvider m_EnabledChangedEvent;
    mutable Core::CEventProvider m_RunningChangedEvent;
    Core::TCommand<TActionWrapper> m_RelayCommand;
    mutable bool m_Enabled = true;
    std::int32_t m_RunDepth = 0;
};

} // namespace Morvane::DataModel::Objects
