#pragma once

// Saving a file so that a failure never destroys the previous one: the content goes to a temporary
// file in the target's folder (a rename across file systems would not be atomic), is flushed to the
// disk, and only then is renamed over the target, which keeps its permission bits. On any failure the
// temporary file is removed, the previous file is left as it was and the reason is given. A target
// that exists but is no regular file (a FIFO, a device, a folder) is never opened: it is refused with
// kNotRegularFileText (RegularFile.h). Every file the framework and the host program write (states,
// presets, settings, audio) goes through here.
//
// Threads: any thread; nothing is shared but a counter that keeps temporary names apart.

#include <cstddef>
#include <functional>
#include <string>

namespace Morvane::Core
{

// Writes the whole content at the path it is given (a fresh, empty file that it may reopen or
// truncate) and closes it; false when any part of the write failed.
using TFileContentWriter = std::function<bool(const char* temporaryPath)>;

bool SaveFileAtomically(const char* path, const TFileContentWriter& write, std::string& reason);
bool SaveFileAtomically(const char* path, const void* bytes, std::size_t size, std::string& reason);

} // namespace Morvane::Core
