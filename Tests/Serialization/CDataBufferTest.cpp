/*
 * Checks a buffer that holds one value of one kind at a time, through its typed writes, reads,
 * comparisons and saved form. The tests fill it with the Write methods and then look at the type,
 * size and value it reports. Serialize saves it to an XML or in-memory stream and DeSerialize
 * brings it back, with a result that depends on whether the stream is complete or incremental.
 * CFunctionSerializer and LambdaDeSerialize wrap lambdas, so nested objects need no class of their
 * own. The tests build their own buffers and pass none on to each other.
 */
#include "Morvane/Serialization/CDataBuffer.h"

#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/Runtime/TStaticFactory.h"
#include "Morvane/Serialization/CMemDataObject.h"
#include "ShapeTestTypes.h"
#include "Support/TestDataStreams.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

using namespace Morvane::Serialization;
using Morvane::Tests::CFunctionSerializer;
using Morvane::Tests::CompactText;
using SerializationTest::kDeclaration;
using SerializationTest::LambdaDeSerialize;
using SerializationTest::XmlStream;

namespace
{

constexpr char kBufferId[] = "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}";

// The saved form of a buffer under the element name "k", in the compact attribute layout.
std::string SavedForm(const CDataBuffer& buffer)
{
    CXmlDataObject xml("k", CXmlBaseDataObject::kAttributeLayout);
    buffer.Serialize(xml);
    // The declaration is cut off by length without being compared, so the text has to start with
    // kDeclaration for the expected forms to line up.
    return CompactText(xml).substr(std::strlen(kDeclaration));
}

} // namespace

TEST(CDataBuffer, ReadsSucceedOnlyForTheKindHeldAndLeaveOutValuesOtherwise)
{
    CDataBuffer buffer;
    buffer.WriteInt(7);

    // The start value -1 differs from both the held 7 and a zeroed result, so a failed read that
    // wrote to its argument would show. The 64-bit read fails as well: no widening takes place,
    // although 7 would fit.
    double real = -1;
    EXPECT_FALSE(buffer.ReadDouble(real));
    EXPECT_EQ(real, -1);
    std::int64_t wide = -1;
    EXPECT_FALSE(buffer.ReadInt64(wide));
    EXPECT_EQ(wide, -1);
    char* text = nullptr;
    EXPECT_FALSE(buffer.ReadString(text));
    EXPECT_EQ(text, nullptr);
    LambdaDeSerialize never([](const IReadDataStream&) { return true; });
    EXPECT_FALSE(buffer.ReadObject(never));

    std::int32_t value = 0;
    EXPECT_TRUE(buffer.ReadInt(value));
    EXPECT_EQ(value, 7);
}

TEST(CDataBuffer, EachWriteSetsTypeAndSizeWhateverWasHeldBefore)
{
    const char bytes[3] = {1, 2, 3};
    CFunctionSerializer empty([](IWriteDataStream&) { return true; });
    struct Case
    {
        const char* what;
        std::function<void(CDataBuffer&)> write;
        CDataBuffer::Type type;
        // Size in bytes as the buffer counts it: text includes its terminator, so "abc" gives 3 +
        // 1 = 4, while null text gives 0.
        std::int32_t size;
    };
    const Case cases[] = {
        {"bool", [](CDataBuffer& b) { b.WriteBool(true); }, CDataBuffer::kBool, 1},
        {"int", [](CDataBuffer& b) { b.WriteInt(1); }, CDataBuffer::kInt32, 4},
        {"int64", [](CDataBuffer& b) { b.WriteInt64(1); }, CDataBuffer::kInt64, 8},
        {"float", [](CDataBuffer& b) { b.WriteFloat(1); }, CDataBuffer::kFloat32, 4},
        {"double", [](CDataBuffer& b) { b.WriteDouble(1); }, CDataBuffer::kFloat64, 8},
        {"text", [](CDataBuffer& b) { b.WriteString("abc"); }, CDataBuffer::kString, 4},
        {"null text", [](CDataBuffer& b) { b.WriteString(nullptr); }, CDataBuffer::kString, 0},
        {"bytes", [&](CDataBuffer& b) { b.WriteBytes(bytes, 3); }, CDataBuffer::kBytes, 3},
        {"object", [&](CDataBuffer& b) { b.WriteObject(empty); }, CDataBuffer::kObject,
         CDataBuffer::kObjectSize},
    };
    // Nine cases are paired with nine, 81 runs with a fresh buffer in each, including a case
    // followed by itself. A size left over from the first write would show after the second, for
    // example 8 from an int64 before a bool of size 1.
    for (const Case& before : cases)
    {
        for (const Case& after : cases)
        {
            CDataBuffer buffer;
            before.write(buffer);
            after.write(buffer);
            EXPECT_EQ(buffer.GetType(), after.type) << before.what << " then " << after.what;
            EXPECT_EQ(buffer.GetSize(), after.size) << before.what << " then " << after.what;
        }
    }
}

