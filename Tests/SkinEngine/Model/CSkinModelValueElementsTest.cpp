#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/SkinEngine/Model/Builders/ParamBuilders.h"

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/DataModel/CCaptureCustomProperty.h"
#include "Morvane/DataModel/CCaptureParamAnimation.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/CCurveFromParamOverTime.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/Math/IBinaryFunction.h"
#include "Morvane/Math/IFunction.h"
#include "Morvane/SkinEngine/Model/CEventConnector.h"
#include "Morvane/SkinEngine/Model/COpenUrlFunctionWrapperCommand.h"
#include "Morvane/SkinEngine/Model/TConstCaptureObjectSelector.h"
#include "Platform/World/World.h"

#include "SkinEngine/ModelStateTestDoubles.h"
#include "SkinEngine/SkinModelFactoryFixture.h"
#include "SkinEngine/SkinModelTestDoubles.h"
#include "Support/EventLog.h"
#include "Support/FunctionCommand.h"
#include "Support/ManualTimerProvider.h"
#include "Support/NativeWorldTest.h"
#include "Support/TestDataStreams.h"

#include <string>

namespace SkinModelFactoryTest
{
namespace
{

using ModelBuilders::CParamBuilder;
using DataModel::Objects::CCaptureCustomProperty;
using DataModel::Objects::CCaptureString;
using ModelStateTest::CTestPropertyValue;
using SkinModelTest::CCallLog;
using SkinModelTest::CFakeScriptEngineFactory;

// A skin model with a hand-driven timer and a property-value initializer, its parser, log and factory.
struct CValueModel
{
    CValueModel() { m_Factory = std::make_unique<CSkinModelFactory>(&m_Log, &m_Parser, &m_Model, nullptr); }

    // Parses the elements inside a MODEL element, with the pre-parse unless told otherwise.
    bool Parse(const std::string& elements, bool preParse = true)
    {
        const std::string text = "<MODEL>" + elements + "</MODEL>";
        return m_Factory->ParseModelString(text.c_str(), preParse);
    }

    Strings Errors() const { return Texts(m_Log, Core::IMessageLog::kError); }
    Runtime::IDynamicObject* Find(const char* id) { return m_Model.GetAllObjects()->Find(id); }
    bool IsPersistent(const char* id) { return m_Model.GetConstPersistentObjects()->Find(id) != nullptr; }
    bool IsExposed(const char* id) { return m_Model.GetConstExposedObjects()->Find(id) != nullptr; }

    template <class I>
    I* Get(const char* id, const char* interfaceId)
    {
        return Interface<I>(m_Model, id, interfaceId);
    }
    ModelDynamicObjects::String* String(const char* id)
    {
        return Get<ModelDynamicObjects::String>(id, Ids::DataModel::ICaptureString::GUID);
    }
    ModelDynamicObjects::ConstCurve* Curve(const char* id)
    {
        return Get<ModelDynamicObjects::ConstCurve>(id, Ids::DataModel::IConstCaptureCurve::GUID);
    }
    ModelDynamicObjects::ConstSurface* Surface(const char* id)
    {
        return Get<ModelDynamicObjects::ConstSurface>(id, Ids::DataModel::IConstCaptureSurface::GUID);
    }
    ModelDynamicObjects::ConstCustomProperty* ConstProperty(const char* id)
    {
        return Get<ModelDynamicObjects::ConstCustomProperty>(
            id, Ids::DataModel::IConstCaptureCustomProperty::GUID);
    }
    ModelDynamicObjects::CustomProperty* Property(const char* id)
    {
        return Get<ModelDynamicObjects::CustomProperty>(id, Ids::DataModel::ICaptureCustomProperty::GUID);
    }

