/*
 * Checks the serializers behind model dynamic objects by storing one model object and reading the
 * result into another, or back into the same one. The tests run against a memory data object and
 * against XML, and a store class hides which of the two is in use. Reads take place on a complete
 * stream or through a view that makes it look incremental, because missing data resets the target
 * in the first case and leaves it alone in the second. For polymorphic values, static counters of
 * creations, clones and live objects show how the read target was obtained and that nothing is
 * left over. The counters are shared, so they have to be reset right before the step being
 * measured.
 */
#include "Morvane/DataModel/ModelValueSerializer.h"

#include "MetadataTestDoubles.h"
#include "ModelValueTestDoubles.h"
#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/DataModel/CCaptureCustomProperty.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/CDataModelPersistencyPolicy.h"
#include "Morvane/DataModel/CObjectsGroup.h"
#include "Morvane/DataModel/CObjectsGroupContentValueSerializer.h"
#include "Morvane/DataModel/ModelDynamicObjects.h"
#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/Serialization/CReadDataStreamAttribute.h"
#include "Morvane/Serialization/CWriteDataStreamAttribute.h"
#include "Morvane/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Morvane;
using namespace ModelValueTest;
using DataModel::Objects::CCaptureCurve;
using DataModel::Objects::CCaptureCustomProperty;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CCaptureString;

namespace
{

enum class StreamKind
{
    Memory,
    Xml,
};

// One stored state, written into a memory data object or an XML data object; the XML state is read
// back from its saved text. Reads see the stream complete or, through a view, incremental.
class CStore
{
public:
    // Sets up both stores whatever the kind; the other one simply stays unused. The attributes go
    // to both, since they carry the context a policy looks at.
    explicit CStore(StreamKind kind, const Containers::IConstNamedAttributes* attributes = nullptr)
        : m_Kind(kind), m_Attributes(attributes), m_Memory(attributes),
          m_Xml("R", Serialization::CXmlBaseDataObject::kAttributeLayout)
    {
        m_Xml.SetNamedAttributes(attributes);
    }

    Serialization::IWriteDataStream& Writer()
    {
        if (m_Kind == StreamKind::Memory)
        {
            return m_Memory;
        }
        return m_Xml;
    }

    // A serializer writes to a holder and does not know its own name. The holder binds the stream
    // and the name, which lets one serializer be stored under several names.
    bool Write(const Serialization::IValueSerialize& serializer, const char* name)
    {
        Serialization::CWriteDataStreamAttribute holder(Writer(), name);
        return serializer.Serialize(holder);
    }

    // Writes a record field by field, for states that no serializer here is asked to produce, such
    // as a content without a type.
    bool WriteFields(const char* name, std::function<bool(Serialization::IWriteDataStream&)> fields)
    {
        return Writer().WriteObject(name, CFieldsWriter(std::move(fields)));
    }

    // Makes the same choice for both kinds of store: the data is identical, and just the answer to
    // whether the stream is complete changes with the flag.
    bool Read(Serialization::IValueDeSerialize& deserializer, const char* name, bool incremental)
    {
        const Serialization::IReadDataStream& stream = Reader();
        // Built for complete reads too, but then left unused. It refers to the stream and must not
        // outlive this call.
        const CIncrementalView view(stream);
        const Serialization::CReadDataStreamAttribute holder(
            incremental ? static_cast<const Serialization::IReadDataStream&>(view) : stream, name);
        return deserializer.DeSerialize(holder);
    }

private:
    // For XML, each call saves to text and parses it again, so a read depends on what was really
    // written out and not on the tree in memory. A reference from an earlier call is no longer
    // valid after the next one.
    const Serialization::IReadDataStream& Reader()
    {
        if (m_Kind == StreamKind::Memory)
        {
            return m_Memory;
        }
        char* text = nullptr;
        m_Xml.SaveToString(text);
        const std::unique_ptr<char[]> owner(text);
        // Starts with a root name other than the saved one; the reads must find their data all the
        // same.
        m_Reloaded = std::make_unique<Serialization::CXmlDataObject>(
            "Other", Serialization::CXmlBaseDataObject::kAttributeLayout);
        // Set again on the new object, so that a policy sees the same context here as in the
        // memory store.
        m_Reloaded->SetNamedAttributes(m_Attributes);
        EXPECT_TRUE(m_Reloaded->LoadFromString(text, Serialization::CXmlDataObject::kTerminatedText));
        return *m_Reloaded;
    }