TEST(CDataBuffer, NullStringReadsBackAsNullAndIsSavedAsAString)
{
    CDataBuffer buffer;
    buffer.WriteString(nullptr);
    // A non-null start value that is never dereferenced; it shows that ReadString stores null
    // rather than leaving the pointer alone.
    char* text = reinterpret_cast<char*>(&buffer);
    EXPECT_TRUE(buffer.ReadString(text));
    EXPECT_EQ(text, nullptr);

    CMemDataObject saved;
    EXPECT_TRUE(buffer.Serialize(saved));
    char* value = reinterpret_cast<char*>(&buffer);
    EXPECT_TRUE(saved.ReadString("value", value));
    EXPECT_EQ(value, nullptr);
}

TEST(CDataBuffer, ByteBlocksHonourTheCallersBufferSize)
{
    CDataBuffer empty;
    empty.WriteBytes(nullptr, 0);
    // The size goes in as the room available and comes out as the length held: 55 becomes 0, and
    // with nothing to copy the target may be null.
    std::uint32_t size = 55;
    EXPECT_TRUE(empty.ReadBytesInto(nullptr, size));
    EXPECT_EQ(size, 0u);
    void* data = &size;
    std::int32_t count = 5;
    EXPECT_TRUE(empty.ReadBytes(data, count));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(count, 0);

    const unsigned char ten[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    CDataBuffer block;
    block.WriteBytes(ten, 10);
    unsigned char target[10] = {};
    // One byte short: 9 is less than the 10 held, so the call fails and sets size to 10, which
    // tells the caller how much room a second try needs.
    size = 9;
    EXPECT_FALSE(block.ReadBytesInto(target, size));
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(target[0], 0);
    EXPECT_EQ(target[9], 0);
    size = 10;
    EXPECT_TRUE(block.ReadBytesInto(target, size));
    EXPECT_EQ(std::memcmp(target, ten, 10), 0);

    // A block that would be read past is refused and the buffer keeps its value.
    EXPECT_FALSE(block.WriteBytes(ten, -1));
    // Null is refused here because the count is 4, whereas null with 0 was accepted above.
    EXPECT_FALSE(block.WriteBytes(nullptr, 4));
    EXPECT_TRUE(block.EqualsBytes(ten, 10));
}

TEST(CDataBuffer, ObjectWrittenTwiceMergesIntoTheSameNestedObject)
{
    CDataBuffer buffer;
    CFunctionSerializer first([](IWriteDataStream& s) { return s.WriteInt("a", 1) && s.WriteInt("b", 2); });
    // Rewrites one of the two entries and then reports failure. This separates merging from
    // replacing: a cleared object would lose "a", and a rolled-back one would still have 2 in "b".
    CFunctionSerializer second(
        [](IWriteDataStream& s)
        {
            s.WriteInt("b", 20);
            return false;
        });
    EXPECT_TRUE(buffer.WriteObject(first));
    // A failing Serialize still reports true, and what it wrote stays.
    EXPECT_TRUE(buffer.WriteObject(second));

    std::int32_t a = 0;
    std::int32_t b = 0;
    LambdaDeSerialize read([&](const IReadDataStream& s) { return s.ReadInt("a", a) && s.ReadInt("b", b); });
    EXPECT_TRUE(buffer.ReadObject(read));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 20);
}

