/*
 * Drives the plug-in load action through its handlers and its shown menu, and checks what reaches
 * the parameter mapping table and the MIDI routing table. A test publishes a plug-in, stores a
 * starting table, connects the action and then calls a handler or chooses a menu item. It compares
 * the resulting table with the expected entries, and in many tests the journal of property events
 * shows whether the edit was one gesture. Menus and alerts are answered by a fake world, so an
 * answer has to be queued before the call that opens them. Settings are changed before connecting.
 */
#include "Audio/PluginHost/LoadActionFixture.h"
#include "Morvane/Audio/MIDI/CMIDIRoutingTable.h"
#include "Platform/AppKit/NSAlert.h"
#include "Platform/AppKit/NSMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Tests
{
namespace
{

namespace World = MvPlatform::World;
using Entries = std::vector<std::pair<int, int>>;
// {source type, source index, destination type, destination index, channel}
using Connection = std::array<int, 5>;
using Connections = std::vector<Connection>;
using Lines = std::vector<std::string>;
using RoutingTable = Audio::MIDI::CMIDIRoutingTable;

// Records what happens to a custom property: "begin", "set" and "end".
class CPropertyJournal
{
public:
    // Keeps a reference to the property and gives its events the addresses of this object's own
    // commands, so the property has to outlive the journal.
    explicit CPropertyJournal(DataModel::Objects::CCaptureCustomProperty& property) : m_Property(property)
    {
        m_Property.GetBeginCaptureEvent().Connect(&m_OnBegin);
        m_Property.GetValueChangedEvent().Connect(&m_OnSet);
        m_Property.GetEndCaptureEvent().Connect(&m_OnEnd);
    }
    ~CPropertyJournal()
    {
        // The events hold pointers to the commands below, which are destroyed right after this
        // body runs. Without disconnecting, the next event would call a dead object.
        m_Property.GetBeginCaptureEvent().DisconnectAll(&m_OnBegin);
        m_Property.GetValueChangedEvent().DisconnectAll(&m_OnSet);
        m_Property.GetEndCaptureEvent().DisconnectAll(&m_OnEnd);
    }
    // A copy's commands would still capture the first journal's this pointer, and the property
    // would know nothing of the copy. Declaring the copy operations deleted also leaves the class
    // without move operations.
    CPropertyJournal(const CPropertyJournal&) = delete;
    CPropertyJournal& operator=(const CPropertyJournal&) = delete;

    // In the order the events fired. Public because tests clear it to limit a check to the steps
    // that follow.
    std::vector<std::string> m_Entries;

private:
    DataModel::Objects::CCaptureCustomProperty& m_Property;
    CFunctionCommand m_OnBegin{[this] { m_Entries.push_back("begin"); }};
    // Recorded from the value-changed event, so it stands for a reported change and not for a mere
    // attempt to write.
    CFunctionCommand m_OnSet{[this] { m_Entries.push_back("set"); }};
    CFunctionCommand m_OnEnd{[this] { m_Entries.push_back("end"); }};
};

// The journal of an edit that opens a gesture, changes the value once and closes the gesture. A
// second write inside the gesture would add another "set" and fail the comparison.
const std::vector<std::string> kOneGesture{"begin", "set", "end"};

// The slot is "dsp.input_property3" (N = 3) holding Time, Feedback and Mix; the mapping controls are
// ctl0 and ctl1; the MIDI routing property "midi" starts as an empty table, with the input ports
// Keys, Pads and Seq and the output ports Out A and Out B.
class LoadActionSubMenusTest : public LoadActionTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the lines below look up "map" in its model, and
        // at() throws when the property is missing. For the same reason "midi" is added before its
        // journal is made.
        LoadActionTest::SetUp();
        m_Model.AddCustomProperty("midi", RoutingTable());
        m_MappingJournal = std::make_unique<CPropertyJournal>(*m_Model.m_CustomProperties.at("map"));
        m_RoutingJournal = std::make_unique<CPropertyJournal>(*m_Model.m_CustomProperties.at("midi"));
        m_Settings.midiRoutingPropertyId = "midi";
        m_Settings.midiInputPorts = {"Keys", "Pads", "Seq"};
        m_Settings.midiOutputPorts = {"Out A", "Out B"};
    }

    void TearDown() override
    {
        // The journals disconnect from the properties when they are destroyed, so they have to go
        // while the model's properties still exist.
        m_MappingJournal.reset();
        m_RoutingJournal.reset();
        LoadActionTest::TearDown();
    }

    // Replaces the whole routing table, then drops the "set" which that write left in the journal,
    // so that later entries come from the action alone.
    void SetRouting(const Connections& connections)
    {
        RoutingTable table;
        for (const Connection& c : connections)
        {
            table.AddConnection(RoutingTable::MIDIConnection(c[0], c[1], c[2], c[3], c[4]));
        }
        m_Model.m_CustomProperties.at("midi")->SetValue(table);
        m_RoutingJournal->m_Entries.clear();
    }

    Connections Routing()
    {
        // The value is asked for its routing table interface by GUID, since tests also store
        // values of other types in this property.
        const auto* table =
            static_cast<const RoutingTable*>(m_Model.m_CustomProperties.at("midi")->GetValue().GetInterface(
                Runtime::TypeIds::Audio::MIDI::CMIDIRoutingTable::GUID));
        Connections connections;
        // A missing table gives the same empty list as a table without connections, so a test that
        // must tell them apart has to look at the journal instead.
        if (table != nullptr)
        {
            for (const auto& c : table->GetConnections())
            {
                connections.push_back(
                    {c.sourceType, c.sourceIndex, c.destinationType, c.destinationIndex, c.channel});
            }
        }
        return connections;
    }

    // The mapping table without recording the write as the action's.
    void StoreMapping(const Entries& entries)
    {
        SetMappingTable(entries);
        m_MappingJournal->m_Entries.clear();
    }

    // The alerts shown so far.
    static std::vector<MvPlatform::World::LoopInfo> Alerts()
    {
        // Shown() holds menus as well as alerts and keeps growing during a test. Loops over
        // several cases therefore compare against a count taken beforehand.
        std::vector<MvPlatform::World::LoopInfo> alerts;
        for (const auto& shown : World::Shown())
        {
            if (shown.loop.kind == "alert")
            {
                alerts.push_back(shown.loop);
            }
        }
        return alerts;
    }

    // Executes the action and answers the menu it showed, dismissed.
    Lines ShowMenu()
    {
        // The answer is queued first because Execute opens the menu and needs it at that moment.
        World::Expect::Menu().Dismiss();
        m_Action->Execute();
        const auto shown = World::Shown();
        // The last thing shown is taken as the menu; when nothing was shown the result is an empty
        // list.
        return shown.empty() ? Lines{} : shown.back().loop.items;
    }

    // The path holds titles from the top menu down to the item. A title includes an assignment
    // such as "Feedback (ctl1)" but leaves out the " [on]" mark, even when the item is checked.
    void Choose(std::vector<std::string> path)
    {
        World::Expect::Menu().Choose(std::move(path));
        m_Action->Execute();
    }

    // The line of the top menu's item with the title and the lines under it, as shown.
    static Lines SubTree(const Lines& items, const std::string& title)
    {
        Lines tree;
        for (size_t i = 0; i < items.size(); ++i)
        {
            // Accepts the bare title or the title followed by a mark such as " [on]" or "
            // [disabled]". A longer title that merely starts with the same words does not match.
            if (items[i] != title && items[i].rfind(title + " [", 0) != 0)
            {
                continue;
            }
            tree.push_back(items[i]);
            // Lines below a top item are indented by at least two spaces, so the first line
            // without that indent ends the sub-tree. For "MIDI Input" this collects the ports and
            // their channels and stops at the next top item.
            for (++i; i < items.size() && items[i].rfind("  ", 0) == 0; ++i)
            {
                tree.push_back(items[i]);
            }
            break;
        }
        return tree;
    }

    // Follows "map", while the next one follows "midi". Both live only between SetUp and TearDown,
    // because they refer to properties of the model.
    std::unique_ptr<CPropertyJournal> m_MappingJournal;
    std::unique_ptr<CPropertyJournal> m_RoutingJournal;
};

