#include "Audio/PluginHost/LoadActionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using Entries = std::vector<std::pair<int, int>>;
using Journal = std::vector<std::string>;

// The slot is "dsp.input_property3" with the hosted parameters Time, Feedback and Mix (0 to 1) and two
// mapping controls ctl0 and ctl1 (0 to 100).
class LoadActionMappingTest : public LoadActionTest
{
protected:
    void SetUp() override
    {
        LoadActionTest::SetUp();
        m_Plugin = PublishPlugin();
    }
    DataModel::Objects::CCaptureParam& Hosted(int index) { return m_Plugin->Processor().Parameter(index); }
    void Gesture(int index, double value)
    {
        Hosted(index).BeginCapture();
        Hosted(index).SetValue(value);
        Hosted(index).EndCapture();
    }

    CFakeParameterPlugin* m_Plugin = nullptr;
};

TEST_F(LoadActionMappingTest, AMappedParameterCopiesGesturesThroughBothPositionMappers)
{
    SetMappingTable({{3, 1}});
    ASSERT_TRUE(Connect());
    ASSERT_EQ(1u, m_Action->GetMappedParameters().size());
    EXPECT_EQ("Feedback", S("n0"));
    EXPECT_EQ(1, P("e0").GetValue());
    EXPECT_EQ(0, P("e1").GetValue());

    P("ctl0").m_Journal.clear();
    Hosted(1).SetValue(0.5);
    m_Model.m_Invoker.RunAll();
    EXPECT_TRUE(P("ctl0").m_Journal.empty());

    Gesture(1, 0.25);
    EXPECT_TRUE(P("ctl0").m_Journal.empty());
    m_Model.m_Invoker.RunAll();
    EXPECT_EQ((Journal{"begin", "set 25", "end"}), P("ctl0").m_Journal);

    // Unmapping resets the control's name and enabled state.
    m_Model.m_Strings.at("n0")->SetValue("stale");
    SetMappingTable({});
    m_Model.m_Invoker.RunAll();
    EXPECT_TRUE(m_Action->GetMappedParameters().empty());
    EXPECT_EQ("", S("n0"));
    EXPECT_EQ(0, P("e0").GetValue());
}

TEST_F(LoadActionMappingTest, AGestureUnderWayIsCarriedOnAndDisconnectingEndsIt)
{
    Hosted(0).BeginCapture();
    SetMappingTable({{3, 0}});
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(P("ctl0").IsCaptured());
    Hosted(0).SetValue(0.5);
    m_Model.m_Invoker.RunAll();
    EXPECT_EQ(50, P("ctl0").GetValue());

    m_Action->Disconnect();
    EXPECT_FALSE(P("ctl0").IsCaptured());
    Hosted(0).EndCapture();
    m_Model.m_Invoker.RunAll();
    EXPECT_EQ(50, P("ctl0").GetValue());
}

TEST_F(LoadActionMappingTest, LearnModeMapsTheFirstTouchedParametersToFreeControls)
{
    ASSERT_TRUE(Connect());
    m_Action->SetLearnMode(true);
    ASSERT_EQ(3u, m_Action->GetLearners().size());
    Gesture(2, 0.4);
    m_Model.m_Invoker.RunAll();
    EXPECT_EQ((Entries{{3, 2}}), MappingEntries());
    EXPECT_EQ(40, P("ctl0").GetValue());
    EXPECT_EQ("Mix mapped to ctl0", S("msg"));
    // The learned parameter is mapped now: touching it again learns nothing more.
    Gesture(2, 0.6);
    Gesture(0, 0.1);
    m_Model.m_Invoker.RunAll();
    EXPECT_EQ((Entries{{3, 2}, {3, 0}}), MappingEntries());

    // No control is left: the failure is shown and the learner stays armed.
    m_Journal.clear();
    Gesture(1, 0.9);
    m_Model.m_Invoker.RunAll();
    EXPECT_EQ((Entries{{3, 2}, {3, 0}}), MappingEntries());
    EXPECT_EQ("Mapping failed: no control available.", S("msg"));
    // The learner's attempt is bracketed by the change group, beside the tracked change.
    EXPECT_NE(m_Journal.end(), std::find(m_Journal.begin(), m_Journal.end(), "open"));
    EXPECT_EQ("close", m_Journal.back());
    m_Model.m_Strings.at("msg")->SetValue("");
    Gesture(1, 0.8);
    m_Model.m_Invoker.RunAll();
    EXPECT_EQ("Mapping failed: no control available.", S("msg"));
}

