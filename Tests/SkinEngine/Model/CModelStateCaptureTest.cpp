/*
 * Checks that a model state records parameters, curves, strings, collection counts, metadata and
 * nested groups from a dictionary of dynamic objects, and writes them back on Apply. The fixture
 * keeps the data model objects as members and wraps them for the dictionary, so a test can change
 * them directly, apply a state and read the effect. A test that alters metadata does so before it
 * captures. The last test covers the proxy through which one metadata item is asked for its
 * interfaces.
 */
#include "Morvane/SkinEngine/Model/CModelState.h"

#include "SkinEngine/ModelStateTestDoubles.h"
#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/DataModel/CCaptureCustomProperty.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/CObjectsGroup.h"
#include "Morvane/DataModel/ModelDynamicObjects.h"
#include "Morvane/SkinEngine/Model/CAppObjectsDictionary.h"
#include "Morvane/SkinEngine/Model/CMetadataItemPersistentProxy.h"
#include "Support/FakeCollection.h"
#include "Support/TestDataStreams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Morvane;
using AppEngine::CModelState;
using ModelStateTest::CTestCurve;
using ModelStateTest::CTestInitFactory;
using ModelStateTest::CTestItemsMetadata;
using ModelStateTest::CTestPropertyValue;

namespace
{
// Fits any list whose elements have an m_Name. It keeps the list order, so comparing with a vector
// also checks the sorting.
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

// A model of a few persistent objects in an application dictionary, each published as the data model
// publishes it.
class CModelStateCaptureTest : public ::testing::Test
{
protected:
    CModelStateCaptureTest()
    {
        // Current values differ from the defaults throughout, for example 0.5 against 0.25 for the
        // gain and slope 3 against -1 for the curve. That way a test can tell a restored or
        // untouched value from a reset one.
        m_Metadata.Set("locked", 0);
        m_Metadata.Set("persistent", 1);
        m_Gain.GetInfo().SetName("gain");
        m_Gain.GetInfo().SetMax(10);
        m_Gain.GetInfo().SetDefault(0.25);
        // Only the gain gets metadata. The item is a fixture member declared before the gain, so
        // it is still alive when the gain is destroyed.
        m_Gain.GetInfo().SetMetadata(&m_Metadata, false);
        m_Gain.SetValue(0.5);
        m_Attack.GetInfo().SetMax(10);
        m_Attack.SetValue(2);
        m_Curve.GetInfo().SetDefaultCurve(CTestCurve(-1));
        m_Curve.SetValue(CTestCurve(3));
        m_Label.GetInfo().SetDefault("default");
        m_Label.SetValue("text");
    }

    // The check sits in SetUp because ASSERT cannot be used in a constructor, and a failure here
    // keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(m_Types.m_Registered); }

    void AddAll()
    {
        // The dictionary owns the wrapper, but the flag false keeps the wrapper from owning the
        // wrapped fixture member.
        Add("gain", CreateParamDynamicObject(&m_Context, &m_Gain, false, 0));
        Add("attack", CreateParamDynamicObject(&m_Context, &m_Attack, false, 0));
        Add("curve", CreateCurveDynamicObject(&m_Context, &m_Curve, false, 0));
        Add("label", CreateStringDynamicObject(&m_Context, &m_Label, false, 0));
        Add("items", CreateCollectionDynamicObject(&m_Context, &m_Items, false, 0));
    }

    void Add(const char* name, Runtime::IDynamicObject* object)
    {
        EXPECT_TRUE(m_Objects.Add(name, object, true));
    }

    static Containers::CNamedAttributes Context(const char* context)
    {
        Containers::CNamedAttributes attributes;
        attributes.SetValue("ApplicativeContext", context);
        return attributes;
    }

    ModelStateTest::CTestTypesRegistration m_Types;
    ModelDynamicObjectContext m_Context;
    CTestItemsMetadata m_Metadata;
    DataModel::Objects::CCaptureParam m_Gain;
    DataModel::Objects::CCaptureParam m_Attack;
    DataModel::Objects::CCaptureCurve m_Curve;
    DataModel::Objects::CCaptureString m_Label;
    Tests::CFakeCollection m_Items{3};
    // Declared last and so destroyed first: the wrappers it owns go away while the context and the
    // objects they refer to still exist.
    AppEngine::CAppObjectsDictionary m_Objects;
};

double Slope(const Math::IFunction* function)
{
    const auto* curve = dynamic_cast<const CTestCurve*>(function);
    // -100 stands for a null function or one of another class. No test uses it as a slope, so it
    // cannot pass for a real result.
    return curve != nullptr ? curve->m_Slope : -100;
}

} // namespace

