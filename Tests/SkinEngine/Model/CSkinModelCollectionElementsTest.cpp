#include "Morvane/DataModel/ICollection.h"
#include "Morvane/SkinEngine/Model/CSkinCollection.h"
#include "Morvane/SkinEngine/Model/CSkinModelCollectionItem.h"

#include "SkinEngine/SkinModelFactoryFixture.h"
#include "Support/TestDataStreams.h"

#include <string>

namespace SkinModelFactoryTest
{
namespace
{

// A collection of voices whose items each hold a parameter "<item id>.gain" with its index as default.
std::string Voices(const std::string& attributes, const char* id = "voices")
{
    return std::string("<COLLECTION id='") + id + "' item_name='voice' " + attributes +
           "><PARAM id='$voice_id$.gain' max='10000' default='$voice_index$' exposed='true'/></COLLECTION>";
}

DataModel::ICollection* Collection(ISkinModel& model, const char* id)
{
    return Interface<DataModel::ICollection>(model, id, Ids::DataModel::ICollection::GUID);
}

CSkinCollection* SkinCollection(ISkinModel& model, const char* id)
{
    return dynamic_cast<CSkinCollection*>(Collection(model, id));
}

// The identifiers of the model that begin with the text.
Strings IdsStartingWith(ISkinModel& model, const std::string& start)
{
    Strings ids;
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(
        model.GetAllObjects()->CreateNamesIterator());
    for (names->Start(); !names->IsEnd(); names->Next())
    {
        if (std::string(names->GetCurrent()).rfind(start, 0) == 0)
        {
            ids.emplace_back(names->GetCurrent());
        }
    }
    return ids;
}

TEST(CSkinModelCollectionElementTest, InitialCountIsClampedAndWaitsForASectionWithoutFaults)
{
    struct Case
    {
        std::string m_Attributes;
        const char* m_Other;
        int m_Items;
    };
    const Case cases[] = {
        {"count='5' max_count='3'", "", 3},
        {"count='1' min_count='2'", "", 2},
        {"", "", 0},
        {"count='3'", "<GROUP object_ids='x'/>", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Attributes + c.m_Other);
        CLiveModel skin;
        // Nothing refers to the collection: it is built all the same.
        skin.Parse(c.m_Other + Voices(c.m_Attributes), true);
        ASSERT_NE(Collection(skin.m_Model, "voices"), nullptr);
        EXPECT_EQ(Collection(skin.m_Model, "voices")->GetCount(), c.m_Items);
        EXPECT_EQ(IdsStartingWith(skin.m_Model, "voices[").size(), static_cast<std::size_t>(c.m_Items));
        for (int index = 0; index < c.m_Items; ++index)
        {
            const std::string gain = "voices[" + std::to_string(index) + "].gain";
            EXPECT_EQ(skin.Value(gain.c_str()), index) << "the item's defines are named after its item name";
        }
    }
}

TEST(CSkinModelCollectionElementTest, CollectionWithoutIdFailsAndDropsItsContent)
{
    CLiveModel skin;
    EXPECT_FALSE(
        skin.Parse("<COLLECTION count='2'><PARAM id='lost'/></COLLECTION><PARAM id='kept'/>", false));
    EXPECT_EQ(CountOf(skin.Errors(), "Cannot create collection, id field is empty."), 1);
    EXPECT_FALSE(skin.Has("lost"));
    EXPECT_TRUE(skin.Has("kept"));

    CLiveModel forEach;
    EXPECT_FALSE(forEach.Parse("<FOREACH id='f'><PARAM id='lost'/></FOREACH>", false));
    EXPECT_EQ(
        CountOf(forEach.Errors(), "Cannot create \"foreach\" collection, collection_id field is empty."), 1);
    EXPECT_FALSE(forEach.Has("lost"));
}

// A shrinking collection takes every identifier of its surplus items out of the parent model, sub-ids
// included, and leaves the items that stay as they were.
TEST(CSkinModelCollectionElementTest, ShrinkingTakesTheSurplusItemsOutOfTheParentModel)
{
    CLiveModel skin;
    ASSERT_TRUE(skin.Parse(Voices("count='3'"), false)) << testing::PrintToString(skin.Errors());
    for (const char* id : {"voices[0].gain", "voices[1].gain", "voices[2].gain", "voices[2].gain.max"})
    {
        EXPECT_TRUE(skin.Has(id)) << id;
    }
    ModelDynamicObjects::Param* kept = WritableParam(skin.m_Model, "voices[0].gain");
    Collection(skin.m_Model, "voices")->SetCount(1);
    EXPECT_TRUE(IdsStartingWith(skin.m_Model, "voices[1]").empty());
    EXPECT_TRUE(IdsStartingWith(skin.m_Model, "voices[2]").empty());
    EXPECT_EQ(WritableParam(skin.m_Model, "voices[0].gain"), kept);
    EXPECT_TRUE(skin.Has("voices[0].gain.max"));

    Collection(skin.m_Model, "voices")->SetCount(2);
    EXPECT_EQ(skin.Value("voices[1].gain"), 1) << "a new item is built afresh";
}

TEST(CSkinModelCollectionElementTest, ForEachFollowsItsSourcesWithAReadOnlyCount)
{
    CLiveModel skin;
    ASSERT_TRUE(skin.Parse("<COLLECTION id='left' count='3'/><COLLECTION id='right' count='5'/>"
                           "<FOREACH id='pairs' collection_id='left;right'>"
                           "<PARAM id='$item_id$.mix' max='10' default='$item_index$'/>"
                           "<PARAM id='$right_item_id$.pan'/></FOREACH>"
                           "<FOREACH collection_id='left'><PARAM id='$left_item_id$.echo'/></FOREACH>",
                           false))
        << testing::PrintToString(skin.Errors());
    EXPECT_EQ(skin.Value("pairs.count"), 3);
    EXPECT_EQ(WritableParam(skin.m_Model, "pairs.count"), nullptr);
    EXPECT_EQ(skin.Value("pairs[2].mix"), 2);
    EXPECT_TRUE(skin.Has("right[2].pan"));
    EXPECT_FALSE(skin.Has("pairs[3].mix"));
    EXPECT_FALSE(skin.Has("right[3].pan"));
    // Without an id it follows its source but has no id and no count of its own.
    EXPECT_TRUE(skin.Has("left[2].echo"));
    EXPECT_FALSE(skin.Has("left[3].echo"));
    EXPECT_FALSE(skin.Has(""));
    EXPECT_FALSE(skin.Has(".count"));

    Collection(skin.m_Model, "left")->SetCount(1);
    EXPECT_EQ(skin.Value("pairs.count"), 1);
    EXPECT_FALSE(skin.Has("pairs[1].mix"));
    EXPECT_TRUE(skin.Has("left[0].echo"));
    EXPECT_FALSE(skin.Has("left[1].echo"));
}

TEST(CSkinModelCollectionElementTest, ExposedCollectionsOfferTheirCounts)
{
    CLiveModel skin;
    ASSERT_TRUE(
        skin.Parse("<COLLECTION id='voices' count='2' exposed='true'/><COLLECTION id='hidden' count='1'/>"
                   "<FOREACH id='pairs' collection_id='voices' exposed='true'/>"
                   "<FOREACH id='quiet' collection_id='voices'/>",
                   true))
        << testing::PrintToString(skin.Errors());
    const ISkinModelExposure& exposed = *skin.m_Model.GetExposedIds();
    for (const char* id : {"voices", "voices.count", "pairs.count"})
    {
        EXPECT_TRUE(exposed.IsExposed(id)) << id;
    }
    for (const char* id : {"hidden", "hidden.count", "quiet.count"})
    {
        EXPECT_FALSE(exposed.IsExposed(id)) << id;
    }
    // An exposed count is also published: the pre-parse refers to it.
    EXPECT_EQ(skin.Value("voices.count"), 2);
    EXPECT_EQ(skin.Value("pairs.count"), 2);
    EXPECT_FALSE(skin.Has("hidden.count"));
}

// Script actions of items run in the parent's engine, and the items' commands go with the items.
TEST(CSkinModelCollectionElementTest, ItemScriptActionsRunInTheParentEngineAcrossResizes)
{
    CLiveModel skin;
    ASSERT_TRUE(
        skin.Parse("<PARAM id='hits' max='1000' exposed='true'/>"
                   "<COLLECTION id='voices' count='2'>"
                   "<ACTION id='$item_id$.bump' type='Script' script='hits = hits + $item_index$ + 1;'/>"
                   "</COLLECTION>",
                   false))
        << testing::PrintToString(skin.Errors());
    ASSERT_TRUE(skin.Run("voices[1].bump"));
    EXPECT_EQ(skin.Value("hits"), 2);
    Collection(skin.m_Model, "voices")->SetCount(1);
    EXPECT_FALSE(skin.Run("voices[1].bump"));
    Collection(skin.m_Model, "voices")->SetCount(3);
    ASSERT_TRUE(skin.Run("voices[2].bump"));
    ASSERT_TRUE(skin.Run("voices[0].bump"));
    EXPECT_EQ(skin.Value("hits"), 6);
    skin.m_Model.Clear();
}

// The provisional item only has to compile: its script actions and script triggers get no command.
TEST(CSkinModelCollectionElementTest, ProvisionalItemScriptsRunNothing)
{
    CLiveModel skin;
    ASSERT_TRUE(
        skin.Parse("<PARAM id='hits' max='1000' exposed='true'/><TIMER id='pulse' refresh_time_ms='10'/>"
                   "<COLLECTION id='voices'>"
                   "<ACTION id='$item_id$.bump' type='Script' script='hits = hits + 1;'/>"
                   "<ACTION_TRIGGER event_id='pulse.elapsed' script='hits = hits + 10;'/>"
                   "</COLLECTION>",
                   false))
        << testing::PrintToString(skin.Errors());
    CSkinCollection* voices = SkinCollection(skin.m_Model, "voices");
    ASSERT_NE(voices, nullptr);
    ASSERT_TRUE(voices->PreCompile());
    auto* sample = dynamic_cast<CSkinModelCollectionItem*>(voices->GetItemFactory()->GetItem(0));
    ASSERT_NE(sample, nullptr);
    sample->GetModel().SetEnabled(true);
    ASSERT_TRUE(skin.Run("voices[].bump"));
    skin.m_Timers.TickAll();
    EXPECT_EQ(skin.Value("hits"), 0);
    voices->DisconnectPreCompiledItem();
    voices->RemovePreCompiledItem();

    voices->SetCount(1);
    skin.m_Timers.TickAll();
    ASSERT_TRUE(skin.Run("voices[0].bump"));
    EXPECT_EQ(skin.Value("hits"), 11);
}

// A saved state is outside input: the count it brings back is limited to the collection's restore
// range before the items are built. The skin's own counts keep their own rules.
class CSkinModelRestoredCountTest : public ::testing::Test
{
protected:
    // Saves the state of the skin, puts the stored count in place of the saved one and applies it back.
    void Restore(CLiveModel& skin, int stored)
    {
        Tests::CTestXmlDataObject saved;
        ASSERT_TRUE(skin.m_Model.Serialize(saved));
        std::string text = saved.Text();
        const std::string count =
            "value=\"" + std::to_string(Collection(skin.m_Model, "voices")->GetCount()) + "\"";
        const std::size_t at = text.find(count, text.find("voices.count"));
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, count.size(), "value=\"" + std::to_string(stored) + "\"");
        Tests::CTestXmlDataObject edited;
        ASSERT_TRUE(edited.LoadFromString(text.c_str(), Serialization::CXmlDataObject::kTerminatedText))
            << text;
        skin.m_Log.Clear();
        EXPECT_TRUE(skin.m_Model.DeSerialize(edited));
    }
};

TEST_F(CSkinModelRestoredCountTest, StoredCountOutsideTheRestoreRangeIsLimitedWithAWarning)
{
    struct Case
    {
        const char* m_Attributes;
        int m_Stored;
        int m_Items;
        const char* m_Warning;
    };
    const Case cases[] = {
        {"", 5000, 1024, "'voices' : restored count 5000 is outside 0..1024, 1024 items are built."},
        {"max_count='8'", 5000, 8, "'voices' : restored count 5000 is outside 0..8, 8 items are built."},
        {"min_count='2' count='3'", 1, 2,
         "'voices' : restored count 1 is outside 2..1024, 2 items are built."},
        {"max_count='8'", -4, 0, "'voices' : restored count -4 is outside 0..8, 0 items are built."},
        {"max_count='8'", 7, 7, nullptr},
        {"", 1024, 1024, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.m_Attributes) + " " + std::to_string(c.m_Stored));
        CLiveModel skin;
        ASSERT_TRUE(skin.Parse(
            "<COLLECTION id='voices' persistent='true' " + std::string(c.m_Attributes) + "/>", true))
            << testing::PrintToString(skin.Errors());
        Restore(skin, c.m_Stored);
        EXPECT_EQ(Collection(skin.m_Model, "voices")->GetCount(), c.m_Items);
        EXPECT_EQ(skin.Warnings(), c.m_Warning != nullptr ? Strings{c.m_Warning} : Strings{});
    }
}