    StreamKind m_Kind;
    const Containers::IConstNamedAttributes* m_Attributes;
    Serialization::CMemDataObject m_Memory;
    Serialization::CXmlDataObject m_Xml;
    // Kept as a member because Reader returns a reference to it.
    std::unique_ptr<Serialization::CXmlDataObject> m_Reloaded;
};

class ModelValueSerializerTest : public ::testing::TestWithParam<StreamKind>
{
protected:
    // The counters are static and would otherwise carry numbers from one test, or from one kind of
    // stream, into the next.
    void SetUp() override
    {
        CFunctionA::s_Counts.Reset();
        CFunctionB::s_Counts.Reset();
        CNumberValue::s_Counts.Reset();
    }

    // The parameter is already set when the fixture is built, so it can be used in a member
    // initializer.
    CStore m_Store{GetParam()};
};

using ParamDeSerializer = ModelValueDeSerializer<ModelDynamicObjects::Param>;
using StringDeSerializer = ModelValueDeSerializer<ModelDynamicObjects::String>;
using CurveDeSerializer = ModelTypedValueDeSerializer<ModelDynamicObjects::Curve>;
using PropertyDeSerializer = ModelTypedValueDeSerializer<ModelDynamicObjects::CustomProperty>;

} // namespace

// Runs each test of the suite once per kind of store and names the runs after the kind.
INSTANTIATE_TEST_SUITE_P(Streams, ModelValueSerializerTest,
                         ::testing::Values(StreamKind::Memory, StreamKind::Xml),
                         [](const auto& info)
                         { return info.param == StreamKind::Memory ? "Memory" : "Xml"; });

// Follows one reader through its three outcomes: found, missing from a complete stream, and
// missing from an incremental one.
TEST_P(ModelValueSerializerTest, ParameterMissingFromACompleteStreamResetsToItsDefault)
{
    CCaptureParam source;
    // The maximum is set before the value, on both objects, so that 2, 3 and 5 all lie below it.
    source.GetInfo().SetMax(10);
    source.SetValue(3);
    ASSERT_TRUE(m_Store.Write(ModelValueSerializer<ModelDynamicObjects::ConstParam>(&source), "p"));

    CCaptureParam target;
    target.GetInfo().SetMax(10);
    target.GetInfo().SetDefault(2);
    target.SetValue(5);
    ParamDeSerializer reader(&target);
    EXPECT_TRUE(m_Store.Read(reader, "p", false));
    EXPECT_EQ(target.GetValue(), 3);

    // Put back to 5 before each missing read, so that a reset to 2 differs from a value left
    // alone.
    target.SetValue(5);
    EXPECT_FALSE(m_Store.Read(reader, "missing", false));
    EXPECT_EQ(target.GetValue(), 2);

    target.SetValue(5);
    // On an incremental stream the missing value counts as success and 5 stays.
    EXPECT_TRUE(m_Store.Read(reader, "missing", true));
    EXPECT_EQ(target.GetValue(), 5);
}

