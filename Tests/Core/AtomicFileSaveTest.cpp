#include "Morvane/Core/AtomicFileSave.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

using Morvane::Core::SaveFileAtomically;

using Morvane::Tests::ReadFile;

size_t EntriesIn(const std::string& folder)
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                             std::filesystem::directory_iterator()));
}

mode_t ModeOf(const std::string& path)
{
    struct stat status{};
    EXPECT_EQ(0, ::stat(path.c_str(), &status));
    return status.st_mode & 07777;
}

class AtomicFileSaveTest : public ::testing::Test
{
protected:
    Morvane::Tests::TemporaryFolder m_Folder;
};

TEST_F(AtomicFileSaveTest, ReplacesTheFileKeepingItsModeAndLeavesNoTemporaryFile)
{
    const std::string path = m_Folder.WriteFile("state.chunk", "old content");
    ASSERT_EQ(0, ::chmod(path.c_str(), 0604));
    std::string reason;
    ASSERT_TRUE(SaveFileAtomically(path.c_str(), "new", 3, reason)) << reason;
    EXPECT_EQ("new", ReadFile(path));
    EXPECT_EQ(0604u, ModeOf(path));
    EXPECT_EQ(1u, EntriesIn(m_Folder.Path()));

    const std::string fresh = m_Folder / "fresh.pref";
    ASSERT_TRUE(SaveFileAtomically(fresh.c_str(), "", 0, reason)) << reason;
    EXPECT_TRUE(std::filesystem::is_regular_file(fresh));
    EXPECT_EQ(2u, EntriesIn(m_Folder.Path()));
}

// A write that stops part-way (a full disk) or a target that cannot be replaced keeps the old file
// byte for byte, removes the temporary file and says why.
TEST_F(AtomicFileSaveTest, AFailedSaveLeavesThePreviousFileAsItWas)
{
    const std::string path = m_Folder.WriteFile("preset.preset", "the previous good file");
    std::string written;
    std::string reason;
    const bool saved = SaveFileAtomically(
        path.c_str(),
        [&written](const char* temporaryPath)
        {
            written = temporaryPath;
            std::FILE* file = std::fopen(temporaryPath, "wb");
            std::fputs("half of the n", file);
            std::fclose(file);
            errno = ENOSPC;
            return false;
        },
        reason);
    EXPECT_FALSE(saved);
    EXPECT_EQ(std::string(std::strerror(ENOSPC)), reason);
    EXPECT_EQ("the previous good file", ReadFile(path));
    EXPECT_EQ(m_Folder.Path(), std::filesystem::path(written).parent_path().string());
    EXPECT_EQ(1u, EntriesIn(m_Folder.Path()));

    // A folder in the way is no file to replace; a missing folder has no room for the temporary file.
    std::filesystem::create_directory(m_Folder / "folder");
    reason.clear();
    EXPECT_FALSE(SaveFileAtomically((m_Folder / "folder").c_str(), "x", 1, reason));
    EXPECT_FALSE(reason.empty());
    reason.clear();
    EXPECT_FALSE(SaveFileAtomically((m_Folder / "missing/file").c_str(), "x", 1, reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_TRUE(std::filesystem::is_empty(m_Folder / "folder"));
    EXPECT_EQ(2u, EntriesIn(m_Folder.Path()));
}

} // namespace
