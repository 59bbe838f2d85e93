// The skin's own menus through small skins the tests write: a button whose action is the menu's
// *id*.Popup opens it, the stand-in answers it, and what it showed (titles, check marks, sub-menus,
// the point) is read back.

#include "SkinEngine/SkinWidgetElementsFixture.h"

#include "GUI/LightWidgetTestSupport.h"
#include "Morvane/DataModel/GUIWidgets/CGUIImageParamButton.h"
#include "Morvane/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Morvane/SkinEngine/Model/TConnectCommand.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using namespace SkinLayoutTestSupport;
namespace World = MvPlatform::World;
namespace Widgets = DataModel::GUIWidgets;
using Items = std::vector<std::string>;

class SkinMenuElementsTest : public SkinWidgetElementsTest
{
protected:
    void SetUp() override
    {
        SkinWidgetElementsTest::SetUp();
        m_Action.GetInfo().SetName("Go");
        m_Model = "<MODEL><PARAM id='real' min='0' max='1'/>"
                  "<PARAM id='three' type='integer' min='0' max='2'/>"
                  "<STRING id='path'/><STRING id='name'/>"
                  "<PARAM id='root' type='integer' min='-1' max='3' default='-1'/></MODEL>";
        m_ModelIds = {"real", "three", "path", "name", "go"};
    }

    // A 100 x 50 invisible button at the top left running the action.
    static std::string OpenButton(const char* action)
    {
        return std::string("<INVISIBLE_ACTION_BUTTON action_id='") + action + "' width='100' height='50'/>";
    }
    // Clicks the first button at the point, answering the menu with the path of titles; the items
    // the menu showed.
    Items ChooseFromMenu(std::vector<std::string> path, int x = 20, int y = 10)
    {
        World::Expect::Menu().Choose(std::move(path));
        return ClickForMenu(x, y);
    }
    Items OpenAndDismiss()
    {
        World::Expect::Menu().Dismiss();
        return ClickForMenu(20, 10);
    }
    Items ClickForMenu(int x, int y)
    {
        const std::size_t before = World::Shown().size();
        Click(Built<Widgets::CGUIInvisibleActionButton>(), x, y);
        const std::vector<World::ShownLoop> shown = World::Shown();
        return shown.size() > before ? shown.back().loop.items : Items{"<no menu>"};
    }

    template <class Object>
    Object* Find(const char* id)
    {
        return AppEngine::FindAppObject<Object>(m_SkinUI.m_Model.GetAllObjects(), id, false);
    }
    // Counts the notifications of the event published under the id.
    void Count(const char* id, int& count)
    {
        Core::IEventProvider* event = Find<Core::IEventProvider>(id);
        ASSERT_NE(nullptr, event) << id;
        m_Counters.push_back(std::make_unique<Morvane::Tests::CFunctionCommand>([&count] { ++count; }));
        event->Connect(m_Counters.back().get());
        m_Connected.push_back(event);
    }
    void Unload() override
    {
        for (std::size_t i = 0; i < m_Connected.size(); ++i)
        {
            m_Connected[i]->DisconnectAll(m_Counters[i].get());
        }
        m_Connected.clear();
        SkinWidgetElementsTest::Unload();
        m_Counters.clear();
    }
    // The folder tree of the file menus: two presets, a text file and a sub-folder with one more.
    std::string MakeTree()
    {
        m_Folder.WriteFile("presets/b.xml", "");
        m_Folder.WriteFile("presets/a.xml", "");
        m_Folder.WriteFile("presets/notes.txt", "");
        m_Folder.WriteFile("presets/sub/c.xml", "");
        return m_Folder / "presets";
    }

    std::vector<std::unique_ptr<Morvane::Tests::CFunctionCommand>> m_Counters;
    std::vector<Core::IEventProvider*> m_Connected;
};