// A stored empty text is a value like any other and must not be taken for a missing one, which
// would bring in the default "fallback".
TEST_P(ModelValueSerializerTest, StringReadsSetTheTextAndAStoredEmptyText)
{
    CCaptureString source("hello");
    ASSERT_TRUE(m_Store.Write(ModelValueSerializer<ModelDynamicObjects::String>(&source), "s"));
    source.SetValue("");
    ASSERT_TRUE(m_Store.Write(ModelValueSerializer<ModelDynamicObjects::String>(&source), "empty"));

    CCaptureString target("before");
    target.GetInfo().SetDefault("fallback");
    StringDeSerializer reader(&target);
    EXPECT_TRUE(m_Store.Read(reader, "s", false));
    EXPECT_STREQ(target.GetValue(), "hello");
    EXPECT_TRUE(m_Store.Read(reader, "empty", false));
    EXPECT_STREQ(target.GetValue(), "");

    // The target still holds the text from the read before; a missing name on an incremental
    // stream must not change it.
    EXPECT_TRUE(m_Store.Read(reader, "missing", true));
    EXPECT_STREQ(target.GetValue(), "");
    EXPECT_FALSE(m_Store.Read(reader, "missing", false));
    EXPECT_STREQ(target.GetValue(), "fallback");
}

// Pins where the object that is read into comes from. With the reference mark, the current value
// is cloned first, and that clone is used if the stored type matches; otherwise a new object of
// the stored type is created.
TEST_P(ModelValueSerializerTest, CurveReadTargetFollowsTheStoredTypeAndTheReferenceMark)
{
    struct Case
    {
        const char* name;
        bool storedIsB;
        bool isReference;
        int expectedCreatedA;
        int expectedCreatedB;
        // Clones of the current function made by the read (the step before reading).
        int expectedClonesA;
    };
    // In the last row the clone of the current function is itself the read target, so nothing is
    // created. In the second row that clone has the wrong type, so one B is created on top of it.
    const Case cases[] = {
        {"other type", true, false, 0, 1, 0},
        {"other type, reference", true, true, 0, 1, 1},
        {"same type", false, false, 1, 0, 0},
        {"same type, reference", false, true, 0, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A store of its own for each row, so that the previous "c" cannot be read by mistake.
        CStore store(GetParam());
        {
            // One branch is cast to the common base, because the conditional operator finds no
            // common type for two unrelated function classes. The inner block removes the source
            // before live objects are counted.
            CCaptureCurve source(c.storedIsB ? static_cast<Math::IFunction*>(new CFunctionB(4))
                                             : new CFunctionA(4));
            ASSERT_TRUE(
                store.Write(ModelTypedValueSerializer<ModelDynamicObjects::ConstCurve>(&source), "c"));
        }
        auto metadata = std::make_shared<DataModelTest::CTestMetadata>();
        metadata->SetParam("is_reference", c.isReference ? 1 : 0);
        CCaptureCurve target(new CFunctionA(1));
        target.GetInfo().SetMetadata(metadata.get(), false);
        // Reset after the target got its first function, so that creating it is not charged to the
        // read. The live count expected below still covers it.
        CFunctionA::s_Counts.Reset();
        CFunctionB::s_Counts.Reset();

        CurveDeSerializer reader(&target);
        EXPECT_TRUE(store.Read(reader, "c", false));
        EXPECT_STREQ(target.GetValue().GetClassId(), c.storedIsB ? kFunctionBId : kFunctionAId);
        EXPECT_EQ(target.GetValue().GetValue(0), 4);
        EXPECT_EQ(CFunctionA::s_Counts.m_Created, c.expectedCreatedA);
        EXPECT_EQ(CFunctionB::s_Counts.m_Created, c.expectedCreatedB);
        // The capture object stores one clone of what was read.
        EXPECT_EQ(CFunctionA::s_Counts.m_Clones, c.expectedClonesA + (c.storedIsB ? 0 : 1));
        // Only the capture's own value is left: the clone and the read value are gone, the old value too.
        EXPECT_EQ(CFunctionA::s_Counts.m_Live, c.storedIsB ? 0 : 1);
        EXPECT_EQ(CFunctionB::s_Counts.m_Live, c.storedIsB ? 1 : 0);
    }
}

// The record has a content but no type. On an incremental stream the current value then supplies
// the type, and a clone of it is changed, so the property receives a new value and its old one is
// not edited in place.
TEST_P(ModelValueSerializerTest, IncrementalContentOnlyRecordUpdatesACloneOfTheCustomProperty)
{
    ASSERT_TRUE(m_Store.WriteFields(
        "p",
        [](Serialization::IWriteDataStream& stream)
        {
            return stream.WriteObject("content", CFieldsWriter([](Serialization::IWriteDataStream& content)
                                                               { return content.WriteInt("number", 8); }));
        }));

    CCaptureCustomProperty property;
    property.SetValue(CNumberValue(3));
    // Reset after the starting value of 3 is stored, so that cloning it does not count.
    CNumberValue::s_Counts.Reset();
    PropertyDeSerializer reader(&property);
    EXPECT_TRUE(m_Store.Read(reader, "p", true));

    const auto* value = static_cast<const CNumberValue*>(property.GetValue().GetInterface(kNumberValueId));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->m_Number, 8);
    // No new object is made, because no type was stored to create one from.
    EXPECT_EQ(CNumberValue::s_Counts.m_Created, 0);
    // The clone that was read and the capture's clone of it; only the latter is left.
    EXPECT_EQ(CNumberValue::s_Counts.m_Clones, 2);
    EXPECT_EQ(CNumberValue::s_Counts.m_Live, 1);
}

