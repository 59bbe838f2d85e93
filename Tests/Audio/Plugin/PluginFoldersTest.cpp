/*
 * Checks where a plug-in looks for its factory data and where it keeps the user's files. Path
 * rules are compared as plain text, while folder creation is checked on disk inside temporary
 * folders by comparing the whole resulting tree. One fixture passes its own root folders to the
 * path object, and the other redirects the platform's folders through an environment variable.
 * Functions that return a new array have their result taken over by a helper, which copies and
 * frees it. The last test needs a process of its own because the settings it examines live as long
 * as the process.
 */
#include "Morvane/Audio/Plugin/PluginFolders.h"
#include "Morvane/Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Morvane/Audio/Plugin/TAudioPluginConfig.h"
#include "Morvane/DataModel/CPackageInfo.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtilsFileSystem.h"
#include "Support/ImagePaths.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>

using namespace Morvane::Audio::Plugin;
using Morvane::Tests::CScopedEnvironment;
using Morvane::Tests::TemporaryFolder;

namespace
{

// Takes over a returned array-new text.
std::string Text(char* text)
{
    // Frees with delete[] after the returned string has been built. A null pointer is accepted and
    // becomes "(null)", because building a std::string from null is undefined and a null result
    // should fail as an ordinary mismatch.
    std::unique_ptr<char[]> owner(text);
    return text != nullptr ? std::string(text) : std::string("(null)");
}

// Every entry under the folder, relative to it, folders with a trailing "/".
std::set<std::string> Tree(const std::string& folder)
{
    // The iterator gives entries in no fixed order, so a sorted set makes the comparison
    // independent of the file system.
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        std::string path = std::filesystem::relative(entry.path(), folder).string();
        entries.insert(entry.is_directory() ? path + "/" : path);
    }
    return entries;
}

// Gives the permission bits alone, without file type or sticky bits. A path that cannot be read
// gives -1, which equals no mode, so a missing folder fails the check.
int ModeOf(const std::string& path)
{
    struct stat status = {};
    return stat(path.c_str(), &status) == 0 ? static_cast<int>(status.st_mode & 0777) : -1;
}

struct DataFolderCase
{
    const char* executable;
    const char* dataFolder;
};

// The first two rows move from Contents/MacOS to Contents/Resources, with or without an extension.
// The next three are near misses: another parent folder, "macos" and "contents" in the wrong case,
// so the data stays beside the executable. The last row shows that just the final extension goes,
// "N.1.so" giving "N.1", and that "./" is kept as written.
const DataFolderCase kDataFolders[] = {
    {"/x/P.bundle/Contents/MacOS/N.so", "/x/P.bundle/Contents/Resources/N data"},
    {"/x/P.bundle/Contents/MacOS/N", "/x/P.bundle/Contents/Resources/N data"},
    {"/x/Other/MacOS/N.so", "/x/Other/MacOS/N data"},
    {"/x/Contents/macos/N.so", "/x/Contents/macos/N data"},
    {"/x/contents/MacOS/N.so", "/x/contents/MacOS/N data"},
    {"/x/lib/N.so", "/x/lib/N data"},
    {"/x/lib/./N.1.so", "/x/lib/./N.1 data"},
};

TEST(PluginFoldersTest, DataFolderLiesInTheBundleResourcesOrBesideTheExecutable)
{
    for (const DataFolderCase& item : kDataFolders)
    {
        EXPECT_EQ(Text(GetDataFolderOfExecutable(item.executable)), item.dataFolder) << item.executable;
    }
    // A bundle path alone is enough: its own name without the extension, "P", names the data
    // folder. The next function applies no bundle rule here and puts the folder beside the given
    // file.
    EXPECT_EQ(Text(GetBundleDataFolder("/x/P.bundle")), "/x/P.bundle/Contents/Resources/P data");
    EXPECT_EQ(Text(GetDataFolderNextTo("/x/a/file.ext")), "/x/a/file data");
}

