/*
 * Decides whether a module counts as the user's own and keeps the list of picked modules in a text
 * file. Remembering and checking both resolve the path first, so links and different spellings of
 * one file compare equal. A check tries the given folders and then the list, which is read from
 * disk afresh, so a module saved by RememberUserModule is found by the next check.
 */
#include "Morvane/Audio/PluginHost/detail/UserPluginModules.h"

#include "Morvane/Core/AtomicFileSave.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/Core/RegularFile.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtilsFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace Morvane::Audio::PluginHost::detail
{

namespace
{

// Where the path really is, or nothing when it cannot be resolved (it does not exist).
std::optional<std::string> ResolvedModulePath(const char* path)
{
    if (path == nullptr || path[0] == '\0')
    {
        return std::nullopt;
    }
    // Given a null buffer, realpath allocates the result with malloc, so it must go back through
    // free and not delete.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path, nullptr), &std::free);
    if (resolved == nullptr)
    {
        return std::nullopt;
    }
    return std::string(resolved.get());
}

// Whether the resolved path lies below the resolved folder; the folder itself is no module in it.
bool LiesInFolder(const std::string& path, const std::string& folder)
{
    // The root is the one resolved folder that ends in a slash, so the test below would fail for
    // it: with "/a" it would look for a slash at index 1 and find 'a'.
    if (folder == "/")
    {
        return path.size() > 1;
    }
    // The slash test keeps "/PluginsOld/x" from matching the folder "/Plugins". The size test
    // comes first so that the index is valid and something follows the slash.
    return path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

Core::CFilePath StandardSubfolder(void (*standardFolder)(char**), const char* name)
{
    char* base = nullptr;
    standardFolder(&base);
    Core::CFilePath folder(base != nullptr ? base : "");
    delete[] base;
    // An empty base stays empty, so callers can test for it; appending the name would give a path
    // relative to the current folder.
    if (folder.GetLength() == 0)
    {
        return folder;
    }
    folder.Append(name);
    return folder;
}

} // namespace

Core::CCharString UserModulesFile()
{
    Core::CFilePath file = StandardSubfolder(&GUI::OSXGUIUtils::GetUserPreferencesFolder, kUserModulesFolder);
    if (file.GetLength() > 0)
    {
        file.Append(kUserModulesFileName);
    }
    return file;
}

std::vector<std::string> ReadUserModules()
{
    std::vector<std::string> modules;
    const Core::CCharString path = UserModulesFile();
    std::FILE* file = path.GetLength() > 0 ? Core::OpenRegularFileForReading(path.GetString()) : nullptr;
    if (file == nullptr)
    {
        return modules;
    }
    std::string text(kMaxUserModulesFileSize, '\0');
    // Shrinks the text to the bytes really read, so no zero padding is parsed as a path. Content
    // past the size limit is not read.
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find('\n', start);
        // A last line without a line break still counts: in "/a\n/b" the second search finds
        // nothing, end becomes 5, and start becomes 6, which ends the loop.
        if (end == std::string::npos)
        {
            end = text.size();
        }
        // Only absolute paths count: whatever else a damaged or hand-edited file holds names nothing.
        if (end > start && text[start] == '/')
        {
            modules.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return modules;
}

bool IsUserModule(const char* modulePath, const Core::TPathList& folders, Core::CCharString* reason)
{
    struct stat status
    {
    };
    // lstat looks at a link itself, so a link whose target is gone gets past this test, then fails
    // to resolve and is refused below.
    if (modulePath == nullptr || ::lstat(modulePath, &status) != 0)
    {
        return true;
    }
    if (const std::optional<std::string> module = ResolvedModulePath(modulePath))
    {
        for (const Core::CFilePath& folder : folders)
        {
            // The folder is resolved like the module, since a folder reached through a link would
            // otherwise not match. One that does not exist is skipped.
            const std::optional<std::string> place = ResolvedModulePath(folder.GetString());
            if (place && LiesInFolder(*module, *place))
            {
                return true;
            }
        }
        const std::vector<std::string> picked = ReadUserModules();
        if (std::find(picked.begin(), picked.end(), *module) != picked.end())
        {
            return true;
        }
    }
    if (reason != nullptr)
    {
        *reason = modulePath;
        reason->Append(kNotInUserFoldersText);
    }
    return false;
}

bool RememberUserModule(const char* modulePath, Core::CCharString* reason)
{
    auto fail = [&](const std::string& text)
    {
        if (reason != nullptr)
        {
            *reason = text.c_str();
        }
        return false;
    };
    const std::optional<std::string> module = ResolvedModulePath(modulePath);
    if (!module)
    {
        return fail(std::string(modulePath != nullptr ? modulePath : "") + ": cannot be found");
    }
    if (module->find('\n') != std::string::npos)
    {
        // The file keeps one path a line.
        return fail(*module + ": a path with a line break cannot be remembered");
    }
    const Core::CCharString file = UserModulesFile();
    if (file.GetLength() == 0)
    {
        return fail(*module + ": no preferences folder to remember it in");
    }
    std::vector<std::string> modules = ReadUserModules();
    // A module already listed keeps its place and the file is not rewritten, so the trimming below
    // goes by when a module was first remembered.
    if (std::find(modules.begin(), modules.end(), *module) != modules.end())
    {
        return true;
    }
    modules.push_back(*module);
    if (modules.size() > kMaxUserModules)
    {
        // Drops the oldest entries from the front; the new module is at the back and so stays.
        modules.erase(modules.begin(), modules.end() - kMaxUserModules);
    }
    std::string text;
    for (const std::string& line : modules)
    {
        text += line;
        text += '\n';
    }
    Core::CCharString folder(file);
    Core::CFilePath::RemoveLastComponent(folder);
    // The folder may not exist before the first save. A failure here is not tested, but it shows
    // up as a failed save below.
    Core::CFilePath::CreateFolders(folder.GetString());
    std::string why;
    if (!Core::SaveFileAtomically(file.GetString(), text.data(), text.size(), why))
    {
        return fail(std::string(file.GetString()) + ": cannot be written: " + why);
    }
    return true;
}

Core::CFilePath UserHomeSubfolder(const char* name)
{
    return StandardSubfolder(&GUI::OSXGUIUtils::GetHomeFolder, name);
}

} // namespace Morvane::Audio::PluginHost::detail
