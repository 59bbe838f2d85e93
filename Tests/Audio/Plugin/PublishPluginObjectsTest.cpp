#include "Morvane/Audio/Plugin/PublishPluginObjects.h"

#include "PluginCoreFixtures.h"
#include "PluginObjectsFixture.h"
#include "SkinEngine/SkinModelFactoryFixture.h"
#include "SkinEngine/SkinModelTestDoubles.h"

#include "Morvane/Audio/DSP/CProcessInfo.h"
#include "Morvane/Audio/Plugin/CGUIConnections.h"
#include "Morvane/Audio/Plugin/CMIDIController.h"
#include "Morvane/Audio/Plugin/ICustomPropertyFactory.h"
#include "Morvane/Core/IRefreshTime.h"
#include "Morvane/Core/TArgCommand.h"
#include "Morvane/Core/TValue.h"
#include "Morvane/Core/TValueFactory.h"
#include "Morvane/CoreUtilities/CMemMessageLog.h"
#include "Morvane/DataModel/CCaptureCustomProperty.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CCurveInfo.h"
#include "Morvane/DataModel/CCustomPropertyInfo.h"
#include "Morvane/DataModel/CEnumToText.h"
#include "Morvane/DataModel/CMTCaptureParam.h"
#include "Morvane/DataModel/CMTSharedMetadata.h"
#include "Morvane/DataModel/CParamValueToText.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/DataModel/CSurfaceInfo.h"
#include "Morvane/DataModel/TMTCaptureObjectFactory.h"
#include "Morvane/DataModel/TMTRefCountCaptureObjectFactory.h"
#include "Morvane/SkinEngine/Model/CSkinModel.h"
#include "Morvane/SkinEngine/Model/CSkinModelExposure.h"
#include "Morvane/System/CMTEventProvider.h"
#include "Support/AllocationCounter.h"
#include "Support/FunctionCommand.h"
#include "Support/ManualTimerProvider.h"
#include "Support/QueueInvoker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

using namespace Morvane;
using AppEngine::CSkinModel;
using AppEngine::ISkinModelExposure;
using Audio::Plugin::CGUIConnections;
using Audio::Plugin::CMIDIController;
using Audio::Plugin::PublishPluginObjects;
using SkinModelFactoryTest::ReadOnlyParam;
using SkinModelFactoryTest::ValueText;
using SkinModelFactoryTest::WritableParam;
using Tests::CFunctionCommand;
namespace Obj = DataModel::Objects;

namespace
{
namespace Ids = Runtime::TypeIds;
using PluginObjectsTest::ConstParamCapture;
using PluginObjectsTest::CPluginObjects;
using PluginObjectsTest::ParamCapture;
using PluginObjectsTest::TTestList;
using Strings = std::vector<std::string>;

constexpr double kLargestDouble = 1.7976931348623157e308;

// A skin model that records, in order, the ids that the publication's own registrations put into its
// dictionary, with the registration used and the published object's information, and the ids of every
// registration it was handed, refused ones included. Registrations the model makes for the sub-ids of
// an object are not recorded; an id the publication adds straight to the dictionary is recorded as
// "object".
class CRecordingModel : public CSkinModel
{
public:
    struct CAdded
    {
        std::string m_Id;
        std::string m_Kind;
        const DataModel::IConstObjectInfo* m_Info = nullptr;
        const Obj::IConstParamInfo* m_ParamInfo = nullptr;
    };

    CRecordingModel(System::ITimerProvider* timer, System::IThreadInvoker* invoker, Core::IMessageLog* log)
        : CSkinModel(timer, invoker, nullptr, log)
    {
        GetAllObjects()->GetEntryAddedEventProvider().Connect(&m_EntryListener);
    }
    ~CRecordingModel() override
    {
        GetAllObjects()->GetEntryAddedEventProvider().DisconnectAll(&m_EntryListener);
    }

#define MV_RECORDED(Name, Type, Kind)                                                                        \
    bool Name(const char* id, Type* object, Exposure* filter, Ownership ownership) override                  \
    {                                                                                                        \
        return Record(id, Kind, object, [&] { return CSkinModel::Name(id, object, filter, ownership); });    \
    }
    MV_RECORDED(RegisterParam, AppEngine::SkinModelParam::Object, "param")
    MV_RECORDED(RegisterParam, AppEngine::SkinModelParam::TimerProxy, "param proxy")
    MV_RECORDED(RegisterConstParam, AppEngine::SkinModelParam::ConstObject, "const param")
    MV_RECORDED(RegisterConstParam, AppEngine::SkinModelParam::ConstTimerProxy, "const param proxy")
    MV_RECORDED(RegisterCurve, AppEngine::SkinModelCurve::TimerProxy, "curve proxy")
    MV_RECORDED(RegisterConstCurve, AppEngine::SkinModelCurve::ConstTimerProxy, "const curve proxy")
    MV_RECORDED(RegisterString, AppEngine::SkinModelString::TimerProxy, "string proxy")
    MV_RECORDED(RegisterConstString, AppEngine::SkinModelString::ConstTimerProxy, "const string proxy")
    MV_RECORDED(RegisterSurface, AppEngine::SkinModelSurface::TimerProxy, "surface proxy")
    MV_RECORDED(RegisterConstSurface, AppEngine::SkinModelSurface::ConstTimerProxy, "const surface proxy")
    MV_RECORDED(RegisterCustomProperty, AppEngine::SkinModelCustomProperty::Object, "property")
    MV_RECORDED(RegisterCustomProperty, AppEngine::SkinModelCustomProperty::TimerProxy, "property proxy")
    MV_RECORDED(RegisterConstCustomProperty, AppEngine::SkinModelCustomProperty::ConstTimerProxy,
                "const property proxy")
#undef MV_RECORDED

