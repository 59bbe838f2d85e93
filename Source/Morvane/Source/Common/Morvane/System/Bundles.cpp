#include "Morvane/System/Bundles.h"

#include "Platform/CoreFoundation/CoreFoundation.h"

#include <cfenv>
#include <cstring>
#include <dlfcn.h>

using namespace MvPlatform;

namespace Morvane::System
{

namespace
{

// Libraries built to flush denormals set the thread's floating-point modes in their start-up code, when
// they are loaded: the loading thread, and every thread it starts afterwards, would then compute the
// phaser and all else in those modes. The thread gets its own modes back once the code is loaded.
class CFloatingPointModesGuard
{
public:
    CFloatingPointModesGuard() { std::fegetenv(&m_Environment); }
    CFloatingPointModesGuard(const CFloatingPointModesGuard&) = delete;
    CFloatingPointModesGuard& operator=(const CFloatingPointModesGuard&) = delete;
    ~CFloatingPointModesGuard() { std::fesetenv(&m_Environment); }

private:
    std::fenv_t m_Environment;
};

bool LoadExecutable(CFBundleRef bundle)
{
    const CFloatingPointModesGuard modes;
    return CFBundleLoadExecutable(bundle);
}

} // namespace

void* LoadBundle(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return nullptr;
    CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, path, kCFStringEncodingUTF8);
    if (text == nullptr)
        return nullptr;
    CFURLRef url = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, text, kCFURLPOSIXPathStyle, true);
    CFRelease(text);
    if (url == nullptr)
        return nullptr;
    CFBundleRef bundle = CFBundleCreate(kCFAllocatorDefault, url);
    CFRelease(url);
    if (bundle == nullptr)
        return nullptr;
    if (!CFBundleIsExecutableLoaded(bundle) && !LoadExecutable(bundle))
    {
        CFRelease(bundle);
        return nullptr;
    }
    // Never given back: hosted code may still run (threads, callbacks) after its last user let
    // go, so nothing unloads a bundle opened here.
    CFRetain(bundle);
    return bundle;
}

void* GetBundleFunction(void* bundle, const char* name)
{
    if (bundle == nullptr || name == nullptr)
        return nullptr;
    CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, name, kCFStringEncodingUTF8);
    if (text == nullptr)
        return nullptr;
    void* function = CFBundleGetFunctionPointerForName(static_cast<CFBundleRef>(bundle), text);
    CFRelease(text);
    return function;
}

void ReleaseBundle(void* bundle)
{
    if (bundle != nullptr)
        CFRelease(bundle);
}

// A null path or handle would reach the process's global symbol scope; they are refused.
void* OpenLibrary(const char* path)
{
    if (path == nullptr)
    {
        return nullptr;
    }
    const CFloatingPointModesGuard modes;
    return dlopen(path, RTLD_LAZY);
}

void* GetLibraryFunction(void* library, const char* name)
{
    return library != nullptr && name != nullptr ? dlsym(library, name) : nullptr;
}

void CloseLibrary(void* library)
{
    if (library != nullptr)
        dlclose(library);
}

void GetLibraryLoadError(char** error)
{
    if (error == nullptr)
        return;
    const char* text = dlerror();
    if (text == nullptr)
    {
        *error = nullptr;
        return;
    }
    size_t length = std::strlen(text);
    *error = new char[length + 1];
    std::memcpy(*error, text, length + 1);
}

} // namespace Morvane::System