// ---------------------------------------------------------------------------------------------------
// The handlers

TEST_F(LoadActionSubMenusTest, TogglingAParameterUnassignsItAndAssignsItToTheFirstFreeEntryAgain)
{
    PublishPlugin();
    // An entry's position is the index of its control, and its pair is slot number and parameter
    // index. Here ctl0 belongs to slot 1 and ctl1 has no entry yet.
    StoreMapping({{1, 0}});
    ASSERT_TRUE(Connect());

    m_Action->ToggleParameterMapping(2);
    // Parameter 2 had no entry for slot 3, so {3, 2} is appended at position 1, which is ctl1.
    EXPECT_EQ((Entries{{1, 0}, {3, 2}}), MappingEntries());
    EXPECT_EQ(kOneGesture, m_MappingJournal->m_Entries);
    m_Action->ToggleParameterMapping(2);
    // The entry is blanked to {-1, -1} and not erased, which keeps the positions of the other
    // entries in line with their controls.
    EXPECT_EQ((Entries{{1, 0}, {-1, -1}}), MappingEntries());
    // The freed entry is the first free one now, and the table is full: the next one goes there.
    m_Action->ToggleParameterMapping(0);
    EXPECT_EQ((Entries{{1, 0}, {3, 0}}), MappingEntries());
    EXPECT_TRUE(Alerts().empty());

    // Every control is taken: the table stays and the error box says why.
    m_MappingJournal->m_Entries.clear();
    // Queued ahead of the toggle that will open the box; 0 picks its first button.
    World::Expect::Alert().Choose(0);
    m_Action->ToggleParameterMapping(1);
    EXPECT_EQ((Entries{{1, 0}, {3, 0}}), MappingEntries());
    // The gesture is opened before the table turns out to be full, and it is closed all the same.
    // Only the "set" is missing.
    EXPECT_EQ((std::vector<std::string>{"begin", "end"}), m_MappingJournal->m_Entries);
    const auto alerts = Alerts();
    ASSERT_EQ(1u, alerts.size());
    EXPECT_EQ("Parameter Mapping Failed", alerts[0].title);
    EXPECT_EQ("Could not map parameter: all controls are already assigned.", alerts[0].detail);
    EXPECT_EQ(static_cast<int>(MvPlatform::NSCriticalAlertStyle), alerts[0].style);

    // Resetting frees this slot's entries only, and never fails.
    m_Action->ToggleParameterMapping(-1);
    // The index -1 means every parameter of this slot, so {3, 0} is blanked while slot 1 keeps
    // ctl0.
    EXPECT_EQ((Entries{{1, 0}, {-1, -1}}), MappingEntries());
    EXPECT_EQ(1u, Alerts().size());
}

