// Element types of custom widgets, registered with a factory of the tests' own: the widgets' place
// and size in the skin, their mouse sensitivity, their connection to the model (marked during the
// pre-parse, made when the model is linked) and the factory that makes none.

#include "SkinEngine/SkinLayoutFixture.h"

#include "DataModel/GUIWidgets/CustomWidgetTestDoubles.h"
#include "Morvane/DataModel/GUIWidgets/CCustomWidgetWrapper.h"
#include "Morvane/GUI/IWidget.h"
#include "Morvane/SkinEngine/UI/CCustomWidgetConnect.h"
#include "Morvane/SkinEngine/UI/CSkinUICollectionItem.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace SkinLayoutTestSupport;
using Morvane::Tests::CTestCustomWidgetFactory;
using Morvane::Tests::CustomLog;
using DataModel::GUIWidgets::CCustomWidgetWrapper;

class SkinCustomWidgetTest : public SkinLayoutTest
{
protected:
    void SetUp() override
    {
        SkinLayoutTest::SetUp();
        m_Factory.AddCustomElementType("KNOBBY", &m_Widgets, false);
    }

    // The first custom widget wrapper among the root's children.
    CCustomWidgetWrapper* Wrapper()
    {
        const std::unique_ptr<Containers::I2WaysIterator<GUI::ILightWidget>> children(m_Root->CreateChildrenIterator());
        for (children->Start(); !children->IsEnd(); children->Next())
        {
            if (auto* wrapper = dynamic_cast<CCustomWidgetWrapper*>(&children->GetCurrent()))
            {
                return wrapper;
            }
        }
        return nullptr;
    }

    CustomLog m_Calls;
    CTestCustomWidgetFactory m_Widgets{m_Calls};
};

TEST_F(SkinCustomWidgetTest, AnElementWithoutSizeTakesThePreferredSizeOfItsGraphics)
{
    ASSERT_TRUE(Load("<SKIN><ROW><KNOBBY/><SWATCH color='#0000FF' width='10' height='10'/></ROW></SKIN>"))
        << ::testing::PrintToString(Errors());
    // The custom graphics paint red over their whole area: 30 x 20.
    EXPECT_EQ(kRed, Pixel(0, 0));
    EXPECT_EQ(kRed, Pixel(29, 19));
    EXPECT_NE(kRed, Pixel(29, 20));
    // The swatch beside it is centred in the row's height.
    EXPECT_EQ(kBlue, Pixel(30, 10));
    Unload();

    ASSERT_TRUE(Load("<SKIN><ROW><KNOBBY width='50'/><SWATCH color='#0000FF' width='10' height='10'/></ROW></SKIN>"));
    EXPECT_EQ(kRed, Pixel(49, 19));
    EXPECT_EQ(kBlue, Pixel(50, 10));
    EXPECT_NE(kRed, Pixel(10, 20)) << "the height is still the preferred one";
}

TEST_F(SkinCustomWidgetTest, APreferenceOfMinusOneLeavesThatDirectionToTheLayout)
{
    m_Widgets.m_Connect = nullptr;
    // The widget's graphics are made with the widget: the preference is set once it exists, before the
    // element reads it, through a factory that adjusts what it made.
    class CFreeWidthFactory : public DataModel::GUIWidgets::ICustomWidgetFactory
    {
    public:
        explicit CFreeWidthFactory(CTestCustomWidgetFactory& inner) : m_Inner(inner) {}
        DataModel::GUIWidgets::ICustomWidget* CreateWidget(const Containers::IConstNamedAttributes& attributes) override
        {
            DataModel::GUIWidgets::ICustomWidget* widget = m_Inner.CreateWidget(attributes);
            m_Inner.m_Last->m_Graphics->m_PreferredWidth = -1;
            return widget;
        }
        CTestCustomWidgetFactory& m_Inner;
    };
    CFreeWidthFactory free(m_Widgets);
    m_Factory.AddCustomElementType("FREE", &free, false);
    ASSERT_TRUE(Load("<SKIN><COLUMN width='200'><FREE/></COLUMN></SKIN>")) << ::testing::PrintToString(Errors());
    CCustomWidgetWrapper* wrapper = Wrapper();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->GetSize().GetHeight(), 20);
    EXPECT_GE(wrapper->GetSize().GetWidth(), 0);
    for (const std::string& call : m_Calls)
    {
        EXPECT_NE(call, "width -1");
    }
}

TEST_F(SkinCustomWidgetTest, TheWidgetTakesTheMouseByDefaultOnlyWithAMouseHandler)
{
    struct Case
    {
        bool m_Mouse;
        const char* m_Attribute;
        bool m_Enabled;
    };
    for (const Case& item : {Case{false, "", false}, Case{true, "", true}, Case{true, "mouse_sensitive='false'", false},
                             Case{false, "mouse_sensitive='true'", true}})
    {
        m_Widgets.m_Parts.m_Mouse = item.m_Mouse;
        ASSERT_TRUE(Load(std::string("<SKIN><KNOBBY ") + item.m_Attribute + "/></SKIN>"));
        ASSERT_NE(Wrapper(), nullptr);
        EXPECT_EQ(Wrapper()->IsMouseEnabled(), item.m_Enabled) << item.m_Mouse << " " << item.m_Attribute;
        Unload();
    }
}

