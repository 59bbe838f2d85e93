#include "Platform/CoreFoundation/CoreFoundation.h"

#include "Support/BinaryPropertyLists.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace MvPlatform;

namespace Morvane::Tests
{
namespace
{

// Holds one reference and releases it at the end of the scope.
template <typename T>
class Held
{
public:
    explicit Held(T object = nullptr) : m_Object(object) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held()
    {
        if (m_Object != nullptr)
        {
            CFRelease(m_Object);
        }
    }
    T Get() const { return m_Object; }
    T* Out() { return &m_Object; }

private:
    T m_Object;
};

id Str(const char* text)
{
    return NSString::stringWithUTF8String(text);
}

id Int(long long value)
{
    return static_cast<id>(NSNumber::alloc()->initWithLongLong(value)->autorelease());
}

id Real(double value)
{
    return NSNumber::numberWithDouble(value);
}

id Bytes(const std::string& bytes)
{
    return NSData::dataWithBytes_length(bytes.data(), bytes.size());
}

id Array(std::vector<id> elements)
{
    return NSArray::arrayWithObjects_count(elements.data(), elements.size());
}

id Dict(std::vector<std::pair<const char*, id>> entries)
{
    NSMutableDictionary* dictionary = NSMutableDictionary::alloc()->init();
    for (const auto& [key, value] : entries)
    {
        dictionary->setObject_forKey(value, Str(key));
    }
    return static_cast<id>(dictionary->autorelease());
}

// Every kind, nested, with the values that are easy to get wrong: text needing escapes, an empty
// string, bytes of every remainder of three, extreme integers, a real without a short form.
id SampleList()
{
    return Dict({{"version", Int(1)},
                 {"bypassed", ObjectOfReference(kCFBooleanTrue)},
                 {"off", ObjectOfReference(kCFBooleanFalse)},
                 {"name", Str("Delay <1> & \"Echo\" \xC3\xA9")},
                 {"empty", Str("")},
                 {"limits", Array({Int(INT64_MIN), Int(INT64_MAX), Int(0), Int(-7)})},
                 {"reals", Array({Real(0.1), Real(-1e300), Real(0.0)})},
                 {"data", Array({Bytes(""), Bytes("a"), Bytes("ab"), Bytes(std::string("\0\xFF\x10", 3))})},
                 {"nested", Dict({{"inner", Array({Dict({}), Array({}), Str("deep")})}})}});
}

CFPropertyListRef ReadList(const std::vector<UInt8>& bytes, CFPropertyListFormat* format, std::string* reason)
{
    Held<CFDataRef> data(CFDataCreate(nullptr, bytes.data(), static_cast<CFIndex>(bytes.size())));
    CFErrorRef error = nullptr;
    CFPropertyListRef list = CFPropertyListCreateWithData(nullptr, data.Get(), kCFPropertyListImmutable, format, &error);
    if (error != nullptr)
    {
        if (reason != nullptr)
        {
            *reason = error->Description();
        }
        CFRelease(error);
    }
    EXPECT_TRUE((list == nullptr) != (error == nullptr)) << "exactly one of a list and an error";
    return list;
}

std::vector<UInt8> Written(CFPropertyListRef list, CFPropertyListFormat format)
{
    CFErrorRef error = nullptr;
    Held<CFDataRef> data(CFPropertyListCreateData(nullptr, list, format, 0, &error));
    EXPECT_EQ(nullptr, error);
    if (data.Get() == nullptr)
    {
        return {};
    }
    const UInt8* first = CFDataGetBytePtr(data.Get());
    return std::vector<UInt8>(first, first + CFDataGetLength(data.Get()));
}

class CFPropertyListTest : public NativeWorldTest
{
};

TEST_F(CFPropertyListTest, BothFormsRoundTripEveryKindNestedAndReportTheirFormat)
{
    const id sample = SampleList();
    for (CFPropertyListFormat format : {kCFPropertyListXMLFormat_v1_0, kCFPropertyListBinaryFormat_v1_0})
    {
        SCOPED_TRACE(format);
        CFPropertyListFormat read = 0;
        Held<CFPropertyListRef> back(ReadList(Written(sample, format), &read, nullptr));
        ASSERT_NE(nullptr, back.Get());
        EXPECT_EQ(format, read);
        EXPECT_TRUE(CFEqual(sample, back.Get()));
        // Integers stay integers and reals stay reals: equality alone would not tell 0 from 0.0.
        auto* reals = static_cast<NSArray*>(static_cast<const NSDictionary*>(back.Get())->objectForKey(Str("reals")));
        auto* limits = static_cast<NSArray*>(static_cast<const NSDictionary*>(back.Get())->objectForKey(Str("limits")));
        EXPECT_TRUE(static_cast<NSNumber*>(reals->objectAtIndex(2))->IsFloat());
        EXPECT_FALSE(static_cast<NSNumber*>(limits->objectAtIndex(2))->IsFloat());
        EXPECT_EQ(CFBooleanGetTypeID(),
                  CFGetTypeID(static_cast<const NSDictionary*>(back.Get())->objectForKey(Str("bypassed"))));
    }
}

TEST_F(CFPropertyListTest, TheXMLFormIsWellFormedXMLOfThePlistVocabulary)
{
    const std::vector<UInt8> bytes = Written(Dict({{"a&b", Str("<x>")}, {"n", Int(3)}}), kCFPropertyListXMLFormat_v1_0);
    tinyxml2::XMLDocument document;
    ASSERT_EQ(tinyxml2::XML_SUCCESS, document.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    const tinyxml2::XMLElement* plist = document.RootElement();
    ASSERT_STREQ("plist", plist->Name());
    const tinyxml2::XMLElement* dict = plist->FirstChildElement("dict");
    ASSERT_NE(nullptr, dict);
    EXPECT_STREQ("a&b", dict->FirstChildElement("key")->GetText());
    EXPECT_STREQ("<x>", dict->FirstChildElement("string")->GetText());
    EXPECT_STREQ("3", dict->FirstChildElement("integer")->GetText());
}

TEST_F(CFPropertyListTest, TheBinaryFormBeginsWithItsOwnMagic)
{
    const std::vector<UInt8> bytes = Written(Int(5), kCFPropertyListBinaryFormat_v1_0);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(0, std::memcmp(bytes.data(), "MvPL", 4));
}

TEST_F(CFPropertyListTest, WritingSomethingThatIsNoPropertyListFailsWithAReason)
{
    NSMutableDictionary* badKey = NSMutableDictionary::alloc()->init();
    badKey->setObject_forKey(Str("v"), Int(1));
    const id notAList = NSObject::new_();
    const id cases[] = {static_cast<id>(badKey), Array({Str("ok"), notAList})};
    for (id list : cases)
    {
        for (CFPropertyListFormat format : {kCFPropertyListXMLFormat_v1_0, kCFPropertyListBinaryFormat_v1_0})
        {
            CFErrorRef error = nullptr;
            EXPECT_EQ(nullptr, CFPropertyListCreateData(nullptr, list, format, 0, &error));
            ASSERT_NE(nullptr, error);
            CFRelease(error);
        }
    }
    CFErrorRef error = nullptr;
    EXPECT_EQ(nullptr, CFPropertyListCreateData(nullptr, Int(1), kCFPropertyListOpenStepFormat, 0, &error));
    ASSERT_NE(nullptr, error);
    CFRelease(error);
    badKey->release();
    notAList->release();
}

TEST_F(CFPropertyListTest, ListsNestedDeeperThanTheLimitAreNeitherWrittenNorRead)
{
    id list = Int(0);
    for (int level = 0; level < kMaxPropertyListDepth; ++level)
    {
        list = Array({list});
    }
    for (CFPropertyListFormat format : {kCFPropertyListXMLFormat_v1_0, kCFPropertyListBinaryFormat_v1_0})
    {
        CFErrorRef error = nullptr;
        EXPECT_EQ(nullptr, CFPropertyListCreateData(nullptr, list, format, 0, &error)) << format;
        ASSERT_NE(nullptr, error);
        CFRelease(error);
    }
    // Exactly at the limit both forms still write and read back.
    id atLimit = Int(0);
    for (int level = 1; level < kMaxPropertyListDepth; ++level)
    {
        atLimit = Array({atLimit});
    }
    for (CFPropertyListFormat format : {kCFPropertyListXMLFormat_v1_0, kCFPropertyListBinaryFormat_v1_0})
    {
        Held<CFPropertyListRef> back(ReadList(Written(atLimit, format), nullptr, nullptr));
        EXPECT_TRUE(CFEqual(atLimit, back.Get())) << format;
    }

    std::string xml = "<plist>";
    for (int level = 0; level <= kMaxPropertyListDepth; ++level)
    {
        xml += "<array>";
    }
    for (int level = 0; level <= kMaxPropertyListDepth; ++level)
    {
        xml += "</array>";
    }
    xml += "</plist>";
    std::string reason;
    EXPECT_EQ(nullptr, ReadList(std::vector<UInt8>(xml.begin(), xml.end()), nullptr, &reason));
    EXPECT_NE(std::string::npos, reason.find("deeper than")) << reason;
}

std::vector<UInt8> Text(const std::string& text)
{
    return std::vector<UInt8>(text.begin(), text.end());
}

TEST_F(CFPropertyListTest, MalformedInputGivesNullWithAReasonAndNeverReadsOutsideTheData)
{
    const std::vector<UInt8> valid = Written(SampleList(), kCFPropertyListBinaryFormat_v1_0);

    CBinaryPropertyListBuilder cycle; // an array holding itself through a second array
    cycle.Record(BinaryPropertyListKind::Array, {1, 1});
    cycle.Record(BinaryPropertyListKind::Array, {1, 0});
    CBinaryPropertyListBuilder selfCycle;
    selfCycle.Record(BinaryPropertyListKind::Dictionary, {1, 1, 0});
    selfCycle.Record(BinaryPropertyListKind::String, {1});
    selfCycle.objects.push_back('k');
    CBinaryPropertyListBuilder outOfRange;
    outOfRange.Record(BinaryPropertyListKind::Array, {1, 7});
    CBinaryPropertyListBuilder hugeCount; // four thousand million elements declared in a few bytes
    hugeCount.Record(BinaryPropertyListKind::Array, {0xFFFFFFF0u});
    CBinaryPropertyListBuilder hugeString;
    hugeString.Record(BinaryPropertyListKind::String, {0xFFFFFFFFu});
    CBinaryPropertyListBuilder keyNotString;
    keyNotString.Record(BinaryPropertyListKind::Dictionary, {1, 1, 1});
    keyNotString.Record(BinaryPropertyListKind::True, {});
    CBinaryPropertyListBuilder badOffset;
    badOffset.Record(BinaryPropertyListKind::True, {});
    badOffset.offsets[0] = 3;  // inside the header
    CBinaryPropertyListBuilder unknownKind;
    unknownKind.Record(static_cast<BinaryPropertyListKind>(42), {});
    CBinaryPropertyListBuilder shortNumber;
    shortNumber.Record(BinaryPropertyListKind::Integer, {});
    CBinaryPropertyListBuilder deep; // a chain of arrays one level deeper than allowed
    for (std::uint32_t level = 0; level <= kMaxPropertyListDepth; ++level)
    {
        deep.Record(BinaryPropertyListKind::Array, {1, level + 1});
    }
    deep.Record(BinaryPropertyListKind::True, {});

    std::vector<UInt8> wrongMagic = valid;
    wrongMagic[1] = 'X';
    wrongMagic[0] = 'M';
    std::vector<UInt8> badVersion = valid;
    badVersion[4] = 9;
    std::vector<UInt8> tableOffsetPastEnd = valid;
    tableOffsetPastEnd[19] = 0x7F;

    const struct
    {
        const char* name;
        const char* reason;
        std::vector<UInt8> bytes;
    } cases[] = {
        {"empty", "no data", {}},
        {"truncated binary header", "truncated header", std::vector<UInt8>(valid.begin(), valid.begin() + 10)},
        {"truncated binary body", "offset table", std::vector<UInt8>(valid.begin(), valid.end() - 3)},
        {"wrong magic", "not well-formed", wrongMagic},
        {"unknown version", "unknown version", badVersion},
        {"offset table past the end", "offset table", tableOffsetPastEnd},
        {"object count past the end", "offset table", hugeCount.Bytes(0, 1000)},
        {"root out of range", "root object 5", outOfRange.Bytes(5)},
        {"reference out of range", "reference 7", outOfRange.Bytes()},
        {"cyclic references", "cyclic", cycle.Bytes()},
        {"dictionary holding itself", "cyclic", selfCycle.Bytes()},
        {"element count past the end", "references of object 0", hugeCount.Bytes()},
        {"string length past the end", "bytes of object 0", hugeString.Bytes()},
        {"key that is not a string", "not a string", keyNotString.Bytes()},
        {"record offset inside the header", "outside the data", badOffset.Bytes()},
        {"unknown record kind", "unknown kind 42", unknownKind.Bytes()},
        {"truncated number", "truncated", shortNumber.Bytes()},
        {"nesting too deep", "nesting", deep.Bytes()},
        {"text that is no XML", "not well-formed", Text("not a property list")},
        {"truncated XML", "not well-formed", Text("<plist><dict><key>a</key><string>b")},
        {"XML without plist", "not a property list", Text("<dict/>")},
        {"XML with two roots", "exactly one", Text("<plist><true/><false/></plist>")},
        {"key without value", "without a value", Text("<plist><dict><key>a</key></dict></plist>")},
        {"value without key", "<key>", Text("<plist><dict><string>a</string></dict></plist>")},
        {"integer that is not", "not an integer", Text("<plist><integer>12x</integer></plist>")},
        {"integer out of range", "not an integer", Text("<plist><integer>99999999999999999999</integer></plist>")},
        {"real that is not", "not a number", Text("<plist><real>one</real></plist>")},
        {"data that is not base 64", "base 64", Text("<plist><data>@@@@</data></plist>")},
        {"unknown element", "<date>", Text("<plist><date>2020</date></plist>")},
    };
    for (const auto& test : cases)
    {
        std::string reason;
        // Each case is copied into a block of its own size, so that a read past its end is caught.
        EXPECT_EQ(nullptr, ReadList(test.bytes, nullptr, &reason)) << test.name;
        EXPECT_NE(std::string::npos, reason.find(test.reason)) << test.name << ": " << reason;
    }
}

TEST_F(CFPropertyListTest, AnObjectReferredToTwiceIsReadOnceAndShared)
{
    // Thirty levels of arrays each holding the next one twice: read naively it would make 2^30
    // objects; shared, it is thirty-one.
    CBinaryPropertyListBuilder shared;
    for (std::uint32_t level = 0; level < 30; ++level)
    {
        shared.Record(BinaryPropertyListKind::Array, {2, level + 1, level + 1});
    }
    shared.Record(BinaryPropertyListKind::False, {});
    Held<CFPropertyListRef> list(ReadList(shared.Bytes(), nullptr, nullptr));
    ASSERT_NE(nullptr, list.Get());
    auto* top = static_cast<const NSArray*>(list.Get());
    EXPECT_EQ(top->objectAtIndex(0), top->objectAtIndex(1));
}

TEST_F(CFPropertyListTest, SharedObjectsCountEveryLevelTheyAreReachedAt)
{
    const struct
    {
        std::uint32_t chains;
        std::uint32_t length;
        bool read;
    } cases[] = {
        {7, 9, true},      // 64 levels: the limit
        {4, 16, false},    // 65
        {200, 60, false},  // 12,001 levels in 157 KB: enough to overflow a sanitized stack on release
        {2000, 60, false}, // 120,001 levels in 1.57 MB: enough for an optimised one
    };
    for (const auto& test : cases)
    {
        const std::uint32_t levels = 1 + test.chains * test.length;
        std::string reason;
        Held<CFPropertyListRef> list(
            ReadList(SharedChainsPropertyList(test.chains, test.length), nullptr, &reason));
        EXPECT_EQ(test.read, list.Get() != nullptr) << levels << " levels";
        if (!test.read)
        {
            EXPECT_NE(std::string::npos, reason.find("nesting deeper than 64 levels")) << reason;
        }
    }
}

TEST_F(CFPropertyListTest, WritingAndComparingStopAtTheirBudgetWhenSharingExpands)
{
    Held<CFPropertyListRef> small(ReadList(DoublingPropertyList(3), nullptr, nullptr));
    Held<CFPropertyListRef> bomb(ReadList(DoublingPropertyList(40), nullptr, nullptr));
    Held<CFPropertyListRef> twin(ReadList(DoublingPropertyList(40), nullptr, nullptr));
    ASSERT_NE(nullptr, bomb.Get());
    ASSERT_NE(nullptr, twin.Get());
    for (CFPropertyListFormat format : {kCFPropertyListXMLFormat_v1_0, kCFPropertyListBinaryFormat_v1_0})
    {
        SCOPED_TRACE(format);
        // Shared parts are written out in full, and read back equal.
        Held<CFPropertyListRef> back(ReadList(Written(small.Get(), format), nullptr, nullptr));
        EXPECT_TRUE(CFEqual(small.Get(), back.Get()));

        // The XML form, indented, reaches the byte budget first.
        CFErrorRef error = nullptr;
        EXPECT_EQ(nullptr, CFPropertyListCreateData(nullptr, bomb.Get(), format, 0, &error));
        ASSERT_NE(nullptr, error);
        EXPECT_NE(std::string::npos, error->Description().find(format == kCFPropertyListBinaryFormat_v1_0
                                                                   ? "more than 1000000 objects"
                                                                   : "more than 67108864 bytes"))
            << error->Description();
        CFRelease(error);
    }
    EXPECT_TRUE(CFEqual(bomb.Get(), bomb.Get())) << "an object is equal to itself";
    EXPECT_FALSE(CFEqual(bomb.Get(), twin.Get())) << "past the budget, a comparison fails";
    EXPECT_TRUE(CFEqual(small.Get(), small.Get()));

    // A few large strings shared many times stay within the object budget but not the byte budget.
    const std::string large(1 << 20, 'x');
    std::vector<id> copies(100, Str(large.c_str()));
    CFErrorRef error = nullptr;
    for (CFPropertyListFormat format : {kCFPropertyListXMLFormat_v1_0, kCFPropertyListBinaryFormat_v1_0})
    {
        EXPECT_EQ(nullptr, CFPropertyListCreateData(nullptr, Array(copies), format, 0, &error)) << format;
        ASSERT_NE(nullptr, error);
        EXPECT_NE(std::string::npos, error->Description().find("more than 67108864 bytes"))
            << error->Description();
        CFRelease(error);
    }
}

TEST_F(CFPropertyListTest, EveryStringReadsBackEqualOrIsRefusedInTheXMLForm)
{
    const struct
    {
        std::string text;
        bool xml; // the XML form can carry it
    } cases[] = {
        {"", true},
        {" ", true},
        {"    ", true},
        {" \t\n ", true},
        {"\n", true},
        {"  padded  ", true},
        {"\r", true},
        {"one\r\ntwo", true},
        {"one\rtwo\n", true},
        {"<&>\"'", true},
        {"]]>", true},
        {"&#32;&amp;", true},
        {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", true},
        {std::string("cut\0here", 8), false},
        {"bell\x07", false},
        {"\x1F", false},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(test.text));
        // The text as a string, and as a key.
        const id string = static_cast<id>(NSString::Make(test.text)->autorelease());
        NSMutableDictionary* keyed = NSMutableDictionary::alloc()->init();
        keyed->autorelease();
        keyed->setObject_forKey(Int(1), string);
        for (id list : {string, static_cast<id>(keyed)})
        {
            for (CFPropertyListFormat format :
                 {kCFPropertyListXMLFormat_v1_0, kCFPropertyListBinaryFormat_v1_0})
            {
                SCOPED_TRACE(format);
                CFErrorRef error = nullptr;
                Held<CFDataRef> data(CFPropertyListCreateData(nullptr, list, format, 0, &error));
                if (format == kCFPropertyListXMLFormat_v1_0 && !test.xml)
                {
                    EXPECT_EQ(nullptr, data.Get());
                    ASSERT_NE(nullptr, error);
                    EXPECT_NE(std::string::npos, error->Description().find("control character"))
                        << error->Description();
                    CFRelease(error);
                    continue;
                }
                ASSERT_NE(nullptr, data.Get());
                const UInt8* first = CFDataGetBytePtr(data.Get());
                Held<CFPropertyListRef> back(ReadList(
                    std::vector<UInt8>(first, first + CFDataGetLength(data.Get())), nullptr, nullptr));
                EXPECT_TRUE(CFEqual(list, back.Get()));
            }
        }
    }
}

TEST_F(CFPropertyListTest, StreamsCarryTheBinaryFormThroughAMemoryBuffer)
{
    const id sample = SampleList();
    Held<CFWriteStreamRef> writer(CFWriteStreamCreateWithAllocatedBuffers(kCFAllocatorDefault, kCFAllocatorDefault));
    EXPECT_EQ(0, CFPropertyListWriteToStream(sample, writer.Get(), kCFPropertyListBinaryFormat_v1_0, nullptr))
        << "a stream takes nothing before it is opened";
    ASSERT_TRUE(CFWriteStreamOpen(writer.Get()));
    const CFIndex written = CFPropertyListWriteToStream(sample, writer.Get(), kCFPropertyListBinaryFormat_v1_0, nullptr);
    CFWriteStreamClose(writer.Get());
    Held<CFDataRef> data(static_cast<CFDataRef>(CFWriteStreamCopyProperty(writer.Get(), kCFStreamPropertyDataWritten)));
    ASSERT_NE(nullptr, data.Get());
    EXPECT_EQ(written, CFDataGetLength(data.Get()));
    EXPECT_EQ(0, std::memcmp(CFDataGetBytePtr(data.Get()), "MvPL", 4));

    Held<CFReadStreamRef> reader(
        CFReadStreamCreateWithBytesNoCopy(nullptr, CFDataGetBytePtr(data.Get()), CFDataGetLength(data.Get()), kCFAllocatorNull));
    ASSERT_TRUE(CFReadStreamOpen(reader.Get()));
    CFPropertyListFormat format = kCFPropertyListBinaryFormat_v1_0;
    Held<CFPropertyListRef> back(
        CFPropertyListCreateFromStream(nullptr, reader.Get(), 0, kCFPropertyListImmutable, &format, nullptr));
    CFReadStreamClose(reader.Get());
    ASSERT_NE(nullptr, back.Get());
    EXPECT_TRUE(CFEqual(sample, back.Get()));

    // A damaged stream gives null and a reason.
    const UInt8 damaged[] = {'M', 'v', 'P', 'L', 1};
    Held<CFReadStreamRef> bad(CFReadStreamCreateWithBytesNoCopy(nullptr, damaged, sizeof(damaged), kCFAllocatorNull));
    CFReadStreamOpen(bad.Get());
    Held<CFStringRef> reason;
    EXPECT_EQ(nullptr, CFPropertyListCreateFromStream(nullptr, bad.Get(), 0, 0, nullptr, reason.Out()));
    EXPECT_NE(nullptr, reason.Get());
}

TEST_F(CFPropertyListTest, AReadStreamGivesItsBytesInPiecesThenTheEnd)
{
    const UInt8 bytes[] = {1, 2, 3, 4, 5};
    Held<CFReadStreamRef> stream(CFReadStreamCreateWithBytesNoCopy(nullptr, bytes, 5, kCFAllocatorNull));
    UInt8 buffer[3] = {};
    EXPECT_EQ(-1, CFReadStreamRead(stream.Get(), buffer, 3)) << "not open yet";
    ASSERT_TRUE(CFReadStreamOpen(stream.Get()));
    EXPECT_EQ(3, CFReadStreamRead(stream.Get(), buffer, 3));
    EXPECT_EQ(3, buffer[2]);
    EXPECT_EQ(2, CFReadStreamRead(stream.Get(), buffer, 3));
    EXPECT_EQ(5, buffer[1]);
    EXPECT_EQ(0, CFReadStreamRead(stream.Get(), buffer, 3));
    EXPECT_EQ(kCFStreamStatusAtEnd, CFReadStreamGetStatus(stream.Get()));
    CFReadStreamClose(stream.Get());
    EXPECT_EQ(-1, CFReadStreamRead(stream.Get(), buffer, 3));
}

} // namespace
} // namespace Morvane::Tests
