/*
 * Checks how a sub-skin's saved data (a source type, a source text and a model state) is created,
 * stored and copied. The first test goes through the registered object factory. The others send
 * the data through an XML data object and back, first alone and then as a property value inside a
 * model state. Objects travel as untyped or interface pointers, so each test asks GetInterface for
 * the class identifier before it looks at the concrete data.
 */
#include "Morvane/SkinEngine/Widget/CSubSkinPersistentData.h"

#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/Runtime/TStaticFactory.h"
#include "Support/TestDataStreams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using namespace Morvane;
using AppEngine::CSubSkinPersistentData;
using DataModel::Objects::IDynamicPropertyValue;

// Both identifiers are matched with their letter case: the test below gets no object for a
// lower-case spelling of either one.
constexpr const char* kClassId = "{C01F507E-1AD7-494C-819F-CD269B04257B}";
constexpr const char* kInterfaceId = "{DED55871-A4C3-4ccf-856E-9EBFB0637FD9}";

// Builds a value whose three parts all differ from a fresh object, which has no parameters, so a
// part lost on the way shows up.
CSubSkinPersistentData Data(int type, const char* source, double level)
{
    CSubSkinPersistentData data;
    data.SetSourceType(type);
    data.SetSource(source);
    data.GetState().GetParams().emplace_back("level", level);
    return data;
}

TEST(CSubSkinPersistentDataTest, TheObjectsFactoryMakesItOnlyForItsOwnPairOfIdentifiers)
{
    // Nothing in this test registers the factory first. The lookup works because registration has
    // already happened during static initialization.
    Runtime::IObjectFactory* factory = Runtime::GetObjectFactory(kClassId, kInterfaceId);
    ASSERT_NE(factory, nullptr) << "registered at program start";
    struct Case
    {
        const char* classId;
        const char* interfaceId;
        bool made;
    };
    // Each refused row breaks one thing: the case of the class, the case of the interface, the
    // order of the two, or the presence of the interface.
    const Case cases[] = {
        {kClassId, kInterfaceId, true},
        {"{c01f507e-1ad7-494c-819f-cd269b04257b}", kInterfaceId, false},
        {kClassId, "{ded55871-a4c3-4ccf-856e-9ebfb0637fd9}", false},
        {kInterfaceId, kClassId, false},
        {kClassId, nullptr, false},
    };
    for (const Case& c : cases)
    {
        void* made = factory->Create(c.classId, c.interfaceId);
        EXPECT_EQ(made != nullptr, c.made) << c.classId << " " << (c.interfaceId != nullptr ? c.interfaceId : "null");
        // Create hands over ownership as a void pointer, so it is cast back to the interface it
        // was asked for before the delete. Deleting the null of a refused row does nothing.
        delete static_cast<IDynamicPropertyValue*>(made);
    }

    std::unique_ptr<IDynamicPropertyValue> fresh(
        static_cast<IDynamicPropertyValue*>(Runtime::CreateObject(kClassId, kInterfaceId)));
    // GetInterface returns an untyped pointer too. For the class identifier it has to be cast to
    // the class itself, not to the interface.
    const auto* data = static_cast<const CSubSkinPersistentData*>(fresh->GetInterface(kClassId));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetSourceType(), CSubSkinPersistentData::kFile);
    EXPECT_STREQ(data->GetSource(), "");
    EXPECT_TRUE(data->GetState().GetParams().empty());
    EXPECT_STREQ(fresh->GetClassId(), kClassId);
    EXPECT_EQ(fresh->GetInterface(kInterfaceId), nullptr) << "only the class identifier answers";
    EXPECT_EQ(fresh->GetInterface(nullptr), nullptr);

    auto& typed = Runtime::TStaticFactory<CSubSkinPersistentData, IDynamicPropertyValue>::factory;
    // This call must come while the unique_ptr still owns the object. Destroy refuses the wrong
    // interface and deletes nothing, so passing get() leads to no double delete.
    EXPECT_FALSE(typed.Destroy(kClassId, fresh.get())) << "another interface leaves the object alone";
    // Here release() gives up ownership first, because the factory now deletes the object.
    // Destroying null with the right interface, as on the next line, also counts as success.
    EXPECT_TRUE(typed.Destroy(kInterfaceId, fresh.release()));
    EXPECT_TRUE(typed.Destroy(kInterfaceId, nullptr));
    EXPECT_TRUE((Runtime::TStaticFactory<CSubSkinPersistentData, IDynamicPropertyValue>::registered));
    // The pair is refused because it is already taken, even though the factory offered is the very
    // one that holds it.
    EXPECT_FALSE(Runtime::RegisterObjectFactory(kClassId, kInterfaceId, &typed)) << "a second registration";
}

