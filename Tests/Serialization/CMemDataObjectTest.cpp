/*
 * Checks CMemDataObject as a table of named, typed values: direct reads and writes, saving to XML,
 * merging a stored form, copying, and replaying into another stream. The stored form has an "ids"
 * element with the count and names, and a "data" element with the values; tests of DeSerialize
 * feed such text through XmlStream, whose second argument makes the stream incremental. Whole
 * objects are compared as text through SavedForm and Canonical, which cancels out the order of the
 * children. Single values are read through Ints and NestedInt, where -1 marks a value that could
 * not be read.
 */
#include "Morvane/Serialization/CMemDataObject.h"

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Serialization/CDataBuffer.h"
#include "ShapeTestTypes.h"
#include "Support/TestDataStreams.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace Morvane::Serialization;
using Morvane::Tests::CFunctionSerializer;
using Morvane::Tests::CompactText;
using SerializationTest::LambdaDeSerialize;
using SerializationTest::TakeText;
using SerializationTest::XmlStream;

namespace
{

// An element as text with its attributes in document order and its children sorted by name: the
// "data" children follow the table's order, which carries no meaning.
std::string Canonical(const tinyxml2::XMLElement* element)
{
    // Works from the leaves up: each child becomes text first, and then the texts are sorted. So
    // <f><b/><a/></f> gives <f><a></a><b></b></f>. Attributes are not sorted, which keeps the
    // order of id0, id1 and so on significant.
    std::string text = "<" + std::string(element->Name());
    for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next())
    {
        text += " " + std::string(a->Name()) + "=\"" + a->Value() + "\"";
    }
    std::vector<std::string> children;
    for (const tinyxml2::XMLElement* c = element->FirstChildElement(); c != nullptr;
         c = c->NextSiblingElement())
    {
        children.push_back(Canonical(c));
    }
    std::sort(children.begin(), children.end());
    text += ">";
    for (const std::string& child : children)
    {
        text += child;
    }
    return text + "</" + element->Name() + ">";
}

// The elements belong to the parsed document and go with it, so the result is built as a string of
// its own before returning.
std::string Canonical(const char* document)
{
    tinyxml2::XMLDocument parsed;
    EXPECT_EQ(parsed.Parse(document), tinyxml2::XML_SUCCESS) << document;
    return Canonical(parsed.FirstChildElement());
}

// Two objects with equal content give the same text whatever the order of their writes, which lets
// tests use it as a comparison of whole objects, nested ones included.
std::string SavedForm(const CMemDataObject& object)
{
    CXmlDataObject xml("f", CXmlBaseDataObject::kAttributeLayout);
    object.Serialize(xml);
    return Canonical(CompactText(xml).c_str());
}

// The Int32 values of every entry; an entry that holds another kind shows as -1.
std::map<std::string, int> Ints(const CMemDataObject& object, const std::vector<std::string>& candidates)
{
    std::map<std::string, int> values;
    for (const std::string& name : candidates)
    {
        // An absent name gets no key, so an expected map also states what must be gone: {{"b",
        // 20}} says that a, c, d and e do not exist.
        if (object.Exists(name.c_str()))
        {
            std::int32_t value = -1;
            object.ReadInt(name.c_str(), value);
            values[name] = value;
        }
    }
    return values;
}

int NestedInt(const IReadDataStream& stream, const char* object, const char* name)
{
    std::int32_t value = -1;
    LambdaDeSerialize read([&](const IReadDataStream& s) { return s.ReadInt(name, value); });
    // The result is not needed: value stays -1 if the object is missing, is of another kind, or
    // lacks an Int32 of that name.
    stream.ReadObject(object, read);
    return value;
}

} // namespace

TEST(CMemDataObject, ReadsAnswerOnlyForTheStoredKind)
{
    CMemDataObject object;
    CFunctionSerializer nested([](IWriteDataStream& s) { return s.WriteInt("x", 1); });
    ASSERT_TRUE(object.WriteInt("n", 42));
    ASSERT_TRUE(object.WriteObject("o", nested));

    std::int32_t value = 0;
    EXPECT_TRUE(object.ReadInt("n", value));
    EXPECT_EQ(value, 42);
    // A start value that the entry does not hold shows that a refused read leaves its target
    // alone; there is no conversion from Int32 to Float64.
    double real = -1;
    EXPECT_FALSE(object.ReadDouble("n", real));
    EXPECT_EQ(real, -1);
    value = -1;
    EXPECT_FALSE(object.ReadInt("o", value));
    EXPECT_FALSE(object.ReadInt("absent", value));
    EXPECT_FALSE(object.ReadInt(nullptr, value));
    EXPECT_EQ(value, -1);
    // Accepts whatever it is given, so a false result can only come from ReadObject refusing an
    // entry that is not an object.
    LambdaDeSerialize any([](const IReadDataStream&) { return true; });
    EXPECT_FALSE(object.ReadObject("n", any));
    EXPECT_EQ(NestedInt(object, "o", "x"), 1);

    // A later write of another kind replaces the entry.
    object.WriteString("n", "text");
    EXPECT_FALSE(object.ReadInt("n", value));
    char* text = nullptr;
    EXPECT_TRUE(object.ReadString("n", text));
    EXPECT_EQ(TakeText(text), "text");
}

