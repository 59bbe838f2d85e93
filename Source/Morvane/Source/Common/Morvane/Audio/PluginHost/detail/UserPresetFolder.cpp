/*
 * Picks a starting folder for preset files, checking the disk afresh on each call.
 */
#include "Morvane/Audio/PluginHost/detail/UserPresetFolder.h"

#include "Morvane/Core/CFilePath.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtilsFileSystem.h"

namespace Morvane::Audio::PluginHost::detail
{

Core::CCharString DefaultUserPresetFolder()
{
    char* library = nullptr;
    GUI::OSXGUIUtils::GetUserLibraryFolder(&library);
    Core::CFilePath folder(library != nullptr ? library : "");
    delete[] library;
    folder.Append("Audio");
    folder.Append("Presets");
    if (!Core::CFilePath::Exists(folder.GetString()))
    {
        // Only one level is taken back, and the parent is not checked in turn, so the returned
        // folder may be missing too.
        folder.RemoveLastComponent();
    }
    return folder;
}

} // namespace Morvane::Audio::PluginHost::detail