TEST(PluginFoldersTest, BuildFolderPathCreatesEachLevelPrivately)
{
    TemporaryFolder folder;
    // Neither "root" nor "base" exists yet, so the call has to create four levels, and the tree
    // comparison below lists all four.
    const std::string base = folder / "root/base";
    EXPECT_EQ(Text(BuildFolderPath(base.c_str(), "Maker", "Leaf")), base + "/Maker/Leaf");
    EXPECT_EQ(Tree(folder.Path()),
              (std::set<std::string>{"root/", "root/base/", "root/base/Maker/", "root/base/Maker/Leaf/"}))
        << "a missing base comes with its parents";
    // Owner-only access. The usual umask 022 takes nothing away from 0700, so the value can be
    // compared exactly.
    EXPECT_EQ(ModeOf(base + "/Maker/Leaf"), 0700);

    // An empty maker and a null maker both drop that level without leaving a double slash. The
    // second call also finds "Other" already there and must still return its path.
    EXPECT_EQ(Text(BuildFolderPath(base.c_str(), "", "Other")), base + "/Other");
    EXPECT_EQ(Text(BuildFolderPath(base.c_str(), nullptr, "Other")), base + "/Other");
    // Without a base the result is an empty text, not null, which would show up here as "(null)".
    EXPECT_EQ(Text(BuildFolderPath(nullptr, "Maker", "Leaf")), "")
        << "nothing relative to the current folder";
    EXPECT_EQ(Text(BuildFolderPath("", "Maker", "Leaf")), "");
}

// A plug-in executable and the three roots inside a temporary folder, the roots existing as on a
// real system.
class DllFilePathsTest : public testing::Test
{
protected:
    DllFilePathsTest()
    {
        // Making the roots up front means that they appear in each expected tree. The executable
        // is never created, it is just text from which paths are derived.
        for (const char* root : {"prefs", "docs", "shared"})
            m_Folder.MakeFolder(root);
    }

    CPluginLocations Locations(const std::string& executable) const
    {
        // The arguments are the plug-in executable, the host executable, then the preferences,
        // documents and shared roots. The tests tell the roots apart by these three short folder
        // names.
        return CPluginLocations((m_Folder / executable).c_str(), "/usr/bin/host",
                                (m_Folder / "prefs").c_str(), (m_Folder / "docs").c_str(),
                                (m_Folder / "shared").c_str());
    }

    std::string Path(const std::string& relative) const { return m_Folder / relative; }

    TemporaryFolder m_Folder;
};

TEST_F(DllFilePathsTest, EveryPathOfABundledDeliverable)
{
    const CPackageInfo package("Quendrix Audio", "Quendrix's Phaser 3", "Stereo");
    CAudioPluginDllFilePaths paths(&package,
                                   Locations("Bundles/phaser-stereo/Contents/MacOS/phaser-stereo.so"));

    // Three different rules meet here. Factory data follows the bundle, preferences are filed by
    // maker and executable name, and user data by maker, package and variant.
    const std::string data = Path("Bundles/phaser-stereo/Contents/Resources/phaser-stereo data");
    const std::string preferences = Path("prefs/Quendrix Audio/phaser-stereo/");
    const std::string user = Path("docs/Quendrix Audio/Quendrix's Phaser 3/Stereo/");
    EXPECT_EQ(paths.GetModelFilePath(), data + "/Model/model.model");
    EXPECT_EQ(paths.GetSharedModelFilePath(), data + "/Model/shared.model");
    EXPECT_EQ(paths.GetGlobalModelFilePath(), data + "/Model/global.model");
    EXPECT_EQ(paths.GetManualFilePath(), data + "/manual.pdf");
    EXPECT_EQ(paths.GetAboutFilePath(), data + "/About/about.xml");
    EXPECT_EQ(paths.GetDefaultSkinFilePath(), data + "/Skins/default.xml");
    // The data folder comes without a trailing slash, the other folders with one, so a caller must
    // add the separator only for this one.
    EXPECT_EQ(paths.GetFactoryDataFolder(), data);
    EXPECT_EQ(paths.GetFactoryPresetsFolder(), data + "/Presets/");
    EXPECT_EQ(paths.GetFactorySkinsFolder(), data + "/Skins/");
    EXPECT_EQ(paths.GetLegalFolder(), data + "/Legal/");
    EXPECT_EQ(paths.GetGlobalPreferencesFilePath(), preferences + "global.pref");
    EXPECT_EQ(paths.GetPreferencesFolder(), preferences);
    EXPECT_EQ(paths.GetUserDataFolder(), user);
    EXPECT_EQ(paths.GetUserPresetsFolder(), user + "Presets/");
    EXPECT_EQ(paths.GetUserSkinsFolder(), user + "Skins/");
    // The three package names are joined with underscores, and spaces and the apostrophe stay as
    // they are.
    EXPECT_STREQ(paths.GetPluginIdentifier(), "Quendrix Audio_Quendrix's Phaser 3_Stereo");

    // Comparing the whole tree also catches unwanted entries. No "Bundles/" appears, "global.pref"
    // is a path without a file, and the shared root stays empty.
    EXPECT_EQ(
        Tree(m_Folder.Path()),
        (std::set<std::string>{"prefs/", "prefs/Quendrix Audio/", "prefs/Quendrix Audio/phaser-stereo/",
                               "docs/", "docs/Quendrix Audio/", "docs/Quendrix Audio/Quendrix's Phaser 3/",
                               "docs/Quendrix Audio/Quendrix's Phaser 3/Stereo/",
                               "docs/Quendrix Audio/Quendrix's Phaser 3/Stereo/Presets/",
                               "docs/Quendrix Audio/Quendrix's Phaser 3/Stereo/Skins/", "shared/"}))
        << "the user folders and nothing inside the factory data";
    for (const std::string& folder : {preferences, user, user + "Presets/", user + "Skins/"})
        EXPECT_EQ(ModeOf(folder), 0700) << folder;
}

