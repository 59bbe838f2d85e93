/*
 * Builds small folder trees, copies them by construction or assignment, then changes the source.
 * The copies are read through the IFolder interface and must still show the old names, items and
 * subfolders, which proves that the copy is deep.
 */
#include "Morvane/CoreUtilities/Folder.h"
#include "Morvane/Core/CCharString.h"

#include <gtest/gtest.h>

#include <string>

using namespace Morvane;
using namespace Morvane::Containers;

namespace
{

struct SkinFile
{
    Core::CCharString m_Name;
    Core::CCharString m_Path;
};

} // namespace

TEST(FolderTest, HoldsNameSubFoldersAndItemsAndCopiesThemByValue)
{
    Folder<int, int> root("User Presets");
    root.AddItem(4);
    // AddSubFolder returns the stored folder, so items added through the reference land in the
    // tree. The reference is not used after the next AddSubFolder call.
    Folder<int, int>& bank = root.AddSubFolder("Bank");
    bank.AddItem(7);
    bank.AddItem(8);
    root.AddSubFolder("Empty");

    Folder<int, int> copy(root);
    // Changes an item one level down, where a shallow copy would still share the subfolder with
    // its source.
    root.GetSubFolders().GetVector()[0].GetItems().GetItem(0) = 70;
    root.SetName("Renamed");

    const IFolder<int>& tree = copy;
    EXPECT_STREQ(tree.GetName(), "User Presets");
    ASSERT_EQ(tree.GetItems().GetCount(), 1);
    EXPECT_EQ(tree.GetItems().GetItem(0), 4);
    ASSERT_EQ(tree.GetSubFolders().GetCount(), 2);
    const IFolder<int>& copiedBank = tree.GetSubFolders().GetItem(0);
    EXPECT_STREQ(copiedBank.GetName(), "Bank");
    ASSERT_EQ(copiedBank.GetItems().GetCount(), 2);
    EXPECT_EQ(copiedBank.GetItems().GetItem(0), 7);
    EXPECT_EQ(tree.GetSubFolders().GetItem(1).GetSubFolders().GetCount(), 0);
}

TEST(FolderTest, SkinTreeKeepsItsFiles)
{
    Folder<SkinFile, SkinFile> skins("Skins");
    skins.AddSubFolder("Dark").AddItem(SkinFile{"Night", "/skins/dark/night.xml"});
    skins.AddItem(SkinFile{"Default", "/skins/default.xml"});
    // Default construction followed by assignment exercises the assignment operator instead of the
    // copy constructor.
    Folder<SkinFile, SkinFile> copy;
    copy = skins;
    skins.GetItems().GetItem(0).m_Path = "changed";

    const IFolder<SkinFile>& tree = copy;
    EXPECT_STREQ(tree.GetItems().GetItem(0).m_Path, "/skins/default.xml");
    EXPECT_STREQ(tree.GetSubFolders().GetItem(0).GetItems().GetItem(0).m_Name, "Night");
}