    Strings Ids() const
    {
        Strings ids;
        for (const CAdded& added : m_Added)
        {
            ids.push_back(added.m_Id);
        }
        return ids;
    }

    std::vector<CAdded> m_Added;
    Strings m_Handed;

private:
    template <class Object, class Add>
    bool Record(const char* id, const char* kind, Object* object, Add add)
    {
        if (m_Depth == 0)
        {
            m_Handed.emplace_back(id);
            const auto& info = object->GetInfo();
            m_Pending = CAdded{id, kind, &info, nullptr};
            if constexpr (std::is_same_v<std::decay_t<decltype(info)>, Obj::IConstParamInfo>)
            {
                m_Pending.m_ParamInfo = &info;
            }
        }
        ++m_Depth;
        const bool added = add();
        --m_Depth;
        return added;
    }

    void OnEntryAdded(Runtime::IConstDynamicObjectsDictionary::Entry& entry)
    {
        if (m_Depth == 0)
        {
            m_Added.push_back(CAdded{entry.name, "object"});
        }
        else if (m_Depth == 1 && m_Pending.m_Id == entry.name)
        {
            m_Added.push_back(m_Pending);
        }
    }

    int m_Depth = 0;
    CAdded m_Pending;
    Core::TArgCommand<CRecordingModel, Runtime::IConstDynamicObjectsDictionary::Entry&> m_EntryListener{
        this, &CRecordingModel::OnEntryAdded};
};

// Accepts what the function accepts; unlike the model's filters, no prefix comes with an id.
class CFunctionFilter : public ISkinModelExposure
{
public:
    explicit CFunctionFilter(std::function<bool(const std::string&)> accepts) : m_Accepts(std::move(accepts))
    {
    }
    void AddId(const char*) override {}
    bool IsExposed(const char* id) const override { return id != nullptr && m_Accepts(id); }
    void ForEachId(ISkinModelExposure*, const char*, const char*) const override {}

private:
    std::function<bool(const std::string&)> m_Accepts;
};

std::string Number(double value)
{
    char text[40];
    std::snprintf(text, sizeof(text), "%.17g", value);
    return text;
}

std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}

// One published identifier as the table writes it: id, registration, and for parameters name, unit,
// range, default and type; for other objects their name.
struct CRow
{
    std::string m_Id;
    std::string m_Kind;
    std::string m_Name;
    bool m_IsParam = false;
    std::string m_Unit;
    double m_Min = 0;
    double m_Max = 0;
    double m_Default = 0;
    int m_Type = 0;

    std::string Describe() const
    {
        std::string text = m_Id + " | " + m_Kind + " | " + m_Name;
        if (m_IsParam)
        {
            text += " | " + m_Unit + " | " + Number(m_Min) + " to " + Number(m_Max) + " | default " +
                    Number(m_Default) + " | type " + std::to_string(m_Type);
        }
        return text;
    }
};

CRow Param(const std::string& id, const char* kind, const std::string& name, const char* unit, double min,
           double max, double defaultValue, int type)
{
    return CRow{id, kind, name, true, Text(unit), min, max, defaultValue, type};
}

CRow Object(const std::string& id, const char* kind, const char* name)
{
    return CRow{id, kind, Text(name), false, "", 0, 0, 0, 0};
}

// The pause switch of an element, named after itself or after the element.
CRow Switch(const std::string& elementId, bool namedAfterElement)
{
    const std::string id = elementId + ".paused";
    return Param(id, "param", namedAfterElement ? elementId : id, nullptr, 0, 1, 0, 0);
}

