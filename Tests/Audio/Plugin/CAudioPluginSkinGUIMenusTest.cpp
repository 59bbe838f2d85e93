/*
 * Drives the editor's main menu and skin commands through simulated menus, file panels and alerts.
 * The tests put files into a test folder, start an editor on it and compare the menu as a flat
 * list of labels, where two leading spaces mark each sub-menu level. Answers to dialogs are queued
 * before the menu opens, because the command runs inside that call. The outcome is then read from
 * the editor, its history, the default settings in memory and on disk, and the list of launched
 * programs.
 */
#include "Morvane/Audio/DSP/CFilterProductInfo.h"
#include "Morvane/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Morvane/CoreUtilities/Folder.h"
#include "Morvane/Serialization/IHistoryManager.h"

#include "SkinMenusFixture.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Morvane;
using Audio::Plugin::CAudioPluginSkinGUI;
using Audio::Plugin::CGUIConnections;
namespace World = MvPlatform::World;
using Items = std::vector<std::string>;

// The part of "Preset Skin" that is there even with no skins installed, in the notation of Split:
// "|" divides items and "-" is a separator line.
constexpr const char* kSkinsTail = "Use Global Skin|Load...|-|Save As Global Skin";
// Ends in the middle of an attribute, so it is not well-formed XML and loading it has to fail.
constexpr const char* kBrokenSkin = "<SKIN width=";

// Keeps empty parts: "a||b" gives "a", "" and "b", and "a|" ends with an empty item. Empty text
// gives one empty item, not an empty list, so callers that expect no items must not use it for
// that.
Items Split(const std::string& text)
{
    Items items;
    std::string::size_type start = 0;
    while (start <= text.size())
    {
        const std::string::size_type bar = text.find('|', start);
        items.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
        {
            break;
        }
        start = bar + 1;
    }
    return items;
}

// Adds readers for menus, history and the global skin to the base fixture. The tests call Start
// before the helpers that use the editor.
class CAudioPluginSkinGUIMenusTest : public Tests::SkinMenusTest
{
protected:
    // The main menu as it pops up, dismissed.
    Items MainMenu()
    {
        // The dismissal has to be waiting when the menu opens. On return the menu is the last
        // thing shown, so its items can be read from there.
        World::Expect::Menu().Dismiss();
        m_Editor->OpenMainMenu();
        return World::Shown().back().loop.items;
    }
    // The items of the top menu, sub-menus left out.
    static Items TopLevel(const Items& items)
    {
        Items top;
        for (const std::string& item : items)
        {
            // Searching backwards from position 0 can match just at the start, so this is a prefix
            // test and spaces inside a label do not count.
            if (item.rfind("  ", 0) != 0)
            {
                top.push_back(item);
            }
        }
        return top;
    }
    // The items of the top menu's sub-menu, one level unindented; empty without it.
    static Items SubMenu(const Items& items, const std::string& title)
    {
        Items sub;
        auto item = std::find(items.begin(), items.end(), title);
        if (item == items.end())
        {
            return sub;
        }
        // The run ends at the first item without indentation, which is the next one of the top
        // menu. A deeper level keeps its remaining indent: "    A" becomes "  A".
        for (++item; item != items.end() && item->rfind("  ", 0) == 0; ++item)
        {
            sub.push_back(item->substr(2));
        }
        return sub;
    }
    // Dereferences the manager, so it must not be called on an editor whose record was given a
    // null history.
    Serialization::IHistoryManager& History() { return *m_Editor->GetConnections().GetHistoryManager(); }
    // The history holds the present state: a later snapshot makes an undo step only for a change.
    void ClearHistory()
    {
        History().ClearHistory();
        History().UpdateCurrentSnapshot();
    }
    std::string GlobalSkinFile(Audio::Plugin::IAudioPluginDefaultSettings& settings)
    {
        // The settings hand back an array that the caller owns and frees with delete[]. A null
        // path becomes an empty string, and delete[] on null does nothing.
        char* path = nullptr;
        settings.GetSkinFile(path);
        const std::string file(path != nullptr ? path : "");
        delete[] path;
        return file;
    }
    // The global skin as another instance reads it from "global.pref".
    std::string StoredGlobalSkinFile()
    {
        // A second settings object over the same folder has nothing in memory, so what it returns
        // was really saved and not just set.
        Tests::CSkinMenuPaths paths(m_Root.Path());
        Audio::Plugin::CAudioPluginDefaultSettings reread(&paths);
        reread.Load();
        return GlobalSkinFile(reread);
    }
    Core::C2DPoint RootPosition()
    {
        return m_Editor->GetSkinWidget().GetRootLightWidget()->GetScreenPosition();
    }
};

