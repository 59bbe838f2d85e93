/*
 * Checks how a skin collection and a for-each collection drive their item factory, by comparing a
 * journal of calls and events. CRecordingFactory keeps real slots and makes items that journal
 * their own Disconnect, while CEventRecorder adds the collection's count events to the same
 * journal. A test attaches a factory, changes a count and compares the whole sequence, so the
 * order of steps is part of what is checked. Name prefixes keep apart the entries of two
 * collections that share the journal.
 */
#include "Morvane/SkinEngine/Model/CSkinCollection.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Morvane;
using AppEngine::CForEachSkinCollection;
using AppEngine::CSkinCollection;
using AppEngine::ISkinCollectionItem;
using AppEngine::ISkinCollectionItemFactory;

namespace
{
using Journal = std::vector<std::string>;

// Journals Disconnect but not its destruction, which the factory reports in DestroyItem.
class CRecordingItem : public ISkinCollectionItem
{
public:
    CRecordingItem(Journal& journal, std::string name) : m_Journal(journal), m_Name(std::move(name)) {}
    void Disconnect() override { m_Journal.push_back("disconnect " + m_Name); }

private:
    Journal& m_Journal;
    std::string m_Name;
};

// Records every call with a name prefix, and the attributes each item was built with.
class CRecordingFactory : public ISkinCollectionItemFactory
{
public:
    CRecordingFactory(Journal& journal, std::string name) : m_Journal(journal), m_Name(std::move(name)) {}
    int GetCount() const override { return static_cast<int>(m_Slots.size()); }
    // Slots are added here when growing and removed in EndResize when shrinking, so each index is
    // valid for the calls in between. With a negative delta the loop does not run.
    void BeginResize(int delta) override
    {
        m_Journal.push_back(m_Name + "begin " + std::to_string(delta));
        for (int i = 0; i < delta; ++i)
        {
            m_Slots.emplace_back();
        }
    }
    bool CreateItem(int index, const Containers::CNamedAttributes& attributes) override
    {
        return Build("create ", index, attributes);
    }
    bool PreCompileItem(int index, const Containers::CNamedAttributes& attributes) override
    {
        return Build("precompile ", index, attributes);
    }
    // Empties the slot but keeps it, so the indexes after it stay right until EndResize.
    void DestroyItem(int index) override
    {
        m_Journal.push_back(m_Name + "destroy " + std::to_string(index));
        m_Slots[index].reset();
    }
    // Null for a slot that is empty; the index must be below GetCount.
    ISkinCollectionItem* GetItem(int index) override { return m_Slots[index].get(); }
    void EndResize(int delta) override
    {
        m_Journal.push_back(m_Name + "end " + std::to_string(delta));
        // Runs when delta is negative: -3 takes off the last three slots, which DestroyItem has
        // emptied by then. For a growing collection the bound is negative and nothing happens.
        for (int i = 0; i < -delta; ++i)
        {
            m_Slots.pop_back();
        }
    }

    // Throws if no item was ever built at the index. The entry outlives the item, as DestroyItem
    // leaves it in place.
    std::map<std::string, std::string> Attributes(int index) const { return m_Attributes.at(index); }
    // What creating and pre-compiling answer. The item is made and stored even when this is false.
    bool m_Result = true;

private:
    bool Build(const char* what, int index, const Containers::CNamedAttributes& attributes)
    {
        m_Journal.push_back(m_Name + what + std::to_string(index));
        // The iterator is a new object that belongs to the caller, hence the unique_ptr.
        std::unique_ptr<Containers::IConstValueIterator<const char*>> names(attributes.NewNamesIterator());
        auto& values = m_Attributes[index];
        // An index can be built again, so names from the earlier item must not linger.
        values.clear();
        for (names->Start(); !names->IsEnd(); names->Next())
        {
            values[names->GetCurrent()] = attributes.GetValue(names->GetCurrent());
        }
        m_Slots[index] = std::make_unique<CRecordingItem>(m_Journal, m_Name + std::to_string(index));
        return m_Result;
    }

