/*
 * Finds a plug-in's shared object, loads it, checks its descriptor and wraps the opened plug-in
 * and its instances for a host. Opening resolves the name to a file, loads it, looks up three
 * symbols and calls the plug-in's open routine; a failure at any of these steps returns null with
 * a message in the error string. The library object then owns both the plug-in and the loaded
 * image, so the instances made from it must not be used after it is gone.
 */
#include "Platform/RTASHost/CPlugInLibrary.h"
#include "Platform/ObjCRuntime/ObjCRuntime.h"

#include <dlfcn.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace MvPlatform
{

namespace
{

namespace fs = std::filesystem;

std::string BundleExecutable(const fs::path& folder)
{
    std::string name = folder.filename().string();
    // A path with a trailing slash has an empty last component, so the name is taken from its
    // parent.
    if (name.empty())
    {
        name = folder.parent_path().filename().string();
    }
    // Only the last extension goes: Foo.bundle is searched for Foo.so, and A.b.c for A.b.so.
    const std::string stem = fs::path(name).stem().string();
    for (const char* platform : {"x86_64-linux", "MacOS"})
    {
        const fs::path candidate = folder / "Contents" / platform / (stem + ".so");
        std::error_code error;
        if (fs::is_regular_file(candidate, error))
        {
            return candidate.string();
        }
    }
    // With no file in either folder, this path is still returned, and the existence check in Open
    // reports the failure.
    return (folder / "Contents" / "MacOS" / (stem + ".so")).string();
}

std::string ProgramFolder()
{
    std::vector<char> buffer(4096);
    // readlink adds no terminating zero, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0)
    {
        return std::string();
    }
    return fs::path(std::string(buffer.data(), static_cast<size_t>(length))).parent_path().string();
}

} // namespace

// Tries the name as a folder, then as any other existing path, and then, if it has no slash, as a
// folder one level above the program's. A program in /opt/x/bin given Foo.bundle ends up looking
// at /opt/x/bin/../Foo.bundle. A name that matches nothing comes back unchanged.
std::string ResolvePlugInPath(const std::string& nameOrPath)
{
    std::error_code error;
    const fs::path given(nameOrPath);
    // Absolute, because the plug-in finds its data folder from where its image was loaded.
    if (fs::is_directory(given, error))
    {
        return BundleExecutable(fs::absolute(given, error));
    }
    if (fs::exists(given, error))
    {
        return fs::absolute(given, error).string();
    }
    if (nameOrPath.find('/') != std::string::npos)
    {
        return nameOrPath;
    }
    const fs::path deliverable = fs::path(ProgramFolder()) / ".." / nameOrPath;
    if (fs::is_directory(deliverable, error))
    {
        return BundleExecutable(deliverable);
    }
    return nameOrPath;
}

// Takes the highest byte first and shows unprintable bytes as question marks: 0x41424300 becomes
// 'ABC?', quotes included.
std::string FourCharCodeText(uint32_t code)
{
    std::string text = "'";
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        const char character = static_cast<char>((code >> shift) & 0xFF);
        text += (character >= 0x20 && character < 0x7F) ? character : '?';
    }
    return text + "'";
}

CPlugInLibrary::CPlugInLibrary(void* handle, IRTASPlugIn* plugIn, CloseMachOPlugInProc close,
                               std::string path)
    : m_Handle(handle), m_PlugIn(plugIn), m_Close(close), m_Path(std::move(path))
{
}

CPlugInLibrary::~CPlugInLibrary()
{
    // The close routine is code inside the image, so it has to run before dlclose.
    m_Close(m_PlugIn);
    // What the plug-in autoreleased may be of classes its image registers, which go with the image:
    // release it while the code is still loaded, as a host's event loop would have done long before.
    DrainImplicitAutoreleasePool();
    dlclose(m_Handle);
}

std::unique_ptr<CPlugInLibrary> CPlugInLibrary::Open(const std::string& nameOrPath, std::string& error)
{
    const std::string path = ResolvePlugInPath(nameOrPath);
    std::error_code fileError;
    if (!fs::exists(path, fileError))
    {
        error = "error: cannot load " + nameOrPath + ": no such file";
        return nullptr;
    }
    // dlopen looks a name without a slash up on the library path; the host means this file.
    const std::string openPath = path.find('/') == std::string::npos ? "./" + path : path;
    // RTLD_NOW makes an unresolved symbol fail here instead of at a later call, and RTLD_LOCAL
    // keeps the plug-in's symbols from serving libraries loaded afterwards.
    void* handle = dlopen(openPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        const char* reason = dlerror();
        error = "error: cannot load " + nameOrPath + ": " + (reason != nullptr ? reason : "unknown reason");
        return nullptr;
    }
    const auto* descriptor =
        static_cast<const SRTASRoutineDescriptor*>(dlsym(handle, "PI_GetRoutineDescriptor"));
    const auto open = reinterpret_cast<NewMachOPlugInProc>(dlsym(handle, "NewMachOPlugIn"));
    const auto close = reinterpret_cast<CloseMachOPlugInProc>(dlsym(handle, "CloseMachOPlugIn"));
    // The null tests come first, since the descriptor is read in the same condition. No plug-in
    // routine is called until the magic and version match.
    if (descriptor == nullptr || open == nullptr || close == nullptr ||
        descriptor->magic != kRTASRoutineMagic || descriptor->interfaceVersion != kRTASInterfaceVersion)
    {
        // No CPlugInLibrary exists yet to unload the image, so each failure after dlopen has to
        // close the handle itself.
        dlclose(handle);
        error = "error: " + nameOrPath + " is not a plug-in";
        return nullptr;
    }
    IRTASPlugIn* plugIn = nullptr;
    const int32_t result = open(kRTASInterfaceVersion, &plugIn);
    if (result != kRTASNoError || plugIn == nullptr)
    {
        dlclose(handle);
        error = "error: cannot load " + nameOrPath + ": the plug-in did not open (" + std::to_string(result) +
                ")";
        return nullptr;
    }
    return std::unique_ptr<CPlugInLibrary>(new CPlugInLibrary(handle, plugIn, close, path));
}

std::unique_ptr<CHostInstance> CPlugInLibrary::CreateInstance(int32_t typeIndex)
{
    IRTASInstance* instance = nullptr;
    if (m_PlugIn->CreateInstance(typeIndex, &instance) != kRTASNoError || instance == nullptr)
    {
        return nullptr;
    }
    return std::make_unique<CHostInstance>(instance);
}

std::string CHostInstance::ControlName(int32_t control, int32_t maxChars)
{
    // The extra zeroed byte ends the text even if the plug-in fills all maxChars characters
    // without a terminator.
    std::vector<char> buffer(static_cast<size_t>(maxChars) + 1, '\0');
    if (m_Instance->GetControlName(control, buffer.data(), maxChars) != kRTASNoError)
    {
        return std::string();
    }
    return buffer.data();
}

std::string CHostInstance::ValueText(int32_t control, int32_t value, int32_t maxChars)
{
    std::vector<char> buffer(static_cast<size_t>(maxChars) + 1, '\0');
    if (m_Instance->GetControlValueText(control, value, buffer.data(), maxChars) != kRTASNoError)
    {
        return std::string();
    }
    return buffer.data();
}

int32_t CHostInstance::FindControl(const std::string& name)
{
    // Controls are numbered from 1, which leaves 0 free to mean not found. If names repeat, the
    // lowest number wins.
    for (int32_t control = 1; control <= m_Instance->GetControlCount(); ++control)
    {
        if (ControlName(control) == name)
        {
            return control;
        }
    }
    return 0;
}

} // namespace MvPlatform