TEST(CDataBuffer, SavedFormNamesTheTypeAndWritesTheValueByKind)
{
    // Base64 splits these 24 bits into 62, 63, 60 and 0, which are '+', '/', '8' and 'A'. Three
    // bytes fill four characters exactly, so there is no '=' padding.
    const unsigned char bytes[3] = {0xFB, 0xFF, 0x00};
    CFunctionSerializer nested([](IWriteDataStream& s) { return s.WriteBool("x", true); });
    struct Case
    {
        std::function<void(CDataBuffer&)> write;
        // The whole text is compared, so attribute order counts: type comes before value. A simple
        // value is an attribute, while an object becomes a child element.
        const char* saved;
    };
    // The Int64 case, -9000000000, lies below the 32-bit minimum of -2147483648, so a value cut to
    // 32 bits would not match. A buffer that was not written to saves its type alone.
    const Case cases[] = {
        {[](CDataBuffer&) {}, "<k type=\"None\"/>"},
        {[](CDataBuffer& b) { b.WriteBool(true); }, "<k type=\"Bool\" value=\"1\"/>"},
        {[](CDataBuffer& b) { b.WriteInt(-7); }, "<k type=\"Int32\" value=\"-7\"/>"},
        {[](CDataBuffer& b) { b.WriteFloat(0.5f); }, "<k type=\"Float32\" value=\"0.5\"/>"},
        {[](CDataBuffer& b) { b.WriteDouble(0.5); }, "<k type=\"Float64\" value=\"0.5\"/>"},
        {[](CDataBuffer& b) { b.WriteString("hi"); }, "<k type=\"String\" value=\"hi\"/>"},
        {[&](CDataBuffer& b) { b.WriteBytes(bytes, 3); }, "<k type=\"Bytes\" value=\"+/8A\"/>"},
        {[](CDataBuffer& b) { b.WriteInt64(-9000000000LL); }, "<k type=\"Int64\" value=\"-9000000000\"/>"},
        {[&](CDataBuffer& b) { b.WriteObject(nested); },
         "<k type=\"Object\"><value><ids idCount=\"1\" id0=\"x\"/><data><x type=\"Bool\" value=\"1\"/></data>"
         "</value></k>"},
    };
    for (const Case& c : cases)
    {
        CDataBuffer buffer;
        c.write(buffer);
        EXPECT_EQ(SavedForm(buffer), c.saved);
    }
}

TEST(CDataBuffer, SavedFormReadsBackIntoAnEmptyBuffer)
{
    // The zero in the middle shows that the length travels with the data and that the block is not
    // cut where text would end.
    const unsigned char bytes[3] = {1, 0, 255};
    CDataBuffer source;
    source.WriteBytes(bytes, 3);
    CMemDataObject stored;
    ASSERT_TRUE(source.Serialize(stored));

    CDataBuffer target;
    EXPECT_TRUE(target.DeSerialize(stored));
    EXPECT_TRUE(target.EqualsBytes(bytes, 3));
}

