/*
 * Tests CAppEngineTimer on its own, then the TIMER, ACTION_TRIGGER and GROUP elements of a skin.
 * The element tests parse a piece of skin text into a live model, look up the resulting objects by
 * id, then set parameters or tick the timers by hand and count how often the action "act" ran.
 * Asynchronous runs wait in m_Invoker until the test calls RunAll, so no real clock or second
 * thread is involved. The second argument of Parse matters: with true an unreferenced group is
 * left out, with false it is built.
 */
#include "Morvane/SkinEngine/Model/CAppEngineTimer.h"

#include "Morvane/Core/IEventProvider.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/IObjectsGroup.h"
#include "Morvane/Runtime/IDynamicObjectsDictionary.h"

#include "SkinEngine/SkinModelFactoryFixture.h"
#include "Support/FunctionCommand.h"
#include "Support/ManualTimerProvider.h"

#include <string>

namespace SkinModelFactoryTest
{
namespace
{

using Tests::CFunctionCommand;
using Tests::CManualTimerProvider;

TEST(CAppEngineTimerTest, RegistersOnlyWhileEnabledAndReRegistersOnANewPeriod)
{
    CManualTimerProvider provider;
    int changes = 0;
    CFunctionCommand counter([&] { ++changes; });
    {
        // The inner block ends the timer's life before the test does, so that the effect of its
        // destructor can be checked while the provider and the counter still exist.
        CAppEngineTimer timer(&provider);
        timer.GetEnableChangedEvent().Connect(&counter);
        timer.SetRefreshTime(40);
        EXPECT_FALSE(provider.IsRegistered(&timer)) << "a disabled timer keeps its period only";

        timer.SetEnabled(true);
        EXPECT_EQ(provider.GetPeriod(&timer), 40);
        // Counts are taken here because the period alone could not show whether setting 40 again
        // removed and added the timer for nothing.
        const int adds = provider.GetAddCount();
        const int removes = provider.GetRemoveCount();
        timer.SetRefreshTime(40);
        EXPECT_EQ(provider.GetAddCount(), adds) << "the same period must not re-register";
        EXPECT_EQ(provider.GetRemoveCount(), removes);
        timer.SetRefreshTime(25);
        EXPECT_EQ(provider.GetPeriod(&timer), 25);
        // One removal for the change from 40 to 25: the timer gives up its old registration to get
        // the new period.
        EXPECT_EQ(provider.GetRemoveCount(), removes + 1);

        timer.SetEnabled(false);
        timer.SetEnabled(false);
        EXPECT_EQ(changes, 2) << "enable once, disable once";
        EXPECT_FALSE(provider.IsRegistered(&timer));
        // Enabled once more so that the destructor has a registration to undo; with a disabled
        // timer the check below would prove nothing.
        timer.SetEnabled(true);
    }
    EXPECT_TRUE(provider.GetTimers().empty()) << "the destructor unregisters";
    // Enable, disable, enable. The counter was still connected when the timer went, so a
    // notification from the destructor would have made it 4.
    EXPECT_EQ(changes, 3) << "destruction does not notify";
}

TEST(CAppEngineTimerTest, EveryTickNotifiesTheElapsedEvent)
{
    CManualTimerProvider provider;
    int ticks = 0;
    CFunctionCommand counter([&] { ++ticks; });
    // Declared after the provider and the counter, and so destroyed before them; its destructor
    // still needs the provider to unregister.
    CAppEngineTimer timer(&provider);
    timer.GetElapsedEvent().Connect(&counter);
    timer.SetEnabled(true);
    provider.TickAll();
    provider.TickAll();
    EXPECT_EQ(ticks, 2);
}

TEST(CSkinModelTimerElementTest, DisabledTimerRegistersOnlyOnceItsEnabledParameterIsSet)
{
    CLiveModel skin;
    ASSERT_TRUE(skin.Parse("<TIMER id='t' enabled='false'/>", false));
    EXPECT_TRUE(skin.m_Timers.GetTimers().empty());
    ModelDynamicObjects::Param* enabled = WritableParam(skin.m_Model, "t.enabled");
    ASSERT_NE(enabled, nullptr);
    // Writing the parameter acts on the timer at once, with no further call on the model.
    enabled->SetValue(1);
    // Stops the test if the list is empty, since the next line reads element 0.
    ASSERT_EQ(skin.m_Timers.GetTimers().size(), 1u);
    EXPECT_EQ(skin.m_Timers.GetTimers()[0].m_Period, 0) << "no refresh_time_ms means period 0";
}

TEST(CSkinModelTimerElementTest, UnreferencedTimerStillRunsAndPublishesItsElapsedEvent)
{
    int ticks = 0;
    CFunctionCommand counter([&] { ++ticks; });
    CLiveModel skin;
    // Nothing refers to the timer and references are taken into account, yet it is built and runs,
    // unlike the unreferenced group at the end.
    ASSERT_TRUE(skin.Parse("<TIMER id='t' refresh_time_ms='30'/>", true));
    ASSERT_EQ(skin.m_Timers.GetTimers().size(), 1u);
    EXPECT_EQ(skin.m_Timers.GetTimers()[0].m_Period, 30);
    Core::IEventProvider* elapsed = skin.Event("t.elapsed");
    ASSERT_NE(elapsed, nullptr);
    elapsed->Connect(&counter);
    skin.m_Timers.TickAll();
    EXPECT_EQ(ticks, 1);

    skin.m_Model.Clear();
    EXPECT_TRUE(skin.m_Timers.GetTimers().empty()) << "clearing the model deletes and unregisters the timer";
}

TEST(CSkinModelTimerElementTest, TimerWithoutIdFails)
{
    CLiveModel skin;
    EXPECT_FALSE(skin.Parse("<TIMER refresh_time_ms='30'/>", false));
    EXPECT_EQ(CountOf(skin.Errors(), "Cannot create timer, id field is empty."), 1);
    // The element fails before a timer is registered, so no timer is left running without an id.
    EXPECT_TRUE(skin.m_Timers.GetTimers().empty());
}

// A skin model with an action "act" that counts its runs, and the parameters a, b, c and gate.
struct CTriggerModel : CLiveModel
{
    CTriggerModel()
    {
        // The id has to be in m_Ids before the call, because m_Ids is also the filter and would
        // otherwise keep "act" out of the model. The action is passed by reference and stays a
        // member of this struct.
        m_Ids.AddId("act");
        m_Model.AddAction("act", static_cast<DataModel::Objects::IConstActionWrapper&>(m_Action), &m_Ids);
    }
    // The model still refers to the action until it is emptied.
    ~CTriggerModel() { m_Model.Clear(); }
    // The maxima leave room for the values that the tests set, up to 6 for a parameter and 1 for
    // gate.
    static constexpr const char* kParams =
        "<PARAM id='a' max='10'/><PARAM id='b' max='10'/><PARAM id='c' max='10'/><PARAM id='gate' max='1'/>";