// The five values of CC setting i, named after parameter i; min and max copy its range and type.
void AddCCRows(std::vector<CRow>& rows, const std::string& prefix, const std::string& name, const char* unit,
               double min, double max, double defaultValue, int type)
{
    rows.push_back(Param(prefix + ".channel", "param proxy", name + " Channel", nullptr, 0, 16, 0, 1));
    rows.push_back(Param(prefix + ".cc", "param proxy", name + " CC", nullptr, 0, 127, 65, 1));
    rows.push_back(Param(prefix + ".min", "param proxy", name + " min", unit, min, max, defaultValue, type));
    rows.push_back(Param(prefix + ".max", "param proxy", name + " max", unit, min, max, defaultValue, type));
    rows.push_back(Param(prefix + ".enabled", "param proxy", name + " Enabled", nullptr, 0, 1, 0, 0));
}

std::vector<CRow> AllRows()
{
    std::vector<CRow> rows = {
        Param("dsp.sample_rate", "const param proxy", "Sample Rate", "Hz", 0, kLargestDouble, 0, 2),
        Param("dsp.max_block_size", "const param proxy", "Max Block Size", "samples", 0, kLargestDouble, 0,
              2),
        Param("dsp.connected_inputs_count", "const param proxy", "Connected Audio Inputs", nullptr, 0, 2, 0,
              1),
        Param("dsp.connected_outputs_count", "const param proxy", "Connected Audio Outputs", nullptr, 0, 2, 0,
              1),
        Param("dsp.input_busses_count", "const param proxy", "Audio Input Busses", nullptr, 0, 3, 0, 1),
        Param("dsp.output_busses_count", "const param proxy", "Audio Output Busses", nullptr, 0, 4, 0, 1),
        Object("dsp.state", "property", "DSP State"),
        Param("dsp.input0", "param proxy", "Bypass", nullptr, 0, 1, 0, 0),
        Switch("dsp.input0", false),
        Param("dsp.input1", "param proxy", "Gain", "dB", -24, 24, 0, 2),
        Switch("dsp.input1", false),
        Param("dsp.input2", "param proxy", "Stages", nullptr, 1, 32, 4, 1),
        Switch("dsp.input2", false),
        Param("dsp.input3", "param proxy", "Hold", nullptr, 0, 1, 0, 3),
        Switch("dsp.input3", false),
        Param("dsp.output0", "const param proxy", "Level", "dB", -60, 0, -60, 2),
        Switch("dsp.output0", true),
        Param("dsp.private_output0", "const param proxy", "Meter", nullptr, 0, 1, 0, 2),
        Switch("dsp.private_output0", true),
        Object("dsp.input_curve0", "curve proxy", "Response"),
        Switch("dsp.input_curve0", false),
        Object("dsp.output_curve0", "const curve proxy", "Spectrum"),
        Switch("dsp.output_curve0", false),
        Object("dsp.input_string0", "string proxy", "Note"),
        Switch("dsp.input_string0", false),
        Object("dsp.output_string0", "const string proxy", "Status"),
        Switch("dsp.output_string0", false),
        Object("dsp.input_surface0", "surface proxy", "Field"),
        Switch("dsp.input_surface0", false),
        Object("dsp.output_surface0", "const surface proxy", "Map"),
        Switch("dsp.output_surface0", false),
        Object("dsp.input_property0", "const property proxy", "Locked Table"),
        Object("dsp.input_property0.rw", "property proxy", "Locked Table"),
        Switch("dsp.input_property0", false),
        Object("dsp.input_property1", "property proxy", "Table"),
        Switch("dsp.input_property1", false),
        Object("dsp.output_property0", "const property proxy", "Analysis"),
        Switch("dsp.output_property0", false),
        Object("midi.last_message", "object", nullptr),
        Param("midi.last_message.channel", "const param", "Channel", nullptr, 1, 16, 1, 1),
        Param("midi.last_message.cc", "const param", "CC", nullptr, 0, 127, 0, 1),
    };
    AddCCRows(rows, "midi.input0", "Bypass", nullptr, 0, 1, 0, 0);
    AddCCRows(rows, "midi.input1", "Gain", "dB", -24, 24, 0, 2);
    AddCCRows(rows, "midi.input2", "Stages", nullptr, 1, 32, 4, 1);
    AddCCRows(rows, "midi.input3", "Hold", nullptr, 0, 1, 0, 3);
    AddCCRows(rows, "midi.output0", "Level", "dB", -60, 0, -60, 2);
    return rows;
}

Strings Describe(const std::vector<CRow>& rows)
{
    Strings texts;
    for (const CRow& row : rows)
    {
        texts.push_back(row.Describe());
    }
    return texts;
}

