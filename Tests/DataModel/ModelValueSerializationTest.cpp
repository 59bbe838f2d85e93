/*
 * Checks the functions that save, load, reset and classify a model value through its dynamic
 * object. A value is stored under its name, and the metadata items that qualify go into a record
 * with ".meta" added to that name; the persistency policy decides from metadata and stream context
 * what takes part. On loading, metadata is dealt with before the value, so a restored item can
 * change whether the value itself is read. Much of what is tested concerns absent data: a complete
 * stream resets what it lacks, an incremental one leaves it alone. Small test doubles count the
 * metadata items and provide groups and property values that are simple to compare.
 */
#include "Morvane/DataModel/ModelValueSerialization.h"

#include "MetadataTestDoubles.h"
#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/DataModel/CCaptureCustomProperty.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/CDataModelPersistencyPolicy.h"
#include "Morvane/DataModel/CEmptyDynamicPropertyValue.h"
#include "Morvane/DataModel/IObjectsGroup.h"
#include "Morvane/Runtime/CDynamicObjectsDictionary.h"
#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstring>
#include <memory>
#include <string>

using namespace Morvane;
using DataModel::CDataModelPersistencyPolicy;
using DataModelTest::CItemCounter;
using DataModelTest::CTestMetadata;
using DataModelTest::CTestParam;

namespace
{

// The shared policy object. Tests pass nullptr in its place to have values handled without any
// policy.
const DataModel::IDataModelPersistencyPolicy* Policy()
{
    return &CDataModelPersistencyPolicy::GetInstance();
}

// Gives the saved XML without its declaration, so that expectations can start at the root: "<?xml
// ...?><R/>" becomes "<R/>".
std::string Compact(const Serialization::CXmlDataObject& xml)
{
    char* text = nullptr;
    xml.SaveToString(text);
    // SaveToString hands back an allocated array through its argument; this holder frees it on
    // return.
    const std::unique_ptr<char[]> owner(text);
    const char* body = std::strstr(text, "?>");
    // Adds 2 to step over "?>" itself. The std::string is built before the holder frees the array,
    // so the result does not point into it. Text without a declaration is returned whole.
    return body != nullptr ? body + 2 : text;
}

// A stream over the root of a literal document in the attribute layout.
class XmlStream
{
public:
    // Parses first, because the stream is built on the root element inside the parsed document.
    // The incremental flag tells the stream to report itself as partial, so that missing data
    // means no change.
    XmlStream(const char* text, bool incremental,
              const Containers::IConstNamedAttributes* attributes = nullptr)
    {
        m_Document.Parse(text);
        m_Stream = std::make_unique<Serialization::CXmlBaseDataObject>(
            m_Document.FirstChildElement(), Serialization::CXmlBaseDataObject::kAttributeLayout, attributes,
            incremental);
    }
    Serialization::CXmlBaseDataObject& operator*() { return *m_Stream; }

private:
    // Declared before the stream, so it is destroyed after it; the stream refers to an element
    // that this document owns.
    tinyxml2::XMLDocument m_Document;
    std::unique_ptr<Serialization::CXmlBaseDataObject> m_Stream;
};

// Every metadata item object made during a test is deleted by its end.
class ModelValueTest : public ::testing::Test
{
protected:
    // Runs after the locals of the test body are gone, so an item still alive here was leaked or
    // is held by a cycle.
    void TearDown() override { EXPECT_EQ(CItemCounter::s_Alive, 0); }
};

} // namespace

TEST_F(ModelValueTest, MetadataRecordPrecedesTheValueAndNestsItemMetadata)
{
    auto metadata = CTestMetadata::Standard();
    auto itemMetadata = std::make_shared<CTestMetadata>();
    itemMetadata->SetParam("persistent", 1);
    metadata->Find("read_only")->m_Metadata = itemMetadata;
    metadata->SetString("lock_context", "Undo");
    CTestParam value(metadata, 0.5);

    // The named-element layout keeps the order of the writes visible.
    Serialization::CXmlDataObject xml("R", Serialization::CXmlBaseDataObject::kNamedElementLayout);
    // With no policy given, nothing is filtered and all items show up in the record.
    EXPECT_TRUE(DataModel::SerializeModelValue(xml, "v", value.m_Object, nullptr));
    EXPECT_EQ(Compact(xml),
              "<R><v.meta><locked>0</locked><persistent>1</persistent>"
              "<read_only.meta><persistent>1</persistent></read_only.meta><read_only>0</read_only>"
              "<is_reference>0</is_reference><lock_context>Undo</lock_context></v.meta>"
              "<v>0.5</v></R>");
}

