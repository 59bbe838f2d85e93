/*
 * Exercises CMIDIRoutingTable as a sorted list of connections and as a serializable property
 * value. Tests describe connections as plain Fields; MakeTable feeds them through AddConnection,
 * and List turns the table back into Fields, so the order of the list is part of those
 * comparisons. WriteRecord bypasses the table and puts records straight into XML, which lets the
 * reading tests supply counts and fields that the table itself would refuse. Other tests cover
 * class ids, cloning, the object factory and a writer that fails.
 */
#include "Morvane/Audio/MIDI/CMIDIRoutingTable.h"

#include "Morvane/DataModel/CEmptyDynamicPropertyValue.h"
#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/Serialization/CTypeSerializer.h"
#include "Morvane/Serialization/TRuntimeDeSerializer.h"

#include "Support/TestDataStreams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Morvane::Audio::MIDI::CMIDIRoutingTable;
using Morvane::DataModel::Objects::IDynamicPropertyValue;
using Morvane::Serialization::IWriteDataStream;
using Morvane::Tests::CFunctionSerializer;
using Morvane::Tests::CTestXmlDataObject;

namespace
{

using Connection = CMIDIRoutingTable::MIDIConnection;

constexpr const char* kTableClassId = "{8AEA2701-2745-4DF5-A676-A38410DC2723}";
constexpr const char* kDynamicPropertyValueId = "{DED55871-A4C3-4ccf-856E-9EBFB0637FD9}";

// Mirrors the five values of a connection so that they can be compared and printed, with no check
// on them: negative values are allowed. The fields stand in the order in which the table sorts.
struct Fields
{
    int sourceType;
    int sourceIndex;
    int destinationType;
    int destinationIndex;
    int channel;

    bool operator==(const Fields&) const = default;
};

// Lets GoogleTest print the values of a failed comparison instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Fields& f)
{
    return out << "(" << f.sourceType << ", " << f.sourceIndex << ", " << f.destinationType << ", "
               << f.destinationIndex << ", " << f.channel << ")";
}

Connection Make(const Fields& f)
{
    return Connection(f.sourceType, f.sourceIndex, f.destinationType, f.destinationIndex, f.channel);
}

std::vector<Fields> List(const CMIDIRoutingTable& table)
{
    std::vector<Fields> fields;
    for (const Connection& c : table.GetConnections())
    {
        fields.push_back({c.sourceType, c.sourceIndex, c.destinationType, c.destinationIndex, c.channel});
    }
    return fields;
}

// A refused connection marks the test as failed but does not stop it. The order of the argument is
// free because the table sorts, but an entry for channel 0 would displace earlier ones between the
// same endpoints.
CMIDIRoutingTable MakeTable(const std::vector<Fields>& connections)
{
    CMIDIRoutingTable table;
    for (const Fields& f : connections)
    {
        EXPECT_TRUE(table.AddConnection(Make(f))) << f;
    }
    return table;
}

// Writes "connections" with the given count (no "cCount" when null) and items, whatever their values.
void WriteRecord(CTestXmlDataObject& xml, const int* count, const std::vector<Fields>& items)
{
    // Both lambdas capture by reference, so they must be run before WriteRecord returns.
    const CFunctionSerializer list(
        [&](IWriteDataStream& stream)
        {
            // The count is written apart from the items, so a test can make it disagree with them
            // or leave it out.
            if (count != nullptr)
            {
                stream.WriteInt("cCount", *count);
            }
            for (size_t index = 0; index < items.size(); ++index)
            {
                const Fields& f = items[index];
                const CFunctionSerializer item(
                    [&](IWriteDataStream& s)
                    {
                        s.WriteInt("sourceType", f.sourceType);
                        s.WriteInt("sourceIndex", f.sourceIndex);
                        s.WriteInt("destinationType", f.destinationType);
                        s.WriteInt("destinationIndex", f.destinationIndex);
                        s.WriteInt("channel", f.channel);
                        return true;
                    });
                stream.WriteObject(("c" + std::to_string(index)).c_str(), item);
            }
            return true;
        });
    xml.WriteObject("connections", list);
}

// A writer that refuses every write.
class CFailingWriter : public IWriteDataStream
{
public:
    bool WriteBool(const char*, bool) override { return false; }
    bool WriteInt(const char*, std::int32_t) override { return false; }
    bool WriteInt64(const char*, std::int64_t) override { return false; }
    bool WriteFloat(const char*, float) override { return false; }
    bool WriteDouble(const char*, double) override { return false; }
    bool WriteString(const char*, const char*) override { return false; }
    bool WriteBytes(const char*, const void*, std::int32_t) override { return false; }
    // Runs the nested object against this same writer, so the result comes from the refused writes
    // inside it and not from this call.
    bool WriteObject(const char*, const Morvane::Serialization::ISerialize& object) override
    {
        return object.Serialize(*this);
    }
    const Morvane::Containers::IConstNamedAttributes* GetNamedAttributes() const override { return nullptr; }
};

} // namespace