TEST_F(DllFilePathsTest, DataFolderKeepsItsTextAndTheOtherFoldersAreNormalised)
{
    // The "./" in the executable path tells the two treatments apart. The data folder and model
    // path keep "lib/./phaser-mono data", while the presets folder and skin path come back as
    // "lib/phaser-mono data". Both name the same folder, but comparing them as text would not
    // match.
    const CPackageInfo package("Quendrix Audio", "Quendrix's Phaser 3", "Mono");
    CAudioPluginDllFilePaths paths(&package, Locations("lib/./phaser-mono.so"));
    const std::string data = Path("lib/./phaser-mono data");
    EXPECT_EQ(paths.GetFactoryDataFolder(), data);
    EXPECT_EQ(paths.GetModelFilePath(), data + "/Model/model.model");
    EXPECT_EQ(paths.GetFactoryPresetsFolder(), Path("lib/phaser-mono data/Presets/"));
    EXPECT_EQ(paths.GetDefaultSkinFilePath(), Path("lib/phaser-mono data/Skins/default.xml"));
    EXPECT_EQ(paths.GetUserDataFolder(), Path("docs/Quendrix Audio/Quendrix's Phaser 3/Mono/"));
}

// The package is held by a pointer so that a row can have none. That makes rows impossible to
// copy, so the loop below takes them by reference.
struct MissingPackageCase
{
    const char* name;
    std::unique_ptr<CPackageInfo> package;
    const char* identifier;
    const char* userData;
};

TEST_F(DllFilePathsTest, MissingPackageNamesFallBack)
{
    // An absent maker gets a default name in both results. An absent package name stays empty in
    // the identifier, giving "Maker__Stereo", but is replaced by the executable's name in the
    // folder, giving "docs/Maker/phaser-stereo/Stereo/". Without a package object the variant is
    // empty too, and its folder level disappears.
    const MissingPackageCase cases[] = {
        {"no package information", nullptr, "Quendrix Audio__", "docs/Quendrix Audio/phaser-stereo/"},
        {"empty maker", std::make_unique<CPackageInfo>("", "Package", "Stereo"),
         "Quendrix Audio_Package_Stereo", "docs/Quendrix Audio/Package/Stereo/"},
        {"empty package name", std::make_unique<CPackageInfo>("Maker", "", "Stereo"), "Maker__Stereo",
         "docs/Maker/phaser-stereo/Stereo/"},
    };
    // The cases share one temporary folder. Each expects a different user folder, so the directory
    // check cannot be satisfied by what an earlier case created.
    for (const MissingPackageCase& item : cases)
    {
        CAudioPluginDllFilePaths paths(item.package.get(), Locations("lib/phaser-stereo.so"));
        EXPECT_STREQ(paths.GetPluginIdentifier(), item.identifier) << item.name;
        EXPECT_EQ(paths.GetUserDataFolder(), Path(item.userData)) << item.name;
        EXPECT_EQ(paths.GetUserSkinsFolder(), Path(item.userData) + "Skins/") << item.name;
        EXPECT_TRUE(std::filesystem::is_directory(Path(item.userData) + "Presets")) << item.name;
    }
}

TEST_F(DllFilePathsTest, WithoutRootFoldersTheUserPathsStayEmptyAndNothingIsCreated)
{
    const CPackageInfo package("Quendrix Audio", "Quendrix's Phaser 3", "Stereo");
    CAudioPluginDllFilePaths paths(&package,
                                   CPluginLocations(Path("lib/phaser-stereo.so").c_str(), "", "", "", ""));
    // EXPECT_STREQ tells null from an empty text, so each getter must return a real, empty string.
    for (const char* path :
         {paths.GetGlobalPreferencesFilePath(), paths.GetPreferencesFolder(), paths.GetUserDataFolder(),
          paths.GetUserPresetsFolder(), paths.GetUserSkinsFolder()})
        EXPECT_STREQ(path, "");
    // The factory data folder depends on the executable path alone, so it is still found when the
    // other locations are empty.
    EXPECT_EQ(paths.GetFactoryDataFolder(), Path("lib/phaser-stereo data"));
    EXPECT_EQ(Tree(m_Folder.Path()), (std::set<std::string>{"prefs/", "docs/", "shared/"}));
}

