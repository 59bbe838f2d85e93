/*
 * Checks how strings, properties, property selectors and the persistent and exposed declarations
 * behave, in part through parsed skins and in part on selector objects built directly. The parsed
 * tests look objects up by id after Parse and compare values, flags and logged errors. The direct
 * tests share three candidate properties and an event log, and read the log by taking its entries,
 * so each check sees just what happened since the previous take.
 */
#include "Morvane/DataModel/CCaptureCustomProperty.h"
#include "Morvane/SkinEngine/Model/TConstCaptureObjectSelector.h"

#include "SkinEngine/ModelStateTestDoubles.h"
#include "SkinEngine/SkinValueModelFixture.h"
#include "Support/EventLog.h"
#include "Support/FunctionCommand.h"
#include "Support/TestDataStreams.h"

#include <string>

namespace SkinModelFactoryTest
{
namespace
{

using DataModel::Objects::CCaptureCustomProperty;
using ModelStateTest::CTestPropertyValue;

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
    // The count was read just before this write, so the one extra creation checked below belongs
    // to the write and not to the parse.
    property->SetValue(CTestPropertyValue(4));
    EXPECT_EQ(m_Skin.m_Initializer.m_Log.m_Created, created + 1);
}

// Duplicates are logged without failing the parse: Parse returns true, and the two errors are one
// for the second string and one for the second property.
TEST_F(CSkinModelValueElementsTest, ADuplicateStringOrPropertyKeepsTheFirstAndTheResult)
{
    ASSERT_TRUE(m_Skin.Parse("<STRING id='s' default='first' exposed='true'/>"
                             "<STRING id='s' default='second' exposed='true'/>"
                             "<PROPERTY id='p' exposed='true'/><PROPERTY id='p' exposed='true'/>"));
    EXPECT_STREQ(m_Skin.String("s")->GetValue(), "first");
    EXPECT_EQ(m_Skin.Errors().size(), 2u) << ::testing::PrintToString(m_Skin.Errors());
}

// The index parameter runs from -1, meaning no selection, to the number of listed ids minus one,
// so three ids give -1..2. Its declared default is 0, yet its value starts at -1, and the
// selector's name stays empty until an index is written.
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

// The empty middle piece of 'p1;;p3' is an unknown identifier, so the parse fails, but the
// selector goes on with p1 as candidate 0 and p3 as candidate 1.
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
    // The value 2 lies within the parameter's range but beyond the last candidate found, so the
    // selector limits it to 1 and the parameter reads back 1, which is p3.
    index->SetValue(2);
    EXPECT_DOUBLE_EQ(index->GetValue(), 1.0);
    EXPECT_STREQ(m_Skin.ConstProperty("sel")->GetInfo().GetName(), "three");
}

// The missing list is an error and fails the parse, yet the selector can still be found under its
// id.
TEST_F(CSkinModelValueElementsTest, ASelectorWithoutCandidatesStaysRegistered)
{
    EXPECT_FALSE(m_Skin.Parse("<CONST_PROPERTY_SELECTOR id='sel' exposed='true'/>"
                              "<REQUIRED_OBJECTS object_ids='sel'/>"));
    ASSERT_FALSE(m_Skin.Errors().empty());
    EXPECT_EQ(m_Skin.Errors()[0], "Cannot create property selector, custom_prop_ids field is empty.");
    EXPECT_NE(m_Skin.ConstProperty("sel"), nullptr);
}

// Holds a selector and three candidates named "candidate 0" to "candidate 2" with the values 10,
// 11 and 12. The candidates are not added at construction, so preparing them logs nothing, and
// each test decides when to add them.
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

    // Adding candidates selects none of them: the index stays at -1 until a test sets it. The
    // selector is given the addresses of the fixture's own properties.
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
        // Taking empties the log, including the info entries that are dropped here, so a second
        // call returns just what came later.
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
        // A cast to a reference throws std::bad_cast when the value has another type, so this is
        // meant for a selected candidate that holds a CTestPropertyValue.
        return dynamic_cast<const CTestPropertyValue&>(m_Selector.GetValue()).m_Number;
    }

    // Members are destroyed in reverse order: the log goes first, then the selector, and the
    // candidates last, so they still exist while the selector is leaving them. Keep this order.
    CCaptureCustomProperty m_Properties[3];
    CCustomPropertySelector m_Selector;
    Tests::CEventLog m_Events;
};

