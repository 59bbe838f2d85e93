/*
 * Writes small folder trees to disk, has the builder turn them into a menu, and compares a text
 * dump of that menu with the expected lines. The fixture binds an index, a path, a name and a root
 * index to the builder, so a change to a model, a menu choice or a rebuild can be followed into
 * the others. Tests that check notifications build first, then record, act and take the log. Files
 * are numbered depth first with sub-folders ahead: in the usual tree sub/x.xml is 0, a.xml is 1
 * and b.xml is 2.
 */
#include "Morvane/GUI/CDirectoryMenuBuilder.h"

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/GUI/CMenu.h"
#include "Morvane/GUI/CPopupMenu.h"
#include "Platform/AppKit/AppKit.h"
#include "Support/FunctionCommand.h"
#include "Support/NativeWorldTest.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using Morvane::AppEngine::CDirectoryMenuBuilder;
using Morvane::Containers::CNamedAttributes;
using Morvane::DataModel::Objects::CCaptureParam;
using Morvane::DataModel::Objects::CCaptureString;
using Morvane::GUI::CMenu;
using Morvane::GUI::CPopupMenu;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::TemporaryFolder;
using namespace MvPlatform;

namespace
{

using Lines = std::vector<std::string>;

// One line per item, two spaces deeper per sub-menu, " [on]" for a checked item.
void Describe(NSMenu* menu, const std::string& indent, Lines& lines)
{
    for (NSInteger index = 0; index < menu->numberOfItems(); ++index)
    {
        NSMenuItem* item = menu->itemAtIndex(index);
        lines.push_back(indent + item->title()->UTF8String() + (item->state() == NSOnState ? " [on]" : ""));
        // The folder's title is already in the list, so its contents follow it directly. A folder
        // without items adds just its title and looks like a file in the dump.
        if (item->submenu() != nil)
        {
            Describe(item->submenu(), indent + "  ", lines);
        }
    }
}

// A null argument leaves its attribute unset, which lets a case tell a missing attribute from one
// with text.
CNamedAttributes Attributes(const char* directories, const char* fileTypes, const char* rootPath)
{
    CNamedAttributes attributes;
    if (directories != nullptr)
    {
        attributes.SetValue("directories", directories);
    }
    if (fileTypes != nullptr)
    {
        attributes.SetValue("file_types", fileTypes);
    }
    if (rootPath != nullptr)
    {
        attributes.SetValue("root_path", rootPath);
    }
    return attributes;
}

class CDirectoryMenuBuilderTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        // Starts well above any file number used here, so that the narrowing done by a rebuild
        // shows.
        m_Index.GetInfo().SetMax(100);
        // The range must admit -1, the value for no root, before that value is set.
        m_RootIndex.GetInfo().SetMin(-1);
        m_RootIndex.GetInfo().SetMax(10);
        m_RootIndex.SetValue(-1);
        m_Menu.GetItemSelectedEvent().Connect(&m_MenuListener);
    }

    void TearDown() override
    {
        // The builder lets go of the models first. The listeners must then leave their events
        // before the members are destroyed, because the events were given their plain addresses.
        m_Builder.Disconnect();
        m_Menu.GetItemSelectedEvent().DisconnectAll(&m_MenuListener);
        for (auto& listener : m_Listeners)
        {
            listener.first->DisconnectAll(listener.second.get());
        }
        m_Menu.Clear(true);
        NativeWorldTest::TearDown();
    }

    // The tree of the edge cases: two xml files, a text file and a sub-folder with one more.
    void MakeTree()
    {
        // Written in reverse order, so that a before b in the menu comes from sorting and not from
        // the order of creation.
        m_Folder.WriteFile("b.xml");
        m_Folder.WriteFile("a.xml");
        m_Folder.WriteFile("c.txt");
        m_Folder.WriteFile("sub/x.xml");
    }

    // Reads the attributes over the folder (also as the root path), binds all four objects and
    // fills the menu.
    void Build(const char* fileTypes = "*.xml")
    {
        // Using one folder as both directory and root makes the item paths relative, such as
        // "sub/x.xml", with root index 0. Binding comes before the rebuild so that a path already
        // set can be found.
        m_Builder.ReadAttributes(Attributes(m_Folder.Path().c_str(), fileTypes, m_Folder.Path().c_str()));
        BindAll();
        m_Builder.Rebuild();
    }

    // Call this before Record when the order of the log matters: the builder then hears a change
    // ahead of the recorder.
    void BindAll()
    {
        m_Builder.SetIndexParam(&m_Index);
        m_Builder.SetPathString(&m_Path);
        m_Builder.SetNameString(&m_Name);
        m_Builder.SetRootIndexParam(&m_RootIndex);
    }

    Lines Shown()
    {
        Lines lines;
        Describe(static_cast<NSMenu*>(m_Menu.GetNativeMenu()), "", lines);
        return lines;
    }

    // Records the gestures and changes of a model object under its name.
    template <class O>
    void Record(O& object, const std::string& name)
    {
        Listen(object.GetBeginCaptureEvent(), name + " begin");
        Listen(object.GetValueChangedEvent(), name + " changed");
        Listen(object.GetEndCaptureEvent(), name + " end");
    }

    void Listen(Morvane::Core::IEventProvider& event, const std::string& text)
    {
        // The text is captured by value because the command outlives this call.
        auto listener = std::make_unique<CFunctionCommand>([this, text] { m_Log.push_back(text); });
        event.Connect(listener.get());
        // Keeps the event beside its listener so that TearDown can part them. A recorded object
        // must therefore live until TearDown, as the fixture's members do.
        m_Listeners.emplace_back(&event, std::move(listener));
    }

    Lines Take()
    {
        Lines taken;
        // The swap also empties the log, so the next call returns just what happened since this
        // one.
        taken.swap(m_Log);
        return taken;
    }

    TemporaryFolder m_Folder;
    CMenu m_Menu{"Files"};
    // Declared after the menu because its initialiser takes that menu.
    CDirectoryMenuBuilder m_Builder{m_Menu};
    CCaptureParam m_Index;
    CCaptureParam m_RootIndex;
    CCaptureString m_Path;
    CCaptureString m_Name;
    Lines m_Log;
    CFunctionCommand m_MenuListener{[this] { m_Log.push_back("menu selected"); }};
    std::vector<std::pair<Morvane::Core::IEventProvider*, std::unique_ptr<CFunctionCommand>>> m_Listeners;
};

