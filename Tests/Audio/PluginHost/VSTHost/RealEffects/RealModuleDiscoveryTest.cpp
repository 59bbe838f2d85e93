#include "Audio/PluginHost/VSTHost/RealEffects/RealEffectModules.h"
#include "Audio/PluginHost/VSTHost/TestVST2Host.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginAdapter.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginIterator.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginPropertyValue.h"
#include "Morvane/Serialization/CMemDataObject.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using Audio::PluginHost::IAudioPluginPropertyValue;
using Audio::VSTHost::CreateVSTPluginAdapter;
using Audio::VSTHost::CVSTPluginIterator;
using Audio::VSTHost::CVSTPluginPropertyValue;
using Audio::VSTHost::CVSTPluginPropertyValueFactory;
using Serialization::CMemDataObject;

std::vector<std::string> DiscoveryFolderTexts(const Core::TPathList& folders)
{
    std::vector<std::string> texts;
    for (const Core::CFilePath& folder : folders)
    {
        texts.emplace_back(folder.GetString());
    }
    return texts;
}

std::string DiscoveryFakesFolder()
{
    return std::filesystem::path(MV_TEST_VST2_BUNDLE).parent_path().string();
}

struct CDiscoveryListed
{
    std::string file;
    std::string name;
    std::int32_t uniqueID;
    bool operator==(const CDiscoveryListed&) const = default;
};

std::vector<CDiscoveryListed> DiscoveryWalk(CVSTPluginIterator& iterator)
{
    std::vector<CDiscoveryListed> listed;
    for (iterator.Start(); !iterator.IsEnd(); iterator.Next())
    {
        const auto& factory = static_cast<const CVSTPluginPropertyValueFactory&>(iterator.GetCurrent());
        listed.push_back({std::filesystem::path(factory.GetPath().GetString()).filename().string(),
                          factory.GetName(), factory.GetUniqueID()});
    }
    iterator.Finish();
    return listed;
}

// The VST path preference's folders come first, then those of VST_PATH not listed yet; without a
// preference, the default folder takes its place; without VST_PATH nothing is added.
TEST(RealVSTModuleDiscoveryTest, FoldersAreThePreferencesThenThoseOfVSTPath)
{
    const struct
    {
        const char* what;
        const char* preference;
        std::optional<std::string> variable;
        std::vector<std::string> folders;
    } cases[] = {
        {"preference and VST_PATH",
         "/A;/B",
         "/B::/usr/lib/vst:/usr/lib/lxvst/",
         {"/A", "/B", "/usr/lib/vst", "/usr/lib/lxvst"}},
        {"preference only", "/A;;/B", std::nullopt, {"/A", "/B"}},
        {"empty preference, VST_PATH", "", "/usr/lib/vst", {"/usr/lib/vst"}},
        {"empty VST_PATH", "/A", "", {"/A"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CScopedEnvironment environment{{{"VST_PATH", c.variable}}};
        EXPECT_EQ(DiscoveryFolderTexts(Audio::VSTHost::GetVSTPluginFolders(c.preference)), c.folders);
    }
    CScopedEnvironment unset{{{"VST_PATH", std::nullopt}}};
    const std::vector<std::string> defaults =
        DiscoveryFolderTexts(Audio::VSTHost::GetVSTPluginFolders(nullptr));
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_NE(defaults[0].find("/Library/Audio/Plug-ins/VST"), std::string::npos) << defaults[0];
}

// Through VST_PATH the iterator lists the real effects of a folder beside our bundles, module after
// module, each one's plug-ins as it offers them; what the loader refuses is not listed (a module of
// another identity version, the LSP core library beside its effects), and every factory loads its
// plug-in into a slot. The folder holds links to the Dragonfly package's modules, as a user's own
// folder may: the iterator loads whatever it lists, and the modules other packages put into
// /usr/lib/lxvst are not ours to run.
TEST(RealVSTModuleDiscoveryTest, TheIteratorListsRealEffectsBesideOurBundles)
{
    MV_SKIP_WITHOUT_REAL_EFFECT(RealEffects::kDragonflyRoomReverb);
    const std::vector<std::string> modules = RealEffects::PackageModulesIn(RealEffects::kDragonflyFolder);
    if (modules.empty())
    {
        GTEST_SKIP() << RealEffects::NotInstalledLine(RealEffects::kDragonflyFolder);
    }
    TemporaryFolder links;
    for (const std::string& module : modules)
    {
        std::filesystem::create_symlink(module, links / std::filesystem::path(module).filename().string());
    }
    CScopedEnvironment environment{{{"VST_PATH", DiscoveryFakesFolder() + ":" + links.Path()}}};
    CVSTPluginIterator iterator(Audio::VSTHost::GetVSTPluginFolders(nullptr));
    const std::vector<CDiscoveryListed> listed = DiscoveryWalk(iterator);
    const std::int32_t sub = static_cast<std::int32_t>(MvTestVST2::kShellFirstSubID);
    const std::vector<CDiscoveryListed> ours = {
        {"MvTestVST2.vst", "MvTestVST2", 0},           {"MvTestVST2Foreign.vst", "MvTestVST2", 0},
        {"MvTestVST2Main.vst", "MvTestVST2", 0},       {"MvTestVST2Shell.vst", "Shell One", sub},
        {"MvTestVST2Shell.vst", "Shell Two", sub + 1}, {"MvTestVST2Shell.vst", "Shell Three", sub + 2},
    };
    ASSERT_GE(listed.size(), ours.size());
    EXPECT_EQ(std::vector<CDiscoveryListed>(listed.begin(), listed.begin() + ours.size()), ours);
    const auto room =
        std::find_if(listed.begin(), listed.end(),
                     [](const CDiscoveryListed& item) { return item.file == "DragonflyRoomReverb-vst.so"; });
    ASSERT_NE(room, listed.end());
    EXPECT_EQ(room->name, "Dragonfly Room Reverb");
    EXPECT_EQ(room->uniqueID, 0);
    EXPECT_EQ(listed.size(),
              ours.size() + Audio::VSTHost::ListVSTModules({Core::CFilePath(links.Path().c_str())}).size());

    CVSTPluginPropertyValueFactory factory(room->name.c_str(), RealEffects::kDragonflyRoomReverb.path, 0);
    std::unique_ptr<IAudioPluginPropertyValue> value(factory.CreateValue());
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(value->GetPluginName(), "Dragonfly Room Reverb");
}

TEST(RealVSTModuleDiscoveryTest, TheLSPCoreLibraryIsNotListedAsAnEffect)
{
    MV_SKIP_WITHOUT_REAL_EFFECT(RealEffects::kCompressorMono);
    const std::string folder =
        std::filesystem::path(RealEffects::kCompressorMono.path).parent_path().string();
    std::vector<std::string> names;
    for (const Core::CCharString& module : Audio::VSTHost::ListVSTModules({Core::CFilePath(folder.c_str())}))
    {
        names.push_back(std::filesystem::path(module.GetString()).filename().string());
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "compressor-mono.so"), names.end());
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind("lsp-plugins-", 0) == 0)
        {
            EXPECT_EQ(std::find(names.begin(), names.end(), name), names.end()) << name << " is listed";
        }
    }
}

