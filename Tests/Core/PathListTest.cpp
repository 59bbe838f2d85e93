#include "Morvane/Core/PathList.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace Morvane::Core;
using Morvane::Tests::TemporaryFolder;

namespace
{

TPathList ListOf(std::initializer_list<std::string> folders)
{
    TPathList list;
    for (const std::string& folder : folders)
        list.emplace_back(folder.c_str());
    return list;
}

} // namespace

TEST(PathList, AddPathListItemsNormalisesAndSkipsEmptyParts)
{
    TPathList list = ListOf({"/first"});
    AddPathListItems(list, "/a;/b/../c;;/", ';');
    ASSERT_EQ(3u, list.size());
    EXPECT_STREQ("/first", list[0].GetString());
    EXPECT_STREQ("/a", list[1].GetString());
    EXPECT_STREQ("/c", list[2].GetString());
    AddPathListItems(list, "", ';');
    AddPathListItems(list, nullptr, ';');
    EXPECT_EQ(3u, list.size());
}

TEST(PathList, GetPathListItemFallsBackToTheFirstFolder)
{
    TPathList list = ListOf({"/a", "/b"});
    EXPECT_STREQ("/b", GetPathListItem(list, 1));
    EXPECT_STREQ("/a", GetPathListItem(list, -1));
    EXPECT_STREQ("/a", GetPathListItem(list, 2));
    EXPECT_EQ(nullptr, GetPathListItem(TPathList(), 0));
    EXPECT_TRUE(IsPathListEmpty(TPathList()));
    EXPECT_FALSE(IsPathListEmpty(list));
}

TEST(PathList, FindPathListBaseMakesThePathRelativeToTheFirstFolderHoldingIt)
{
    TPathList list = ListOf({"/factory/skins", "/User/Skins"});
    CFilePath inside("/user/skins/dark/x.xml");
    EXPECT_EQ(1, FindPathListBase(list, inside));
    EXPECT_STREQ("dark/x.xml", inside.GetString());

    CFilePath outside("/elsewhere/./x.xml");
    EXPECT_EQ(-1, FindPathListBase(list, outside));
    EXPECT_STREQ("/elsewhere/./x.xml", outside.GetString());
}

TEST(PathList, ResolvePathListPathWithoutExistence)
{
    TPathList list = ListOf({"/a", "/b"});
    CFilePath preferred("x.xml");
    EXPECT_EQ(1, ResolvePathListPath(list, preferred, false, 1));
    EXPECT_STREQ("/b/x.xml", preferred.GetString());

    CFilePath outOfRange("x.xml");
    EXPECT_EQ(0, ResolvePathListPath(list, outOfRange, false, 5));
    EXPECT_STREQ("/a/x.xml", outOfRange.GetString());

    CFilePath empty;
    EXPECT_EQ(0, ResolvePathListPath(list, empty, false, -1));
    EXPECT_STREQ("/a/", empty.GetString());

    CFilePath absolute("/abs/x.xml");
    EXPECT_EQ(-1, ResolvePathListPath(list, absolute, false, 0));
    EXPECT_STREQ("/abs/x.xml", absolute.GetString());
    CFilePath noFolders("x.xml");
    EXPECT_EQ(-1, ResolvePathListPath(TPathList(), noFolders, false, 0));
}

TEST(PathList, ResolvePathListPathWithExistenceTriesEachFolder)
{
    TemporaryFolder folder;
    folder.WriteFile("second/skin.xml");
    folder.WriteFile("first/only-first.xml");
    TPathList list = ListOf({folder / "first", folder / "second", folder / "third"});

    CFilePath path("skin.xml");
    EXPECT_EQ(1, ResolvePathListPath(list, path, true, 2));
    EXPECT_EQ(folder / "second/skin.xml", path.GetString());

    CFilePath preferredFirst("only-first.xml");
    EXPECT_EQ(0, ResolvePathListPath(list, preferredFirst, true, 1));

    CFilePath missing("missing.xml");
    EXPECT_EQ(-1, ResolvePathListPath(list, missing, true, 0));
    EXPECT_STREQ("missing.xml", missing.GetString());
}

TEST(PathList, FindFileAndPackageInPathList)
{
    TemporaryFolder folder;
    folder.WriteFile("one/deep/er/preset.xml");
    folder.WriteFile("two/preset.xml");
    folder.MakeFolder("two/Host.vst3/Contents");
    folder.MakeFolder("one/Plugins/Outer.bundle/Inner.vst");
    TPathList list = ListOf({folder / "one", folder / "two"});

    CFilePath file("whatever/preset.xml");
    EXPECT_EQ(1, FindFileInPathList(list, file, 1));
    EXPECT_EQ(folder / "two" + "/preset.xml", file.GetString());
    CFilePath firstFound("preset.xml");
    EXPECT_EQ(0, FindFileInPathList(list, firstFound, -1));
    EXPECT_EQ(folder / "one" + "/deep/er/preset.xml", firstFound.GetString());
    CFilePath noName("/");
    EXPECT_EQ(-1, FindFileInPathList(list, noName, 0));
    CFilePath absent("absent.xml");
    EXPECT_EQ(-1, FindFileInPathList(list, absent, 0));
    EXPECT_STREQ("absent.xml", absent.GetString());

    CFilePath package("Host.vst3");
    EXPECT_EQ(1, FindPackageInPathList(list, package, -1, false));
    EXPECT_EQ(folder / "two" + "/Host.vst3", package.GetString());
    CFilePath inner("Inner.vst");
    EXPECT_EQ(-1, FindPackageInPathList(list, inner, -1, false));
    EXPECT_EQ(0, FindPackageInPathList(list, inner, -1, true));
    EXPECT_EQ(folder / "one" + "/Plugins/Outer.bundle/Inner.vst", inner.GetString());
}