TEST_F(CAudioPluginSkinGUIMenusTest, AFullSetUpListsEveryGroupInItsOrder)
{
    // The two skin folders are treated differently. Sub/hidden.xml under "data" must not be
    // listed, while sub-folders under "user" are: Pair with two skins becomes a sub-menu, and Solo
    // with one skin becomes a single item named after the folder.
    Write("data/Skins/Dark.xml", kOwnSkin);
    Write("data/Skins/light.xml", kOwnSkin);
    Write("data/Skins/Sub/hidden.xml", kOwnSkin);
    Write("user/Skins/Solo/only.xml", kOwnSkin);
    Write("user/Skins/Pair/a.xml", kOwnSkin);
    Write("user/Skins/Pair/b.xml", kOwnSkin);
    Write("user/Skins/mine.xml", kOwnSkin);
    // The manual file and the legal folder have to exist for their menu items to appear.
    Write("data/manual.pdf", "%PDF");
    m_Root.MakeFolder("data/Legal");
    Start();

    const Items items = MainMenu();
    EXPECT_EQ(TopLevel(items),
              Split("Presets|-|Preset Skin|-|Undo [disabled]|Redo [disabled]|-|Preset Settings...|"
                    "Global Settings...|-|User Manual|Check for Updates|-|Legal Information|About"));
    // Labels come from file names without the extension and with a capital first letter, so
    // light.xml is listed as "Light". The skins from "data" come first, then a separator and those
    // from "user", with folders ahead of loose files.
    EXPECT_EQ(SubMenu(items, "Preset Skin"),
              Split(std::string("Dark|Light|-|Pair|  A|  B|Solo|Mine|-|") + kSkinsTail));
    EXPECT_FALSE(SubMenu(items, "Presets").empty()) << "the presets menu fills its sub-menu";
}

