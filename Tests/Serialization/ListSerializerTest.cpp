/*
 * Checks how the list and vector serializers carry containers through XML: a count attribute named
 * after a prefix, then items numbered from zero under the same prefix. Small helpers turn plain
 * integers into Point lists and back, so a test can set a starting state, run a reader through
 * ReadObject on the parent stream and compare what is left. The starting state matters because
 * readers edit the container they are given in place. The outcome then depends on the stored
 * count, the size beforehand and whether the stream is incremental.
 */
#include "Morvane/Serialization/TStdContainerSerializer.h"
#include "Morvane/Serialization/TVectorSerializer.h"

#include "Morvane/Core/Array.h"
#include "Morvane/Core/TDynamicVector.h"
#include "Morvane/Serialization/ISerializable.h"
#include "Support/TestDataStreams.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

using namespace Morvane::Serialization;
using Morvane::Tests::CompactText;
using namespace SerializationTest;

namespace
{

struct Point : public ISerializable
{
    // The default of -1 occurs in none of the streams read into points here except the long list,
    // so in the short tests a -1 shows an item that was built but not read. The constructor is
    // implicit and also serves emplace_back in the helpers.
    Point(std::int32_t x = -1) : m_X(x) {}
    bool Serialize(IWriteDataStream& stream) const override { return stream.WriteInt("x", m_X); }
    bool DeSerialize(const IReadDataStream& stream) override { return stream.ReadInt("x", m_X); }
    std::int32_t m_X;
};

// Records the state of each new item it is run on, and marks it.
class MarkNewItem : public Morvane::Core::TIArgCommand<Point&>
{
public:
    void Execute(Point& point) override
    {
        m_Seen.push_back(point.m_X);
        // No stream in the test holds 100, so if the mark were still there at the end, the command
        // would have run after the item was read, or the read would have missed it.
        point.m_X = 100;
    }
    std::vector<std::int32_t> m_Seen;
};

// Point has no equality operator, so lists are compared through their plain numbers, which also
// print readably when a check fails.
std::vector<std::int32_t> Values(const std::list<Point>& list)
{
    std::vector<std::int32_t> values;
    for (const Point& point : list)
    {
        values.push_back(point.m_X);
    }
    return values;
}

std::list<Point> Points(std::initializer_list<std::int32_t> values)
{
    std::list<Point> points;
    for (std::int32_t value : values)
    {
        points.emplace_back(value);
    }
    return points;
}

// With the prefix "item" the count is the attribute itemCount and the entries are item0, item1 and
// item2. Objects become child elements; numbers and texts, as in the tests below, become
// attributes such as v0.
constexpr const char* kThreeItems =
    "<R><l itemCount=\"3\"><item0 x=\"10\"/><item1 x=\"11\"/><item2 x=\"12\"/></l></R>";

// The reader is itself passed as the object to read, so ReadObject finds the element "l" and the
// reader then works inside it. The list is changed in place and keeps its contents from before the
// call as the starting state; a null command means new items are simply read.
bool ReadList(const char* text, bool incremental, std::list<Point>& list, MarkNewItem* onNewItem = nullptr)
{
    XmlStream stream(text, incremental);
    TStdContainerDeSerializer<Point, std::list<Point>> reader(&list, "item", onNewItem);
    return stream->ReadObject("l", reader);
}

} // namespace

TEST(ListSerializers, CountAndNumberedItems)
{
    const std::list<Point> points = Points({1, 2});
    Morvane::Core::TDynamicVector<double> doubles(2);
    doubles[0] = 0.5;
    // Whole doubles are written without a fraction, so this one appears as "-2" in the expected
    // text.
    doubles[1] = -2;
    std::list<Morvane::Core::CCharString> texts{"a", "b&c"};
    CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
    EXPECT_TRUE(object.WriteObject("l", TStdContainerSerializer<std::list<Point>>(&points, "item")));
    EXPECT_TRUE(object.WriteObject("d", TVectorSerializer<decltype(doubles)>(&doubles, "v")));
    EXPECT_TRUE(object.WriteObject("t", TStdContainerSerializer<decltype(texts)>(&texts, "s")));
    EXPECT_EQ(CompactText(object),
              kDeclaration + std::string("<R><l itemCount=\"2\"><item0 x=\"1\"/><item1 x=\"2\"/></l>"
                                         "<d vCount=\"2\" v0=\"0.5\" v1=\"-2\"/>"
                                         "<t sCount=\"2\" s0=\"a\" s1=\"b&amp;c\"/></R>"));
}