Strings Describe(const std::vector<CRecordingModel::CAdded>& added)
{
    std::vector<CRow> rows;
    for (const CRecordingModel::CAdded& item : added)
    {
        CRow row = Object(item.m_Id, item.m_Kind.c_str(), nullptr);
        row.m_Name = item.m_Info != nullptr ? Text(item.m_Info->GetName()) : "";
        if (const Obj::IConstParamInfo* info = item.m_ParamInfo)
        {
            row.m_IsParam = true;
            row.m_Unit = Text(info->GetUnit());
            row.m_Min = info->GetMin();
            row.m_Max = info->GetMax();
            row.m_Default = info->GetDefault();
            row.m_Type = info->GetType();
        }
        rows.push_back(row);
    }
    return Describe(rows);
}

// The rows of the table whose ids are among those given, in the table's order.
std::vector<CRow> RowsOf(const std::set<std::string>& ids)
{
    std::vector<CRow> rows;
    for (const CRow& row : AllRows())
    {
        if (ids.count(row.m_Id) != 0)
        {
            rows.push_back(row);
        }
    }
    return rows;
}

class PublishPluginObjectsTest : public ::testing::Test
{
protected:
    PublishPluginObjectsTest()
    {
        m_Invoker.SetCurrentThread(true);
        m_Model = std::make_unique<CRecordingModel>(&m_Timer, &m_Invoker, &m_Log);
    }

    void Publish(ISkinModelExposure* filter = nullptr, bool polling = false,
                 const Audio::Plugin::IPluginGUIConnections* record = nullptr)
    {
        PublishPluginObjects(*m_Model, record != nullptr ? *record : m_Plugin.m_Record, filter,
                             &m_Listeners[0], &m_Listeners[1], &m_Listeners[2], &m_Listeners[3], polling);
        m_Model->SetEnabled(true);
    }

    // The run counts of listeners 1 to 4 since the last call.
    std::vector<int> Runs()
    {
        std::vector<int> runs;
        for (int index = 0; index < 4; ++index)
        {
            runs.push_back(m_Listeners[index].GetRunCount() - m_Seen[index]);
            m_Seen[index] = m_Listeners[index].GetRunCount();
        }
        return runs;
    }

    // A published parameter; a missing one fails the test and reads as a stand-in.
    ConstParamCapture& Read(const char* id)
    {
        if (ConstParamCapture* param = ReadOnlyParam(*m_Model, id))
        {
            return *param;
        }
        ADD_FAILURE() << id << " is not published";
        return m_Missing;
    }

    ParamCapture& Write(const char* id)
    {
        if (ParamCapture* param = WritableParam(*m_Model, id))
        {
            return *param;
        }
        ADD_FAILURE() << id << " is not published as writable";
        return m_Missing;
    }

    // Declared before the model, which must go first.
    CPluginObjects m_Plugin;
    Tests::CManualTimerProvider m_Timer;
    Tests::CQueueInvoker m_Invoker;
    CoreUtilities::CMemMessageLog m_Log;
    CFunctionCommand m_Listeners[4] = {CFunctionCommand(nullptr), CFunctionCommand(nullptr),
                                       CFunctionCommand(nullptr), CFunctionCommand(nullptr)};
    int m_Seen[4] = {};
    Obj::CCaptureParam m_Missing;
    std::unique_ptr<CRecordingModel> m_Model;
};

TEST_F(PublishPluginObjectsTest, PublishesEveryIdentifierInOrderWithItsDescriptor)
{
    Publish();
    EXPECT_EQ(Describe(m_Model->m_Added), Describe(AllRows()));
    EXPECT_EQ(m_Log.GetMessagesCount(), 0);
}

