/*
 * Exercises the plug-in parameter mapping table through its stored XML form, its comparison, its
 * free entries and its creation by class id. Tables are built from and flattened to plain integer
 * pairs, so an expectation states a whole table, order included. Records that the table's own
 * Serialize would not produce, such as a count that disagrees with the entries, are written by
 * hand and then handed to DeSerialize. The reading tests start from a table that already holds
 * entries, or compare with the table that was written, so that both the answer and what is left in
 * the table are checked.
 */
#include "Morvane/Audio/PluginHost/CParamsMappingTable.h"

#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/Serialization/CTypeSerializer.h"
#include "Morvane/Serialization/TRuntimeDeSerializer.h"
#include "Morvane/Serialization/TStreamItem.h"

#include "Support/TestDataStreams.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using Morvane::Audio::PluginHost::CParamsMappingTable;
using Morvane::DataModel::Objects::IDynamicPropertyValue;
using Morvane::Serialization::IWriteDataStream;
using Morvane::Tests::CFunctionSerializer;
using Morvane::Tests::CTestXmlDataObject;

namespace
{

// GetInterface on a table answers to this id with the table itself, while the id below is the one
// the factory takes as the second half of its pair.
constexpr const char* kTableClassId = "{D0A22DA4-83B1-4dd4-A037-7509D066EE26}";
constexpr const char* kDynamicPropertyValueId = "{DED55871-A4C3-4ccf-856E-9EBFB0637FD9}";

using Pairs = std::vector<std::pair<int, int>>;

// Entries are appended unchecked and in the given order, so -1 and repeated indices can be set up
// as well.
CParamsMappingTable MakeTable(const Pairs& pairs)
{
    CParamsMappingTable table;
    for (const auto& [slot, parameter] : pairs)
    {
        table.GetEntries().emplace_back(slot, parameter);
    }
    return table;
}

// Flattens the table to slot and parameter pairs, the same order MakeTable takes, which lets a
// failed comparison cover order, length and values at once.
Pairs List(const CParamsMappingTable& table)
{
    Pairs pairs;
    for (const auto& entry : table.GetEntries())
    {
        pairs.emplace_back(entry.pluginPropIndex, entry.paramIndex);
    }
    return pairs;
}

// One stored entry; a field left empty is not written.
struct StoredEntry
{
    std::optional<int> slot;
    std::optional<int> parameter;
};

// Writes "map" with the given count (none when empty) and entries, whatever their values.
void WriteRecord(CTestXmlDataObject& xml, std::optional<int> count, const std::vector<StoredEntry>& entries)
{
    // The serializers capture by reference; that holds because each is used up by a WriteObject
    // call before the variables it refers to go out of scope.
    const CFunctionSerializer map(
        [&](IWriteDataStream& stream)
        {
            // The count is independent of the number of entries: a count of 3 with two entries
            // gives a record in which m2 is missing.
            if (count)
            {
                stream.WriteInt("mCount", *count);
            }
            for (size_t index = 0; index < entries.size(); ++index)
            {
                const StoredEntry& e = entries[index];
                const CFunctionSerializer item(
                    [&](IWriteDataStream& s)
                    {
                        if (e.slot)
                        {
                            s.WriteInt("pluginPropIndex", *e.slot);
                        }
                        if (e.parameter)
                        {
                            s.WriteInt("paramIndex", *e.parameter);
                        }
                        // A left-out field is still a successful write, so the gap shows up only
                        // when the record is read.
                        return true;
                    });
                stream.WriteObject(("m" + std::to_string(index)).c_str(), item);
            }
            return true;
        });
    xml.WriteObject("map", map);
}

} // namespace

