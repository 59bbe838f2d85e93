#pragma once

// The scan of the MV_PLATFORM_AU_PATH folders for component bundles; not for callers. The registry
// runs it and registers what it finds.

#include "Platform/AudioUnit/AUComponent.h"

#include <string>
#include <vector>

namespace MvPlatform::detail
{

struct ScannedComponent
{
    AudioComponentDescription description;
    std::string name;
    AudioComponentFactoryFunction factory;
    std::string bundle;
};

struct BundleScanResult
{
    std::vector<ScannedComponent> components;
    std::vector<World::AURefusedBundle> refused;
};

// Examines the entries of each folder in name order. A ".component" folder passes when its Info.plist
// is a dictionary whose "AudioComponents" entries each name a type, a subtype, a manufacturer and a
// factory, and its executable, read as a file before anything is loaded, is an ELF shared object of
// this machine that defines the Audio Unit module identity of the current version and every factory.
// Only then is it loaded, its identity compared once more in memory, and its factories looked up. A
// bundle that fails any step registers nothing and is refused with one line naming it; so is a shared
// object lying in the folder. Missing or empty folders are skipped; other files are not bundles and
// are ignored. The loaded bundles stay loaded for the life of the process.
BundleScanResult ScanAudioUnitFolders(const std::vector<std::string>& folders);

// The folders of a colon-separated search path, empty parts skipped.
std::vector<std::string> SplitSearchPath(const std::string& text);

} // namespace MvPlatform::detail