TEST_F(SkinMenuElementsTest, APopupMenuOpensAtTheMouseRunsTheChosenEntryAndTellsItsChoice)
{
    ASSERT_TRUE(LoadWithModel(OpenButton("m.Popup") +
                                  "<POPUP_MENU id='m' name='Context'><MENU_ITEM action_id='go'/>"
                                  "<MENU_ITEM name='Plain'/><MENU_SEPARATOR/>"
                                  "<MENU_ITEM name='More' action_id='go'><MENU_ITEM name='One'/>"
                                  "<MENU_ITEM name='Two'/></MENU_ITEM>"
                                  "<MENU_ITEM name='Lone'><MENU_SEPARATOR/></MENU_ITEM></POPUP_MENU>",
                              {"m.item_selected"}))
        << ::testing::PrintToString(Errors());
    Open();
    auto* popup = Find<DataModel::Objects::IConstAction>("m.Popup");
    ASSERT_NE(nullptr, popup);
    EXPECT_STREQ("Context", popup->GetInfo().GetName());
    int selected = 0;
    Count("m.item_selected", selected);

    // The action entry is titled with the action's name; an entry holding others is a sub-menu titled
    // with its name, its action ignored; a separator inside an entry makes it a sub-menu too.
    EXPECT_EQ((Items{"Go", "Plain", "-", "More", "  One", "  Two", "Lone", "  -"}),
              ChooseFromMenu({"Go"}, 30, 20));
    EXPECT_EQ(1, m_Runs);
    EXPECT_EQ(1, selected);
    // At the click, (30, 20) of the flipped root view.
    EXPECT_EQ("{{30, 20}, {10, 10}}", World::Shown().back().loop.detail);

    ChooseFromMenu({"More", "Two"});
    EXPECT_EQ(1, m_Runs);
    EXPECT_EQ(2, selected);
    OpenAndDismiss();
    EXPECT_EQ(2, selected);
}

TEST_F(SkinMenuElementsTest, AMenuDeclaredInANativeWidgetOpensOnItsView)
{
    ASSERT_TRUE(LoadWithModel(OpenButton("m.Popup") +
                              "<NATIVE id='n' width='100' height='50'>"
                              "<POPUP_MENU id='m'><MENU_ITEM name='Here'/></POPUP_MENU></NATIVE>"))
        << ::testing::PrintToString(Errors());
    Open();
    EXPECT_EQ((Items{"Here"}), ChooseFromMenu({"Here"}, 30, 20));
    // The click at (30, 20) of the root is (30, -30) of the native view 50 units below, which is not
    // flipped and 50 points high: the 10 x 10 box spans y 70 to 80.
    EXPECT_EQ("{{30, 70}, {10, 10}}", World::Shown().back().loop.detail);
}

TEST_F(SkinMenuElementsTest, ACheckMarkFollowsItsParameterAndUnknownIdentifiersFailTheirEntries)
{
    // The mark shows from the start for a parameter that is on already.
    m_Model.replace(m_Model.find("max='1'/>"), 9, "max='1' default='0.25'/>");
    EXPECT_FALSE(LoadWithModel(OpenButton("m.Popup") +
                               "<POPUP_MENU id='m'><MENU_ITEM name='Loud' checked_param_id='three'/>"
                               "<MENU_ITEM name='Sub' checked_param_id='real'><MENU_ITEM name='In' "
                               "checked_param_id='real'/></MENU_ITEM>"
                               "<MENU_ITEM name='Lost' checked_param_id='nowhere'/>"
                               "<MENU_ITEM name='Gone' action_id='missing'/></POPUP_MENU>"));
    Open();
    EXPECT_EQ(
        (Strings{"nowhere: Unknown identifier (object does not exist).",
                 "missing: Unknown identifier (object does not exist).", "Fatal error: skin loading failed"}),
        Errors());
    EXPECT_EQ((Items{"Loud", "Sub [on]", "  In [on]", "Lost", "Action Not Found"}), OpenAndDismiss());
    // Any value but 0 checks.
    Param("three")->SetValue(2.0);
    Param("real")->SetValue(0.0);
    EXPECT_EQ((Items{"Loud [on]", "Sub", "  In", "Lost", "Action Not Found"}), OpenAndDismiss());
    Param("three")->SetValue(0.0);
    EXPECT_EQ((Items{"Loud", "Sub", "  In", "Lost", "Action Not Found"}), OpenAndDismiss());
}