// Long lists are where a faster writer would differ first; the expected text is built item by item.
TEST(ListSerializers, LongListsWriteEveryItemInOrderAndReadBack)
{
    constexpr int kCount = 2000;
    std::list<Point> points;
    Morvane::Core::TDynamicVector<double> doubles(kCount);
    std::list<Morvane::Core::CCharString> texts;
    // The three expected strings are left without their closing part; the final comparison adds
    // it, "</l>" for the list with child elements and "/>" for the two that hold only attributes.
    std::string pointText = "<l itemCount=\"" + std::to_string(kCount) + "\">";
    std::string doubleText = "<d vCount=\"" + std::to_string(kCount) + "\"";
    std::string textText = "<t sCount=\"" + std::to_string(kCount) + "\"";
    for (int i = 0; i < kCount; ++i)
    {
        const std::string index = std::to_string(i);
        // The shift puts negative numbers, zero and positive numbers in one list: item0 holds -7,
        // item7 holds 0 and item1999 holds 1992.
        points.emplace_back(i - 7);
        doubles[i] = -0.5 * i;
        texts.emplace_back(("a&" + index).c_str());
        pointText += "<item" + index + " x=\"" + std::to_string(i - 7) + "\"/>";
        // Builds the text of -0.5 * i without formatting a double: i = 3 gives "-", 3 / 2 = 1 and
        // ".5", so "-1.5", while i = 4 gives "-2". For i = 0 the product is negative zero, which
        // is expected as "-0".
        doubleText += " v" + index + "=\"" + (i == 0 ? "-0" : "-" + std::to_string(i / 2)) +
                      (i % 2 != 0 ? ".5" : "") + "\"";
        textText += " s" + index + "=\"a&amp;" + index + "\"";
    }
    CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
    EXPECT_TRUE(object.WriteObject("l", TStdContainerSerializer<std::list<Point>>(&points, "item")));
    EXPECT_TRUE(object.WriteObject("d", TVectorSerializer<decltype(doubles)>(&doubles, "v")));
    EXPECT_TRUE(object.WriteObject("t", TStdContainerSerializer<decltype(texts)>(&texts, "s")));
    const std::string text = CompactText(object);
    EXPECT_EQ(text, kDeclaration + ("<R>" + pointText + "</l>" + doubleText + "/>" + textText + "/></R>"));

    std::list<Point> readPoints;
    Morvane::Core::TDynamicVector<double> readDoubles;
    std::list<Morvane::Core::CCharString> readTexts;
    TStdContainerDeSerializer<Point, std::list<Point>> pointsReader(&readPoints, "item");
    TDynamicVectorDeSerializer<decltype(readDoubles)> doublesReader(&readDoubles, "v");
    TStdContainerDeSerializer<Morvane::Core::CCharString, decltype(readTexts)> textsReader(&readTexts, "s");
    // One stream serves all three readers, each looking up its own element by name. It parses the
    // text just written, so this half tests reading on the writer's real output.
    XmlStream stream(text.c_str(), false);
    EXPECT_TRUE(stream->ReadObject("l", pointsReader));
    EXPECT_TRUE(stream->ReadObject("d", doublesReader));
    EXPECT_TRUE(stream->ReadObject("t", textsReader));
    EXPECT_EQ(Values(readPoints), Values(points));
    // ASSERT ends the test on a wrong count, which keeps the index kCount - 1 below from running
    // past the end.
    ASSERT_EQ(readDoubles.GetCount(), kCount);
    EXPECT_EQ(readDoubles[kCount - 1], doubles[kCount - 1]);
    EXPECT_TRUE(readTexts == texts);
}

TEST(ListSerializers, StdListFollowsTheStoredCount)
{
    std::list<Point> five = Points({0, 0, 0, 0, 0});
    // Shrinking case: the stored count of 3 wins over the current size of 5, so the last two items
    // are dropped.
    EXPECT_TRUE(ReadList(kThreeItems, false, five));
    EXPECT_EQ(Values(five), (std::vector<std::int32_t>{10, 11, 12}));

    std::list<Point> one = Points({0});
    MarkNewItem onNewItem;
    // Growing case: the item already in the list is refreshed without the command, so only two of
    // the three items are reported. Their marks of 100 are then overwritten by 11 and 12.
    EXPECT_TRUE(ReadList(kThreeItems, false, one, &onNewItem));
    EXPECT_EQ(Values(one), (std::vector<std::int32_t>{10, 11, 12}));
    EXPECT_EQ(onNewItem.m_Seen, (std::vector<std::int32_t>{-1, -1}))
        << "each new item, default-built, before it is read";
}