// A group saves the counts of the collections among its members in a state of its own.
TEST_F(CSkinModelRestoredCountTest, CountRestoredThroughAGroupIsLimitedToo)
{
    CLiveModel skin;
    ASSERT_TRUE(skin.Parse(
        "<COLLECTION id='voices' max_count='4'/><GROUP id='g' object_ids='voices' persistent='true'/>",
        false))
        << testing::PrintToString(skin.Errors());
    Restore(skin, 5000);
    EXPECT_EQ(Collection(skin.m_Model, "voices")->GetCount(), 4);
    EXPECT_EQ(skin.Warnings(), Strings{"'voices' : restored count 5000 is outside 0..4, 4 items are built."});
}

TEST_F(CSkinModelRestoredCountTest, ItemsOfARestoredCountAreBuilt)
{
    CLiveModel skin;
    ASSERT_TRUE(skin.Parse(Voices("persistent='true' max_count='8'"), false));
    Restore(skin, 5000);
    EXPECT_EQ(skin.Value("voices[7].gain"), 7);
    EXPECT_FALSE(skin.Has("voices[8].gain"));
}

// A skin is a shared file as much as a state is: its own count, a declared range beyond the largest
// count and writes to the count stop at the same 1024 items as a restored count.
TEST_F(CSkinModelRestoredCountTest, TheSkinsOwnCountsStopAtTheLargestCount)
{
    struct Case
    {
        const char* m_Attributes;
        const char* m_Warning;
    };
    const Case cases[] = {
        {"count='100000'", "'voices' : count 100000 is more than 1024, 1024 items are built."},
        {"count='2147483647' max_count='5000'",
         "'voices' : count 5000 is more than 1024, 1024 items are built."},
        {"min_count='3000'", "'voices' : count 3000 is more than 1024, 1024 items are built."},
        {"count='1024'", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Attributes);
        CLiveModel skin;
        ASSERT_TRUE(skin.Parse(
            "<COLLECTION id='voices' persistent='true' " + std::string(c.m_Attributes) + "/>", true))
            << testing::PrintToString(skin.Errors());
        EXPECT_EQ(Collection(skin.m_Model, "voices")->GetCount(), 1024);
        EXPECT_EQ(skin.Warnings(), c.m_Warning != nullptr ? Strings{c.m_Warning} : Strings{});
        EXPECT_EQ(WritableParam(skin.m_Model, "voices.count")->GetInfo().GetMax(), 1024);
    }

    // A script sees the count of a collection whose items hold nothing it can name.
    CLiveModel scripted;
    ASSERT_TRUE(scripted.Parse("<COLLECTION id='many' count='2' exposed='true'/>"
                               "<ACTION id='grow' type='Script' script='many.count = 5000;' exposed='true'/>",
                               true))
        << testing::PrintToString(scripted.Errors());
    ASSERT_TRUE(scripted.Run("grow"));
    EXPECT_EQ(Collection(scripted.m_Model, "many")->GetCount(), 1024);

    // Items whose parameter nothing exposes, so that taking the skin down stays quick.
    CLiveModel skin;
    ASSERT_TRUE(
        skin.Parse("<COLLECTION id='voices' item_name='voice' count='2' max_count='5000' "
                   "persistent='true'><PARAM id='$voice_id$.gain' max='10000' default='$voice_index$'/>"
                   "</COLLECTION>",
                   false))
        << testing::PrintToString(skin.Errors());
    skin.Set("voices.count", 1500);
    EXPECT_EQ(Collection(skin.m_Model, "voices")->GetCount(), 1024) << "a widget's or a link's write";
    EXPECT_EQ(skin.Value("voices[1023].gain"), 1023);
    EXPECT_FALSE(skin.Has("voices[1024].gain"));
    // A declared maximum beyond the largest count does not let a restored state past it either.
    Restore(skin, 3000);
    EXPECT_EQ(Collection(skin.m_Model, "voices")->GetCount(), 1024);
    EXPECT_EQ(skin.Warnings(),
              Strings{"'voices' : restored count 3000 is outside 0..1024, 1024 items are built."});
}

// A model that ends inside an open collection (or inside anything the collection records) gives the
// recording's attributes back: the leak checker of the test build sees every one of these loads.
TEST(CSkinModelCollectionElementTest, ATruncatedModelLeaksNothingOfAnOpenCollection)
{
    {
        CLiveModel live;
        EXPECT_FALSE(live.m_Factory->PreParseModelString("<SKIN><COLLECTION id='a' count='1'>"));
    }
    const std::string full = "<MODEL><COLLECTION id='c' count='2' item_name='v'><GROUP id='$v_id$.g'>"
                             "<PARAM id='$v_id$.gain'/></GROUP></COLLECTION><PARAM id='p'/></MODEL>";
    for (std::size_t cut = 0; cut < full.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        const std::string truncated = full.substr(0, cut);
        CLiveModel live;
        EXPECT_FALSE(live.m_Factory->PreParseModelString(truncated.c_str()));
        live.m_Factory->ParseModelString(truncated.c_str(), true);
    }
}

} // namespace
} // namespace SkinModelFactoryTest