// An empty record is not written at all. In this context the policy lets the lone "locked" item
// through neither for saving nor for loading.
TEST_F(ModelValueTest, MetadataRecordIsLeftOutWhenNoItemQualifies)
{
    auto metadata = std::make_shared<CTestMetadata>();
    metadata->SetParam("locked", 1);
    CTestParam value(metadata);
    Containers::CNamedAttributes preset;
    // The context travels with the stream as a named attribute, so the same value can be treated
    // differently depending on where it is stored.
    preset.SetValue("ApplicativeContext", "Preset");

    Serialization::CMemDataObject saved(&preset);
    EXPECT_TRUE(DataModel::SerializeModelValue(saved, "v", value.m_Object, Policy()));
    EXPECT_FALSE(saved.Exists("v.meta"));
    EXPECT_TRUE(saved.Exists("v"));

    // Nothing qualifies for loading either: the record is not looked for, the value still loads.
    Serialization::CMemDataObject source(&preset);
    source.WriteDouble("v", 3);
    EXPECT_TRUE(DataModel::DeSerializeModelValue(source, "v", value.m_Object, Policy()));
    // Stays 1: an item that does not qualify for loading is not reset by a missing record either,
    // unlike the items in the next test.
    EXPECT_EQ(value.m_Metadata->Find("locked")->m_Number, 1);
}

// Shows why metadata has to be loaded before the value. The stream holds v=3 but no record. When
// it is complete, "persistent" goes back to its default 1 and the value may then be read, giving
// 3. When it is incremental, "persistent" stays 0, so the value is skipped and keeps 0.5. Both
// calls succeed.
TEST_F(ModelValueTest, MissingMetadataRecordResetsTheItemsOnlyOnACompleteStream)
{
    for (const bool incremental : {false, true})
    {
        auto metadata = CTestMetadata::Standard();
        // The second argument is the current value and the third the default. The two differ for
        // both items, so a reset can be told from no change.
        metadata->SetParam("persistent", 0, 1);
        metadata->SetParam("locked", 1, 0);
        CTestParam value(metadata, 0.5);

        XmlStream stream("<R v=\"3\"/>", incremental);
        EXPECT_TRUE(DataModel::DeSerializeModelValue(*stream, "v", value.m_Object, Policy()));
        if (incremental)
        {
            EXPECT_EQ(metadata->Find("persistent")->m_Number, 0);
            EXPECT_EQ(metadata->Find("locked")->m_Number, 1);
            EXPECT_EQ(value.Value(), 0.5);
        }
        else
        {
            EXPECT_EQ(metadata->Find("persistent")->m_Number, 1);
            EXPECT_EQ(metadata->Find("locked")->m_Number, 0);
            EXPECT_EQ(value.Value(), 3);
        }
    }
}