TEST(ListSerializers, StdListWithoutCountOrWithMissingItems)
{
    std::list<Point> list = Points({1, 2});
    // Without a count, a complete stream is refused before the list is touched.
    EXPECT_FALSE(ReadList("<R><l/></R>", false, list));
    EXPECT_EQ(Values(list), (std::vector<std::int32_t>{1, 2}));
    // The same lack of a count is accepted here: the two current items stand, item0 is absent and
    // keeps 1, and item1 becomes 5.
    EXPECT_TRUE(ReadList("<R><l><item1 x=\"5\"/></l></R>", true, list));
    EXPECT_EQ(Values(list), (std::vector<std::int32_t>{1, 5}))
        << "incremental: the current size, items refreshed";

    // A complete stream appends nothing after the first item that fails; an incremental one appends
    // every item, a missing one with its default.
    const char* gap = "<R><l itemCount=\"3\"><item0 x=\"10\"/><item2 x=\"12\"/></l></R>";
    // Starting empty makes each item a new one. item1 is the gap, so the complete read ends with
    // item0 alone even though item2 is present; the incremental read keeps positions aligned by
    // putting -1 in the gap.
    std::list<Point> complete;
    EXPECT_FALSE(ReadList(gap, false, complete));
    EXPECT_EQ(Values(complete), (std::vector<std::int32_t>{10}));
    std::list<Point> incremental;
    EXPECT_TRUE(ReadList(gap, true, incremental));
    EXPECT_EQ(Values(incremental), (std::vector<std::int32_t>{10, -1, 12}));
}

TEST(ListSerializers, ImplausibleCountsFailAndChangeNothing)
{
    // Covers both 32-bit extremes, the first negative number and 1048577, which is 2^20 + 1; a
    // count that passes can therefore be at most 2^20. The refusal has to come before any
    // resizing, or a huge count would turn into a huge allocation.
    for (const char* count : {"-1", "-2147483648", "1048577", "2147483647"})
    {
        // One element carries the count under both prefixes, so the same text can feed the list
        // reader and the vector reader.
        const std::string text =
            std::string("<R><l itemCount=\"") + count + "\" vCount=\"" + count + "\"/></R>";
        // Being incremental excuses missing data, not a bad count: both kinds of stream must fail
        // and leave the contents alone.
        for (bool incremental : {false, true})
        {
            std::list<Point> list = Points({1, 2});
            EXPECT_FALSE(ReadList(text.c_str(), incremental, list)) << count;
            EXPECT_EQ(Values(list), (std::vector<std::int32_t>{1, 2}));

            XmlStream stream(text.c_str(), incremental);
            Morvane::Core::TDynamicVector<double> doubles(2);
            doubles[0] = 7;
            doubles[1] = 8;
            TDynamicVectorDeSerializer<decltype(doubles)> reader(&doubles, "v");
            EXPECT_FALSE(stream->ReadObject("l", reader)) << count;
            EXPECT_EQ(doubles.GetCount(), 2);
            EXPECT_EQ(doubles[0], 7);
        }
    }
}

TEST(ListSerializers, VectorReaderNeverResizes)
{
    // The vector's own size decides how many items are looked up: with two slots, item2 and the
    // stored count of 3 are ignored, and the read still succeeds.
    Morvane::Core::TDynamicVector<Point> points(2);
    XmlStream stream(kThreeItems, false);
    TVectorDeSerializer<decltype(points)> reader(&points, "item");
    EXPECT_TRUE(stream->ReadObject("l", reader));
    ASSERT_EQ(points.GetCount(), 2);
    EXPECT_EQ(points[1].m_X, 11);

    Morvane::Core::TDynamicVector<Point> four(4);
    TVectorDeSerializer<decltype(four)> longer(&four, "item");
    // Four slots ask for item3, which the stream lacks. The read fails, yet the slot stays in
    // place with its default of -1.
    EXPECT_FALSE(stream->ReadObject("l", longer)) << "item3 is missing from a complete stream";
    EXPECT_EQ(four.GetCount(), 4);
    EXPECT_EQ(four[3].m_X, -1);
    XmlStream incremental(kThreeItems, true);
    // The reader holds no state that ties it to a stream, so it can be used again; the missing
    // item3 is now tolerated.
    EXPECT_TRUE(incremental->ReadObject("l", longer));
}

