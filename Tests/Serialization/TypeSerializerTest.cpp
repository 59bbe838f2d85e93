/*
 * Checks how a polymorphic member travels through a stream: a null flag, a class identifier, and
 * content stored under a key made from that identifier. The reading tests feed literal XML to a
 * reader, then check the returned flag, the object the slot or holder ends up with, and the size
 * read into it. Slot readers work on a bare pointer and leave a successfully read object for the
 * test to delete, while holder readers follow the holder's ownership flag. The fixture compares
 * the count of live shapes before and after each of its tests, so a leaked or doubly deleted shape
 * fails there.
 */
#include "Morvane/Serialization/CTypeSerializer.h"

#include "Morvane/Core/TDynamicVector.h"
#include "Morvane/Serialization/CTypeDeSerializerTester.h"
#include "Morvane/Serialization/TOwnershipWithCloneTypeDeSerializer.h"
#include "Morvane/Serialization/TRuntimeDeSerializer.h"
#include "Morvane/Serialization/TVectorSerializer.h"
#include "ShapeTestTypes.h"
#include "Support/TestDataStreams.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace Morvane::Serialization;
using Morvane::Tests::CompactText;
using namespace SerializationTest;

namespace
{

// The root element is what XmlStream hands to the reader, so the body has to be a child of it for
// ReadObject("m") to find it.
std::string Member(const std::string& body)
{
    return "<R>" + body + "</R>";
}

// Serves both as input for the readers and as the exact text expected from the writer, so
// attribute order, quoting and the content element's name must match what CTypeSerializer
// produces.
std::string CircleMember(const char* size)
{
    return Member(std::string("<m isNull=\"0\" type=\"") + kCircleId + "\"><" + kCircleContentKey +
                  " size=\"" + size + "\"/></m>");
}

// Records the size of each shape it is run on, at the moment it runs.
class RecordCreated : public Morvane::Core::TIArgCommand<IShape*>
{
public:
    void Execute(IShape* shape) override
    {
        // A shape of another class is recorded as -1, which keeps the number of entries equal to
        // the number of calls.
        auto* circle = dynamic_cast<CCircle*>(shape);
        m_Sizes.push_back(circle != nullptr ? circle->m_Size : -1);
    }
    std::vector<double> m_Sizes;
};

class TypeSerializerTest : public ::testing::Test
{
protected:
    void SetUp() override { m_AliveBefore = IShape::s_Alive; }
    void TearDown() override
    {
        // Shapes local to a test body are already destroyed here, so the count matches again only
        // if each heap shape was deleted exactly once.
        EXPECT_EQ(IShape::s_Alive, m_AliveBefore) << "a reader leaked or lost a shape";
    }

    // Reads member "m" of the document into the slot.
    static bool ReadMember(const std::string& text, bool incremental, IShape*& slot,
                           Morvane::Core::TIArgCommand<IShape*>* onCreate = nullptr)
    {
        XmlStream stream(text.c_str(), incremental);
        // The reader gets the address of the caller's pointer, so a replaced or emptied slot is
        // visible to the test after the reader is gone.
        TRuntimeDeSerializer<IShape> reader(&slot, onCreate);
        return stream->ReadObject("m", reader);
    }

    int m_AliveBefore = 0;
};

} // namespace

TEST(CTypeSerializerKey, ContentKeyIsNameSafeBase64OfContentAndTheIdentifier)
{
    Morvane::Core::CCharString key;
    CTypeSerializer::MakeContentKey("{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}", key);
    // The key becomes an XML element name, so it has to start with a letter and avoid the '+', '/'
    // and '=' of ordinary Base64.
    EXPECT_STREQ(key, "Y29udGVudHs4M0E5RjZCMS0yMzYwLTQ0ZjItOUVBMi1DMEE3NUE0N0E1NTR9");
    for (const char* id : {"{EC7456EE-AA8C-421c-B49E-3E5CA6519665}", "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}",
                           "{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}"})
    {
        CTypeSerializer::MakeContentKey(id, key);
        // "content" has 7 characters and a braced identifier 38; these 45 bytes are 15 groups of
        // three, giving 15 * 4 = 60 characters and no padding.
        EXPECT_EQ(key.GetLength(), 60) << id;
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(key.GetString()[0])));
        for (const char* c = key; *c != 0; ++c)
        {
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(*c)) || *c == '.' || *c == '_')
                << key.GetString();
        }
    }
}

