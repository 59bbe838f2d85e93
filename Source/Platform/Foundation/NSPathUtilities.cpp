/*
 * Works out standard folders from a folder root, environment variables and fixed fall-backs, and
 * returns them as text without checking that they exist. Folder picks the path for one directory
 * in one domain through UserFolder or LocalFolder, and an empty text from it means there is no
 * such folder, which NSSearchPathForDirectoriesInDomains leaves out. PathOnDisk is separate: it
 * rewrites a given path instead of choosing one. A folder root takes precedence in all of them,
 * and since nothing is cached, a changed root or variable shows in the next call.
 */
#include "Platform/Foundation/NSPathUtilities.h"

#include <cstdlib>
#include <vector>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace MvPlatform
{
namespace
{

// The value when the variable holds an absolute path, else empty.
std::string AbsoluteVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::string TestRoot()
{
    return World::FolderRoot();
}

std::string HomeFolder()
{
    std::string root = TestRoot();
    if (!root.empty())
    {
        return root;
    }
    std::string home = AbsoluteVariable("HOME");
    if (!home.empty())
    {
        return home;
    }
    // Reached when HOME is unset, empty or relative. A user without an entry gives an empty text,
    // which UserFolder passes on.
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? std::string(entry->pw_dir) : std::string();
}

// The XDG variable's folder, else the fall-back inside the home; empty without a home.
std::string UserFolder(const char* variable, const char* insideHome)
{
    // With a folder root the variable is not even read, since its value could lead outside the
    // root.
    if (TestRoot().empty())
    {
        std::string value = AbsoluteVariable(variable);
        if (!value.empty())
        {
            return value;
        }
    }
    std::string home = HomeFolder();
    return home.empty() ? home : home + "/" + insideHome;
}

std::string LocalFolder()
{
    std::string root = TestRoot();
    if (!root.empty())
    {
        return root + "/local";
    }
    const char* dirs = std::getenv("XDG_CONFIG_DIRS");
    std::string list = dirs != nullptr ? dirs : "";
    // The first absolute entry of the colon-separated list.
    size_t start = 0;
    // For "relative:/opt/xdg" the first entry ends at 8 and is skipped, start becomes 9, and
    // "/opt/xdg" is returned. Start may equal the size, after a trailing colon or for an empty
    // list; substr then gives an empty entry and the loop ends.
    while (start <= list.size())
    {
        size_t end = list.find(':', start);
        std::string entry = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!entry.empty() && entry[0] == '/')
        {
            return entry;
        }
        if (end == std::string::npos)
        {
            break;
        }
        start = end + 1;
    }
    return "/etc/xdg";
}

std::string Folder(NSSearchPathDirectory directory, NSSearchPathDomainMask domain)
{
    if (domain == NSUserDomainMask)
    {
        switch (directory)
        {
            case NSDocumentDirectory:
                return UserFolder("XDG_DOCUMENTS_DIR", "Documents");
            case NSLibraryDirectory:
                return UserFolder("XDG_CONFIG_HOME", ".config");
            case NSApplicationSupportDirectory:
                return UserFolder("XDG_DATA_HOME", ".local/share");
            default:
                return std::string();
        }
    }
    // In the local domain Library and Application Support share one folder; Documents falls
    // through to the empty text.
    if (domain == NSLocalDomainMask &&
        (directory == NSLibraryDirectory || directory == NSApplicationSupportDirectory))
    {
        return LocalFolder();
    }
    if (domain == NSLocalDomainMask && directory == NSApplicationDirectory)
    {
        const std::string root = TestRoot();
        return root.empty() ? std::string("/usr/local") : root + "/local";
    }
    return std::string();
}

// "~" in place of the home folder at the start of the path.
std::string Abbreviated(const std::string& path)
{
    std::string home = HomeFolder();
    // Trailing slashes would break the comparison below, which expects the character after the
    // home to be a slash. A home of "/" keeps its one character.
    while (home.size() > 1 && home.back() == '/')
    {
        home.pop_back();
    }
    if (home.empty() || path.compare(0, home.size(), home) != 0)
    {
        return path;
    }
    // A common prefix is not enough. With home "/home/a", "/home/a/x" becomes "~/x", while
    // "/home/ab/x" stays as it is because "b" follows the prefix.
    if (path.size() == home.size() || path[home.size()] == '/')
    {
        // Appended to the tilde: GCC 12 reports a false -Wrestrict inside libstdc++ for a literal prepended
        // to a temporary string.
        return std::string("~").append(path, home.size(), std::string::npos);
    }
    return path;
}

constexpr const char* kLibraryPrefix = "/Library/";

// The components of an absolute path with "." and ".." resolved; ".." at the top stays at the top,
// as the file system resolves it.
std::vector<std::string> ResolvedComponents(const std::string& path)
{
    // Works on the text alone, without following symbolic links. "/Library/A/../B" gives Library
    // and B; "/Library/../etc" gives just etc. Empty components from doubled or trailing slashes
    // are dropped.
    std::vector<std::string> components;
    size_t start = 0;
    while (start <= path.size())
    {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
        {
            end = path.size();
        }
        const std::string component = path.substr(start, end - start);
        if (component == "..")
        {
            if (!components.empty())
            {
                components.pop_back();
            }
        }
        else if (!component.empty() && component != ".")
        {
            components.push_back(component);
        }
        start = end + 1;
    }
    return components;
}

} // namespace

