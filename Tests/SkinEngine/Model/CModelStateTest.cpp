#include "Morvane/SkinEngine/Model/CModelState.h"

#include "SkinEngine/ModelStateTestDoubles.h"
#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Serialization/TStdContainerSerializer.h"
#include "Support/TestDataStreams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Morvane;
using AppEngine::CCountValue;
using AppEngine::CCurveValue;
using AppEngine::CModelState;
using AppEngine::CNestedStateValue;
using AppEngine::CParamValue;
using AppEngine::CPropertyValue;
using AppEngine::CStringValue;
using ModelStateTest::CTestCurve;
using ModelStateTest::CTestInitFactory;
using ModelStateTest::CTestPropertyValue;
using Tests::CTestXmlDataObject;

namespace
{
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

std::string Doc(const std::string& body)
{
    return kDeclaration + body;
}

// A data object holding a hand-written record under the root "state".
std::unique_ptr<CTestXmlDataObject> Loaded(const std::string& body, bool incremental = false)
{
    auto object = std::make_unique<CTestXmlDataObject>(incremental);
    EXPECT_TRUE(object->LoadFromString(Doc(body).c_str(), Serialization::CXmlDataObject::kTerminatedText))
        << body;
    return object;
}

template <class E>
std::vector<std::string> Names(const std::list<E>& list)
{
    std::vector<std::string> names;
    for (const E& element : list)
    {
        names.emplace_back(element.m_Name.GetString());
    }
    return names;
}

CCurveValue Curve(const char* name, Math::IFunction* function)
{
    CCurveValue element;
    element.m_Name = name;
    element.SetValue(function);
    return element;
}

CPropertyValue Property(const char* name, DataModel::Objects::IDynamicPropertyValue* value)
{
    CPropertyValue element;
    element.m_Name = name;
    element.SetValue(value);
    return element;
}

double Slope(const CCurveValue& element)
{
    const auto* curve = dynamic_cast<const CTestCurve*>(element.GetValue());
    return curve != nullptr ? curve->m_Slope : -1;
}

class CModelStateTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Types.m_Registered); }

    ModelStateTest::CTestTypesRegistration m_Types;
};

// The content keys of the two test classes: "content" and the class identifier in Base64.
constexpr const char* kCurveKey = "Y29udGVudHsyRjdEM0E5MC02RTFCLTRDNTgtQTNEMi05QjA0RTZGMUM3MjV9";
constexpr const char* kPropertyKey = "Y29udGVudHs1QzJFOEQxNC03QTNCLTRGNjEtOUIwRC0yRTRBNkM4RjFCMzd9";

std::string GoldenRecord()
{
    return std::string("<state version=\"5\">") +
           "<params pCount=\"1\"><p0 name=\"gain\" value=\"0.5\"/></params>" +
           "<curves cCount=\"1\"><c0 name=\"curve\"><value isNull=\"0\" type=\"" + CTestCurve::kClassId +
           "\"><" + kCurveKey + " slope=\"2\"/></value></c0></curves>" +
           "<surfaces sCount=\"1\"><s0 name=\"surface\"><value isNull=\"1\"/></s0></surfaces>" +
           "<strings sCount=\"1\"><s0 name=\"label\" value=\"abc\"/></strings>" +
           "<collectionCounts cCount=\"1\"><c0 name=\"items.count\" value=\"3\"/></collectionCounts>" +
           "<properties pCount=\"1\"><p0 name=\"prop\"><value isNull=\"0\" type=\"" +
           CTestPropertyValue::kClassId + "\"><" + kPropertyKey + " n=\"7\"/></value></p0></properties>" +
           "<groups gCount=\"1\"><g0 name=\"group\"><value version=\"5\"><params pCount=\"1\"><p0 name=\"x\" "
           "value=\"1\"/></params></value></g0></groups>" +
           "<meta mCount=\"1\"><m0 name=\"gain.meta\"><value version=\"5\"/></m0></meta></state>";
}

} // namespace

