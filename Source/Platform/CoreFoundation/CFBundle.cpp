#include "Platform/CoreFoundation/CFBundle.h"
#include "Platform/CoreFoundation/BundleLayout.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <set>
#include <sys/stat.h>

namespace MvPlatform
{

namespace
{

constexpr const char* kPackageExtensions[] = {".bundle", ".component", ".vst",      ".vst3",
                                              ".app",    ".plugin",    ".framework"};

// Folders of a package that may hold its code, in the order they are tried.
constexpr const char* kExecutableFolders[] = {"/Contents/x86_64-linux/", "/Contents/MacOS/"};

bool IsRegularFile(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// One bundle object per resolved path, so that creating a bundle twice shares its code. The
// table is never destroyed: bundles kept for the life of the process stay reachable from it, and
// a bundle released by a static destructor still finds it.
std::mutex& BundlesLock()
{
    static std::mutex* lock = new std::mutex;
    return *lock;
}

std::map<std::string, CFBundle*>& Bundles()
{
    static auto* bundles = new std::map<std::string, CFBundle*>;
    return *bundles;
}

// The classes each loaded image registered when it first loaded, by the loader's handle of the image.
// An image that registered classes is never unloaded, as on the platform: the classes keep pointing at
// its code, and a later bundle over the same image (after the first one was released) finds them here,
// since its static initialisers do not run again. Never destroyed, as the bundle table.
std::mutex& ImageClassesLock()
{
    static std::mutex* lock = new std::mutex;
    return *lock;
}

std::map<void*, std::vector<std::string>>& ImageClasses()
{
    static auto* images = new std::map<void*, std::vector<std::string>>;
    return *images;
}

} // namespace

std::string LastPathComponent(const std::string& path)
{
    size_t end = path.find_last_not_of('/');
    if (end == std::string::npos)
        return std::string();
    size_t slash = path.rfind('/', end);
    size_t begin = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(begin, end + 1 - begin);
}

bool HasPackageExtension(const std::string& name)
{
    for (const char* extension : kPackageExtensions)
    {
        size_t length = std::strlen(extension);
        if (name.size() >= length && name.compare(name.size() - length, length, extension) == 0)
            return true;
    }
    return false;
}

bool IsSharedObjectFile(const std::string& path)
{
    if (!IsRegularFile(path))
        return false;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    char signature[4] = {};
    size_t read = std::fread(signature, 1, sizeof(signature), file);
    std::fclose(file);
    return read == sizeof(signature) && std::memcmp(signature,
                                                    "\x7f"
                                                    "ELF",
                                                    4) == 0;
}

std::string FindBundleExecutable(const std::string& bundlePath)
{
    if (IsSharedObjectFile(bundlePath))
        return bundlePath;
    std::string name = LastPathComponent(bundlePath);
    size_t dot = name.rfind('.');
    std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    size_t end = bundlePath.find_last_not_of('/');
    std::string folder = end == std::string::npos ? bundlePath : bundlePath.substr(0, end + 1);
    for (const char* executableFolder : kExecutableFolders)
    {
        std::string candidate = folder + executableFolder + stem + ".so";
        if (IsRegularFile(candidate))
            return candidate;
    }
    return std::string();
}

} // namespace MvPlatform

namespace MvPlatform
{

MV_DEFINE_BUILTIN_CLASS(CFBundle, "CFBundle", NSObject::class_())

void CFBundle::AddMethods(Class) {}

CFBundle* CFBundle::Make(const std::string& path)
{
    CFBundle* bundle = alloc();
    bundle->m_Path = path;
    return bundle;
}

CFBundle::~CFBundle()
{
    {
        std::lock_guard<std::mutex> guard(BundlesLock());
        auto found = Bundles().find(m_Path);
        if (found != Bundles().end() && found->second == this)
        {
            Bundles().erase(found);
        }
    }
    if (m_Handle != nullptr)
    {
        dlclose(m_Handle);
    }
    if (m_InfoDictionary != nullptr)
    {
        m_InfoDictionary->release();
    }
}

bool CFBundle::Load()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    if (m_Handle != nullptr)
    {
        return true;
    }
    std::string executable = FindBundleExecutable(m_Path);
    if (executable.empty())
    {
        return false;
    }
    const std::vector<std::string> before = RegisteredClassNames();
    m_Handle = dlopen(executable.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_Handle != nullptr)
    {
        // Taken after the load: the image's static initialisers may load bundles of their own.
        std::lock_guard<std::mutex> imagesGuard(ImageClassesLock());
        const auto image = ImageClasses().find(m_Handle);
        if (image != ImageClasses().end())
        {
            m_Classes = image->second;
            return true;
        }
        const std::set<std::string> known(before.begin(), before.end());
        for (const std::string& name : RegisteredClassNames())
        {
            if (known.count(name) == 0)
            {
                m_Classes.push_back(name);
            }
        }
        if (!m_Classes.empty())
        {
            ImageClasses()[m_Handle] = m_Classes;
            // Marks the loaded image as never unloaded; the extra reference itself is given back.
            if (void* pinned = dlopen(executable.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE))
            {
                dlclose(pinned);
            }
        }
    }
    return m_Handle != nullptr;
}

std::vector<std::string> CFBundle::ClassesRegisteredAtLoad()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Classes;
}

bool CFBundle::IsLoaded()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Handle != nullptr;
}

void* CFBundle::Symbol(const char* name)
{
    if (!Load())
    {
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(m_Lock);
    return dlsym(m_Handle, name);
}

} // namespace MvPlatform

namespace MvPlatform
{

CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef bundleURL)
{
    if (bundleURL == nullptr)
        return nullptr;
    std::string given;
    char resolved[PATH_MAX];
    if (!bundleURL->FileSystemPath(given) || realpath(given.c_str(), resolved) == nullptr)
        return nullptr;
    std::string path(resolved);
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
        return nullptr;
    if (!S_ISDIR(status.st_mode) && !IsSharedObjectFile(path))
        return nullptr;

    std::lock_guard<std::mutex> guard(BundlesLock());
    auto found = Bundles().find(path);
    if (found != Bundles().end() && TryRetain(found->second))
        return found->second;
    CFBundle* bundle = CFBundle::Make(path);
    Bundles()[path] = bundle;
    return bundle;
}

Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle)
{
    return bundle != nullptr && bundle->IsLoaded();
}

Boolean CFBundleLoadExecutable(CFBundleRef bundle)
{
    return bundle != nullptr && bundle->Load();
}

void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName)
{
    if (bundle == nullptr || functionName == nullptr)
        return nullptr;
    return bundle->Symbol(functionName->UTF8String());
}

} // namespace MvPlatform
