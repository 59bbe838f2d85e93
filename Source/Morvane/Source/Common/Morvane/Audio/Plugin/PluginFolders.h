#pragma once

// Where the plug-in's files lie: the factory data folder beside its executable (inside the bundle's
// "Resources" folder when the executable sits in "Contents/MacOS"), and folders under the user's and
// the machine's preferences and documents folders, named after a maker and the plug-in's or the
// host's executable. Every function returns a new array-new text that the caller deletes with
// delete[]; the folder-building ones also create each folder they name (mode 0700), ignoring
// failures. A missing root folder gives the empty text and creates nothing.

#include "Morvane/Core/CCharString.h"

namespace Morvane::Audio::Plugin
{

// What the folders are derived from: the plug-in's and the host's executable files and the three
// platform root folders. Taken from the running system, or given directly by tests and tools.
class CPluginLocations
{
public:
    CPluginLocations(const char* pluginExecutable, const char* hostExecutable,
                     const char* userPreferencesFolder, const char* userDocumentsFolder,
                     const char* sharedPreferencesFolder);
    // The image holding the plug-in's code, the process's executable and the platform's folders.
    static CPluginLocations FromSystem();

    Core::CCharString m_PluginExecutable;
    Core::CCharString m_HostExecutable;
    Core::CCharString m_UserPreferencesFolder;
    Core::CCharString m_UserDocumentsFolder;
    Core::CCharString m_SharedPreferencesFolder;
};

// The base, then the base joined with the sub-folder (skipped when null or empty), then that joined
// with the leaf; each level is created in turn, the base first (with its missing parents).
char* BuildFolderPath(const char* base, const char* subFolder, const char* leaf);

// Under the user's preferences folder.
char* GetUserPreferencesSubFolder(const char* subFolder, const char* leaf);
// The leaf is the host's executable name without extension.
char* GetUserPreferencesHostFolder(const char* subFolder);
// The leaf is the plug-in's executable name without extension.
char* GetUserPreferencesPluginFolder(const char* subFolder);

// The same under the user's documents folder.
char* GetUserDocumentsSubFolder(const char* subFolder, const char* leaf);
char* GetUserDocumentsHostFolder(const char* subFolder);
char* GetUserDocumentsPluginFolder(const char* subFolder);

// The same under the machine-wide preferences folder.
char* GetSharedPreferencesSubFolder(const char* subFolder, const char* leaf);
char* GetSharedPreferencesHostFolder(const char* subFolder);
char* GetSharedPreferencesPluginFolder(const char* subFolder);

// The factory data folder of an executable at path P named N (plus extension): X/Contents/Resources/
// "N data" for P = X/Contents/MacOS/N.ext, else "N data" beside P. Both folder names compare exactly.
// Nothing is created.
char* GetDataFolderOfExecutable(const char* executablePath);
// The factory data folders of the plug-in's and of the host's executable.
char* GetPluginDataFolder();
char* GetHostDataFolder();
// The bundle joined with "Contents", "Resources" and its name without extension followed by " data".
char* GetBundleDataFolder(const char* bundlePath);
// The file's folder joined with its name without extension followed by " data".
char* GetDataFolderNextTo(const char* filePath);

// The file name of a path without its extension; empty for a path without a name.
Core::CCharString GetExecutableName(const char* executablePath);

} // namespace Morvane::Audio::Plugin