TEST(CParamsMappingTableTest, WritesItsEntriesInOrderAndReadsThemBack)
{
    {
        CTestXmlDataObject xml;
        // An empty table still writes its record with a count of 0. That differs from no record at
        // all, which would leave the reading table as it was.
        ASSERT_TRUE(CParamsMappingTable().Serialize(xml));
        const std::string text = xml.Text();
        EXPECT_NE(std::string::npos, text.find("<map mCount=\"0\"/>")) << text;

        // Starts with one entry, so that an empty result proves the stored 0 removed it.
        CParamsMappingTable read = MakeTable({{1, 1}});
        CTestXmlDataObject loaded;
        ASSERT_TRUE(loaded.LoadFromString(text.c_str(), CTestXmlDataObject::kTerminatedText));
        EXPECT_TRUE(read.DeSerialize(loaded));
        EXPECT_TRUE(read.GetEntries().empty());
    }
    // The middle entry has both indices unset. It has to be stored too, or the entry after it
    // would move from position 2 to position 1.
    const CParamsMappingTable table = MakeTable({{0, 4}, {-1, -1}, {3, 12}});
    CTestXmlDataObject xml;
    ASSERT_TRUE(table.Serialize(xml));
    const std::string text = xml.Text();
    // Pins the stored format: the count comes first, then the children named by position, each
    // with its slot before its parameter.
    EXPECT_NE(std::string::npos,
              text.find("<map mCount=\"3\"><m0 pluginPropIndex=\"0\" paramIndex=\"4\"/>"
                        "<m1 pluginPropIndex=\"-1\" paramIndex=\"-1\"/><m2 pluginPropIndex=\"3\" "
                        "paramIndex=\"12\"/></map>"))
        << text;

    CTestXmlDataObject loaded;
    ASSERT_TRUE(loaded.LoadFromString(text.c_str(), CTestXmlDataObject::kTerminatedText));
    CParamsMappingTable read;
    EXPECT_TRUE(read.DeSerialize(loaded));
    EXPECT_EQ(List(table), List(read));
}

TEST(CParamsMappingTableTest, ReadingResizesToTheStoredCountAndKeepsMissingFields)
{
    {
        CParamsMappingTable table = MakeTable({{0, 0}, {0, 1}, {0, 2}});
        CTestXmlDataObject xml;
        // The table holds three entries and the record two, so the third is dropped and the first
        // two are overwritten.
        WriteRecord(xml, 2, {{1, 5}, {2, 6}});
        EXPECT_TRUE(table.DeSerialize(xml));
        EXPECT_EQ((Pairs{{1, 5}, {2, 6}}), List(table));
    }
    for (const bool incremental : {false, true})
    {
        // Entry 0 lacks its parameter, entry 2 is absent altogether: new entries start free.
        CParamsMappingTable table = MakeTable({{7, 7}});
        CTestXmlDataObject xml(incremental);
        // The table grows from one entry to three. Entry 0 takes slot 1 and keeps its old
        // parameter 7, entry 1 reads as 2 and 3, and entry 2 finds no record and stays at -1 and
        // -1.
        WriteRecord(xml, 3, {{1, std::nullopt}, {2, 3}});
        // The mode decides only the answer here: gaps fail a full read and are accepted by an
        // incremental one, while the resulting entries are the same.
        EXPECT_EQ(incremental, table.DeSerialize(xml));
        EXPECT_EQ((Pairs{{1, 7}, {2, 3}, {-1, -1}}), List(table));
    }
}

TEST(CParamsMappingTableTest, AMissingRecordOrCountLeavesTheTable)
{
    for (const bool incremental : {false, true})
    {
        CParamsMappingTable table = MakeTable({{0, 1}});
        CTestXmlDataObject empty(incremental);
        // With no map record, a full read fails and an incremental read succeeds; neither touches
        // the entries.
        EXPECT_EQ(incremental, table.DeSerialize(empty));
        EXPECT_EQ((Pairs{{0, 1}}), List(table));

        CTestXmlDataObject noCount(incremental);
        // A record without a count fails in both modes, and its entry with the indices 4 and 4 is
        // not applied.
        WriteRecord(noCount, std::nullopt, {{4, 4}});
        EXPECT_FALSE(table.DeSerialize(noCount));
        EXPECT_EQ((Pairs{{0, 1}}), List(table));
    }
}

TEST(CParamsMappingTableTest, RefusesNegativeAndHugeCountsUntouched)
{
    // Covers a count below zero, the first one above the limit and the largest int.
    for (const int count : {-1, Morvane::Serialization::kMaxStoredItemCount + 1, INT_MAX})
    {
        for (const bool incremental : {false, true})
        {
            CParamsMappingTable table = MakeTable({{0, 1}, {2, 3}});
            CTestXmlDataObject xml(incremental);
            WriteRecord(xml, count, {{5, 5}});
            // Incremental reading does not excuse a bad count. The old entries must survive, so
            // the count has to be judged before the table is resized or an entry is read.
            EXPECT_FALSE(table.DeSerialize(xml)) << count;
            EXPECT_EQ((Pairs{{0, 1}, {2, 3}}), List(table)) << count;
        }
    }
}