// The system-rooted functions, with the platform's folders inside a test root.
class SystemFoldersTest : public testing::Test
{
protected:
    TemporaryFolder m_Root;
    // Declared after the folder because its initialiser reads the folder's path, which also means
    // that it is destroyed first.
    CScopedEnvironment m_Environment{{{"MV_PLATFORM_HOME", m_Root.Path()}}};
};

TEST_F(SystemFoldersTest, StandardFoldersComeFromThePlatform)
{
    // One pointer serves all three calls. Text must take over each array before the next call
    // overwrites the pointer, or the array would leak.
    char* path = nullptr;
    Morvane::GUI::OSXGUIUtils::GetUserPreferencesFolder(&path);
    EXPECT_EQ(Text(path), m_Root / ".config/Preferences");
    Morvane::GUI::OSXGUIUtils::GetUserDocumentsFolder(&path);
    EXPECT_EQ(Text(path), m_Root / "Documents");
    Morvane::GUI::OSXGUIUtils::GetSharedPreferencesFolder(&path);
    EXPECT_EQ(Text(path), m_Root / "local/Preferences");
}

TEST_F(SystemFoldersTest, PluginAndHostFoldersAreNamedAfterTheirExecutables)
{
    // The plug-in is the image that holds the plug-in layer's code (the test program, or the layer's
    // library where the test build links it shared); the host is the process's executable.
    const std::filesystem::path pluginImage = Tests::ImagePathOf(reinterpret_cast<const void*>(&GetPluginDataFolder));
    // When the plug-in code is linked into the test program, both images are the same file and the
    // two names are equal. The checks below hold either way.
    const std::filesystem::path hostImage = Tests::ExecutablePath();
    const std::string plugin = GetExecutableName(pluginImage.c_str()).GetString();
    const std::string host = GetExecutableName(hostImage.c_str()).GetString();
    EXPECT_EQ(Text(GetUserPreferencesPluginFolder("Maker")), m_Root / (".config/Preferences/Maker/" + plugin));
    EXPECT_EQ(Text(GetUserDocumentsHostFolder("Maker")), m_Root / ("Documents/Maker/" + host));
    EXPECT_EQ(Text(GetSharedPreferencesSubFolder("Maker", "Leaf")), m_Root / "local/Preferences/Maker/Leaf");
    // Asking for the folder's path is enough to create it, since nothing else in this test makes
    // it.
    EXPECT_TRUE(std::filesystem::is_directory(m_Root / (".config/Preferences/Maker/" + plugin)));
    EXPECT_EQ(Text(GetPluginDataFolder()), pluginImage.parent_path().string() + "/" + plugin + " data");
    EXPECT_EQ(Text(GetHostDataFolder()), hostImage.parent_path().string() + "/" + host + " data");
}

TEST_F(SystemFoldersTest, StaticSettingsAreBuiltOnceFromTheFirstPackageInformation)
{
    // The settings are built by the first call of the process, so the check runs in a fresh one: the
    // death-test child re-runs only this test, whatever other tests of this program asked before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The second package differs in all three names, so a rebuilt or renamed object would show.
    // The identifier must come from the first one, and rfind with position 0 tests that the
    // preferences path starts under the redirected root, as its end depends on the executable's
    // name. The child reports through its exit code: 0 when all three conditions hold, otherwise
    // 1.
    EXPECT_EXIT(
        {
            const CPackageInfo first("Maker", "First", "A");
            const CPackageInfo second("Other", "Second", "B");
            auto& settings = TAudioPluginConfig<CAudioPluginDllFilePaths>::GetInstance(&first);
            const bool once =
                &TAudioPluginConfig<CAudioPluginDllFilePaths>::GetInstance(&second) == &settings;
            const bool named = std::string(settings.GetDataPath()->GetPluginIdentifier()) == "Maker_First_A";
            const bool placed = std::string(settings.GetDataPath()->GetGlobalPreferencesFilePath())
                                    .rfind(m_Root / ".config/Preferences/Maker/", 0) == 0u;
            std::_Exit(once && named && placed ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
