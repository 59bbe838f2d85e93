/*
 * Checks the rule that decides whether a module file may be opened as one of the user's plug-ins:
 * it really lies in a plug-in folder, or the user picked it by hand. SetUp lays out a plug-in
 * folder and a scratch folder on disk with a module in each, and the tests ask the rule about
 * paths, links and remembered picks. Picks go through a preferences file under the test's folder
 * root, which one test also writes by hand to check its limits.
 */
#include "Morvane/Audio/PluginHost/detail/UserPluginModules.h"

#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

namespace fs = std::filesystem;
namespace Rule = Audio::PluginHost::detail;

// A plug-in folder and a scratch folder beside it under the test's folder root, each with a module.
class UserPluginModulesTest : public NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        fs::create_directories(Folder());
        fs::create_directories(Scratch());
        // The temporary stream is closed at the end of its statement, so the file is complete on
        // disk before a test looks at it.
        std::ofstream(Folder() + "/Inside.so") << "module";
        std::ofstream(Scratch() + "/Outside.so") << "module";
    }
    std::string Folder() const { return FolderRoot() + "/Plug-Ins/vst"; }
    std::string Scratch() const { return FolderRoot() + "/Scratch"; }
    Core::TPathList Folders() const { return {Core::CFilePath(Folder().c_str())}; }

    // Asks the rule with the test's single folder. The reason is copied out for an accepted module
    // too, which lets a test check that it stays empty then.
    bool IsUserModule(const std::string& path, std::string* reason = nullptr) const
    {
        Core::CCharString why;
        const bool trusted = Rule::IsUserModule(path.c_str(), Folders(), &why);
        if (reason != nullptr)
        {
            *reason = why.GetString();
        }
        return trusted;
    }
};

TEST_F(UserPluginModulesTest, AModuleCountsWhereItReallyLies)
{
    // Gives ".../vst2" beside ".../vst": a plain comparison of leading characters would count the
    // neighbour as inside.
    fs::create_directories(Folder() + "2");
    std::ofstream(Folder() + "2/Neighbour.so") << "module";
    fs::create_symlink(Scratch() + "/Outside.so", Folder() + "/LinkOut.so");
    fs::create_symlink(Folder() + "/Inside.so", Scratch() + "/LinkIn.so");
    fs::create_symlink(Folder(), FolderRoot() + "/FolderLink");
    // A link whose target is missing is refused, unlike the plain path to nothing at the end of
    // the table, which is let through.
    fs::create_symlink(Scratch() + "/Gone.so", Folder() + "/Dangling.so");
    const struct
    {
        std::string path;
        bool trusted;
    } cases[] = {
        {Folder() + "/Inside.so", true},
        {Folder() + "/./Inside.so", true},
        {Scratch() + "/Outside.so", false},
        // Links are judged by where they lead.
        {Folder() + "/LinkOut.so", false},
        {Scratch() + "/LinkIn.so", true},
        {FolderRoot() + "/FolderLink/Inside.so", true},
        {Folder() + "/Dangling.so", false},
        // ".." out of the folder, and a folder whose name only begins like the plug-in folder's.
        {Folder() + "/../../Scratch/Outside.so", false},
        {Folder() + "2/Neighbour.so", false},
        // The folder itself is no module in it.
        {Folder(), false},
        // Nothing there: nothing can be opened, the format's loader tells what is missing.
        {Folder() + "/../Nowhere.so", true},
    };
    for (const auto& c : cases)
    {
        std::string reason;
        EXPECT_EQ(c.trusted, IsUserModule(c.path, &reason)) << c.path;
        // An accepted path leaves the reason empty; a refused one is quoted as it was asked for,
        // not as it resolves.
        EXPECT_EQ(c.trusted ? "" : c.path + ": not in your plug-in folders", reason) << c.path;
    }
    // With an empty folder list even the module inside the folder is refused, and a null reason is
    // allowed.
    EXPECT_FALSE(Rule::IsUserModule((Folder() + "/Inside.so").c_str(), {}, nullptr)) << "no folders";
}

TEST_F(UserPluginModulesTest, APickIsRememberedInTheUsersPreferencesWhereItReallyLies)
{
    const std::string outside = Scratch() + "/Outside.so";
    const std::string link = Scratch() + "/Link.so";
    fs::create_symlink(outside, link);
    EXPECT_FALSE(IsUserModule(outside));

    Core::CCharString reason;
    // The same file is picked twice, by its link and by its own path, which has to leave a single
    // entry.
    ASSERT_TRUE(Rule::RememberUserModule(link.c_str(), &reason)) << reason.GetString();
    ASSERT_TRUE(Rule::RememberUserModule(outside.c_str(), &reason)) << reason.GetString();
    EXPECT_TRUE(IsUserModule(outside));
    EXPECT_TRUE(IsUserModule(link));
    const std::string file = Rule::UserModulesFile().GetString();
    EXPECT_EQ(0u, file.rfind(FolderRoot(), 0)) << file;
    EXPECT_EQ(std::vector<std::string>{fs::canonical(outside).string()}, Rule::ReadUserModules())
        << "once, as it really is";

    // The link now leads elsewhere: the pick was of the file it led to.
    std::ofstream(Scratch() + "/Other.so") << "module";
    // After this the link resolves to Other.so, which nobody picked. Had the link's own path been
    // stored, the question below would be answered with yes.
    fs::remove(link);
    fs::create_symlink(Scratch() + "/Other.so", link);
    EXPECT_FALSE(IsUserModule(link));

    EXPECT_FALSE(Rule::RememberUserModule((Scratch() + "/Gone.so").c_str(), &reason));
    EXPECT_EQ(Scratch() + "/Gone.so: cannot be found", std::string(reason.GetString()));
}

TEST_F(UserPluginModulesTest, TheRememberedListIsBoundedAndReadsOnlyAbsolutePaths)
{
    const std::string file = Rule::UserModulesFile().GetString();
    fs::create_directories(fs::path(file).parent_path());
    {
        std::ofstream out(file);
        // A relative line and an empty one, both to be skipped, then the scratch folder and
        // kMaxUserModules - 1 old entries. That makes exactly kMaxUserModules usable lines, with
        // the folder at index 0 and "/old/1.so" at index 1.
        out << "relative/Outside.so\n\n" << fs::canonical(Scratch()).string() << "\n";
        for (std::size_t i = 1; i < Rule::kMaxUserModules; ++i)
        {
            out << "/old/" << i << ".so\n";
        }
    }
    EXPECT_FALSE(IsUserModule(Scratch() + "/Outside.so")) << "a folder listed is no module";
    std::vector<std::string> modules = Rule::ReadUserModules();
    ASSERT_EQ(Rule::kMaxUserModules, modules.size());
    EXPECT_EQ("/old/1.so", modules[1]);

    // The list is full, so this pick pushes out the entry at index 0, the scratch folder.
    // "/old/1.so" moves to the front and the new pick goes to the end.
    ASSERT_TRUE(Rule::RememberUserModule((Scratch() + "/Outside.so").c_str(), nullptr));
    modules = Rule::ReadUserModules();
    ASSERT_EQ(Rule::kMaxUserModules, modules.size()) << "the oldest goes";
    EXPECT_EQ("/old/1.so", modules.front());
    EXPECT_EQ(fs::canonical(Scratch() + "/Outside.so").string(), modules.back());
}

} // namespace
} // namespace Morvane::Tests