// The reference mark makes the reader clone the current curve before it finds the stored null, and
// it then has to drop that clone. With nothing to set, an incremental read keeps the curve with 1,
// while a complete one goes back to the default with 9. Both count as success.
TEST_P(ModelValueSerializerTest, StoredNullEmptiesTheTargetAndACompleteStreamResets)
{
    ASSERT_TRUE(
        m_Store.WriteFields("c", [](Serialization::IWriteDataStream& stream)
                            { return stream.WriteBool(Serialization::CTypeSerializer::kIsNullName, true); }));
    for (const bool incremental : {false, true})
    {
        SCOPED_TRACE(incremental ? "incremental" : "complete");
        auto metadata = std::make_shared<DataModelTest::CTestMetadata>();
        metadata->SetParam("is_reference", 1);
        CCaptureCurve target(new CFunctionA(1));
        target.GetInfo().SetMetadata(metadata.get(), false);
        target.GetInfo().SetDefaultCurve(CFunctionA(9));
        CFunctionA::s_Counts.Reset();

        CurveDeSerializer reader(&target);
        EXPECT_TRUE(m_Store.Read(reader, "c", incremental));
        EXPECT_EQ(target.GetValue().GetValue(0), incremental ? 1 : 9);
        // The clone the reader dropped is deleted: only the capture's value and the information's
        // default are left. A reset stores a clone of the default.
        EXPECT_EQ(CFunctionA::s_Counts.m_Live, 2);
        EXPECT_EQ(CFunctionA::s_Counts.m_Clones, incremental ? 1 : 2);
    }
}

// The initializer has to know its property before any value is read, and it has to run on a newly
// created value.
TEST_P(ModelValueSerializerTest, CustomPropertyInitializerIsConnectedBeforeTheReadAndPreparesNewValues)
{
    {
        CCaptureCustomProperty source;
        source.SetValue(CNumberValue(6));
        ASSERT_TRUE(
            m_Store.Write(ModelTypedValueSerializer<ModelDynamicObjects::ConstCustomProperty>(&source), "p"));
    }
    std::vector<std::string> log;
    CCaptureCustomProperty property;
    property.GetInfo().SetName("prop");
    {
        // The reader takes over the initializer; the inner block ends the reader, so that
        // "deleted" is in the log when it is checked.
        PropertyDeSerializer reader(&property, new CLogInitializer(&log));
        EXPECT_TRUE(m_Store.Read(reader, "p", false));
    }
    // The whole log is compared, so the order counts: connected with the property's name, run once
    // for the created value, then deleted.
    EXPECT_EQ(
        log, (std::vector<std::string>{"connect prop", std::string("execute ") + kNumberValueId, "deleted"}));
    const auto* value = static_cast<const CNumberValue*>(property.GetValue().GetInterface(kNumberValueId));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->m_Number, 6);
    // The mark is found on the value kept by the property, so the preparation was not lost on the
    // way from the read object.
    EXPECT_TRUE(value->m_Prepared);
}