TEST_F(LoadActionMappingTest, AParameterMappedBeforeLearnModeIsNotLearnedAgain)
{
    SetMappingTable({{3, 1}});
    ASSERT_TRUE(Connect());
    m_Action->SetLearnMode(true);
    Gesture(1, 0.3);
    m_Model.m_Invoker.RunAll();
    EXPECT_EQ((Entries{{3, 1}}), MappingEntries());
    m_Action->SetLearnMode(false);
    m_Model.m_Invoker.RunAll();
    EXPECT_TRUE(m_Action->GetLearners().empty());
}

// Handler calls are queued when the listeners go: the deletions run behind them, so the calls find
// disconnected listeners and do nothing (the sanitizers would see a freed listener).
TEST_F(LoadActionMappingTest, HandlerCallsQueuedBeforeDisconnectRunHarmlesslyAfterIt)
{
    SetMappingTable({{3, 0}});
    ASSERT_TRUE(Connect());
    m_Action->SetLearnMode(true);
    Hosted(0).BeginCapture();
    Hosted(0).SetValue(0.7);
    Gesture(1, 0.2);
    Hosted(0).EndCapture();
    ASSERT_GT(m_Model.m_Invoker.GetPendingCount(), 0);
    P("ctl0").m_Journal.clear();
    m_Action->Disconnect();
    m_Model.m_Invoker.RunAll();
    EXPECT_TRUE(P("ctl0").m_Journal.empty());
    EXPECT_EQ((Entries{{3, 0}}), MappingEntries());
}

TEST_F(LoadActionMappingTest, EditMappingTableFreesUnmapsFillsOrAppends)
{
    ASSERT_TRUE(Connect());
    struct Case
    {
        const char* what;
        Entries before;
        int parameter;
        bool result;
        Entries after;
    };
    const Case cases[] = {
        {"-1 frees this slot's entries only",
         {{3, 0}, {1, 2}, {3, 1}},
         -1,
         true,
         {{-1, -1}, {1, 2}, {-1, -1}}},
        {"a mapped parameter is unmapped", {{1, 1}, {3, 1}}, 1, true, {{1, 1}, {-1, -1}}},
        {"the first free entry of another slot",
         {{1, 0}, {1, -1}, {-1, -1}},
         2,
         true,
         {{1, 0}, {3, 2}, {-1, -1}}},
        {"appended while shorter than the controls", {{1, 0}}, 2, true, {{1, 0}, {3, 2}}},
        {"no room", {{1, 0}, {1, 1}}, 2, false, {{1, 0}, {1, 1}}},
    };
    for (const Case& c : cases)
    {
        Table table;
        for (const auto& [slot, parameter] : c.before)
        {
            table.GetEntries().emplace_back(slot, parameter);
        }
        EXPECT_EQ(c.result, m_Action->EditMappingTable(table, c.parameter)) << c.what;
        Entries after;
        for (const auto& entry : table.GetEntries())
        {
            after.emplace_back(entry.pluginPropIndex, entry.paramIndex);
        }
        EXPECT_EQ(c.after, after) << c.what;
    }
}

TEST_F(LoadActionMappingTest, AnEditedMappingMovesItsControlToTheParametersPosition)
{
    Hosted(2).SetValue(0.75);
    ASSERT_TRUE(Connect());
    P("ctl1").m_Journal.clear();
    Table table;
    table.GetEntries().emplace_back(1, 0);
    EXPECT_TRUE(m_Action->EditMappingTable(table, 2));
    EXPECT_EQ((Journal{"begin", "set 75", "end"}), P("ctl1").m_Journal);
    EXPECT_EQ("Mix mapped to ctl1", S("msg"));

    // UpdateMapping writes the edited copy back in one gesture of the property.
    EXPECT_TRUE(m_Action->UpdateMapping(0));
    EXPECT_EQ((Entries{{3, 0}}), MappingEntries());
    ASSERT_EQ(1u, m_Action->GetMappedParameters().size());
}

TEST_F(LoadActionMappingTest, StoredEntriesForMissingParametersStayUnmapped)
{
    SetMappingTable({{3, 7}, {3, -1}});
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(m_Action->GetMappedParameters().empty());
    EXPECT_EQ(0, P("e0").GetValue());
    EXPECT_EQ((Entries{{3, 7}, {3, -1}}), MappingEntries());
}

} // namespace
} // namespace Morvane::Tests
