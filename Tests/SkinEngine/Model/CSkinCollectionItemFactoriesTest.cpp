/*
 * Checks the model and widget item factories of a skin collection by letting them build fake items
 * and comparing a journal of what happened, in order. Record parses a small skin and makes a
 * factory from the recorded COLLECTION content. A test hands that factory to a CSkinCollection,
 * and setting the count or pre-compiling then makes it ask CFakeBuilder for an item and a build,
 * on whose parser the content is replayed. Items and builds write to one journal owned by the
 * fixture, which Take empties between steps. CBuildScript sets what a build logs and answers.
 */
#include "Morvane/SkinEngine/Model/CSkinCollectionItemFactories.h"

#include "Layout/TestLayoutCells.h"
#include "Morvane/CoreUtilities/CMemMessageLog.h"
#include "Morvane/Layout/CLayoutOptions.h"
#include "Morvane/SkinEngine/Model/CSkinCollection.h"
#include "Platform/AppKit/AppKit.h"
#include "SkinEngine/SkinParserTestSupport.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace MvPlatform;
using namespace Morvane;
using namespace Morvane::AppEngine;

namespace
{
using Journal = std::vector<std::string>;

class CFakeItem : public ISkinUICollectionItem
{
public:
    CFakeItem(Journal& journal, int number) : m_Journal(journal), m_Number(number) {}
    // The number tells which object died, so a test can see that the right slot was emptied.
    ~CFakeItem() override { m_Journal.push_back("item " + std::to_string(m_Number) + " destroyed"); }
    // As a widget item does: its cell leaves the layout.
    void Disconnect() override
    {
        // Clearing m_Cell makes a second Disconnect do nothing. Model items and widget items built
        // without a cell never get one, so they skip this too.
        if (m_Cell != nullptr)
        {
            m_Cell->RemoveCell(std::exchange(m_Leaf, nullptr), true);
            m_Cell = nullptr;
        }
    }
    void SetLoaded(bool loaded) override { m_Loaded = loaded; }
    bool m_Loaded = false;
    // The cell the item's build put into the collection's cell.
    Layout::IGroupLayoutCell* m_Cell = nullptr;
    Layout::ILayoutCell* m_Leaf = nullptr;

private:
    Journal& m_Journal;
    int m_Number;
};

// What the item's elements and build steps ask of the fakes: messages to log and the results.
struct CBuildScript
{
    // -1 logs nothing. The tests use 0 for an error and 1 for a warning, so 0 is a real message
    // type.
    int m_MessageType = -1;
    bool m_Result = true;
};

// Registers a handler for "P" on the item's parser that journals what the replay delivers.
class CFakeBuild : public ISkinModelItemBuild, public ISkinUIItemBuild
{
public:
    CFakeBuild(Journal& journal, Core::IMessageLog& log, CSkinParser& parser, const CBuildScript& script,
               Layout::IGroupLayoutCell* cell, CFakeItem* item = nullptr)
        : m_Journal(journal), m_Log(log), m_Script(script), m_Cell(cell), m_Item(item)
    {
        // The handler keeps this build and the parser by reference, so both must be alive while
        // the content is replayed. The journaled root path shows that the item's parser took over
        // "/skins" from the parser that recorded the content.
        parser.RegisterBeginHandler("P", new Tests::CBeginFunction([this, &parser](const auto& attributes) {
            m_Journal.push_back(std::string("P ") + attributes.GetValue("id") + " in " + parser.GetRootPath());
            return true;
        }));
    }
    bool SetUpModelRoot(const Containers::CNamedAttributes&, bool preCompile) override
    {
        m_Journal.push_back(preCompile ? "root for sample" : "root");
        return true;
    }
    bool BuildModel() override { return Finish(); }

