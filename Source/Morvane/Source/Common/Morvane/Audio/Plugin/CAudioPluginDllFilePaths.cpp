/*
 * Works out where a plug-in's factory data, user data and preferences lie, and stores the results
 * in the strings of the base class. Both constructors run Build once, with locations taken from
 * the system or given by the caller. Factory paths hang off the executable's data folder; user
 * paths combine a platform folder with the maker and a product name.
 */
#include "Morvane/Audio/Plugin/CAudioPluginDllFilePaths.h"

#include "Morvane/Core/CFilePath.h"

namespace Morvane::Audio::Plugin
{

using Core::CCharString;
using Core::CFilePath;

namespace
{

CCharString Joined(const char* folder, const char* name)
{
    CCharString path(folder);
    CFilePath::Append(path, name);
    return path;
}

CCharString Joined(const char* folder, const char* name, const char* leaf)
{
    CCharString path = Joined(folder, name);
    CFilePath::Append(path, leaf);
    return path;
}

// Normalised with one trailing "/"; the empty path stays empty.
CCharString AsFolder(CCharString path)
{
    // An empty path means that no folder is known; a slash added to it could turn it into the root
    // folder.
    if (path.GetLength() == 0)
    {
        return path;
    }
    CFilePath::Normalize(path);
    CFilePath::AddTrailingSlash(path);
    return path;
}

} // namespace

CAudioPluginDllFilePaths::CAudioPluginDllFilePaths(const IPackageInfo* packageInfo)
{
    Build(packageInfo, CPluginLocations::FromSystem());
}

CAudioPluginDllFilePaths::CAudioPluginDllFilePaths(const IPackageInfo* packageInfo,
                                                   const CPluginLocations& locations)
{
    Build(packageInfo, locations);
}

void CAudioPluginDllFilePaths::Build(const IPackageInfo* packageInfo, const CPluginLocations& locations)
{
    const CCharString executableName = GetExecutableName(locations.m_PluginExecutable);
    const CCharString data = CCharString(GetDataFolderOfExecutable(locations.m_PluginExecutable), true);
    m_FactoryDataFolder = data;

    CCharString maker(kDefaultMakerName);
    // The package information may be null, but a maker name it returns may not, as its first
    // character is read here.
    if (packageInfo != nullptr && packageInfo->GetMakerName()[0] != '\0')
    {
        maker = packageInfo->GetMakerName();
    }
    const CCharString preferences =
        CCharString(BuildFolderPath(locations.m_UserPreferencesFolder, maker, executableName), true);

    m_ModelFile = Joined(data, "Model", "model.model");
    m_SharedModelFile = Joined(data, "Model", "shared.model");
    m_GlobalModelFile = Joined(data, "Model", "global.model");
    m_ManualFile = Joined(data, "manual.pdf");
    m_AboutFile = Joined(data, "About", "about.xml");
    m_LegalFolder = AsFolder(Joined(data, "Legal"));
    m_FactorySkinsFolder = AsFolder(Joined(data, "Skins"));
    m_DefaultSkinFile = Joined(m_FactorySkinsFolder, "default.xml");
    m_FactoryPresetsFolder = AsFolder(Joined(data, "Presets"));

    const CCharString package(packageInfo != nullptr ? packageInfo->GetPackageName() : "");
    const CCharString variant(packageInfo != nullptr ? packageInfo->GetVariantName() : "");
    // User data is filed under the package name and falls back to the executable's name, whereas
    // preferences use the executable's name in either case.
    const CCharString userBase = CCharString(
        BuildFolderPath(locations.m_UserDocumentsFolder, maker,
                        package.GetLength() > 0 ? package.GetString() : executableName.GetString()),
        true);
    // Without a base the three user folders stay empty and none is created.
    if (userBase.GetLength() > 0)
    {
        m_UserDataFolder = AsFolder(Joined(userBase, variant));
        CFilePath::CreateFolders(m_UserDataFolder);
        m_UserSkinsFolder = AsFolder(Joined(m_UserDataFolder, "Skins"));
        CFilePath::CreateFolders(m_UserSkinsFolder);
        m_UserPresetsFolder = AsFolder(Joined(m_UserDataFolder, "Presets"));
        CFilePath::CreateFolders(m_UserPresetsFolder);
    }

    // Both separators are written even around empty names: maker "A", package "B" and variant "C"
    // give "A_B_C", while without package information the default maker is followed by "__".
    m_PluginIdentifier = maker;
    m_PluginIdentifier.Append("_");
    m_PluginIdentifier.Append(package);
    m_PluginIdentifier.Append("_");
    m_PluginIdentifier.Append(variant);

    // Without a preferences folder there is no preferences file either, rather than a relative
    // "global.pref" in whatever the current folder is.
    if (preferences.GetLength() > 0)
    {
        m_GlobalPreferencesFile = Joined(preferences, "global.pref");
        m_PreferencesFolder = AsFolder(preferences);
    }
}

} // namespace Morvane::Audio::Plugin
