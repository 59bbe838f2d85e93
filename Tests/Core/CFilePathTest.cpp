#include "Morvane/Core/CFilePath.h"

#include "Support/ForeignLocale.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using Morvane::Core::CFilePath;
using Morvane::Tests::TemporaryFolder;

namespace
{

struct Case
{
    const char* input;
    const char* expected;
};

// Takes a new buffer from the path operations; null stays null.
std::unique_ptr<char[]> Owned(char* buffer)
{
    return std::unique_ptr<char[]>(buffer);
}

std::string Text(const std::unique_ptr<char[]>& buffer)
{
    return buffer ? std::string(buffer.get()) : std::string("<null>");
}

using Morvane::Tests::ReadFile;

} // namespace

TEST(CFilePathAlgebra, Normalize)
{
    const Case cases[] = {
        {"a\\b\\", "a/b"},
        {"a//b", "a/b"},
        {"./a", "a"},
        {"/a/b/../c", "/a/c"},
        {"a/b/../../c", "c"},
        {"a/../../x", "../x"},
        {"/..", "/.."},
        {"a/..", ""},
        {"/", ""},
        {"", ""},
        {"/a/./b/.", "/a/b"},
        {"../a", "../a"},
        {"a/b/c", "a/b/c"},
        {"//a", "/a"},
        {"a/../b/../..", ".."},
        {"/a/b/../../..", "/.."},
    };
    for (const Case& c : cases)
    {
        CFilePath path(c.input);
        path.Normalize();
        EXPECT_STREQ(c.expected, path.GetString()) << "'" << c.input << "'";
    }
}

TEST(CFilePathAlgebra, RemoveLastComponent)
{
    const Case cases[] = {
        {"", ".."},  {"..", "../.."}, {"a", "a/.."}, {".", ".."},      {"/a/b", "/a"},
        {"/x", "/"}, {"a/b", "a"},    {"a/b/", "a"}, {"/a/b/..", "/"}, {"/..", "/../.."},
    };
    for (const Case& c : cases)
    {
        CFilePath path(c.input);
        path.RemoveLastComponent();
        EXPECT_STREQ(c.expected, path.GetString()) << "'" << c.input << "'";
    }
}

TEST(CFilePathAlgebra, MakeAbsolute)
{
    CFilePath relative("skins/x.xml");
    EXPECT_TRUE(relative.MakeAbsolute("/base/"));
    EXPECT_STREQ("/base/skins/x.xml", relative.GetString());

    // The base is normalised, the path is not.
    CFilePath unnormalised("./y/../z");
    EXPECT_TRUE(CFilePath::MakeAbsolute(unnormalised, "/a//b/./"));
    EXPECT_STREQ("/a/b/./y/../z", unnormalised.GetString());

    CFilePath absolute("/abs");
    EXPECT_FALSE(absolute.MakeAbsolute("/base"));
    EXPECT_STREQ("/abs", absolute.GetString());
}

TEST(CFilePathAlgebra, MakeRelative)
{
    CFilePath path("/A/B/c.xml");
    EXPECT_TRUE(path.MakeRelative("/a/b/"));
    EXPECT_STREQ("c.xml", path.GetString());

    CFilePath other("/A/B/c.xml");
    EXPECT_FALSE(other.MakeRelative("/a/bb"));
    CFilePath prefixOnly("/a/bb/c.xml");
    EXPECT_FALSE(prefixOnly.MakeRelative("/a/b"));
    CFilePath same("/a/b/");
    EXPECT_FALSE(same.MakeRelative("/a/b"));
    CFilePath noBase("/a/b");
    EXPECT_FALSE(noBase.MakeRelative(""));

    // The path is normalised whether or not it is made relative.
    CFilePath deep("/a/./b//x/../c.xml");
    EXPECT_TRUE(deep.MakeRelative("/a"));
    EXPECT_STREQ("b/c.xml", deep.GetString());
}

TEST(CFilePathAlgebra, MakeRelativeFoldsTheASCIILettersWhateverTheLocale)
{
    CFilePath path("/Skins/IMAGES/knob.png");
    CFilePath accented("/\xC3\x84/knob.png");
    bool relative = false;
    bool accentedRelative = false;
    {
        Morvane::Tests::CForeignLocale foreign;
        if (!foreign.IsActive())
        {
            GTEST_SKIP() << Morvane::Tests::CForeignLocale::kMissing;
        }
        relative = path.MakeRelative("/skins/images");
        accentedRelative = accented.MakeRelative("/\xC3\xA4");
    }
    EXPECT_TRUE(relative);
    EXPECT_STREQ("knob.png", path.GetString());
    EXPECT_FALSE(accentedRelative) << "only ASCII letters fold";
}