TEST_F(CAudioPluginSkinGUIMenusTest, MissingPartsLeaveTheirItemsOut)
{
    Write("data/manual.pdf", "%PDF");
    m_Root.MakeFolder("data/Legal");
    // Lives outside the table because the record is given its address and the editor uses it until
    // Stop.
    const Audio::DSP::CFilterProductInfo otherMaker("Other Maker", "Other", "1.0", "", "", 0, "");
    // Each row changes the record before the editor starts and gives the expected top menu and
    // "Preset Skin" sub-menu. Separators belong to the groups, so a group that falls out whole can
    // leave two in a row, as the row without undo history shows.
    struct Case
    {
        const char* what;
        std::function<void(CGUIConnections&)> change;
        bool useGlobalSkin;
        std::string top;
        std::string skins;
    } cases[] = {
        {"the global skin in use, no skins installed",
         {},
         true,
         "Presets|-|Preset Skin|-|Undo [disabled]|Redo [disabled]|-|Preset Settings...|Global Settings...|-|"
         "User Manual|Check for Updates|-|Legal Information|About",
         "Use Global Skin [on] [disabled]|Load...|-|Save As Global Skin [disabled]"},
        {"no undo history", [](CGUIConnections& record) { record.SetHistoryManager(nullptr); }, false,
         "Presets|-|Preset Skin|-|-|Preset Settings...|Global Settings...|-|User Manual|Check for Updates|-|"
         "Legal Information|About",
         kSkinsTail},
        {"no skin choice",
         [](CGUIConnections& record)
         {
             // Works on a copy and writes it back, so the other configuration values stay as they
             // were.
             Audio::Plugin::AudioPluginConfiguration configuration = record.GetConfiguration();
             configuration.skinChoiceEnabled = false;
             record.SetConfiguration(configuration);
         },
         false,
         "Presets|-|Undo [disabled]|Redo [disabled]|-|Preset Settings...|Global Settings...|-|User Manual|"
         "Check for Updates|-|Legal Information|About",
         ""},
        {"another maker", [&](CGUIConnections& record) { record.SetProductInfo(&otherMaker); }, false,
         "Presets|-|Preset Skin|-|Undo [disabled]|Redo [disabled]|-|Preset Settings...|Global Settings...|-|"
         "User Manual|Legal Information|About",
         kSkinsTail},
        {"no product information, file paths or presets",
         [](CGUIConnections& record)
         {
             // Without a data path the manual and legal items go too, although their files are
             // still on disk.
             record.SetProductInfo(nullptr);
             record.SetDataPath(nullptr);
             record.SetPresetsManager(nullptr);
         },
         false,
         "Preset Skin|-|Undo [disabled]|Redo [disabled]|-|Preset Settings...|Global Settings...|-|About",
         kSkinsTail},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Every row gets its own editor, stopped at the end of the pass, so that one row's change
        // cannot reach the next.
        Start(c.change).SetUseDefault(c.useGlobalSkin);
        const Items items = MainMenu();
        EXPECT_EQ(TopLevel(items), Split(c.top));
        // An empty string in the table stands for no sub-menu at all, which needs an empty list;
        // Split would return one empty item.
        EXPECT_EQ(SubMenu(items, "Preset Skin"), c.skins.empty() ? Items{} : Split(c.skins));
        Stop();
    }

    // Without the manual and the legal folder their items go.
    std::filesystem::remove(m_Root / "data/manual.pdf");
    // This call removes a folder only when it is empty, which holds because nothing was written
    // into it.
    std::filesystem::remove(m_Root / "data/Legal");
    Start();
    EXPECT_EQ(TopLevel(MainMenu()),
              Split("Presets|-|Preset Skin|-|Undo [disabled]|Redo [disabled]|-|"
                    "Preset Settings...|Global Settings...|-|Check for Updates|-|About"));
}

TEST_F(CAudioPluginSkinGUIMenusTest, TheScanReadsOneLevelOfSubFoldersAndOnlyLowerCaseXmlFiles)
{
    // The names cover the scan's limits: an upper-case extension, another file type, a name with
    // two dots, and a skin two levels down next to one that is one level down.
    for (const char* file :
         {"scan/Solo/only.xml", "scan/Pair/a.xml", "scan/Pair/b.xml", "scan/A.XML", "scan/dark.theme.xml",
          "scan/notes.txt", "scan/Deep/y.xml", "scan/Deep/Inner/x.xml"})
    {
        Write(file, kOwnSkin);
    }
    // A folder without skins must leave no entry in the tree.
    m_Root.MakeFolder("scan/Empty");
    const std::string scan = m_Root / "scan";
    // The tree as lines: sub-folders with their skins indented, then the skins, as label=path.
    const auto describe = [&](const Audio::Plugin::SkinFolder& tree)
    {
        Items lines;
        const auto skin = [&](const Audio::Plugin::SkinFile& file, const char* indent)
        {
            std::string path(file.m_Path.GetString());
            // Cuts the scan folder and the slash after it, so the expected lines do not depend on
            // where the test folder lies. It relies on every path starting with the scan folder.
            path.erase(0, scan.size() + 1);
            lines.push_back(std::string(indent) + file.m_Name.GetString() + "=" + path);
        };
        const auto& folders = tree.GetSubFolders();
        for (int index = 0; index < folders.GetCount(); ++index)
        {
            const Containers::IFolder<Audio::Plugin::SkinFile>& folder = folders.GetItem(index);
            lines.push_back(std::string(folder.GetName()) + "/");
            for (int item = 0; item < folder.GetItems().GetCount(); ++item)
            {
                skin(folder.GetItems().GetItem(item), "  ");
            }
        }
        for (int item = 0; item < tree.GetItems().GetCount(); ++item)
        {
            skin(tree.GetItems().GetItem(item), "");
        }
        return lines;
    };
    struct Case
    {
        // The count is of skins, not of folders: two in Pair, one each from Deep and Solo, and
        // dark.theme.xml make 5. Deep and Solo hold one skin each at the scanned level, so they
        // appear as plain items under the folder's name. Deep/Inner/x.xml is too deep to count.
        std::string folder;
        bool subFolders;
        int count;
        Items tree;
    } cases[] = {
        {scan,
         true,
         5,
         {"Pair/", "  A=Pair/a.xml", "  B=Pair/b.xml", "Deep=Deep/y.xml", "Solo=Solo/only.xml",
          "Dark.theme=dark.theme.xml"}},
        {scan, false, 1, {"Dark.theme=dark.theme.xml"}},
        {m_Root / "missing", true, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.folder + (c.subFolders ? " with sub-folders" : ""));
        // A fresh tree for each row, so that skins from an earlier scan cannot add to the result.
        Audio::Plugin::SkinFolder tree;
        EXPECT_EQ(CAudioPluginSkinGUI::ScanSkinFolder(c.folder.c_str(), tree, c.subFolders), c.count);
        EXPECT_EQ(describe(tree), c.tree);
    }
}

