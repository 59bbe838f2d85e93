/*
 * Computes two families of paths. Folders under a platform root run through SubFolder into
 * BuildFolderPath, which creates them level by level; the host and plug-in variants differ only in
 * the executable name they pass as the leaf. Data folders are only computed, from an executable, a
 * bundle or a file path, and end in the name that DataFolderName builds. Either way the path is
 * put together in a local object and leaves as a copy made by CreateCopy.
 */
#include "Morvane/Audio/Plugin/PluginFolders.h"

#include "Morvane/Core/CFilePath.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtilsFileSystem.h"
#include "Morvane/System/CCodeModule.h"

#include <memory>

namespace Morvane::Audio::Plugin
{

using Core::CCharString;
using Core::CFilePath;

namespace
{

// The system's folder, or empty when it has none.
CCharString SystemFolder(void (*getter)(char**))
{
    // Starts as null, so that a getter that stores nothing still leaves a defined value.
    char* path = nullptr;
    getter(&path);
    return CCharString(path, true);
}

// The address looked up belongs to a function in this file, which ties the answer to this image
// and not to the process's executable. It is looked up once, at the first call, and later calls
// return the same text.
const CCharString& PluginExecutable()
{
    // The executable that holds this code is the plug-in itself: the framework is linked into it.
    static const CCharString path(
        System::CCodeModule::OfAddress(reinterpret_cast<const void*>(&GetPluginDataFolder)).GetPath());
    return path;
}

CCharString HostExecutable()
{
    return CCharString(System::CCodeModule::OfHost().GetPath());
}

// The data folder name of an executable or bundle: its name without extension and " data".
CCharString DataFolderName(const char* path)
{
    // "/A/Tone.dylib" gives "Tone", and with the suffix "Tone data".
    CCharString name = GetExecutableName(path);
    name.Append(" data");
    return name;
}

CCharString LastComponent(const CCharString& path)
{
    return CCharString(CFilePath::GetFileName(path), true);
}

} // namespace

CPluginLocations::CPluginLocations(const char* pluginExecutable, const char* hostExecutable,
                                   const char* userPreferencesFolder, const char* userDocumentsFolder,
                                   const char* sharedPreferencesFolder)
    : m_PluginExecutable(pluginExecutable), m_HostExecutable(hostExecutable),
      m_UserPreferencesFolder(userPreferencesFolder), m_UserDocumentsFolder(userDocumentsFolder),
      m_SharedPreferencesFolder(sharedPreferencesFolder)
{
}

CPluginLocations CPluginLocations::FromSystem()
{
    return CPluginLocations(PluginExecutable(), HostExecutable(),
                            SystemFolder(&GUI::OSXGUIUtils::GetUserPreferencesFolder),
                            SystemFolder(&GUI::OSXGUIUtils::GetUserDocumentsFolder),
                            SystemFolder(&GUI::OSXGUIUtils::GetSharedPreferencesFolder));
}

CCharString GetExecutableName(const char* executablePath)
{
    return CCharString(CFilePath::GetFileNameWithoutExtension(executablePath), true);
}

char* BuildFolderPath(const char* base, const char* subFolder, const char* leaf)
{
    // Without a base every level would be relative to whatever the current folder is.
    if (base == nullptr || base[0] == '\0')
    {
        return CCharString().CreateCopy();
    }
    CFilePath path(base);
    // The platform's root may be missing on a fresh system (the preferences folder inside the
    // configuration folder), so the base comes with its parents.
    CFilePath::CreateFolders(path);
    // A null or empty level is skipped and does not end the path: base "/P", sub-folder "" and
    // leaf "Host" give "/P/Host".
    for (const char* level : {subFolder, leaf})
    {
        if (level != nullptr && level[0] != '\0')
        {
            path.Append(level);
            // Created before the next level is appended, because a folder's parent has to exist
            // first. The result is not looked at, so the caller gets the full path even when a
            // folder could not be made.
            CFilePath::CreateFolder(path);
        }
    }
    return path.CreateCopy();
}

namespace
{

using FolderGetter = void (*)(char**);

char* SubFolder(FolderGetter root, const char* subFolder, const char* leaf)
{
    // The temporary root text lives until BuildFolderPath returns, so passing its pointer is
    // enough. A platform without this root gives an empty base, and with it an empty result.
    return BuildFolderPath(SystemFolder(root), subFolder, leaf);
}

char* HostFolder(FolderGetter root, const char* subFolder)
{
    // With the host's name as the leaf, one plug-in running in two differently named hosts gets
    // two folders below the same sub-folder.
    return SubFolder(root, subFolder, GetExecutableName(HostExecutable()));
}

char* PluginFolder(FolderGetter root, const char* subFolder)
{
    return SubFolder(root, subFolder, GetExecutableName(PluginExecutable()));
}

} // namespace

char* GetUserPreferencesSubFolder(const char* subFolder, const char* leaf)
{
    return SubFolder(&GUI::OSXGUIUtils::GetUserPreferencesFolder, subFolder, leaf);
}

char* GetUserPreferencesHostFolder(const char* subFolder)
{
    return HostFolder(&GUI::OSXGUIUtils::GetUserPreferencesFolder, subFolder);
}

char* GetUserPreferencesPluginFolder(const char* subFolder)
{
    return PluginFolder(&GUI::OSXGUIUtils::GetUserPreferencesFolder, subFolder);
}

char* GetUserDocumentsSubFolder(const char* subFolder, const char* leaf)
{
    return SubFolder(&GUI::OSXGUIUtils::GetUserDocumentsFolder, subFolder, leaf);
}

char* GetUserDocumentsHostFolder(const char* subFolder)
{
    return HostFolder(&GUI::OSXGUIUtils::GetUserDocumentsFolder, subFolder);
}

char* GetUserDocumentsPluginFolder(const char* subFolder)
{
    return PluginFolder(&GUI::OSXGUIUtils::GetUserDocumentsFolder, subFolder);
}

char* GetSharedPreferencesSubFolder(const char* subFolder, const char* leaf)
{
    return SubFolder(&GUI::OSXGUIUtils::GetSharedPreferencesFolder, subFolder, leaf);
}

char* GetSharedPreferencesHostFolder(const char* subFolder)
{
    return HostFolder(&GUI::OSXGUIUtils::GetSharedPreferencesFolder, subFolder);
}

char* GetSharedPreferencesPluginFolder(const char* subFolder)
{
    return PluginFolder(&GUI::OSXGUIUtils::GetSharedPreferencesFolder, subFolder);
}

char* GetDataFolderOfExecutable(const char* executablePath)
{
    // The answer for an executable outside a bundle; it is replaced below only when both bundle
    // folder names match.
    CFilePath folder(CFilePath::GetFolder(executablePath), true);
    CFilePath path(executablePath);
    path.RemoveLastComponent();
    if (LastComponent(path) == "MacOS")
    {
        // Shortens only the working path. For "/P/MacOS/T" the next test fails on "P", and the
        // folder is still "/P/MacOS", giving "/P/MacOS/T data".
        path.RemoveLastComponent();
        if (LastComponent(path) == "Contents")
        {
            // For "/P/T.vst3/Contents/MacOS/T" the working path is now "/P/T.vst3/Contents", so
            // the result is "/P/T.vst3/Contents/Resources/T data".
            folder = path;
            folder.Append("Resources");
        }
    }
    folder.Append(DataFolderName(executablePath));
    return folder.CreateCopy();
}

char* GetPluginDataFolder()
{
    return GetDataFolderOfExecutable(PluginExecutable());
}

char* GetHostDataFolder()
{
    return GetDataFolderOfExecutable(HostExecutable());
}

char* GetBundleDataFolder(const char* bundlePath)
{
    // Works from the text alone, without looking whether the bundle exists: "/P/T.vst3" gives
    // "/P/T.vst3/Contents/Resources/T data".
    CFilePath folder(bundlePath);
    folder.Append("Contents");
    folder.Append("Resources");
    folder.Append(DataFolderName(bundlePath));
    return folder.CreateCopy();
}

char* GetDataFolderNextTo(const char* filePath)
{
    // "/A/B/Tone.xml" gives "/A/B/Tone data"; the bundle layout is not considered here, unlike in
    // GetDataFolderOfExecutable.
    CFilePath folder(CFilePath::GetFolder(filePath), true);
    folder.Append(DataFolderName(filePath));
    return folder.CreateCopy();
}

} // namespace Morvane::Audio::Plugin
