/*
 * Runs the open, save and folder dialog actions against simulated native panels. A test fills a
 * model with strings and parameters, connects an action through attributes that name them, queues
 * the panel's answer and then executes. On the way in, the stored path is looked up under a list
 * of root folders to find the folder and name the panel opens with. On the way out, the choice is
 * split into a path relative to its root, the root's index, a bare name and a result flag. The
 * queued answer has to be in place before Execute, because the panel is shown and answered within
 * that call.
 */
#include "Morvane/SkinEngine/GUIActions/CLaunchFileDialogAction.h"

#include "SkinEngine/GUIActionsTestSupport.h"
#include "Platform/AppKit/AppKit.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace Morvane;
using namespace Morvane::AppEngine::GUIActions;
using namespace MvPlatform;
using Morvane::Tests::MakeConnectedAction;

namespace
{

using Journal = std::vector<std::string>;
// What the result parameter records after a choice: a single write of 1 inside one begin and end
// pair.
const Journal kGestureOfOne{"begin", "set 1", "end"};

class CLaunchFileDialogActionTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        // rootA is just a path here, while rootB is created on disk. Tests can therefore tell
        // which root was picked by its existence, and whether running an action created the
        // missing one.
        m_RootA = m_Files / "rootA";
        m_RootB = m_Files.MakeFolder("rootB");
        m_Roots = m_RootA + ";" + m_RootB;
    }

    // Gives a default LoopInfo when no panel was shown, so a test then fails on a compared value
    // instead of reading the back of an empty vector.
    static World::LoopInfo LastShown()
    {
        const std::vector<World::ShownLoop> shown = World::Shown();
        return shown.empty() ? World::LoopInfo{} : shown.back().loop;
    }
    // The panel's folder without the trailing "/" the name's folder part keeps.
    static std::string ShownFolder()
    {
        std::string folder = LastShown().detail;
        // The size check keeps a lone "/" intact, so the file system root does not turn into an
        // empty string.
        while (folder.size() > 1 && folder.back() == '/')
        {
            folder.pop_back();
        }
        return folder;
    }
    // The first item of the shown panel is the proposed file name. An empty string stands for no
    // proposal.
    static std::string ShownName() { return LastShown().items.empty() ? "" : LastShown().items[0]; }

    Tests::TemporaryFolder m_Files;
    std::string m_RootA;
    std::string m_RootB;
    std::string m_Roots;
    Tests::CTestAppModel m_Model;
};

TEST_F(CLaunchFileDialogActionTest, RelativePathIsLocatedUnderTheRootWhereItsFolderExists)
{
    // The folder sub exists under rootB alone, so the path must resolve there although the index
    // parameter says 0, which is rootA. The file x.xml is not created: its folder is enough to
    // locate it.
    m_Files.MakeFolder("rootB/sub");
    m_Model.AddString("path", "sub/x.xml");
    m_Model.AddParam("index", 0);
    for (const bool save : {false, true})
    {
        const auto action = save ? MakeConnectedAction<CLaunchFileSaveDialogActionFactory>(
                                       m_Model, {{"file_path_string_id", "path"},
                                                 {"root_path_index_param_id", "index"},
                                                 {"root_path", m_Roots.c_str()}})
                                 : MakeConnectedAction<CLaunchFileOpenDialogActionFactory>(
                                       m_Model, {{"file_path_string_id", "path"},
                                                 {"root_path_index_param_id", "index"},
                                                 {"root_path", m_Roots.c_str()}});
        // Dismissing is sufficient, since the checks read what the panel was opened with and not
        // what it returned.
        save ? World::Expect::SavePanel().Dismiss() : World::Expect::OpenPanel().Dismiss();
        action->Execute();
        EXPECT_EQ(ShownFolder(), m_RootB + "/sub") << save;
        EXPECT_EQ(ShownName(), "x.xml") << save;
    }
    // The first root folder is not made by locating.
    EXPECT_FALSE(std::filesystem::exists(m_RootA));
}

