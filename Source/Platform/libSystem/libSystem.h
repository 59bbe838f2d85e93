#pragma once

// Stand-in of the operating system's C library calls that the framework makes: the absolute
// clock (mach_absolute_time with its time base), system settings (sysctlbyname), the path of
// the running executable and atomic arithmetic. The clock is the real monotonic clock: the framework's own threads
// and waits run on it, never on a scripted time.

#include "Platform/PlatformAPI.h"

#include <cstddef>
#include <cstdint>

namespace MvPlatform
{

typedef int kern_return_t;
constexpr kern_return_t KERN_SUCCESS = 0;
constexpr kern_return_t KERN_INVALID_ARGUMENT = 4;

struct mach_timebase_info_data_t
{
    uint32_t numer;
    uint32_t denom;
};
typedef mach_timebase_info_data_t* mach_timebase_info_t;

// The monotonic clock, in ticks of the time base (nanoseconds here: the base is 1 / 1).
MV_PLATFORM_API uint64_t mach_absolute_time();

// Fills numerator 1 and denominator 1; KERN_INVALID_ARGUMENT for a null record.
MV_PLATFORM_API kern_return_t mach_timebase_info(mach_timebase_info_t info);

// Reads a system setting. Known names: "hw.logicalcpu" (int, the online processor count).
// With oldp null the size of the value is stored in *oldlenp. Returns 0, or -1 with errno set:
// ENOENT for an unknown name, ENOMEM when *oldlenp is too small, EPERM when newp asks to write,
// EINVAL for a null name or length.
MV_PLATFORM_API int sysctlbyname(const char* name, void* oldp, size_t* oldlenp, void* newp, size_t newlen);

// Copies the running executable's absolute path (with its terminator) into buf and returns 0.
// When buf is null or *bufsize is too small, stores the size needed in *bufsize and returns -1.
MV_PLATFORM_API int _NSGetExecutablePath(char* buf, uint32_t* bufsize);

// Adds the amount to the value atomically, with a full barrier, and answers the new value.
MV_PLATFORM_API int32_t OSAtomicAdd32Barrier(int32_t amount, volatile int32_t* value);

} // namespace MvPlatform