TEST(ListSerializers, DynamicVectorReaderResizes)
{
    // The element "n" holds an item but no count, which the second half of the test needs.
    const char* text = "<R><l vCount=\"3\" v0=\"4\" v1=\"5\" v2=\"6\"/><n v0=\"9\"/></R>";
    XmlStream stream(text, false);
    Morvane::Core::TDynamicVector<double> doubles(1);
    TDynamicVectorDeSerializer<decltype(doubles)> doublesReader(&doubles, "v");
    EXPECT_TRUE(stream->ReadObject("l", doublesReader));
    ASSERT_EQ(doubles.GetCount(), 3);
    EXPECT_EQ(doubles[2], 6);

    // The same reader template also works on Array, here shrinking from 5 to 3 where the vector
    // above grew from 1 to 3.
    Morvane::Core::Array<std::int32_t> ints;
    ints.SetCount(5);
    TDynamicVectorDeSerializer<decltype(ints)> intsReader(&ints, "v");
    EXPECT_TRUE(stream->ReadObject("l", intsReader));
    ASSERT_EQ(ints.GetCount(), 3);
    EXPECT_EQ(ints[0], 4);

    // Without the count: a complete stream changes nothing, an incremental one refreshes the
    // current items; both report failure.
    EXPECT_FALSE(stream->ReadObject("n", intsReader));
    EXPECT_EQ(ints[0], 4);
    XmlStream incremental(text, true);
    // v0 is applied, giving 9, yet the result is false. This differs from the std::list reader,
    // which reports success for an incremental stream without a count.
    EXPECT_FALSE(incremental->ReadObject("n", intsReader));
    ASSERT_EQ(ints.GetCount(), 3);
    EXPECT_EQ(ints[0], 9);
}

TEST(ListSerializers, NewNumberSlotsStartAtZeroWhenTheirItemIsNotRead)
{
    // The vector keeps its old items' storage when it shrinks, so a regrown slot would show them.
    Morvane::Core::TDynamicVector<double> doubles(3);
    doubles[0] = doubles[1] = doubles[2] = 7.0;
    // Leaves one item in use while the sevens stay behind in storage; without this step the
    // regrown slots would have no old values to expose.
    doubles.Resize(1, false);
    XmlStream stream("<R><l vCount=\"3\" v0=\"4\" v1=\"\"/></R>", true);
    TDynamicVectorDeSerializer<decltype(doubles)> reader(&doubles, "v");
    // The result is not checked, as the test concerns only the slots: slot 0 takes 4, and slots 1
    // and 2 must show 0 and not 7.
    stream->ReadObject("l", reader);
    ASSERT_EQ(doubles.GetCount(), 3);
    EXPECT_EQ(doubles[0], 4.0);
    EXPECT_EQ(doubles[1], 0.0);
    EXPECT_EQ(doubles[2], 0.0);
}

TEST(ListSerializers, TextItemsReceiveNewCopies)
{
    XmlStream stream("<R><l idCount=\"2\" id0=\"a\" id1=\"b\"/></R>", false);
    // One existing null entry and a count of 2 exercise both paths: the first name is put into a
    // present item, the second into an appended one.
    std::list<const char*> names{nullptr};
    TStdContainerDeSerializer<const char*, std::list<const char*>> reader(&names, "id");
    EXPECT_TRUE(stream->ReadObject("l", reader));
    ASSERT_EQ(names.size(), 2u);
    EXPECT_STREQ(names.front(), "a");
    EXPECT_STREQ(names.back(), "b");
    for (const char* name : names)
    {
        // The list holds raw pointers and frees nothing, so the caller owns the copies the reader
        // made and must release them with the array form.
        delete[] name;
    }
}

TEST(ListSerializers, CompleteStreamStopsAtTheFirstFailedTextItem)
{
    // The existing item is missing from the stream; the new one after it is present but must not be
    // read into a copy that is then left out of the list.
    XmlStream stream("<R><l idCount=\"2\" id1=\"b\"/></R>", false);
    std::list<const char*> names{nullptr};
    TStdContainerDeSerializer<const char*, std::list<const char*>> reader(&names, "id");
    EXPECT_FALSE(stream->ReadObject("l", reader));
    // A copy made for id1 and then left out of the list would have no owner, which is why the
    // reader has to stop before reading it.
    EXPECT_EQ(names.size(), 1u);
    for (const char* name : names)
    {
        // The entry may still be null after the failed read; delete[] accepts that.
        delete[] name;
    }
}
