/*
 * Checks how a folder of preset files on disk becomes a flat preset collection, a folder tree and
 * a list of bank starts. Each test fills a temporary folder, scans it once and compares the three
 * results through small helpers that copy them into standard vectors. The tree holds positions in
 * the collection, while preset indices and bank starts also include the first index passed to the
 * scan.
 */
#include "Morvane/Audio/Plugin/ScanPresetFolder.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using Audio::Plugin::CXMLPresetFile;
using Audio::Plugin::IPreset;
using Presets = CoreUtilities::TDynamicCollection<CXMLPresetFile, IPreset>;
using Tree = Containers::Folder<int, int>;

std::vector<std::string> Names(const Presets& presets)
{
    std::vector<std::string> names;
    for (int index = 0; index < presets.GetCount(); ++index)
    {
        names.push_back(presets.GetItem(index).GetName());
    }
    return names;
}

// Lists the folder's direct items only. Items of subfolders have to be asked for separately.
std::vector<int> Items(const Containers::IFolder<int>& folder)
{
    std::vector<int> items;
    for (int index = 0; index < folder.GetItems().GetCount(); ++index)
    {
        items.push_back(folder.GetItems().GetItem(index));
    }
    return items;
}

std::vector<int> Values(const Core::Array<int>& array)
{
    // An empty array gives two equal pointers and so an empty vector.
    return std::vector<int>(array.GetData(), array.GetData() + array.GetCount());
}

TEST(ScanPresetFolderTest, SubFoldersOpenBanksAndTopLevelFilesOneMore)
{
    TemporaryFolder folder;
    folder.WriteFile("A/One.preset");
    folder.WriteFile("A/Two.preset");
    folder.MakeFolder("B");
    folder.WriteFile("Top.preset");

    Presets presets;
    Tree tree("User Presets");
    Core::Array<int> bankStarts;
    // The scan starts at index 3, and the 3 it returns is the number of presets found, not the
    // next free index.
    EXPECT_EQ(ScanPresetFolder(folder.Path().c_str(), tree, presets, nullptr, 3, &bankStarts), 3);

    EXPECT_EQ(Names(presets), (std::vector<std::string>{"One", "Two", "Top"}));
    for (int index = 0; index < presets.GetCount(); ++index)
    {
        EXPECT_EQ(presets.GetVector()[index].GetIndex(), 3 + index);
    }
    EXPECT_EQ(std::string(presets.GetVector()[0].GetPath()), folder / "A/One.preset");
    // Bank A starts at 3 and holds two presets, so B starts at 5. B is empty, so the bank of the
    // top-level files starts at 5 as well.
    EXPECT_EQ(Values(bankStarts), (std::vector<int>{3, 5, 5}));

    ASSERT_EQ(tree.GetSubFolders().GetCount(), 2);
    const auto& a = tree.GetSubFolders().GetItem(0);
    const auto& b = tree.GetSubFolders().GetItem(1);
    EXPECT_STREQ(a.GetName(), "A");
    // Positions count from 0 whatever the first index is: "One" has preset index 3 but item 0.
    EXPECT_EQ(Items(a), (std::vector<int>{0, 1}));
    EXPECT_STREQ(b.GetName(), "B");
    EXPECT_TRUE(Items(b).empty());
    EXPECT_EQ(b.GetSubFolders().GetCount(), 0);
    EXPECT_EQ(Items(tree), (std::vector<int>{2}));
}

TEST(ScanPresetFolderTest, NoTopLevelFileAddsNoBankAndNestedFoldersAddNone)
{
    TemporaryFolder folder;
    folder.WriteFile("A/Inner/Deep.preset");
    folder.WriteFile("A/Outer.preset");

    Presets presets;
    Tree tree;
    Core::Array<int> bankStarts;
    EXPECT_EQ(ScanPresetFolder(folder.Path().c_str(), tree, presets, nullptr, 0, &bankStarts), 2);

    // Subfolders are scanned before the files beside them, so "Deep" precedes "Outer".
    EXPECT_EQ(Names(presets), (std::vector<std::string>{"Deep", "Outer"}));
    // Only A opens a bank. "Deep" from the nested folder falls into it, and without a top-level
    // file no closing bank is added.
    EXPECT_EQ(Values(bankStarts), (std::vector<int>{0}));
    const auto& a = tree.GetSubFolders().GetItem(0);
    ASSERT_EQ(a.GetSubFolders().GetCount(), 1);
    EXPECT_EQ(Items(a.GetSubFolders().GetItem(0)), (std::vector<int>{0}));
    EXPECT_EQ(Items(a), (std::vector<int>{1}));
}

TEST(ScanPresetFolderTest, ListsOnlyExactPresetExtensionsByNameBeforeTheLastDot)
{
    TemporaryFolder folder;
    for (const char* name : {"Preset B.preset", "Preset.preset", "a.preset", "Z.preset", "x.PRESET",
                             "notes.txt", "old.preset.bak", "two.dots.preset"})
    {
        folder.WriteFile(name);
    }

    Presets presets;
    Tree tree;
    // The bank list is optional, so null is passed here. Three of the eight files drop out:
    // "x.PRESET" for its case, "notes.txt" and "old.preset.bak" for their last extension. Capitals
    // sort before small letters, which puts "Z" ahead of "a".
    ScanPresetFolder(folder.Path().c_str(), tree, presets, nullptr, 0, nullptr);

    // "Preset" is a prefix of "Preset B" and comes first, although ' ' sorts before '.'.
    EXPECT_EQ(Names(presets), (std::vector<std::string>{"Preset", "Preset B", "Z", "a", "two.dots"}));
}

TEST(ScanPresetFolderTest, MissingFolderGivesNothing)
{
    TemporaryFolder folder;
    Presets presets;
    Tree tree;
    Core::Array<int> bankStarts;
    // A missing folder is no error: the count is 0, and the bank list stays empty too.
    EXPECT_EQ(ScanPresetFolder((folder / "missing").c_str(), tree, presets, nullptr, 0, &bankStarts), 0);
    EXPECT_EQ(presets.GetCount(), 0);
    EXPECT_EQ(bankStarts.GetCount(), 0);
    EXPECT_EQ(tree.GetSubFolders().GetCount(), 0);
}

} // namespace
} // namespace Morvane::Tests