TEST_F(CModelStateTest, EmptyStateIsWrittenAsItsVersionAlone)
{
    const CModelState state;
    CTestXmlDataObject object;
    EXPECT_TRUE(state.Serialize(object));
    EXPECT_EQ(object.Text(), Doc("<state version=\"5\"/>"));
}

TEST_F(CModelStateTest, RecordWithOneElementInEachListMatchesTheFormat)
{
    CModelState state;
    state.GetParams().emplace_back("gain", 0.5);
    state.GetCurves().push_back(Curve("curve", new CTestCurve(2)));
    state.GetSurfaces().emplace_back();
    state.GetSurfaces().back().m_Name = "surface";
    state.GetStrings().emplace_back("label", Core::CCharString("abc"));
    state.GetCollectionCounts().emplace_back("items.count", 3);
    state.GetProperties().push_back(Property("prop", new CTestPropertyValue(7)));
    CModelState group;
    group.GetParams().emplace_back("x", 1.0);
    state.GetGroups().emplace_back("group", group);
    state.GetMeta().emplace_back("gain.meta", CModelState());

    CTestXmlDataObject object;
    EXPECT_TRUE(state.Serialize(object));
    EXPECT_EQ(object.Text(), Doc(GoldenRecord()));

    Containers::CNamedAttributes context;
    context.SetValue("ApplicativeContext", "Preset");
    const auto stored = Loaded(GoldenRecord());
    stored->SetNamedAttributes(&context);
    CModelState read;
    EXPECT_TRUE(read.DeSerialize(*stored));
    ASSERT_EQ(Names(read.GetParams()), std::vector<std::string>{"gain"});
    EXPECT_EQ(read.GetParams().front().m_Value, 0.5);
    ASSERT_EQ(Names(read.GetCurves()), std::vector<std::string>{"curve"});
    EXPECT_EQ(Slope(read.GetCurves().front()), 2);
    ASSERT_EQ(Names(read.GetSurfaces()), std::vector<std::string>{"surface"});
    EXPECT_EQ(read.GetSurfaces().front().GetValue(), nullptr);
    ASSERT_EQ(Names(read.GetStrings()), std::vector<std::string>{"label"});
    EXPECT_STREQ(read.GetStrings().front().m_Value, "abc");
    ASSERT_EQ(Names(read.GetCollectionCounts()), std::vector<std::string>{"items.count"});
    EXPECT_EQ(read.GetCollectionCounts().front().m_Value, 3);
    ASSERT_EQ(Names(read.GetProperties()), std::vector<std::string>{"prop"});
    const auto* value = dynamic_cast<const CTestPropertyValue*>(read.GetProperties().front().GetValue());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->m_Number, 7);
    ASSERT_EQ(Names(read.GetGroups()), std::vector<std::string>{"group"});
    EXPECT_EQ(Names(read.GetGroups().front().m_Value.GetParams()), std::vector<std::string>{"x"});
    EXPECT_EQ(Names(read.GetMeta()), std::vector<std::string>{"gain.meta"});
    EXPECT_STREQ(read.GetNamedAttributes().GetValue("ApplicativeContext"), "Preset");
    EXPECT_FALSE(read.IsIncremental());

    CTestXmlDataObject again;
    EXPECT_TRUE(read.Serialize(again));
    EXPECT_EQ(again.Text(), Doc(GoldenRecord()));
}