TEST(CParamsMappingTableTest, ComparesEntryByEntryInOrder)
{
    const CParamsMappingTable table = MakeTable({{0, 1}, {1, 0}});
    EXPECT_TRUE(table.IsEqual(MakeTable({{0, 1}, {1, 0}})));
    // The same pairs in another order are a different mapping, because an entry's position counts.
    EXPECT_FALSE(table.IsEqual(MakeTable({{1, 0}, {0, 1}})));
    EXPECT_FALSE(table.IsEqual(MakeTable({{0, 1}})));
    // A trailing free entry also makes a difference; it is not treated as padding.
    EXPECT_FALSE(table.IsEqual(MakeTable({{0, 1}, {1, 0}, {-1, -1}})));
    // Clone hands over a new object, which the pointer frees through the interface type.
    const std::unique_ptr<IDynamicPropertyValue> clone(table.Clone());
    EXPECT_TRUE(table.IsEqual(*clone));

    EXPECT_EQ(&table, table.GetInterface(kTableClassId));
    // The lookup knows the table's own class id; the interface id gives null even though the table
    // is such a value.
    EXPECT_EQ(nullptr, table.GetInterface(kDynamicPropertyValueId));
    EXPECT_EQ(nullptr, table.GetInterface(nullptr));
}

TEST(CParamsMappingTableTest, AnEntryIsFreeWhenEitherIndexIsUnset)
{
    struct Case
    {
        int slot;
        int parameter;
        bool free;
    };
    // Zero is a valid index on both sides, so the entry with 0 and 0 is in use; a single -1 is
    // enough to free an entry.
    for (const Case& c : {Case{1, -1, true}, Case{-1, 4, true}, Case{-1, -1, true}, Case{0, 0, false}})
    {
        CParamsMappingTable::PluginParamIndex entry(c.slot, c.parameter);
        EXPECT_EQ(c.free, entry.IsFree()) << c.slot << ", " << c.parameter;
        // Clearing must give the same state as default construction, whatever the entry held
        // before.
        entry.Clear();
        EXPECT_TRUE(entry == CParamsMappingTable::PluginParamIndex());
    }
}

TEST(CParamsMappingTableTest, FactoryCreatesTablesForItsPairOnlyAndStreamsRoundTrip)
{
    void* created = Morvane::Runtime::CreateObject(kTableClassId, kDynamicPropertyValueId);
    ASSERT_NE(nullptr, created);
    // The factory returns an untyped pointer to the interface, so it is cast to exactly that type
    // first; the table is then reached through GetInterface and not by a direct cast.
    const std::unique_ptr<IDynamicPropertyValue> value(static_cast<IDynamicPropertyValue*>(created));
    auto* table = static_cast<CParamsMappingTable*>(value->GetInterface(kTableClassId));
    ASSERT_NE(nullptr, table);
    EXPECT_TRUE(table->GetEntries().empty());
    // Both ids have to match: the table's class id paired with itself or with null creates
    // nothing.
    EXPECT_EQ(nullptr, Morvane::Runtime::CreateObject(kTableClassId, kTableClassId));
    EXPECT_EQ(nullptr, Morvane::Runtime::CreateObject(kTableClassId, nullptr));

    const CParamsMappingTable stored = MakeTable({{2, 9}, {-1, -1}});
    CTestXmlDataObject xml;
    const Morvane::Serialization::CTypeSerializer writer(&stored);
    ASSERT_TRUE(xml.WriteObject("value", writer));
    CTestXmlDataObject loaded;
    ASSERT_TRUE(loaded.LoadFromString(xml.Text().c_str(), CTestXmlDataObject::kTerminatedText));
    IDynamicPropertyValue* read = nullptr;
    // The reader starts from a null pointer and knows only the interface, so the concrete class
    // has to come from what the writer stored.
    Morvane::Serialization::TRuntimeDeSerializer<IDynamicPropertyValue> reader(&read);
    EXPECT_TRUE(loaded.ReadObject("value", reader));
    // Takes ownership before the assertion, so the object is freed on either outcome.
    const std::unique_ptr<IDynamicPropertyValue> owned(read);
    ASSERT_NE(nullptr, read);
    EXPECT_TRUE(stored.IsEqual(*read));
}
