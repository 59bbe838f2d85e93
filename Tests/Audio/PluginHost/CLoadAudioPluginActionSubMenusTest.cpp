#include "Audio/PluginHost/LoadActionFixture.h"
#include "Morvane/Audio/MIDI/CMIDIRoutingTable.h"
#include "Platform/AppKit/NSAlert.h"
#include "Platform/AppKit/NSMenu.h"

#include <gtest/gtest.h>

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
    explicit CPropertyJournal(DataModel::Objects::CCaptureCustomProperty& property) : m_Property(property)
    {
        m_Property.GetBeginCaptureEvent().Connect(&m_OnBegin);
        m_Property.GetValueChangedEvent().Connect(&m_OnSet);
        m_Property.GetEndCaptureEvent().Connect(&m_OnEnd);
    }
    ~CPropertyJournal()
    {
        m_Property.GetBeginCaptureEvent().DisconnectAll(&m_OnBegin);
        m_Property.GetValueChangedEvent().DisconnectAll(&m_OnSet);
        m_Property.GetEndCaptureEvent().DisconnectAll(&m_OnEnd);
    }
    CPropertyJournal(const CPropertyJournal&) = delete;
    CPropertyJournal& operator=(const CPropertyJournal&) = delete;

    std::vector<std::string> m_Entries;

private:
    DataModel::Objects::CCaptureCustomProperty& m_Property;
    CFunctionCommand m_OnBegin{[this] { m_Entries.push_back("begin"); }};
    CFunctionCommand m_OnSet{[this] { m_Entries.push_back("set"); }};
    CFunctionCommand m_OnEnd{[this] { m_Entries.push_back("end"); }};
};

const std::vector<std::string> kOneGesture{"begin", "set", "end"};

// The slot is "dsp.input_property3" (N = 3) holding Time, Feedback and Mix; the mapping controls are
// ctl0 and ctl1; the MIDI routing property "midi" starts as an empty table, with the input ports
// Keys, Pads and Seq and the output ports Out A and Out B.
class LoadActionSubMenusTest : public LoadActionTest
{
protected:
    void SetUp() override
    {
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
        m_MappingJournal.reset();
        m_RoutingJournal.reset();
        LoadActionTest::TearDown();
    }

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
        const auto* table =
            static_cast<const RoutingTable*>(m_Model.m_CustomProperties.at("midi")->GetValue().GetInterface(
                Runtime::TypeIds::Audio::MIDI::CMIDIRoutingTable::GUID));
        Connections connections;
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

    std::unique_ptr<CPropertyJournal> m_MappingJournal;
    std::unique_ptr<CPropertyJournal> m_RoutingJournal;
};

// A pasted mapping list may hold any index; one below -1 names no parameter and is read from nothing.
TEST_F(LoadActionSubMenusTest, AnIndexBelowMinusOneIsStoredWithoutReadingAParameter)
{
    PublishPlugin();
    ASSERT_TRUE(Connect());
    P("ctl0").m_Journal.clear();
    Table table;
    EXPECT_TRUE(m_Action->EditMappingTable(table, -2));
    ASSERT_EQ(1u, table.GetEntries().size());
    EXPECT_EQ(-2, table.GetEntries()[0].paramIndex);
    EXPECT_TRUE(P("ctl0").m_Journal.empty());
    EXPECT_EQ("", S("msg"));
}

} // namespace
} // namespace Morvane::Tests