TEST_F(LoadActionSubMenusTest, AFailedMappingShowsNoBoxWithoutTheSkinWidget)
{
    PublishPlugin();
    m_Model.m_Objects.erase("morvaneUI.widget");
    // Slot 1 holds both controls, so the toggle below has nowhere to put the parameter and would
    // otherwise raise the error box.
    StoreMapping({{1, 0}, {1, 1}});
    Connect();
    m_Action->ToggleParameterMapping(0);
    EXPECT_EQ((Entries{{1, 0}, {1, 1}}), MappingEntries());
    EXPECT_TRUE(World::Shown().empty());
}

// A pasted mapping list may hold any index; one below -1 names no parameter and is read from nothing.
TEST_F(LoadActionSubMenusTest, AnIndexBelowMinusOneIsStoredWithoutReadingAParameter)
{
    PublishPlugin();
    ASSERT_TRUE(Connect());
    // Connecting may already have touched the control, so the journal is emptied to make the check
    // below cover the edit alone.
    P("ctl0").m_Journal.clear();
    Table table;
    // Edits the local table passed in, not the stored property. The call succeeds and appends {3,
    // -2} style data for later steps to interpret, without a "mapped to" message.
    EXPECT_TRUE(m_Action->EditMappingTable(table, -2));
    ASSERT_EQ(1u, table.GetEntries().size());
    EXPECT_EQ(-2, table.GetEntries()[0].paramIndex);
    EXPECT_TRUE(P("ctl0").m_Journal.empty());
    EXPECT_EQ("", S("msg"));
}

