/*
 * Answers folder paths, makes temporary files and folders, and hands items to the open program.
 * The folder lookups run inside their own autorelease pool and copy the path out as array-new text
 * before that pool goes. Both temporary makers share one name template built on the temporary
 * folder, and mkstemp or mkdtemp fills in the name and creates the item in a single step.
 * OpenWithApplication strips and checks its two texts before it builds an argument list from them.
 */
#include "Morvane/GUI/OSXUtils/OSXGUIUtilsFileSystem.h"

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtils.h"
#include "Platform/CoreServices/CoreServices.h"
#include "Platform/Foundation/Foundation.h"
#include "Platform/Foundation/NSPathUtilities.h"

#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace Morvane::GUI::OSXGUIUtils
{

namespace
{

// The first folder the search answers, with the component appended when one is given; null when the
// search answers none.
char* SearchFolder(MvPlatform::NSSearchPathDirectory directory, MvPlatform::NSSearchPathDomainMask domain,
                   const char* component)
{
    using namespace MvPlatform;
    NSAutoreleasePool* pool = nil;
    CreateAutoreleasePool(pool);
    char* result = nullptr;
    NSArray* folders = NSSearchPathForDirectoriesInDomains(directory, domain, YES);
    // The count is tested first because objectAtIndex raises an exception on an empty array.
    if (folders != nil && folders->count() > 0)
    {
        auto* first = static_cast<NSString*>(CastObjCObject(folders->objectAtIndex(0), NSString::class_()));
        if (first != nil)
        {
            Core::CCharString path(first->UTF8String());
            if (component != nullptr)
            {
                Core::CFilePath::Append(path, component);
            }
            // The copy has to be made before the pool is released: the Foundation strings are
            // autoreleased, while the caller keeps this text.
            result = path.CreateCopy();
        }
    }
    ReleaseAutoreleasePool(pool);
    return result;
}

// The string's UTF-8 text as an array-new copy; null for nil.
char* CopyFolder(MvPlatform::NSString* (*getter)())
{
    using namespace MvPlatform;
    NSAutoreleasePool* pool = nil;
    CreateAutoreleasePool(pool);
    char* result = nullptr;
    NSString* folder = getter();
    if (folder != nil && folder->UTF8String() != nullptr)
    {
        Core::CCharString path(folder->UTF8String());
        // The platform hands the temporary folder with a trailing separator.
        while (path.GetLength() > 1 && path.GetString()[path.GetLength() - 1] == '/')
        {
            // One separator goes per round, so "/tmp/a//" becomes "/tmp/a" after two; the length
            // test keeps a lone "/", which is the root itself.
            path.Truncate(path.GetLength() - 1);
        }
        result = path.CreateCopy();
    }
    ReleaseAutoreleasePool(pool);
    return result;
}

// mkstemp and mkdtemp want the X characters at the very end of the template, so nothing may be
// appended after this suffix.
constexpr const char* kUniqueSuffix = "XXXXXXXXXXXXXXXX";

// The temporary folder joined with the prefix and the sixteen characters that mkstemp and mkdtemp
// replace; empty when there is no temporary folder.
std::vector<char> UniqueTemplate(const char* prefix)
{
    char* folder = nullptr;
    GetTemporaryFolder(&folder);
    if (folder == nullptr)
    {
        return {};
    }
    Core::CCharString path(folder);
    delete[] folder;
    Core::CCharString name(prefix != nullptr ? prefix : "");
    name.Append(kUniqueSuffix);
    Core::CFilePath::Append(path, name);
    // The extra element holds the terminating null that mkstemp and mkdtemp look for, and the
    // vector gives them a writable buffer, since they replace the X characters in place.
    return std::vector<char>(path.GetString(), path.GetString() + path.GetLength() + 1);
}

// One pair of surrounding double quotes removed.
std::string Unquoted(const char* text)
{
    std::string result(text != nullptr ? text : "");
    // The size test keeps a text of one quote whole, as that character is both front and back. A
    // pair with nothing between gives an empty text.
    if (result.size() >= 2 && result.front() == '"' && result.back() == '"')
    {
        result = result.substr(1, result.size() - 2);
    }
    return result;
}

} // namespace

void GetSharedPreferencesFolder(char** path)
{
    *path =
        SearchFolder(MvPlatform::NSApplicationSupportDirectory, MvPlatform::NSLocalDomainMask, "Preferences");
}

void GetUserPreferencesFolder(char** path)
{
    *path = SearchFolder(MvPlatform::NSLibraryDirectory, MvPlatform::NSUserDomainMask, "Preferences");
}

void GetUserDocumentsFolder(char** path)
{
    *path = SearchFolder(MvPlatform::NSDocumentDirectory, MvPlatform::NSUserDomainMask, nullptr);
}

void GetUserLibraryFolder(char** path)
{
    *path = SearchFolder(MvPlatform::NSLibraryDirectory, MvPlatform::NSUserDomainMask, nullptr);
}

void GetHomeFolder(char** path)
{
    *path = CopyFolder(&MvPlatform::NSHomeDirectory);
}

void GetProgramFilesFolder(char** path)
{
    *path = SearchFolder(MvPlatform::NSApplicationDirectory, MvPlatform::NSLocalDomainMask, nullptr);
}

void GetProgramFilesX86Folder(char** path)
{
    GetProgramFilesFolder(path);
}

void GetProgramFilesX64Folder(char** path)
{
    GetProgramFilesFolder(path);
}

void GetTemporaryFolder(char** path)
{
    *path = CopyFolder(&MvPlatform::NSTemporaryDirectory);
}

void GetPlatformPathOnDisk(const char* platformPath, char** path)
{
    *path = platformPath != nullptr
                ? Core::CCharString(MvPlatform::PathOnDisk(platformPath).c_str()).CreateCopy()
                : nullptr;
}

// The out parameter is cleared before anything can fail, so each false return leaves it null. The
// path is copied only after mkstemp has put the real name into the buffer.
bool CreateTemporaryFile(const char* prefix, char** path)
{
    *path = nullptr;
    std::vector<char> name = UniqueTemplate(prefix);
    if (name.empty())
    {
        return false;
    }
    const int file = mkstemp(name.data());
    if (file < 0)
    {
        return false;
    }
    // The caller gets a name and no descriptor, so the open one is closed here; the empty file
    // stays on disk and holds the name.
    close(file);
    *path = Core::CCharString(name.data()).CreateCopy();
    return true;
}

bool CreateTemporaryFolder(const char* prefix, char** path)
{
    *path = nullptr;
    std::vector<char> name = UniqueTemplate(prefix);
    // The empty test comes first so that mkdtemp does not get the data pointer of an empty vector,
    // which may be null.
    if (name.empty() || mkdtemp(name.data()) == nullptr)
    {
        return false;
    }
    *path = Core::CCharString(name.data()).CreateCopy();
    return true;
}

bool OpenWithApplication(const char* target, const char* application)
{
    // Quotes come off before the tests below, so a quoted "-x" is refused just like a bare one,
    // and a pair of empty quotes counts as no text.
    const std::string item = Unquoted(target);
    const std::string program = Unquoted(application);
    if (item.empty() && program.empty())
    {
        return false;
    }
    if ((!item.empty() && item.front() == '-') || (!program.empty() && program.front() == '-'))
    {
        return false;
    }
    std::vector<std::string> arguments;
    // "Finder" without a target fails this test and falls to the next branch, which starts it
    // alone with the arguments -a Finder.
    if (program == "Finder" && !item.empty())
    {
        arguments = {"-R", item};
    }
    else if (!program.empty())
    {
        // The application comes before the target: "song.mid" with "Player" gives -a, Player,
        // song.mid. Each is its own argument, so spaces in a path need no quoting.
        arguments = {"-a", program};
        if (!item.empty())
        {
            arguments.push_back(item);
        }
    }
    else
    {
        arguments = {item};
    }
    return MvPlatform::RunOpenProgram(arguments) == 0;
}

} // namespace Morvane::GUI::OSXGUIUtils