// The pre-parse connects a throwaway widget that only marks what it asks for, so that the swatch
// publishes its hover state; the build connects the widget to the objects, with the load log.
TEST_F(SkinCustomWidgetTest, IdentifiersAskedForWhileConnectingAreMarkedAndFoundWhenLinked)
{
    std::vector<bool> found;
    std::vector<bool> logged;
    m_Widgets.m_Connect = [&](DataModel::GUIWidgets::IAppGuiConnect& connection, Core::IMessageLog* log)
    {
        found.push_back(connection.GetObject("s.mouse_over") != nullptr);
        logged.push_back(log != nullptr);
        EXPECT_NE(connection.GetGuiNotifier(), nullptr);
        if (log != nullptr)
        {
            log->AddMessage(Core::IMessageLog::kError, "knobby: no value to show", 0);
        }
        return connection.GetObject("missing") != nullptr;
    };
    EXPECT_FALSE(Load("<SKIN><ROW><SWATCH id='s' width='10' height='10'/><KNOBBY/></ROW></SKIN>"))
        << "the failed connection fails the load";
    EXPECT_EQ(found, (std::vector<bool>{false, true})) << "pre-parse, then link";
    EXPECT_EQ(logged, (std::vector<bool>{false, true}));
    EXPECT_EQ(CountOf(Errors(), "knobby: no value to show"), 1) << ::testing::PrintToString(Errors());
    EXPECT_NE(ConstParam("s.mouse_over"), nullptr);
    // The widget stays, and its log is the one it had.
    ASSERT_NE(Wrapper(), nullptr);
    EXPECT_EQ(m_Widgets.m_Last->m_MessageLog, nullptr);
    EXPECT_EQ(kRed, Pixel(10, 0));
    EXPECT_EQ(std::count(m_Calls.begin(), m_Calls.end(), "connect"), 2);
    EXPECT_EQ(std::count(m_Calls.begin(), m_Calls.end(), "disconnect"), 1) << "the pre-parse's";
    EXPECT_EQ(std::count(m_Calls.begin(), m_Calls.end(), "widget deleted"), 1);

    // Tearing the model down disconnects the widget.
    m_Calls.clear();
    Unload();
    EXPECT_EQ(std::count(m_Calls.begin(), m_Calls.end(), "disconnect"), 1) << ::testing::PrintToString(m_Calls);
    EXPECT_EQ(std::count(m_Calls.begin(), m_Calls.end(), "widget deleted"), 1);
}

TEST_F(SkinCustomWidgetTest, TheNativeHostIsPublishedOnlyWhileTheWidgetConnects)
{
    std::vector<GUI::IWidget*> hosts;
    m_Widgets.m_Connect = [&](DataModel::GUIWidgets::IAppGuiConnect& connection, Core::IMessageLog*)
    {
        Runtime::IDynamicObject* entry = connection.GetObject("morvaneUI.current_widget");
        hosts.push_back(entry != nullptr ? static_cast<GUI::IWidget*>(entry->GetInterface(Ids::GUI::IWidget::GUID))
                                         : nullptr);
        return true;
    };
    ASSERT_TRUE(Load("<SKIN><ROW><KNOBBY/><KNOBBY/></ROW></SKIN>")) << ::testing::PrintToString(Errors());
    GUI::IWidget* host = m_Adapter.get();
    EXPECT_EQ(hosts, (std::vector<GUI::IWidget*>{nullptr, nullptr, host, host}));
    EXPECT_EQ(m_SkinUI.m_Model.GetAllObjects()->Find("morvaneUI.current_widget"), nullptr);
}

// A widget that holds an object of a collection item is disconnected before the item goes, and
// connects again to what is there: nothing once the item went, the new item's object once it came.
TEST_F(SkinCustomWidgetTest, AWidgetHoldingAnItemsObjectLetsGoBeforeTheItemGoes)
{
    Runtime::IDynamicObject* held = nullptr;
    m_Widgets.m_Connect = [&](DataModel::GUIWidgets::IAppGuiConnect& connection, Core::IMessageLog*)
    {
        held = connection.GetObject("c[0].p");
        return true;
    };
    AppEngine::CSkinUIItemBuilder items(nullptr);
    m_Factory.GetHandler().SetItemBuilder(&items);
    ASSERT_TRUE(Load("<SKIN><ROW><KNOBBY/><COLLECTION id='c' count='1'><PARAM id='$item_id$.p' max='10'/>"
                     "</COLLECTION></ROW></SKIN>",
                     {"c.count"}))
        << ::testing::PrintToString(Errors());
    // What the widget does with the object it holds, as when it draws.
    auto use = [&held] { return held != nullptr && held->GetInterface(Ids::GUI::IWidget::GUID) == nullptr; };
    ASSERT_TRUE(use());
    Param("c.count")->SetValue(0);
    EXPECT_FALSE(use()) << "connected again without the item";
    Param("c.count")->SetValue(1);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held, m_SkinUI.m_Model.GetAllObjects()->Find("c[0].p")) << "the new item's parameter";
}

// The element pushes nothing of its own: what follows it stays where it would be without it.
TEST_F(SkinCustomWidgetTest, AFactoryThatMakesNoWidgetFailsTheElementAndBuildsNothing)
{
    // The pre-parse fails on such an element too, and would stop the load: the factory fails only
    // when the skin is built.
    const char* skin = "<SKIN><ROW><PROBE/></ROW><ROW><KNOBBY/><PROBE/></ROW></SKIN>";
    EXPECT_TRUE(m_Factory.PreParseSkinString(skin));
    m_Widgets.m_Makes = false;
    EXPECT_FALSE(m_Factory.LoadSkinString(skin, nullptr));
    ASSERT_EQ(m_Probes.size(), 2u);
    EXPECT_EQ(m_Probes[1].m_Contexts, m_Probes[0].m_Contexts);
    EXPECT_EQ(m_Probes[1].m_Context.m_LightParent, m_Probes[0].m_Context.m_LightParent);
    EXPECT_EQ(Handler().GetContext().Style().GetDepth(), 0u);
    EXPECT_EQ(Handler().GetContext().GetCellDepth(), 0u);
    EXPECT_EQ(Wrapper(), nullptr);
}

} // namespace