TEST_F(CLaunchFileDialogActionTest, PathThatCannotBeLocatedOpensTheDefaultElseTheIndexedRootFolder)
{
    struct Case
    {
        const char* name;
        bool withDefault;
        double index;
        std::string expected;
    };
    const std::string defaultFolder = m_Files / "default/deeper";
    // The default folder wins even when the index is valid. Without it, index 1 picks the second
    // root, while -1 and 7 are both outside the list of two and fall back to the first.
    const Case cases[] = {
        {"default folder", true, 1, defaultFolder},
        {"indexed root", false, 1, m_RootB},
        {"no index", false, -1, m_RootA},
        {"index out of range", false, 7, m_RootA},
    };
    for (const Case& test : cases)
    {
        // Both folders are removed before each case, so the is_directory check at the end shows
        // that the action created the one it needed. Removing "default" takes "deeper" with it,
        // which means missing parents have to be created as well.
        std::filesystem::remove_all(m_RootA);
        std::filesystem::remove_all(m_Files / "default");
        Tests::CTestAppModel model;
        model.AddString("path", "nowhere/x.xml");
        model.AddParam("index", test.index);
        const auto action = MakeConnectedAction<CLaunchFileOpenDialogActionFactory>(
            model, {{"file_path_string_id", "path"},
                    {"root_path_index_param_id", "index"},
                    {"root_path", m_Roots.c_str()},
                    {"default_path", test.withDefault ? defaultFolder.c_str() : ""}});
        World::Expect::OpenPanel().Dismiss();
        action->Execute();
        EXPECT_EQ(ShownFolder(), test.expected) << test.name;
        EXPECT_EQ(ShownName(), "") << test.name;
        EXPECT_TRUE(std::filesystem::is_directory(test.expected)) << test.name;
    }
}

TEST_F(CLaunchFileDialogActionTest, SavingProposesTheNameInTheInitialFolderAndOpeningDoesNot)
{
    const std::string defaultFolder = m_Files.MakeFolder("default");
    struct Case
    {
        bool save;
        const char* path;
        const char* name;
        const char* proposal;
    };
    // When saving, the name part of the path is proposed even though its folder "nowhere" is not
    // found, and with an empty path the name string is used. When opening, nothing is proposed
    // although both are filled.
    const Case cases[] = {
        {true, "nowhere/x.xml", "", "x.xml"},
        {true, "", "typed", "typed"},
        {false, "nowhere/x.xml", "typed", ""},
    };
    for (const Case& test : cases)
    {
        Tests::CTestAppModel model;
        model.AddString("path", test.path);
        model.AddString("name", test.name);
        // Named so that both factories get the same attributes. The array behind an initializer
        // list lives as long as this variable, and defaultFolder outlives it, which keeps the
        // c_str() pointer valid.
        const std::initializer_list<std::pair<const char*, const char*>> attributes = {
            {"file_path_string_id", "path"},
            {"file_name_string_id", "name"},
            {"default_path", defaultFolder.c_str()}};
        const auto action = test.save
                                ? MakeConnectedAction<CLaunchFileSaveDialogActionFactory>(model, attributes)
                                : MakeConnectedAction<CLaunchFileOpenDialogActionFactory>(model, attributes);
        test.save ? World::Expect::SavePanel().Dismiss() : World::Expect::OpenPanel().Dismiss();
        action->Execute();
        EXPECT_EQ(ShownFolder(), defaultFolder) << test.path;
        EXPECT_EQ(ShownName(), test.proposal) << test.path;
    }
}

TEST_F(CLaunchFileDialogActionTest, ChoiceIsStoredRelativeToItsRootWithTheIndexNameAndResult)
{
    struct Case
    {
        std::string chosen;
        const char* path;
        const char* index;
        const char* name;
    };
    // A choice below rootB loses the root and the slash after it and gets index 1, the root's
    // place in the list. A choice outside the roots keeps its full path and gets -1. The name
    // drops the last extension alone, so y.preset.xml becomes y.preset.
    const Case cases[] = {
        {m_RootB + "/sub/y.preset.xml", "sub/y.preset.xml", "set 1", "y.preset"},
        {"/elsewhere/z.txt", "/elsewhere/z.txt", "set -1", "z"},
    };
    for (const Case& test : cases)
    {
        Tests::CTestAppModel model;
        // The starting values "old" and 5 differ from every expected result, so an output that was
        // not written shows up as a failure.
        auto& path = model.AddString("path", "old");
        auto& name = model.AddString("name", "old");
        auto& index = model.AddParam("index", 5);
        auto& result = model.AddParam("result", 5);
        bool connected = false;
        const auto action =
            MakeConnectedAction<CLaunchFileOpenDialogActionFactory>(model,
                                                                    {{"file_path_string_id", "path"},
                                                                     {"file_name_string_id", "name"},
                                                                     {"root_path_index_param_id", "index"},
                                                                     {"result_param_id", "result"},
                                                                     {"root_path", m_Roots.c_str()}},
                                                                    &connected);
        EXPECT_TRUE(connected);
        World::Expect::OpenPanel().Choose({test.chosen});
        action->Execute();
        EXPECT_STREQ(path.GetValue(), test.path);
        EXPECT_STREQ(name.GetValue(), test.name);
        EXPECT_EQ(index.m_Journal, (Journal{"begin", test.index, "end"}));
        EXPECT_EQ(result.m_Journal, kGestureOfOne);
    }
}