TEST_F(TypeSerializerTest, MembersAreWrittenTypeTagged)
{
    CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
    EXPECT_TRUE(object.WriteObject("m", CTypeSerializer(nullptr)));
    EXPECT_EQ(CompactText(object), kDeclaration + Member("<m isNull=\"1\"/>"));

    CCircle circle;
    circle.m_Size = 2;
    // Writing "m" again replaces the earlier element: the expected text holds a single "m" after
    // each of the three writes.
    EXPECT_TRUE(object.WriteObject("m", CTypeSerializer(&circle)));
    EXPECT_EQ(CompactText(object), kDeclaration + CircleMember("2"));

    // An object without a class identifier still counts as a successful write, but it leaves
    // neither a type nor any content, just the flag that it is not null.
    struct NoId : CCircle
    {
        const char* GetClassId() const override { return nullptr; }
    } noId;
    EXPECT_TRUE(object.WriteObject("m", CTypeSerializer(&noId)));
    EXPECT_EQ(CompactText(object), kDeclaration + Member("<m isNull=\"0\"/>"));
}

TEST_F(TypeSerializerTest, StoredNullEmptiesTheSlotWithoutDeletingItsObject)
{
    // The held shape lives on the stack, so a reader that deleted it would also upset the instance
    // count. Emptying the slot must merely drop the pointer.
    CCircle held;
    IShape* slot = &held;
    EXPECT_TRUE(ReadMember(Member("<m isNull=\"1\"/>"), false, slot));
    EXPECT_EQ(slot, nullptr);
}

TEST_F(TypeSerializerTest, SameClassIsReadIntoTheHeldObject)
{
    CCircle held;
    IShape* slot = &held;
    RecordCreated onCreate;
    EXPECT_TRUE(ReadMember(CircleMember("3"), false, slot, &onCreate));
    EXPECT_EQ(slot, &held);
    EXPECT_EQ(held.m_Size, 3);
    // No creation callback means the size went from its default 1 to 3 in the existing object, not
    // in a new one that happened to be equal.
    EXPECT_TRUE(onCreate.m_Sizes.empty());
}

TEST_F(TypeSerializerTest, OtherClassIsReplacedByANewObjectFromTheFactory)
{
    CSquare held;
    IShape* slot = &held;
    RecordCreated onCreate;
    EXPECT_TRUE(ReadMember(CircleMember("3"), false, slot, &onCreate));
    // This has to stop the test on failure, because the slot is deleted below and must not point
    // at the stack object by then.
    ASSERT_NE(slot, &held);
    auto* circle = dynamic_cast<CCircle*>(slot);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->m_Size, 3);
    // A new shape starts with size 1 and gets 3 from the content, so the recorded 1 fixes the
    // order: create, notify, read.
    EXPECT_EQ(onCreate.m_Sizes, std::vector<double>{1}) << "m_OnCreate runs before the content is read";
    delete slot;

    // An empty slot has no class to compare with, so the factory supplies the object, and the test
    // has to delete it.
    IShape* empty = nullptr;
    EXPECT_TRUE(ReadMember(CircleMember("4"), false, empty));
    ASSERT_NE(empty, nullptr);
    delete empty;
}

TEST_F(TypeSerializerTest, ContentUnderThePlainNameReadsBack)
{
    // The readers accept the literal element name "content" as well as the key derived from the
    // identifier.
    IShape* slot = nullptr;
    EXPECT_TRUE(ReadMember(
        Member(std::string("<m isNull=\"0\" type=\"") + kCircleId + "\"><content size=\"5\"/></m>"), false,
        slot));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(dynamic_cast<CCircle&>(*slot).m_Size, 5);
    delete slot;
}

