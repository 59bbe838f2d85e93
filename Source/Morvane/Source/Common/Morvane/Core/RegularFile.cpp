#include "Morvane/Core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Morvane::Core
{

std::FILE* OpenRegularFileForReading(const char* path)
{
    if (path == nullptr)
    {
        return nullptr;
    }
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
    {
        return nullptr;
    }
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    {
        ::close(descriptor);
        return nullptr;
    }
    // Reads of a regular file never wait, so the non-blocking flag changes nothing for them; it is
    // cleared all the same, so that readers see an ordinary stream.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0)
    {
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    }
    std::FILE* file = ::fdopen(descriptor, "rb");
    if (file == nullptr)
    {
        ::close(descriptor);
    }
    return file;
}

} // namespace Morvane::Core