TEST(CMIDIRoutingTableTest, AddConnectionRefusesNegativeFieldsAndDuplicates)
{
    CMIDIRoutingTable table = MakeTable({{0, 1, 1, 2, 0}});
    const std::vector<Fields> before = List(table);
    // The first five each spoil one field; the last repeats the connection already there. A
    // refusal must leave the list untouched.
    for (const Fields& f : {Fields{-1, 0, 1, 0, 0}, Fields{0, -1, 1, 0, 0}, Fields{0, 0, -1, 0, 0},
                            Fields{0, 0, 1, -1, 0}, Fields{0, 0, 1, 0, -1}, Fields{0, 1, 1, 2, 0}})
    {
        EXPECT_FALSE(table.AddConnection(Make(f))) << f;
        EXPECT_EQ(before, List(table)) << f;
    }
}

TEST(CMIDIRoutingTableTest, AllChannelsAndSingleChannelConnectionsReplaceEachOther)
{
    CMIDIRoutingTable table = MakeTable({{0, 0, 1, 2, 5}, {0, 0, 1, 2, 9}, {0, 1, 1, 2, 5}});
    // Channel 0 stands for all channels, so it takes the place of the entries for 5 and 9. Source
    // index 1 is another endpoint and keeps its entry.
    EXPECT_TRUE(table.AddConnection(Make({0, 0, 1, 2, 0})));
    EXPECT_EQ((std::vector<Fields>{{0, 0, 1, 2, 0}, {0, 1, 1, 2, 5}}), List(table));

    // The reverse holds too: adding channel 3 replaces the all-channels entry instead of standing
    // beside it.
    EXPECT_TRUE(table.AddConnection(Make({0, 0, 1, 2, 3})));
    EXPECT_EQ((std::vector<Fields>{{0, 0, 1, 2, 3}, {0, 1, 1, 2, 5}}), List(table));

    // Other channels between the same endpoints stay.
    EXPECT_TRUE(table.AddConnection(Make({0, 0, 1, 2, 4})));
    EXPECT_EQ((std::vector<Fields>{{0, 0, 1, 2, 3}, {0, 0, 1, 2, 4}, {0, 1, 1, 2, 5}}), List(table));
}

TEST(CMIDIRoutingTableTest, ConnectionsAreListedInAscendingFieldOrder)
{
    // Added out of order. The source type decides first, then source index, destination type and
    // destination index: (0, 3, 0, 7, 0) precedes (0, 3, 1, 0, 0) because destination type 0 is
    // below 1, although index 7 is above 0.
    const CMIDIRoutingTable table =
        MakeTable({{1, 0, 0, 0, 0}, {0, 3, 1, 0, 0}, {0, 3, 0, 7, 0}, {0, 2, 1, 9, 0}});
    EXPECT_EQ((std::vector<Fields>{{0, 2, 1, 9, 0}, {0, 3, 0, 7, 0}, {0, 3, 1, 0, 0}, {1, 0, 0, 0, 0}}),
              List(table));
}

TEST(CMIDIRoutingTableTest, RemoveConnectionsTakesEveryMatchOfThePattern)
{
    CMIDIRoutingTable table = MakeTable({{0, 0, 1, 2, 5}, {0, 0, 1, 2, 9}, {0, 1, 1, 2, 0}, {1, 2, 0, 0, 0}});
    // A channel pattern matches only that channel; -1 matches any index.
    EXPECT_TRUE(table.RemoveConnections(Make({0, -1, 1, 2, 9})));
    // (0, 1, 1, 2, 0) fits the endpoints but stays: an all-channels entry is not hit by a pattern
    // for channel 9.
    EXPECT_EQ((std::vector<Fields>{{0, 0, 1, 2, 5}, {0, 1, 1, 2, 0}, {1, 2, 0, 0, 0}}), List(table));
    // No connection leads to destination index 3, so nothing is removed and the result is false.
    EXPECT_FALSE(table.RemoveConnections(Make({0, 0, 1, 3, 0})));

    // In a pattern, channel 0 matches any channel: the entry on channel 5 goes too.
    EXPECT_TRUE(table.RemoveConnections(Make({-1, -1, -1, -1, 0})));
    EXPECT_TRUE(table.GetConnections().empty());
    EXPECT_FALSE(table.RemoveConnections(Make({-1, -1, -1, -1, 0})));
}