    void SetRootState(const CSkinUIBuildState& state) override { m_State = state; }
    void SetShowOnBuild(bool show) override { m_Journal.push_back(show ? "shown" : "hidden"); }
    void SetRootCellHeld(bool) override {}
    bool SetUpRoot(const Containers::CNamedAttributes&, bool preCompile) override
    {
        // Journals where the item starts, so SetRootState must have come first; without it the
        // position is that of a default state.
        m_Journal.push_back("starts at " + std::to_string(Position(m_State)) + (preCompile ? " as sample" : ""));
        if (m_Cell != nullptr)
        {
            // The leaf is added as owned by the cell. The item keeps plain pointers to both, which
            // Disconnect needs to take the leaf out again.
            auto* leaf = new Tests::CTestLeafCell(Core::C2DSize(10, 10));
            m_Cell->AddCell(leaf, Layout::CLayoutOptions(), Layout::kOwned);
            if (m_Item != nullptr)
            {
                m_Item->m_Cell = m_Cell;
                m_Item->m_Leaf = leaf;
            }
            // Read right after the leaf is added: "cell waits" proves that automatic layout is
            // switched off while items are being built.
            m_Journal.push_back(m_Cell->IsAutoLayout() ? "cell lays out" : "cell waits");
        }
        return true;
    }
    bool EndBuild() override { return Finish(); }
    // Each item moves the state on by 10; the escapement stands in for where the item ended.
    CSkinUIBuildState GetState() const override
    {
        // Works on a copy, so asking twice gives the same answer: an item that starts at 10 always
        // hands on 20.
        CSkinUIBuildState next = m_State;
        next.m_FontEscapement += 10;
        return next;
    }
    static int Position(const CSkinUIBuildState& state) { return static_cast<int>(state.m_FontEscapement); }

private:
    bool Finish()
    {
        // The message and the result are independent: a build may log an error and still answer
        // true, or fail without a word.
        if (m_Script.m_MessageType >= 0)
        {
            m_Log.AddMessage(m_Script.m_MessageType, "trouble", 0);
        }
        return m_Script.m_Result;
    }
    Journal& m_Journal;
    Core::IMessageLog& m_Log;
    // Refers to the builder's script instead of copying it, so the values that count are those at
    // the end of the build.
    const CBuildScript& m_Script;
    Layout::IGroupLayoutCell* m_Cell;
    CFakeItem* m_Item;
    CSkinUIBuildState m_State;
};

class CFakeBuilder : public ISkinModelItemBuilder, public ISkinUIItemBuilder
{
public:
    explicit CFakeBuilder(Journal& journal) : m_Journal(journal) {}
    // Numbers run on over the builder's whole life and are not collection indexes. After a sample
    // took 0, the items at indexes 0 and 1 are numbers 1 and 2.
    ISkinCollectionItem* NewModelItem(ISkinModel*) override { return new CFakeItem(m_Journal, m_Items++); }
    ISkinModelItemBuild* NewModelFactory(Core::IMessageLog& log, CSkinParser& parser, ISkinCollectionItem&,
                                         ISkinModel*) override
    {
        // Without a cell and an item the build leaves the layout alone, as a model has none.
        return new CFakeBuild(m_Journal, log, parser, m_Script, nullptr);
    }
    ISkinUICollectionItem* NewWidgetItem(ISkinUI*) override
    {
        m_LastItem = new CFakeItem(m_Journal, m_Items++);
        return m_LastItem;
    }
    ISkinUIItemBuild* NewElementsHandler(Core::IMessageLog& log, CSkinParser& parser,
                                         ISkinUICollectionItem& item, ISkinUI*) override
    {
        // The cast holds because the widget items of this builder come from NewWidgetItem, which
        // makes a CFakeItem.
        return new CFakeBuild(m_Journal, log, parser, m_Script, m_Cell, static_cast<CFakeItem*>(&item));
    }
    CBuildScript m_Script;
    Layout::IGroupLayoutCell* m_Cell = nullptr;
    // Not owned: it may be read only until the collection destroys that item.
    CFakeItem* m_LastItem = nullptr;

private:
    Journal& m_Journal;
    int m_Items = 0;
};

// Records the content of a COLLECTION element of a skin read under the root path "/skins", and makes
// an item factory from it and the parser's public state when the element ends.
class SkinCollectionItemFactoriesTest : public Tests::NativeWorldTest
{
protected:
    // The log, the parser and the public state are gone when the factory is first used, so a
    // factory that still leaned on them would break the tests. The caller gets a plain pointer and
    // passes it to SetItemFactory.
    template <class MakeFactory>
    ISkinCollectionItemFactory* Record(MakeFactory make)
    {
        CoreUtilities::CMemMessageLog log;
        CSkinParser parser(&log);
        parser.SetRootPath("/skins");
        ISkinCollectionItemFactory* factory = nullptr;
        parser.RegisterBeginHandler("COLLECTION", new Tests::CBeginFunction([&parser](const auto&) {
            // From here the parser records instead of handling elements, so P needs no handler on
            // it and $item_id$ stays open until an item replays the content.
            parser.BeginContentRecording(nullptr);
            return true;
        }));
        parser.RegisterEndHandler("COLLECTION", new Tests::CEndFunction([&]() {
            // Recording has to end inside the end handler, while the parser still has the state
            // that CreatePublicState captures.
            IParsedTemplate* content = parser.EndContentRecording(nullptr);
            const std::unique_ptr<CSkinParser::CPublicState> state(parser.CreatePublicState(1));
            factory = make(content, *state);
            return true;
        }));
        // Both handlers run during this call. If the end handler is not reached, the factory stays
        // null.
        EXPECT_TRUE(parser.ParseString("<SKIN><COLLECTION><P id='$item_id$'/></COLLECTION></SKIN>"));
        return factory;
    }
    ISkinCollectionItemFactory* ModelFactory()
    {
        return Record([this](IParsedTemplate* content, const CSkinParser::CPublicState& state) {
            return new CSkinModelCollectionItemFactory(m_Builder, nullptr, content, state);
        });
    }
    ISkinCollectionItemFactory* WidgetFactory(Layout::IGroupLayoutCell* cell)
    {
        // The builder and the first state get the same cell, so the leaves land in the cell whose
        // layout the factory controls. A null cell gives items without layout.
        m_Builder.m_Cell = cell;
        return Record([this, cell](IParsedTemplate* content, const CSkinParser::CPublicState& state) {
            // A copy, so that the fixture's state keeps no cell from an earlier factory.
            CSkinUIBuildState first = m_FirstState;
            first.m_RootCell = cell;
            return new CSkinUICollectionItemFactory(m_Builder, nullptr, content, nullptr, first, state);
        });
    }
    // Swapping leaves the journal empty, so each check sees just what happened since the last
    // Take. Some tests call it merely to drop entries.
    Journal Take()
    {
        Journal taken;
        taken.swap(m_Journal);
        return taken;
    }
    Journal m_Journal;
    CFakeBuilder m_Builder{m_Journal};
    // Made with the fixture, before the world counts objects: the font manager keeps the native font
    // of the default font that the first build state makes.
    CSkinUIBuildState m_FirstState;
};

// The sample's identifier has empty brackets, real items have their index in them. The sample was
// item 0, so the two real ones are 1 and 2, and shrinking to one destroys item 2, the one at index
// 1.
TEST_F(SkinCollectionItemFactoriesTest, ModelItemsReplayTheContentWithTheirAttributes)
{
    CSkinCollection collection("voices");
    collection.SetItemFactory(ModelFactory());
    EXPECT_TRUE(collection.PreCompile());
    EXPECT_EQ(Take(), (Journal{"root for sample", "P voices[] in /skins"}));
    // Disconnecting comes before removal, as for real items. It journals nothing here, since a
    // model item has no cell.
    collection.DisconnectPreCompiledItem();
    collection.RemovePreCompiledItem();
    EXPECT_EQ(Take(), (Journal{"item 0 destroyed"}));

    collection.SetCount(2);
    EXPECT_EQ(Take(), (Journal{"root", "P voices[0] in /skins", "root", "P voices[1] in /skins"}));
    EXPECT_EQ(collection.GetItemFactory()->GetCount(), 2);
    collection.SetCount(1);
    EXPECT_EQ(Take(), (Journal{"item 2 destroyed"}));
    EXPECT_EQ(collection.GetItemFactory()->GetCount(), 1);
}

TEST_F(SkinCollectionItemFactoriesTest, ModelItemWithErrorsIsKeptAndItsMessagesDropped)
{
    struct Case
    {
        CBuildScript script;
        bool result;
    };
    // An error fails the pre-compile although the build answers true, a warning does not, and a
    // false answer fails it without a message.
    const Case cases[] = {{{0, true}, false}, {{1, true}, true}, {{-1, false}, false}};
    for (const Case& c : cases)
    {
        CSkinCollection collection("c");
        collection.SetItemFactory(ModelFactory());
        m_Builder.m_Script = c.script;
        EXPECT_EQ(collection.PreCompile(), c.result) << c.script.m_MessageType;
        EXPECT_NE(collection.GetItemFactory()->GetItem(0), nullptr) << "the item is stored in every case";
        EXPECT_TRUE(World::Shown().empty()) << "model items show nothing";
    }
}

TEST_F(SkinCollectionItemFactoriesTest, WidgetItemsFollowEachOtherInTheLayout)
{
    // Declared before the collection so that it is destroyed after it: the items point to this
    // cell.
    Tests::CCountingGroupCell cell(0, 0, 0, 0, 0, Layout::ELayoutType(0));
    // Automatic layout starts switched on, so the test can see the factory pause it and switch it
    // back on.
    cell.SetAutoLayout(true, false);
    CSkinCollection collection("w");
    auto* factory = static_cast<CSkinUICollectionItemFactory*>(WidgetFactory(&cell));
    collection.SetItemFactory(factory);
    // A baseline, since setting up the cell may already have arranged it.
    const int arrangedBefore = cell.GetArrangeCount();

    collection.SetCount(3);
    EXPECT_EQ(Take(), (Journal{"hidden", "starts at 0", "cell waits", "P w[0] in /skins", "hidden", "starts at 10",
                               "cell waits", "P w[1] in /skins", "hidden", "starts at 20", "cell waits",
                               "P w[2] in /skins"}));
    EXPECT_TRUE(cell.IsAutoLayout());
    EXPECT_EQ(cell.GetArrangeCount(), arrangedBefore + 1) << "the pending relayout runs once";
    // One state for the start plus one after each item: 0, 10, 20 and 30.
    ASSERT_EQ(factory->GetStates().size(), 4u);
    EXPECT_EQ(CFakeBuild::Position(factory->GetStates()[3]), 30);
    EXPECT_TRUE(m_Builder.m_LastItem->m_Loaded);

    collection.SetCount(5);
    // Entry 0 is "hidden", so entry 1 is the start of the first new item.
    EXPECT_EQ(Take()[1], "starts at 30") << "item 3 starts after item 2";
    // Shrinking must drop the states of the removed items too, leaving 0, 10 and 20. Otherwise the
    // next item would start where a destroyed one ended.
    collection.SetCount(2);
    EXPECT_EQ(factory->GetStates().size(), 3u);
    // Drops the destruction entries, which would otherwise shift the index used below.
    Take();
    collection.SetCount(3);
    EXPECT_EQ(Take()[1], "starts at 20") << "item 2 starts from the state after item 1";

    // Closing the skin disconnects the collection: every item's cell leaves, the cell lays out once.
    const int arrangedOpen = cell.GetArrangeCount();
    collection.Disconnect();
    EXPECT_TRUE(cell.IsAutoLayout());
    EXPECT_EQ(cell.GetArrangeCount(), arrangedOpen + 1);
}

TEST_F(SkinCollectionItemFactoriesTest, WidgetItemShowsItsErrorsAndTheSampleItsWarnings)
{
    struct Case
    {
        const char* what;
        int messageType;
        bool sample;
        bool shown;
    };
    // A message type of 1 is shown for the sample but not for a normal item, while an error is
    // shown for a normal item.
    const Case cases[] = {
        {"error", 0, false, true},
        {"warning", 1, false, false},
        {"warning of the sample", 1, true, true},
    };
    for (const Case& c : cases)
    {
        // Clears the alerts of the previous case, so that the count below belongs to this one.
        World::Reset();
        CSkinCollection collection("c");
        collection.SetItemFactory(WidgetFactory(nullptr));
        m_Builder.m_Script = CBuildScript{c.messageType, true};
        if (c.shown)
        {
            // The answer has to be ready before the build starts, because the alert comes up
            // during it.
            World::Expect::Alert().Choose(0);
        }
        if (c.sample)
        {
            EXPECT_TRUE(collection.PreCompile()) << c.what;
        }
        else
        {
            collection.SetCount(1);
        }
        EXPECT_EQ(World::Shown().size(), c.shown ? 1u : 0u) << c.what;
    }
}
} // namespace