TEST(CSubSkinPersistentDataTest, ATextSourceIsWrittenAsAStringAndReadBackWithItsState)
{
    const CSubSkinPersistentData text = Data(CSubSkinPersistentData::kString, "<SKIN/>", 0.25);
    Tests::CTestXmlDataObject stored;
    ASSERT_TRUE(text.Serialize(stored));
    const std::string written = stored.Text();
    EXPECT_NE(written.find("srcType=\"string\""), std::string::npos) << written;
    // The markup in the source has to be escaped to fit in an attribute: "<SKIN/>" is written as
    // "&lt;SKIN/&gt;" and comes back unescaped below.
    EXPECT_NE(written.find("src=\"&lt;SKIN/&gt;\""), std::string::npos) << written;

    CSubSkinPersistentData read;
    ASSERT_TRUE(read.DeSerialize(stored));
    EXPECT_EQ(read.GetSourceType(), CSubSkinPersistentData::kString);
    EXPECT_STREQ(read.GetSource(), "<SKIN/>");
    ASSERT_EQ(read.GetState().GetParams().size(), 1u);
    // An exact comparison of doubles works here because 0.25 is a power of two and has a short,
    // exact decimal form.
    EXPECT_EQ(read.GetState().GetParams().front().m_Value, 0.25);

    // Never equal, so that a value set again always reaches the sub-skin.
    EXPECT_FALSE(text.IsEqual(text));
    // Clone returns a new object that the caller owns, hence the unique_ptr.
    const std::unique_ptr<IDynamicPropertyValue> clone(text.Clone());
    EXPECT_FALSE(clone->IsEqual(text));
    EXPECT_STREQ(static_cast<const CSubSkinPersistentData*>(clone->GetInterface(kClassId))->GetSource(), "<SKIN/>");
}

TEST(CSubSkinPersistentDataTest, AnUnknownTypeTextKeepsTheTypeAndMissingPartsFailACompleteRead)
{
    Tests::CTestXmlDataObject stored;
    ASSERT_TRUE(stored.LoadFromString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><state srcType=\"url\" src=\"a.xml\"/>",
                                      Serialization::CXmlDataObject::kTerminatedText));
    // Starts from kString, not the default kFile, so that a type kept from before can be told
    // apart from one reset to the default.
    CSubSkinPersistentData read = Data(CSubSkinPersistentData::kString, "old", 1);
    // A failed read is not rolled back. The source has already changed from "old" to "a.xml" when
    // the missing state makes the result false.
    EXPECT_FALSE(read.DeSerialize(stored)) << "no state";
    EXPECT_EQ(read.GetSourceType(), CSubSkinPersistentData::kString);
    EXPECT_STREQ(read.GetSource(), "a.xml");

    // The same gaps, no type and no state, are accepted once the stream is incremental. The object
    // is reused, so parts the stream leaves out have earlier values to keep.
    Tests::CTestXmlDataObject incremental(true);
    ASSERT_TRUE(incremental.LoadFromString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><state src=\"b.xml\"/>",
                                           Serialization::CXmlDataObject::kTerminatedText));
    EXPECT_TRUE(read.DeSerialize(incremental)) << "an incremental stream holds only what changed";
    EXPECT_STREQ(read.GetSource(), "b.xml");
}

TEST(CSubSkinPersistentDataTest, AModelStateHoldingOneIsReadBackIntoANewOne)
{
    AppEngine::CModelState state;
    state.GetProperties().emplace_back();
    state.GetProperties().back().m_Name = "sub.persistent_data";
    // The object made by Data dies at the end of this statement, so the property is given a heap
    // clone that outlives it.
    state.GetProperties().back().SetValue(Data(CSubSkinPersistentData::kFile, "skins/a.xml", 0.5).Clone());
    Tests::CTestXmlDataObject stored;
    ASSERT_TRUE(state.Serialize(stored));

    AppEngine::CModelState read;
    ASSERT_TRUE(read.DeSerialize(stored)) << stored.Text();
    ASSERT_EQ(read.GetProperties().size(), 1u);
    // The value comes back as the general interface. Asking it for the class identifier proves
    // that the reader made this concrete type and not some other property value.
    const IDynamicPropertyValue* value = read.GetProperties().front().GetValue();
    ASSERT_NE(value, nullptr);
    const auto* data = static_cast<const CSubSkinPersistentData*>(value->GetInterface(kClassId));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetSourceType(), CSubSkinPersistentData::kFile);
    EXPECT_STREQ(data->GetSource(), "skins/a.xml");
    ASSERT_EQ(data->GetState().GetParams().size(), 1u);
    EXPECT_EQ(data->GetState().GetParams().front().m_Value, 0.5);
}

} // namespace