TEST_F(CModelStateTest, ElementsOfOneNameKeepTheirOrderAndNullCurvesAreTaggedAsNull)
{
    const auto stored = Loaded(
        "<state version=\"5\"><params pCount=\"4\"><p0 name=\"b\" value=\"1\"/><p1 name=\"a\" value=\"2\"/>"
        "<p2 name=\"b\" value=\"3\"/><p3 name=\"B\" value=\"4\"/></params></state>");
    CModelState state;
    EXPECT_TRUE(state.DeSerialize(*stored));
    EXPECT_EQ(Names(state.GetParams()), (std::vector<std::string>{"B", "a", "b", "b"}));
    std::vector<double> values;
    for (const CParamValue& element : state.GetParams())
    {
        values.push_back(element.m_Value);
    }
    EXPECT_EQ(values, (std::vector<double>{4, 2, 1, 3}));

    CModelState nullCurve;
    nullCurve.GetCurves().push_back(Curve("c", nullptr));
    CTestXmlDataObject object;
    EXPECT_TRUE(nullCurve.Serialize(object));
    EXPECT_EQ(
        object.Text(),
        Doc("<state version=\"5\"><curves cCount=\"1\"><c0 name=\"c\"><value isNull=\"1\"/></c0></curves>"
            "</state>"));
}

namespace
{
// A state that holds one element in each of the lists that version 2 records lack.
CModelState StateWithLaterLists()
{
    CModelState state;
    state.GetProperties().push_back(Property("prop", new CTestPropertyValue(1)));
    state.GetGroups().emplace_back("group", CModelState());
    state.GetMeta().emplace_back("old.meta", CModelState());
    return state;
}

const char* const kVersion2Record =
    "<state version=\"2\"><params pCount=\"1\"><p0 name=\"p\" value=\"1\"/></params>"
    "<collectionCounts cCount=\"1\"><c0 name=\"n.count\" value=\"2\"/></collectionCounts>"
    "<meta mCount=\"1\"><m0 name=\"new.meta\"><value version=\"5\"/></m0></meta></state>";
} // namespace

TEST_F(CModelStateTest, OlderRecordsLeaveTheirMissingListsAloneUnlessIncremental)
{
    CModelState complete = StateWithLaterLists();
    EXPECT_TRUE(complete.DeSerialize(*Loaded(kVersion2Record)));
    EXPECT_EQ(Names(complete.GetParams()), std::vector<std::string>{"p"});
    EXPECT_EQ(Names(complete.GetCollectionCounts()), std::vector<std::string>{"n.count"});
    EXPECT_EQ(Names(complete.GetProperties()), std::vector<std::string>{"prop"});
    EXPECT_EQ(Names(complete.GetGroups()), std::vector<std::string>{"group"});
    EXPECT_EQ(Names(complete.GetMeta()), std::vector<std::string>{"old.meta"});

    // An incremental stream reads every list it holds and keeps the ones it lacks.
    CModelState incremental = StateWithLaterLists();
    EXPECT_TRUE(incremental.DeSerialize(*Loaded(kVersion2Record, true)));
    EXPECT_TRUE(incremental.IsIncremental());
    EXPECT_EQ(Names(incremental.GetMeta()), std::vector<std::string>{"new.meta"});
    EXPECT_EQ(Names(incremental.GetProperties()), std::vector<std::string>{"prop"});
    EXPECT_EQ(Names(incremental.GetGroups()), std::vector<std::string>{"group"});
}

TEST_F(CModelStateTest, MissingListEmptiesOnlyOnCompleteStreams)
{
    const char* const record = "<state version=\"5\"/>";
    CModelState complete = StateWithLaterLists();
    EXPECT_TRUE(complete.DeSerialize(*Loaded(record)));
    EXPECT_TRUE(complete.GetMeta().empty());
    EXPECT_TRUE(complete.GetProperties().empty());

    CModelState incremental = StateWithLaterLists();
    EXPECT_TRUE(incremental.DeSerialize(*Loaded(record, true)));
    EXPECT_EQ(Names(incremental.GetMeta()), std::vector<std::string>{"old.meta"});
}