TEST_F(CAudioPluginSkinGUIMenusTest, TheSkinCommandsSetTheChoiceMarkThePresetAndRecordOneSnapshot)
{
    // Dark is 90 high and other.xml 110, so with the bottom edge anchored below, loading them
    // shifts the editor and the position check has something to catch.
    const std::string dark =
        Write("data/Skins/Dark.xml",
              "<SKIN name=\"Dark\" background_color=\"#000000\" width=\"120\" height=\"90\"/>");
    const std::string other = Write("other.xml", "<SKIN width=\"100\" height=\"110\"/>");
    const std::string broken = Write("broken.xml", kBrokenSkin);
    const std::string global = Write("global.xml", kOwnSkin);
    const std::string factoryDefault = m_Root / "data/default.xml";
    const std::string own = m_OwnSkin;
    // Chooses the item of "Preset Skin"; the dialogs that follow get the answers then queued.
    const auto choose = [this](const char* item, std::function<void()> answers = {})
    {
        return [this, item, answers]
        {
            // The menu choice and the answers are queued in the order in which they will be asked
            // for, and the menu opens last.
            World::Expect::Menu().Choose({"Preset Skin", item});
            if (answers)
            {
                answers();
            }
            m_Editor->OpenMainMenu();
        };
    };
    // The "before" step runs ahead of the reset of the modified flag and history, so its own
    // traces do not count. The expected values therefore describe the command alone: a cancelled
    // load changes nothing, and saving as global skin marks the preset but adds no undo step.
    struct Case
    {
        const char* what;
        std::function<void()> before;
        std::function<void()> command;
        std::string path;
        bool useDefault;
        bool modified;
        bool snapshot;
        std::string globalFile;
    } cases[] = {
        {"a skin item", {}, choose("Dark"), dark, false, true, true, global},
        {"Load...",
         {},
         choose("Load...",
                [&]
                {
                    World::Expect::OpenPanel()
                        .Matching("title", [](const World::LoopInfo& loop)
                                  { return loop.title == "Choose skin for current preset"; })
                        .Choose({other});
                }),
         other,
         false,
         true,
         true,
         global},
        {"Load... cancelled while the global skin is in use", [&] { m_Editor->OnUseGlobalSkin(); },
         choose("Load...", [] { World::Expect::OpenPanel().Dismiss(); }), global, true, false, false, global},
        {"Load... of a broken file, then cancelled",
         {},
         choose("Load...",
                [&]
                {
                    // The failed file brings two alerts, after which the panel opens again.
                    // Dismissing it has to leave the preset's own skin in place, with no mark and
                    // no undo step.
                    World::Expect::OpenPanel().Choose({broken});
                    World::Expect::Alert().WithTitle("QSML Loading Error").Choose(0);
                    World::Expect::Alert().WithTitle("Error").Choose(0);
                    World::Expect::OpenPanel().Dismiss();
                }),
         own,
         false,
         false,
         false,
         global},
        {"Use Global Skin", {}, choose("Use Global Skin"), global, true, true, true, global},
        {"Use Global Skin without a global file",
         [&]
         {
             // The global skin now names a file that does not exist. The command falls back to the
             // factory skin for display, while the stored setting keeps the missing path.
             Defaults().SetSkinFile((m_Root / "gone.xml").c_str());
             Defaults().Save();
         },
         choose("Use Global Skin"), factoryDefault, true, true, true, m_Root / "gone.xml"},
        {"Save As Global Skin", {}, choose("Save As Global Skin"), own, true, true, false, own},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Some rows change the stored global skin, so it is set and saved again before each start.
        Defaults().SetSkinFile(global.c_str());
        Defaults().Save();
        Start();
        if (c.before)
        {
            c.before();
        }
        m_Editor->SetPresetModified(false);
        ClearHistory();
        // A host that keeps the editor's bottom edge in place, as a window anchored at its bottom does: a
        // skin of another height moves the editor, and the command puts it back.
        AppEngine::CGUISkinWidget& widget = m_Editor->GetSkinWidget();
        // Keeps the bottom edge at 150: a widget 90 high is put at 60, one 110 high at 40. Without
        // the command's correction, that difference of 20 would remain.
        const auto anchor = [&widget]
        { widget.SetPosition(Core::C2DPoint(5, 150 - widget.GetSize().GetHeight())); };
        Tests::CFunctionCommand host(anchor);
        // Places the widget once before the position is noted, so the comparison starts from the
        // anchored state.
        anchor();
        m_Editor->GetSizeChangedEvent().Connect(&host);
        const Core::C2DPoint position = RootPosition();
        c.command();
        // The command object is local to this pass and refers to this editor's widget, so it is
        // disconnected before either goes.
        m_Editor->GetSizeChangedEvent().DisconnectAll(&host);
        EXPECT_EQ(m_Editor->GetSkinFilePath(), c.path);
        EXPECT_EQ(m_Editor->GetUseDefault(), c.useDefault);
        EXPECT_EQ(m_Editor->IsPresetModified(), c.modified);
        EXPECT_EQ(History().CanUndo(), c.snapshot);
        // Memory and disk are checked separately, since a command that sets the global skin
        // without saving would pass the first check alone.
        EXPECT_EQ(GlobalSkinFile(Defaults()), c.globalFile);
        EXPECT_EQ(StoredGlobalSkinFile(), c.globalFile);
        EXPECT_TRUE(m_Editor->GetSkinWidget().IsSkinLoaded(m_Editor->GetSkinFilePath(), 1.0));
        EXPECT_EQ(RootPosition(), position);
        Stop();
    }
}

