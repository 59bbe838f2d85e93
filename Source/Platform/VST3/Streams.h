#pragma once

// The byte streams hosts hand to a plug-in's getState and setState: MemoryStream over a buffer of its
// own that grows as it is written, and FileStream over an open FILE*. Both are created with one
// reference and deleted by the release that takes the count to 0. A read past the end gives the bytes
// that are there (possibly none) and kResultOk, as plug-ins expect; a seek before the start or a
// negative size is kInvalidArgument. One thread at a time.

#include "Platform/VST3/VST3Interfaces.h"

#include <atomic>
#include <cstdio>
#include <vector>

namespace MvPlatform
{

class MemoryStream final : public IBStream
{
public:
    // A buffer larger than this is refused: writes that would pass it answer kOutOfMemory.
    static constexpr int64 kMaxSize = int64{1} << 30;

    MemoryStream() = default;
    // A copy of the bytes, positioned at the start.
    MemoryStream(const void* data, int64 size);

    tresult queryInterface(const TUID iid, void** object) override;
    uint32 addRef() override;
    uint32 release() override;

    tresult read(void* buffer, int32 numBytes, int32* numBytesRead) override;
    // Writing past the end fills the gap with zeros.
    tresult write(void* buffer, int32 numBytes, int32* numBytesWritten) override;
    tresult seek(int64 position, int32 mode, int64* result) override;
    tresult tell(int64* position) override;

    // The bytes written so far; valid until the next write.
    const char* getData() const { return m_Bytes.data(); }
    int64 getSize() const { return static_cast<int64>(m_Bytes.size()); }

private:
    ~MemoryStream() = default;

    std::atomic<uint32> m_References{1};
    std::vector<char> m_Bytes;
    int64 m_Position = 0;
};

class FileStream final : public IBStream
{
public:
    // Takes the open file over: the stream closes it at its last release, or at closeFile.
    explicit FileStream(std::FILE* file);

    tresult queryInterface(const TUID iid, void** object) override;
    uint32 addRef() override;
    uint32 release() override;

    // A closed stream answers kInternalError to every call.
    tresult read(void* buffer, int32 numBytes, int32* numBytesRead) override;
    tresult write(void* buffer, int32 numBytes, int32* numBytesWritten) override;
    tresult seek(int64 position, int32 mode, int64* result) override;
    tresult tell(int64* position) override;

    // Closes the file now; false when it could not be flushed and closed whole (or was closed already).
    bool closeFile();

private:
    ~FileStream();

    std::atomic<uint32> m_References{1};
    std::FILE* m_File;
};

} // namespace MvPlatform