TEST_F(CModelStateTest, ListWithoutCountFailsAndKeepsItsElements)
{
    CModelState state;
    state.GetParams().emplace_back("kept", 1.0);
    state.GetStrings().emplace_back("old", Core::CCharString("x"));
    EXPECT_FALSE(
        state.DeSerialize(*Loaded("<state version=\"5\"><params><p0 name=\"new\" value=\"2\"/></params>"
                                  "<strings sCount=\"1\"><s0 name=\"s\" value=\"t\"/></strings></state>")));
    EXPECT_EQ(Names(state.GetParams()), std::vector<std::string>{"kept"});
    // The lists after the failed one are still read.
    EXPECT_EQ(Names(state.GetStrings()), std::vector<std::string>{"s"});
}

TEST_F(CModelStateTest, RecordWithoutVersionReadsOnlyTheFirstLists)
{
    CModelState state;
    state.GetCollectionCounts().emplace_back("kept.count", 1);
    EXPECT_TRUE(state.DeSerialize(*Loaded("<state><params pCount=\"1\"><p0 name=\"p\" value=\"1\"/></params>"
                                          "<collectionCounts cCount=\"0\"/></state>")));
    EXPECT_EQ(Names(state.GetParams()), std::vector<std::string>{"p"});
    EXPECT_EQ(Names(state.GetCollectionCounts()), std::vector<std::string>{"kept.count"});
}

TEST_F(CModelStateTest, CopiesShareValueObjectsAndCopyNestedStatesDeep)
{
    CTestInitFactory factory;
    CModelState original(&factory);
    original.GetCurves().push_back(Curve("curve", new CTestCurve(1)));
    CModelState nested;
    nested.GetParams().emplace_back("x", 1.0);
    original.GetGroups().emplace_back("group", nested);

    CModelState copy(original);
    EXPECT_EQ(copy.GetPropertyValueInitializer(), &factory);
    EXPECT_EQ(copy.GetCurves().front().GetValue(), original.GetCurves().front().GetValue());
    // Reading an object of the same class into the copy changes what the original sees.
    const auto stored = Loaded(
        std::string(
            "<state version=\"5\"><curves cCount=\"1\"><c0 name=\"curve\"><value isNull=\"0\" type=\"") +
        CTestCurve::kClassId + "\"><" + kCurveKey +
        " slope=\"9\"/></value></c0></curves>"
        "<groups gCount=\"1\"><g0 name=\"group\"><value version=\"5\"><params pCount=\"1\">"
        "<p0 name=\"x\" value=\"5\"/></params></value></g0></groups></state>");
    EXPECT_TRUE(copy.DeSerialize(*stored));
    EXPECT_EQ(Slope(original.GetCurves().front()), 9);
    EXPECT_EQ(copy.GetGroups().front().m_Value.GetParams().front().m_Value, 5);
    EXPECT_EQ(original.GetGroups().front().m_Value.GetParams().front().m_Value, 1);

    // Assignment takes the other's elements and drops the surplus.
    CModelState assigned;
    assigned.GetParams().emplace_back("a", 1.0);
    assigned.GetParams().emplace_back("b", 2.0);
    assigned = original;
    EXPECT_TRUE(assigned.GetParams().empty());
    EXPECT_EQ(assigned.GetCurves().front().GetValue(), original.GetCurves().front().GetValue());
    EXPECT_EQ(assigned.GetPropertyValueInitializer(), &factory);

    const CModelState& self = assigned;
    assigned = self;
    EXPECT_EQ(Names(assigned.GetCurves()), std::vector<std::string>{"curve"});

    assigned.Clear();
    EXPECT_TRUE(assigned.GetCurves().empty() && assigned.GetGroups().empty());
    EXPECT_EQ(assigned.GetPropertyValueInitializer(), &factory);
    EXPECT_NE(original.GetCurves().front().GetValue(), nullptr);
}