std::string PathOnDisk(const char* platformPath)
{
    if (platformPath == nullptr)
    {
        return std::string();
    }
    const std::string path(platformPath);
    const std::string root = TestRoot();
    // The prefix includes the closing slash, so "/Library" by itself and "/LibraryX" are returned
    // unchanged.
    if (root.empty() || path.compare(0, std::char_traits<char>::length(kLibraryPrefix), kLibraryPrefix) != 0)
    {
        return path;
    }
    // A path that ".." takes out of /Library is not a Library path, so it gets no place under the root.
    const std::vector<std::string> components = ResolvedComponents(path);
    if (components.empty() || components.front() != "Library")
    {
        return path;
    }
    // With root "/tmp/r/" and path "/Library/A/../B/", the root loses its slash, Library and B are
    // appended, and the path's closing slash is put back: "/tmp/r/Library/B/".
    std::string mapped = root;
    while (mapped.size() > 1 && mapped.back() == '/')
    {
        mapped.pop_back();
    }
    for (const std::string& component : components)
    {
        mapped += "/" + component;
    }
    if (path.back() == '/')
    {
        mapped += "/";
    }
    return mapped;
}

NSArray* NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory directory,
                                             NSSearchPathDomainMask domainMask, BOOL expandTilde)
{
    std::vector<id> strings;
    // The list fixes the order of the result, whatever the mask. A mask of 3 asks for both
    // domains, yet Documents still gives one entry, as the local domain has no folder for it.
    for (NSSearchPathDomainMask domain : {NSUserDomainMask, NSLocalDomainMask})
    {
        if ((domainMask & domain) == 0)
        {
            continue;
        }
        std::string path = Folder(directory, domain);
        if (path.empty())
        {
            continue;
        }
        if (!expandTilde)
        {
            path = Abbreviated(path);
        }
        strings.push_back(NSString::stringWithUTF8String(path.c_str()));
    }
    return NSArray::arrayWithObjects_count(strings.data(), strings.size());
}

NSString* NSHomeDirectory()
{
    return NSString::stringWithUTF8String(HomeFolder().c_str());
}

NSString* NSTemporaryDirectory()
{
    // The root is tested before TMPDIR, so that temporary files stay under it as well.
    const std::string root = TestRoot();
    if (!root.empty())
    {
        return NSString::stringWithUTF8String((root + "/tmp").c_str());
    }
    const std::string temporary = AbsoluteVariable("TMPDIR");
    return NSString::stringWithUTF8String(temporary.empty() ? "/tmp" : temporary.c_str());
}

} // namespace MvPlatform