// Separates failure from a deliberate skip. An object that offers no serializers is a failure,
// while a value the policy excludes counts as success and leaves the stream untouched.
TEST_F(ModelValueTest, ValuesNeedTheirSerializersAndSkippedValuesAreNoFailure)
{
    Runtime::CDynamicObject bare;
    Serialization::CMemDataObject stream;
    EXPECT_FALSE(DataModel::SerializeModelValue(stream, "v", bare, Policy()));
    EXPECT_FALSE(DataModel::DeSerializeModelValue(stream, "v", bare, Policy()));
    EXPECT_FALSE(stream.Exists("v"));

    auto metadata = CTestMetadata::Standard();
    // A "persistent" item of 0 makes the policy leave the value out.
    metadata->SetParam("persistent", 0);
    CTestParam skipped(metadata, 0.5);
    EXPECT_TRUE(DataModel::SerializeModelValue(stream, "v", skipped.m_Object, Policy()));
    EXPECT_FALSE(stream.Exists("v"));
    EXPECT_TRUE(DataModel::DeSerializeModelValue(stream, "v", skipped.m_Object, Policy()));
    // No read was made, so the skip is decided before the value's own deserializer is used.
    EXPECT_EQ(skipped.m_Reads, 0);

    // Without a policy the same value is saved and loaded.
    EXPECT_TRUE(DataModel::SerializeModelValue(stream, "v", skipped.m_Object, nullptr));
    EXPECT_TRUE(stream.Exists("v"));
    // Moves the value away from the stored 0.5, so that the load below has something to restore.
    skipped.Set(1);
    EXPECT_TRUE(DataModel::DeSerializeModelValue(stream, "v", skipped.m_Object, nullptr));
    EXPECT_EQ(skipped.Value(), 0.5);

    // A value read fails on a complete stream that lacks it, after resetting to the default.
    Serialization::CMemDataObject empty;
    // A missing value is reported as a failure, but the target does not keep its old 0.5: it ends
    // at its default of 0.25.
    EXPECT_FALSE(DataModel::DeSerializeModelValue(empty, "v", skipped.m_Object, nullptr));
    EXPECT_EQ(skipped.Value(), 0.25);
}

// One entry that cannot be handled must not keep the others from being saved or loaded. The
// failing entry sits between two good ones, so stopping early would lose "c".
TEST_F(ModelValueTest, DictionaryEntriesAreAllHandledEvenAfterAFailure)
{
    CTestParam first(CTestMetadata::Standard(), 1);
    Runtime::CDynamicObject bare;
    // Made without metadata, which is why no "c.meta" is expected below.
    CTestParam last(nullptr, 2);
    Runtime::CDynamicObjectsDictionary dictionary;
    // The flag false leaves ownership with the locals of this test.
    dictionary.Add("a", &first.m_Object, false);
    dictionary.Add("b", &bare, false);
    dictionary.Add("c", &last.m_Object, false);

    Serialization::CMemDataObject stream;
    EXPECT_FALSE(DataModel::SerializeDictionaryValues(stream, dictionary, Policy()));
    EXPECT_TRUE(stream.Exists("a"));
    EXPECT_TRUE(stream.Exists("a.meta"));
    EXPECT_TRUE(stream.Exists("c"));
    EXPECT_FALSE(stream.Exists("c.meta"));

    first.Set(5);
    last.Set(5);
    // The result is still false because of "b", although both other values come back from the
    // stream as 1 and 2.
    EXPECT_FALSE(DataModel::DeSerializeDictionaryValues(stream, dictionary, Policy()));
    EXPECT_EQ(first.Value(), 1);
    EXPECT_EQ(last.Value(), 2);

    // With the failing entry gone both calls succeed, so "b" alone caused the earlier results.
    dictionary.Remove("b");
    EXPECT_TRUE(DataModel::SerializeDictionaryValues(stream, dictionary, Policy()));
    EXPECT_TRUE(DataModel::DeSerializeDictionaryValues(stream, dictionary, Policy()));
}