    Tests::CManualTimerProvider m_Timers;
    ModelStateTest::CTestInitFactory m_Initializer;
    CoreUtilities::CMemMessageLog m_Log;
    CSkinParser m_Parser{&m_Log};
    CSkinModel m_Model{&m_Timers, nullptr, &m_Initializer, &m_Log};
    std::unique_ptr<CSkinModelFactory> m_Factory;
};

class CSkinModelValueElementsTest : public ::testing::Test
{
protected:
    CValueModel m_Skin;
};

TEST(CSkinModelValueElementsMessagesTest, ElementsWithoutTheirIdsFailWithTheirOwnMessage)
{
    struct Case
    {
        const char* m_Element;
        const char* m_Message;
    };
    const Case cases[] = {
        {"<PARAM min='0'/>", "Cannot create parameter, id field is empty."},
        {"<PARAM id=''/>", "Cannot create parameter, id field is empty."},
        {"<PARAM_ANIMATOR id='a'/>", "Cannot create parameter animator, id or param_id field is empty."},
        {"<PARAM_ANIMATOR param_id='p'/>",
         "Cannot create parameter animator, id or param_id field is empty."},
        {"<CURVE/>", "Cannot create curve, id field is empty."},
        {"<CURVE_FROM_PARAM_OVER_TIME param_id='p'/>", "Cannot create curve, id field is empty."},
        {"<CURVE_VALUE_PARAM curve_id='c'/>", "Cannot create curve, id field is empty."},
        {"<SURFACE/>", "Cannot create surface, id field is empty."},
        {"<SURFACE_FROM_CURVE_OVER_TIME curve_id='c'/>", "Cannot create surface, id field is empty."},
        {"<SURFACE_VALUE_PARAM surface_id='s'/>", "Cannot create surface, id field is empty."},
        {"<STRING default='x'/>", "Cannot create string, id field is empty."},
        {"<PROPERTY/>", "Cannot create property, id field is empty."},
        {"<CONST_PROPERTY_SELECTOR object_ids='a'/>", "Cannot create property selector, id field is empty."},
    };
    for (const Case& c : cases)
    {
        CValueModel skin;
        EXPECT_FALSE(skin.Parse(c.m_Element)) << c.m_Element;
        // A failed element ends the parse, which adds its own message.
        ASSERT_FALSE(skin.Errors().empty()) << c.m_Element;
        EXPECT_EQ(skin.Errors()[0], c.m_Message) << c.m_Element;
    }
}

// Nothing in the text names these elements' ids, so the pre-parse leaves them unreferenced.
TEST_F(CSkinModelValueElementsTest, UnreferencedElementsBuildNothing)
{
    ASSERT_TRUE(m_Skin.Parse("<PARAM id='p'/>"
                             "<PARAM_ANIMATOR id='a' param_id='missing'/>"
                             "<CURVE id='c'/><SURFACE id='s'/>"
                             "<CURVE_FROM_PARAM_OVER_TIME id='r' param_id='missing'/>"
                             "<SURFACE_FROM_CURVE_OVER_TIME id='rs' curve_id='missing'/>"
                             "<CURVE_VALUE_PARAM id='v'/><SURFACE_VALUE_PARAM id='vs'/>"
                             "<STRING id='t'/><PROPERTY id='q'/>"
                             "<CONST_PROPERTY_SELECTOR id='sel' object_ids='missing'/>"))
        << ::testing::PrintToString(Texts(m_Skin.m_Log));
    for (const char* id : {"p", "a", "c", "s", "r", "rs", "v", "vs", "t", "q", "sel"})
    {
        EXPECT_EQ(m_Skin.Find(id), nullptr) << id;
    }
    EXPECT_TRUE(m_Skin.Errors().empty());

    // The pre-parse takes a persistent element as referenced; the builder itself checks the reference
    // before it marks anything persistent.
    EXPECT_TRUE(CParamBuilder().Begin(m_Skin.m_Factory->Context(), Attributes({{"id", "lone"}, {"persistent", "true"}})));
    EXPECT_TRUE(m_Skin.m_Factory->BuildModel());
    EXPECT_EQ(m_Skin.Find("lone"), nullptr);
    EXPECT_FALSE(m_Skin.IsPersistent("lone"));
}

TEST_F(CSkinModelValueElementsTest, ParametersStartAtTheirDefault)
{
    ASSERT_TRUE(
        m_Skin.Parse("<PARAM id='gain' min='-10' max='10' default='3' unit='dB' persistent='true'/>"));
    ModelDynamicObjects::Param* gain = WritableParam(m_Skin.m_Model, "gain");
    ASSERT_NE(gain, nullptr);
    EXPECT_DOUBLE_EQ(gain->GetValue(), 3.0);
    EXPECT_DOUBLE_EQ(gain->GetInfo().GetMin(), -10.0);
    EXPECT_STREQ(gain->GetInfo().GetUnit(), "dB");
    EXPECT_TRUE(m_Skin.IsPersistent("gain"));
}

TEST_F(CSkinModelValueElementsTest, AValueChangedScriptRunsUntilTheModelRemovesItsObjects)
{
    ASSERT_TRUE(m_Skin.Parse("<PARAM id='gain' max='100' exposed='true'"
                             " on_value_changed_script='other = this + 1;'/>"
                             "<PARAM id='other' max='100' exposed='true'/>"))
        << ::testing::PrintToString(Texts(m_Skin.m_Log));
    ModelDynamicObjects::Param* gain = WritableParam(m_Skin.m_Model, "gain");
    ModelDynamicObjects::Param* other = WritableParam(m_Skin.m_Model, "other");
    ASSERT_NE(gain, nullptr);
    ASSERT_NE(other, nullptr);
    gain->SetValue(5);
    EXPECT_DOUBLE_EQ(other->GetValue(), 6.0);
    gain->SetValue(7);
    EXPECT_DOUBLE_EQ(other->GetValue(), 8.0);

    // The objects stay alive until the model is cleared; the script no longer hears the parameter.
    m_Skin.m_Model.RemoveAllObjects();
    gain->SetValue(9);
    EXPECT_DOUBLE_EQ(gain->GetValue(), 9.0);
    EXPECT_DOUBLE_EQ(other->GetValue(), 8.0);
}

TEST_F(CSkinModelValueElementsTest, AValueChangedScriptIsIgnoredWithoutAnEngineOrWhilePreCompiling)
{
    m_Skin.m_Model.SetScriptEngineFactory(nullptr);
    ASSERT_TRUE(m_Skin.Parse("<PARAM id='gain' exposed='true' on_value_changed_script='other = 1;'/>"));
    EXPECT_NE(WritableParam(m_Skin.m_Model, "gain"), nullptr);
    EXPECT_TRUE(m_Skin.Errors().empty());
    EXPECT_EQ(m_Skin.m_Model.GetScriptEngineIfAny(), nullptr);

    CCallLog calls;
    CFakeScriptEngineFactory engines(calls);
    CValueModel skin;
    skin.m_Model.SetScriptEngineFactory(&engines);
    skin.m_Model.GetReferencedIds()->AddId("*");
    const Containers::CNamedAttributes script =
        Attributes({{"id", "gain"}, {"on_value_changed_script", "gain = 1;"}});
    skin.m_Factory->SetUpModelRoot(Containers::CNamedAttributes(), true);
    EXPECT_TRUE(CParamBuilder().Begin(skin.m_Factory->Context(), script));
    EXPECT_TRUE(calls.m_Calls.empty());
    skin.m_Factory->SetUpModelRoot(Containers::CNamedAttributes(), false);
    const Containers::CNamedAttributes again =
        Attributes({{"id", "other"}, {"on_value_changed_script", "gain = 1;"}});
    EXPECT_TRUE(CParamBuilder().Begin(skin.m_Factory->Context(), again));
    EXPECT_EQ(calls.m_Calls, Strings{"command for other"});
}

TEST_F(CSkinModelValueElementsTest, StringsAndPropertiesStartFromTheirInformation)
{
    ASSERT_TRUE(m_Skin.Parse("<STRING id='s' default='abc' comment='words' exposed='true'/>"
                             "<PROPERTY id='p' name='Picture' persistent='true'/>"));
    ModelDynamicObjects::String* string = m_Skin.String("s");
    ASSERT_NE(string, nullptr);
    EXPECT_STREQ(string->GetValue(), "abc");
    EXPECT_STREQ(string->GetInfo().GetDefault(), "abc");
    EXPECT_STREQ(string->GetInfo().GetComment(), "words");
    EXPECT_TRUE(m_Skin.IsExposed("s"));

    ModelDynamicObjects::CustomProperty* property = m_Skin.Property("p");
    ASSERT_NE(property, nullptr);
    EXPECT_STREQ(property->GetInfo().GetName(), "Picture");
    EXPECT_TRUE(m_Skin.IsPersistent("p"));
    // The model's initializer prepares the values written into the property.
    const int created = m_Skin.m_Initializer.m_Log.m_Created;
    property->SetValue(CTestPropertyValue(4));
    EXPECT_EQ(m_Skin.m_Initializer.m_Log.m_Created, created + 1);
}

TEST_F(CSkinModelValueElementsTest, ADuplicateStringOrPropertyKeepsTheFirstAndTheResult)
{
    ASSERT_TRUE(m_Skin.Parse("<STRING id='s' default='first' exposed='true'/>"
                             "<STRING id='s' default='second' exposed='true'/>"
                             "<PROPERTY id='p' exposed='true'/><PROPERTY id='p' exposed='true'/>"));
    EXPECT_STREQ(m_Skin.String("s")->GetValue(), "first");
    EXPECT_EQ(m_Skin.Errors().size(), 2u) << ::testing::PrintToString(m_Skin.Errors());
}

TEST_F(CSkinModelValueElementsTest, ASelectorPublishesItsIndexOverTheCandidatesFound)
{
    ASSERT_TRUE(m_Skin.Parse("<PROPERTY id='p1' name='one'/><PROPERTY id='p2' name='two'/>"
                             "<PROPERTY id='p3' name='three'/>"
                             "<CONST_PROPERTY_SELECTOR id='sel' object_ids='p1;p2;p3'/>"
                             "<REQUIRED_OBJECTS object_ids='sel.selected_index'/>"))
        << ::testing::PrintToString(Texts(m_Skin.m_Log));
    ModelDynamicObjects::ConstCustomProperty* selector = m_Skin.ConstProperty("sel");
    ModelDynamicObjects::Param* index = WritableParam(m_Skin.m_Model, "sel.selected_index");
    ASSERT_NE(selector, nullptr);
    ASSERT_NE(index, nullptr);
    EXPECT_DOUBLE_EQ(index->GetInfo().GetMin(), -1.0);
    EXPECT_DOUBLE_EQ(index->GetInfo().GetMax(), 2.0);
    EXPECT_DOUBLE_EQ(index->GetInfo().GetDefault(), 0.0);
    EXPECT_EQ(index->GetInfo().GetType(), DataModel::Objects::Integer);
    EXPECT_DOUBLE_EQ(index->GetValue(), -1.0);
    EXPECT_STREQ(selector->GetInfo().GetName(), "");

    index->SetValue(1);
    EXPECT_DOUBLE_EQ(index->GetValue(), 1.0);
    EXPECT_STREQ(selector->GetInfo().GetName(), "two");
    EXPECT_TRUE(m_Skin.Errors().empty());
}

TEST_F(CSkinModelValueElementsTest, ASelectorCandidateThatIsNotFoundShiftsTheOthersUp)
{
    EXPECT_FALSE(m_Skin.Parse("<PROPERTY id='p1' name='one'/><PROPERTY id='p3' name='three'/>"
                              "<CONST_PROPERTY_SELECTOR id='sel' object_ids='p1;;p3'/>"
                              "<REQUIRED_OBJECTS object_ids='sel.selected_index'/>"));
    ASSERT_FALSE(m_Skin.Errors().empty());
    EXPECT_EQ(m_Skin.Errors()[0], ": Unknown identifier (object does not exist).");
    ModelDynamicObjects::Param* index = WritableParam(m_Skin.m_Model, "sel.selected_index");
    ASSERT_NE(index, nullptr);
    // Three pieces give the range; two candidates were found.
    EXPECT_DOUBLE_EQ(index->GetInfo().GetMax(), 2.0);
    index->SetValue(2);
    EXPECT_DOUBLE_EQ(index->GetValue(), 1.0);
    EXPECT_STREQ(m_Skin.ConstProperty("sel")->GetInfo().GetName(), "three");
}

TEST_F(CSkinModelValueElementsTest, ASelectorWithoutCandidatesStaysRegistered)
{
    EXPECT_FALSE(m_Skin.Parse("<CONST_PROPERTY_SELECTOR id='sel' exposed='true'/>"
                              "<REQUIRED_OBJECTS object_ids='sel'/>"));
    ASSERT_FALSE(m_Skin.Errors().empty());
    EXPECT_EQ(m_Skin.Errors()[0], "Cannot create property selector, custom_prop_ids field is empty.");
    EXPECT_NE(m_Skin.ConstProperty("sel"), nullptr);
}

class CSelectorTest : public ::testing::Test
{
protected:
    CSelectorTest()
    {
        m_Events.Watch(m_Selector.GetBeginCaptureEvent(), "begin");
        m_Events.Watch(m_Selector.GetEndCaptureEvent(), "end");
        m_Events.Watch(m_Selector.GetValueChangedEvent(), "value");
        m_Events.Watch(m_Selector.GetInfo().GetChangedEvent(), "info");
        for (int i = 0; i < 3; ++i)
        {
            m_Properties[i].GetInfo().SetName(("candidate " + std::to_string(i)).c_str());
            m_Properties[i].SetValue(CTestPropertyValue(10 + i));
        }
    }