TEST(CMIDIRoutingTableTest, ReplaceIndexRenumbersOrRemovesOneEndpointWithoutSorting)
{
    // Listed as (0, 1, 1, 3, 2), (0, 3, 1, 3, 0), (0, 3, 1, 5, 0), (1, 3, 0, 1, 0).
    const std::vector<Fields> connections{{0, 3, 1, 3, 0}, {1, 3, 0, 1, 0}, {0, 1, 1, 3, 2}, {0, 3, 1, 5, 0}};
    // The type picks the endpoints to look at: sources and destinations of that type, or with -1
    // those of any type. A newIndex of -1 removes the connection instead of renumbering it.
    struct Case
    {
        int oldIndex;
        int newIndex;
        int type;
        bool changed;
        std::vector<Fields> after;
    };
    const std::vector<Fields> unchanged{{0, 1, 1, 3, 2}, {0, 3, 1, 3, 0}, {0, 3, 1, 5, 0}, {1, 3, 0, 1, 0}};
    // With type 1 and old index 3, (0, 3, 1, 5, 0) is untouched, since its 3 belongs to a source
    // of type 0. In the row with type -1, (0, 9, 1, 9, 0) stays ahead of (0, 9, 1, 5, 0), which
    // shows that the list is not sorted again. The last four rows change nothing: equal indices,
    // an index not in use, a negative old index and a new index below -1.
    const Case cases[] = {
        {3, -1, 1, true, {{0, 3, 1, 5, 0}}},
        {3, 4, 1, true, {{0, 1, 1, 4, 2}, {0, 3, 1, 4, 0}, {0, 3, 1, 5, 0}, {1, 4, 0, 1, 0}}},
        {3, 9, -1, true, {{0, 1, 1, 9, 2}, {0, 9, 1, 9, 0}, {0, 9, 1, 5, 0}, {1, 9, 0, 1, 0}}},
        {3, 3, 1, false, unchanged},
        {8, 9, 1, false, unchanged},
        {-1, 4, 1, false, unchanged},
        {3, -2, 1, false, unchanged},
    };
    for (const Case& c : cases)
    {
        // ReplaceIndex changes the table in place, so each row needs a fresh one.
        CMIDIRoutingTable table = MakeTable(connections);
        EXPECT_EQ(c.changed, table.ReplaceIndex(c.oldIndex, c.newIndex, c.type))
            << c.oldIndex << " " << c.newIndex << " " << c.type;
        EXPECT_EQ(c.after, List(table)) << c.oldIndex << " " << c.newIndex << " " << c.type;
    }
}

TEST(CMIDIRoutingTableTest, AnswersItsClassOnlyAndComparesInOrder)
{
    CMIDIRoutingTable table = MakeTable({{0, 0, 1, 2, 0}, {1, 2, 0, 0, 0}});
    EXPECT_EQ(&table, table.GetInterface(kTableClassId));
    EXPECT_EQ(nullptr, table.GetInterface(kDynamicPropertyValueId));
    // The same id in lower case is refused: the comparison is case sensitive.
    EXPECT_EQ(nullptr, table.GetInterface("{8aea2701-2745-4df5-a676-a38410dc2723}"));
    EXPECT_EQ(nullptr, table.GetInterface(nullptr));
    EXPECT_STREQ(kTableClassId, table.GetClassId());
    EXPECT_STREQ("CMIDIRoutingTable",
                 Morvane::Runtime::TTypeInfo<CMIDIRoutingTable>::GetInstance().GetName());

    // The caller owns the clone, which comes back behind the interface; asking it for the class id
    // leads back to the table type.
    const std::unique_ptr<IDynamicPropertyValue> clone(table.Clone());
    EXPECT_EQ(List(table), List(*static_cast<CMIDIRoutingTable*>(clone->GetInterface(kTableClassId))));
    EXPECT_TRUE(table.IsEqual(*clone));

    EXPECT_FALSE(table.IsEqual(MakeTable({{0, 0, 1, 2, 0}})));
    // The endpoints agree here and just the second channel differs.
    EXPECT_FALSE(table.IsEqual(MakeTable({{0, 0, 1, 2, 0}, {1, 2, 0, 0, 3}})));
    // Even an empty table is unequal to an empty value of another class.
    EXPECT_FALSE(CMIDIRoutingTable().IsEqual(Morvane::DataModel::Objects::CEmptyDynamicPropertyValue()));
}