TEST_F(SkinMenuElementsTest, MenusInsideMenusAndEntriesOutsideThemFail)
{
    struct Case
    {
        const char* m_Skin;
        Strings m_Errors;
    };
    const Case cases[] = {
        {"<POPUP_MENU id='m'><POPUP_MENU id='n'><MENU_ITEM name='Inner'/></POPUP_MENU>"
         "<MENU_ITEM name='After'/></POPUP_MENU>",
         {"Cannot instantiate a popup menu within another"}},
        {"<MENU_ITEM name='Out'><MENU_ITEM name='Child'/></MENU_ITEM><POPUP_MENU id='m'>"
         "<MENU_ITEM name='After'/></POPUP_MENU>",
         {"Cannot instantiate a menu item outside of a menu",
          "Cannot instantiate a menu item outside of a menu"}},
        {"<MENU_SEPARATOR/><POPUP_MENU id='m'><MENU_ITEM name='After'/></POPUP_MENU>",
         {"Cannot instantiate a menu item outside of a menu"}},
    };
    for (const Case& test : cases)
    {
        EXPECT_FALSE(LoadWithModel(OpenButton("m.Popup") + test.m_Skin)) << test.m_Skin;
        Open();
        Strings errors;
        for (const std::string& error : Errors())
        {
            if (error.rfind("Cannot", 0) == 0)
            {
                errors.push_back(error);
            }
        }
        EXPECT_EQ(test.m_Errors, errors) << test.m_Skin;
        // The enclosing menu goes on after the failed element.
        const Items shown = OpenAndDismiss();
        EXPECT_EQ("After", shown.empty() ? "" : shown.back()) << test.m_Skin;
        Unload();
    }
}

TEST_F(SkinMenuElementsTest, AFileMenuListsTheFoldersFilesAndBindsTheChosenOne)
{
    const std::string folder = MakeTree();
    ASSERT_TRUE(LoadWithModel(
        OpenButton("f.Popup") + "<FILE_SELECT_MENU id='f' name='Presets' directories='" + folder +
            "' file_types='*.xml' file_path_string_id='path' file_name_string_id='name' root_path='" +
            folder + "' root_path_index_param_id='root'/>",
        {"f.selected_file_index", "f.item_selected"}))
        << ::testing::PrintToString(Errors());
    Open();
    EXPECT_STREQ("Presets", Find<DataModel::Objects::IConstAction>("f.Popup")->GetInfo().GetName());
    EXPECT_EQ(nullptr, Find<Runtime::IDynamicObject>("f.Refresh")) << "the skin does not refer to it";
    ModelDynamicObjects::Param* selection = Param("f.selected_file_index");
    ASSERT_NE(nullptr, selection);
    EXPECT_STREQ("Selection", selection->GetInfo().GetName());
    EXPECT_EQ(-1.0, selection->GetValue());
    int selected = 0;
    Count("f.item_selected", selected);

    // A sub-menu per sub-folder, whose files are numbered first.
    EXPECT_EQ((Items{"sub", "  c", "a", "b"}), ChooseFromMenu({"b"}));
    EXPECT_EQ(2.0, selection->GetValue());
    EXPECT_EQ(1, selected);
    // The path is relative to the root path, whose index the parameter only this menu names takes.
    EXPECT_STREQ("b.xml", Find<AppObjectKinds::String>("path")->GetValue());
    EXPECT_STREQ("b", Find<AppObjectKinds::String>("name")->GetValue());
    EXPECT_EQ(0.0, Value("root"));
    EXPECT_EQ((Items{"sub", "  c", "a", "b [on]"}), ChooseFromMenu({"sub", "c"}));
    EXPECT_EQ(0.0, selection->GetValue());
    EXPECT_STREQ("sub/c.xml", Find<AppObjectKinds::String>("path")->GetValue());
    EXPECT_STREQ("c", Find<AppObjectKinds::String>("name")->GetValue());
}