TEST_F(CModelStateCaptureTest, CaptureRecordsEachKindSortedByName)
{
    AddAll();
    CModelState state;
    state.Capture(m_Objects, nullptr, false);
    // "gain" was added first but comes second, and the next line relies on that order when it
    // reads back().
    EXPECT_EQ(Names(state.GetParams()), (std::vector<std::string>{"attack", "gain"}));
    EXPECT_EQ(state.GetParams().back().m_Value, 0.5);
    // An ASSERT, because front() on an empty list would be undefined.
    ASSERT_EQ(Names(state.GetCurves()), std::vector<std::string>{"curve"});
    EXPECT_EQ(Slope(state.GetCurves().front().GetValue()), 3);
    // The state holds a clone, not the model's object.
    EXPECT_NE(state.GetCurves().front().GetValue(), &m_Curve.GetValue());
    ASSERT_EQ(Names(state.GetStrings()), std::vector<std::string>{"label"});
    EXPECT_STREQ(state.GetStrings().front().m_Value, "text");
    // A collection is stored under its identifier plus ".count", and metadata under the identifier
    // plus ".meta".
    ASSERT_EQ(Names(state.GetCollectionCounts()), std::vector<std::string>{"items.count"});
    EXPECT_EQ(state.GetCollectionCounts().front().m_Value, 3);
    // Only the parameter with metadata gives a meta element.
    EXPECT_EQ(Names(state.GetMeta()), std::vector<std::string>{"gain.meta"});
    EXPECT_EQ(Names(state.GetMeta().front().m_Value.GetParams()),
              (std::vector<std::string>{"locked", "persistent"}));
    EXPECT_FALSE(state.IsIncremental());
    EXPECT_FALSE(state.ArePropertyValuesInitialized());
}

TEST_F(CModelStateCaptureTest, ObjectThatIsNotPersistentStillGivesItsMetadata)
{
    // Without the persistent flag, the value 0.5 is left out while the metadata is still recorded.
    // The attack has no metadata at all and counts as persistent.
    m_Metadata.Set("persistent", 0);
    AddAll();
    CModelState state;
    state.Capture(m_Objects, nullptr, false);
    EXPECT_EQ(Names(state.GetParams()), std::vector<std::string>{"attack"});
    EXPECT_EQ(Names(state.GetMeta()), std::vector<std::string>{"gain.meta"});
}

TEST_F(CModelStateCaptureTest, PresetContextLeavesTheLockOutOfMetadata)
{
    m_Metadata.Set("other", 5);
    AddAll();
    const Containers::CNamedAttributes preset = Context("Preset");
    CModelState state;
    state.Capture(m_Objects, &preset, false);
    ASSERT_EQ(Names(state.GetMeta()), std::vector<std::string>{"gain.meta"});
    EXPECT_EQ(Names(state.GetMeta().front().m_Value.GetParams()),
              (std::vector<std::string>{"other", "persistent"}));
    // The context travels with the state. Apply receives only the dictionary, so this is where it
    // can learn that it is applying a preset.
    EXPECT_STREQ(state.GetNamedAttributes().GetValue("ApplicativeContext"), "Preset");
}

TEST_F(CModelStateCaptureTest, LockedParameterKeepsItsValueUnderAPreset)
{
    m_Metadata.Set("locked", 1);
    AddAll();
    const Containers::CNamedAttributes preset = Context("Preset");
    CModelState state;
    state.Capture(m_Objects, &preset, false);
    m_Gain.SetValue(7);
    m_Attack.SetValue(8);
    // The attack goes from 8 back to the captured 2, while the locked gain keeps the 7 set after
    // the capture.
    state.Apply(m_Objects);
    EXPECT_EQ(m_Gain.GetValue(), 7);
    EXPECT_EQ(m_Attack.GetValue(), 2);

    // Nor does a full state that lacks it give it its default.
    state.GetParams().clear();
    state.Apply(m_Objects);
    EXPECT_EQ(m_Gain.GetValue(), 7);
    EXPECT_EQ(m_Attack.GetValue(), 0);
}