// What a buffer holds after reading a saved form, by stream kind, stored fields and the type held
// before.
TEST(CDataBuffer, DeSerializeKeepsOrDropsTheHeldValueByStreamKind)
{
    CFunctionSerializer nested([](IWriteDataStream& s) { return s.WriteInt("x", 1); });
    const std::function<void(CDataBuffer&)> holdInt = [](CDataBuffer& b) { b.WriteInt(5); };
    const std::function<void(CDataBuffer&)> holdDouble = [](CDataBuffer& b) { b.WriteDouble(2.5); };
    const std::function<void(CDataBuffer&)> holdText = [](CDataBuffer& b) { b.WriteString("old"); };
    const std::function<void(CDataBuffer&)> holdObject = [&](CDataBuffer& b) { b.WriteObject(nested); };
    const std::function<bool(const CDataBuffer&)> isInt5 = [](const CDataBuffer& b)
    { return b.EqualsInt(5); };
    const std::function<bool(const CDataBuffer&)> isNone = [](const CDataBuffer& b)
    { return b.GetType() == CDataBuffer::kNone && b.GetSize() == 0; };
    // One row gives the XML, its stream kind, the value held first, the expected result of
    // DeSerialize and a check of what is held afterwards. The last two are separate because a
    // false result does not mean an unchanged buffer.
    struct Case
    {
        const char* stream;
        bool incremental;
        std::function<void(CDataBuffer&)> before;
        bool result;
        std::function<bool(const CDataBuffer&)> after;
    };
    // With a known type but no readable value, a complete stream empties the buffer; an
    // incremental one keeps the old value if the stored type equals the held one and empties it
    // otherwise. So Int32 without a value leaves a held 5 in place but drops a held 2.5. Keeping
    // the old value counts as success for String and Object but as failure for Int32. One row
    // returns false and still changes the text: without "type", the held string becomes "new".
    const Case cases[] = {
        // "type" Int32 without "value"
        {"<R type=\"Int32\"/>", false, holdInt, false, isNone},
        {"<R type=\"Int32\"/>", true, holdInt, false, isInt5},
        {"<R type=\"Int32\"/>", true, holdDouble, false, isNone},
        // "type" missing or unknown: a complete stream fails and leaves the buffer as it was
        {"<R value=\"9\"/>", false, holdInt, false, isInt5},
        {"<R type=\"Integer\" value=\"9\"/>", false, holdInt, false, isInt5},
        // ... an incremental one reads the value as the type held
        {"<R value=\"9\"/>", true, holdInt, true, [](const CDataBuffer& b) { return b.EqualsInt(9); }},
        {"<R value=\"new\"/>", true, holdText, false,
         [](const CDataBuffer& b) { return b.EqualsString("new"); }},
        // "type" None empties the buffer and succeeds, in both kinds of stream
        {"<R type=\"None\" value=\"3\"/>", false, holdInt, true, isNone},
        {"<R type=\"None\"/>", true, holdObject, true, isNone},
        // other kinds without "value"
        {"<R type=\"String\"/>", false, holdText, false, isNone},
        {"<R type=\"String\"/>", true, holdText, true,
         [](const CDataBuffer& b) { return b.EqualsString("old"); }},
        {"<R type=\"Object\"/>", false, holdObject, false, isNone},
        {"<R type=\"Object\"/>", true, holdObject, true,
         [](const CDataBuffer& b) { return b.GetType() == CDataBuffer::kObject; }},
        {"<R type=\"Bytes\"/>", false, holdInt, false, isNone},
        // a number whose text is empty, blank or not a number is a failed read of "value"
        {"<R type=\"Int32\" value=\"\"/>", false, holdDouble, false, isNone},
        {"<R type=\"Bool\" value=\"\"/>", false, holdInt, false, isNone},
        {"<R type=\"Float64\" value=\"abc\"/>", false, holdInt, false, isNone},
        {"<R type=\"Int64\" value=\" \"/>", true, holdDouble, false, isNone},
        {"<R type=\"Int32\" value=\"\"/>", true, holdInt, false, isInt5},
        {"<R type=\"Int32\" value=\" -7\"/>", false, holdText, true,
         [](const CDataBuffer& b) { return b.EqualsInt(-7); }},
        // values present
        {"<R type=\"Float32\" value=\"0.25\"/>", false, holdInt, true,
         [](const CDataBuffer& b) { return b.EqualsFloat(0.25f); }},
        {"<R type=\"Bytes\" value=\"AQI=\"/>", false, holdText, true,
         [](const CDataBuffer& b) { return b.EqualsBytes("\x01\x02", 2); }},
    };
    for (const Case& c : cases)
    {
        XmlStream stream(c.stream, c.incremental);
        CDataBuffer buffer;
        c.before(buffer);
        EXPECT_EQ(buffer.DeSerialize(*stream), c.result) << c.stream << " incremental " << c.incremental;
        EXPECT_TRUE(c.after(buffer)) << c.stream << " incremental " << c.incremental;
    }
}