TEST_F(CAudioPluginSkinGUIMenusTest, AFailedLoadLeavesTheFlagAndHistoryAlone)
{
    Write("data/Skins/Broken.xml", kBrokenSkin);
    // Every fall-back fails too.
    Write("data/default.xml", kBrokenSkin);
    // With no file at this path the global skin resolves to the factory skin, which was just
    // written as broken, so no candidate is left to load.
    Defaults().SetSkinFile((m_Root / "gone.xml").c_str());
    Start();
    m_Editor->GetSkinWidget().SetPosition(Core::C2DPoint(7, 9));
    const Core::C2DPoint position = RootPosition();
    ClearHistory();
    // The skin's loading report and the editor's error for each file that fails, and the chooser; the
    // global skin is the factory skin here, which is read once.
    World::Expect::Menu().Choose({"Preset Skin", "Broken"});
    // The first pair of alerts is for Broken.xml. Dismissing the chooser leads on to the factory
    // skin, whose failure brings the second pair.
    World::Expect::Alert().WithTitle("QSML Loading Error").Choose(0);
    World::Expect::Alert().WithTitle("Error").Choose(0);
    World::Expect::OpenPanel().Dismiss();
    World::Expect::Alert().WithTitle("QSML Loading Error").Choose(0);
    World::Expect::Alert().WithTitle("Error").Choose(0);
    m_Editor->OpenMainMenu();
    EXPECT_FALSE(m_Editor->IsPresetModified());
    EXPECT_FALSE(History().CanUndo());
    EXPECT_EQ(RootPosition(), position);
}

