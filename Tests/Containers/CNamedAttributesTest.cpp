/*
 * Checks a string-to-string attribute table through its public calls: setting, reading, removing,
 * clearing, iterating and copying. Each test builds its own table, so no state passes between them
 * and their order doesn't matter. Where a whole table is compared, Pairs turns it into a sorted
 * std::map, so those comparisons don't depend on the order in which the iterators visit entries.
 * Pairs also checks the iterators against GetValue as it goes, so a test that calls it verifies
 * lookup and iteration together.
 */
#include "Morvane/Containers/CNamedAttributes.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using Morvane::Containers::CNamedAttributes;
using Morvane::Containers::IConstNamedAttributes;
using Morvane::Containers::IConstValueIterator;

namespace
{

// The table's pairs read through its two iterators, which must pair up entry by entry.
std::map<std::string, std::string> Pairs(const IConstNamedAttributes& attributes)
{
    std::map<std::string, std::string> pairs;
    // The caller owns the iterators that the New calls return, hence the unique_ptr.
    std::unique_ptr<IConstValueIterator<const char*>> names(attributes.NewNamesIterator());
    std::unique_ptr<IConstValueIterator<const char*>> values(attributes.NewValuesIterator());
    names->Start();
    values->Start();
    while (!names->IsEnd())
    {
        EXPECT_FALSE(values->IsEnd());
        EXPECT_STREQ(attributes.GetValue(names->GetCurrent()), values->GetCurrent());
        // The map would silently drop a repeated name, so the emplace result is checked to expose
        // it.
        EXPECT_TRUE(pairs.emplace(names->GetCurrent(), values->GetCurrent()).second) << "name twice";
        names->Next();
        values->Next();
    }
    // The loop ends with the names; this catches a values iterator that still has entries left.
    EXPECT_TRUE(values->IsEnd());
    return pairs;
}

} // namespace

TEST(CNamedAttributes, NullValueIsPresentAndEmpty)
{
    CNamedAttributes attributes;
    attributes.SetValue("flag", nullptr);
    ASSERT_NE(nullptr, attributes.GetValue("flag"));
    EXPECT_STREQ("", attributes.GetValue("flag"));
    // A null answer means absent, which keeps a missing name distinct from one stored with an
    // empty value.
    EXPECT_EQ(nullptr, attributes.GetValue("absent"));
    EXPECT_EQ(nullptr, attributes.GetValue(nullptr));
    EXPECT_EQ(1, attributes.GetCount());
}

TEST(CNamedAttributes, EmptyAndNullNamesNeverEnter)
{
    CNamedAttributes attributes;
    attributes.SetValue("", "x");
    attributes.SetValue(nullptr, "x");
    EXPECT_EQ(0, attributes.GetCount());
    EXPECT_EQ(nullptr, attributes.GetValue(""));
    EXPECT_TRUE(Pairs(attributes).empty());
}

TEST(CNamedAttributes, NamesAreCaseSensitiveAndUnique)
{
    CNamedAttributes attributes;
    attributes.SetValue("Name", "upper");
    attributes.SetValue("name", "lower");
    attributes.SetValue("name", "again");
    EXPECT_EQ(2, attributes.GetCount());
    EXPECT_STREQ("upper", attributes.GetValue("Name"));
    EXPECT_STREQ("again", attributes.GetValue("name"));
}

TEST(CNamedAttributes, ReplacingAValueKeepsRunningIteratorsValid)
{
    CNamedAttributes attributes;
    for (int i = 0; i < 20; ++i)
        attributes.SetValue(("k" + std::to_string(i)).c_str(), "old");
    std::unique_ptr<IConstValueIterator<const char*>> names(attributes.NewNamesIterator());
    int visited = 0;
    for (names->Start(); !names->IsEnd(); names->Next())
    {
        // The replacement has 43 characters against the 3 of "old", so the text can't simply fit
        // in the old length while the iterator stands on that entry.
        attributes.SetValue(names->GetCurrent(), "a much longer replacement value than before");
        ++visited;
    }
    EXPECT_EQ(20, visited);
    EXPECT_EQ(20, attributes.GetCount());
    for (const auto& pair : Pairs(attributes))
        EXPECT_EQ("a much longer replacement value than before", pair.second);
}

TEST(CNamedAttributes, StoringAnEntrysOwnTextKeepsIt)
{
    CNamedAttributes attributes;
    attributes.SetValue("a", "value");
    // The new value points at the text being replaced, so a SetValue that released the old text
    // before copying would read freed memory.
    attributes.SetValue("a", attributes.GetValue("a"));
    EXPECT_STREQ("value", attributes.GetValue("a"));
}

TEST(CNamedAttributes, GrowsAndRemovesWithoutLosingEntries)
{
    CNamedAttributes attributes;
    std::map<std::string, std::string> expected;
    for (int i = 0; i < 500; ++i)
    {
        std::string name = "name" + std::to_string(i);
        std::string value = "value" + std::to_string(i * 7);
        attributes.SetValue(name.c_str(), value.c_str());
        expected[name] = value;
    }
    // Removes 0, 3, ... 498, which is 167 names, and leaves 333 of the 500.
    for (int i = 0; i < 500; i += 3)
    {
        std::string name = "name" + std::to_string(i);
        attributes.Remove(name.c_str());
        expected.erase(name);
    }
    attributes.Remove("absent");
    attributes.Remove(nullptr);
    EXPECT_EQ(static_cast<int>(expected.size()), attributes.GetCount());
    EXPECT_EQ(expected, Pairs(attributes));
}

TEST(CNamedAttributes, ClearEmptiesAndTheTableStaysUsable)
{
    CNamedAttributes attributes;
    attributes.SetValue("a", "1");
    attributes.SetValue("b", "2");
    attributes.Clear();
    EXPECT_EQ(0, attributes.GetCount());
    EXPECT_EQ(nullptr, attributes.GetValue("a"));
    EXPECT_TRUE(Pairs(attributes).empty());
    attributes.SetValue("c", "3");
    EXPECT_STREQ("3", attributes.GetValue("c"));
}

TEST(CNamedAttributes, CopiesCopyEveryPair)
{
    CNamedAttributes source;
    for (int i = 0; i < 30; ++i)
        source.SetValue(("n" + std::to_string(i)).c_str(), std::to_string(i).c_str());
    source.SetValue("empty", nullptr);

    CNamedAttributes copy(source);
    EXPECT_EQ(Pairs(source), Pairs(copy));

    // Through the interface reference the copy constructor doesn't apply, so this exercises the
    // constructor that takes any IConstNamedAttributes.
    const IConstNamedAttributes& asInterface = source;
    CNamedAttributes fromInterface(asInterface);
    EXPECT_EQ(Pairs(source), Pairs(fromInterface));

    CNamedAttributes assigned;
    // An entry the source lacks shows that Assign replaces the contents and doesn't merge into
    // them.
    assigned.SetValue("stale", "x");
    assigned.Assign(source);
    EXPECT_EQ(Pairs(source), Pairs(assigned));
    EXPECT_EQ(nullptr, assigned.GetValue("stale"));

    const CNamedAttributes& self = assigned;
    // Self-assignment must keep the pairs; clearing the target before copying would empty the
    // source too.
    assigned = self;
    EXPECT_EQ(Pairs(source), Pairs(assigned));

    // Copies are independent of their source.
    copy.SetValue("n0", "changed");
    EXPECT_STREQ("0", source.GetValue("n0"));
}
