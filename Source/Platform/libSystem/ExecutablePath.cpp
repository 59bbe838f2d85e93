#include "Platform/libSystem/libSystem.h"

#include <cstring>
#include <string>
#include <unistd.h>

namespace MvPlatform
{

namespace
{

// The link's target has no size known in advance: read it into a growing buffer until it fits.
bool ReadExecutablePath(std::string& path)
{
    std::string buffer(256, '\0');
    for (;;)
    {
        ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return false;
        if (static_cast<size_t>(length) < buffer.size())
        {
            buffer.resize(static_cast<size_t>(length));
            path.swap(buffer);
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

int _NSGetExecutablePath(char* buf, uint32_t* bufsize)
{
    if (bufsize == nullptr)
        return -1;
    std::string path;
    if (!ReadExecutablePath(path))
        return -1;
    uint32_t needed = static_cast<uint32_t>(path.size() + 1);
    if (buf == nullptr || *bufsize < needed)
    {
        *bufsize = needed;
        return -1;
    }
    std::memcpy(buf, path.c_str(), needed);
    return 0;
}

} // namespace MvPlatform
