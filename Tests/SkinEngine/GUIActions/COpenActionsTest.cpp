#include "Morvane/SkinEngine/GUIActions/COpenActions.h"

#include "SkinEngine/GUIActionsTestSupport.h"
#include "Platform/AppKit/AppKit.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Morvane;
using namespace Morvane::AppEngine::GUIActions;
using namespace MvPlatform;
using Morvane::Tests::MakeConnectedAction;

namespace
{

using Texts = std::vector<std::string>;

// The arguments of every launch after the first skipped ones, in order.
std::vector<Texts> LaunchArguments(std::size_t skipped = 0)
{
    std::vector<Texts> launches;
    const std::vector<World::Launch> all = World::Launches();
    for (std::size_t index = skipped; index < all.size(); ++index)
    {
        launches.push_back(all[index].openArguments);
    }
    return launches;
}

class COpenActionsTest : public Morvane::Tests::NativeWorldTest
{
protected:
    Tests::TemporaryFolder m_Files;
    Tests::CTestAppModel m_Model;
};

TEST_F(COpenActionsTest, OpenUrlStartsRevealsOrOpensTheTarget)
{
    const std::string file = m_Files.WriteFile("second/docs/read me.txt", "text");
    const std::string roots = (m_Files / "first") + ";" + (m_Files / "second");
    struct Case
    {
        const char* name;
        std::string url;
        const char* application;
        std::string roots;
        std::vector<Texts> launches;
    };
    const Case cases[] = {
        {"application alone", "", "Calculator", "", {{"-a", "Calculator"}}},
        {"reveal in the Finder", file, "Finder", "", {{"-R", file}}},
        {"web address without roots",
         "https://example.com//a/../b?c=d",
         "",
         "",
         {{"https://example.com//a/../b?c=d"}}},
        {"relative path with roots", "docs/read me.txt", "", roots, {{file}}},
        {"relative path found nowhere", "docs/other.txt", "", roots, {{"docs/other.txt"}}},
        {"nothing to open", "", "", roots, {}},
    };
    for (const Case& test : cases)
    {
        const std::size_t before = World::Launches().size();
        const auto action =
            MakeConnectedAction<COpenURLActionFactory>(m_Model, {{"url", test.url.c_str()},
                                                                 {"application", test.application},
                                                                 {"root_path", test.roots.c_str()}});
        action->Execute();
        EXPECT_EQ(LaunchArguments(before), test.launches) << test.name;
    }
}

TEST_F(COpenActionsTest, OpenUrlReadsItsStringsWhenItRunsAndKeepsTheLastValue)
{
    auto& url = m_Model.AddString("url", "https://first.example");
    m_Model.AddParam("number");
    bool connected = false;
    const auto action = MakeConnectedAction<COpenURLActionFactory>(
        m_Model,
        {{"url", "https://skin.example"}, {"url_string_id", "url"}, {"application_string_id", "number"}},
        &connected);
    EXPECT_TRUE(connected);
    EXPECT_EQ(m_Model.Messages(), Texts{"number: Unknown string identifier (wrong object type)."});
    url.SetValue("https://second.example");
    action->Execute();
    action->Disconnect();
    url.SetValue("https://third.example");
    action->Execute();
    EXPECT_EQ(LaunchArguments(),
              (std::vector<Texts>{{"https://second.example"}, {"https://second.example"}}));
}

TEST_F(COpenActionsTest, OpenDirectoryShowsTheFolderThatHoldsAFile)
{
    const std::string file = m_Files.WriteFile("first/a.txt");
    const std::string folder = m_Files.MakeFolder("second/presets");
    const std::string roots = (m_Files / "first") + ";" + (m_Files / "second");
    const std::pair<std::string, std::string> cases[] = {
        {file, m_Files / "first"},
        {"presets", folder},
        {"presets/", folder},
    };
    for (const auto& [path, opened] : cases)
    {
        const std::size_t before = World::Launches().size();
        const auto action = MakeConnectedAction<COpenDirectoryActionFactory>(
            m_Model, {{"url", path.c_str()}, {"root_path", roots.c_str()}});
        action->Execute();
        ASSERT_EQ(LaunchArguments(before).size(), 1u) << path;
        std::string shown = LaunchArguments(before)[0].at(0);
        if (shown.size() > 1 && shown.back() == '/')
        {
            shown.pop_back();
        }
        EXPECT_EQ(shown, opened) << path;
    }
}

TEST_F(COpenActionsTest, OpenDirectoryTakesItsStringAndDoesNothingForAnEmptyPath)
{
    auto& path = m_Model.AddString("path", "");
    const auto action =
        MakeConnectedAction<COpenDirectoryActionFactory>(m_Model, {{"url_string_id", "path"}});
    action->Execute();
    EXPECT_TRUE(LaunchArguments().empty());
    path.SetValue(m_Files.Path().c_str());
    action->Execute();
    EXPECT_EQ(LaunchArguments(), (std::vector<Texts>{{m_Files.Path()}}));
}

class CShowMessageBoxActionTest : public COpenActionsTest
{
protected:
    std::unique_ptr<AppEngine::ICustomAction>
    Box(std::initializer_list<std::pair<const char*, const char*>> attributes, bool* connected = nullptr)
    {
        return MakeConnectedAction<CShowMessageBoxActionFactory>(m_Model, attributes, connected);
    }
    static World::LoopInfo LastShown() { return World::Shown().back().loop; }
};

TEST_F(CShowMessageBoxActionTest, ButtonsAreTheRunOfTitlesFromTheFirst)
{
    const auto box = Box(
        {{"title", "Save?"}, {"message", "The preset changed."}, {"button0", "Yes"}, {"button2", "Cancel"}});
    World::Expect::Alert().Choose(0);
    box->Execute();
    EXPECT_EQ(LastShown().title, "Save?");
    EXPECT_EQ(LastShown().detail, "The preset changed.");
    EXPECT_EQ(LastShown().items, Texts{"Yes"});
}

TEST_F(CShowMessageBoxActionTest, TimeOutAppliesTheCloseButton)
{
    m_Model.AddAction("first");
    m_Model.AddAction("second");
    struct Case
    {
        const char* closeButton;
        const char* result;
        Texts runs;
    };
    const Case cases[] = {{"button1", "set 1", {"second"}}, {"", "set -1", {}}, {"button9", "set -1", {}}};
    for (const Case& test : cases)
    {
        auto& result = m_Model.AddParam("result", 5);
        m_Model.m_Runs.clear();
        const auto box = Box({{"button0", "A"},
                              {"button1", "B"},
                              {"button0_action_id", "first"},
                              {"button1_action_id", "second"},
                              {"timeout", "5"},
                              {"close_button", test.closeButton},
                              {"result_param_id", "result"}});
        World::Expect::Alert().Then([] { World::Advance(5000); });
        box->Execute();
        EXPECT_EQ(result.m_Journal, (Texts{"begin", test.result, "end"})) << test.closeButton;
        EXPECT_EQ(m_Model.m_Runs, test.runs) << test.closeButton;
    }
}

TEST_F(CShowMessageBoxActionTest, PressedButtonIsWrittenBeforeItsEnabledActionRuns)
{
    auto& result = m_Model.AddParam("result", 5);
    auto& second = m_Model.AddAction("second");
    double resultWhenRun = -100;
    Tests::CFunctionCommand probe([&] { resultWhenRun = result.GetValue(); });
    second.SetCommand(&probe, false);
    const auto box = Box(
        {{"button0", "A"}, {"button1", "B"}, {"button1_action_id", "second"}, {"result_param_id", "result"}});
    World::Expect::Alert().Choose(1);
    box->Execute();
    EXPECT_DOUBLE_EQ(resultWhenRun, 1);
    EXPECT_EQ(probe.GetRunCount(), 1);

    second.SetEnabled(false);
    World::Expect::Alert().Choose(1);
    box->Execute();
    EXPECT_EQ(probe.GetRunCount(), 1);
    second.SetCommand(nullptr, false);
}

TEST_F(CShowMessageBoxActionTest, UnknownStyleKeepsTheInformationStyle)
{
    const auto styleShown = [this](const char* style)
    {
        const auto box =
            style != nullptr ? Box({{"button0", "OK"}, {"style", style}}) : Box({{"button0", "OK"}});
        World::Expect::Alert().Choose(0);
        box->Execute();
        return LastShown().style;
    };
    const int information = styleShown("info");
    EXPECT_NE(styleShown("error"), information);
    EXPECT_NE(styleShown("warning"), information);
    for (const char* style : {"bogus", "Error", static_cast<const char*>(nullptr)})
    {
        EXPECT_EQ(styleShown(style), information) << (style != nullptr ? style : "absent");
    }
}

TEST_F(CShowMessageBoxActionTest, ActionsOfButtonsAndTheResultAreResolvedWithTheirKinds)
{
    m_Model.AddParam("number");
    m_Model.AddAction("act");
    bool connected = true;
    const auto box = Box({{"button0", "A"},
                          {"button0_action_id", "number"},
                          {"button1_action_id", "beyond the buttons"},
                          {"result_param_id", "act"}},
                         &connected);
    EXPECT_FALSE(connected);
    EXPECT_EQ(m_Model.Messages(), (Texts{"number: Unknown action identifier (wrong object type).",
                                         "act: Unknown writable parameter identifier (wrong object type)."}));
    const auto good = Box({{"button0", "A"}, {"button0_action_id", "act"}}, &connected);
    EXPECT_TRUE(connected);
    World::Expect::Alert().Choose(0);
    good->Execute();
    EXPECT_EQ(m_Model.m_Runs, Texts{"act"});
}

} // namespace
