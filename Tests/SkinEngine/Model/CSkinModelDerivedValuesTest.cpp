/*
 * Puts real data objects into a skin model and checks the extra values that appear under ids
 * derived from theirs, such as "gain.min" beside "gain". The fixture's helpers look an id up in
 * the model's object list and ask the result for a read-only or a writable interface, so a null
 * writable pointer is a result in its own right. Changes are followed both ways: from the object
 * to its derived values, and from a written derived value back to the object. An event log shared
 * by the cases records which values announced a change, and in what order.
 */
#include "Morvane/SkinEngine/Model/CSkinModel.h"

#include "SkinEngine/SkinModelTestDoubles.h"

#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/CCaptureSurface.h"
#include "Morvane/DataModel/CSurfaceInfo.h"
#include "Support/EventLog.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using namespace Morvane;
using AppEngine::CSkinModel;
using AppEngine::SkinModelParam;
using AppEngine::SkinModelString;
using DataModel::Objects::CAction;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CCaptureString;

namespace
{
namespace Ids = Runtime::TypeIds;
using ConstParam = SkinModelParam::ConstObject;
using Param = SkinModelParam::Object;
using ConstString = SkinModelString::ConstObject;
using String = SkinModelString::Object;

class CSkinModelDerivedValuesTest : public ::testing::Test
{
protected:
    // What the model holds without owning it outlives it; what listens to it goes first.
    CCaptureParam m_Gain;
    CCaptureString m_Label;
    std::unique_ptr<CAction> m_Action;
    ModelStateTest::CTestItemsMetadata m_Metadata;
    // Members are destroyed from the bottom up: first the event log, then the model, then the
    // objects above. Declared above any of them, the model would still exist after that object was
    // gone.
    std::unique_ptr<CSkinModel> m_Model = std::make_unique<CSkinModel>(nullptr, nullptr, nullptr, nullptr);
    Tests::CEventLog m_Events;

    template <class I>
    I* Get(const char* id, const char* interfaceId)
    {
        // Null can mean an unknown id or a known object without this interface. The cast checks
        // nothing at run time, so interfaceId must be the id that belongs to I; the helpers below
        // keep each pair together.
        Runtime::IDynamicObject* object = m_Model->GetAllObjects()->Find(id);
        return object != nullptr ? static_cast<I*>(object->GetInterface(interfaceId)) : nullptr;
    }
    ConstParam* ReadParam(const char* id) { return Get<ConstParam>(id, Ids::DataModel::IConstCaptureParam::GUID); }
    Param* WriteParam(const char* id) { return Get<Param>(id, Ids::DataModel::ICaptureParam::GUID); }
    ConstString* ReadString(const char* id) { return Get<ConstString>(id, Ids::DataModel::IConstCaptureString::GUID); }
    String* WriteString(const char* id) { return Get<String>(id, Ids::DataModel::ICaptureString::GUID); }
    DataModel::Objects::IConstAction* Action(const char* id)
    {
        return Get<DataModel::Objects::IConstAction>(id, Ids::DataModel::Objects::IConstAction::GUID);
    }
};

} // namespace

