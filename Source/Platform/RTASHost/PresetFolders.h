#pragma once

// Where a plug-in keeps its factory data and the user's files, by the platform's folder rules
// (MV_PLATFORM_HOME roots them all, else the XDG folders and the home folder), and the presets those
// folders hold, in the order and banks in which the plug-in's presets manager lists them and a MIDI
// program change selects them. The host boundary offers no query of the plug-in's presets, so the
// host reads the same folders by the same rules. Used on one thread.

#include <string>
#include <vector>

namespace MvPlatform
{

struct SPlugInFolders
{
    std::string factoryPresets; // <factory data folder>/Presets
    std::string userPresets;    // <Documents>/<maker>/<package>/<variant>/Presets
    std::string preferences;    // <Library>/Preferences/<maker>/<executable name>, holding global.pref
    std::string documents;      // the user's Documents folder
    std::string library;        // the user's Library folder
};

// The folders of the plug-in image at imagePath, made by maker, in its variant ("Stereo", "Mono");
// the user's folder is the one the plug-in made under the maker's Documents folder for the variant.
SPlugInFolders FindPlugInFolders(const std::string& imagePath, const std::string& maker,
                                 const std::string& variant);

struct SPresetEntry
{
    int bank;    // 0 for the factory presets, 1 and up for the user's banks
    int program; // the preset's place in its bank, from 0
    std::string name;
    std::string path;
};

struct SPresetList
{
    std::vector<SPresetEntry> presets; // factory presets first, then the user's, bank by bank
    int defaultPreset = -1;            // the index of the default preset in presets, or -1
    int userBanks = 0;
};

SPresetList ListPresets(const SPlugInFolders& folders);

class CPlugInLibrary;

// The folders of an opened plug-in's first effect type, whose variant follows its output channels.
// The user's presets folder is found once an instance was made, which creates the user's folders;
// the others at any time.
SPlugInFolders FindPlugInFolders(CPlugInLibrary& library);

} // namespace MvPlatform