TEST_F(TypeSerializerTest, FailuresLeaveNoObjectBehind)
{
    CCircle held;
    struct Case
    {
        std::string text;
        bool incremental;
        // What the slot must hold afterwards: the untouched object when the read fails before a
        // class is chosen, or null once the held circle has been given up for another class.
        IShape* expected;
    };
    const Case cases[] = {
        // No "isNull" on a complete stream: the slot is not touched.
        {Member(std::string("<m type=\"") + kCircleId + "\"><content size=\"5\"/></m>"), false, &held},
        // An unregistered class.
        {Member(std::string("<m isNull=\"0\" type=\"") + kUnknownId + "\"><content size=\"5\"/></m>"), false,
         nullptr},
        // A new object whose content is missing is deleted.
        {Member(std::string("<m isNull=\"0\" type=\"") + kSquareId + "\"/>"), false, nullptr},
        // No "type" on a complete stream.
        {Member("<m isNull=\"0\"><content size=\"5\"/></m>"), false, &held},
        // No sub-stream at all.
        {Member(""), false, &held},
    };
    for (const Case& c : cases)
    {
        // Each case starts from the held circle again, since some of the cases empty the slot.
        // That object is never deleted by the reader, as it is on the stack.
        IShape* slot = &held;
        EXPECT_FALSE(ReadMember(c.text, c.incremental, slot)) << c.text;
        EXPECT_EQ(slot, c.expected) << c.text;
    }
    // The temporary string may end with this statement because the XML document parses its own
    // copy of the text.
    XmlStream stream(CircleMember("1").c_str(), false);
    TRuntimeDeSerializer<IShape> noSlot(static_cast<IShape**>(nullptr));
    EXPECT_FALSE(stream->ReadObject("m", noSlot));
}

TEST_F(TypeSerializerTest, IncrementalStreamWithoutTypeAppliesTheContentToTheHeldObject)
{
    // An incremental stream may carry just what changed, so missing "isNull" and "type" mean that
    // the held object keeps its class and takes the content. With an empty slot there is nothing
    // to apply it to, and the read fails.
    CCircle held;
    IShape* slot = &held;
    EXPECT_TRUE(ReadMember(std::string("<R><m><") + kCircleContentKey + " size=\"7\"/></m></R>", true, slot));
    EXPECT_EQ(slot, &held);
    EXPECT_EQ(held.m_Size, 7);
    IShape* empty = nullptr;
    EXPECT_FALSE(ReadMember(std::string("<R><m><content size=\"7\"/></m></R>"), true, empty));
    EXPECT_EQ(empty, nullptr);
}

TEST_F(TypeSerializerTest, ReadersOfTheirOwnSlotSurviveVectorResizes)
{
    CCircle first;
    first.m_Size = 2;
    CSquare second;
    second.m_Size = 3;
    // The writers keep pointers to the shapes, so the shapes are declared first and outlive them.
    Morvane::Core::TDynamicVector<CTypeSerializer> writers(2);
    writers[0] = CTypeSerializer(&first);
    writers[1] = CTypeSerializer(&second);
    CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
    EXPECT_TRUE(object.WriteObject("list", TVectorSerializer<decltype(writers)>(&writers, "item")));

    CCircle held;
    // One primed reader meets a list of two items, which forces the vector to grow while reading.
    // Each reader here keeps its object pointer inside itself, so it must still refer to its own
    // slot after being moved to new storage.
    Morvane::Core::TDynamicVector<TRuntimeDeSerializer<IShape>> readers(1);
    readers[0].SetObject(&held);
    TDynamicVectorDeSerializer<decltype(readers)> list(&readers, "item");
    EXPECT_TRUE(object.ReadObject("list", list));
    ASSERT_EQ(readers.GetCount(), 2);
    EXPECT_EQ(readers[0].GetObject(), &held) << "the primed reader kept its object across the resize";
    EXPECT_EQ(held.m_Size, 2);
    auto* square = dynamic_cast<CSquare*>(readers[1].GetObject());
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->m_Size, 3);
    // Just the second reader had to create an object; the first one read into the stack circle.
    delete square;

    // Clearing the original must not reach the copy, which would happen if the copy still pointed
    // at the original's slot.
    TRuntimeDeSerializer<IShape> copy(readers[0]);
    readers[0].SetObject(nullptr);
    EXPECT_EQ(copy.GetObject(), &held) << "a copy reads into its own slot";
}