TEST_F(CLaunchFileDialogActionTest, CancelWritesZeroAndLeavesEverythingElse)
{
    // The index and result start at values the action would visibly change. After a dismissal the
    // result gets 0 in a full gesture, while the index journal stays empty, without even an empty
    // begin and end pair.
    auto& path = m_Model.AddString("path", "old");
    auto& index = m_Model.AddParam("index", 1);
    auto& result = m_Model.AddParam("result", 5);
    const auto action = MakeConnectedAction<CLaunchFileSaveDialogActionFactory>(
        m_Model, {{"file_path_string_id", "path"},
                  {"root_path_index_param_id", "index"},
                  {"result_param_id", "result"}});
    World::Expect::SavePanel().Dismiss();
    action->Execute();
    EXPECT_STREQ(path.GetValue(), "old");
    EXPECT_TRUE(index.m_Journal.empty());
    EXPECT_EQ(result.m_Journal, (Journal{"begin", "set 0", "end"}));
}

TEST_F(CLaunchFileDialogActionTest, WithoutPathStringNothingIsSetUpButTheOtherOutputsWork)
{
    auto& name = m_Model.AddString("name");
    auto& result = m_Model.AddParam("result", 5);
    // With no file_path_string_id, the default and root folders given here have no effect: the
    // panel gets no folder and "default" is not created. The name and the result are still taken
    // from the choice.
    const auto action = MakeConnectedAction<CLaunchFileSaveDialogActionFactory>(
        m_Model, {{"file_name_string_id", "name"},
                  {"result_param_id", "result"},
                  {"default_path", (m_Files / "default").c_str()},
                  {"root_path", m_Roots.c_str()}});
    World::Expect::SavePanel().Choose({"/chosen/file.xml"});
    action->Execute();
    EXPECT_EQ(LastShown().detail, "");
    EXPECT_EQ(ShownName(), "");
    EXPECT_FALSE(std::filesystem::exists(m_Files / "default"));
    EXPECT_STREQ(name.GetValue(), "file");
    EXPECT_EQ(result.m_Journal, kGestureOfOne);
}

TEST_F(CLaunchFileDialogActionTest, FirstPatternGivesTheDefaultExtensionUnlessItHoldsAStar)
{
    // The chosen path has no extension, so one that appears in the stored path comes from
    // file_types. "*.xml;*.txt" yields .xml from its first pattern. In "*.*" the part after the
    // dot is itself a star, and "*" or an empty list has nothing to offer, so the path stays as
    // chosen.
    const std::pair<const char*, const char*> cases[] = {
        {"*.xml;*.txt", "/tmp/name.xml"},
        {"*", "/tmp/name"},
        {"*.*", "/tmp/name"},
        {"", "/tmp/name"},
    };
    for (const auto& [types, expected] : cases)
    {
        Tests::CTestAppModel model;
        auto& path = model.AddString("path");
        const auto action = MakeConnectedAction<CLaunchFileSaveDialogActionFactory>(
            model, {{"file_path_string_id", "path"}, {"file_types", types}});
        World::Expect::SavePanel().Choose({"/tmp/name"});
        action->Execute();
        EXPECT_STREQ(path.GetValue(), expected) << types;
    }
}