TEST_F(CSkinModelDerivedValuesTest, ReadOnlyRangeValuesShowOnePointOfTheRange)
{
    m_Gain.GetInfo().SetName("Gain");
    m_Gain.GetInfo().SetMax(10);
    m_Gain.GetInfo().SetDefault(4);
    // The cast picks the read-only form. The parameter itself is writable, yet its derived values
    // must then offer no writable interface.
    ASSERT_TRUE(m_Model->AddConstParam("gain", static_cast<ConstParam&>(m_Gain), nullptr));

    struct RangeCase
    {
        const char* id;
        const char* name;
        double value, min, max, defaultValue;
    };
    // The limits have a range closed onto their own value: "gain.max" reports 10 as value,
    // minimum, maximum and default. Only "gain.default" keeps the source's range, 0 to 10, around
    // its value of 4.
    const RangeCase cases[] = {
        {"gain.min", "Gain Min", 0, 0, 0, 0},
        {"gain.max", "Gain Max", 10, 10, 10, 10},
        {"gain.default", "Gain Default", 4, 0, 10, 4},
    };
    for (const RangeCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.id);
        ConstParam* value = ReadParam(testCase.id);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(WriteParam(testCase.id), nullptr);
        EXPECT_EQ(value->GetValue(), testCase.value);
        EXPECT_STREQ(value->GetInfo().GetName(), testCase.name);
        EXPECT_EQ(value->GetInfo().GetMin(), testCase.min);
        EXPECT_EQ(value->GetInfo().GetMax(), testCase.max);
        EXPECT_EQ(value->GetInfo().GetDefault(), testCase.defaultValue);
    }
    // Derived values read the parameter's current information, so a limit changed after the add
    // shows without adding the parameter again.
    m_Gain.GetInfo().SetMin(-2);
    EXPECT_EQ(ReadParam("gain.min")->GetValue(), -2.0);
    EXPECT_STREQ(ReadString("gain.name")->GetValue(), "Gain");
    EXPECT_EQ(WriteString("gain.name"), nullptr);
}

TEST_F(CSkinModelDerivedValuesTest, CaptureParamValuesWriteItsOwnInformation)
{
    m_Gain.GetInfo().SetName("Gain");
    m_Gain.GetInfo().SetMax(10);
    ASSERT_TRUE(m_Model->AddParam("gain", m_Gain, nullptr));

    for (const char* id : {"gain.min", "gain.max", "gain.default"})
    {
        // The writable form spans the lowest to the highest finite double. A range closed onto the
        // present value, as in the read-only form, would leave no room for a new limit.
        const DataModel::Objects::IConstParamInfo& info = WriteParam(id)->GetInfo();
        EXPECT_EQ(info.GetMin(), -1.7976931348623157e308) << id;
        EXPECT_EQ(info.GetMax(), 1.7976931348623157e308) << id;
    }
    EXPECT_EQ(WriteParam("gain.max")->GetInfo().GetDefault(), 10.0);

    for (const char* id : {"gain.name", "gain.unit", "gain.min", "gain.max", "gain.default"})
    {
        // Name and unit are strings and the other three are parameters, so an id without the
        // parameter interface is looked up again as a string.
        m_Events.Watch(ReadParam(id) != nullptr ? ReadParam(id)->GetValueChangedEvent()
                                              : ReadString(id)->GetValueChangedEvent(),
                     id);
    }
    // The information's one event reaches every value; the wrapper adds none of its own.
    WriteParam("gain.min")->SetValue(-5);
    EXPECT_EQ(m_Gain.GetInfo().GetMin(), -5.0);
    EXPECT_EQ(m_Events.Take(),
              (std::vector<std::string>{"gain.name", "gain.unit", "gain.min", "gain.max", "gain.default"}));
    m_Gain.GetInfo().SetUnit("dB");
    // A unit change also reaches all five values, since they share one event. The count is five
    // and not ten because the Take before it emptied the log.
    EXPECT_EQ(m_Events.Take().size(), 5u);
    EXPECT_STREQ(ReadString("gain.unit")->GetValue(), "dB");

    WriteString("gain.name")->SetValue("Level");
    EXPECT_STREQ(m_Gain.GetInfo().GetName(), "Level");
    WriteString("gain.unit")->SetValue("%");
    EXPECT_STREQ(m_Gain.GetInfo().GetUnit(), "%");
}

