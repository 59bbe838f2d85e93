/*
 * Checks the arguments in turn, then asks sysconf for the count and hands it out as an int.
 */
#include "Platform/libSystem/libSystem.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace MvPlatform
{

namespace
{

int Fail(int error)
{
    errno = error;
    return -1;
}

int ReadInt(int value, void* oldp, size_t* oldlenp)
{
    if (oldp == nullptr)
    {
        *oldlenp = sizeof(int);
        return 0;
    }
    // A larger buffer is accepted, and *oldlenp then shrinks to the bytes written: 8 becomes 4
    // with a four-byte int.
    if (*oldlenp < sizeof(int))
        return Fail(ENOMEM);
    std::memcpy(oldp, &value, sizeof(int));
    *oldlenp = sizeof(int);
    return 0;
}

} // namespace

int sysctlbyname(const char* name, void* oldp, size_t* oldlenp, void* newp, size_t /*newlen*/)
{
    if (name == nullptr || oldlenp == nullptr)
        return Fail(EINVAL);
    if (std::strcmp(name, "hw.logicalcpu") != 0)
        return Fail(ENOENT);
    if (newp != nullptr)
        return Fail(EPERM);
    long count = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf answers -1 on failure, which must not reach the caller as a count; a size query
    // fails here too.
    if (count < 1)
        return Fail(EIO);
    return ReadInt(static_cast<int>(count), oldp, oldlenp);
}

} // namespace MvPlatform