    void AddAll()
    {
        for (CCaptureCustomProperty& property : m_Properties)
        {
            m_Selector.AddObject(&property);
        }
    }

    // The value events of the selector, without the info's.
    Strings Take()
    {
        Strings events;
        for (const std::string& event : m_Events.Take())
        {
            if (event != "info")
            {
                events.push_back(event);
            }
        }
        return events;
    }

    int SelectedNumber() const
    {
        return dynamic_cast<const CTestPropertyValue&>(m_Selector.GetValue()).m_Number;
    }

    CCaptureCustomProperty m_Properties[3];
    CCustomPropertySelector m_Selector;
    Tests::CEventLog m_Events;
};

TEST_F(CSelectorTest, IndicesAreClampedAndOnlyRealSwitchesNotify)
{
    struct Case
    {
        int m_Candidates;
        int m_Start;
        int m_Index;
        int m_Selected;
        Strings m_Events;
    };
    const Case cases[] = {
        {0, -1, 5, -1, {}}, {3, -1, 7, 2, {"value"}}, {3, 1, -4, -1, {"value"}},
        {3, 1, 1, 1, {}},   {3, -1, 0, 0, {"value"}},
    };
    for (const Case& c : cases)
    {
        CCustomPropertySelector selector;
        Tests::CEventLog events;
        for (int i = 0; i < c.m_Candidates; ++i)
        {
            selector.AddObject(&m_Properties[i]);
        }
        selector.SetSelectedIndex(c.m_Start);
        events.Watch(selector.GetBeginCaptureEvent(), "begin");
        events.Watch(selector.GetEndCaptureEvent(), "end");
        events.Watch(selector.GetValueChangedEvent(), "value");
        selector.SetSelectedIndex(c.m_Index);
        EXPECT_EQ(selector.GetSelectedIndex(), c.m_Selected) << c.m_Candidates << " " << c.m_Index;
        EXPECT_EQ(events.Take(), c.m_Events) << c.m_Candidates << " " << c.m_Index;
    }
}

TEST_F(CSelectorTest, SwitchingKeepsCaptureGesturesInPairs)
{
    AddAll();
    m_Properties[0].BeginCapture();
    m_Selector.SetSelectedIndex(0);
    EXPECT_EQ(Take(), (Strings{"begin", "value"}));
    EXPECT_TRUE(m_Selector.IsCaptured());
    m_Selector.SetSelectedIndex(1);
    EXPECT_EQ(Take(), (Strings{"value", "end"}));
    EXPECT_FALSE(m_Selector.IsCaptured());

    // The selected candidate's own events come through; the others' do not.
    m_Properties[1].BeginCapture();
    m_Properties[1].SetValue(CTestPropertyValue(99));
    m_Properties[1].EndCapture();
    m_Properties[0].EndCapture();
    m_Properties[2].SetValue(CTestPropertyValue(98));
    EXPECT_EQ(Take(), (Strings{"begin", "value", "end"}));
    EXPECT_EQ(SelectedNumber(), 99);
}

TEST_F(CSelectorTest, TheInformationFollowsOnlyTheSelectedCandidate)
{
    AddAll();
    EXPECT_STREQ(m_Selector.GetInfo().GetName(), "");
    EXPECT_EQ(m_Selector.GetValue().GetClassId(), m_Selector.GetInfo().GetDefaultValue().GetClassId());
    m_Selector.SetSelectedIndex(2);
    EXPECT_STREQ(m_Selector.GetInfo().GetName(), "candidate 2");
    EXPECT_EQ(SelectedNumber(), 12);
    m_Events.Take();

    m_Properties[2].GetInfo().SetName("renamed");
    EXPECT_STREQ(m_Selector.GetInfo().GetName(), "renamed");
    m_Properties[0].GetInfo().SetName("other");
    EXPECT_STREQ(m_Selector.GetInfo().GetName(), "renamed");
    // Leaving the candidate stops following it.
    m_Selector.SetSelectedIndex(-1);
    m_Properties[2].GetInfo().SetName("later");
    EXPECT_STREQ(m_Selector.GetInfo().GetName(), "");
}

TEST_F(CSelectorTest, DisconnectForgetsEverythingSilently)
{
    AddAll();
    m_Properties[1].BeginCapture();
    m_Selector.SetSelectedIndex(1);
    m_Events.Take();
    m_Selector.Disconnect();
    EXPECT_EQ(m_Selector.GetSelectedIndex(), -1);
    m_Properties[1].EndCapture();
    m_Properties[1].GetInfo().SetName("renamed");
    m_Selector.SetSelectedIndex(0);
    EXPECT_EQ(m_Selector.GetSelectedIndex(), -1);
    EXPECT_TRUE(m_Events.Take().empty());
}

TEST_F(CSelectorTest, DestructionLeavesTheSelectionWithItsNotifications)
{
    Strings heard;
    Tests::CFunctionCommand value([&] { heard.push_back("value"); });
    Tests::CFunctionCommand end([&] { heard.push_back("end"); });
    {
        CCustomPropertySelector selector;
        selector.AddObject(&m_Properties[0]);
        m_Properties[0].BeginCapture();
        selector.SetSelectedIndex(0);
        selector.GetValueChangedEvent().Connect(&value);
        selector.GetEndCaptureEvent().Connect(&end);
    }
    EXPECT_EQ(heard, (Strings{"value", "end"}));
    // The candidate no longer knows the selector.
    m_Properties[0].GetInfo().SetName("renamed");
    m_Properties[0].EndCapture();
}

TEST(CSkinModelDeclarationsTest, DeclarationsMarkObjectsDeclaredBeforeOrAfterThem)
{
    struct Case
    {
        const char* m_Elements;
        const char* m_Persistent;
        const char* m_Exposed;
    };
    const Case cases[] = {
        {"<PERSISTENT_PARAMS param_ids='gain'/><PARAM id='gain' max='10' default='4'/>", "gain", nullptr},
        {"<PARAM id='gain' max='10' default='4'/><PERSISTENT_OBJECTS object_ids='gain'/>", "gain", nullptr},
        {"<EXPOSED_OBJECTS object_ids='gain'/><PARAM id='gain' max='10' default='4'/>", nullptr, "gain"},
        {"<PARAM id='gain' max='10' default='4'/><EXPOSED_OBJECTS object_ids='gain'/>", nullptr, "gain"},
        {"<PARAM id='gain' max='10' default='4'/><PARAM id='mix' max='10' default='4'/>"
         "<PERSISTENT_PARAMS param_ids='gain' object_ids='mix'/>",
         "gain", nullptr},
    };
    for (const Case& c : cases)
    {
        CValueModel skin;
        ASSERT_TRUE(skin.Parse(c.m_Elements)) << c.m_Elements;
        EXPECT_EQ(skin.IsPersistent("gain"), c.m_Persistent != nullptr) << c.m_Elements;
        EXPECT_EQ(skin.IsExposed("gain"), c.m_Exposed != nullptr) << c.m_Elements;
        EXPECT_FALSE(skin.IsPersistent("mix")) << c.m_Elements;
        Tests::CTestXmlDataObject saved;
        ASSERT_TRUE(skin.m_Model.Serialize(saved));
        EXPECT_EQ(saved.Text().find("name=\"gain\"") != std::string::npos, c.m_Persistent != nullptr)
            << saved.Text();
    }
}

TEST(CSkinModelDeclarationsTest, ExposingAnUnknownIdChangesNothing)
{
    CValueModel skin;
    ASSERT_TRUE(skin.Parse("<PARAM id='gain' persistent='true'/><EXPOSED_OBJECTS object_ids='nobody'/>"));
    EXPECT_EQ(skin.m_Model.GetConstExposedObjects()->Find("nobody"), nullptr);
    EXPECT_FALSE(skin.IsExposed("gain"));
    EXPECT_TRUE(skin.Errors().empty());
}

class COpenUrlCommandTest : public Tests::NativeWorldTest
{
protected:
    static std::size_t Launched() { return MvPlatform::World::Launches().size(); }