TEST_F(CModelStateTest, NewInitializerRenewsEveryPropertyCommandNestedStatesToo)
{
    CModelState state;
    state.GetProperties().push_back(Property("p", nullptr));
    CModelState nested;
    nested.GetProperties().push_back(Property("q", nullptr));
    state.GetGroups().emplace_back("group", nested);
    state.GetMeta().emplace_back("p.meta", nested);

    CTestInitFactory factory;
    EXPECT_EQ(state.SetPropertyValueInitializer(&factory), nullptr);
    EXPECT_EQ(factory.m_Log.m_Created, 3);
    EXPECT_NE(state.GetProperties().front().GetOnCreate(), nullptr);
    EXPECT_NE(state.GetGroups().front().m_Value.GetProperties().front().GetOnCreate(), nullptr);
    EXPECT_EQ(state.GetMeta().front().m_Value.GetPropertyValueInitializer(), &factory);

    // The factory already held changes nothing.
    CPropertyValue::Command* held = state.GetProperties().front().GetOnCreate();
    EXPECT_EQ(state.SetPropertyValueInitializer(&factory), &factory);
    EXPECT_EQ(factory.m_Log.m_Created, 3);
    EXPECT_EQ(state.GetProperties().front().GetOnCreate(), held);

    state.ResetPropertyValueInits();
    EXPECT_EQ(factory.m_Log.m_Created, 6);
    EXPECT_NE(state.GetProperties().front().GetOnCreate(), held);
    EXPECT_FALSE(state.ArePropertyValuesInitialized());
    EXPECT_FALSE(state.GetGroups().front().m_Value.ArePropertyValuesInitialized());

    state.Clear();
    // Only the commands still held are alive.
    EXPECT_EQ(factory.m_Log.m_Alive, 0);
}

// The list reader over the state's element types.
TEST_F(CModelStateTest, ListsAreReadByPositionAndStopAppendingAtTheFirstFailure)
{
    using List = std::list<CParamValue>;
    const auto make = [](int count)
    {
        List list;
        for (int index = 0; index < count; ++index)
        {
            list.emplace_back(("old" + std::to_string(index)).c_str(), -1.0);
        }
        return list;
    };
    struct Case
    {
        const char* record;
        int existing;
        bool result;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"<state pCount=\"0\"/>", 3, true, {}},
        {"<state pCount=\"2\"><p0 name=\"a\" value=\"1\"/><p1 name=\"b\" value=\"2\"/></state>",
         4,
         true,
         {"a", "b"}},
        // Element 1 lacks its value.
        {"<state pCount=\"3\"><p0 name=\"a\" value=\"1\"/><p1 name=\"b\"/><p2 name=\"c\" "
         "value=\"3\"/></state>",
         0,
         false,
         {"a"}},
    };
    for (const Case& c : cases)
    {
        List list = make(c.existing);
        Serialization::TStdContainerDeSerializer<CParamValue, List> reader(&list, "p");
        EXPECT_EQ(reader.DeSerialize(*Loaded(c.record)), c.result) << c.record;
        EXPECT_EQ(Names(list), c.names) << c.record;
    }

    const List empty;
    const Serialization::TStdContainerSerializer<List> writer(&empty, "p");
    CTestXmlDataObject object;
    EXPECT_TRUE(writer.Serialize(object));
    EXPECT_EQ(object.Text(), Doc("<state pCount=\"0\"/>"));
}