TEST(CDataBuffer, ObjectReadInPlaceKeepsEntriesTheStreamLacks)
{
    CFunctionSerializer nested([](IWriteDataStream& s) { return s.WriteInt("a", 1) && s.WriteInt("b", 2); });
    CDataBuffer buffer;
    buffer.WriteObject(nested);

    // The ids list names a and b, but the data holds b alone. Even though the stream is complete,
    // the nested object already held is read in place rather than rebuilt: a stays 1 and b goes
    // from 2 to 20.
    XmlStream stream("<R type=\"Object\"><value><ids idCount=\"2\" id0=\"a\" id1=\"b\"/>"
                     "<data><b type=\"Int32\" value=\"20\"/></data></value></R>",
                     false);
    EXPECT_TRUE(buffer.DeSerialize(*stream));
    std::int32_t a = 0;
    std::int32_t b = 0;
    LambdaDeSerialize read([&](const IReadDataStream& s) { return s.ReadInt("a", a) && s.ReadInt("b", b); });
    EXPECT_TRUE(buffer.ReadObject(read));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 20);
}

TEST(CDataBuffer, ComparisonsMatchTypeSizeAndValue)
{
    // A comparison converts no numbers: 3 held as Int32 differs from a 64-bit 3 and from 3.0,
    // because the type has to match as well as the value.
    CDataBuffer number;
    number.WriteInt(3);
    EXPECT_TRUE(number.EqualsInt(3));
    EXPECT_FALSE(number.EqualsInt(4));
    EXPECT_FALSE(number.EqualsInt64(3));
    EXPECT_FALSE(number.EqualsDouble(3.0));
    EXPECT_FALSE(number.EqualsBool(true));

    CDataBuffer flag;
    flag.WriteBool(true);
    EXPECT_TRUE(flag.EqualsBool(true));
    EXPECT_FALSE(flag.EqualsBool(false));

    CDataBuffer nullText;
    nullText.WriteString(nullptr);
    EXPECT_TRUE(nullText.EqualsString(nullptr));
    EXPECT_FALSE(nullText.EqualsString(""));
    CDataBuffer text;
    text.WriteString("abc");
    EXPECT_TRUE(text.EqualsString("abc"));
    EXPECT_FALSE(text.EqualsString("abd"));
    EXPECT_FALSE(text.EqualsString(nullptr));

    CDataBuffer block;
    block.WriteBytes("abc", 3);
    EXPECT_TRUE(block.EqualsBytes("abc", 3));
    EXPECT_FALSE(block.EqualsBytes("abd", 3));
    // "ab" is a prefix of the held block, so the size, 2 against 3, is what tells them apart.
    EXPECT_FALSE(block.EqualsBytes("ab", 2));
    CDataBuffer emptyBlock;
    emptyBlock.WriteBytes(nullptr, 0);
    EXPECT_TRUE(emptyBlock.EqualsBytes(nullptr, 0));
    // Both sides are null with size 0 here; the type, bytes against string, makes them differ.
    EXPECT_FALSE(emptyBlock.EqualsString(nullptr));
}

TEST(CDataBuffer, IsCreatedByTheObjectsFactoryOnlyUnderItsOwnIdentifierPair)
{
    EXPECT_STREQ(CDataBuffer().GetClassId(), kBufferId);

    void* created = Morvane::Runtime::CreateObject(kBufferId, kBufferId);
    ASSERT_NE(created, nullptr);
    // Owns the object while the checks run, so a failing check does not leak it. The cast from
    // void* needs the factory to have returned the address of a CDataBuffer.
    std::unique_ptr<CDataBuffer> buffer(static_cast<CDataBuffer*>(created));
    EXPECT_EQ(buffer->GetType(), CDataBuffer::kNone);
    EXPECT_EQ(buffer->GetSize(), 0);
    EXPECT_EQ(buffer->GetNamedAttributes(), nullptr);
    EXPECT_FALSE(buffer->IsIncremental());

    EXPECT_EQ(Morvane::Runtime::CreateObject(kBufferId, SerializationTest::kCircleId), nullptr);
    EXPECT_EQ(Morvane::Runtime::CreateObject(SerializationTest::kCircleId, kBufferId), nullptr);

    auto& factory = Morvane::Runtime::TStaticFactory<CDataBuffer, CDataBuffer>::factory;
    EXPECT_FALSE(factory.Destroy(SerializationTest::kCircleId, buffer.get()));
    // An accepted Destroy ends the object's life, so ownership is given up with release() to avoid
    // a second deletion. The refused call before it uses get(), because the object lives on.
    EXPECT_TRUE(factory.Destroy(kBufferId, buffer.release()));
}