TEST_F(CDirectoryMenuBuilderTest, SubMenusComeFirstAndFilesAreNumberedDepthFirst)
{
    MakeTree();
    m_Folder.MakeFolder("empty");
    m_Folder.MakeFolder(".hidden");
    // A file with nothing before its dot gets no item, while the folder .hidden does get one.
    m_Folder.WriteFile(".xml");
    m_Folder.WriteFile("sub/deeper/y.xml");
    Build();

    // Folders sort by the name before the last ".", so the hidden one comes first.
    EXPECT_EQ(Shown(), (Lines{".hidden", "empty", "sub", "  deeper", "    y", "  x", "a", "b"}));
    // Folders have lines in the menu but take no number: eight lines hold four files, y 0, x 1, a
    // 2 and b 3.
    ASSERT_EQ(4, m_Builder.GetItemCount());
    const char* paths[] = {"sub/deeper/y.xml", "sub/x.xml", "a.xml", "b.xml"};
    const char* names[] = {"y", "x", "a", "b"};
    for (int number = 0; number < 4; ++number)
    {
        EXPECT_STREQ(paths[number], m_Builder.GetItem(number)->m_Path) << number;
        EXPECT_STREQ(names[number], m_Builder.GetItem(number)->m_Name) << number;
        // Index 0 stands for the first entry in the root path, here the single one.
        EXPECT_EQ(0, m_Builder.GetItem(number)->m_RootIndex) << number;
    }
    // Four files bring the maximum from 100 down to the last number, 3.
    EXPECT_EQ(3.0, m_Index.GetInfo().GetMax());
    // Nothing was current and the path string matched no file: nothing written, nothing checked.
    EXPECT_EQ(0.0, m_Index.GetValue());
    EXPECT_STREQ("", m_Path.GetValue());
    EXPECT_EQ(-1, m_Builder.GetCurrentItem());
}

