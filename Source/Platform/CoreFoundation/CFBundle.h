#pragma once

// Bundles: the code of a package folder or a shared object, loaded with the native dynamic loader
// as README.md next to this header describes. A bundle is a runtime object of the built-in class
// CFBundle. All calls may be made from any thread.

#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFURL.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace MvPlatform
{

class MV_PLATFORM_API CFBundle : public NSObject
{
    MV_BUILTIN_CLASS(CFBundle)

public:
    static CFBundle* Make(const std::string& path);
    bool Load();
    bool IsLoaded();
    void* Symbol(const char* name);
    const std::string& Path() const { return m_Path; }
    // Read at the first call and kept; borrowed, null when there is none.
    const NSDictionary* InfoDictionary();
    // The runtime classes the executable's code registered when its image first loaded (its static
    // initialisers), as the classes of an image are registered when it loads on the platform; a bundle
    // loading an image that an earlier bundle loaded gets the same classes. Such an image is never
    // unloaded. Classes another thread registers meanwhile are counted too.
    std::vector<std::string> ClassesRegisteredAtLoad();

private:
    CFBundle() = default;
    ~CFBundle() override;

    std::string m_Path;
    std::mutex m_Lock;
    void* m_Handle = nullptr;
    std::vector<std::string> m_Classes;
    bool m_InfoRead = false;
    NSDictionary* m_InfoDictionary = nullptr;
};

typedef CFBundle* CFBundleRef;

// The bundle of an existing folder or shared object; null when the path does not exist or is a
// file that is not a shared object. Creating a bundle of a path that already has one gives the
// same object with one more reference.
MV_PLATFORM_API CFBundleRef CFBundleCreate(CFAllocatorRef allocator, CFURLRef bundleURL);
MV_PLATFORM_API Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle);
// Loads the bundle's executable (dlopen, RTLD_NOW | RTLD_LOCAL); true when it is loaded. The code
// stays loaded until the bundle object is destroyed.
MV_PLATFORM_API Boolean CFBundleLoadExecutable(CFBundleRef bundle);
// The exported symbol of that name; loads the executable first when needed. Null when the bundle
// or the name is null, the code cannot be loaded or the symbol does not exist.
MV_PLATFORM_API void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName);

// The bundle's information dictionary, the property list of Contents/Info.plist (XML or binary), read
// at the first call and kept with the bundle; borrowed. Null for a bundle without one, and for a broken
// one (not a property list, or not a dictionary).
MV_PLATFORM_API CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle);
// The value of a key of the information dictionary, borrowed; null when there is none.
MV_PLATFORM_API CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key);

// Not a platform call: reads the information dictionary of the package at the path, afresh, as a new
// dictionary in *dictionary. On false, *dictionary is null and reason (when given) receives one line
// naming the file and what is wrong: missing, unreadable, not a property list (with the parser's
// reason), or not a dictionary.
MV_PLATFORM_API bool ReadBundleInfoDictionary(const std::string& bundlePath, CFDictionaryRef* dictionary,
                                              std::string* reason);

// Not a platform call: the loaders of hosted plug-ins ask it before they load anything, so that a
// foreign module never runs. It reads the executable of the bundle at the path (found as
// CFBundleCreate finds it) as a file, never loading it, and answers whether it is an ELF shared object
// for this machine (64-bit, little-endian, x86-64) whose dynamic symbol table defines the name with
// global or weak binding. With content, the first contentSize bytes of the symbol as the file holds
// them are copied there (false when the symbol is smaller or has no bytes in the file). On false,
// reason (when given) receives one line naming the file and what is wrong. Section and symbol tables
// beyond the limits below are refused as damaged rather than read.
inline constexpr std::uint32_t kMaxExecutableSections = 4096;
inline constexpr std::uint64_t kMaxSymbolTableSize = std::uint64_t{64} << 20;
MV_PLATFORM_API bool BundleExecutableDefinesSymbol(const std::string& bundlePath, const char* symbolName,
                                                   std::string* reason, void* content = nullptr,
                                                   std::size_t contentSize = 0);

} // namespace MvPlatform