    Journal& m_Journal;
    std::string m_Name;
    std::vector<std::unique_ptr<CRecordingItem>> m_Slots;
    std::map<int, std::map<std::string, std::string>> m_Attributes;
};

// Journals the collection's two events.
class CEventRecorder
{
public:
    // The events get pointers to the two command members, so the recorder must stay where it is
    // while connected and must not outlive the collection. Tests declare it after the collection,
    // which destroys it first.
    CEventRecorder(Journal& journal, DataModel::IConstCollection& collection, std::string name)
        : m_Journal(journal), m_Name(std::move(name)), m_Collection(collection),
          m_Changing(this, &CEventRecorder::OnChanging), m_Changed(this, &CEventRecorder::OnChanged)
    {
        collection.GetCountChangingEvent().Connect(&m_Changing);
        collection.GetCountChangedEvent().Connect(&m_Changed);
    }
    // Without this the collection would go on calling commands that no longer exist.
    ~CEventRecorder()
    {
        m_Collection.GetCountChangingEvent().DisconnectAll(&m_Changing);
        m_Collection.GetCountChangedEvent().DisconnectAll(&m_Changed);
    }

private:
    void OnChanging(int count) { m_Journal.push_back(m_Name + "changing " + std::to_string(count)); }
    void OnChanged() { m_Journal.push_back(m_Name + "changed"); }