TEST_F(CDirectoryMenuBuilderTest, FileTypesSelectByExactExtension)
{
    for (const char* name : {"a.xml", "b.XML", "c.txt", "noext", ".only"})
    {
        m_Folder.WriteFile(name);
    }
    // Matching respects case, so *.XML finds just b. The empty entry after the semicolon in
    // "*.xml;" stands for files without an extension and adds noext. A *.* anywhere in the list
    // lifts the filter, yet .only still gets no item.
    const struct
    {
        const char* fileTypes;
        Lines items;
    } cases[] = {
        {nullptr, {"a", "b", "c", "noext"}},
        {"*.*", {"a", "b", "c", "noext"}},
        {"*.xml", {"a"}},
        {"*.xml;", {"a", "noext"}},
        {"*.xml;*.txt", {"a", "c"}},
        {"*.xml;*.*;*.txt", {"a", "b", "c", "noext"}},
        {"*.XML", {"b"}},
    };
    for (const auto& c : cases)
    {
        // Each case has its own menu and builder, so no items or filter carry over from the one
        // before.
        CMenu menu("Files");
        CDirectoryMenuBuilder builder(menu);
        builder.ReadAttributes(Attributes(m_Folder.Path().c_str(), c.fileTypes, nullptr));
        builder.Rebuild();
        Lines shown;
        Describe(static_cast<NSMenu*>(menu.GetNativeMenu()), "", shown);
        EXPECT_EQ(shown, c.items) << (c.fileTypes != nullptr ? c.fileTypes : "(none)");
        // Without a root path the items keep their full paths.
        ASSERT_GT(builder.GetItemCount(), 0);
        // A find result of 0 means that the path begins with the folder.
        EXPECT_EQ(0u, std::string(builder.GetItem(0)->m_Path).find(m_Folder.Path() + "/"));
        EXPECT_EQ(-1, builder.GetItem(0)->m_RootIndex);
        menu.Clear(true);
    }
}

TEST_F(CDirectoryMenuBuilderTest, SettingTheIndexSelectsTheFileAndFiresTheMenusEvent)
{
    MakeTree();
    Build();
    // Recording starts after the build, so the log holds nothing from the first fill.
    Record(m_RootIndex, "root");
    Record(m_Path, "path");
    Record(m_Name, "name");
    Record(m_Index, "index");

    // The rebuild narrowed the range to the files; widened again, 5 reaches the builder, which
    // refuses it.
    m_Index.GetInfo().SetMax(10);
    // Valid numbers are 0 to 2. The model keeps the 5, but the builder writes nothing back, so the
    // log has just the index's own change.
    m_Index.SetValue(5);
    EXPECT_EQ(Take(), Lines{"index changed"});
    EXPECT_EQ(Shown(), (Lines{"sub", "  x", "a", "b"}));
    EXPECT_STREQ("", m_Path.GetValue());

    m_Index.SetValue(1);
    // The builder listened first, so its whole answer comes before the recorder hears the change.
    EXPECT_EQ(Take(), (Lines{"root begin", "root changed", "root end", "path begin", "path changed",
                             "path end", "name begin", "name changed", "name end", "index begin", "index end",
                             "menu selected", "index changed"}));
    EXPECT_EQ(Shown(), (Lines{"sub", "  x", "a [on]", "b"}));
    EXPECT_STREQ("a.xml", m_Path.GetValue());
    EXPECT_STREQ("a", m_Name.GetValue());
    // The root index started at -1, so this value was written by the selection.
    EXPECT_EQ(0.0, m_RootIndex.GetValue());
    EXPECT_EQ(1, m_Builder.GetCurrentItem());

    // The check mark moves into the sub-menu.
    m_Index.SetValue(0);
    EXPECT_EQ(Shown(), (Lines{"sub", "  x [on]", "a", "b"}));
    EXPECT_STREQ("sub/x.xml", m_Path.GetValue());
}