TEST(CMemDataObject, RemoveAlwaysSucceedsAndUnnamedWritesStoreNothing)
{
    CMemDataObject object;
    object.WriteInt("a", 1);
    EXPECT_TRUE(object.Remove("absent"));
    EXPECT_TRUE(object.Remove(nullptr));
    EXPECT_TRUE(object.Remove("a"));
    EXPECT_FALSE(object.Exists("a"));

    // A write with a null or empty name reports success and stores nothing, so a caller cannot
    // tell from the result that the value was dropped.
    EXPECT_TRUE(object.WriteInt(nullptr, 1));
    EXPECT_TRUE(object.WriteString("", "x"));
    EXPECT_FALSE(object.Exists(""));
    EXPECT_FALSE(object.Exists(nullptr));
    // Even an empty object saves both elements, with a count of 0 and no data children.
    EXPECT_EQ(SavedForm(object), Canonical("<f><ids idCount=\"0\"/><data/></f>"));
}

TEST(CMemDataObject, WriteObjectKeepsWhatAFailingObjectWrote)
{
    CMemDataObject object;
    CFunctionSerializer failing(
        [](IWriteDataStream& s)
        {
            s.WriteInt("x", 3);
            return false;
        });
    // The result of the nested serializer is not passed on: the write succeeds and the partial
    // object stays. CIncrementalMemDataObject does the opposite and removes the entry.
    EXPECT_TRUE(object.WriteObject("o", failing));
    EXPECT_EQ(NestedInt(object, "o", "x"), 3);
}

TEST(CMemDataObject, SavedFormListsTheNamesInByteOrderWhateverTheOrderOfTheWrites)
{
    CMemDataObject object;
    CFunctionSerializer nested([](IWriteDataStream& s) { return s.WriteDouble("x", 0.5); });
    // The names arrive as b, o, a, B but are listed as B, a, b, o: in byte order the upper-case B
    // (66) comes before a (97). The data children may come in another order, so that part is
    // compared only in canonical form.
    object.WriteInt("b", 2);
    object.WriteObject("o", nested);
    object.WriteString("a", "t");
    object.WriteBool("B", true);

    CXmlDataObject xml("f", CXmlBaseDataObject::kAttributeLayout);
    EXPECT_TRUE(object.Serialize(xml));
    const std::string text = CompactText(xml);
    EXPECT_NE(text.find("<ids idCount=\"4\" id0=\"B\" id1=\"a\" id2=\"b\" id3=\"o\"/>"), std::string::npos)
        << text;
    EXPECT_EQ(Canonical(text.c_str()),
              Canonical("<f><ids idCount=\"4\" id0=\"B\" id1=\"a\" id2=\"b\" id3=\"o\"/><data>"
                        "<b type=\"Int32\" value=\"2\"/>"
                        "<o type=\"Object\"><value><ids idCount=\"1\" id0=\"x\"/>"
                        "<data><x type=\"Float64\" value=\"0.5\"/></data></value></o>"
                        "<a type=\"String\" value=\"t\"/>"
                        "<B type=\"Bool\" value=\"1\"/>"
                        "</data></f>"));
}

TEST(CMemDataObject, SavedFormReadsBackIntoAnEmptyObject)
{
    // Contains a zero and values above 127, which would suffer if the block were treated as a
    // string on its way through the text.
    const unsigned char bytes[4] = {0, 1, 254, 255};
    CFunctionSerializer nested([](IWriteDataStream& s)
                               { return s.WriteInt64("big", -5) && s.WriteFloat("f", 0.1f); });
    CMemDataObject source;
    source.WriteBytes("raw", bytes, 4);
    source.WriteObject("o", nested);
    // 0.1 has no exact binary form, so the exact comparison after reading holds only if the text
    // keeps enough digits.
    source.WriteDouble("d", 0.1);

    CXmlDataObject xml("f", CXmlBaseDataObject::kAttributeLayout);
    ASSERT_TRUE(source.Serialize(xml));
    CMemDataObject target;
    EXPECT_TRUE(target.DeSerialize(xml));

    EXPECT_EQ(SavedForm(target), SavedForm(source));
    double d = 0;
    EXPECT_TRUE(target.ReadDouble("d", d));
    EXPECT_EQ(d, 0.1);
    unsigned char read[4] = {};
    // Goes in as the room available, which must cover the 4 stored bytes.
    std::uint32_t size = 4;
    EXPECT_TRUE(target.ReadBytesInto("raw", read, size));
    EXPECT_EQ(std::memcmp(read, bytes, 4), 0);
}

