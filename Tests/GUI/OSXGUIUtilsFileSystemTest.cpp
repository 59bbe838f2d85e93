/*
 * Checks the folder getters, the temporary file and folder makers and the launching of documents,
 * inside a folder root and a launch record that belong to the test world. Paths come back through
 * a char** as arrays the caller must delete, so the tests pass them through Take, which copies and
 * frees them. Launches are not judged by their effect but by the arguments the world recorded.
 */
#include "Morvane/GUI/OSXUtils/OSXGUIUtilsFileSystem.h"
#include "Platform/World/World.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace OSXGUIUtils = Morvane::GUI::OSXGUIUtils;

namespace
{

// The array-new path as a string, deleted; "<null>" for none.
std::string Take(char* path)
{
    // Null is replaced before the string is built, since a std::string cannot be made from a null
    // pointer. The copy is taken before the array is deleted; deleting null does nothing.
    const std::string text = path != nullptr ? path : "<null>";
    delete[] path;
    return text;
}

std::string Folder(void (*getter)(char**))
{
    // Starts as null, so a getter that sets nothing shows up as "<null>".
    char* path = nullptr;
    getter(&path);
    return Take(path);
}

class OSXGUIUtilsFileSystemTest : public Morvane::Tests::NativeWorldTest
{
protected:
    std::vector<std::string> LastOpenArguments() const
    {
        const auto launches = MvPlatform::World::Launches();
        // The marker tells "nothing was launched" apart from a launch with an empty argument list.
        return launches.empty() ? std::vector<std::string>{"<none>"} : launches.back().openArguments;
    }
};

TEST_F(OSXGUIUtilsFileSystemTest, FolderGettersAnswerTheMappedFoldersWithoutTrailingSeparator)
{
    const std::string root = FolderRoot();
    const struct
    {
        void (*getter)(char**);
        std::string expected;
    } cases[] = {
        {&OSXGUIUtils::GetUserLibraryFolder, root + "/.config"},
        {&OSXGUIUtils::GetUserPreferencesFolder, root + "/.config/Preferences"},
        {&OSXGUIUtils::GetUserDocumentsFolder, root + "/Documents"},
        {&OSXGUIUtils::GetHomeFolder, root},
        {&OSXGUIUtils::GetProgramFilesFolder, root + "/local"},
        {&OSXGUIUtils::GetProgramFilesX86Folder, root + "/local"},
        {&OSXGUIUtils::GetProgramFilesX64Folder, root + "/local"},
        {&OSXGUIUtils::GetSharedPreferencesFolder, root + "/local/Preferences"},
        {&OSXGUIUtils::GetTemporaryFolder, root + "/tmp"},
    };
    for (const auto& item : cases)
    {
        EXPECT_EQ(Folder(item.getter), item.expected);
    }
}

TEST_F(OSXGUIUtilsFileSystemTest, TemporaryFileIsCreatedEmptyAndPrivateWithAUniqueName)
{
    // The parent folder has to exist first: the call does not make it, and fails without it.
    std::filesystem::create_directories(FolderRoot() + "/tmp");
    char* path = nullptr;
    ASSERT_TRUE(OSXGUIUtils::CreateTemporaryFile("Skin", &path));
    const std::filesystem::path file = Take(path);
    EXPECT_EQ(file.parent_path().string(), FolderRoot() + "/tmp");
    const std::string name = file.filename().string();
    // The name is the prefix of 4 characters followed by 16 generated ones. The check against a
    // run of 16 X's makes sure that the placeholder of the name pattern was really replaced.
    ASSERT_EQ(name.size(), 4u + 16u);
    EXPECT_EQ(name.substr(0, 4), "Skin");
    EXPECT_NE(name.substr(4), std::string(16, 'X'));
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    struct stat status {};
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    // The mask drops the file type bits. What is left, 0600, lets only the owner read and write.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(OSXGUIUtilsFileSystemTest, TemporaryFoldersWithOnePrefixAreDistinctAndExist)
{
    std::filesystem::create_directories(FolderRoot() + "/tmp");
    char* first = nullptr;
    char* second = nullptr;
    ASSERT_TRUE(OSXGUIUtils::CreateTemporaryFolder("Skin", &first));
    ASSERT_TRUE(OSXGUIUtils::CreateTemporaryFolder("Skin", &second));
    const std::string a = Take(first);
    const std::string b = Take(second);
    EXPECT_NE(a, b);
    EXPECT_TRUE(std::filesystem::is_directory(a));
    EXPECT_TRUE(std::filesystem::is_directory(b));
}

TEST_F(OSXGUIUtilsFileSystemTest, TemporaryItemsFailWithNullWhenTheFolderIsMissing)
{
    // An arbitrary non-null value that is never dereferenced: finding null afterwards proves that
    // the failing call wrote it. It is set again before the second call for the same reason.
    char* path = reinterpret_cast<char*>(1);
    EXPECT_FALSE(OSXGUIUtils::CreateTemporaryFile("Skin", &path));
    EXPECT_EQ(path, nullptr);
    path = reinterpret_cast<char*>(1);
    EXPECT_FALSE(OSXGUIUtils::CreateTemporaryFolder("Skin", &path));
    EXPECT_EQ(path, nullptr);
}

// A target with "Finder" is revealed with -R, but without a target Finder is opened like any other
// application. Null and empty mean the same for either argument. One surrounding pair of quotes is
// removed and inner quotes stay, so "/x"" becomes /x".
TEST_F(OSXGUIUtilsFileSystemTest, OpenWithApplicationBuildsTheOpenArguments)
{
    using Arguments = std::vector<std::string>;
    const struct
    {
        const char* target;
        const char* application;
        Arguments expected;
    } cases[] = {
        {"/a b/c", "Finder", {"-R", "/a b/c"}},
        {"/a b/c", "viewer", {"-a", "viewer", "/a b/c"}},
        {"", "viewer", {"-a", "viewer"}},
        {nullptr, "viewer", {"-a", "viewer"}},
        {"https://example.org/?q=1", "", {"https://example.org/?q=1"}},
        {"https://example.org/", nullptr, {"https://example.org/"}},
        {"\"/a \"b\"/c\"", "\"viewer\"", {"-a", "viewer", "/a \"b\"/c"}},
        {"\"/x\"\"", nullptr, {"/x\""}},
        {"", "Finder", {"-a", "Finder"}},
    };
    for (const auto& item : cases)
    {
        EXPECT_TRUE(OSXGUIUtils::OpenWithApplication(item.target, item.application));
        EXPECT_EQ(LastOpenArguments(), item.expected) << (item.target != nullptr ? item.target : "<null>");
    }
}

TEST_F(OSXGUIUtilsFileSystemTest, OpenWithApplicationAnswersTheLaunchAndRefusesOptionsAndNothing)
{
    // A launch that reports a non-zero result answers false, yet it was attempted and counts as 1.
    MvPlatform::World::SetLaunchResult(1);
    EXPECT_FALSE(OSXGUIUtils::OpenWithApplication("/doc", nullptr));
    EXPECT_EQ(MvPlatform::World::Launches().size(), 1u);
    // Launches would succeed again from here on, so each false below is a refusal and not a failed
    // launch. The quoted pair is empty once its quotes are removed, and a quoted -R is still seen
    // as an option. The count staying at 1 shows that nothing was started.
    MvPlatform::World::SetLaunchResult(0);
    EXPECT_FALSE(OSXGUIUtils::OpenWithApplication(nullptr, nullptr));
    EXPECT_FALSE(OSXGUIUtils::OpenWithApplication("", "\"\""));
    EXPECT_FALSE(OSXGUIUtils::OpenWithApplication("-a", "viewer"));
    EXPECT_FALSE(OSXGUIUtils::OpenWithApplication("/doc", "-n"));
    EXPECT_FALSE(OSXGUIUtils::OpenWithApplication("\"-R\"", "Finder"));
    EXPECT_EQ(MvPlatform::World::Launches().size(), 1u);
}

} // namespace