TEST_F(LoadActionSubMenusTest, MapAllParamsMapsTheFirstParametersInOrderAndWritesTheTableAnyway)
{
    struct Case
    {
        const char* what;
        std::vector<CFakeParameter> parameters;
        // Entries by control position, as stored before the action connects; "after" uses the same
        // layout.
        Entries before;
        bool messageString;
        Entries after;
        // "" when the message string is left as it was.
        std::string message;
        // True where the shortage of controls is reported in an alert because there is no message
        // string to hold it.
        bool warning;
    };
    const std::vector<CFakeParameter> three{{"Time"}, {"Feedback"}, {"Mix"}};
    // In the case that starts with {{3, 2}, {1, 0}}, slot 3's entry at ctl0 is freed and given to
    // Time. Slot 1 keeps ctl1, so Feedback and Mix find no control and the result is {{3, 0}, {1,
    // 0}}. When all parameters fit, the message that remains is the one for the last mapping.
    const Case cases[] = {
        {"enough controls",
         {{"Time"}, {"Feedback"}},
         {},
         true,
         {{3, 0}, {3, 1}},
         "Feedback mapped to ctl1",
         false},
        {"more parameters than controls, with a message string",
         three,
         {},
         true,
         {{3, 0}, {3, 1}},
         "Not enough controls for all parameters.",
         false},
        {"more parameters than controls, without a message string",
         three,
         {},
         false,
         {{3, 0}, {3, 1}},
         "",
         true},
        {"the slot's old entries are freed and reused, another slot's stay",
         three,
         {{3, 2}, {1, 0}},
         true,
         {{3, 0}, {1, 0}},
         "Not enough controls for all parameters.",
         false},
        // The equal table that is set changes nothing the property would report.
        {"nothing fits", three, {{1, 0}, {1, 1}}, false, {{1, 0}, {1, 1}}, "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PublishPlugin("Hosted", c.parameters);
        StoreMapping(c.before);
        m_Settings.messageStringId = c.messageString ? "msg" : "";
        // The model is shared by all cases, so a message left by the previous one has to be
        // cleared before this one is checked.
        m_Model.m_Strings.at("msg")->SetValue("");
        ASSERT_TRUE(Connect());
        // Alerts from earlier cases are still in the list, so only the growth from here on counts
        // for this case.
        const size_t alertsBefore = Alerts().size();
        if (c.warning)
        {
            World::Expect::Alert().Choose(0);
        }

        m_Action->MapAllParams();
        EXPECT_EQ(c.after, MappingEntries());
        // One gesture, and what could be mapped is written although not everything was.
        const bool changed = c.before != c.after;
        // In the "nothing fits" case before and after are equal, so the journal has a gesture
        // without a "set".
        EXPECT_EQ(changed ? kOneGesture : (std::vector<std::string>{"begin", "end"}),
                  m_MappingJournal->m_Entries);
        EXPECT_EQ(c.message, S("msg"));
        const auto alerts = Alerts();
        ASSERT_EQ(alertsBefore + (c.warning ? 1 : 0), alerts.size());
        if (c.warning)
        {
            EXPECT_EQ("Not Enough Controls for All Parameters", alerts.back().title);
            EXPECT_EQ("All parameters could not be mapped: not enough controls available.",
                      alerts.back().detail);
            EXPECT_EQ(static_cast<int>(MvPlatform::NSWarningAlertStyle), alerts.back().style);
        }
    }
}

TEST_F(LoadActionSubMenusTest, MapAllParamsOnAnEmptySlotOnlyFreesTheSlotsEntries)
{
    // The slot number 3 comes from the property's name and not from its value, so {3, 1} is still
    // recognised as this slot's entry once the slot is empty.
    StoreMapping({{3, 1}, {1, 0}});
    SetSlot(DataModel::Objects::CEmptyDynamicPropertyValue());
    Connect();
    m_Action->MapAllParams();
    EXPECT_EQ((Entries{{-1, -1}, {1, 0}}), MappingEntries());
    EXPECT_EQ(kOneGesture, m_MappingJournal->m_Entries);
}

TEST_F(LoadActionSubMenusTest, ToggleLearnModeCreatesAndDestroysTheLearners)
{
    PublishPlugin();
    ASSERT_TRUE(Connect());
    m_Action->ToggleLearnMode();
    EXPECT_TRUE(m_Action->GetLearnMode());
    // One learner for each of Time, Feedback and Mix.
    EXPECT_EQ(3u, m_Action->GetLearners().size());
    m_Action->ToggleLearnMode();
    EXPECT_FALSE(m_Action->GetLearnMode());
    EXPECT_TRUE(m_Action->GetLearners().empty());
}

TEST_F(LoadActionSubMenusTest, MIDIHandlersEditACopyAndWriteItOnceOnlyWhenItChanged)
{
    using Route = Action::MIDIInSpec;
    struct Case
    {
        const char* what;
        // Connections are {source type, source index, destination type, destination index,
        // channel}, where type 0 is a MIDI port and type 1 a plug-in slot. So {0, 1, 1, 3, 0}
        // leads from Pads into slot 3 on all channels, and {1, 3, 0, 1, 0} leads from slot 3 to
        // Out B.
        Connections before;
        std::function<void(Action&)> handler;
        Connections after;
    };
    const Case cases[] = {
        {"a single channel replaces the port's all-channels input",
         {{0, 1, 1, 3, 0}},
         [](Action& a) {
             // Route holds a port index and a channel, with channel 0 for all channels. A port is
             // routed either on all channels or on single ones, so adding channel 3 removes the
             // entry with channel 0.
             a.AddMIDIInput(Route{1, 3});
         },
         {{0, 1, 1, 3, 3}}},
        {"all channels replace the port's single channels",
         {{0, 1, 1, 3, 3}, {0, 1, 1, 3, 9}},
         [](Action& a) {
             // The opposite direction: the entries for channels 3 and 9 collapse into one entry
             // with channel 0.
             a.AddMIDIInput(Route{1, 0});
         },
         {{0, 1, 1, 3, 0}}},
        {"every declared input port, in order",
         {},
         [](Action& a) {
             // Port -1 stands for every port declared in the settings, which gives the indices 0,
             // 1 and 2 here.
             a.AddMIDIInput(Route{-1, 0});
         },
         {{0, 0, 1, 3, 0}, {0, 1, 1, 3, 0}, {0, 2, 1, 3, 0}}},
        {"every port, where one is routed already",
         {{0, 1, 1, 3, 0}},
         [](Action& a) {
             // Pads was in the table first, yet the expected result is in port order and holds
             // Pads once.
             a.AddMIDIInput(Route{-1, 0});
         },
         {{0, 0, 1, 3, 0}, {0, 1, 1, 3, 0}, {0, 2, 1, 3, 0}}},
        {"removing one channel of a port",
         {{0, 0, 1, 3, 5}, {0, 0, 1, 3, 6}},
         [](Action& a) {
             a.RemoveMIDIInput(Route{0, 5});
         },
         {{0, 0, 1, 3, 6}}},
        {"removing a port's inputs on every channel",
         {{0, 0, 1, 3, 5}, {0, 0, 1, 3, 6}, {0, 1, 1, 3, 0}},
         [](Action& a) {
             // When removing, channel 0 matches any channel of the port, so both 5 and 6 go while
             // Pads stays.
             a.RemoveMIDIInput(Route{0, 0});
         },
         {{0, 1, 1, 3, 0}}},
        {"None removes every input to this slot and nothing else",
         {{0, 0, 1, 3, 0}, {0, 2, 1, 3, 5}, {0, 1, 1, 2, 0}, {1, 3, 0, 0, 0}},
         [](Action& a) {
             // The match is on this slot as destination. {0, 1, 1, 2, 0} leads to slot 2 and {1,
             // 3, 0, 0, 0} leaves slot 3 as an output, so both remain.
             a.RemoveMIDIInput(Route{-1, 0});
         },
         {{0, 1, 1, 2, 0}, {1, 3, 0, 0, 0}}},
        {"every declared output port",
         {},
         [](Action& a) { a.AddMIDIOutput(-1); },
         {{1, 3, 0, 0, 0}, {1, 3, 0, 1, 0}}},
        {"one output port", {}, [](Action& a) { a.AddMIDIOutput(1); }, {{1, 3, 0, 1, 0}}},
        {"removing one output port",
         {{1, 3, 0, 0, 0}, {1, 3, 0, 1, 0}},
         [](Action& a) { a.RemoveMIDIOutput(0); },
         {{1, 3, 0, 1, 0}}},
        {"removing every output of this slot and nothing else",
         {{0, 0, 1, 3, 0}, {1, 2, 0, 0, 0}, {1, 3, 0, 0, 0}, {1, 3, 0, 1, 0}},
         [](Action& a) { a.RemoveMIDIOutput(-1); },
         {{0, 0, 1, 3, 0}, {1, 2, 0, 0, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PublishPlugin();
        SetRouting(c.before);
        ASSERT_TRUE(Connect());
        c.handler(*m_Action);
        EXPECT_EQ(c.after, Routing());
        // Adding three ports still records a single "set". Writing each connection to the property
        // separately would record three.
        EXPECT_EQ(kOneGesture, m_RoutingJournal->m_Entries);
    }
}

TEST_F(LoadActionSubMenusTest, MIDIHandlersWriteNothingWhenNothingChanges)
{
    using Route = Action::MIDIInSpec;
    const std::pair<const char*, std::function<void(Action&)>> calls[] = {
        {"an input that is routed already",
         [](Action& a) {
             a.AddMIDIInput(Route{0, 0});
         }},
        {"every input, all routed already",
         [](Action& a) {
             a.AddMIDIInput(Route{-1, 0});
         }},
        {"an input channel that is not routed",
         [](Action& a) {
             // Pads is routed with channel 0, and a removal for channel 4 does not match that
             // entry or split it into the other channels.
             a.RemoveMIDIInput(Route{1, 4});
         }},
        {"an output that is routed already", [](Action& a) { a.AddMIDIOutput(0); }},
        {"an output that is not routed", [](Action& a) { a.RemoveMIDIOutput(1); }},
        {"an undeclared input port",
         [](Action& a) {
             // The three declared input ports have the indices 0 to 2, so 3 is just past the end.
             a.AddMIDIInput(Route{3, 0});
         }},
        {"a channel beyond 16",
         [](Action& a) {
             a.AddMIDIInput(Route{1, 17});
         }},
        {"an undeclared output port", [](Action& a) { a.AddMIDIOutput(2); }},
    };
    // All three inputs are routed on all channels, but of the outputs only Out A. The calls above
    // depend on this: adding output 0 and removing output 1 both leave the table as it is.
    const Connections routed{{0, 0, 1, 3, 0}, {0, 1, 1, 3, 0}, {0, 2, 1, 3, 0}, {1, 3, 0, 0, 0}};
    PublishPlugin();
    SetRouting(routed);
    ASSERT_TRUE(Connect());
    for (const auto& [what, call] : calls)
    {
        call(*m_Action);
        EXPECT_EQ(routed, Routing()) << what;
        // Not even "begin" and "end" are recorded. This differs from the mapping table, where a
        // failed assignment still leaves an empty gesture.
        EXPECT_TRUE(m_RoutingJournal->m_Entries.empty()) << what;
    }
}

TEST_F(LoadActionSubMenusTest, MIDIHandlersLeaveAMissingOrForeignTableAlone)
{
    using Route = Action::MIDIInSpec;
    const std::function<void(Action&)> handlers[] = {
        [](Action& a) {
            a.AddMIDIInput(Route{-1, 0});
        },
        [](Action& a) {
            a.RemoveMIDIInput(Route{-1, 0});
        },
        [](Action& a) { a.AddMIDIOutput(-1); },
        [](Action& a) { a.RemoveMIDIOutput(-1); },
    };
    PublishPlugin();
    // A value that is not a routing table, with the function that puts it into the "midi"
    // property.
    struct Value
    {
        const char* what;
        std::function<void()> store;
    };
    const Value values[] = {
        {"no value",
         [this] {
             m_Model.m_CustomProperties.at("midi")->SetValue(
                 DataModel::Objects::CEmptyDynamicPropertyValue());
         }},
        {"a mapping table", [this] { m_Model.m_CustomProperties.at("midi")->SetValue(Table()); }},
    };
    for (const Value& value : values)
    {
        value.store();
        ASSERT_TRUE(Connect());
        // Storing the value was itself recorded, so the journal is emptied before the handlers
        // run.
        m_RoutingJournal->m_Entries.clear();
        for (const auto& handler : handlers)
        {
            handler(*m_Action);
        }
        EXPECT_TRUE(m_RoutingJournal->m_Entries.empty()) << value.what;
    }
}

// Without a slot index every pattern would match other slots' connections too.
TEST_F(LoadActionSubMenusTest, MIDIHandlersOfASlotWithoutIndexLeaveTheTableAlone)
{
    // Both connections belong to slot 2. A handler that treated a slot index of -1 as a wildcard
    // would remove them.
    const Connections routed{{0, 0, 1, 2, 0}, {1, 2, 0, 0, 0}};
    SetRouting(routed);
    {
        CParameterSlotValue value;
        value.LoadParameters("Hosted", {{"Time"}});
        // The property name carries no number, so the action can derive no slot index from it and
        // reports -1.
        m_Model.AddCustomProperty("plugin", value);
    }
    m_Settings.pluginPropertyId = "plugin";
    ASSERT_TRUE(Connect());
    ASSERT_EQ(-1, m_Action->GetSlotIndex());
    m_Action->RemoveMIDIInput({-1, 0});
    m_Action->RemoveMIDIOutput(-1);
    m_Action->AddMIDIInput({-1, 0});
    m_Action->AddMIDIOutput(-1);
    EXPECT_EQ(routed, Routing());
    EXPECT_TRUE(m_RoutingJournal->m_Entries.empty());
}

// ---------------------------------------------------------------------------------------------------
// The sub-menus, as the plug-in menu shows them

std::string Checked(const std::string& title, bool on)
{
    return on ? title + " [on]" : title;
}

// The five lines that open the sub-menu whatever the parameters are: title, three commands and a
// separator. Learn mode changes both the wording and the mark of its line, and " [disabled]" comes
// after " [on]".
Lines ParamsMapHead(bool checked, bool learn, bool enabled = true)
{
    return {Checked("Params Map", checked) + (enabled ? "" : " [disabled]"), "  Map All Params",
            learn ? "  Learn Mode (On) [on]" : "  Learn Mode (Off)", "  Reset All Assignments", "  -"};
}

Lines Concat(Lines head, const Lines& tail)
{
    // The head is taken by value, so it can be extended here without changing the caller's list,
    // and calls can be nested.
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST_F(LoadActionSubMenusTest, ParamsMapNamesEachParameterAfterItsAssignment)
{
    struct Case
    {
        const char* what;
        std::vector<CFakeParameter> parameters;
        std::vector<Core::CCharString> controls;
        Entries entries;
        bool learn;
        Lines expected;
    };
    const std::vector<CFakeParameter> four{{"Time"}, {"Feedback"}, {"Mix"}, {"Tone"}};
    // In the first case Mix sits at position 0, which is ctl0. Feedback sits at position 1, whose
    // control "gone" is absent, so its position is shown instead. Time is at positions 3 and 5,
    // and the later one wins as "Assign # 5". The entry {3, 7} names no parameter of the four. In
    // the second case {3, -1} names none either, so the title stays unchecked.
    const Case cases[] = {
        {"a declared control, an absent one, entries beyond the controls, a later entry winning",
         four,
         {"ctl0", "gone"},
         {{3, 2}, {3, 1}, {1, 0}, {3, 0}, {3, 7}, {3, 0}},
         false,
         Concat(ParamsMapHead(true, false),
                {"  Time (Assign # 5) [on]", "  Feedback (Assign # 1) [on]", "  Mix (ctl0) [on]", "  Tone"})},
        {"nothing of this slot assigned, learn mode on",
         four,
         {"ctl0", "ctl1"},
         {{1, 0}, {3, -1}},
         true,
         Concat(ParamsMapHead(false, true), {"  Time", "  Feedback", "  Mix", "  Tone"})},
        {"a plug-in without parameters", {}, {"ctl0", "ctl1"}, {}, false, ParamsMapHead(false, false, false)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PublishPlugin("Hosted", c.parameters);
        StoreMapping(c.entries);
        m_Settings.mappingParametersIds = c.controls;
        Connect();
        // Set in every case, since the action is shared and would otherwise keep the mode of the
        // case before.
        m_Action->SetLearnMode(c.learn);
        EXPECT_EQ(c.expected, SubTree(ShowMenu(), "Params Map"));
    }
}

TEST_F(LoadActionSubMenusTest, ParamsMapPutsParametersInColumnsOf20From21)
{
    // The two sides of the limit: 20 parameters still make a flat list, 21 make a full column and
    // a second one holding only P20.
    for (const int count : {20, 21})
    {
        SCOPED_TRACE(count);
        std::vector<CFakeParameter> parameters;
        for (int i = 0; i < count; ++i)
        {
            parameters.push_back({"P" + std::to_string(i)});
        }
        PublishPlugin("Hosted", parameters);
        // The last parameter is assigned: in columns, it checks the second column.
        StoreMapping({{3, count - 1}});
        ASSERT_TRUE(Connect());
        Lines expected = ParamsMapHead(true, false);
        // The control's name becomes part of the title because the only entry, at position 0,
        // belongs to the last parameter.
        const std::string last = "P" + std::to_string(count - 1) + " (ctl0)";
        if (count == 20)
        {
            for (int i = 0; i < 19; ++i)
            {
                expected.push_back("  P" + std::to_string(i));
            }
            expected.push_back("  " + last + " [on]");
        }
        else
        {
            // A column is titled with its first parameter and " ...". P0 to P19 are unassigned, so
            // this column has no mark.
            expected.push_back("  P0 ...");
            for (int i = 0; i < 20; ++i)
            {
                expected.push_back("    P" + std::to_string(i));
            }
            // The second column begins with P20, so its title also takes over the "(ctl0)"
            // assignment, and the mark follows the dots.
            expected.push_back("  " + last + " ... [on]");
            expected.push_back("    " + last + " [on]");
        }
        EXPECT_EQ(expected, SubTree(ShowMenu(), "Params Map"));
    }
}

TEST_F(LoadActionSubMenusTest, ParamsMapItemsRunTheirHandlers)
{
    PublishPlugin();
    // Slot 1 keeps ctl0 throughout, which leaves ctl1 as the only control the steps can assign.
    StoreMapping({{1, 0}});
    ASSERT_TRUE(Connect());
    struct Step
    {
        std::vector<std::string> path;
        Entries after;
    };
    // Each step starts from the table the previous one left. An assigned parameter has a new
    // title, which is why the second step looks for "Feedback (ctl1)". The last step has room for
    // one parameter only and gives ctl1 to Time.
    const Step steps[] = {
        {{"Params Map", "Feedback"}, {{1, 0}, {3, 1}}},
        {{"Params Map", "Feedback (ctl1)"}, {{1, 0}, {-1, -1}}},
        {{"Params Map", "Feedback"}, {{1, 0}, {3, 1}}},
        {{"Params Map", "Reset All Assignments"}, {{1, 0}, {-1, -1}}},
        {{"Params Map", "Map All Params"}, {{1, 0}, {3, 0}}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.path.back());
        Choose(step.path);
        EXPECT_EQ(step.after, MappingEntries());
    }
    EXPECT_TRUE(Alerts().empty());

    // Choosing Mix opens the menu and then the error box within one Execute, so both answers are
    // queued first, in the order they are needed.
    World::Expect::Menu().Choose({"Params Map", "Mix"});
    World::Expect::Alert().Choose(0);
    m_Action->Execute();
    ASSERT_EQ(1u, Alerts().size());
    EXPECT_EQ("Parameter Mapping Failed", Alerts()[0].title);

    Choose({"Params Map", "Learn Mode (Off)"});
    EXPECT_EQ(3u, m_Action->GetLearners().size());
    // The item's title changed with the mode, so the second choice has to use the new wording.
    Choose({"Params Map", "Learn Mode (On)"});
    EXPECT_TRUE(m_Action->GetLearners().empty());
}

// A port's sub-menu under "MIDI Input", one level indented.
Lines InputPortLines(const std::string& name, const std::vector<int>& channels)
{
    auto on = [&](int channel)
    { return std::find(channels.begin(), channels.end(), channel) != channels.end(); };
    // No channels means "None" is checked and the port itself is not. Channel 0 checks "All
    // Channels", while {3, 5} checks the port and just those two channel lines.
    Lines lines{Checked("  " + name, !channels.empty()), Checked("    None", channels.empty()),
                Checked("    All Channels", on(0)), "    -"};
    for (int c = 1; c <= 16; ++c)
    {
        lines.push_back(Checked("    Channel " + std::to_string(c), on(c)));
    }
    return lines;
}

TEST_F(LoadActionSubMenusTest, MIDIMenusCheckThePortsRoutedToAndFromThisSlot)
{
    struct Case
    {
        const char* what;
        std::vector<Core::CCharString> inputs;
        std::vector<Core::CCharString> outputs;
        Connections routing;
        Lines input;
        Lines output;
    };
    // In the first case only {1, 3, 0, 1, 0} counts as an output: {1, 2, 0, 0, 0} leaves slot 2,
    // and {1, 3, 1, 0, 0} leads to another plug-in. Pads stays unchecked because its connection
    // goes to slot 2. In the second case "All Inputs" is checked although the first port is routed
    // on channel 16 alone, so any channel is enough for a port to count.
    const Case cases[] = {
        {"some ports routed; other slots' and plug-in to plug-in connections do not count",
         {"Keys", "Pads", "Seq"},
         {"Out A", "Out B"},
         {{0, 0, 1, 3, 0},
          {0, 2, 1, 3, 3},
          {0, 2, 1, 3, 5},
          {0, 1, 1, 2, 0},
          {1, 1, 1, 3, 0},
          {1, 3, 0, 1, 0},
          {1, 2, 0, 0, 0},
          {1, 3, 1, 0, 0}},
         Concat(
             Concat(Concat({"MIDI Input [on]", "  None", "  All Inputs", "  -"}, InputPortLines("Keys", {0})),
                    InputPortLines("Pads", {})),
             InputPortLines("Seq", {3, 5})),
         {"MIDI Output [on]", "  None", "  All Outputs", "  -", "  Out A", "  Out B [on]"}},
        {"every port routed; empty and untrimmed names kept; more outputs than inputs",
         {"", " Pads "},
         {"A", "B", "C"},
         {{0, 0, 1, 3, 16}, {0, 1, 1, 3, 0}, {1, 3, 0, 0, 0}, {1, 3, 0, 1, 0}, {1, 3, 0, 2, 0}},
         Concat(Concat({"MIDI Input [on]", "  None", "  All Inputs [on]", "  -"}, InputPortLines("", {16})),
                InputPortLines(" Pads ", {0})),
         {"MIDI Output [on]", "  None", "  All Outputs [on]", "  -", "  A [on]", "  B [on]", "  C [on]"}},
        {"nothing routed",
         {"Keys"},
         {"Out A"},
         {},
         Concat({"MIDI Input", "  None [on]", "  All Inputs", "  -"}, InputPortLines("Keys", {})),
         {"MIDI Output", "  None [on]", "  All Outputs", "  -", "  Out A"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PublishPlugin();
        SetRouting(c.routing);
        m_Settings.midiInputPorts = c.inputs;
        m_Settings.midiOutputPorts = c.outputs;
        ASSERT_TRUE(Connect());
        // Shown once and used for both checks, so the two sub-menus are compared as parts of the
        // same menu.
        const Lines menu = ShowMenu();
        EXPECT_EQ(c.input, SubTree(menu, "MIDI Input"));
        EXPECT_EQ(c.output, SubTree(menu, "MIDI Output"));
    }
}

TEST_F(LoadActionSubMenusTest, MIDIMenuItemsRouteThroughTheirHandlers)
{
    PublishPlugin();
    SetRouting({{0, 0, 1, 3, 0}});
    ASSERT_TRUE(Connect());
    struct Step
    {
        std::vector<std::string> path;
        Connections after;
    };
    // The steps build on each other. "All Inputs" keeps Keys and adds the other two ports, "None"
    // under Seq removes that port alone, and "None" directly under "MIDI Input" clears the inputs
    // that are left.
    const Step steps[] = {
        {{"MIDI Input", "Keys", "Channel 3"}, {{0, 0, 1, 3, 3}}},
        {{"MIDI Input", "Keys", "All Channels"}, {{0, 0, 1, 3, 0}}},
        {{"MIDI Input", "Pads", "Channel 7"}, {{0, 0, 1, 3, 0}, {0, 1, 1, 3, 7}}},
        // Checked now: choosing it again removes it.
        {{"MIDI Input", "Pads", "Channel 7"}, {{0, 0, 1, 3, 0}}},
        {{"MIDI Input", "All Inputs"}, {{0, 0, 1, 3, 0}, {0, 1, 1, 3, 0}, {0, 2, 1, 3, 0}}},
        {{"MIDI Input", "Seq", "None"}, {{0, 0, 1, 3, 0}, {0, 1, 1, 3, 0}}},
        {{"MIDI Input", "None"}, {}},
        {{"MIDI Output", "Out B"}, {{1, 3, 0, 1, 0}}},
        {{"MIDI Output", "All Outputs"}, {{1, 3, 0, 0, 0}, {1, 3, 0, 1, 0}}},
        {{"MIDI Output", "Out A"}, {{1, 3, 0, 1, 0}}},
        {{"MIDI Output", "None"}, {}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.path.front() + " / " + step.path.back());
        // Emptied per step, so that each choice has to produce exactly one gesture of its own.
        m_RoutingJournal->m_Entries.clear();
        Choose(step.path);
        EXPECT_EQ(step.after, Routing());
        EXPECT_EQ(kOneGesture, m_RoutingJournal->m_Entries);
    }
}

TEST_F(LoadActionSubMenusTest, AForeignRoutingTableShowsNothingRoutedAndTakesNoChange)
{
    PublishPlugin();
    // A mapping table is a valid value for the property but not a routing table, so the menus have
    // no connections to show.
    m_Model.m_CustomProperties.at("midi")->SetValue(Table());
    ASSERT_TRUE(Connect());
    const Lines menu = ShowMenu();
    EXPECT_EQ(Concat(Concat(Concat({"MIDI Input", "  None [on]", "  All Inputs", "  -"},
                                   InputPortLines("Keys", {})),
                            InputPortLines("Pads", {})),
                     InputPortLines("Seq", {})),
              SubTree(menu, "MIDI Input"));
    // Drops the "set" from storing the foreign table. The items can still be chosen, and the empty
    // journal at the end shows that neither choice replaced that table.
    m_RoutingJournal->m_Entries.clear();
    Choose({"MIDI Input", "All Inputs"});
    Choose({"MIDI Output", "Out A"});
    EXPECT_TRUE(m_RoutingJournal->m_Entries.empty());
}

} // namespace
} // namespace Morvane::Tests
