/*
 * Checks a font URL and scope, then passes the file path to the shared FontSet, which keeps the
 * list of registered files. Both public calls go through Change and differ in one flag.
 */
#include "Platform/CoreText/CTFontManager.h"

#include "Platform/CoreText/FontSet.h"

namespace MvPlatform
{
namespace
{
// The file a URL names, or empty for a URL that is not a file path.
std::string FilePath(CFURLRef url)
{
    if (url == nullptr)
    {
        return std::string();
    }
    CFStringRef path = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
    if (path == nullptr)
    {
        return std::string();
    }
    // The bytes are copied out before the path string, which this function owns, is released.
    std::string file = path->Bytes();
    CFRelease(path);
    return file;
}

bool Change(CFURLRef url, CTFontManagerScope scope, CFErrorRef* error, bool registering)
{
    // Cleared ahead of the checks, so a refused call leaves null there too.
    if (error != nullptr)
    {
        *error = nullptr;
    }
    const std::string file = FilePath(url);
    if (scope != kCTFontManagerScopeProcess || file.empty())
    {
        return false;
    }
    detail::FontSet& set = detail::FontSet::Instance();
    return registering ? set.Register(file) : set.Unregister(file);
}
} // namespace

bool CTFontManagerRegisterFontsForURL(CFURLRef fontURL, CTFontManagerScope scope, CFErrorRef* error)
{
    return Change(fontURL, scope, error, true);
}

bool CTFontManagerUnregisterFontsForURL(CFURLRef fontURL, CTFontManagerScope scope, CFErrorRef* error)
{
    return Change(fontURL, scope, error, false);
}

} // namespace MvPlatform