// An object may offer several interfaces, yet it has one kind, chosen by a fixed order of
// precedence. A writable interface alone gives no kind.
TEST(ModelValueKind, IsTheFirstReadOnlyInterfaceOffered)
{
    namespace Ids = Runtime::TypeIds::DataModel;
    struct Case
    {
        std::vector<const char*> offered;
        const char* kind;
    };
    // In the rows with two interfaces, the expected one is added second, so a result that merely
    // followed the order of adding would fail. Together they place curve before surface, surface
    // before custom property and custom property before group.
    const Case cases[] = {
        {{}, nullptr},
        {{Ids::ICaptureParam::GUID}, nullptr},
        {{Ids::IConstObjectsGroup::GUID, Ids::IConstCaptureParam::GUID}, Ids::IConstCaptureParam::GUID},
        {{Ids::IConstCaptureCustomProperty::GUID, Ids::IConstCaptureString::GUID},
         Ids::IConstCaptureString::GUID},
        {{Ids::IConstCaptureSurface::GUID, Ids::IConstCaptureCurve::GUID}, Ids::IConstCaptureCurve::GUID},
        {{Ids::IConstCaptureCustomProperty::GUID, Ids::IConstCaptureSurface::GUID},
         Ids::IConstCaptureSurface::GUID},
        {{Ids::IConstObjectsGroup::GUID, Ids::IConstCaptureCustomProperty::GUID},
         Ids::IConstCaptureCustomProperty::GUID},
        {{Ids::IConstObjectsGroup::GUID}, Ids::IConstObjectsGroup::GUID},
    };
    int anything = 0;
    for (const Case& c : cases)
    {
        Runtime::CDynamicObject object;
        for (const char* id : c.offered)
        {
            // An int serves as every implementation, because asking for the kind must look at
            // which identifiers are present and never use the object behind them.
            object.AddInterface(new Core::TOwnership<int>(&anything, false), id);
        }
        // The kind may be null, so the failure message replaces it with a word.
        EXPECT_EQ(DataModel::GetModelValueTypeInfo(object), c.kind) << (c.kind != nullptr ? c.kind : "none");
    }
}

namespace
{

// A custom property value that is not empty.
class CTaggedValue : public DataModel::Objects::IDynamicPropertyValue
{
public:
    void* GetInterface(const char*) override { return nullptr; }
    const void* GetInterface(const char*) const override { return nullptr; }
    IDynamicPropertyValue* Clone() const override { return new CTaggedValue(); }
    // Compares by type alone: two of these are equal, and none equals the empty value that a reset
    // is expected to leave behind.
    bool IsEqual(const IDynamicPropertyValue& other) const override
    {
        return dynamic_cast<const CTaggedValue*>(&other) != nullptr;
    }
    const char* GetClassId() const override { return "{00000000-0000-0000-0000-00000000000A}"; }
    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
};

// A group over a dictionary of members, with nothing but the members.
class CTestGroup : public virtual DataModel::IObjectsGroup
{
public:
    // Offers this object through its own dynamic object, under the writable group identifier
    // alone. The flag false matters, since the dynamic object is a member and would otherwise
    // delete the group that contains it. The explicit interface type fixes which base address is
    // stored.
    CTestGroup()
    {
        m_Object.AddInterface(new Core::TOwnership<DataModel::IObjectsGroup>(this, false),
                              Runtime::TypeIds::DataModel::IObjectsGroup::GUID);
    }
    void Disconnect() override { m_Members.Clear(); }
    Core::IEventProvider& GetValueChangedEvent() const override { return m_Events; }
    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_Events; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_Events; }
    bool IsCaptured() const override { return false; }
    void BeginCapture() override {}
    void EndCapture() override {}
    const DataModel::IConstObjectInfo& GetInfo() const override { return m_Info; }
    const DataModel::IConstObjectInfo& GetInfo() override { return m_Info; }
    const Runtime::IConstDynamicObjectsDictionary& GetObjects() const override { return m_Members; }
    Runtime::IDynamicObjectsDictionary& GetObjects() override { return m_Members; }
    // Members are added without ownership, so the test has to keep them alive as long as the
    // group.
    bool AddObject(const char* alias, Runtime::IDynamicObject* object) override
    {
        return m_Members.Add(alias, object, false);
    }

    // Public because the reset function takes dynamic objects and not groups; nesting also adds
    // this object to another group.
    Runtime::CDynamicObject m_Object;

private:
    Runtime::CDynamicObjectsDictionary m_Members;
    DataModel::CObjectInfo m_Info;
    // Serves all three event getters, and is mutable because those getters are const.
    mutable Core::CEventProvider m_Events;
};

// The interface type is to be spelled out at the call for derived objects, so that the pointer is
// converted to that base before it is stored without its type.
template <class I>
void Offer(Runtime::CDynamicObject& object, I* implementation, const char* interfaceId)
{
    object.AddInterface(new Core::TOwnership<I>(implementation, false), interfaceId);
}

} // namespace

