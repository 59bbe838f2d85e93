// Opening only regular files: what each kind of path gives for reading, emptying and appending, and
// that a FIFO is refused at once from either end.

#include "Morvane/Core/RegularFile.h"

#include "Support/FifoFile.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

using Morvane::Core::EWriteStart;
using Morvane::Core::kNotRegularFileText;
using Morvane::Core::OpenRegularFileForReading;
using Morvane::Core::OpenRegularFileForWriting;
using Morvane::Core::ReadRegularFile;

namespace Morvane::Tests
{
namespace
{

// Opens the path the way named and closes it again; the reason, or "opened".
std::string OpenAndClose(const std::string& path, const char* way)
{
    std::string reason;
    std::FILE* file = std::strcmp(way, "read") == 0 ? OpenRegularFileForReading(path.c_str(), reason)
                      : std::strcmp(way, "empty") == 0
                          ? OpenRegularFileForWriting(path.c_str(), EWriteStart::kEmpty, reason)
                          : OpenRegularFileForWriting(path.c_str(), EWriteStart::kAppend, reason);
    if (file == nullptr)
    {
        return reason;
    }
    std::fclose(file);
    return "opened";
}

TEST(RegularFileTest, OnlyRegularFilesOpenAndEverythingElseSaysWhy)
{
    TemporaryFolder folder;
    const std::string file = folder.WriteFile("file.txt", "text");
    const std::string subfolder = folder.MakeFolder("folder");
    const struct
    {
        std::string path;
        const char* way;
        std::string expected;
    } cases[] = {
        {file, "read", "opened"},
        {file, "empty", "opened"},
        {file, "append", "opened"},
        {subfolder, "read", kNotRegularFileText},
        {subfolder, "empty", kNotRegularFileText},
        {subfolder, "append", kNotRegularFileText},
        {"/dev/null", "read", kNotRegularFileText},
        {"/dev/null", "empty", kNotRegularFileText},
        {folder / "missing.txt", "read", std::strerror(ENOENT)},
        {folder / "missing/file.txt", "empty", std::strerror(ENOENT)},
    };
    for (const auto& entry : cases)
    {
        EXPECT_EQ(OpenAndClose(entry.path, entry.way), entry.expected) << entry.path << " " << entry.way;
    }
    EXPECT_EQ(OpenRegularFileForReading(nullptr), nullptr);
}

TEST(RegularFileTest, WritingEmptiesOrAppendsAndMakesAMissingFile)
{
    TemporaryFolder folder;
    const std::string path = folder.WriteFile("file.txt", "old");
    std::string reason;
    std::FILE* file = OpenRegularFileForWriting(path.c_str(), EWriteStart::kAppend, reason);
    ASSERT_NE(file, nullptr) << reason;
    std::fputs("+more", file);
    std::fclose(file);
    EXPECT_EQ(ReadFile(path), "old+more");

    file = OpenRegularFileForWriting(path.c_str(), EWriteStart::kEmpty, reason);
    ASSERT_NE(file, nullptr) << reason;
    std::fputs("new", file);
    std::fclose(file);
    EXPECT_EQ(ReadFile(path), "new");

    file = OpenRegularFileForWriting((folder / "made.txt").c_str(), EWriteStart::kEmpty, reason);
    ASSERT_NE(file, nullptr) << reason;
    std::fclose(file);
    EXPECT_EQ(ReadFile(folder / "made.txt"), "");
}

TEST(RegularFileTest, AFifoIsRefusedAtOnceWithOrWithoutItsOtherEnd)
{
    CFifoFile fifo;
    for (const char* way : {"read", "empty", "append"})
    {
        std::string reason;
        EXPECT_TRUE(fifo.ReadEnds([&] { reason = OpenAndClose(fifo.Path(), way); })) << way;
        EXPECT_EQ(reason, kNotRegularFileText) << way;
    }
    // A reader waiting at the other end would let a plain open for writing through.
    const int reader = ::open(fifo.Path().c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string reason;
    EXPECT_TRUE(fifo.ReadEnds([&] { reason = OpenAndClose(fifo.Path(), "empty"); }));
    EXPECT_EQ(reason, kNotRegularFileText);
    ::close(reader);
}

TEST(RegularFileTest, AWholeFileIsReadOnlyWhenItIsRegular)
{
    TemporaryFolder folder;
    // Longer than one read, so that the pieces are joined in order.
    const std::string bytes = std::string(5000, 'a') + std::string("\0b", 2) + std::string(5000, 'c');
    std::string contents = "stale";
    std::string reason;
    EXPECT_TRUE(ReadRegularFile(folder.WriteFile("file.bin", bytes).c_str(), contents, reason)) << reason;
    EXPECT_EQ(contents, bytes);

    CFifoFile fifo;
    EXPECT_TRUE(fifo.ReadEnds([&] { EXPECT_FALSE(ReadRegularFile(fifo.Path().c_str(), contents, reason)); }));
    EXPECT_EQ(reason, kNotRegularFileText);
    EXPECT_EQ(contents, "");
    EXPECT_FALSE(ReadRegularFile(folder.MakeFolder("folder").c_str(), contents, reason));
    EXPECT_EQ(reason, kNotRegularFileText);
}

} // namespace
} // namespace Morvane::Tests