    CCaptureString m_First{"https://example.org/first"};
    CCaptureString m_Second{"/tmp/second file.txt"};
};

TEST_F(COpenUrlCommandTest, OpensTheConnectedStringOnlyWhileConnected)
{
    COpenUrlFunctionWrapperCommand command;
    const std::size_t before = Launched();
    command.Execute();
    EXPECT_EQ(Launched(), before);

    command.Connect(&m_First);
    command.Connect(&m_Second);
    command.Execute();
    ASSERT_EQ(Launched(), before + 1);
    EXPECT_EQ(MvPlatform::World::Launches().back().openArguments, Strings{"/tmp/second file.txt"});

    // The text is read at each run.
    m_Second.SetValue("https://example.org/later");
    command.Execute();
    ASSERT_EQ(Launched(), before + 2);
    EXPECT_EQ(MvPlatform::World::Launches().back().openArguments, Strings{"https://example.org/later"});

    command.Disconnect();
    command.Execute();
    EXPECT_EQ(Launched(), before + 2);
}

TEST(CEventConnectorTest, CutsTheListenerOffAndCanDoItTwice)
{
    Core::CEventProvider event;
    Tests::CFunctionCommand listener(nullptr);
    event.Connect(&listener);
    event.Connect(&listener);
    CEventConnector connector(&event, &listener);
    event.Notify();
    EXPECT_EQ(listener.GetRunCount(), 2);
    connector.Disconnect();
    event.Notify();
    EXPECT_EQ(listener.GetRunCount(), 2);
    connector.Disconnect();

    // A connector never connects by itself.
    Core::CEventProvider other;
    CEventConnector idle(&other, &listener);
    other.Notify();
    idle.Disconnect();
    EXPECT_EQ(listener.GetRunCount(), 2);
}

} // namespace
} // namespace SkinModelFactoryTest