TEST_F(CSkinModelDerivedValuesTest, StringLengthCaptureStateAndCaptureActionsFollowTheObject)
{
    CCaptureString& label = m_Label;
    ASSERT_TRUE(m_Model->AddString("label", label, nullptr));
    ConstParam* length = ReadParam("label.length");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length->GetValue(), 0.0);
    EXPECT_EQ(length->GetInfo().GetMax(), 1e16);

    m_Events.Watch(length->GetValueChangedEvent(), "length");
    m_Events.Watch(ReadParam("label.capturing")->GetValueChangedEvent(), "capturing");
    label.SetValue("abcd");
    EXPECT_EQ(length->GetValue(), 4.0);
    // New text announces the length alone; "capturing" is watched too and must stay silent.
    EXPECT_EQ(m_Events.Take(), std::vector<std::string>{"length"});

    ConstParam* capturing = ReadParam("label.capturing");
    EXPECT_EQ(capturing->GetValue(), 0.0);
    // The capture calls are published as actions of their own, and executing them by id changes
    // the label itself.
    Action("label.BeginCapture")->Execute();
    EXPECT_TRUE(label.IsCaptured());
    EXPECT_EQ(capturing->GetValue(), 1.0);
    Action("label.EndCapture")->Execute();
    EXPECT_EQ(capturing->GetValue(), 0.0);
    // One entry per transition: 0 to 1 on begin, 1 to 0 on end.
    EXPECT_EQ(m_Events.Take(), (std::vector<std::string>{"capturing", "capturing"}));
    EXPECT_STREQ(Action("label.BeginCapture")->GetInfo().GetName(), "Begin Capture");
}

TEST_F(CSkinModelDerivedValuesTest, ActionValuesFollowTheAction)
{
    double runningSeen = -1;
    // The command runs inside Execute, so it samples "play.running" while the action is under way.
    // The start value of -1 tells a command that never ran from one that saw 0. The lambda refers
    // to a local while m_Action is a fixture member, so the action must not run once the test body
    // has returned.
    m_Action = std::make_unique<CAction>(
        new Tests::CFunctionCommand([&] { runningSeen = ReadParam("play.running")->GetValue(); }));
    CAction& action = *m_Action;
    action.GetInfo().SetName("Play");
    ASSERT_TRUE(m_Model->AddAction("play", action, nullptr));

    m_Events.Watch(ReadParam("play.running")->GetValueChangedEvent(), "running");
    action.Execute();
    EXPECT_EQ(runningSeen, 1.0);
    EXPECT_EQ(ReadParam("play.running")->GetValue(), 0.0);
    EXPECT_EQ(m_Events.Take(), (std::vector<std::string>{"running", "running"}));

    ConstString* name = ReadString("play.name");
    EXPECT_STREQ(name->GetValue(), "Play");
    EXPECT_STREQ(name->GetInfo().GetName(), "Play Name");
    // The pointer fetched before the rename stays valid and gives the new text, so the value is
    // read from the action on each call.
    action.GetInfo().SetName("Stop");
    EXPECT_STREQ(name->GetValue(), "Stop");
}

TEST_F(CSkinModelDerivedValuesTest, MetadataItemsTakeTheFirstKindTheMetadataOffers)
{
    // These items are offered both as writable and as read-only parameters.
    ModelStateTest::CTestItemsMetadata& metadata = m_Metadata;
    metadata.Set("lock", 1);
    // The metadata is already attached when the parameter is added, and its item "lock" then
    // appears below "gain.meta".
    m_Gain.GetInfo().SetMetadata(&metadata);
    ASSERT_TRUE(m_Model->AddParam("gain", m_Gain, nullptr));

    EXPECT_NE(WriteParam("gain.meta.lock"), nullptr);
    EXPECT_NE(m_Model->GetAllObjects()->Find("gain.meta.lock.value_changed"), nullptr);
}

TEST_F(CSkinModelDerivedValuesTest, FirstAxisInformationThatFailsStopsTheLaterAxes)
{
    // Nothing here listens to the surface, so it may go before the model.
    DataModel::Objects::CCaptureSurface surface;
    Core::CEventProvider taken;
    // Taking the y id in advance makes the surface's second axis step fail on a duplicate. The add
    // then returns false, but "surface.x_info", published before the failure, stays in the model.
    ASSERT_TRUE(m_Model->AddEventProvider("surface.y_info", taken, nullptr));
    EXPECT_FALSE(m_Model->AddSurface("surface", surface, nullptr));
    EXPECT_NE(m_Model->GetAllObjects()->Find("surface.x_info"), nullptr);
    EXPECT_EQ(m_Model->GetAllObjects()->Find("surface.z_info"), nullptr);
    // No further sub-id after a failed information step.
    EXPECT_EQ(m_Model->GetAllObjects()->Find("surface.capturing"), nullptr);
}
