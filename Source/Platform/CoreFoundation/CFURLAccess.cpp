#include "Platform/CoreFoundation/CFURLAccess.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace MvPlatform
{
namespace
{

Boolean Failed(SInt32* errorCode, SInt32 code)
{
    if (errorCode != nullptr)
    {
        *errorCode = code;
    }
    return false;
}

bool IsFileURL(CFURLRef url, std::string& path)
{
    return url != nullptr && url->isFileURL() && url->FileSystemPath(path);
}

// Closes the descriptor when it goes.
class CFileDescriptor
{
public:
    explicit CFileDescriptor(int descriptor) : m_Descriptor(descriptor) {}
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;
    ~CFileDescriptor()
    {
        if (m_Descriptor >= 0)
        {
            close(m_Descriptor);
        }
    }
    int Get() const { return m_Descriptor; }
    bool Close()
    {
        const int descriptor = m_Descriptor;
        m_Descriptor = -1;
        return close(descriptor) == 0;
    }

private:
    int m_Descriptor;
};

} // namespace

Boolean CFURLCreateDataAndPropertiesFromResource(CFAllocatorRef, CFURLRef url, CFDataRef* resourceData,
                                                 CFDictionaryRef* properties, CFArrayRef, SInt32* errorCode)
{
    if (properties != nullptr)
    {
        *properties = nullptr;
    }
    std::string path;
    if (!IsFileURL(url, path))
    {
        return Failed(errorCode, kCFURLUnknownSchemeError);
    }
    // Opened without waiting, and checked on the open descriptor: a FIFO would block the opening thread
    // for ever waiting for a writer, and a check by path before a plain open could be raced by a swap.
    CFileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0)
    {
        return Failed(errorCode, errno == ENOENT ? kCFURLResourceNotFoundError : kCFURLResourceAccessViolationError);
    }
    struct stat status;
    if (fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kMaxURLResourceSize)
    {
        return Failed(errorCode, kCFURLResourceAccessViolationError);
    }
    // Reads of a regular file never wait; the flag is cleared all the same, for ordinary reads.
    const int flags = fcntl(file.Get(), F_GETFL);
    if (flags < 0 || fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
    {
        return Failed(errorCode, kCFURLResourceAccessViolationError);
    }
    std::vector<UInt8> bytes;
    UInt8 buffer[65536];
    for (;;)
    {
        const ssize_t count = read(file.Get(), buffer, sizeof(buffer));
        if (count < 0 && errno == EINTR)
        {
            continue;
        }
        if (count < 0)
        {
            return Failed(errorCode, kCFURLResourceAccessViolationError);
        }
        if (count == 0)
        {
            break;
        }
        // The file may grow while it is read: the limit holds for what is read, not only for its size.
        if (static_cast<CFIndex>(bytes.size()) + count > kMaxURLResourceSize)
        {
            return Failed(errorCode, kCFURLResourceAccessViolationError);
        }
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    if (resourceData != nullptr)
    {
        *resourceData = CFDataCreate(nullptr, bytes.data(), static_cast<CFIndex>(bytes.size()));
    }
    if (errorCode != nullptr)
    {
        *errorCode = 0;
    }
    return true;
}

Boolean CFURLWriteDataAndPropertiesToResource(CFURLRef url, CFDataRef dataToWrite, CFDictionaryRef,
                                              SInt32* errorCode)
{
    std::string path;
    if (!IsFileURL(url, path))
    {
        return Failed(errorCode, kCFURLUnknownSchemeError);
    }
    struct stat status;
    const bool exists = stat(path.c_str(), &status) == 0;
    if (exists && !S_ISREG(status.st_mode))
    {
        return Failed(errorCode, kCFURLResourceAccessViolationError);
    }
    // A replaced file keeps its permissions; a new one is readable by all, writable by its owner.
    const mode_t mode = exists ? status.st_mode & 07777 : 0644;
    const std::string temporary = path + ".mvwrite-XXXXXX";
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back(0);
    CFileDescriptor file(mkstemp(name.data()));
    if (file.Get() < 0)
    {
        return Failed(errorCode, kCFURLResourceAccessViolationError);
    }
    const UInt8* bytes = CFDataGetBytePtr(dataToWrite);
    std::size_t left = static_cast<std::size_t>(CFDataGetLength(dataToWrite));
    bool written = true;
    while (left > 0)
    {
        const ssize_t count = write(file.Get(), bytes, left);
        if (count < 0 && errno == EINTR)
        {
            continue;
        }
        if (count <= 0)
        {
            written = false;
            break;
        }
        bytes += count;
        left -= static_cast<std::size_t>(count);
    }
    written = written && fchmod(file.Get(), mode) == 0;
    written = file.Close() && written;
    if (!written || rename(name.data(), path.c_str()) != 0)
    {
        unlink(name.data());
        return Failed(errorCode, kCFURLResourceAccessViolationError);
    }
    if (errorCode != nullptr)
    {
        *errorCode = 0;
    }
    return true;
}

} // namespace MvPlatform