TEST(CMemDataObject, CopiesShareNothingWithTheirSource)
{
    Morvane::Containers::CNamedAttributes attributes;
    CMemDataObject source(&attributes);
    CFunctionSerializer nested([](IWriteDataStream& s) { return s.WriteInt("x", 1); });
    source.WriteObject("o", nested);
    source.WriteInt("n", 7);

    CMemDataObject copy(source);
    // Only the entries are copied deeply; the named attributes stay one object that source and
    // copy both point to.
    EXPECT_EQ(copy.GetNamedAttributes(), &attributes);
    // The copy's nested object is read in place: a shared one would change the source too.
    XmlStream change("<R><ids idCount=\"2\" id0=\"n\" id1=\"o\"/><data><o type=\"Object\"><value>"
                     "<ids idCount=\"1\" id0=\"x\"/><data><x type=\"Int32\" value=\"99\"/></data>"
                     "</value></o></data></R>",
                     true);
    // The stream is incremental and lists "n" without any data for it, so only x inside "o" is
    // replaced, from 1 to 99.
    ASSERT_TRUE(copy.DeSerialize(*change));
    EXPECT_EQ(NestedInt(copy, "o", "x"), 99);
    EXPECT_EQ(NestedInt(source, "o", "x"), 1);

    CMemDataObject assigned;
    // An entry the source lacks; it must vanish, because assignment replaces the content and does
    // not merge it.
    assigned.WriteInt("z", 5);
    assigned = source;
    EXPECT_FALSE(assigned.Exists("z"));
    EXPECT_EQ(SavedForm(assigned), SavedForm(source));
    EXPECT_EQ(assigned.GetNamedAttributes(), &attributes);

    CMemDataObject& self = assigned;
    // An assignment that cleared its target before copying would lose everything here.
    assigned = self;
    EXPECT_EQ(SavedForm(assigned), SavedForm(source));
}

// Names missing from "ids" are dropped, listed names take their value from "data", and listed
// names without data keep what they had. A gap in an incremental list is allowed: with id1
// missing, b survives and reads 20. If the count is absent or unusable, the call fails either way,
// but a complete stream leaves the object empty while an incremental one keeps all three names and
// still updates b.
TEST(CMemDataObject, DeSerializeMergesTheNamesListedInIds)
{
    struct Case
    {
        const char* what;
        const char* ids;
        bool incremental;
        bool result;
        // The full content expected among a to e, also for the rows where DeSerialize fails, since
        // a failed call still changes the object.
        std::map<std::string, int> after;
    };
    // Current entries a = 1, b = 2, c = 3; the stream's "data" holds b = 20 and d = 40.
    const Case cases[] = {
        {"complete, one name", "<ids idCount=\"1\" id0=\"b\"/>", false, true, {{"b", 20}}},
        // The list read fails on a complete stream when an item is missing.
        {"complete, a position missing",
         "<ids idCount=\"3\" id0=\"a\" id2=\"c\"/>",
         false,
         false,
         {{"a", 1}, {"c", 3}}},
        {"incremental, a position missing",
         "<ids idCount=\"3\" id0=\"a\" id2=\"c\"/>",
         true,
         true,
         {{"a", 1}, {"b", 20}, {"c", 3}}},
        {"incremental, fewer names", "<ids idCount=\"1\" id0=\"c\"/>", true, true, {{"c", 3}}},
        {"a new name", "<ids idCount=\"2\" id0=\"a\" id1=\"d\"/>", false, true, {{"a", 1}, {"d", 40}}},
        // A name whose item cannot be read is left out rather than kept empty.
        {"a new name without data", "<ids idCount=\"1\" id0=\"e\"/>", false, true, {}},
        {"complete, no ids", "", false, false, {}},
        {"incremental, no ids", "", true, false, {{"a", 1}, {"b", 20}, {"c", 3}}},
        {"complete, negative count", "<ids idCount=\"-1\" id0=\"a\"/>", false, false, {}},
        {"complete, implausible count", "<ids idCount=\"2000000000\" id0=\"a\"/>", false, false, {}},
        {"incremental, implausible count",
         "<ids idCount=\"2000000000\" id0=\"a\"/>",
         true,
         false,
         {{"a", 1}, {"b", 20}, {"c", 3}}},
    };
    for (const Case& c : cases)
    {
        CMemDataObject object;
        object.WriteInt("a", 1);
        object.WriteInt("b", 2);
        object.WriteInt("c", 3);
        const std::string text =
            std::string("<R>") + c.ids +
            "<data><b type=\"Int32\" value=\"20\"/><d type=\"Int32\" value=\"40\"/></data></R>";
        XmlStream stream(text.c_str(), c.incremental);
        EXPECT_EQ(object.DeSerialize(*stream), c.result) << c.what;
        EXPECT_EQ(Ints(object, {"a", "b", "c", "d", "e"}), c.after) << c.what;
    }
}