TEST_F(CModelStateTest, TypedValuesReadIntoTheHeldObjectOfTheirClass)
{
    const std::string type = std::string(" type=\"") + CTestCurve::kClassId + "\"";
    struct Case
    {
        std::string value;
        bool incremental;
        bool result;
        // -1: null, 0: a new object, 1: the held object.
        int object;
        double slope;
    };
    const Case cases[] = {
        {"<value isNull=\"0\"" + type + "><" + kCurveKey + " slope=\"4\"/></value>", false, true, 1, 4},
        {"<value isNull=\"0\"" + type + "><content slope=\"5\"/></value>", false, true, 1, 5},
        {"<value isNull=\"1\"" + type + "><content slope=\"5\"/></value>", false, true, -1, 0},
        {"<value isNull=\"0\"><content slope=\"6\"/></value>", true, true, 1, 6},
        {"<value isNull=\"0\"><content slope=\"6\"/></value>", false, false, -1, 0},
        {"<value isNull=\"0\" type=\"{00000000-0000-0000-0000-000000000000}\"/>", false, false, -1, 0},
    };
    for (const Case& c : cases)
    {
        CCurveValue element = Curve("old", new CTestCurve(1));
        const CCurveValue copy = element;
        const Math::IFunction* held = element.GetValue();
        const auto stored = Loaded("<state name=\"c\">" + c.value + "</state>", c.incremental);
        EXPECT_EQ(element.DeSerialize(*stored), c.result) << c.value;
        EXPECT_STREQ(element.m_Name, "c");
        if (c.object < 0)
        {
            EXPECT_EQ(element.GetValue(), nullptr) << c.value;
        }
        else
        {
            EXPECT_EQ(element.GetValue(), held) << c.value;
            EXPECT_EQ(Slope(copy), c.slope) << c.value;
        }
    }
    EXPECT_EQ(CTestCurve::s_Alive, 0);
}

TEST_F(CModelStateTest, TextWithoutValueOnIncrementalStreamKeepsItsText)
{
    CStringValue element("old", Core::CCharString("kept"));
    EXPECT_TRUE(element.DeSerialize(*Loaded("<state name=\"s\"/>", true)));
    EXPECT_STREQ(element.m_Name, "s");
    EXPECT_STREQ(element.m_Value, "kept");
    EXPECT_FALSE(element.DeSerialize(*Loaded("<state name=\"s\"/>")));
}

TEST_F(CModelStateTest, ElementInitializersGiveTheFactorysCommandAndFactory)
{
    // The factory's log outlives the element whose commands write to it.
    CTestInitFactory factory;
    CPropertyValue element;
    CPropertyValue::Command* before = element.GetOnCreate();
    AppEngine::CPropNameValueInit(nullptr).Execute(element);
    EXPECT_EQ(element.GetOnCreate(), before);

    const CPropertyValue shared = element;
    AppEngine::CPropNameValueInit(&factory).Execute(element);
    EXPECT_NE(element.GetOnCreate(), nullptr);
    // The copy keeps the holder it shared.
    EXPECT_EQ(shared.GetOnCreate(), nullptr);

    // A factory that hands out the command the element already holds changes nothing.
    struct CSameInitFactory : DataModel::Objects::ICustomPropertyInitFactory
    {
        DataModel::Objects::ICustomPropertyInit* Create() override { return m_Init; }
        DataModel::Objects::ICustomPropertyInit* m_Init = nullptr;
    } same;
    same.m_Init = new ModelStateTest::CTestInit(factory.m_Log);
    AppEngine::CPropNameValueInit(&same).Execute(element);
    const auto* holder = element.m_OnCreate.Get();
    AppEngine::CPropNameValueInit(&same).Execute(element);
    EXPECT_EQ(element.m_OnCreate.Get(), holder);
    EXPECT_EQ(element.GetOnCreate(), same.m_Init);

    CNestedStateValue nested;
    AppEngine::CModelStateNameValueInit(&factory).Execute(nested);
    EXPECT_EQ(nested.m_Value.GetPropertyValueInitializer(), &factory);
}

TEST_F(CModelStateTest, ReadPropertyValuesRunTheFactorysCommandOnCreation)
{
    CTestInitFactory factory;
    CModelState state(&factory);
    const auto stored =
        Loaded(std::string("<state version=\"5\"><properties pCount=\"1\"><p0 name=\"prop\">") +
               "<value isNull=\"0\" type=\"" + CTestPropertyValue::kClassId + "\"><" + kPropertyKey +
               " n=\"7\"/></value></p0></properties></state>");
    EXPECT_TRUE(state.DeSerialize(*stored));
    // The command runs before the content is read.
    EXPECT_EQ(factory.m_Log.m_Events, std::vector<std::string>{"run 0"});
    EXPECT_FALSE(state.ArePropertyValuesInitialized());
}
