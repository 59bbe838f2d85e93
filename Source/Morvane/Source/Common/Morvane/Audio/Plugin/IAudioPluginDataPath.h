#pragma once

namespace Morvane::Audio::Plugin
{

// The plug-in's file and folder paths: the factory data shipped beside its executable, the user's
// preferences and the user's own presets and skins. Every path is owned by the object, never null
// and empty when unset; folders end with "/", except the factory data folder itself. Fixed at
// construction, so any thread may read them.
class IAudioPluginDataPath
{
public:
    virtual const char* GetModelFilePath() const = 0;
    virtual const char* GetSharedModelFilePath() const = 0;
    virtual const char* GetGlobalModelFilePath() const = 0;
    virtual const char* GetManualFilePath() const = 0;
    virtual const char* GetAboutFilePath() const = 0;
    virtual const char* GetDefaultSkinFilePath() const = 0;
    virtual const char* GetFactoryDataFolder() const = 0;
    virtual const char* GetFactoryPresetsFolder() const = 0;
    virtual const char* GetFactorySkinsFolder() const = 0;
    virtual const char* GetLegalFolder() const = 0;
    virtual const char* GetGlobalPreferencesFilePath() const = 0;
    virtual const char* GetPreferencesFolder() const = 0;
    virtual const char* GetUserDataFolder() const = 0;
    virtual const char* GetUserPresetsFolder() const = 0;
    virtual const char* GetUserSkinsFolder() const = 0;
    // Maker, package and variant names joined by "_".
    virtual const char* GetPluginIdentifier() const = 0;
    virtual ~IAudioPluginDataPath() = default;
};

} // namespace Morvane::Audio::Plugin
