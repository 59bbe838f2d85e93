/*
 * Runs a small counting target through two action wrappers: one calls the target's method inside
 * Execute, the other posts the call to an invoker and runs it when the test drains the queue.
 * Events go into a log that each Take empties, or into commands that sample IsRunning at the
 * moment they are notified. The wrappers work on objects passed by pointer, so those objects have
 * to outlive them. The last test binds the posted form to a real undo history, where running one
 * action changes the enabled state of both.
 */
#include "Morvane/DataModel/TActionWrapper.h"
#include "Morvane/DataModel/TConstAsyncActionWrapper.h"
#include "Morvane/Serialization/CIncrementalHistoryManager.h"

#include "Support/EventLog.h"
#include "Support/FunctionCommand.h"
#include "Support/IntStateOwner.h"
#include "Support/QueueInvoker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using Morvane::Core::CEventProvider;
using Morvane::DataModel::Objects::TActionWrapper;
using Morvane::DataModel::Objects::TConstAsyncActionWrapper;
using Morvane::Tests::CEventLog;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CQueueInvoker;

namespace
{

// The object whose members the actions run: it counts runs, keeps an enabled flag of its own and
// fires its own event when that flag is set.
class CTarget
{
public:
    void Run()
    {
        // Counted before the hook is called, so a hook that looks at m_Runs finds the current run
        // included.
        ++m_Runs;
        // Calling an empty std::function throws std::bad_function_call, so a target without a hook
        // has to skip it.
        if (m_DuringRun)
        {
            m_DuringRun();
        }
    }
    bool IsOn() const { return m_On; }
    void SetOn(bool on)
    {
        // Stored before the event fires, so a listener that asks IsOn gets the new state. There is
        // no comparison with the old value: setting the same value again notifies again.
        m_On = on;
        m_OnChanged.Notify();
    }
    CEventProvider& GetOnChangedEvent() { return m_OnChanged; }