TEST_F(CDirectoryMenuBuilderTest, ChoosingAnItemFromAPopUpSelectsItsFile)
{
    MakeTree();
    Build();
    NSWindow* window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
        NSMakeRect(100, 600, 300, 200), NSTitledWindowMask, 2, NO);
    // Closing must not release the window, because the test ends its own retain with the release
    // at the end.
    window->setReleasedWhenClosed(NO);
    CPopupMenu popup;
    popup.AddSubMenu(&m_Menu, false);

    // The choice has to be set before the popup opens. Its path starts with "Files" because the
    // whole menu hangs in the popup as a sub-menu of that title.
    World::Expect::Menu().Choose({"Files", "sub", "x"});
    popup.PopupAtView(window->contentView(), Morvane::Core::C2DPoint(150, 330));
    // The index was 0 before the choice as well, so the path and the name are what prove the
    // selection.
    EXPECT_EQ(0.0, m_Index.GetValue());
    EXPECT_STREQ("sub/x.xml", m_Path.GetValue());
    EXPECT_STREQ("x", m_Name.GetValue());
    EXPECT_EQ(Shown(), (Lines{"sub", "  x [on]", "a", "b"}));

    World::Expect::Menu().Choose({"Files", "b"});
    popup.PopupAtView(window->contentView(), Morvane::Core::C2DPoint(150, 330));
    // The item b has number 2, and the check mark leaves x in the same step.
    EXPECT_EQ(2.0, m_Index.GetValue());
    EXPECT_STREQ("b", m_Name.GetValue());
    EXPECT_EQ(Shown(), (Lines{"sub", "  x", "a", "b [on]"}));

    popup.Clear(false);
    window->close();
    window->release();
}

TEST_F(CDirectoryMenuBuilderTest, ThePathStringSelectsItsFile)
{
    MakeTree();
    // Set before the builder is bound, so the selection has to come from binding and rebuilding,
    // not from a change it hears.
    m_Path.SetValue("b.xml");
    Build();
    // The rebuild found the bound path.
    EXPECT_EQ(Shown(), (Lines{"sub", "  x", "a", "b [on]"}));
    EXPECT_EQ(2.0, m_Index.GetValue());
    EXPECT_STREQ("b", m_Name.GetValue());

    // Normalised before the lookup.
    m_Path.SetValue("sub/./x.xml");
    EXPECT_EQ(Shown(), (Lines{"sub", "  x [on]", "a", "b"}));
    EXPECT_EQ(0.0, m_Index.GetValue());
    EXPECT_STREQ("x", m_Name.GetValue());

    // A path of no file only removes the check mark.
    m_Path.SetValue("gone.xml");
    EXPECT_EQ(Shown(), (Lines{"sub", "  x", "a", "b"}));
    // Index and name keep their last values, so an index of 0 does not mean that item 0 is
    // selected; the current item of -1 tells the difference.
    EXPECT_EQ(0.0, m_Index.GetValue());
    EXPECT_STREQ("x", m_Name.GetValue());
    EXPECT_EQ(-1, m_Builder.GetCurrentItem());

    // Binding a string follows it at once.
    CCaptureString other("a.xml");
    m_Builder.SetPathString(&other);
    EXPECT_EQ(Shown(), (Lines{"sub", "  x", "a [on]", "b"}));
    EXPECT_EQ(1.0, m_Index.GetValue());
    // The former string is no longer followed.
    m_Path.SetValue("b.xml");
    EXPECT_EQ(1.0, m_Index.GetValue());
    // The bound string is local to this test, so it is unbound before it is destroyed; TearDown
    // disconnects the builder only later.
    m_Builder.SetPathString(nullptr);
}

TEST_F(CDirectoryMenuBuilderTest, ARebuildKeepsTheCurrentFileOrWritesNothing)
{
    MakeTree();
    Build();
    m_Index.SetValue(2);
    Record(m_Path, "path");
    Record(m_Name, "name");
    Record(m_Index, "index");
    Record(m_RootIndex, "root");

    // A new file before it: found again under another number, so it is selected anew.
    m_Folder.WriteFile("a2.xml");
    m_Builder.Rebuild();
    EXPECT_EQ(Shown(), (Lines{"sub", "  x", "a", "a2", "b [on]"}));
    EXPECT_EQ(3.0, m_Index.GetValue());
    // Drops the entries of that new selection, so the next comparison covers the second rebuild
    // alone.
    Take();

    // Unchanged: only the check mark comes back, with no model writes.
    m_Builder.Rebuild();
    EXPECT_EQ(Shown(), (Lines{"sub", "  x", "a", "a2", "b [on]"}));
    EXPECT_EQ(Take(), Lines{});

    // The current file went away: the models keep their values and nothing is checked.
    std::filesystem::remove(m_Folder / "b.xml");
    m_Builder.Rebuild();
    EXPECT_EQ(Shown(), (Lines{"sub", "  x", "a", "a2"}));
    EXPECT_EQ(Take(), Lines{});
    EXPECT_STREQ("b.xml", m_Path.GetValue());
    EXPECT_STREQ("b", m_Name.GetValue());
    // The maximum still follows the files, from 3 to 2, without any entry in the log.
    EXPECT_EQ(2.0, m_Index.GetInfo().GetMax());
    EXPECT_EQ(-1, m_Builder.GetCurrentItem());
}