namespace
{
// A group of two parameters (default 2, value 5); b is saved and loaded only in the "Undo" context.
struct CGroupFixture
{
    // Runs after all members are built, so the dynamic objects used below already exist. The
    // metadata is attached to b alone, and a takes part in any context.
    CGroupFixture()
    {
        for (CCaptureParam* param : {&m_A, &m_B})
        {
            param->GetInfo().SetMax(10);
            param->GetInfo().SetDefault(2);
            param->SetValue(5);
        }
        m_Metadata->SetString("persistence_context", "Undo");
        m_B.GetInfo().SetMetadata(m_Metadata.get(), false);
        m_Group.AddObject("a", m_ObjectA.get());
        m_Group.AddObject("b", m_ObjectB.get());
    }

    ModelDynamicObjectContext m_Context;
    std::shared_ptr<DataModelTest::CTestMetadata> m_Metadata =
        std::make_shared<DataModelTest::CTestMetadata>();
    CCaptureParam m_A;
    CCaptureParam m_B;
    // Wraps the parameter without owning it. The order of declaration matters: the group goes
    // first, then the dynamic objects, then the parameters, and the metadata after them.
    std::unique_ptr<Runtime::IDynamicObject> m_ObjectA{CreateParamDynamicObject(&m_Context, &m_A, false, 0)};
    std::unique_ptr<Runtime::IDynamicObject> m_ObjectB{CreateParamDynamicObject(&m_Context, &m_B, false, 0)};
    DataModel::CObjectsGroup m_Group;
};
} // namespace

// One object both writes and reads the group. Without a policy the context required by b is
// ignored, so both members are stored and restored.
TEST_P(ModelValueSerializerTest, GroupRoundTripsItsMembers)
{
    CGroupFixture fixture;
    fixture.m_A.SetValue(7);
    fixture.m_B.SetValue(8);
    CObjectsGroupContentValueDeSerializer serializer(&fixture.m_Group, nullptr);
    ASSERT_TRUE(m_Store.Write(serializer, "g"));

    // Both are changed to 1 first, so that 7 and 8 can come only from the store.
    fixture.m_A.SetValue(1);
    fixture.m_B.SetValue(1);
    EXPECT_TRUE(m_Store.Read(serializer, "g", false));
    EXPECT_EQ(fixture.m_A.GetValue(), 7);
    EXPECT_EQ(fixture.m_B.GetValue(), 8);
}

// A missing group is not skipped as a whole: its members are treated as if each were missing by
// itself, and the policy still has its say about them.
TEST_P(ModelValueSerializerTest, MissingGroupGivesEveryMemberItsMissingValueHandling)
{
    Containers::CNamedAttributes preset;
    // Differs from the "Undo" context that b asks for, so the policy keeps b out of the load.
    preset.SetValue("ApplicativeContext", "Preset");
    CStore store(GetParam(), &preset);
    // Puts some other data into the store, which then is not empty but holds no "g".
    store.Writer().WriteDouble("other", 1);

    for (const bool incremental : {false, true})
    {
        SCOPED_TRACE(incremental ? "incremental" : "complete");
        CGroupFixture fixture;
        CObjectsGroupContentValueDeSerializer reader(&fixture.m_Group,
                                                     &DataModel::CDataModelPersistencyPolicy::GetInstance());
        // The result equals the flag: the missing group is a failure on a complete stream and no
        // failure on an incremental one.
        EXPECT_EQ(store.Read(reader, "g", incremental), incremental);
        // a resets on a complete stream; b is not loaded in the stream's context, so it keeps its value.
        EXPECT_EQ(fixture.m_A.GetValue(), incremental ? 5 : 2);
        EXPECT_EQ(fixture.m_B.GetValue(), 5);
    }
    // The group fixtures ended with their loop rounds, so all their metadata items must be gone by
    // now.
    EXPECT_EQ(DataModelTest::CItemCounter::s_Alive, 0);
}
