#include "Platform/RTASHost/PresetFolders.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace MvPlatform;

namespace
{

std::string Describe(const SPresetList& list)
{
    std::string text;
    for (size_t i = 0; i < list.presets.size(); ++i)
    {
        const SPresetEntry& entry = list.presets[i];
        text += std::to_string(entry.bank) + ":" + std::to_string(entry.program) + " " + entry.name +
                (static_cast<int>(i) == list.defaultPreset ? "*" : "") + "\n";
    }
    return text;
}

} // namespace

// The banks a program change selects from: the factory presets are bank 0; each user sub-folder is a
// bank, an empty one too, and the files at the top of the user folder one more bank after them.
TEST(RTASHostPresetFolders, ListsPresetsInTheBanksOfAProgramChange)
{
    Morvane::Tests::TemporaryFolder folder;
    for (const char* file : {"factory/Warm.preset", "factory/Default.preset", "factory/Bright.preset",
                             "factory/Notes.txt", "user/A/two.preset", "user/A/one.preset", "user/top.preset",
                             "user/Loud.PRESET", "user/A/Default.preset"})
        folder.WriteFile(file, "<Preset/>");
    std::filesystem::create_directories(folder / "user/B");
    const SPlugInFolders folders{folder / "factory", folder / "user", "", "", ""};

    const SPresetList list = ListPresets(folders);
    EXPECT_EQ("0:0 Bright\n0:1 Default*\n0:2 Warm\n"
              "1:0 Default\n1:1 one\n1:2 two\n"
              "3:0 top\n",
              Describe(list));
    EXPECT_EQ(3, list.userBanks);

    // A top-level user "Default" is the default preset, before the factory one.
    folder.WriteFile("user/Default.preset", "<Preset/>");
    EXPECT_EQ("3:0 Default",
              [&]
              {
                  const SPresetList again = ListPresets(folders);
                  const SPresetEntry& entry = again.presets[static_cast<size_t>(again.defaultPreset)];
                  return std::to_string(entry.bank) + ":" + std::to_string(entry.program) + " " + entry.name;
              }());

    EXPECT_TRUE(ListPresets(SPlugInFolders{folder / "none", folder / "none", "", "", ""}).presets.empty());
}
