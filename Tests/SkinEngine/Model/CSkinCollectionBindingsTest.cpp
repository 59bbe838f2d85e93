// Objects outside a collection item that name one of its objects (triggers, links, groups, custom
// actions, widgets' controls) let go of it before a shrinking collection frees it, and take the object
// of a new item of that identifier when the collection grows; an item's own code may shrink its
// collection. The test build's address checker reports any access to a freed item object.

#include "Morvane/DataModel/IObjectsGroup.h"
#include "Morvane/SkinEngine/Widget/CGUISkinWidget.h"
#include "Morvane/SkinEngine/Model/CSkinCollection.h"
#include "Morvane/SkinEngine/Model/CSkinCollectionItemFactories.h"

#include "GUI/WidgetTestSupport.h"
#include "SkinEngine/SkinModelFactoryFixture.h"
#include "SkinEngine/SkinWidgetFixture.h"

#include <functional>
#include <memory>
#include <string>

namespace SkinModelFactoryTest
{
namespace
{

// A collection c whose items hold a parameter p, a property q and a script action bump that counts
// into hits.
constexpr const char* kItems =
    "<PARAM id='x' max='10' exposed='true'/><PARAM id='hits' max='100' exposed='true'/>"
    "<COLLECTION id='c' count='2' exposed='true'><PARAM id='$item_id$.p' max='10'/>"
    "<PROPERTY id='$item_id$.q' name='$item_id$'/>"
    "<ACTION id='$item_id$.bump' type='Script' script='hits = hits + 1;'/></COLLECTION>";

TEST(CSkinCollectionBindingTest, HoldersOfAnItemsObjectsLetGoWhenItGoesAndTakeTheNewItemsOnes)
{
    struct Case
    {
        const char* m_Name;
        const char* m_Holder;
        // What the holder does with items 0 and 1 there, and without them.
        std::function<void(CLiveModel&, bool)> m_Check;
    };
    const Case cases[] = {
        {"trigger running an item's action",
         "<ACTION_TRIGGER event_id='x.value_changed' action_id='c[1].bump'/>",
         [](CLiveModel& skin, bool there)
         {
             const double hits = skin.Value("hits");
             skin.Set("x", skin.Value("x") + 1);
             EXPECT_EQ(skin.Value("hits"), hits + (there ? 1 : 0));
         }},
        {"trigger on an item's event",
         "<ACTION id='count' type='Script' script='hits = hits + 1;'/>"
         "<ACTION_TRIGGER event_id='c[1].p.value_changed' action_id='count'/>",
         [](CLiveModel& skin, bool there)
         {
             if (there)
             {
                 const double hits = skin.Value("hits");
                 skin.Set("c[1].p", skin.Value("c[1].p") + 1);
                 EXPECT_EQ(skin.Value("hits"), hits + 1);
             }
         }},
        {"link", "<PARAM_LINK from='x' to='c[1].p'/>",
         [](CLiveModel& skin, bool there)
         {
             skin.Set("x", skin.Value("x") + 1);
             if (there)
             {
                 EXPECT_EQ(skin.Value("c[1].p"), skin.Value("x"));
             }
         }},
        {"multiple link", "<PARAM_MULTI_LINK from='x' to='c[0].p;c[1].p'/>",
         [](CLiveModel& skin, bool there)
         {
             skin.Set("x", skin.Value("x") + 1);
             EXPECT_EQ(skin.Value("c[0].p"), skin.Value("x")) << "the item that stays is still written";
             if (there)
             {
                 EXPECT_EQ(skin.Value("c[1].p"), skin.Value("x"));
             }
         }},
        {"custom action", "<ACTION id='write' type='Write' param_id='c[1].p' exposed='true'/>",
         [](CLiveModel& skin, bool there)
         {
             ASSERT_TRUE(skin.Run("write"));
             if (there)
             {
                 EXPECT_EQ(skin.Value("c[1].p"), 1);
                 skin.Set("c[1].p", 0);
             }
         }},
        {"property selector",
         "<PROPERTY id='q' name='outside'/>"
         "<CONST_PROPERTY_SELECTOR id='sel' object_ids='c[1].q;q' exposed='true'/>"
         "<REQUIRED_OBJECTS object_ids='sel.selected_index'/>",
         [](CLiveModel& skin, bool there)
         {
             auto* selector = Interface<ModelDynamicObjects::ConstCustomProperty>(
                 skin.m_Model, "sel", Ids::DataModel::IConstCaptureCustomProperty::GUID);
             ASSERT_NE(selector, nullptr);
             skin.Set("sel.selected_index", 0);
             EXPECT_STREQ(selector->GetInfo().GetName(), there ? "c[1]" : "")
                 << "the item's property, or nothing in its place";
             skin.Set("sel.selected_index", 1);
             EXPECT_STREQ(selector->GetInfo().GetName(), "outside") << "the other candidate keeps its place";
             skin.Set("sel.selected_index", 0);
         }},
        {"group", "<GROUP id='g' object_ids='x;c[1].p' object_aliases='a;b' exposed='true'/>",
         [](CLiveModel& skin, bool there)
         { EXPECT_EQ(skin.Group("g")->GetObjects().Find("b") != nullptr, there); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        CLiveModel skin;
        skin.m_Factory->RegisterActionFactory("Write", new CWriteFactory, true);
        ASSERT_TRUE(skin.Parse(std::string(kItems) + c.m_Holder, true))
            << testing::PrintToString(skin.Errors());
        // The items that go are freed once the model's thread is free again.
        auto resize = [&skin](int count)
        {
            skin.Set("c.count", count);
            skin.m_Invoker.RunAll();
        };
        c.m_Check(skin, true);
        skin.m_Log.Clear();
        resize(1);
        c.m_Check(skin, false);
        resize(2);
        c.m_Check(skin, true);
        resize(1);
        EXPECT_TRUE(skin.Errors().empty()) << testing::PrintToString(skin.Errors());
        // The model goes with the holders still there: they must not reach the freed item either.
    }
}

// What names an item that does not exist yet stays unbound, as at load, until the item comes.
TEST(CSkinCollectionBindingTest, AHolderNamingALaterItemIsBoundWhenTheItemComes)
{
    CLiveModel skin;
    // The build reports the missing end.
    EXPECT_FALSE(skin.Parse(std::string(kItems) + "<PARAM_LINK from='x' to='c[3].p'/>", true));
    skin.Set("c.count", 4);
    skin.m_Invoker.RunAll();
    skin.Set("x", 4);
    EXPECT_EQ(skin.Value("c[3].p"), 4);
}

// A trigger of an item whose script empties the collection: the item goes while its trigger runs, inside
// the notification of its own parameter.
TEST(CSkinCollectionBindingTest, AnItemsOwnTriggerMayEmptyItsCollection)
{
    CLiveModel skin;
    ASSERT_TRUE(skin.Parse("<COLLECTION id='c' count='2' exposed='true'><PARAM id='$item_id$.p' max='10'/>"
                           "<ACTION_TRIGGER event_id='$item_id$.p.value_changed' script='c.count = 0;'/>"
                           "</COLLECTION>",
                           true))
        << testing::PrintToString(skin.Errors());
    skin.Set("c[0].p", 1);
    EXPECT_EQ(skin.Value("c.count"), 0);
    EXPECT_FALSE(skin.Has("c[0].p"));
    skin.m_Invoker.RunAll();
    skin.Set("c.count", 1);
    EXPECT_TRUE(skin.Has("c[0].p")) << "the collection grows again";
}

// Model items that only count how many of them are alive.
class CCountedItem : public ISkinCollectionItem
{
public:
    explicit CCountedItem(int& alive) : m_Alive(alive) { ++m_Alive; }
    ~CCountedItem() override { --m_Alive; }
    void Disconnect() override {}

private:
    int& m_Alive;
};

class CCountedItems : public ISkinModelItemBuilder
{
public:
    ISkinCollectionItem* NewModelItem(ISkinModel*) override { return new CCountedItem(m_Alive); }
    ISkinModelItemBuild* NewModelFactory(Core::IMessageLog&, CSkinParser&, ISkinCollectionItem&,
                                         ISkinModel*) override
    {
        return nullptr;
    }
    int m_Alive = 0;
};

// The items a running model's collection takes away wait for the model's thread, but no more of them
// than a collection holds; a model that is not running, or a collection that goes, deletes them at once.
TEST(CSkinCollectionBindingTest, TakenAwayItemsWaitForTheModelsThreadWithinABound)
{
    Tests::CManualTimerProvider timers;
    Tests::CQueueInvoker invoker;
    CSkinModel model(&timers, &invoker, nullptr, nullptr);
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    const std::unique_ptr<CSkinParser::CPublicState> state(parser.CreatePublicState(1));
    CCountedItems items;
    auto collection = std::make_unique<CSkinCollection>("c");
    collection->SetItemFactory(new CSkinModelCollectionItemFactory(items, &model, nullptr, *state));
    model.SetEnabled(true);

    collection->SetCount(3);
    collection->SetCount(1);
    EXPECT_EQ(items.m_Alive, 3);
    invoker.RunAll();
    EXPECT_EQ(items.m_Alive, 1);

    for (int round = 0; round < 1000; ++round)
    {
        collection->SetCount(3);
        collection->SetCount(1);
    }
    EXPECT_EQ(items.m_Alive, 1 + CSkinCollection::kDefaultMaximumRestoredCount);
    invoker.RunAll();
    EXPECT_EQ(items.m_Alive, 1);

    model.SetEnabled(false);
    collection->SetCount(0);
    EXPECT_EQ(items.m_Alive, 0);

    model.SetEnabled(true);
    collection->SetCount(2);
    collection->SetCount(0);
    collection.reset();
    EXPECT_EQ(items.m_Alive, 0);
    invoker.RunAll();
}

} // namespace
} // namespace SkinModelFactoryTest

namespace Morvane::Tests
{
namespace
{
namespace World = MvPlatform::World;
namespace Input = MvPlatform::World::Input;

class CSkinCollectionWidgetBindingTest : public SkinWidgetTest
{
protected:
    bool Load(const std::string& text)
    {
        return m_Widget->CreateNativeInView(Content()) &&
               m_Widget->LoadSkinIntoWidget(WriteSkin("skin.xml", text).c_str(), 1.0);
    }
    void Click(int x)
    {
        World::Advance(1000);
        Input::MouseDown(Input::At(ViewOf(*m_Widget), x, 5));
        Input::MouseUp(Input::At(ViewOf(*m_Widget), x, 5));
    }
};

// A button outside the collection bound to an item's parameter does nothing once the item went, and
// writes the new item's parameter once the collection grew again.
TEST_F(CSkinCollectionWidgetBindingTest, AWidgetBoundToAnItemFollowsTheItemsComingAndGoing)
{
    ASSERT_TRUE(Load("<SKIN background_color='#0000FF'><ROW>"
                     "<INVISIBLE_PARAM_BUTTON param_id='c[0].p' width='10' height='10'/>"
                     "<COLLECTION id='c' count='1'><PARAM id='$item_id$.p' type='integer' min='0' max='9'/>"
                     "</COLLECTION><PARAM_TEXT param_id='c.count' width='1' height='1'/></ROW></SKIN>"));
    Click(5);
    EXPECT_EQ(Value("c[0].p"), 1);
    Param("c.count")->SetValue(0);
    Click(5);
    EXPECT_EQ(Value("c[0].p"), -1) << "no such parameter";
    Param("c.count")->SetValue(1);
    Click(5);
    EXPECT_EQ(Value("c[0].p"), 1) << "the new item's parameter";
    m_Widget->UnloadSkin();
}

// A button of an item whose action empties the collection: the item goes while its button runs.
TEST_F(CSkinCollectionWidgetBindingTest, AnItemsButtonMayEmptyItsCollection)
{
    ASSERT_TRUE(
        Load("<SKIN background_color='#0000FF'><ROW><COLLECTION id='c' count='2' exposed='true'>"
             "<ACTION id='$item_id$.close' type='Script' script='c.count = 0;'/>"
             "<INVISIBLE_ACTION_BUTTON action_id='$item_id$.close' width='10' height='10'/></COLLECTION>"
             "<IMAGE_PARAM_METER param_id='c.count' width='1' height='1'/></ROW></SKIN>"));
    Click(15);
    EXPECT_EQ(Value("c.count"), 0);
    World::Display();
    World::Advance(1000);
    Param("c.count")->SetValue(1);
    EXPECT_EQ(Value("c.count"), 1);
    m_Widget->UnloadSkin();
}

// The buttons of items that come after the skin is shown take clicks as those built with it do, and so
// do those of an item that went and came again.
TEST_F(CSkinCollectionWidgetBindingTest, ButtonsOfItemsAddedToAShownSkinTakeClicks)
{
    ASSERT_TRUE(Load("<SKIN background_color='#0000FF'><ROW><COLLECTION id='c' count='1'>"
                     "<PARAM id='$item_id$.p' type='integer' min='0' max='9'/>"
                     "<INVISIBLE_PARAM_BUTTON param_id='$item_id$.p' width='10' height='10'/></COLLECTION>"
                     "<PARAM_TEXT param_id='c.count' width='1' height='1'/></ROW></SKIN>"));
    Click(5);
    EXPECT_EQ(Value("c[0].p"), 1) << "an item built with the skin";
    Param("c.count")->SetValue(2);
    Click(15);
    EXPECT_EQ(Value("c[1].p"), 1) << "an item added to the shown skin";
    Param("c.count")->SetValue(0);
    World::Advance(1000);
    Param("c.count")->SetValue(2);
    Click(5);
    Click(15);
    EXPECT_EQ(Value("c[0].p"), 1) << "items that went and came again";
    EXPECT_EQ(Value("c[1].p"), 1);
    m_Widget->UnloadSkin();
}

// A button outside the collection whose script grows it: the new item's button takes the next click.
TEST_F(CSkinCollectionWidgetBindingTest, ItemsAButtonAddsTakeClicks)
{
    ASSERT_TRUE(Load("<SKIN background_color='#0000FF'><ROW>"
                     "<ACTION id='grow' type='Script' script='c.count = 2;'/>"
                     "<INVISIBLE_ACTION_BUTTON action_id='grow' width='10' height='10'/>"
                     "<COLLECTION id='c' count='0' exposed='true'>"
                     "<PARAM id='$item_id$.p' type='integer' min='0' max='9'/>"
                     "<INVISIBLE_PARAM_BUTTON param_id='$item_id$.p' width='10' height='10'/></COLLECTION>"
                     "</ROW></SKIN>"));
    Click(5);
    ASSERT_EQ(Value("c.count"), 2);
    Click(25);
    EXPECT_EQ(Value("c[0].p"), 0);
    EXPECT_EQ(Value("c[1].p"), 1);
    m_Widget->UnloadSkin();
}

} // namespace
} // namespace Morvane::Tests