TEST_F(TypeSerializerTest, OwningHolderNeverModifiesABorrowedObject)
{
    CCircle borrowed;
    borrowed.m_Size = 2;
    {
        // Incremental without "type": the content goes into a clone that the holder then owns.
        Morvane::Core::TOwnershipWithClone<IShape> holder(&borrowed, false);
        XmlStream stream((std::string("<R><m><") + kCircleContentKey + " size=\"9\"/></m></R>").c_str(),
                         true);
        TOwnershipWithCloneTypeDeSerializer<IShape> reader(&holder);
        EXPECT_TRUE(stream->ReadObject("m", reader));
        // The clone starts with the borrowed size 2 and takes 9 from the stream. The holder
        // deletes it at the end of this block, before the fixture counts the shapes.
        ASSERT_NE(holder.Get(), &borrowed);
        EXPECT_TRUE(holder.IsOwned());
        EXPECT_EQ(dynamic_cast<CCircle&>(*holder.Get()).m_Size, 9);
        EXPECT_EQ(borrowed.m_Size, 2);
    }
    {
        // Complete stream of the same class: a new object.
        Morvane::Core::TOwnershipWithClone<IShape> holder(&borrowed, false);
        XmlStream stream(CircleMember("8").c_str(), false);
        TOwnershipWithCloneTypeDeSerializer<IShape> reader(&holder);
        EXPECT_TRUE(stream->ReadObject("m", reader));
        ASSERT_NE(holder.Get(), &borrowed);
        EXPECT_TRUE(holder.IsOwned());
        EXPECT_EQ(borrowed.m_Size, 2);
    }
    {
        // A failed read on a clone deletes the clone and leaves the holder as it was.
        Morvane::Core::TOwnershipWithClone<IShape> holder(&borrowed, false);
        XmlStream stream("<R><m/></R>", true);
        TOwnershipWithCloneTypeDeSerializer<IShape> reader(&holder);
        // On an incremental stream the read reports success although no content was applied, so
        // the result alone does not tell whether the object changed.
        EXPECT_TRUE(stream->ReadObject("m", reader)) << "the incremental flag";
        EXPECT_EQ(holder.Get(), &borrowed);
        EXPECT_FALSE(holder.IsOwned());
    }
}

TEST_F(TypeSerializerTest, OwningHolderReadsIntoOrReplacesItsOwnObject)
{
    auto* owned = new CCircle;
    Morvane::Core::TOwnershipWithClone<const IShape> holder(owned, true);
    {
        XmlStream stream(CircleMember("4").c_str(), false);
        TOwnershipWithCloneTypeDeSerializer<const IShape> reader(&holder);
        EXPECT_TRUE(stream->ReadObject("m", reader));
        // An owned object of the stored class is read in place: the address stays the same and the
        // size becomes 4.
        EXPECT_EQ(holder.Get(), owned);
        EXPECT_EQ(owned->m_Size, 4);
    }
    for (bool incremental : {false, true})
    {
        XmlStream stream(Member(std::string("<m isNull=\"0\" type=\"") + kUnknownId + "\"/>").c_str(),
                         incremental);
        TOwnershipWithCloneTypeDeSerializer<const IShape> reader(&holder);
        EXPECT_EQ(stream->ReadObject("m", reader), incremental);
        // Unlike a bare slot, which an unknown class empties, the holder keeps its object. The
        // incremental flag changes just the returned value.
        EXPECT_EQ(holder.Get(), owned) << "a failed read keeps the held object";
    }
    {
        XmlStream stream(Member("<m isNull=\"1\"/>").c_str(), false);
        TOwnershipWithCloneTypeDeSerializer<const IShape> reader(&holder);
        EXPECT_TRUE(stream->ReadObject("m", reader));
        // The stored null makes the holder delete its circle, so the owned pointer must not be
        // used from here on.
        EXPECT_EQ(holder.Get(), nullptr);
        EXPECT_TRUE(holder.IsOwned());
    }
}

TEST(CTypeDeSerializerTester, RecordsItsFlags)
{
    // On a complete stream both presence flags stay false even though the first text has both
    // attributes; they are recorded for incremental streams.
    struct Case
    {
        const char* text;
        bool incremental;
        bool hasIsNull;
        bool hasType;
    };
    const Case cases[] = {
        {"<R><m isNull=\"0\" type=\"x\"/></R>", false, false, false},
        {"<R><m isNull=\"0\" type=\"x\"/></R>", true, true, true},
        {"<R><m isNull=\"0\"/></R>", true, true, false},
        {"<R><m/></R>", true, false, false},
    };
    for (const Case& c : cases)
    {
        XmlStream stream(c.text, c.incremental);
        CTypeDeSerializerTester tester;
        EXPECT_FALSE(tester.m_Tested);
        EXPECT_TRUE(stream->ReadObject("m", tester));
        EXPECT_TRUE(tester.m_Tested);
        EXPECT_EQ(tester.m_IsIncremental, c.incremental);
        EXPECT_EQ(tester.m_HasIsNull, c.hasIsNull) << c.text;
        EXPECT_EQ(tester.m_HasType, c.hasType) << c.text;
    }
}
