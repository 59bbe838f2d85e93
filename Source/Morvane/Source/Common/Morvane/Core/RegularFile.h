#pragma once

// Opening a file that a user may have named (a preset, a settings file, a skin and what it includes,
// an image or a model file a skin names) only when it is a regular file. A FIFO would block the
// opening thread for ever waiting for a writer, and a device or a folder holds no document; the check
// is made on the opened descriptor, opened without blocking, so that nothing can be swapped in between.
//
// Threads: any thread; nothing is shared.

#include <cstdio>

namespace Morvane::Core
{

// The file open for binary reading, or null when it cannot be opened or is no regular file. The caller
// closes it with fclose.
std::FILE* OpenRegularFileForReading(const char* path);

} // namespace Morvane::Core
