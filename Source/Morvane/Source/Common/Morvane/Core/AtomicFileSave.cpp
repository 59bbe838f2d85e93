#include "Morvane/Core/AtomicFileSave.h"

#include "Morvane/Core/RegularFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Morvane::Core
{

namespace
{

std::atomic<unsigned> g_TemporaryCounter{0};

std::string ErrorText(int error, const char* otherwise)
{
    return error != 0 ? std::strerror(error) : otherwise;
}

// The content and its metadata reach the disk before the new name does, so that a crash after the
// rename cannot leave an empty file under the old name.
bool FlushToDisk(const char* path)
{
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
    {
        return false;
    }
    const bool flushed = ::fsync(descriptor) == 0;
    const int error = errno;
    ::close(descriptor);
    errno = error;
    return flushed;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
    {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

bool SaveFileAtomically(const char* path, const TFileContentWriter& write, std::string& reason)
{
    if (path == nullptr || *path == '\0')
    {
        reason = "no file path";
        return false;
    }
    struct stat target{};
    const bool exists = ::stat(path, &target) == 0;
    if (exists && !S_ISREG(target.st_mode))
    {
        reason = kNotRegularFileText;
        return false;
    }
    const mode_t mode = exists ? (target.st_mode & 07777) : 0666;

    std::string temporary;
    int descriptor = -1;
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt)
    {
        temporary = std::string(path) + ".tmp-" + std::to_string(::getpid()) + "-" +
                    std::to_string(g_TemporaryCounter.fetch_add(1));
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor < 0 && errno != EEXIST)
        {
            break;
        }
    }
    if (descriptor < 0)
    {
        reason = ErrorText(errno, "cannot create a temporary file");
        return false;
    }
    // The creation mask may have cleared bits that the previous file had.
    if (exists)
    {
        ::fchmod(descriptor, mode);
    }
    ::close(descriptor);

    const auto fail = [&temporary, &reason](std::string why)
    {
        ::unlink(temporary.c_str());
        reason = std::move(why);
        return false;
    };
    errno = 0;
    if (!write(temporary.c_str()))
    {
        return fail(ErrorText(errno, "cannot write the file"));
    }
    errno = 0;
    if (!FlushToDisk(temporary.c_str()))
    {
        return fail(ErrorText(errno, "cannot flush the file"));
    }
    if (::rename(temporary.c_str(), path) != 0)
    {
        return fail(ErrorText(errno, "cannot rename the temporary file"));
    }
    // Makes the new name itself durable; the save has succeeded whatever this answers.
    FlushToDisk(FolderOf(path).c_str());
    return true;
}

bool SaveFileAtomically(const char* path, const void* bytes, std::size_t size, std::string& reason)
{
    return SaveFileAtomically(
        path,
        [bytes, size](const char* temporaryPath)
        {
            std::FILE* file = std::fopen(temporaryPath, "wb");
            if (file == nullptr)
            {
                return false;
            }
            const bool written = size == 0 || std::fwrite(bytes, 1, size, file) == size;
            const bool flushed = std::fflush(file) == 0;
            const bool closed = std::fclose(file) == 0;
            return written && flushed && closed;
        },
        reason);
}

} // namespace Morvane::Core
