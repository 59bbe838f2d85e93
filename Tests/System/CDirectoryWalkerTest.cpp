/*
 * Walks temporary folders with the plain walker, which reports entries as the directory gives
 * them, and with the sorted one, which orders them by a mode. Both follow one protocol: Start,
 * then GetCurrent and IsFolder until IsEnd, with Next between entries. The tests also cover
 * walking past the end, copying a walker, and finishing a walk early.
 */
#include "Morvane/System/CDirectoryWalker.h"
#include "Morvane/System/CSortedDirectoryWalker.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

using Morvane::System::CDirectoryWalker;
using Morvane::System::CSortedDirectoryWalker;
using Morvane::Tests::TemporaryFolder;

namespace
{

// Starts the walk afresh and leaves the walker at its end. "." and ".." are among the names.
std::vector<std::string> Names(CSortedDirectoryWalker& walker)
{
    std::vector<std::string> names;
    for (walker.Start(); !walker.IsEnd(); walker.Next())
        names.emplace_back(walker.GetCurrent());
    return names;
}

// Takes the list by value, so the caller's stays whole. The order of the names that remain is
// kept, which the order tests rely on.
std::vector<std::string> Without(std::vector<std::string> names, std::initializer_list<const char*> dropped)
{
    for (const char* name : dropped)
        std::erase(names, name);
    return names;
}

} // namespace

TEST(CDirectoryWalker, MissingFolderIsAtItsEndAfterStart)
{
    CDirectoryWalker walker("/morvane/no/such/folder");
    // A walker that has not been started is at its end too, so only the check after Start tells of
    // the missing folder.
    EXPECT_TRUE(walker.IsEnd());
    walker.Start();
    EXPECT_TRUE(walker.IsEnd());
    EXPECT_EQ(nullptr, walker.GetCurrent());
    EXPECT_FALSE(walker.IsFolder());
}

TEST(CDirectoryWalker, ReportsEveryEntryWithItsKind)
{
    TemporaryFolder folder;
    folder.WriteFile("file.txt");
    folder.MakeFolder("sub");
    ASSERT_EQ(0, symlink((folder / "sub").c_str(), (folder / "link").c_str()));

    CDirectoryWalker walker(folder.Path().c_str());
    std::map<std::string, bool> entries;
    for (walker.Start(); !walker.IsEnd(); walker.Next())
        entries[walker.GetCurrent()] = walker.IsFolder();
    // A link to a folder is not a folder for the walker.
    std::map<std::string, bool> expected{
        {".", true}, {"..", true}, {"file.txt", false}, {"sub", true}, {"link", false}};
    EXPECT_EQ(expected, entries);
    EXPECT_TRUE(walker.IsEnd());
    EXPECT_EQ(nullptr, walker.GetCurrent());
    // Next at the end does nothing more: the walker stays at its end.
    walker.Next();
    EXPECT_TRUE(walker.IsEnd());
}

TEST(CDirectoryWalker, FinishClosesAndACopyStartsClosed)
{
    TemporaryFolder folder;
    CDirectoryWalker walker(folder.Path().c_str());
    walker.Start();
    ASSERT_FALSE(walker.IsEnd());
    // The copy takes the folder but not the position: it is at its end until its own Start, and
    // finishing the original does not disturb it.
    CDirectoryWalker copy(walker);
    EXPECT_TRUE(copy.IsEnd());
    walker.Finish();
    EXPECT_TRUE(walker.IsEnd());

    copy.Start();
    int count = 0;
    for (; !copy.IsEnd(); copy.Next())
        ++count;
    // The folder is empty, so the two entries are "." and "..".
    EXPECT_EQ(2, count);

    // Starting again rereads the folder from its first entry.
    walker.Start();
    walker.Start();
    EXPECT_FALSE(walker.IsEnd());
}

TEST(CSortedDirectoryWalker, ModeZeroOrdersByBytes)
{
    TemporaryFolder folder;
    for (const char* name : {"a", "B", "c.txt", "A"})
        folder.WriteFile(name);
    folder.MakeFolder("Z");
    CSortedDirectoryWalker walker(folder.Path().c_str(), 0);
    // Byte order puts "." before the capitals and the capitals before the small letters, so "Z"
    // comes before "a". Folders are sorted in among the files.
    std::vector<std::string> expected{".", "..", "A", "B", "Z", "a", "c.txt"};
    EXPECT_EQ(expected, Names(walker));

    std::map<std::string, bool> folders;
    for (walker.Start(); !walker.IsEnd(); walker.Next())
        folders[walker.GetCurrent()] = walker.IsFolder();
    EXPECT_TRUE(folders["Z"]);
    EXPECT_FALSE(folders["a"]);
    EXPECT_FALSE(walker.IsFolder());
}

TEST(CSortedDirectoryWalker, ModeOneOrdersByTheNameWithoutExtension)
{
    TemporaryFolder folder;
    for (const char* name : {"Preset B.preset", "Preset", "A B.preset", "A.preset", "C.preset"})
        folder.WriteFile(name);
    CSortedDirectoryWalker walker(folder.Path().c_str(), 1);
    // Without extensions "A" is a prefix of "A B" and comes first. Whole names would sort the
    // other way, since a space is a lower byte than a dot. "Preset" and "Preset B" follow the same
    // rule.
    std::vector<std::string> expected{"A.preset", "A B.preset", "C.preset", "Preset", "Preset B.preset"};
    EXPECT_EQ(expected, Without(Names(walker), {".", ".."}));
}

TEST(CSortedDirectoryWalker, EqualNamesKeepTheirDirectoryOrder)
{
    TemporaryFolder folder;
    for (int i = 0; i < 12; ++i)
        folder.WriteFile("same." + std::to_string(i));
    // The order of the directory itself is the reference, since it need not be the order in which
    // the files were made. The folder does not change between the two walks.
    std::vector<std::string> raw;
    CDirectoryWalker plain(folder.Path().c_str());
    for (plain.Start(); !plain.IsEnd(); plain.Next())
        raw.emplace_back(plain.GetCurrent());

    // In mode 1 every "same.N" compares equal to the others.
    CSortedDirectoryWalker walker(folder.Path().c_str(), 1);
    EXPECT_EQ(Without(raw, {".", ".."}), Without(Names(walker), {".", ".."}));
}

TEST(CSortedDirectoryWalker, ReadsTheFolderOnceAndCopiesStartAgain)
{
    TemporaryFolder folder;
    std::string path = folder.MakeFolder("list");
    folder.WriteFile("list/one");
    folder.WriteFile("list/two");
    CSortedDirectoryWalker walker(path.c_str(), 0);
    walker.Start();
    // Copied after Start, yet the copy gets no entries: it is at its end and has to read the
    // folder itself.
    CSortedDirectoryWalker copy(walker);
    EXPECT_TRUE(copy.IsEnd());

    // The entries were read at Start: the folder can go while the walk goes on.
    std::filesystem::remove_all(path);
    std::vector<std::string> names;
    for (; !walker.IsEnd(); walker.Next())
        names.emplace_back(walker.GetCurrent());
    EXPECT_EQ((std::vector<std::string>{".", "..", "one", "two"}), names);

    // The folder is gone by now, so the copy's own read finds nothing, although the original
    // walked its full list.
    copy.Start();
    EXPECT_TRUE(copy.IsEnd());
    walker.Finish();
    EXPECT_EQ(nullptr, walker.GetCurrent());
}
