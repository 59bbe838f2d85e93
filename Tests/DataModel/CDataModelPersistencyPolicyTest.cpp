/*
 * Checks the policy that decides which model values, and which of their "locked" metadata items,
 * are saved and loaded. The decision rests on the value's metadata items and on the context
 * carried by the stream's attributes, matched against lists of contexts. One test covers the list
 * matching alone; the last one runs a table of item and context combinations through serialization
 * in both directions.
 */
#include "Morvane/DataModel/CDataModelPersistencyPolicy.h"

#include "MetadataTestDoubles.h"
#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/DataModel/ModelValueSerialization.h"
#include "Morvane/Serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Morvane;
using DataModel::CDataModelPersistencyPolicy;
using DataModelTest::CItemCounter;
using DataModelTest::CTestMetadata;
using DataModelTest::CTestParam;

TEST(CDataModelPersistencyPolicy, MatchesWholeContextItemsOnly)
{
    struct Case
    {
        const char* context;
        const char* list;
        bool matches;
    };
    // A leading minus turns the whole list into exclusions: "-Init;Preset" refuses Preset too, and
    // a bare "-" excludes nothing. A leading plus behaves like no sign. An empty list matches no
    // context, and matching respects case.
    const Case cases[] = {
        {"Pre", "Preset", false},        {"Preset", "Preset", true},
        {"Preset", "Init;Preset", true}, {"Preset", "Init;Presets", false},
        {"Undo", "Preset;Undo", true},   {"Preset", "", false},
        {"Preset", "-", true},           {"Undo", "-Preset", true},
        {"Preset", "-Preset", false},    {"Preset", "-Init;Preset", false},
        {"Preset", "+Preset", true},     {"Preset", "+Init", false},
        {"preset", "Preset", false},     {"Preset", "Pre;set", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CDataModelPersistencyPolicy::MatchesContext(c.context, c.list), c.matches)
            << "'" << c.context << "' in '" << c.list << "'";
    }
}

TEST(CDataModelPersistencyPolicy, IsOneProcessWideInstance)
{
    EXPECT_EQ(&CDataModelPersistencyPolicy::GetInstance(), &CDataModelPersistencyPolicy::GetInstance());
}

namespace
{

// The metadata items of one case; a null text means the item does not exist.
struct Items
{
    double locked;
    double persistent;
    const char* lockContext;
    const char* persistenceContext;
};

// The locked number comes separately from the items, so a stored record can carry another number
// with the same contexts.
std::shared_ptr<CTestMetadata> MakeMetadata(const Items& items, double lockedValue)
{
    auto metadata = CTestMetadata::Standard();
    metadata->SetParam("locked", lockedValue);
    metadata->SetParam("persistent", items.persistent, 1);
    // An empty list would match no context, so a null must leave the item out and not become empty
    // text.
    if (items.lockContext != nullptr)
    {
        metadata->SetString("lock_context", items.lockContext);
    }
    if (items.persistenceContext != nullptr)
    {
        metadata->SetString("persistence_context", items.persistenceContext);
    }
    return metadata;
}

// The metadata of value "v" is stored beside it under "v.meta".
double MetaItem(const Serialization::CMemDataObject& stream, const char* item)
{
    return DataModelTest::ReadNestedDouble(stream, "v.meta", item);
}

} // namespace

// Which values and which "locked" items are saved and loaded, over the metadata items and the stream's
// context. A stored "locked" differs from the current one by 2, so that a read of it shows.
TEST(CDataModelPersistencyPolicy, DecidesWhatIsSavedAndLoadedByItemsAndContext)
{
    const Items lockedPreset{1, 1, nullptr, nullptr};
    const Items lockedButPreset{1, 1, "-Preset", nullptr};
    const Items presetAndUndo{0, 1, nullptr, "Preset;Undo"};
    const Items notPersistent{0, 0, nullptr, nullptr};
    struct Case
    {
        const char* what;
        Items items;
        const char* context;
        bool saved;
        bool lockedSaved;
        bool loaded;
        bool lockedLoaded;
    };
    // A value is saved whenever it is persistent in the context, locked or not; a lock only keeps
    // it from being loaded. With "-Preset" as lock context the lock holds in Undo and Copy but not
    // in Preset. Without a context neither the lists nor the lock stop anything, though a value
    // that is not persistent still stays out.
    const Case cases[] = {
        {"locked, preset", lockedPreset, "Preset", true, false, false, false},
        {"locked, undo", lockedPreset, "Undo", true, true, true, true},
        {"locked, no context", lockedPreset, nullptr, true, true, true, true},
        {"locked but in presets, preset", lockedButPreset, "Preset", true, true, true, true},
        {"locked but in presets, undo", lockedButPreset, "Undo", true, false, false, false},
        {"locked but in presets, copy", lockedButPreset, "Copy", true, false, false, false},
        {"locked but in presets, no context", lockedButPreset, nullptr, true, true, true, true},
        {"preset and undo, preset", presetAndUndo, "Preset", true, false, true, false},
        {"preset and undo, undo", presetAndUndo, "Undo", true, true, true, true},
        {"preset and undo, copy", presetAndUndo, "Copy", false, true, false, true},
        {"preset and undo, no context", presetAndUndo, nullptr, true, true, true, true},
        {"not persistent, preset", notPersistent, "Preset", false, false, false, false},
        {"not persistent, undo", notPersistent, "Undo", false, true, false, true},
        {"not persistent, no context", notPersistent, nullptr, false, true, false, true},
    };
    const DataModel::IDataModelPersistencyPolicy* policy = &CDataModelPersistencyPolicy::GetInstance();
    for (const Case& c : cases)
    {
        Containers::CNamedAttributes attributes;
        if (c.context != nullptr)
        {
            attributes.SetValue("ApplicativeContext", c.context);
        }

        CTestParam value(MakeMetadata(c.items, c.items.locked), 0.5);
        Serialization::CMemDataObject saved(&attributes);
        EXPECT_TRUE(DataModel::SerializeModelValue(saved, "v", value.m_Object, policy)) << c.what;
        EXPECT_EQ(saved.Exists("v"), c.saved) << c.what;
        // Some item always qualifies, so the record is there even when the value is not.
        EXPECT_TRUE(saved.Exists("v.meta")) << c.what;
        EXPECT_EQ(MetaItem(saved, "locked") == c.items.locked, c.lockedSaved) << c.what;
        EXPECT_EQ(MetaItem(saved, "persistent"), c.items.persistent) << c.what;

        // The target starts at 0.5 and the stored value is 7, so reading 7 afterwards means it was
        // loaded. Likewise a locked of 1 is stored as 3, and 0 as 2.
        CTestParam stored(MakeMetadata(c.items, c.items.locked + 2), 7);
        Serialization::CMemDataObject source(&attributes);
        // No policy is given here, so the record holds the value and its items whatever the case
        // says, and only the load below is decided by the policy.
        ASSERT_TRUE(DataModel::SerializeModelValue(source, "v", stored.m_Object, nullptr));
        // Skipping the value or an item is not an error: the call still returns true.
        EXPECT_TRUE(DataModel::DeSerializeModelValue(source, "v", value.m_Object, policy)) << c.what;
        EXPECT_EQ(value.Value() == 7, c.loaded) << c.what;
        EXPECT_EQ(value.m_Metadata->Find("locked")->m_Number == c.items.locked + 2, c.lockedLoaded) << c.what;
    }
    // Checked after the loop, when the values and metadata of each case are gone.
    EXPECT_EQ(CItemCounter::s_Alive, 0);
}
