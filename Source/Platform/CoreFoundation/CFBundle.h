#pragma once

// Bundles: the code of a package folder or a shared object, loaded with the native dynamic loader
// as README.md next to this header describes. A bundle is a runtime object of the built-in class
// CFBundle. All calls may be made from any thread.

#include "Platform/CoreFoundation/CFURL.h"

#include <mutex>
#include <string>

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

private:
    CFBundle() = default;
    ~CFBundle() override;

    std::string m_Path;
    std::mutex m_Lock;
    void* m_Handle = nullptr;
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

} // namespace MvPlatform