// With three candidates, 7 is limited to 2 and -4 to -1, and both count as a switch with one value
// event. Choosing index 1 again, or 5 with no candidates, leaves the index as it was and sends
// nothing.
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
        // The start index is set before the log is connected, so the events of reaching it are not
        // counted.
        selector.SetSelectedIndex(c.m_Start);
        events.Watch(selector.GetBeginCaptureEvent(), "begin");
        events.Watch(selector.GetEndCaptureEvent(), "end");
        events.Watch(selector.GetValueChangedEvent(), "value");
        selector.SetSelectedIndex(c.m_Index);
        EXPECT_EQ(selector.GetSelectedIndex(), c.m_Selected) << c.m_Candidates << " " << c.m_Index;
        EXPECT_EQ(events.Take(), c.m_Events) << c.m_Candidates << " " << c.m_Index;
    }
}

// Selecting a candidate that is already captured sends "begin" before "value", and leaving it for
// an uncaptured one sends "value" before "end". A listener thus gets the new value inside the
// gesture in both directions, and each begin gets its end.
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
    // This ends the gesture opened at the start of the test. The selector already sent its "end"
    // when it left candidate 0, so a second one here would break the pairs.
    m_Properties[0].EndCapture();
    m_Properties[2].SetValue(CTestPropertyValue(98));
    EXPECT_EQ(Take(), (Strings{"begin", "value", "end"}));
    EXPECT_EQ(SelectedNumber(), 99);
}

TEST_F(CSelectorTest, TheInformationFollowsOnlyTheSelectedCandidate)
{
    AddAll();
    EXPECT_STREQ(m_Selector.GetInfo().GetName(), "");
    // Without a selection the selector still returns a value, of the same class as its
    // information's default value.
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

// Disconnect drops the candidates as well as the selection. Unlike a switch away from a captured
// candidate, it sends no "end" for the open gesture.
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
    // No candidates are left, so index 0 is limited to -1 again. The check below takes the whole
    // log, info entries included.
    m_Selector.SetSelectedIndex(0);
    EXPECT_EQ(m_Selector.GetSelectedIndex(), -1);
    EXPECT_TRUE(m_Events.Take().empty());
}

// Destroying a selector acts like a switch to no selection: "value" comes first, then "end" for
// the captured candidate. The commands are declared outside the block because they must outlive
// the selector that calls them.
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
        // Connecting after the selection keeps the value event of selecting candidate 0 out of the
        // list.
        selector.GetValueChangedEvent().Connect(&value);
        selector.GetEndCaptureEvent().Connect(&end);
    }
    EXPECT_EQ(heard, (Strings{"value", "end"}));
    // The candidate no longer knows the selector.
    m_Properties[0].GetInfo().SetName("renamed");
    m_Properties[0].EndCapture();
}

// The order of declaration and object makes no difference. In the cases, a null m_Persistent or
// m_Exposed means that gain must not have that mark; the text itself is not compared. The last
// case shows that PERSISTENT_PARAMS with param_ids does not take up its object_ids, so mix stays
// unmarked.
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
        // The mark must also show in the saved state: gain is written when it is persistent, and
        // being exposed alone does not save it.
        Tests::CTestXmlDataObject saved;
        ASSERT_TRUE(skin.m_Model.Serialize(saved));
        EXPECT_EQ(saved.Text().find("name=\"gain\"") != std::string::npos, c.m_Persistent != nullptr)
            << saved.Text();
    }
}

// An unknown id in EXPOSED_OBJECTS neither fails the parse nor logs an error, and no entry is made
// for it. The persistent gain is there to show that persistence does not expose an object.
TEST(CSkinModelDeclarationsTest, ExposingAnUnknownIdChangesNothing)
{
    CValueModel skin;
    ASSERT_TRUE(skin.Parse("<PARAM id='gain' persistent='true'/><EXPOSED_OBJECTS object_ids='nobody'/>"));
    EXPECT_EQ(skin.m_Model.GetConstExposedObjects()->Find("nobody"), nullptr);
    EXPECT_FALSE(skin.IsExposed("gain"));
    EXPECT_TRUE(skin.Errors().empty());
}

} // namespace
} // namespace SkinModelFactoryTest