    int m_Runs = 0;
    bool m_On = true;
    // Called from inside Run, which lets a test sample the wrapper's IsRunning while the method is
    // still on the stack.
    std::function<void()> m_DuringRun;

private:
    CEventProvider m_OnChanged;
};

using Action = TActionWrapper<CTarget>;
using AsyncAction = TConstAsyncActionWrapper<CTarget>;

// No getter is passed in any of the cases. IsEnabled must turn false even where the target was not
// told and its own flag stays true, so the answer can't come from the target there.
TEST(TActionWrapperTest, EnabledStateFiresOnlyOnChangeAndRelaysTheTargetsOwnEvent)
{
    struct Case
    {
        const char* name;
        Action::EnabledSetter setter;
        Action::EnabledEventGetter eventGetter;
        // True where a setter is given, because SetEnabled(false) then also reaches
        // CTarget::SetOn.
        bool targetToldOff;
    };
    const Case cases[] = {
        {"kept here", nullptr, nullptr, false},
        {"setter only", &CTarget::SetOn, nullptr, true},
        {"event only", nullptr, &CTarget::GetOnChangedEvent, false},
        {"setter and event", &CTarget::SetOn, &CTarget::GetOnChangedEvent, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTarget target;
        Action action(&target, &CTarget::Run, nullptr, c.setter, c.eventGetter);
        CEventLog log;
        log.Watch(action.GetEnableChangedEvent(), "enabled");

        EXPECT_TRUE(action.IsEnabled());
        // CTarget::SetOn would notify even for an equal value, so with setter and event both given
        // the wrapper has to filter this repeat itself.
        action.SetEnabled(true);
        EXPECT_TRUE(log.Take().empty());

        action.SetEnabled(false);
        EXPECT_FALSE(action.IsEnabled());
        EXPECT_EQ(target.IsOn(), !c.targetToldOff);
        // Exactly once: either the wrapper fires, or T fires and the relay forwards it.
        EXPECT_EQ(log.Take(), std::vector<std::string>{"enabled"});
        action.SetEnabled(false);
        EXPECT_TRUE(log.Take().empty());
    }
}

TEST(TActionWrapperTest, GetterAnswersTheEnabledStateAndTheRelayStopsWithTheWrapper)
{
    // Declared outside the block so that it outlives the wrapper and can fire its event once more
    // afterwards.
    CTarget target;
    {
        Action action(&target, &CTarget::Run, &CTarget::IsOn, nullptr, &CTarget::GetOnChangedEvent);
        CEventLog log;
        log.Watch(action.GetEnableChangedEvent(), "enabled");
        // The target is changed behind the wrapper's back; the relayed event is how the log hears
        // of it.
        target.SetOn(false);
        EXPECT_FALSE(action.IsEnabled());
        EXPECT_EQ(log.Take(), std::vector<std::string>{"enabled"});
        target.SetOn(true);
        EXPECT_TRUE(action.IsEnabled());
    }
    // The relay was removed from T's event: firing it now touches no freed wrapper.
    target.SetOn(false);
}

TEST(TActionWrapperTest, ExecuteRunsEvenWhenDisabledAndReportsTheRun)
{
    CTarget target;
    Action action(&target, &CTarget::Run);
    std::vector<bool> runningSeen;
    target.m_DuringRun = [&] { runningSeen.push_back(action.IsRunning()); };
    CFunctionCommand running([&] { runningSeen.push_back(action.IsRunning()); });
    action.GetRunningChangedEvent().Connect(&running);

    // Disabling does not block Execute: the run below still counts, so a caller that wants to
    // respect the state has to ask IsEnabled first.
    action.SetEnabled(false);
    action.Execute();
    EXPECT_EQ(target.m_Runs, 1);
    // In order: the running event at the start, the hook inside Run, and the running event at the
    // end, when the flag is already false again.
    EXPECT_EQ(runningSeen, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(action.IsRunning());
    // The command is declared after the action and dies before it, so it is taken off the event
    // while both still exist.
    action.GetRunningChangedEvent().DisconnectAll(&running);
}

class AsyncActionTest : public ::testing::Test
{
protected:
    // Serves one action at a time: a second call replaces the command, which the first action's
    // event may still point to. The command also refers to the action, so the test disconnects it
    // before the action goes.
    void Watch(AsyncAction& action)
    {
        m_Running = std::make_unique<CFunctionCommand>([this, &action] { m_RunningSeen.push_back(action.IsRunning()); });
        action.GetRunningChangedEvent().Connect(m_Running.get());
    }

    // As fixture members, the invoker and the target outlive the actions, which are created in the
    // test bodies.
    CQueueInvoker m_Invoker;
    CTarget m_Target;
    std::vector<bool> m_RunningSeen;
    std::unique_ptr<CFunctionCommand> m_Running;
};

TEST_F(AsyncActionTest, ExecutePostsTheRunAndReportsRunningAroundThePostAndTheRun)
{
    AsyncAction action(&m_Target, &CTarget::Run, &m_Invoker);
    Watch(action);

    action.Execute();
    EXPECT_EQ(m_Target.m_Runs, 0);
    // This pair surrounds the post alone: the flag is already false when Execute returns, although
    // the target has not run yet.
    EXPECT_EQ(m_RunningSeen, (std::vector<bool>{true, false}));
    EXPECT_EQ(m_Invoker.GetPendingCount(), 1);

    // Emptied so that the next list holds only the queued run: event at the start, hook inside
    // Run, event at the end.
    m_RunningSeen.clear();
    m_Target.m_DuringRun = [&] { m_RunningSeen.push_back(action.IsRunning()); };
    m_Invoker.RunAll();
    EXPECT_EQ(m_Target.m_Runs, 1);
    EXPECT_EQ(m_RunningSeen, (std::vector<bool>{true, true, false}));

    // Every execution posts again.
    action.Execute();
    action.Execute();
    // Two calls make two posts, they are not merged; with the earlier run the target reaches 3.
    EXPECT_EQ(m_Invoker.RunAll(), 2);
    EXPECT_EQ(m_Target.m_Runs, 3);
    action.GetRunningChangedEvent().DisconnectAll(m_Running.get());
}

TEST_F(AsyncActionTest, EnabledIsTheGettersAnswerOrTrue)
{
    AsyncAction plain(&m_Target, &CTarget::Run, &m_Invoker);
    AsyncAction asked(&m_Target, &CTarget::Run, &m_Invoker, &CTarget::IsOn, &CTarget::GetOnChangedEvent);
    CEventLog log;
    log.Watch(asked.GetEnableChangedEvent(), "asked");
    log.Watch(plain.GetEnableChangedEvent(), "plain");

    m_Target.SetOn(false);
    EXPECT_TRUE(plain.IsEnabled());
    EXPECT_FALSE(asked.IsEnabled());
    // One entry only: the plain action was given no event getter, so the target's event does not
    // reach its listeners.
    EXPECT_EQ(log.Take(), std::vector<std::string>{"asked"});
}

TEST_F(AsyncActionTest, ARunStillQueuedWhenTheActionIsDestroyedDoesNothing)
{
    auto action = std::make_unique<AsyncAction>(&m_Target, &CTarget::Run, &m_Invoker, &CTarget::IsOn,
                                                &CTarget::GetOnChangedEvent);
    action->Execute();
    action->Execute();
    action.reset();

    // Both posts are still taken from the queue and counted, but neither gets through to the
    // target.
    EXPECT_EQ(m_Invoker.RunAll(), 2);
    EXPECT_EQ(m_Target.m_Runs, 0);
    m_Target.SetOn(false);
}

TEST_F(AsyncActionTest, UndoAndRedoFollowTheHistory)
{
    using Morvane::Serialization::CIncrementalHistoryManager;
    using Morvane::Serialization::IHistoryManager;
    using HistoryAction = TConstAsyncActionWrapper<IHistoryManager>;
    // Owner, history and actions are created in this order because each works on the one before
    // it; they are destroyed in reverse.
    Morvane::Tests::CIntStateOwner owner;
    CIncrementalHistoryManager history(&owner);
    {
        HistoryAction undo(&history, &IHistoryManager::Undo, &m_Invoker, &IHistoryManager::CanUndo,
                           &IHistoryManager::GetUndoStateChangedEvent);
        HistoryAction redo(&history, &IHistoryManager::Redo, &m_Invoker, &IHistoryManager::CanRedo,
                           &IHistoryManager::GetRedoStateChangedEvent);
        undo.GetInfo().SetName("Undo");
        redo.GetInfo().SetName("Redo");
        EXPECT_STREQ(undo.GetInfo().GetName(), "Undo");

        CEventLog log;
        log.Watch(undo.GetEnableChangedEvent(), "undo");
        log.Watch(redo.GetEnableChangedEvent(), "redo");

        // The first snapshot holds value 0 and the second value 1, so one undo leads from 1 back
        // to 0 and leaves nothing further to undo.
        history.RecordUndoSnapshot();
        owner.m_Value = 1;
        history.RecordUndoSnapshot();
        EXPECT_TRUE(undo.IsEnabled());
        EXPECT_FALSE(redo.IsEnabled());
        EXPECT_FALSE(log.Take().empty());

        undo.Execute();
        // Execute only posts, so the value is unchanged until the queue runs.
        EXPECT_EQ(owner.m_Value, 1);
        m_Invoker.RunAll();
        EXPECT_EQ(owner.m_Value, 0);
        EXPECT_FALSE(undo.IsEnabled());
        EXPECT_TRUE(redo.IsEnabled());
        const std::vector<std::string> events = log.Take();
        // Only the presence of the redo event is required; how many events the history fires for
        // one undo is left open.
        EXPECT_NE(std::find(events.begin(), events.end(), "redo"), events.end());

        redo.Execute();
        m_Invoker.RunAll();
        EXPECT_EQ(owner.m_Value, 1);
        EXPECT_TRUE(undo.IsEnabled());
        EXPECT_FALSE(redo.IsEnabled());
    }
    // The actions left the history's events.
    history.Undo();
}

} // namespace