    Journal& m_Journal;
    std::string m_Name;
    DataModel::IConstCollection& m_Collection;
    Core::TArgCommand<CEventRecorder, int> m_Changing;
    Core::TCommand<CEventRecorder> m_Changed;
};

class SkinCollectionTest : public ::testing::Test
{
protected:
    // The collection takes the factory; the returned pointer is for looking into it while the
    // collection lives.
    CRecordingFactory* AttachFactory(AppEngine::CSkinCollectionBase& collection, const std::string& name = "")
    {
        auto* factory = new CRecordingFactory(m_Journal, name);
        collection.SetItemFactory(factory);
        return factory;
    }
    // Hands out the entries since the last call and leaves the journal empty.
    Journal Take()
    {
        Journal taken;
        taken.swap(m_Journal);
        return taken;
    }
    Journal m_Journal;
};

// Without a factory SetCount has nothing to build and fires no event. Attaching one then plays the
// whole growth from 0 to 2, including the events.
TEST_F(SkinCollectionTest, CountIsStoredUntilTheFactoryComesThenBuildsEveryItem)
{
    CSkinCollection collection("c");
    CEventRecorder events(m_Journal, collection, "");
    collection.SetCount(2);
    EXPECT_TRUE(Take().empty());
    AttachFactory(collection);
    EXPECT_EQ(Take(), (Journal{"changing 2", "begin 2", "create 0", "create 1", "end 2", "changed"}));
    collection.SetCount(2);
    EXPECT_TRUE(Take().empty()) << "an unchanged count fires nothing and calls no factory";
}

// Growing from 2 to 4 passes a delta of 2 and creates just indexes 2 and 3. Shrinking from 4 to 1
// passes -3, and all three items are disconnected before the first is destroyed. The events
// enclose the factory calls.
TEST_F(SkinCollectionTest, GrowingAndShrinkingKeepOrder)
{
    CSkinCollection collection("c");
    AttachFactory(collection);
    collection.SetCount(2);
    // Connected after the first growth, so the journal holds events of the later changes alone.
    CEventRecorder events(m_Journal, collection, "");
    Take();

    collection.SetCount(4);
    EXPECT_EQ(Take(), (Journal{"changing 4", "begin 2", "create 2", "create 3", "end 2", "changed"}));

    collection.SetCount(1);
    EXPECT_EQ(Take(), (Journal{"changing 1", "begin -3", "disconnect 1", "disconnect 2", "disconnect 3", "destroy 1",
                               "destroy 2", "destroy 3", "end -3", "changed"}));
    EXPECT_EQ(collection.GetCount(), 1);
}

TEST_F(SkinCollectionTest, NegativeCountIsTakenAsZero)
{
    CSkinCollection collection("c");
    CRecordingFactory* factory = AttachFactory(collection);
    collection.SetCount(2);
    // Taken as 0, so both items go. The -1 further down is 0 again, thus no change, and the
    // journal stays empty.
    collection.SetCount(-3);
    EXPECT_EQ(collection.GetCount(), 0);
    EXPECT_EQ(factory->GetCount(), 0);
    Take();
    collection.SetCount(-1);
    EXPECT_TRUE(Take().empty());
}

// The identifier is the collection's name with the index in brackets. The item name is the prefix
// of the attribute names and is "item" unless set, so "voice" gives voice_id and voice_index.
TEST_F(SkinCollectionTest, ItemsGetTheirIdentifierThenTheirIndex)
{
    CSkinCollection voices("voices");
    voices.SetItemName("voice");
    CRecordingFactory* factory = AttachFactory(voices);
    voices.SetCount(2);
    using Attributes = std::map<std::string, std::string>;
    EXPECT_EQ(factory->Attributes(1), (Attributes{{"voice_id", "voices[1]"}, {"voice_index", "1"}}));

    // An empty collection name still gives distinct identifiers, made of the brackets alone.
    CSkinCollection unnamed("");
    CRecordingFactory* unnamedFactory = AttachFactory(unnamed);
    unnamed.SetCount(2);
    EXPECT_EQ(unnamedFactory->Attributes(0).at("item_id"), "[0]");
    EXPECT_EQ(unnamedFactory->Attributes(1).at("item_id"), "[1]");
}

// The inner scope ends the collection while the journal lives on. Its destructor goes through the
// same steps as shrinking to 0, so an item can still rely on its neighbours while it disconnects.
TEST_F(SkinCollectionTest, DestructionDisconnectsEveryItemBeforeDestroyingAny)
{
    {
        CSkinCollection collection("c");
        AttachFactory(collection);
        collection.SetCount(2);
        Take();
    }
    EXPECT_EQ(Take(), (Journal{"begin -2", "disconnect 0", "disconnect 1", "destroy 0", "destroy 1", "end -2"}));
}

TEST_F(SkinCollectionTest, ForEachFollowsTheSmallestSource)
{
    CSkinCollection left("left");
    CSkinCollection right("right");
    // The sources have no factory; their stored count is enough for the for-each.
    left.SetCount(3);
    right.SetCount(5);
    CForEachSkinCollection pairs("pairs");
    EXPECT_EQ(pairs.GetCount(), 0) << "no source";
    pairs.AddSourceCollection("left", &left);
    pairs.AddSourceCollection("right", &right);
    CRecordingFactory* factory = AttachFactory(pairs);
    // The smaller of 3 and 5, so that each index exists in both sources.
    EXPECT_EQ(pairs.GetCount(), 3);
    using Attributes = std::map<std::string, std::string>;
    // Besides its own identifier and index, an item gets the identifier of the matching item in
    // each source, under the source's name: left_item_id is "left[1]".
    EXPECT_EQ(factory->Attributes(1), (Attributes{{"item_id", "pairs[1]"},
                                                  {"item_index", "1"},
                                                  {"left_item_id", "left[1]"},
                                                  {"right_item_id", "right[1]"}}));

    CSkinCollection empty("empty");
    CSkinCollection seven("seven");
    seven.SetCount(7);
    CForEachSkinCollection both("both");
    both.AddSourceCollection("empty", &empty);
    both.AddSourceCollection("seven", &seven);
    // An empty source counts as 0 and is not skipped, so the 7 of the other one does not matter.
    EXPECT_EQ(both.GetCount(), 0);
}

// When the source goes from 5 to 2, the for-each first disconnects e2 to e4, as they may refer to
// source items about to go. Then the source shrinks, and after it the for-each. Its own shrinking
// disconnects the same items again, so an item's Disconnect must bear a second call.
TEST_F(SkinCollectionTest, ForEachLetsGoOfItsItemsAroundTheSourceChange)
{
    CSkinCollection source("s");
    AttachFactory(source, "s");
    source.SetCount(5);
    CForEachSkinCollection each("e");
    AttachFactory(each, "e");
    each.AddSourceCollection("s", &source);
    ASSERT_EQ(each.GetCount(), 5);
    Take();

    source.SetCount(2);
    EXPECT_EQ(Take(), (Journal{"disconnect e2", "disconnect e3", "disconnect e4", "sbegin -3", "disconnect s2",
                               "disconnect s3", "disconnect s4", "sdestroy 2", "sdestroy 3", "sdestroy 4", "send -3",
                               "ebegin -3", "disconnect e2", "disconnect e3", "disconnect e4", "edestroy 2",
                               "edestroy 3", "edestroy 4", "eend -3"}));

    // Cuts the link to the source: growing that to 4 afterwards leaves the for-each at 2.
    each.Disconnect();
    Take();
    source.SetCount(4);
    EXPECT_EQ(each.GetCount(), 2) << "a disconnected for-each no longer follows its sources";
}

// The source builds its sample before the for-each builds its own. The sample has empty brackets
// and index -1, so it cannot be mistaken for item 0.
TEST_F(SkinCollectionTest, PreCompileBuildsOneSampleWithoutEvents)
{
    CSkinCollection left("left");
    CForEachSkinCollection each("pairs");
    CRecordingFactory* leftFactory = AttachFactory(left, "l");
    CRecordingFactory* factory = AttachFactory(each);
    each.AddSourceCollection("left", &left);
    CEventRecorder events(m_Journal, each, "");
    Take();

    EXPECT_TRUE(each.PreCompile());
    EXPECT_EQ(Take(), (Journal{"lbegin 1", "lprecompile 0", "lend 1", "begin 1", "precompile 0", "end 1"}));
    using Attributes = std::map<std::string, std::string>;
    EXPECT_EQ(factory->Attributes(0),
              (Attributes{{"item_id", "pairs[]"}, {"item_index", "-1"}, {"left_item_id", "left[]"}}));
    // The sample takes a slot in the factory but does not count as an item, so the two counts
    // differ while it exists.
    EXPECT_EQ(each.GetCount(), 0);
    EXPECT_EQ(factory->GetCount(), 1);
    EXPECT_TRUE(left.IsPreCompiled());

    EXPECT_TRUE(each.PreCompile());
    EXPECT_TRUE(Take().empty()) << "a second pre-compile builds nothing";

    // Releasing the sample takes two calls: the first disconnects it, the second resizes the
    // factory by -1 and destroys it.
    each.DisconnectPreCompiledItem();
    each.RemovePreCompiledItem();
    EXPECT_EQ(Take(), (Journal{"disconnect 0", "begin -1", "destroy 0", "end -1"}));
    EXPECT_FALSE(each.IsPreCompiled());
    EXPECT_EQ(factory->GetCount(), 0);
    EXPECT_EQ(leftFactory->GetCount(), 1) << "the source releases its own sample";
}

// The answer is false if the collection's own sample fails or a source's does.
TEST_F(SkinCollectionTest, PreCompileAnswersTheSampleAndTheSources)
{
    CSkinCollection failing("f");
    AttachFactory(failing)->m_Result = false;
    EXPECT_FALSE(failing.PreCompile());

    CSkinCollection source("s");
    AttachFactory(source)->m_Result = false;
    // Has no factory and so builds no sample of its own; the false can come from the source alone.
    CForEachSkinCollection each("e");
    each.AddSourceCollection("s", &source);
    EXPECT_FALSE(each.PreCompile()) << "a failing source fails the for-each even without a factory";
}
} // namespace