TEST(CMIDIRoutingTableTest, RecordRoundTripsWithItsFieldsInOrder)
{
    const CMIDIRoutingTable table = MakeTable({{0, 3, 1, 0, 7}, {1, 0, 0, 2, 0}});
    CTestXmlDataObject xml;
    ASSERT_TRUE(table.Serialize(xml));
    const std::string text = xml.Text();
    // Names and attribute order are checked in the text itself; the round trip below would still
    // pass if writing and reading changed together.
    EXPECT_NE(std::string::npos, text.find("cCount=\"2\"")) << text;
    EXPECT_NE(std::string::npos, text.find("<c0 sourceType=\"0\" sourceIndex=\"3\" destinationType=\"1\" "
                                           "destinationIndex=\"0\" channel=\"7\""))
        << text;

    CTestXmlDataObject loaded;
    ASSERT_TRUE(loaded.LoadFromString(text.c_str(), CTestXmlDataObject::kTerminatedText));
    CMIDIRoutingTable read;
    EXPECT_TRUE(read.DeSerialize(loaded));
    EXPECT_TRUE(read.IsEqual(table));
}

TEST(CMIDIRoutingTableTest, ReadingOverwritesInPlaceThenTrimsOrAppendsAndSorts)
{
    const std::vector<Fields> stored{
        {1, 5, 0, 0, 0}, {0, 9, 1, 1, 0}, {0, 1, 1, 1, 2}, {0, 1, 1, 1, 3}, {0, 1, 1, 1, 4}};
    // "before" is how many connections the table holds, "count" how many the record brings.
    struct Case
    {
        size_t before;
        int count;
        std::vector<Fields> after;
    };
    // With 5 before and 2 stored, two entries are overwritten and three trimmed; with 2 before and
    // 5 stored, two are overwritten and three appended. The stored items are out of order, so (1,
    // 5, 0, 0, 0) moving from first to last shows the sort that follows.
    for (const Case& c :
         {Case{5, 2, {{0, 9, 1, 1, 0}, {1, 5, 0, 0, 0}}},
          Case{2, 5, {{0, 1, 1, 1, 2}, {0, 1, 1, 1, 3}, {0, 1, 1, 1, 4}, {0, 9, 1, 1, 0}, {1, 5, 0, 0, 0}}}})
    {
        const std::vector<Fields> current{
            {2, 0, 2, 0, 1}, {2, 0, 2, 0, 2}, {2, 0, 2, 0, 3}, {2, 0, 2, 0, 4}, {2, 0, 2, 0, 5}};
        CMIDIRoutingTable table = MakeTable(std::vector<Fields>(current.begin(), current.begin() + c.before));
        CTestXmlDataObject xml;
        WriteRecord(xml, &c.count, std::vector<Fields>(stored.begin(), stored.begin() + c.count));
        EXPECT_TRUE(table.DeSerialize(xml)) << c.count;
        EXPECT_EQ(c.after, List(table)) << c.count;
    }
}

TEST(CMIDIRoutingTableTest, MissingCountFailsOnAFullStreamAndKeepsTheList)
{
    const std::vector<Fields> connections{{0, 0, 1, 2, 0}, {1, 2, 0, 0, 0}};
    {
        CMIDIRoutingTable table = MakeTable(connections);
        CTestXmlDataObject xml;
        // Without a count a full stream is an error, and the item c0 that is present must not
        // reach the table.
        WriteRecord(xml, nullptr, {{3, 3, 3, 3, 3}});
        EXPECT_FALSE(table.DeSerialize(xml));
        EXPECT_EQ(connections, List(table));
    }
    {
        // Incremental: the current connections are read in place.
        CMIDIRoutingTable table = MakeTable(connections);
        // On an incremental stream what is absent keeps its value: c0 overwrites the first
        // connection, the missing c1 leaves (1, 2, 0, 0, 0) as it was, and sorting then puts that
        // one first.
        CTestXmlDataObject xml(true);
        WriteRecord(xml, nullptr, {{3, 3, 3, 3, 3}});
        EXPECT_TRUE(table.DeSerialize(xml));
        EXPECT_EQ((std::vector<Fields>{{1, 2, 0, 0, 0}, {3, 3, 3, 3, 3}}), List(table));
    }
    {
        CMIDIRoutingTable table = MakeTable(connections);
        CTestXmlDataObject xml;
        // Here even the "connections" object is absent, which fails in the same way.
        EXPECT_FALSE(table.DeSerialize(xml));
        EXPECT_EQ(connections, List(table));
    }
}