TEST_F(CModelStateCaptureTest, FullStateResetsWhatItLacksAndIncrementalLeavesIt)
{
    AddAll();
    Runtime::CDynamicObjectsDictionary nothing;
    // The incremental pass has to come first. The full pass overwrites the values with their
    // defaults, after which "left alone" and "reset" would look the same.
    for (const bool incremental : {true, false})
    {
        CModelState state;
        // Capturing an empty dictionary yields a state without elements, so only the incremental
        // flag separates the two passes.
        state.Capture(nothing, nullptr, incremental);
        state.Apply(m_Objects);
        EXPECT_EQ(m_Gain.GetValue(), incremental ? 0.5 : 0.25) << incremental;
        EXPECT_EQ(Slope(&m_Curve.GetValue()), incremental ? 3 : -1) << incremental;
        EXPECT_STREQ(m_Label.GetValue(), incremental ? "text" : "default") << incremental;
        // Collections have no default.
        EXPECT_EQ(m_Items.GetCount(), 3);
    }
}

TEST_F(CModelStateCaptureTest, ApplyRestoresValuesAndCollectionCounts)
{
    AddAll();
    CModelState state;
    state.Capture(m_Objects, nullptr, false);
    // The stored count is edited from 3 to 5, so that the value applied differs from both the
    // original count and the current one.
    state.GetCollectionCounts().front().m_Value = 5;
    // Written straight to the field and not through the collection interface, so that m_CountsSet
    // lists only what Apply sets.
    m_Items.m_Count = 2;
    m_Gain.SetValue(1);
    m_Curve.SetValue(CTestCurve(9));
    m_Label.SetValue("changed");
    state.Apply(m_Objects);
    EXPECT_EQ(m_Items.m_CountsSet, std::vector<int>{5});
    EXPECT_EQ(m_Gain.GetValue(), 0.5);
    EXPECT_EQ(Slope(&m_Curve.GetValue()), 3);
    EXPECT_STREQ(m_Label.GetValue(), "text");

    // An equal count is not set again.
    state.Apply(m_Objects);
    EXPECT_EQ(m_Items.m_CountsSet, std::vector<int>{5});
}

TEST_F(CModelStateCaptureTest, GroupsKeepNestedStatesOfTheirMembers)
{
    // The member outlives the group, which lets go of it when destroyed.
    const std::unique_ptr<Runtime::IDynamicObject> member(
        CreateParamDynamicObject(&m_Context, &m_Attack, false, 0));
    DataModel::CObjectsGroup group;
    ASSERT_TRUE(group.AddObject("member", member.get()));
    Add("group", CreateObjectsGroupDynamicObject(&m_Context, &group, false, 0));
    CModelState state;
    state.Capture(m_Objects, nullptr, false);
    ASSERT_EQ(Names(state.GetGroups()), std::vector<std::string>{"group"});
    EXPECT_EQ(Names(state.GetGroups().front().m_Value.GetParams()), std::vector<std::string>{"member"});

    m_Attack.SetValue(9);
    // The attack is not in the dictionary itself here; Apply reaches it through the nested state
    // of the group and brings it from 9 back to 2.
    state.Apply(m_Objects);
    EXPECT_EQ(m_Attack.GetValue(), 2);
    // The dictionary is a fixture member and outlives the local group, so the wrapper has to go
    // while the group still exists.
    m_Objects.Remove("group");
}

TEST_F(CModelStateCaptureTest, StoredNamesThatFindNothingFittingAreSkipped)
{
    AddAll();
    CModelState state;
    state.Capture(m_Objects, nullptr, true);
    // Removes the captured "items.count", which would otherwise match the collection and hide the
    // effect of the odd names below.
    state.GetCollectionCounts().clear();
    // Six characters or fewer name the empty identifier.
    state.GetCollectionCounts().emplace_back("items", 7);
    // The last six characters are cut off to get the identifier: "items.count" would give "items",
    // while ".count" leaves nothing. "items" alone has just five characters and also ends up
    // empty, so it does not reach the collection of that name.
    state.GetCollectionCounts().emplace_back(".count", 8);
    state.GetParams().emplace_back("missing", 1.0);
    // Now a string where a parameter was.
    state.GetParams().emplace_back("label", 4.0);
    // This collection is allocated here, so the flag true passes it to its wrapper. Registering it
    // under the empty identifier makes the two odd names land somewhere visible.
    m_Objects.Add("", CreateCollectionDynamicObject(&m_Context, new Tests::CFakeCollection(1), true, 0),
                  true);
    // GetInterface returns an untyped pointer, so it is first cast to the interface that was asked
    // for and only then down to the fake.
    auto* unnamed = dynamic_cast<Tests::CFakeCollection*>(static_cast<DataModel::ICollection*>(
        m_Objects.Find("")->GetInterface(Runtime::TypeIds::DataModel::ICollection::GUID)));
    ASSERT_NE(unnamed, nullptr);
    state.Apply(m_Objects);
    EXPECT_TRUE(m_Items.m_CountsSet.empty());
    // Both counts arrive at the unnamed collection, in the order in which they were stored.
    EXPECT_EQ(unnamed->m_CountsSet, (std::vector<int>{7, 8}));
    EXPECT_STREQ(m_Label.GetValue(), "text");
}