// A slot holding a real effect outside the default folder stores the module's absolute path with its
// extension, and a fresh slot finds it again there; a slot whose module moved is relocated to it as a
// bundle is, and refuses a module of another effect.
TEST(RealVSTModuleDiscoveryTest, ASlotStoresTheAbsolutePathAndIsRelocated)
{
    MV_SKIP_WITHOUT_REAL_EFFECT(RealEffects::kMaGigaverb);
    MV_SKIP_WITHOUT_REAL_EFFECT(RealEffects::kThreeBandEQ);
    CVSTPluginPropertyValue slot;
    ASSERT_TRUE(slot.LoadPlugin(RealEffects::kMaGigaverb.path, 0));
    const std::int32_t uniqueID = slot.GetUniqueID();
    CMemDataObject stored;
    ASSERT_TRUE(slot.Serialize(stored));
    char* path = nullptr;
    ASSERT_TRUE(stored.ReadString("path", path));
    std::unique_ptr<char[]> owned(path);
    EXPECT_STREQ(path, RealEffects::kMaGigaverb.path);

    CVSTPluginPropertyValue restored;
    ASSERT_TRUE(restored.DeSerialize(stored));
    ASSERT_NE(restored.GetPluginItem(), nullptr);
    EXPECT_EQ(restored.GetUniqueID(), uniqueID);
    EXPECT_STREQ(restored.GetPluginName(), "MaGigaverb");

    TemporaryFolder folder;
    CMemDataObject moved;
    moved.WriteString("type", "vst");
    moved.WriteString("path", (folder / "Gone/MaGigaverb-vst.so").c_str());
    moved.WriteInt("pluginID", uniqueID);
    moved.WriteBool("savedState", false);
    moved.WriteString("pluginName", "MaGigaverb");
    CVSTPluginPropertyValue missing;
    missing.DeSerialize(moved);
    EXPECT_EQ(missing.GetPluginItem(), nullptr);
    EXPECT_STREQ(missing.GetPluginName(), "MaGigaverb");

    EXPECT_FALSE(missing.RelocatePlugin(RealEffects::kThreeBandEQ.path));
    EXPECT_EQ(missing.GetPluginItem(), nullptr);
    ASSERT_TRUE(missing.RelocatePlugin(RealEffects::kMaGigaverb.path));
    ASSERT_NE(missing.GetPluginItem(), nullptr);
    EXPECT_EQ(missing.GetUniqueID(), uniqueID);
}

} // namespace
} // namespace Morvane::Tests
