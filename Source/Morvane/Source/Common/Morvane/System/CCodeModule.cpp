/*
 * Looks an address up with the dynamic loader and keeps the image's base and an owned copy of its
 * path. Both factories go through the address constructor, which falls back to the process's
 * executable path. The getters read only what was stored then.
 */
#include "Morvane/System/CCodeModule.h"

#include "Platform/libSystem/libSystem.h"

#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <memory>

namespace Morvane::System
{

namespace
{

char* CopyText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

// The process's executable path, asked first for the size it needs.
char* NewExecutablePath()
{
    uint32_t size = 0;
    MvPlatform::_NSGetExecutablePath(nullptr, &size);
    if (size == 0)
        return nullptr;
    // The unique_ptr frees the buffer if the second call fails; on success the caller takes the
    // array and frees it with delete[].
    auto path = std::make_unique<char[]>(size);
    if (MvPlatform::_NSGetExecutablePath(path.get(), &size) != 0)
        return nullptr;
    return path.release();
}

} // namespace

CCodeModule::CCodeModule(const void* address) : m_BaseAddress(address)
{
    Dl_info info;
    link_map* image = nullptr;
    // A null address skips the lookup, so OfHost gets the executable's path with a null base
    // address.
    if (address != nullptr && dladdr1(address, &info, reinterpret_cast<void**>(&image), RTLD_DL_LINKMAP) != 0)
    {
        // Set before the path is chosen, so the main program keeps its loaded base even though its
        // path comes from the fallback.
        m_BaseAddress = info.dli_fbase;
        // The loader names the main program after its first argument, which may be relative or a
        // bare name found through PATH; the executable path is the reliable name of that image.
        bool isMainProgram = image != nullptr && (image->l_name == nullptr || image->l_name[0] == '\0');
        if (!isMainProgram && info.dli_fname != nullptr && info.dli_fname[0] != '\0')
        {
            m_Path = CopyText(info.dli_fname);
            return;
        }
    }
    m_Path = NewExecutablePath();
}

CCodeModule::CCodeModule(const CCodeModule& other)
    : m_BaseAddress(other.m_BaseAddress), m_Path(CopyText(other.m_Path))
{
}

CCodeModule& CCodeModule::operator=(const CCodeModule& other)
{
    if (&other != this)
    {
        // Copied before the old path is freed, so a throwing allocation leaves this object
        // unchanged.
        char* path = CopyText(other.m_Path);
        delete[] m_Path;
        m_Path = path;
        m_BaseAddress = other.m_BaseAddress;
    }
    return *this;
}

CCodeModule::~CCodeModule()
{
    delete[] m_Path;
}

CCodeModule CCodeModule::OfAddress(const void* address)
{
    return CCodeModule(address != nullptr ? address : reinterpret_cast<const void*>(&CCodeModule::OfAddress));
}

CCodeModule CCodeModule::OfHost()
{
    return CCodeModule(nullptr);
}

const char* CCodeModule::GetPath() const
{
    return m_Path != nullptr ? m_Path : "";
}

const char* CCodeModule::GetFileName() const
{
    const char* path = GetPath();
    const char* slash = std::strrchr(path, '/');
    // "/a/b.so" gives "b.so"; the result points into m_Path and lives no longer than it.
    return slash != nullptr ? slash + 1 : path;
}

} // namespace Morvane::System