TEST_F(CAudioPluginSkinGUIMenusTest, StoreSkinFileKeepsThePathAsGivenAndLoadsNothing)
{
    Start();
    ClearHistory();
    // The same file in another spelling is no change.
    const std::string sameFile = m_Root / "data/../own.xml";
    // Both spellings lead to one file, so the stored path keeps its first form and neither the
    // flag nor the history changes.
    m_Editor->StoreSkinFile(sameFile.c_str());
    EXPECT_EQ(m_Editor->GetSkinFilePath(), m_OwnSkin);
    EXPECT_FALSE(m_Editor->IsPresetModified());
    EXPECT_FALSE(History().CanUndo());

    // Set to true first, so that the check below shows StoreSkinFile switching back to the
    // preset's own skin.
    m_Editor->SetUseDefault(true);
    const std::string other = Write("other.xml", kOwnSkin);
    const std::string spelled = m_Root / "data/../other.xml";
    m_Editor->StoreSkinFile(spelled.c_str());
    EXPECT_EQ(m_Editor->GetSkinFilePath(), spelled);
    EXPECT_FALSE(m_Editor->GetUseDefault());
    EXPECT_TRUE(m_Editor->IsPresetModified());
    EXPECT_TRUE(History().CanUndo());
    EXPECT_TRUE(m_Editor->GetSkinWidget().IsSkinLoaded(m_OwnSkin.c_str(), 1.0)) << "nothing loaded yet";
}

TEST_F(CAudioPluginSkinGUIMenusTest, DocumentsAndPagesOpenThroughTheOpenProgramWithArgumentVectors)
{
    const std::string manual = Write("data/manual.pdf", "%PDF");
    // The trailing slash is part of the expected target, because the folder is handed over in that
    // form.
    const std::string legal = m_Root.MakeFolder("data/Legal") + "/";
    Start();
    struct Case
    {
        const char* what;
        std::function<void()> open;
        std::string target;
    } cases[] = {
        {"User Manual",
         [this]
         {
             World::Expect::Menu().Choose({"User Manual"});
             m_Editor->OpenMainMenu();
         },
         manual},
        {"Legal Information",
         [this]
         {
             World::Expect::Menu().Choose({"Legal Information"});
             m_Editor->OpenMainMenu();
         },
         legal},
        {"Check for Updates",
         [this]
         {
             World::Expect::Menu().Choose({"Check for Updates"});
             m_Editor->OpenMainMenu();
         },
         CAudioPluginSkinGUI::kHomeWebPage},
        {"skins page", [this] { m_Editor->OpenSkinsWebPage(); }, CAudioPluginSkinGUI::kSkinsWebPage},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The list of launches grows over the whole test, so each row counts from its own start
        // and must add exactly one.
        const std::size_t first = World::Launches().size();
        c.open();
        const std::vector<World::Launch> launches = World::Launches();
        ASSERT_EQ(launches.size(), first + 1);
        EXPECT_EQ(launches.back().openArguments, Items{c.target});
        // The target has to arrive as one whole argument after the program name. The outer
        // parentheses keep the macro from splitting the braced list at its comma.
        EXPECT_EQ(launches.back().argv, (Items{"xdg-open", c.target}));
    }
}

} // namespace