TEST(CFilePathAlgebra, NameAndExtensionParts)
{
    struct PartCase
    {
        const char* path;
        const char* folder;
        const char* extension;
        const char* fileName;
        const char* withoutExtension;
        const char* removedExtension;
    };
    const PartCase cases[] = {
        {"file.txt", "", ".txt", "file.txt", "file", "file"},
        {"/a.b/c", "/a.b/", ".b/c", "c", "c", "/a"},
        {"a/b/", "a/b/", "", "b", "b", "a/b/"},
        {"/", "/", "", "<null>", "<null>", "/"},
        {".hidden", "", ".hidden", ".hidden", "", ""},
        {"/x/archive.tar.gz", "/x/", ".gz", "archive.tar.gz", "archive.tar", "/x/archive.tar"},
    };
    for (const PartCase& c : cases)
    {
        EXPECT_EQ(c.folder, Text(Owned(CFilePath::GetFolder(c.path)))) << c.path;
        EXPECT_EQ(c.extension, Text(Owned(CFilePath::GetExtension(c.path)))) << c.path;
        EXPECT_EQ(c.fileName, Text(Owned(CFilePath::GetFileName(c.path)))) << c.path;
        EXPECT_EQ(c.withoutExtension, Text(Owned(CFilePath::GetFileNameWithoutExtension(c.path)))) << c.path;
        EXPECT_EQ(c.removedExtension, Text(Owned(CFilePath::RemoveExtension(c.path)))) << c.path;
    }
    CFilePath member("/p/q.r");
    EXPECT_EQ("q", Text(Owned(member.GetFileNameWithoutExtension())));
}

TEST(CFilePathAlgebra, SmallEdits)
{
    CFilePath path("a\\b\\c.png");
    path.ConvertBackslashes();
    EXPECT_STREQ("a/b/c.png", path.GetString());
    path.InsertBeforeExtension("@2x");
    EXPECT_STREQ("a/b/c@2x.png", path.GetString());
    CFilePath noDot("a/b");
    noDot.InsertBeforeExtension("@2x");
    EXPECT_STREQ("a/b", noDot.GetString());

    CFilePath folder("a");
    folder.AddTrailingSlash();
    folder.AddTrailingSlash();
    EXPECT_STREQ("a/", folder.GetString());
    folder.Append("b");
    EXPECT_STREQ("a/b", folder.GetString());
    CFilePath empty;
    empty.AddTrailingSlash();
    EXPECT_STREQ("", empty.GetString());
    empty.Append("x");
    EXPECT_STREQ("x", empty.GetString());

    CFilePath slashes("/a///");
    slashes.RemoveTrailingSlashes();
    EXPECT_STREQ("/a", slashes.GetString());

    EXPECT_TRUE(CFilePath::IsAbsolute("/a"));
    EXPECT_FALSE(CFilePath::IsAbsolute("a/b"));
    EXPECT_FALSE(CFilePath::IsAbsolute(""));
    EXPECT_FALSE(CFilePath::IsAbsolute(nullptr));
}

class CFilePathFiles : public ::testing::Test
{
protected:
    TemporaryFolder m_Folder;
};

TEST_F(CFilePathFiles, CreateFolderIsPrivateAndAcceptsAnExistingOne)
{
    std::string path = m_Folder / "new";
    EXPECT_TRUE(CFilePath::CreateFolder(path.c_str()));
    struct stat status;
    ASSERT_EQ(0, stat(path.c_str(), &status));
    EXPECT_EQ(0700u, status.st_mode & 0777u);
    EXPECT_TRUE(CFilePath::CreateFolder(path.c_str()));
    EXPECT_FALSE(CFilePath::CreateFolder((m_Folder / "missing/child").c_str()));
}

TEST_F(CFilePathFiles, CreateFoldersMakesTheChainAndRefusesRoots)
{
    std::string deep = m_Folder / "a/b/./c//d";
    EXPECT_TRUE(CFilePath::CreateFolders(deep.c_str()));
    EXPECT_TRUE(CFilePath::IsFolder((m_Folder / "a/b/c/d").c_str()));
    EXPECT_TRUE(CFilePath::CreateFolders(deep.c_str()));
    // Paths that do not exist but normalise to "", "..", or "/" are refused.
    for (const char* refused : {"", "morvane-missing/..", "morvane-missing/../..", "/morvane-missing/.."})
        EXPECT_FALSE(CFilePath::CreateFolders(refused)) << "'" << refused << "'";
    EXPECT_FALSE(CFilePath::CreateFolders(nullptr));
    std::string blocked = m_Folder.WriteFile("file");
    EXPECT_FALSE(CFilePath::CreateFolders((blocked + "/sub").c_str()));
}

