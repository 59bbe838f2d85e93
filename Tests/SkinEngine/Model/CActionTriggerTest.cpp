#include "Morvane/SkinEngine/Model/CActionTrigger.h"

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/ICapture.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CConstantToCaptureParamAdapter.h"
#include "Morvane/Math/CConstant.h"

#include "Support/FunctionCommand.h"
#include "Support/QueueInvoker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

using namespace Morvane;
using AppEngine::CActionTrigger;
using Tests::CFunctionCommand;
using Tests::CQueueInvoker;

// A gesture that nests: it stays captured until every BeginCapture has had its EndCapture.
class CNestingCapture : public Core::ICapture
{
public:
    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_Begin; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_End; }
    bool IsCaptured() const override { return m_Depth > 0; }
    void BeginCapture() override { ++m_Depth; }
    void EndCapture() override { --m_Depth; }
    int m_Depth = 0;

private:
    mutable Core::CEventProvider m_Begin;
    mutable Core::CEventProvider m_End;
};

struct TriggerFixture : ::testing::Test
{
    TriggerFixture()
    {
        m_Trigger = std::make_unique<CActionTrigger>(&m_Invoker, &m_Capture);
        m_Trigger->SetAction(&m_Action);
        m_Trigger->SetEventSource(&m_Event);
    }
    ~TriggerFixture() override { m_Trigger.reset(); }

    int m_Runs = 0;
    CFunctionCommand m_Command{[this] { ++m_Runs; }};
    DataModel::Objects::CAction m_Action{&m_Command, false};
    Core::CEventProvider m_Event;
    CQueueInvoker m_Invoker;
    CNestingCapture m_Capture;
    std::unique_ptr<CActionTrigger> m_Trigger;
};

TEST_F(TriggerFixture, ConditionOfZeroOrNaNSkipsTheActionAndAnyOtherValueRunsIt)
{
    Math::CConstant constant;
    DataModel::Objects::CConstantToCaptureParamAdapter condition(&constant, false);
    m_Trigger->SetCondition(&condition);
    const struct
    {
        double m_Value;
        bool m_Runs;
    } cases[] = {{0.0, false}, {-0.0, false}, {std::nan(""), false}, {1.0, true}, {-2.5, true}, {1e-9, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Value);
        constant.SetValue(c.m_Value);
        m_Runs = 0;
        m_Event.Notify();
        EXPECT_EQ(m_Runs, c.m_Runs ? 1 : 0);
    }
}

TEST_F(TriggerFixture, NotificationsWhilePausedRunOnceOnResume)
{
    m_Trigger->Pause(true);
    m_Event.Notify();
    m_Event.Notify();
    m_Event.Notify();
    EXPECT_EQ(m_Runs, 0);
    m_Trigger->Pause(false);
    EXPECT_EQ(m_Runs, 1);
    m_Trigger->Pause(true);
    m_Trigger->Pause(false);
    EXPECT_EQ(m_Runs, 1) << "the pending flag replays once";
}

TEST_F(TriggerFixture, AsyncTriggerKeepsTheGestureOpenUntilTheQueueIsDrained)
{
    m_Trigger->SetAsync(true);
    m_Capture.BeginCapture();
    m_Event.Notify();
    m_Capture.EndCapture(); // the user lets go
    EXPECT_TRUE(m_Capture.IsCaptured());
    EXPECT_EQ(m_Runs, 0);
    EXPECT_EQ(m_Invoker.GetPendingCount(), 1);
    m_Invoker.RunAll();
    EXPECT_EQ(m_Runs, 1);
    EXPECT_FALSE(m_Capture.IsCaptured());
    EXPECT_EQ(m_Trigger->GetCaptureDepth(), 0);
}

TEST_F(TriggerFixture, NoCaptureIsBegunOutsideAGesture)
{
    m_Event.Notify();
    EXPECT_EQ(m_Runs, 1);
    EXPECT_EQ(m_Capture.m_Depth, 0);
}

TEST_F(TriggerFixture, TriggerWithoutActionStillBalancesItsCaptures)
{
    m_Trigger->SetAction(nullptr);
    m_Capture.BeginCapture();
    m_Event.Notify();
    EXPECT_EQ(m_Capture.m_Depth, 1);
    m_Trigger->SetAsync(true);
    m_Event.Notify();
    EXPECT_EQ(m_Capture.m_Depth, 2);
    m_Invoker.RunAll();
    EXPECT_EQ(m_Capture.m_Depth, 1);
}

TEST_F(TriggerFixture, QueuedBodyOfADeletedOrDisconnectedTriggerDoesNothing)
{
    m_Trigger->SetAsync(true);
    m_Capture.BeginCapture();
    m_Event.Notify();
    m_Event.Notify();
    EXPECT_EQ(m_Capture.m_Depth, 3);

    m_Trigger->Disconnect();
    EXPECT_EQ(m_Capture.m_Depth, 1) << "Disconnect ends the captures the queued bodies held";
    m_Event.Notify();
    EXPECT_EQ(m_Invoker.GetPendingCount(), 2) << "a disconnected trigger is no longer notified";

    m_Trigger->SetAction(&m_Action);
    m_Trigger->SetEventSource(&m_Event);
    m_Event.Notify();
    m_Trigger.reset();
    EXPECT_EQ(m_Capture.m_Depth, 1);
    EXPECT_EQ(m_Invoker.RunAll(), 3);
    EXPECT_EQ(m_Runs, 0);
    EXPECT_EQ(m_Capture.m_Depth, 1);
}

TEST_F(TriggerFixture, PostedBodyThatFindsThePauseEndsItsCaptureAndTheResumeRunsOnce)
{
    m_Trigger->SetAsync(true);
    m_Capture.BeginCapture();
    m_Event.Notify();
    m_Trigger->Pause(true);
    m_Invoker.RunAll();
    EXPECT_TRUE(m_Trigger->IsPending());
    EXPECT_EQ(m_Capture.m_Depth, 1);
    m_Trigger->Pause(false);
    m_Invoker.RunAll();
    EXPECT_EQ(m_Runs, 1);
    EXPECT_EQ(m_Capture.m_Depth, 1);
    EXPECT_EQ(m_Trigger->GetCaptureDepth(), 0);
}

} // namespace