TEST_F(SkinMenuElementsTest, AFileMenuInsideAMenuIsASubMenuAndOneNotScannedOnLoadWaitsForRefresh)
{
    const std::string folder = MakeTree();
    ASSERT_TRUE(
        LoadWithModel(OpenButton("m.Popup") + OpenButton("f.Refresh") +
                      "<POPUP_MENU id='m'><MENU_ITEM name='Top'/><FILE_SELECT_MENU id='f' "
                      "name='Presets' checked_param_id='real' scan_on_load='false' file_types='*.xml' "
                      "directories='" +
                      folder + "'/><MENU_ITEM name='Also'><FILE_SELECT_MENU name='Again' directories='" +
                      folder + "/sub'/></MENU_ITEM></POPUP_MENU>"))
        << ::testing::PrintToString(Errors());
    Open();
    EXPECT_EQ((Items{"Top", "Presets", "Also", "  Again", "    c"}), OpenAndDismiss());
    auto* refresh = Find<DataModel::Objects::IConstAction>("f.Refresh");
    ASSERT_NE(nullptr, refresh);
    // What the skin does not refer to is not published.
    EXPECT_EQ(nullptr, Find<Runtime::IDynamicObject>("f.selected_file_index"));
    EXPECT_EQ(nullptr, Find<Runtime::IDynamicObject>("f.item_selected"));
    EXPECT_EQ(nullptr, Find<Runtime::IDynamicObject>("f.Popup"));
    EXPECT_STREQ("Refresh", refresh->GetInfo().GetName());
    Click(Built<Widgets::CGUIInvisibleActionButton>(1), 20, 10);
    // The entry of the file menu carries the check mark of its parameter.
    Param("real")->SetValue(1.0);
    EXPECT_EQ((Items{"Top", "Presets [on]", "  sub", "    c", "  a", "  b", "Also", "  Again", "    c"}),
              OpenAndDismiss());
}

TEST_F(SkinMenuElementsTest, WritesAWindowWithATextControlAndAnOpenMenusOwner)
{
    Morvane::Tests::MakeTextFonts();
    WriteSolid("owner", C2DSize(80, 30), kBlue);
    ASSERT_TRUE(LoadWithModel("<ROW><IMAGE_ACTION_BUTTON action_id='m.Popup' image='owner.png'/>"
                              "<PARAM_TEXT_CONTROL param_id='real' text_color='#FFFFFF' width='100'/></ROW>"
                              "<POPUP_MENU id='m'><MENU_ITEM action_id='go'/>"
                              "<MENU_ITEM name='Loud' checked_param_id='three'/></POPUP_MENU>"))
        << ::testing::PrintToString(Errors());
    Open();
    Param("three")->SetValue(1.0);
    auto& owner = Built<Widgets::CGUIImageActionButton>();
    const std::string output = std::string(MV_TEST_OUTPUT_DIR) + "/SkinEngine";
    std::filesystem::create_directories(output);
    bool written = false;
    std::uint32_t ownerPixel = 0;
    World::Expect::Menu()
        .Then(
            [&]
            {
                written = World::WriteWindowPNG(m_Window, output + "/menu-window.png");
                ownerPixel = PixelOf(owner, 40, 15);
            })
        .Choose({"Go"});
    Click(owner, 40, 15);
    EXPECT_TRUE(written);
    EXPECT_EQ(kBlue, ownerPixel);
    EXPECT_EQ((Items{"Go", "Loud [on]"}), World::Shown().back().loop.items);
    EXPECT_EQ(1, m_Runs);
}

} // namespace