TEST_F(CFilePathFiles, CopyFileCopiesTheContent)
{
    std::string content("binary\0data", 11);
    std::string source = m_Folder.WriteFile("source.bin", content);
    std::string destination = m_Folder / "copy.bin";
    EXPECT_TRUE(CFilePath::CopyFile(source.c_str(), destination.c_str()));
    EXPECT_EQ(content, ReadFile(destination));

    std::string empty = m_Folder.WriteFile("empty");
    EXPECT_TRUE(CFilePath::CopyFile(empty.c_str(), (m_Folder / "empty-copy").c_str()));
    EXPECT_TRUE(CFilePath::Exists((m_Folder / "empty-copy").c_str()));

    EXPECT_FALSE(CFilePath::CopyFile((m_Folder / "missing").c_str(), destination.c_str()));
    EXPECT_FALSE(CFilePath::CopyFile(source.c_str(), (m_Folder / "no/such/folder").c_str()));
}

TEST_F(CFilePathFiles, CopyFolderCopiesATree)
{
    m_Folder.WriteFile("tree/top.txt", "top");
    m_Folder.WriteFile("tree/sub/deep/leaf.txt", "leaf");
    m_Folder.MakeFolder("tree/emptysub");
    std::string copy = m_Folder / "copy";
    EXPECT_TRUE(CFilePath::CopyFolder((m_Folder / "tree").c_str(), copy.c_str()));
    EXPECT_EQ("top", ReadFile(copy + "/top.txt"));
    EXPECT_EQ("leaf", ReadFile(copy + "/sub/deep/leaf.txt"));
    EXPECT_TRUE(CFilePath::IsFolder((copy + "/emptysub").c_str()));

    EXPECT_FALSE(CFilePath::CopyFolder((m_Folder / "tree/top.txt").c_str(), (m_Folder / "x").c_str()));
    EXPECT_FALSE(CFilePath::CopyFolder((m_Folder / "tree").c_str(), (m_Folder / "tree/top.txt").c_str()));
}

TEST_F(CFilePathFiles, CopyFolderFollowsLinksButNotIntoACycle)
{
    m_Folder.WriteFile("tree/a.txt", "a");
    m_Folder.WriteFile("outside/b.txt", "b");
    ASSERT_EQ(0, symlink((m_Folder / "outside").c_str(), (m_Folder / "tree/linked").c_str()));
    ASSERT_EQ(0, symlink((m_Folder / "tree").c_str(), (m_Folder / "tree/loop").c_str()));
    std::string copy = m_Folder / "copy";
    // The cycle cannot be copied, so the copy is reported incomplete, but it ends.
    EXPECT_FALSE(CFilePath::CopyFolder((m_Folder / "tree").c_str(), copy.c_str()));
    EXPECT_EQ("a", ReadFile(copy + "/a.txt"));
    EXPECT_EQ("b", ReadFile(copy + "/linked/b.txt"));
    EXPECT_FALSE(CFilePath::Exists((copy + "/loop/a.txt").c_str()));
}

TEST_F(CFilePathFiles, CopyFolderIntoItselfEnds)
{
    m_Folder.WriteFile("tree/a.txt", "a");
    EXPECT_FALSE(CFilePath::CopyFolder((m_Folder / "tree").c_str(), (m_Folder / "tree/inner").c_str()));
    EXPECT_EQ("a", ReadFile(m_Folder / "tree/inner/a.txt"));
    EXPECT_FALSE(CFilePath::Exists((m_Folder / "tree/inner/inner").c_str()));
}

TEST_F(CFilePathFiles, DeleteFolderRemovesTheTree)
{
    m_Folder.WriteFile("tree/sub/leaf.txt", "x");
    m_Folder.WriteFile("tree/top.txt", "y");
    EXPECT_TRUE(CFilePath::DeleteFolder((m_Folder / "tree").c_str()));
    EXPECT_FALSE(CFilePath::Exists((m_Folder / "tree").c_str()));
    EXPECT_FALSE(CFilePath::DeleteFolder((m_Folder / "tree").c_str()));
    std::string file = m_Folder.WriteFile("file.txt");
    EXPECT_FALSE(CFilePath::DeleteFolder(file.c_str()));
    EXPECT_TRUE(CFilePath::Exists(file.c_str()));
}