TEST(CMIDIRoutingTableTest, HostileRecordsLoseOnlyTheirBadConnections)
{
    {
        // Negative fields are dropped before sorting; a duplicate a record brings stays.
        CMIDIRoutingTable table;
        CTestXmlDataObject xml;
        const int count = 5;
        // Items 1, 2 and 4 have a negative field and go. Items 0 and 3 are equal and both stay,
        // although AddConnection would refuse the second.
        WriteRecord(xml, &count,
                    {{0, 1, 1, 0, 0}, {-1, 1, 1, 0, 0}, {0, 1, 1, -7, 0}, {0, 1, 1, 0, 0}, {0, 0, 1, 0, -3}});
        EXPECT_TRUE(table.DeSerialize(xml));
        EXPECT_EQ((std::vector<Fields>{{0, 1, 1, 0, 0}, {0, 1, 1, 0, 0}}), List(table));
    }
    for (const int count : {-1, 65537, 2147483647})
    {
        // An implausible count on an incremental stream counts as missing: nothing is appended.
        CMIDIRoutingTable table = MakeTable({{0, 0, 1, 2, 0}});
        CTestXmlDataObject xml(true);
        // The table's own single connection sets how many items are read, so c0 replaces it.
        WriteRecord(xml, &count, {{0, 4, 1, 4, 0}});
        EXPECT_TRUE(table.DeSerialize(xml)) << count;
        EXPECT_EQ((std::vector<Fields>{{0, 4, 1, 4, 0}}), List(table)) << count;

        CTestXmlDataObject full;
        WriteRecord(full, &count, {{0, 4, 1, 4, 0}});
        // On a full stream the same count makes the read fail, as a missing one does.
        EXPECT_FALSE(table.DeSerialize(full)) << count;
        EXPECT_EQ((std::vector<Fields>{{0, 4, 1, 4, 0}}), List(table)) << count;
    }
}

TEST(CMIDIRoutingTableTest, SerializeReportsAFailingWriter)
{
    CFailingWriter writer;
    EXPECT_FALSE(MakeTable({{0, 0, 1, 2, 0}}).Serialize(writer));
    // An empty table still has a record to write, so the failure shows there as well.
    EXPECT_FALSE(CMIDIRoutingTable().Serialize(writer));
}

TEST(CMIDIRoutingTableTest, FactoryCreatesEmptyTablesForItsIdentifiersOnly)
{
    void* created = Morvane::Runtime::CreateObject(kTableClassId, kDynamicPropertyValueId);
    ASSERT_NE(nullptr, created);
    // The void pointer has to be cast to the interface whose id was passed, and the table is then
    // asked for through GetInterface; a direct cast to the table type could give a wrong address.
    // The unique_ptr takes over the new object.
    const std::unique_ptr<IDynamicPropertyValue> value(static_cast<IDynamicPropertyValue*>(created));
    auto* table = static_cast<CMIDIRoutingTable*>(value->GetInterface(kTableClassId));
    ASSERT_NE(nullptr, table);
    EXPECT_TRUE(table->GetConnections().empty());

    // The factory checks the second id as well: the table's own class id is not accepted as the
    // interface, nor is null.
    EXPECT_EQ(nullptr, Morvane::Runtime::CreateObject(kTableClassId, kTableClassId));
    EXPECT_EQ(nullptr, Morvane::Runtime::CreateObject(kTableClassId, nullptr));
}

TEST(CMIDIRoutingTableTest, ComesBackThroughTheFactoryAsACustomPropertyValue)
{
    const CMIDIRoutingTable table = MakeTable({{0, 1, 1, 0, 0}, {1, 0, 0, 1, 16}});
    CTestXmlDataObject xml;
    // The reader below knows just the interface type, so the record must also name the class to
    // create, which a plain Serialize of the table would not add.
    const Morvane::Serialization::CTypeSerializer writer(&table);
    ASSERT_TRUE(xml.WriteObject("value", writer));

    CTestXmlDataObject loaded;
    ASSERT_TRUE(loaded.LoadFromString(xml.Text().c_str(), CTestXmlDataObject::kTerminatedText));
    IDynamicPropertyValue* read = nullptr;
    Morvane::Serialization::TRuntimeDeSerializer<IDynamicPropertyValue> reader(&read);
    EXPECT_TRUE(loaded.ReadObject("value", reader));
    // Takes ownership before the assertion that may leave the test early; a null pointer does no
    // harm here.
    const std::unique_ptr<IDynamicPropertyValue> owned(read);
    ASSERT_NE(nullptr, read);
    EXPECT_TRUE(table.IsEqual(*read));
}
