#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/PathList.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Morvane::Audio::PluginHost::detail
{

// Which hosted plug-in modules a slot read from a stream may open. States, presets, pasted slots and
// slot files are what users share, and the module path they store chooses native code that runs in
// the host: only modules the user keeps are opened, those lying in one of the user's plug-in folders
// of their format (each format names its own) or picked by the user in a plug-in dialog, which the
// user's preferences remember. Paths are judged where they really are on disk, symbolic links and
// ".." resolved, so that a link into a plug-in folder or out of one counts where it leads. The slot
// values ask IsUserModule before they open a module a stream named; the plug-in menu remembers the
// modules the user picks.
//
// Threads: any thread; nothing is shared in memory. The remembered picks are a file of the user's
// preferences, read whole at each check and replaced atomically at each new pick.

// The end of the line that names a refused module.
inline constexpr const char* kNotInUserFoldersText = ": not in your plug-in folders";
// Where the picks are remembered, under the user's preferences folder: one resolved path a line,
// oldest first. At most kMaxUserModules are kept (the oldest go first), and a file larger than
// kMaxUserModulesFileSize is read only up to that size.
inline constexpr const char* kUserModulesFolder = "Quendrix Audio";
inline constexpr const char* kUserModulesFileName = "Hosted Plug-In Modules.txt";
inline constexpr std::size_t kMaxUserModules = 1024;
inline constexpr std::size_t kMaxUserModulesFileSize = std::size_t{1} << 20;

// True when the module lies in one of the folders or is one the user picked, and when nothing is at
// the path at all (nothing can be opened; the format's loader says what is missing). Otherwise false,
// and reason (when given) receives the path followed by kNotInUserFoldersText.
bool IsUserModule(const char* modulePath, const Core::TPathList& folders, Core::CCharString* reason);

// Remembers a module the user picked by hand as one of the user's. False, with one line naming the
// file in reason (when given), when the module cannot be resolved or the preferences not written.
bool RememberUserModule(const char* modulePath, Core::CCharString* reason);

// The file of the user's preferences that holds the picks; empty without a preferences folder.
Core::CCharString UserModulesFile();

// The resolved paths the user picked, oldest first; empty when the file is missing or unreadable.
std::vector<std::string> ReadUserModules();

// The folder name inside the user's home (".vst"); empty without a home folder.
Core::CFilePath UserHomeSubfolder(const char* name);

} // namespace Morvane::Audio::PluginHost::detail