TEST_F(CModelStateCaptureTest, PropertyValuesReadFromAStreamAreInitialisedOnce)
{
    DataModel::Objects::CCaptureCustomProperty property;
    property.GetInfo().SetName("prop");
    Add("prop", CreateCustomPropertyDynamicObject(&m_Context, &property, false, 0));
    CTestInitFactory factory;
    CModelState state(&factory);
    Tests::CTestXmlDataObject stored;
    // A handwritten record with one property. The class identifier in the type attribute selects
    // the value class to create, and n="7" becomes its number.
    const std::string record =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><state version=\"5\">") +
        "<properties pCount=\"1\"><p0 name=\"prop\"><value isNull=\"0\" type=\"" +
        CTestPropertyValue::kClassId + "\"><content n=\"7\"/></value></p0></properties></state>";
    ASSERT_TRUE(stored.LoadFromString(record.c_str(), Serialization::CXmlDataObject::kTerminatedText));
    ASSERT_TRUE(state.DeSerialize(stored));
    // Discards what reading the stream logged, so that only the events of Apply are compared.
    factory.m_Log.m_Events.clear();

    state.Apply(m_Objects);
    // The value is connected to the property before it is run; the initialisation needs this
    // order.
    EXPECT_EQ(factory.m_Log.m_Events, (std::vector<std::string>{"connect prop", "run 7"}));
    const auto* value = dynamic_cast<const CTestPropertyValue*>(&property.GetValue());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->m_Number, 7);
    EXPECT_TRUE(state.ArePropertyValuesInitialized());

    state.Apply(m_Objects);
    // The first Apply marked the values as initialised, so the second one logs nothing and the
    // count stays at 2.
    EXPECT_EQ(factory.m_Log.m_Events.size(), 2u);
}

TEST(CMetadataItemPersistentProxy, AsksOncePerInterfaceAndHandsBackWhatItGot)
{
    const char* const serializable = Runtime::TypeIds::Serialization::IValueSerializable::GUID;
    const char* const unknown = "{00000000-0000-0000-0000-000000000001}";
    CTestItemsMetadata metadata;
    metadata.Set("locked", 1);
    {
        AppEngine::CMetadataItemPersistentProxy proxy(&metadata, "locked");
        void* object = proxy.GetInterface(serializable);
        ASSERT_NE(object, nullptr);
        // The second request is answered with the stored object, so the item is asked only once.
        EXPECT_EQ(proxy.GetInterface(serializable), object);
        EXPECT_EQ(proxy.GetInterface(unknown), nullptr);
        // The const overload shares the same memory of answers. A refusal is remembered too: two
        // requests for the unknown interface leave its count at 1.
        EXPECT_EQ(static_cast<const AppEngine::CMetadataItemPersistentProxy&>(proxy).GetInterface(unknown),
                  nullptr);
        EXPECT_EQ(metadata.m_Created[serializable], 1);
        EXPECT_EQ(metadata.m_Created[unknown], 1);

        // A second proxy of the same item asks for itself.
        AppEngine::CMetadataItemPersistentProxy other(&metadata, "locked");
        EXPECT_NE(other.GetInterface(serializable), nullptr);
        EXPECT_EQ(metadata.m_Created[serializable], 2);
    }
    // Each proxy hands its object back when it is destroyed at the end of the block, which makes
    // two.
    EXPECT_EQ(metadata.m_Destroyed[serializable], 2);
    // A null answer is not handed back. count() is used because operator[] would itself insert the
    // key.
    EXPECT_EQ(metadata.m_Destroyed.count(unknown), 0u);
}