// A reset works on writable interfaces and walks into groups, here two levels deep. A member that
// has nothing to reset does not make the whole group fail.
TEST(ModelValueReset, ResetsEachValueKindToItsDefaultAndGroupsMemberByMember)
{
    namespace Ids = Runtime::TypeIds::DataModel;
    using DataModel::TICaptureObject;

    CTestParam param(nullptr, 3, 0.25);

    DataModel::Objects::CCaptureString text("words");
    Runtime::CDynamicObject textObject;
    Offer<TICaptureObject<const char*, DataModel::Objects::IConstStringInfo>>(textObject, &text,
                                                                              Ids::ICaptureString::GUID);

    DataModel::Objects::CCaptureCustomProperty property;
    // Starts from a value that is not empty, otherwise the comparison after the reset would hold
    // without any work being done.
    property.SetValue(CTaggedValue());
    Runtime::CDynamicObject propertyObject;
    Offer<TICaptureObject<const DataModel::Objects::IDynamicPropertyValue&,
                          DataModel::Objects::IConstCustomPropertyInfo>>(propertyObject, &property,
                                                                         Ids::ICaptureCustomProperty::GUID);

    // Only read-only interfaces, or a curve: nothing to reset.
    int anything = 0;
    Runtime::CDynamicObject curveObject;
    // The implementation is just an int, so a reset that tried to use either interface as the real
    // thing would break here.
    Offer<int>(curveObject, &anything, Ids::ICaptureCurve::GUID);
    Offer<int>(curveObject, &anything, Ids::IConstCaptureParam::GUID);

    // The groups are declared after their members and so are destroyed first, while the objects
    // they point to still exist.
    CTestGroup inner;
    inner.AddObject("text", &textObject);
    inner.AddObject("property", &propertyObject);
    CTestGroup outer;
    outer.AddObject("param", &param.m_Object);
    outer.AddObject("inner", &inner.m_Object);
    outer.AddObject("curve", &curveObject);

    EXPECT_TRUE(DataModel::ResetModelValue(outer.m_Object));
    EXPECT_EQ(param.Value(), 0.25);
    EXPECT_STREQ(text.GetValue(), "");
    EXPECT_TRUE(property.GetValue().IsEqual(DataModel::Objects::CEmptyDynamicPropertyValue()));
    // Asked for alone, the curve reports that nothing was reset, although the group holding it
    // reported success above.
    EXPECT_FALSE(DataModel::ResetModelValue(curveObject));

    // A single value outside any group is reset in the same way, from 3 back to 0.25.
    param.Set(3);
    EXPECT_TRUE(DataModel::ResetModelValue(param.m_Object));
    EXPECT_EQ(param.Value(), 0.25);
}

// Both questions are answered by comparing a metadata number with zero. A missing item counts as
// no.
TEST_F(ModelValueTest, ReadOnlyAndReferenceAnswerWhetherTheItemIsAboveZero)
{
    struct Case
    {
        bool hasItem;
        double value;
        bool above;
    };
    // The value 0.5 gives yes and -1 gives no, so the rule is neither "at least 1" nor "not zero".
    const Case cases[] = {
        {false, 0, false}, {true, 0, false}, {true, -1, false}, {true, 0.5, true}, {true, 1, true}};
    for (const char* item : {"read_only", "is_reference"})
    {
        for (const Case& c : cases)
        {
            auto metadata = std::make_shared<CTestMetadata>();
            if (c.hasItem)
            {
                metadata->SetParam(item, c.value);
            }
            // Receives a plain pointer, so the metadata is declared first and outlives the
            // information object.
            DataModel::CObjectInfo info(nullptr, nullptr, metadata.get());
            const bool answer = std::strcmp(item, "read_only") == 0 ? DataModel::IsReadOnlyObject(info)
                                                                    : DataModel::IsReferenceTypeObject(info);
            EXPECT_EQ(answer, c.above) << item << " " << c.value;
        }
    }
    // An information object built without metadata must answer no as well.
    EXPECT_FALSE(DataModel::IsReadOnlyObject(DataModel::CObjectInfo()));
}
