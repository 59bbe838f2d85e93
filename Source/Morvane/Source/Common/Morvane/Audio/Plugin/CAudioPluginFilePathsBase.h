/*
 * Stores the plug-in's paths as strings and hands them out as plain character pointers, leaving a
 * derived class to decide their values.
 */
#pragma once

#include "Morvane/Audio/Plugin/IAudioPluginDataPath.h"
#include "Morvane/Core/CCharString.h"

namespace Morvane::Audio::Plugin
{

// The sixteen paths of IAudioPluginDataPath as strings, all empty until a derived class fills them.
class CAudioPluginFilePathsBase : public virtual IAudioPluginDataPath
{
public:
    CAudioPluginFilePathsBase() = default;
    // Not copyable, so the pointers given out belong to one object.
    CAudioPluginFilePathsBase(const CAudioPluginFilePathsBase&) = delete;
    CAudioPluginFilePathsBase& operator=(const CAudioPluginFilePathsBase&) = delete;
    ~CAudioPluginFilePathsBase() override = default;

    // This getter and those below return a pointer into the member string, not a copy. It is good
    // only while this object lives and the string is unchanged, so a derived class should fill the
    // strings during its construction, as CAudioPluginDllFilePaths does.
    const char* GetModelFilePath() const override { return m_ModelFile; }
    const char* GetSharedModelFilePath() const override { return m_SharedModelFile; }
    const char* GetGlobalModelFilePath() const override { return m_GlobalModelFile; }
    const char* GetManualFilePath() const override { return m_ManualFile; }
    const char* GetAboutFilePath() const override { return m_AboutFile; }
    const char* GetDefaultSkinFilePath() const override { return m_DefaultSkinFile; }
    const char* GetFactoryDataFolder() const override { return m_FactoryDataFolder; }
    const char* GetFactoryPresetsFolder() const override { return m_FactoryPresetsFolder; }
    const char* GetFactorySkinsFolder() const override { return m_FactorySkinsFolder; }
    const char* GetLegalFolder() const override { return m_LegalFolder; }
    const char* GetGlobalPreferencesFilePath() const override { return m_GlobalPreferencesFile; }
    const char* GetPreferencesFolder() const override { return m_PreferencesFolder; }
    const char* GetUserDataFolder() const override { return m_UserDataFolder; }
    const char* GetUserPresetsFolder() const override { return m_UserPresetsFolder; }
    const char* GetUserSkinsFolder() const override { return m_UserSkinsFolder; }
    const char* GetPluginIdentifier() const override { return m_PluginIdentifier; }

protected:
    Core::CCharString m_ModelFile;
    Core::CCharString m_SharedModelFile;
    Core::CCharString m_GlobalModelFile;
    Core::CCharString m_ManualFile;
    Core::CCharString m_AboutFile;
    Core::CCharString m_DefaultSkinFile;
    Core::CCharString m_FactorySkinsFolder;
    Core::CCharString m_FactoryPresetsFolder;
    // CAudioPluginDllFilePaths stores this folder just as it was found, whereas it normalises the
    // other folders and ends them with a slash.
    Core::CCharString m_FactoryDataFolder;
    Core::CCharString m_LegalFolder;
    // Empty when no preferences folder is known; CAudioPluginDefaultSettings then neither loads
    // nor saves.
    Core::CCharString m_GlobalPreferencesFile;
    Core::CCharString m_PreferencesFolder;
    Core::CCharString m_UserDataFolder;
    Core::CCharString m_UserPresetsFolder;
    Core::CCharString m_UserSkinsFolder;
    // Not a path: CAudioPluginDllFilePaths joins the maker, package and variant names here.
    Core::CCharString m_PluginIdentifier;
};

} // namespace Morvane::Audio::Plugin