// The filter is asked before anything is built: a rejected element gets no proxy (each proxy registers
// a timer), no switch and no listeners, and the model is handed nothing for it; only
// "midi.last_message" is published whatever it says, and ".rw" is left to the model's own test.
TEST_F(PublishPluginObjectsTest, PublishesOnlyWhatTheFilterExposes)
{
    struct Case
    {
        const char* m_Name;
        std::function<std::unique_ptr<ISkinModelExposure>()> m_MakeFilter;
        std::set<std::string> m_Ids;
        int m_Proxies;
        // Handed to the model, which refused them.
        std::set<std::string> m_Refused = {};
    };
    const auto referring = [](std::vector<const char*> ids)
    {
        return [ids]
        {
            auto filter = std::make_unique<AppEngine::CSkinModelExposure>();
            for (const char* id : ids)
            {
                filter->AddId(id);
            }
            return std::unique_ptr<ISkinModelExposure>(std::move(filter));
        };
    };
    const auto answering = [](std::function<bool(const std::string&)> accepts)
    { return [accepts] { return std::unique_ptr<ISkinModelExposure>(new CFunctionFilter(accepts)); }; };
    const Case cases[] = {
        {"a reference to dsp.input3 alone",
         referring({"dsp.input3"}),
         {"dsp.input3", "midi.last_message"},
         2},
        {"true for the element only",
         answering([](const std::string& id) { return id == "dsp.input0"; }),
         {"dsp.input0", "midi.last_message"},
         2},
        {"true for the switch only",
         answering([](const std::string& id) { return id == "dsp.input0.paused"; }),
         {"midi.last_message"},
         1},
        {"a reference to a switch and a CC value",
         referring({"dsp.output_property0.paused", "midi.input1.cc"}),
         {"dsp.output_property0", "dsp.output_property0.paused", "midi.last_message", "midi.input1.cc"},
         3},
        {"a reference to the writable property",
         referring({"dsp.input_property0.rw"}),
         {"dsp.input_property0", "dsp.input_property0.rw", "midi.last_message"},
         3},
        {"a reference to the read-only property",
         referring({"dsp.input_property0"}),
         {"dsp.input_property0", "midi.last_message"},
         3,
         {"dsp.input_property0.rw"}},
        {"nothing", referring({}), {"midi.last_message"}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        Tests::CManualTimerProvider timer;
        CRecordingModel model(&timer, &m_Invoker, &m_Log);
        const std::unique_ptr<ISkinModelExposure> filter = c.m_MakeFilter();
        PublishPluginObjects(model, m_Plugin.m_Record, filter.get(), &m_Listeners[0], &m_Listeners[1],
                             &m_Listeners[2], &m_Listeners[3], false);
        EXPECT_EQ(Describe(model.m_Added), Describe(RowsOf(c.m_Ids)));
        EXPECT_EQ(timer.GetAddCount(), c.m_Proxies);
        std::set<std::string> handed(c.m_Ids);
        handed.erase("midi.last_message");
        handed.insert(c.m_Refused.begin(), c.m_Refused.end());
        EXPECT_EQ(std::set<std::string>(model.m_Handed.begin(), model.m_Handed.end()), handed);
    }
}

// With no MIDI controller, a filter that exposes nothing lets the publication build nothing at all.
TEST_F(PublishPluginObjectsTest, ARejectingFilterBuildsNothing)
{
    if (!Tests::CAllocationCounter::IsAvailable())
    {
        GTEST_SKIP() << "allocation hooks need the sanitizer build";
    }
    CGUIConnections record(&m_Plugin.m_Record);
    record.SetMIDIController(nullptr);
    AppEngine::CSkinModelExposure nothing;
    Tests::CAllocationCounter allocations;
    allocations.Start();
    PublishPluginObjects(*m_Model, record, &nothing, &m_Listeners[0], &m_Listeners[1], &m_Listeners[2],
                         &m_Listeners[3], false);
    EXPECT_EQ(allocations.Stop(), 0);
    EXPECT_TRUE(m_Model->m_Added.empty());
}

TEST_F(PublishPluginObjectsTest, MissingSourcesPublishNothingForTheirRows)
{
    {
        SCOPED_TRACE("an empty record");
        const CGUIConnections empty;
        Publish(nullptr, false, &empty);
        EXPECT_TRUE(m_Model->m_Added.empty());
        EXPECT_EQ(m_Timer.GetAddCount(), 0);
    }
    m_Model->Clear();
    m_Model->m_Added.clear();
    {
        SCOPED_TRACE("no MIDI controller, no DSP state factory, no process information");
        CGUIConnections record(&m_Plugin.m_Record);
        record.SetMIDIController(nullptr);
        record.SetCustomPropertyFactory(nullptr);
        record.SetProcessInfo(nullptr);
        Publish(nullptr, false, &record);
        std::vector<CRow> expected;
        for (CRow row : AllRows())
        {
            if (row.m_Id.rfind("midi.", 0) == 0 || row.m_Id == "dsp.state")
            {
                continue;
            }
            if (row.m_Id.find("_count") != std::string::npos)
            {
                row.m_Max = 2147483647;
            }
            expected.push_back(row);
        }
        EXPECT_EQ(Describe(m_Model->m_Added), Describe(expected));
    }
}

TEST_F(PublishPluginObjectsTest, AnOutputsPauseSwitchFreezesItOnTheModelSide)
{
    Publish();
    Obj::CMTCaptureParam& level = m_Plugin.OutputParam(m_Plugin.m_Outputs, 0);
    level.SetValue(-20);
    m_Timer.TickAll();
    ConstParamCapture& published = Read("dsp.output0");
    EXPECT_EQ(published.GetValue(), -20);

    Write("dsp.output0.paused").SetValue(1);
    EXPECT_EQ(Read("dsp.output0.paused").GetValue(), 1);
    level.SetValue(-10);
    m_Timer.TickAll();
    EXPECT_EQ(published.GetValue(), -20);

    Write("dsp.output0.paused").SetValue(0);
    EXPECT_EQ(published.GetValue(), -20);
    m_Timer.TickAll();
    EXPECT_EQ(published.GetValue(), -10);
}

TEST_F(PublishPluginObjectsTest, AReadOnlyPropertyIsPublishedReadOnlyBesideItsWritableProxy)
{
    Publish();
    const char* readOnlyId = Ids::DataModel::IConstCaptureCustomProperty::GUID;
    const char* writableId = Ids::DataModel::ICaptureCustomProperty::GUID;
    using SkinModelFactoryTest::Interface;
    EXPECT_NE(Interface<void>(*m_Model, "dsp.input_property0", readOnlyId), nullptr);
    EXPECT_EQ(Interface<void>(*m_Model, "dsp.input_property0", writableId), nullptr);
    EXPECT_NE(Interface<void>(*m_Model, "dsp.input_property0.rw", writableId), nullptr);
    EXPECT_NE(Interface<void>(*m_Model, "dsp.input_property1", writableId), nullptr);
    EXPECT_EQ(Runs(), (std::vector<int>{0, 0, 0, 0}));

    // A change of the property reaches both proxies at the next tick; only the writable one has the
    // listeners.
    auto& property = *m_Plugin.m_Properties.m_InputItems[0];
    Tests::Log log;
    property.SetValue(Tests::CConnectableValue(Tests::kOffersNone, &log, 1));
    m_Timer.TickAll();
    EXPECT_EQ(Runs(), (std::vector<int>{1, 1, 0, 0}));

    // The switch pauses the writable proxy only.
    auto* readOnly = Interface<AppEngine::SkinModelCustomProperty::ConstObject>(
        *m_Model, "dsp.input_property0", readOnlyId);
    ASSERT_NE(readOnly, nullptr);
    CFunctionCommand readOnlyChanged(nullptr);
    readOnly->GetValueChangedEvent().Connect(&readOnlyChanged);
    Write("dsp.input_property0.paused").SetValue(1);
    property.SetValue(Tests::CConnectableValue(Tests::kOffersNone, &log, 2));
    m_Timer.TickAll();
    EXPECT_EQ(readOnlyChanged.GetRunCount(), 1);
    EXPECT_EQ(Runs(), (std::vector<int>{0, 0, 0, 0}));
    readOnly->GetValueChangedEvent().DisconnectAll(&readOnlyChanged);
}

TEST_F(PublishPluginObjectsTest, ListenersHearTheirObjectsAtTheNextTick)
{
    Publish();
    m_Plugin.Input(1).SetValue(6);
    EXPECT_EQ(Runs(), (std::vector<int>{0, 0, 0, 0}));
    m_Timer.TickAll();
    EXPECT_EQ(Runs(), (std::vector<int>{1, 1, 0, 0}));

    m_Plugin.Input(3).SetValue(1);
    m_Timer.TickAll();
    EXPECT_EQ(Runs(), (std::vector<int>{1, 0, 0, 0})) << "type 3 leaves listener 2 out";

    // The five values of a setting all follow its one changed event.
    m_Plugin.m_Controller.GetInputCCSettings().GetItem(2).SetNumber(7);
    m_Timer.TickAll();
    EXPECT_EQ(Runs(), (std::vector<int>{5, 5, 5, 0}));
    m_Plugin.m_Controller.GetOutputCCSettings().GetItem(0).SetChannel(3);
    m_Timer.TickAll();
    EXPECT_EQ(Runs(), (std::vector<int>{5, 5, 0, 5}));

    // Output objects have no listeners.
    m_Plugin.OutputParam(m_Plugin.m_Outputs, 0).SetValue(-3);
    m_Timer.TickAll();
    EXPECT_EQ(Runs(), (std::vector<int>{0, 0, 0, 0}));
}

// The metadata listeners follow every value item, however deep, also when the element's pause switch
// is not published; the probes and the informations are handed back at once.
TEST_F(PublishPluginObjectsTest, MetadataValueItemsFireListenersOneAndTwo)
{
    AppEngine::CSkinModelExposure gainOnly;
    gainOnly.AddId("dsp.input1");
    Publish(&gainOnly);
    EXPECT_EQ(m_Model->Ids(), (Strings{"dsp.input1", "midi.last_message"}));
    EXPECT_EQ(m_Plugin.m_GainMetadata.Alive(), 2) << "the event providers of lock and group";
    EXPECT_EQ(m_Plugin.m_GroupMetadata.Alive(), 1) << "the event provider of depth";

    const struct
    {
        SkinModelTest::CTrackedMetadata* m_Metadata;
        const char* m_Item;
        std::vector<int> m_Runs;
    } changes[] = {
        {&m_Plugin.m_GainMetadata, "lock", {1, 1, 0, 0}},
        {&m_Plugin.m_GainMetadata, "hint", {0, 0, 0, 0}},
        {&m_Plugin.m_GainMetadata, "group", {1, 1, 0, 0}},
        {&m_Plugin.m_GroupMetadata, "depth", {1, 1, 0, 0}},
    };
    for (const auto& change : changes)
    {
        SCOPED_TRACE(change.m_Item);
        change.m_Metadata->Change(change.m_Item);
        EXPECT_EQ(Runs(), change.m_Runs);
    }

    m_Model->Clear();
    EXPECT_EQ(m_Plugin.m_GainMetadata.Alive(), 0);
    EXPECT_EQ(m_Plugin.m_GroupMetadata.Alive(), 0);
    m_Plugin.m_GroupMetadata.Change("depth");
    EXPECT_EQ(Runs(), (std::vector<int>{0, 0, 0, 0}));
}

// With polling a tick reads the source and notifies only on a difference; without, a tick reads only
// after the source signalled, and then notifies whatever it finds.
TEST_F(PublishPluginObjectsTest, ThePollFlagDecidesWhenParameterProxiesRead)
{
    const struct
    {
        bool m_Polling;
        double m_AfterSilentChange;
        int m_NotifiedAfterSilentChange;
        int m_NotifiedAfterSignal;
    } cases[] = {{true, 48000, 1, 0}, {false, 44100, 0, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Polling ? "polling" : "not polling");
        m_Model->Clear();
        m_Plugin.m_SampleRate.SetValue(44100);
        Publish(nullptr, c.m_Polling);
        ConstParamCapture& rate = Read("dsp.sample_rate");
        CFunctionCommand notified(nullptr);
        rate.GetValueChangedEvent().Connect(&notified);

        m_Plugin.m_SampleRate.Attach(48000, true);
        m_Timer.TickAll();
        m_Timer.TickAll();
        EXPECT_EQ(rate.GetValue(), c.m_AfterSilentChange);
        EXPECT_EQ(notified.GetRunCount(), c.m_NotifiedAfterSilentChange);

        const int before = notified.GetRunCount();
        m_Plugin.m_SampleRate.NotifyValueChanged();
        m_Timer.TickAll();
        EXPECT_EQ(rate.GetValue(), 48000);
        EXPECT_EQ(notified.GetRunCount() - before, c.m_NotifiedAfterSignal);
        rate.GetValueChangedEvent().DisconnectAll(&notified);
    }
}

TEST_F(PublishPluginObjectsTest, CCValuesWriteTheSettingsAndShowThemInTheParametersTerms)
{
    Publish();
    Audio::Plugin::IMIDICCSetting& bypass = m_Plugin.m_Controller.GetInputCCSettings().GetItem(0);
    Audio::Plugin::IMIDICCSetting& gain = m_Plugin.m_Controller.GetInputCCSettings().GetItem(1);

    Write("midi.input0.cc").SetValue(7);
    EXPECT_EQ(bypass.GetNumber(), 7);
    EXPECT_EQ(ValueText(Read("midi.input0.cc")), "7");
    Write("midi.input0.enabled").SetValue(1);
    EXPECT_TRUE(bypass.IsMIDIEnabled());
    EXPECT_EQ(ValueText(Read("midi.input0.enabled")), "On");
    Write("midi.input0.channel").SetValue(16);
    EXPECT_EQ(bypass.GetChannel(), 16);

    gain.SetMin(-12);
    gain.SetMax(6);
    m_Timer.TickAll();
    EXPECT_EQ(Read("midi.input1.min").GetValue(), -12);
    EXPECT_EQ(ValueText(Read("midi.input1.min")), "-12.0 dB");
    EXPECT_EQ(ValueText(Read("midi.input1.max")), "6.0 dB");
    EXPECT_STREQ(Read("midi.input1.max").GetInfo().GetUnit(), "dB");

    // The last message reads the controller's on the model's side, and offers its refresh time.
    m_Plugin.m_Controller.GetLastCCMessage().SetChannel(3);
    m_Plugin.m_Controller.GetLastCCMessage().SetControllerNumber(21);
    m_Timer.TickAll();
    EXPECT_EQ(Read("midi.last_message.channel").GetValue(), 3);
    EXPECT_EQ(Read("midi.last_message.cc").GetValue(), 21);
    auto* refresh = SkinModelFactoryTest::Interface<Core::IRefreshTime>(*m_Model, "midi.last_message",
                                                                        Ids::Core::IRefreshTime::GUID);
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(refresh->GetRefreshTime(), 50);
}

// Setting i takes its name and range from parameter i: where the parameter list is shorter than the
// settings list, or missing, only the settings that have a parameter are published.
TEST_F(PublishPluginObjectsTest, CCSettingsWithoutAParameterAreNotPublished)
{
    TTestList<ParamCapture> twoInputs;
    twoInputs.m_Items = {&m_Plugin.Input(0), &m_Plugin.Input(1)};
    CGUIConnections record(&m_Plugin.m_Record);
    record.SetInputParams(&twoInputs);
    record.SetOutputParams(nullptr);
    Publish(nullptr, false, &record);

    Strings ccIds;
    for (const std::string& id : m_Model->Ids())
    {
        if (id.rfind("midi.input", 0) == 0 || id.rfind("midi.output", 0) == 0)
        {
            ccIds.push_back(id);
        }
    }
    EXPECT_EQ(ccIds, (Strings{"midi.input0.channel", "midi.input0.cc", "midi.input0.min", "midi.input0.max",
                              "midi.input0.enabled", "midi.input1.channel", "midi.input1.cc",
                              "midi.input1.min", "midi.input1.max", "midi.input1.enabled"}));
}

TEST_F(PublishPluginObjectsTest, ClearingTheModelFreesEverythingAndEndsTheConnections)
{
    Publish();
    EXPECT_FALSE(m_Timer.GetTimers().empty());
    m_Model->Clear();
    EXPECT_TRUE(m_Timer.GetTimers().empty());
    EXPECT_EQ(m_Plugin.m_GainMetadata.Alive(), 0);
    EXPECT_EQ(m_Plugin.m_GroupMetadata.Alive(), 0);

    m_Plugin.Input(1).SetValue(3);
    m_Plugin.m_Controller.GetInputCCSettings().GetItem(0).SetNumber(9);
    m_Plugin.m_Controller.GetOutputCCSettings().GetItem(0).SetNumber(9);
    m_Plugin.m_GainMetadata.Change("lock");
    m_Plugin.m_GroupMetadata.Change("depth");
    m_Timer.TickAll();
    EXPECT_EQ(Runs(), (std::vector<int>{0, 0, 0, 0}));
}

// A second publication into the same model is refused id by id by the model, which reports the
// duplicates and still frees every refused object with itself.
TEST_F(PublishPluginObjectsTest, ARepeatedPublicationIsRefusedByTheModel)
{
    Publish();
    const std::size_t published = m_Model->m_Added.size();
    Publish();
    EXPECT_EQ(m_Model->m_Added.size(), published);
    EXPECT_GE(m_Log.GetMessagesCount(CoreUtilities::CMemMessageLog::kError), static_cast<int>(published));
    m_Model->Clear();
    EXPECT_TRUE(m_Timer.GetTimers().empty());
}

// The core writes its objects on its own threads while the model's thread ticks and reads: the proxies
// carry the last values over.
TEST_F(PublishPluginObjectsTest, ProxiesCarryTheCoresWritesFromAnotherThread)
{
    Publish();
    Obj::CMTCaptureParam& gain = m_Plugin.Input(1);
    Audio::Plugin::IMIDICCSetting& setting = m_Plugin.m_Controller.GetInputCCSettings().GetItem(1);
    Audio::Plugin::IMIDICCMessage& message = m_Plugin.m_Controller.GetLastCCMessage();
    std::atomic<bool> done{false};
    std::thread core(
        [&]
        {
            for (int step = 0; step <= 2000; ++step)
            {
                gain.SetValue(step % 24);
                setting.SetNumber(step % 128);
                message.SetControllerNumber(step % 128);
            }
            done.store(true);
        });
    ConstParamCapture& published = Read("dsp.input1");
    ConstParamCapture& number = Read("midi.input1.cc");
    ConstParamCapture& last = Read("midi.last_message.cc");
    while (!done.load())
    {
        m_Timer.TickAll();
        EXPECT_LE(published.GetValue() + number.GetValue() + last.GetValue(), 23 + 127 + 127);
    }
    core.join();
    m_Timer.TickAll();
    EXPECT_EQ(published.GetValue(), 2000 % 24);
    EXPECT_EQ(number.GetValue(), 2000 % 128);
    EXPECT_EQ(last.GetValue(), 2000 % 128);
}

} // namespace