TEST(CMemDataObject, AnItemThatFailsToReadIsLeftOutAndTheRestStillWrites)
{
    struct Case
    {
        const char* what;
        const char* item;
    };
    const Case cases[] = {
        {"unknown type", "<b type=\"Nonsense\" value=\"2\"/>"},
        {"no type", "<b value=\"2\"/>"},
        {"no value", "<b type=\"Int32\"/>"},
        {"bytes that are not base 64", "<b type=\"Bytes\" value=\"***\"/>"},
    };
    for (const Case& c : cases)
    {
        // Runs each broken item against an object with and without an earlier "b", as the two may
        // end differently.
        for (bool existing : {false, true})
        {
            CMemDataObject object;
            if (existing)
            {
                object.WriteString("b", "old");
            }
            const std::string text = std::string("<R><ids idCount=\"2\" id0=\"a\" id1=\"b\"/><data>"
                                                 "<a type=\"Int32\" value=\"1\"/>") +
                                     c.item + "</data></R>";
            XmlStream stream(text.c_str(), false);
            // The result is left unchecked; the test is about the state the object is in
            // afterwards.
            object.DeSerialize(*stream);
            const std::string what = std::string(c.what) + (existing ? ", existing" : ", new");
            // An existing entry either keeps its old value or goes; a new one is not made.
            if (!existing)
            {
                EXPECT_FALSE(object.Exists("b")) << what;
            }
            CMemDataObject copy;
            // WriteTo fails on an entry without a writable value, so success here proves that the
            // broken item left no such entry behind.
            EXPECT_TRUE(object.WriteTo(copy)) << what;
            std::int32_t a = 0;
            EXPECT_TRUE(copy.ReadInt("a", a)) << what;
            EXPECT_EQ(a, 1) << what;
        }
    }
}

TEST(CMemDataObject, WriteToReplaysEveryEntryLevelByLevel)
{
    // The item of type None makes an entry that exists but has no value to write, and it stands
    // between entries that do.
    XmlStream stored("<R><ids idCount=\"4\" id0=\"n\" id1=\"none\" id2=\"o\" id3=\"z\"/><data>"
                     "<n type=\"Int32\" value=\"4\"/><none type=\"None\"/>"
                     "<o type=\"Object\"><value><ids idCount=\"1\" id0=\"x\"/>"
                     "<data><x type=\"Int32\" value=\"8\"/></data></value></o>"
                     "<z type=\"String\" value=\"zz\"/></data></R>",
                     false);
    CMemDataObject source;
    ASSERT_TRUE(source.DeSerialize(*stored));
    ASSERT_TRUE(source.Exists("none"));

    CMemDataObject target;
    // One entry that cannot be written makes the result false but does not stop the replay: "o"
    // and "z" still arrive along with "n".
    EXPECT_FALSE(source.WriteTo(target));
    std::int32_t n = 0;
    EXPECT_TRUE(target.ReadInt("n", n));
    EXPECT_EQ(n, 4);
    EXPECT_FALSE(target.Exists("none"));
    EXPECT_EQ(NestedInt(target, "o", "x"), 8);
    EXPECT_TRUE(target.Exists("z"));

    // A null string is not replayed either, and the empty object replays successfully.
    CMemDataObject nullText;
    nullText.WriteString("s", nullptr);
    CMemDataObject empty;
    EXPECT_FALSE(nullText.WriteTo(target));
    EXPECT_TRUE(empty.WriteTo(target));
    // The writer lets an object be passed where a serializer is expected; without an object it
    // reports failure.
    EXPECT_TRUE(CMemDataObjectWriter(&empty).Serialize(target));
    EXPECT_FALSE(CMemDataObjectWriter(nullptr).Serialize(target));
}

TEST(CMemDataObject, WritesCarryTheNamedAttributesToNestedObjects)
{
    Morvane::Containers::CNamedAttributes attributes;
    CMemDataObject object(&attributes);
    // Starts as null, so the comparison also fails if the nested serializer is never run.
    const Morvane::Containers::IConstNamedAttributes* seen = nullptr;
    CFunctionSerializer probe(
        [&](IWriteDataStream& s)
        {
            seen = s.GetNamedAttributes();
            return true;
        });
    object.WriteObject("o", probe);
    EXPECT_EQ(seen, &attributes);
    EXPECT_FALSE(object.IsIncremental());
}
