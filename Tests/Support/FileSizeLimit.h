#pragma once

// Makes every write of this process past a file size fail, as a full disk stops a write: the write
// answers an error (EFBIG) instead of the signal the limit would raise. For a death-test child only:
// the limit holds for the rest of the process's life.

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace Morvane::Tests
{

inline void LimitFileSize(std::size_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = bytes;
    limit.rlim_max = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace Morvane::Tests
