#include "Morvane/GUI/Dialogs/CFileDialog.h"
#include "Platform/AppKit/AppKit.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Morvane::GUI::Dialogs;
using namespace MvPlatform;

namespace
{

using Texts = std::vector<std::string>;

class CFileDialogTest : public Morvane::Tests::NativeWorldTest
{
protected:
    // Shows the dialog and answers the chosen path, "<null>" for none.
    static std::string ShowAndTake(CFileDialog& dialog, bool& confirmed)
    {
        char* path = reinterpret_cast<char*>(1);
        confirmed = dialog.Show(nullptr, path);
        const std::string text = path != nullptr ? path : "<null>";
        delete[] path;
        return text;
    }

    static World::ShownLoop LastShown()
    {
        const std::vector<World::ShownLoop> shown = World::Shown();
        return shown.empty() ? World::ShownLoop{} : shown.back();
    }
};

TEST_F(CFileDialogTest, PatternsBecomeThePanelsTypes)
{
    struct Case
    {
        std::vector<const char*> calls;
        Texts types;
    };
    const Case cases[] = {
        {{"*.xml;*.txt"}, {"xml", "txt"}},
        {{"*.xml;*.txt;"}, {}},
        {{"*.*"}, {}},
        {{"*"}, {}},
        {{"*.vst"}, {"vst"}},
        {{"*.xml", "*.txt"}, {"xml", "txt"}},
        {{"*.xml", "*;*.txt"}, {}},
    };
    for (const Case& test : cases)
    {
        CFileOpenDialog dialog;
        for (const char* patterns : test.calls)
        {
            dialog.SetFileTypes("Files", patterns);
        }
        World::Expect::OpenPanel().Dismiss();
        bool confirmed = true;
        EXPECT_EQ(ShowAndTake(dialog, confirmed), "<null>");
        EXPECT_FALSE(confirmed);
        const Texts items = LastShown().loop.items;
        EXPECT_EQ(Texts(items.begin() + 1, items.end()), test.types) << test.calls.back();
    }
}

TEST_F(CFileDialogTest, OpenPanelShowsTheSettingsAndHandsOutTheChoice)
{
    CFileOpenDialog dialog;
    dialog.SetTitle("Load preset");
    dialog.SetInitialFolder("/tmp");
    dialog.SetInitialFileName("/Users/x/Documents/a.preset");
    dialog.SetFileTypes(nullptr, "*.preset");
    dialog.SetShowBundlesAsFolders(false);
    World::Expect::OpenPanel().Choose({"/Users/x/Documents/b.preset"});
    World::Expect::OpenPanel().Choose({"/Users/x/Documents/b.txt"});

    bool confirmed = false;
    EXPECT_EQ(ShowAndTake(dialog, confirmed), "/Users/x/Documents/b.preset");
    EXPECT_TRUE(confirmed);
    const World::ShownLoop shown = LastShown();
    EXPECT_EQ(shown.loop.kind, "open panel");
    EXPECT_EQ(shown.loop.title, "Load preset");
    EXPECT_EQ(shown.loop.detail, "/Users/x/Documents/");
    EXPECT_EQ(shown.loop.items, (Texts{"a.preset", "preset"}));
    EXPECT_EQ(shown.loop.style & 1, 0);

    // A file its types exclude: the panel refuses it and the dialog reports a cancel.
    EXPECT_EQ(ShowAndTake(dialog, confirmed), "<null>");
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(World::Failures().size(), 1u);
    World::Reset();
}

TEST_F(CFileDialogTest, InitialNameWithoutFolderIsSplitAndAPlainNameKeepsTheFolder)
{
    CFileSaveDialog dialog;
    dialog.SetInitialFolder("/tmp/");
    dialog.SetInitialFileName("a.preset");
    World::Expect::SavePanel().Dismiss();
    World::Expect::SavePanel().Dismiss();
    bool confirmed = true;
    ShowAndTake(dialog, confirmed);
    EXPECT_EQ(LastShown().loop.items, (Texts{"a.preset"}));
    EXPECT_EQ(LastShown().loop.style & 1, 1);

    dialog.SetInitialFolder(nullptr);
    dialog.SetInitialFileName("/Users/x/b.preset");
    ShowAndTake(dialog, confirmed);
    // The folder part keeps its trailing slash, which names the same folder.
    EXPECT_EQ(LastShown().loop.detail, "/Users/x/");
    EXPECT_EQ(LastShown().loop.items, (Texts{"b.preset"}));
}

TEST_F(CFileDialogTest, SaveDialogAppendsTheDefaultExtensionOnlyToAPathWithoutDot)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/mine", "/tmp/mine.preset"},
        {"/tmp/mine.txt", "/tmp/mine.txt"},
        {"/tmp/my.folder/mine", "/tmp/my.folder/mine"},
    };
    for (const auto& [chosen, expected] : cases)
    {
        CFileSaveDialog dialog;
        dialog.SetDefaultExtension("preset");
        World::Expect::SavePanel().Choose({chosen});
        bool confirmed = false;
        EXPECT_EQ(ShowAndTake(dialog, confirmed), expected);
        EXPECT_TRUE(confirmed);
    }
}

TEST_F(CFileDialogTest, FolderDialogChoosesFoldersOnly)
{
    CFolderSelectDialog dialog;
    dialog.SetTitle("Pick");
    dialog.SetInitialFolder(FolderRoot().c_str());
    World::Expect::OpenPanel().Choose({FolderRoot()});
    World::Expect::OpenPanel().Choose({"/tmp/a.xml"});

    char* path = nullptr;
    EXPECT_TRUE(dialog.Show(nullptr, path));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(std::string(path), FolderRoot());
    delete[] path;
    EXPECT_EQ(LastShown().loop.style, 2);

    char* untouched = nullptr;
    EXPECT_FALSE(dialog.Show(nullptr, untouched));
    EXPECT_EQ(untouched, nullptr);
    EXPECT_EQ(World::Failures().size(), 1u);
    World::Reset();
}

} // namespace