    int m_Runs = 0;
    CFunctionCommand m_Command{[this] { ++m_Runs; }};
    // Takes the address of m_Command and must be declared after it. The model sits in the base
    // class and is destroyed after these members, which is why it is emptied in the destructor.
    DataModel::Objects::CAction m_Action{&m_Command, false};
    CSkinModelExposure m_Ids;
};

TEST(CSkinModelActionTriggerElementTest, EventIdsMakeTriggersSharingOneActionAndCondition)
{
    // Any result other than zero counts as true, negative ones included: "0-2" is -2 and lets all
    // three runs through. "log(0-1)" is the logarithm of -1, which has no real value, and counts
    // as false.
    const struct
    {
        const char* m_Condition;
        int m_Runs;
    } cases[] = {{"1", 3}, {"0", 0}, {"0-2", 3}, {"log(0-1)", 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Condition);
        CTriggerModel skin;
        ASSERT_TRUE(
            skin.Parse(std::string(CTriggerModel::kParams) +
                           "<ACTION_TRIGGER event_ids='a.value_changed;b.value_changed;c.value_changed' "
                           "action_id='act' condition_formula='" +
                           c.m_Condition + "'/>",
                       false))
            << testing::PrintToString(skin.Errors());
        // Each call changes one parameter and fires the one trigger connected to it, so a true
        // condition gives 3 runs in total.
        skin.Set("a", 2);
        skin.Set("b", 2);
        skin.Set("c", 2);
        EXPECT_EQ(skin.m_Runs, c.m_Runs);
    }
}

TEST(CSkinModelActionTriggerElementTest, InvalidConditionFailsTheElementAndLeavesTriggersUnconditional)
{
    CTriggerModel skin;
    EXPECT_FALSE(skin.Parse(std::string(CTriggerModel::kParams) +
                                "<ACTION_TRIGGER event_id='a.value_changed' action_id='act' "
                                "condition_formula='1+'/>",
                            false));
    EXPECT_EQ(CountOf(skin.Errors(), "Cannot create action trigger, invalid condition formula."), 1);
    skin.Set("a", 3);
    // The parse failed, but the trigger was made and connected. With no usable condition it fires
    // on every change, here once.
    EXPECT_EQ(skin.m_Runs, 1);
}

TEST(CSkinModelActionTriggerElementTest, MissingAttributesFailWithTheirMessages)
{
    const struct
    {
        const char* m_Element;
        const char* m_Message;
    } cases[] = {
        {"<ACTION_TRIGGER event_id='a.value_changed'/>",
         "Cannot create action trigger: empty 'action_id' and 'script' attributes."},
        {"<ACTION_TRIGGER action_id='act' event_ids=''/>",
         "Cannot create action trigger: 'event_id' field is empty."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Element);
        CTriggerModel skin;
        // The result of Parse is left aside; the test relies on the message and on the absence of
        // a run.
        skin.Parse(std::string(CTriggerModel::kParams) + c.m_Element, false);
        EXPECT_EQ(CountOf(skin.Errors(), c.m_Message), 1) << testing::PrintToString(skin.Errors());
        skin.Set("a", 1);
        // Changing "a" must do nothing: the first element names its event but no action, the
        // second its action but no event.
        EXPECT_EQ(skin.m_Runs, 0);
    }
}

TEST(CSkinModelActionTriggerElementTest, ConditionOverALiveParameterFollowsItsValue)
{
    CTriggerModel skin;
    // Only the formula mentions "gate", and the condition must still follow the live parameter.
    ASSERT_TRUE(skin.Parse(
        std::string(CTriggerModel::kParams) +
            "<ACTION_TRIGGER event_id='a.value_changed' action_id='act' condition_formula='gate'/>",
        true))
        << testing::PrintToString(skin.Errors());
    skin.Set("a", 1);
    // The change of "a" reaches the trigger, but gate has not been set yet and the condition is
    // false.
    EXPECT_EQ(skin.m_Runs, 0);
    skin.Set("gate", 1);
    skin.Set("a", 2);
    // A single run for the two changes above: the condition is evaluated when "a" changes, and a
    // change of gate does not fire the trigger.
    EXPECT_EQ(skin.m_Runs, 1);
    skin.Set("gate", 0);
    skin.Set("a", 3);
    EXPECT_EQ(skin.m_Runs, 1);
}

// The model is disabled while it is built and while it is disabled by its owner: notifications then
// wait, and however many came, the action runs once when the model is enabled.
TEST(CSkinModelActionTriggerElementTest, NotificationsWhileTheModelIsDisabledRunTheActionOnce)
{
    CTriggerModel skin;
    // The link copies a into b while the model is linked, after the trigger is connected to b.
    ASSERT_TRUE(skin.Parse("<PARAM id='a' max='10' default='3'/><PARAM id='b' max='10'/>"
                           "<ACTION_TRIGGER event_id='b.value_changed' action_id='act'/>"
                           "<PARAM_LINK from='a' to='b'/>",
                           true))
        << testing::PrintToString(skin.Errors());
    EXPECT_EQ(skin.Value("b"), 3);
    // Setting b during the build notified the trigger while the model was still disabled. The one
    // waiting run took place when the model was enabled at the end.
    EXPECT_EQ(skin.m_Runs, 1);

    CTriggerModel other;
    ASSERT_TRUE(other.Parse(
        "<PARAM id='a' max='10'/><ACTION_TRIGGER event_id='a.value_changed' action_id='act'/>", true));
    other.m_Model.SetEnabled(false);
    // Three different values, so each call is a real change and sends its own notification.
    for (double value : {4, 5, 6})
    {
        other.Set("a", value);
    }
    EXPECT_EQ(other.m_Runs, 0);
    other.m_Model.SetEnabled(true);
    // Three notifications became one run. The trigger remembers that something came, not how
    // often.
    EXPECT_EQ(other.m_Runs, 1);
}

// An async trigger that fires during a gesture of the skin posts its action to the model's thread and
// holds the gesture until the action has run; so does a trigger whose action never resolved.
TEST(CSkinModelActionTriggerElementTest, AsyncTriggerHoldsTheGestureUntilItsQueuedRunIsDone)
{
    // "nothing" is registered nowhere, so Parse reports failure for it, but the trigger exists and
    // has to treat the gesture in the same way.
    for (const char* action : {"act", "nothing"})
    {
        SCOPED_TRACE(action);
        CTriggerModel skin;
        const bool built = skin.Parse(
            std::string(CTriggerModel::kParams) +
                "<ACTION_TRIGGER event_id='a.value_changed' async='true' action_id='" + action + "'/>",
            true);
        EXPECT_EQ(built, std::string(action) == "act");
        skin.m_Capture.BeginCapture();
        skin.Set("a", 1);
        // The run is only queued at this point: the action has not been called and one entry waits
        // in the invoker.
        EXPECT_EQ(skin.m_Runs, 0);
        EXPECT_EQ(skin.m_Invoker.GetPendingCount(), 1);
        EXPECT_TRUE(skin.m_Capture.IsCaptured());
        skin.m_Invoker.RunAll();
        EXPECT_EQ(skin.m_Runs, std::string(action) == "act" ? 1 : 0);
        // The test itself never ends the capture. It is over because the queued run has let go of
        // it, even where there was no action to run.
        EXPECT_FALSE(skin.m_Capture.IsCaptured());
    }
}

TEST(CSkinModelActionTriggerElementTest, ClearedModelLeavesItsQueuedRunsEmptyAndTheGestureEnded)
{
    CTriggerModel skin;
    ASSERT_TRUE(skin.Parse(std::string(CTriggerModel::kParams) +
                               "<ACTION_TRIGGER event_ids='a.value_changed;b.value_changed' async='true' "
                               "action_id='act'/>",
                           true));
    skin.m_Capture.BeginCapture();
    skin.Set("a", 1);
    skin.Set("b", 1);
    // One queued run for each trigger, both still waiting when the model is cleared.
    EXPECT_EQ(skin.m_Invoker.GetPendingCount(), 2);
    skin.m_Model.Clear();
    // Checked before RunAll: clearing the model ends the gesture at once and does not leave it to
    // the queued runs.
    EXPECT_FALSE(skin.m_Capture.IsCaptured());
    // The triggers are deleted: their queued runs must not reach them.
    EXPECT_EQ(skin.m_Invoker.RunAll(), 2);
    EXPECT_EQ(skin.m_Runs, 0);
}

TEST(CSkinModelActionTriggerElementTest, QueuedRunThatFindsTheModelDisabledRunsOnceWhenItIsEnabled)
{
    CTriggerModel skin;
    ASSERT_TRUE(skin.Parse(std::string(CTriggerModel::kParams) +
                               "<ACTION_TRIGGER event_id='a.value_changed' async='true' action_id='act'/>",
                           true));
    skin.m_Capture.BeginCapture();
    skin.Set("a", 1);
    // Disabled between posting and running, so the queued run finds a model in which the action
    // must not be called.
    skin.m_Model.SetEnabled(false);
    skin.m_Invoker.RunAll();
    EXPECT_EQ(skin.m_Runs, 0);
    EXPECT_FALSE(skin.m_Capture.IsCaptured()) << "the queued run ends the capture it held";
    skin.m_Model.SetEnabled(true);
    // Enabling does not call the action directly. An async trigger posts its waiting run again, so
    // the action runs only after a second RunAll.
    EXPECT_EQ(skin.m_Invoker.GetPendingCount(), 1);
    skin.m_Invoker.RunAll();
    EXPECT_EQ(skin.m_Runs, 1);
}

TEST(CSkinModelActionTriggerElementTest, ScriptWinsOverTheActionIdWhichIsNotBound)
{
    CTriggerModel skin;
    // The parse succeeds although "missing" names no action. An unknown action_id without a script
    // makes it fail, so with a script the id is not even looked up.
    ASSERT_TRUE(
        skin.Parse(std::string(CTriggerModel::kParams) +
                       "<ACTION_TRIGGER event_id='a.value_changed' action_id='missing' script='b = a * 2;' "
                       "requires='a;b'/>",
                   true))
        << testing::PrintToString(skin.Errors());
    skin.Set("a", 2);
    // The script computes b = 2 * 2, and the unchanged run count shows that it replaced the
    // action.
    EXPECT_EQ(skin.Value("b"), 4);
    EXPECT_EQ(skin.m_Runs, 0);
}

TEST(CSkinModelActionTriggerElementTest, TimerTicksFireATriggerOnItsElapsedEvent)
{
    CTriggerModel skin;
    ASSERT_TRUE(skin.Parse("<TIMER id='t' refresh_time_ms='10'/>"
                           "<ACTION_TRIGGER event_id='t.elapsed' action_id='act'/>",
                           true));
    skin.m_Timers.TickAll();
    skin.m_Timers.TickAll();
    // One run for each tick. Unlike notifications to a disabled model, ticks of an enabled one are
    // not merged.
    EXPECT_EQ(skin.m_Runs, 2);
}

TEST(CSkinModelGroupElementTest, MembersTakeTheAliasAtTheirPositionOrTheirId)
{
    struct Case
    {
        const char* m_Group;
        bool m_Result;
        Strings m_Members; // alias=object id
        Strings m_Absent;
    };
    // In the first row "a" takes the alias "x", while "b" has no alias at its position and keeps
    // its id. In the second the surplus "y" is ignored. In the third the empty alias at position 0
    // is an error, but "a" still joins under its own id and "b" as "z".
    const Case cases[] = {
        {"<GROUP id='g' object_ids='a;b' object_aliases='x'/>", true, {"x=a", "b=b"}, {"a"}},
        {"<GROUP id='g' object_ids='a' object_aliases='x;y'/>", true, {"x=a"}, {"y", "b", "a"}},
        {"<GROUP id='g' object_ids='a;b' object_aliases=';z'/>", false, {"a=a", "z=b"}, {""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Group);
        CLiveModel skin;
        // Both parameters exist in every case, so a "b" missing from the group means that the
        // group does not list it, not that the object is unknown.
        const std::string text = std::string("<PARAM id='a'/><PARAM id='b'/>") + c.m_Group;
        EXPECT_EQ(skin.Parse(text, false), c.m_Result);
        DataModel::IObjectsGroup* group = skin.Group("g");
        // The group must exist even in the row where Parse fails, because the error concerns one
        // alias only.
        ASSERT_NE(group, nullptr);
        for (const std::string& member : c.m_Members)
        {
            const std::string alias = member.substr(0, member.find('='));
            const std::string id = member.substr(member.find('=') + 1);
            EXPECT_EQ(group->GetObjects().Find(alias.c_str()), skin.m_Model.GetAllObjects()->Find(id.c_str()))
                << alias;
            // Needed besides the comparison above, which would also hold if both lookups returned
            // null.
            EXPECT_NE(group->GetObjects().Find(alias.c_str()), nullptr) << alias;
        }
        for (const std::string& absent : c.m_Absent)
        {
            EXPECT_EQ(group->GetObjects().Find(absent.c_str()), nullptr) << absent;
        }
        EXPECT_EQ(CountOf(skin.Errors(), "Cannot create group with empty alias."), c.m_Result ? 0 : 1);
    }
}

TEST(CSkinModelGroupElementTest, GroupWithoutIdOrWithAMissingMemberFails)
{
    CLiveModel skin;
    EXPECT_FALSE(skin.Parse("<GROUP object_ids='a'/>", false));
    EXPECT_EQ(CountOf(skin.Errors(), "Cannot create group, id field is empty."), 1);

    CLiveModel other;
    EXPECT_FALSE(other.Parse("<GROUP id='g' object_ids='missing'/>", false));
    // A member that cannot be found makes the parse fail, but the group is still built without it.
    ASSERT_NE(other.Group("g"), nullptr);
    EXPECT_EQ(other.Group("g")->GetObjects().Find("missing"), nullptr);
}

TEST(CSkinModelGroupElementTest, UnreferencedGroupIsSkipped)
{
    CLiveModel skin;
    // Leaving the group out is no error: Parse returns true, and only the lookup shows that it was
    // not built.
    EXPECT_TRUE(skin.Parse("<PARAM id='a'/><GROUP id='g' object_ids='a'/>", true));
    EXPECT_EQ(skin.Group("g"), nullptr);
}

} // namespace
} // namespace SkinModelFactoryTest