TEST_F(CFilePathFiles, DeleteFolderNeverDeletesThroughALink)
{
    m_Folder.WriteFile("keep/precious.txt", "data");
    m_Folder.WriteFile("tree/own.txt", "x");
    ASSERT_EQ(0, symlink((m_Folder / "keep").c_str(), (m_Folder / "tree/link").c_str()));
    ASSERT_EQ(0, symlink((m_Folder / "tree").c_str(), (m_Folder / "tree/loop").c_str()));
    ASSERT_EQ(0, symlink((m_Folder / "keep").c_str(), (m_Folder / "keep-link").c_str()));

    EXPECT_TRUE(CFilePath::DeleteFolder((m_Folder / "tree").c_str()));
    EXPECT_FALSE(CFilePath::Exists((m_Folder / "tree").c_str()));
    // A link given as the folder is removed itself.
    EXPECT_TRUE(CFilePath::DeleteFolder((m_Folder / "keep-link").c_str()));
    EXPECT_EQ("data", ReadFile(m_Folder / "keep/precious.txt"));
}

TEST_F(CFilePathFiles, ExistsIsFolderAndDeleteFile)
{
    std::string file = m_Folder.WriteFile("f.txt");
    ASSERT_EQ(0, symlink(m_Folder.Path().c_str(), (m_Folder / "folder-link").c_str()));
    EXPECT_TRUE(CFilePath::Exists(file.c_str()));
    EXPECT_FALSE(CFilePath::IsFolder(file.c_str()));
    EXPECT_TRUE(CFilePath::IsFolder(m_Folder.Path().c_str()));
    EXPECT_TRUE(CFilePath::IsFolder((m_Folder / "folder-link").c_str()));
    EXPECT_TRUE(CFilePath::DeleteFile(file.c_str()));
    EXPECT_FALSE(CFilePath::Exists(file.c_str()));
    EXPECT_FALSE(CFilePath::DeleteFile(file.c_str()));
    EXPECT_FALSE(CFilePath::Exists(nullptr));
}

TEST_F(CFilePathFiles, FindFileSearchesDepthFirst)
{
    m_Folder.WriteFile("root/a/b/target.txt");
    m_Folder.MakeFolder("root/c/target.txt");
    m_Folder.WriteFile("root/Fx.vst3/Contents/inside.txt");
    ASSERT_EQ(0, symlink((m_Folder / "root").c_str(), (m_Folder / "root/a/loop").c_str()));
    std::string root = m_Folder / "root";

    char* found = nullptr;
    ASSERT_TRUE(CFilePath::FindFile(root.c_str(), "target.txt", &found));
    EXPECT_EQ(root + "/a/b/target.txt", Text(Owned(found)));
    // Packages are searched like any folder.
    ASSERT_TRUE(CFilePath::FindFile(root.c_str(), "inside.txt", &found));
    EXPECT_EQ(root + "/Fx.vst3/Contents/inside.txt", Text(Owned(found)));
    found = nullptr;
    EXPECT_FALSE(CFilePath::FindFile(root.c_str(), "missing.txt", &found));
    EXPECT_EQ(nullptr, found);
    // A folder of that name is not a file.
    EXPECT_FALSE(CFilePath::FindFile(root.c_str(), "b", &found));
}

TEST_F(CFilePathFiles, FindPackageSearchesInsidePackagesOnlyWhenAsked)
{
    m_Folder.MakeFolder("root/plain/Outer.vst3/Inner.bundle");
    m_Folder.MakeFolder("root/plain/Outer.vst3/Contents");
    ASSERT_EQ(0, symlink((m_Folder / "root").c_str(), (m_Folder / "root/plain/loop").c_str()));
    std::string root = m_Folder / "root";

    char* found = nullptr;
    ASSERT_TRUE(CFilePath::FindPackage(root.c_str(), "Outer.vst3", &found, false));
    EXPECT_EQ(root + "/plain/Outer.vst3", Text(Owned(found)));
    EXPECT_FALSE(CFilePath::FindPackage(root.c_str(), "Inner.bundle", &found, false));
    ASSERT_TRUE(CFilePath::FindPackage(root.c_str(), "Inner.bundle", &found, true));
    EXPECT_EQ(root + "/plain/Outer.vst3/Inner.bundle", Text(Owned(found)));
    // A plain folder is not a package.
    EXPECT_FALSE(CFilePath::FindPackage(root.c_str(), "plain", &found, true));

    EXPECT_TRUE(CFilePath::IsPackage((root + "/plain/Outer.vst3").c_str()));
    EXPECT_FALSE(CFilePath::IsPackage((root + "/plain").c_str()));
    EXPECT_FALSE(CFilePath::IsPackage((root + "/Missing.vst3").c_str()));
    EXPECT_FALSE(CFilePath::IsPackage(nullptr));
}