TEST_F(CDirectoryMenuBuilderTest, TheRootIndexChoosesBetweenEqualRelativePaths)
{
    m_Folder.WriteFile("one/p.xml");
    m_Folder.WriteFile("two/p.xml");
    // The same list serves as directories and roots, so both files get the relative path p.xml:
    // item 0 under root 0 and item 1 under root 1.
    const std::string folders = (m_Folder / "one") + ";" + (m_Folder / "two");
    m_Builder.ReadAttributes(Attributes(folders.c_str(), "*.xml", folders.c_str()));
    BindAll();
    m_Path.SetValue("p.xml");
    // The path alone would select item 0; the root index set before the rebuild tips the choice to
    // item 1.
    m_RootIndex.SetValue(1);
    m_Builder.Rebuild();
    EXPECT_EQ(Shown(), (Lines{"p", "p [on]"}));
    EXPECT_EQ(1.0, m_Index.GetValue());
    EXPECT_EQ(1.0, m_RootIndex.GetValue());
    EXPECT_EQ(1, m_Builder.FindItem("p.xml", 1));
    // With -1 no root is preferred, so the first equal path wins. As a result, -1 means that no
    // path matched.
    EXPECT_EQ(0, m_Builder.FindItem("p.xml", -1));
    // A root that has no such file falls back to the first equal path.
    EXPECT_EQ(0, m_Builder.FindItem("p.xml", 5));
    EXPECT_EQ(-1, m_Builder.FindItem("q.xml", -1));
}

TEST_F(CDirectoryMenuBuilderTest, TheCacheKeyListsTheNormalisedConfiguration)
{
    // The separators vanish and the cleaned entries are joined: "/a/./c/" and "/b//d" become
    // "/a/c/b/d". File types lose their star, and a *.* empties their list, which gives the same
    // text as no types at all.
    const struct
    {
        const char* directories;
        const char* fileTypes;
        const char* rootPath;
        const char* key;
    } cases[] = {
        {"/a;/b", "*.xml", "/a", "directories=[/a/b]-filetypes=[.xml]-root_path=[/a]"},
        {"/a/./c/;/b//d", "*.xml;*.txt", "/a/", "directories=[/a/c/b/d]-filetypes=[.xml.txt]-root_path=[/a]"},
        {"/a", "*.xml;*.*;*.txt", nullptr, "directories=[/a]-filetypes=[]-root_path=[]"},
        {nullptr, nullptr, nullptr, "directories=[]-filetypes=[]-root_path=[]"},
    };
    for (const auto& c : cases)
    {
        EXPECT_STREQ(c.key,
                     CDirectoryMenuBuilder::GetCacheKey(Attributes(c.directories, c.fileTypes, c.rootPath)))
            << c.key;
    }
}

TEST_F(CDirectoryMenuBuilderTest, DisconnectUnbindsAllFourObjects)
{
    MakeTree();
    Build();
    m_Builder.Disconnect();
    // With the models unbound, neither this change nor the next one checks an item.
    m_Index.SetValue(1);
    m_Path.SetValue("b.xml");
    EXPECT_EQ(Shown(), (Lines{"sub", "  x", "a", "b"}));
    // Selecting by number still works on the menu, but reaches no model.
    m_Builder.SelectItem(2);
    EXPECT_EQ(Shown(), (Lines{"sub", "  x", "a", "b [on]"}));
    // The 1 and the b.xml below were set by the test itself, while the name and the root index
    // still have their starting values.
    EXPECT_EQ(1.0, m_Index.GetValue());
    EXPECT_STREQ("b.xml", m_Path.GetValue());
    EXPECT_STREQ("", m_Name.GetValue());
    EXPECT_EQ(-1.0, m_RootIndex.GetValue());
}

} // namespace
