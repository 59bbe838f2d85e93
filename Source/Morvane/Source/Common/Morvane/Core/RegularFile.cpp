#include "Morvane/Core/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Morvane::Core
{

namespace
{

// The descriptor opened without blocking, checked and made blocking again; -1 with the reason.
int OpenRegularDescriptor(const char* path, int flags, std::string& reason)
{
    if (path == nullptr)
    {
        reason = std::strerror(ENOENT);
        return -1;
    }
    // Opening a FIFO without O_NONBLOCK waits for its other end: for reading until a writer comes,
    // for writing until a reader does.
    const int descriptor = ::open(path, flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0)
    {
        // A FIFO opened for writing without a reader, and a folder opened for writing, fail at once
        // with errors that no regular file gives.
        reason = errno == ENXIO || errno == EISDIR ? kNotRegularFileText : std::strerror(errno);
        return -1;
    }
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    {
        reason = kNotRegularFileText;
        ::close(descriptor);
        return -1;
    }
    // Reads and writes of a regular file never wait, so the non-blocking flag changes nothing for
    // them; it is cleared all the same, so that callers see an ordinary stream.
    const int current = ::fcntl(descriptor, F_GETFL);
    if (current >= 0)
    {
        ::fcntl(descriptor, F_SETFL, current & ~O_NONBLOCK);
    }
    return descriptor;
}

std::FILE* StreamOf(int descriptor, const char* mode, std::string& reason)
{
    if (descriptor < 0)
    {
        return nullptr;
    }
    std::FILE* file = ::fdopen(descriptor, mode);
    if (file == nullptr)
    {
        reason = std::strerror(errno);
        ::close(descriptor);
    }
    return file;
}

} // namespace

std::FILE* OpenRegularFileForReading(const char* path)
{
    std::string ignored;
    return OpenRegularFileForReading(path, ignored);
}

std::FILE* OpenRegularFileForReading(const char* path, std::string& reason)
{
    return StreamOf(OpenRegularDescriptor(path, O_RDONLY, reason), "rb", reason);
}

bool ReadRegularFile(const char* path, std::string& contents, std::string& reason)
{
    contents.clear();
    std::FILE* file = OpenRegularFileForReading(path, reason);
    if (file == nullptr)
    {
        return false;
    }
    char buffer[4096];
    for (size_t read = 0; (read = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
    {
        contents.append(buffer, read);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
    {
        contents.clear();
        reason = "cannot read the file";
    }
    return !failed;
}

std::FILE* OpenRegularFileForWriting(const char* path, EWriteStart start, std::string& reason)
{
    const int flags = O_WRONLY | O_CREAT | (start == EWriteStart::kAppend ? O_APPEND : 0);
    const int descriptor = OpenRegularDescriptor(path, flags, reason);
    if (descriptor >= 0 && start == EWriteStart::kEmpty && ::ftruncate(descriptor, 0) != 0)
    {
        reason = std::strerror(errno);
        ::close(descriptor);
        return nullptr;
    }
    return StreamOf(descriptor, start == EWriteStart::kAppend ? "ab" : "wb", reason);
}

} // namespace Morvane::Core
