#pragma once

#include "Morvane/Audio/Plugin/CAudioPluginFilePathsBase.h"
#include "Morvane/Audio/Plugin/PluginFolders.h"
#include "Morvane/DataModel/IPackageInfo.h"

namespace Morvane::Audio::Plugin
{

// The file paths of a plug-in deliverable, derived from its package information and the location
// of its executable. Construction creates the user folders (preferences, user data, its "Presets"
// and "Skins"), so a first run leaves that empty tree; folders inside the factory data are never
// created. The maker defaults to kDefaultMakerName; without package information the package and
// variant names are empty.
class CAudioPluginDllFilePaths : public CAudioPluginFilePathsBase
{
public:
    static constexpr const char* kDefaultMakerName = "Quendrix Audio";

    // From the running system: the plug-in's own image and the platform's folders.
    explicit CAudioPluginDllFilePaths(const IPackageInfo* packageInfo);
    CAudioPluginDllFilePaths(const IPackageInfo* packageInfo, const CPluginLocations& locations);
    ~CAudioPluginDllFilePaths() override = default;

private:
    void Build(const IPackageInfo* packageInfo, const CPluginLocations& locations);
};

} // namespace Morvane::Audio::Plugin