TEST_F(CLaunchFileDialogActionTest, BundlesAreFoldersUnlessOpenBundlesIsExactlyFalse)
{
    // The comparison is exact and case-sensitive: lower-case "false" clears the flag, while
    // "FALSE", "no" and an absent attribute leave it set. The null entry means the attribute is
    // not set at all, which differs from an empty text.
    const std::pair<const char*, int> cases[] = {{nullptr, 1}, {"false", 0}, {"FALSE", 1}, {"no", 1}};
    for (const auto& [text, flag] : cases)
    {
        Containers::CNamedAttributes attributes;
        if (text != nullptr)
        {
            attributes.SetValue("open_bundles", text);
        }
        // The action is created straight from the factory and is not connected to a model, so
        // Execute has to work without any resolved objects. The unique_ptr takes ownership of the
        // raw pointer CreateAction returns.
        CLaunchFileOpenDialogActionFactory factory;
        const std::unique_ptr<AppEngine::ICustomAction> action(factory.CreateAction(attributes));
        World::Expect::OpenPanel().Dismiss();
        action->Execute();
        EXPECT_EQ(LastShown().style & 1, flag) << (text != nullptr ? text : "absent");
    }
}

TEST_F(CLaunchFileDialogActionTest, UnresolvedIdentifiersAreReportedWithTheirKind)
{
    m_Model.AddParam("a parameter");
    m_Model.AddString("a string");
    bool connected = true;
    // The identifiers are crossed on purpose: a parameter where a string is wanted, a string where
    // a parameter is wanted, and one name that is not in the model. The messages are expected in
    // the order path, name, result.
    const auto action =
        MakeConnectedAction<CLaunchFileOpenDialogActionFactory>(m_Model,
                                                                {{"file_path_string_id", "a parameter"},
                                                                 {"file_name_string_id", "missing"},
                                                                 {"result_param_id", "a string"}},
                                                                &connected);
    EXPECT_FALSE(connected);
    EXPECT_EQ(
        m_Model.Messages(),
        (std::vector<std::string>{"a parameter: Unknown writable string identifier (wrong object type).",
                                  "missing: Unknown identifier (object does not exist).",
                                  "a string: Unknown writable parameter identifier (wrong object type)."}));
    // It still runs, without the missing parts.
    World::Expect::OpenPanel().Choose({"/tmp/a.xml"});
    // Nothing is checked afterwards. The point is that a choice with no usable output gets through
    // without a crash.
    action->Execute();
}

TEST_F(CLaunchFileDialogActionTest, FolderDialogResolvesAndStoresAgainstTheRootFolders)
{
    m_Files.MakeFolder("rootB/presets");
    m_Files.MakeFolder("rootB/other");
    auto& path = m_Model.AddString("folder", "presets");
    const auto action = MakeConnectedAction<CLaunchFolderSelectDialogActionFactory>(
        m_Model, {{"file_path_string_id", "folder"}, {"root_path", m_Roots.c_str()}});
    // The two answers are used in the order they are queued: the first Execute chooses rootB/other
    // and the second one is dismissed.
    World::Expect::OpenPanel().Choose({m_RootB + "/other"});
    World::Expect::OpenPanel().Dismiss();
    action->Execute();
    EXPECT_EQ(ShownFolder(), m_RootB + "/presets");
    EXPECT_STREQ(path.GetValue(), "other");

    // This run starts from the "other" stored by the first one, found again under rootB, and the
    // dismissal leaves that string as it was.
    action->Execute();
    EXPECT_EQ(ShownFolder(), m_RootB + "/other");
    EXPECT_STREQ(path.GetValue(), "other");
}

TEST_F(CLaunchFileDialogActionTest, FolderDialogWithoutStringConnectsAndStillShows)
{
    bool connected = false;
    const auto quiet = MakeConnectedAction<CLaunchFolderSelectDialogActionFactory>(m_Model, {}, &connected);
    EXPECT_TRUE(connected);
    // Leaving the identifier out is accepted, but naming an object that is not in the model makes
    // the connection fail. This action is connected and not executed.
    const auto wrong = MakeConnectedAction<CLaunchFolderSelectDialogActionFactory>(
        m_Model, {{"file_path_string_id", "missing"}}, &connected);
    EXPECT_FALSE(connected);
    World::Expect::OpenPanel().Choose({"/tmp/"});
    quiet->Execute();
}

} // namespace
