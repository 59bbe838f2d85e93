#pragma once

// Opening a file that a user may have named (a preset, a settings file, a skin and what it includes,
// an image or a model file a skin names, a file a skin's script opens) only when it is a regular file.
// A FIFO would block the opening thread for ever waiting for a writer (or a reader), and a device or a
// folder holds no document; the check is made on the opened descriptor, opened without blocking, so
// that nothing can be swapped in between.
//
// Threads: any thread; nothing is shared.

#include <cstdio>
#include <string>

namespace Morvane::Core
{

// The reason given for a path that names something other than a regular file.
inline constexpr const char* kNotRegularFileText = "not a regular file";

// The file open for binary reading, or null when it cannot be opened or is no regular file. The caller
// closes it with fclose.
std::FILE* OpenRegularFileForReading(const char* path);
// As above; on failure reason is the system's text of the error, or kNotRegularFileText.
std::FILE* OpenRegularFileForReading(const char* path, std::string& reason);
// The whole file read into contents; false with the reason as above, or "cannot read the file" when a
// read fails part way (contents is then empty).
bool ReadRegularFile(const char* path, std::string& contents, std::string& reason);

// How a file opened for writing starts: emptied, or kept with writes going to its end.
enum class EWriteStart
{
    kEmpty,
    kAppend
};

// The file open for binary writing, made (mode 0666 less the creation mask) when it does not exist, or
// null with the reason as for reading. An existing file is emptied only once it is known to be a
// regular file. This is for files a script writes piece by piece; a document saved whole goes through
// SaveFileAtomically instead.
std::FILE* OpenRegularFileForWriting(const char* path, EWriteStart start, std::string& reason);

} // namespace Morvane::Core
