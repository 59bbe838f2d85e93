#pragma once

// Memory streams: a write stream that collects what is written in a buffer of its own, and a read
// stream over bytes the caller keeps. A stream reads or writes only between open and close, as on
// the platform. A stream is used by one thread at a time.

#include "Platform/CoreFoundation/CFData.h"
#include "Platform/CoreFoundation/CFString.h"

#include <vector>

namespace MvPlatform
{

typedef CFIndex CFStreamStatus;
enum : CFStreamStatus
{
    kCFStreamStatusNotOpen = 0,
    kCFStreamStatusOpen = 2,
    kCFStreamStatusAtEnd = 5,
    kCFStreamStatusClosed = 6
};

class MV_PLATFORM_API CFWriteStream : public NSObject
{
    MV_BUILTIN_CLASS(CFWriteStream)

public:
    static CFWriteStream* Make();
    CFStreamStatus Status() const { return m_Status; }
    void Open();
    void Close();
    // -1 unless open.
    CFIndex Write(const UInt8* bytes, CFIndex length);
    const std::vector<UInt8>& Bytes() const { return m_Bytes; }

private:
    CFWriteStream() = default;

    CFStreamStatus m_Status = kCFStreamStatusNotOpen;
    std::vector<UInt8> m_Bytes;
};

class MV_PLATFORM_API CFReadStream : public NSObject
{
    MV_BUILTIN_CLASS(CFReadStream)

public:
    static CFReadStream* Make(const UInt8* bytes, CFIndex length);
    CFStreamStatus Status() const { return m_Status; }
    void Open();
    void Close();
    // -1 unless open or at the end; 0 at the end.
    CFIndex Read(UInt8* buffer, CFIndex length);

private:
    CFReadStream() = default;

    CFStreamStatus m_Status = kCFStreamStatusNotOpen;
    const UInt8* m_Bytes = nullptr;
    CFIndex m_Length = 0;
    CFIndex m_Position = 0;
};

typedef CFWriteStream* CFWriteStreamRef;
typedef CFReadStream* CFReadStreamRef;

// The property of a memory write stream that holds what was written, as a new CFData.
MV_PLATFORM_API extern const CFStringRef kCFStreamPropertyDataWritten;

// The buffer allocator is not used: the stream's buffer is its own.
MV_PLATFORM_API CFWriteStreamRef CFWriteStreamCreateWithAllocatedBuffers(CFAllocatorRef allocator,
                                                                         CFAllocatorRef bufferAllocator);
// The stream reads the caller's bytes without copying them; they must outlive it. Only
// kCFAllocatorNull is supported as the deallocator (the bytes stay the caller's); a negative length
// or null bytes with a length give null.
MV_PLATFORM_API CFReadStreamRef CFReadStreamCreateWithBytesNoCopy(CFAllocatorRef allocator, const UInt8* bytes,
                                                                  CFIndex length, CFAllocatorRef bytesDeallocator);
// True when the stream is open afterwards; a stream opens once.
MV_PLATFORM_API Boolean CFWriteStreamOpen(CFWriteStreamRef stream);
MV_PLATFORM_API Boolean CFReadStreamOpen(CFReadStreamRef stream);
MV_PLATFORM_API void CFWriteStreamClose(CFWriteStreamRef stream);
MV_PLATFORM_API void CFReadStreamClose(CFReadStreamRef stream);
MV_PLATFORM_API CFStreamStatus CFWriteStreamGetStatus(CFWriteStreamRef stream);
MV_PLATFORM_API CFStreamStatus CFReadStreamGetStatus(CFReadStreamRef stream);
// The bytes written, or -1 when the stream is not open.
MV_PLATFORM_API CFIndex CFWriteStreamWrite(CFWriteStreamRef stream, const UInt8* buffer, CFIndex bufferLength);
// The bytes read (0 at the end), or -1 when the stream is not open.
MV_PLATFORM_API CFIndex CFReadStreamRead(CFReadStreamRef stream, UInt8* buffer, CFIndex bufferLength);
// kCFStreamPropertyDataWritten gives a new CFData of everything written, also after close; any
// other property gives null.
MV_PLATFORM_API CFTypeRef CFWriteStreamCopyProperty(CFWriteStreamRef stream, CFStringRef propertyName);

} // namespace MvPlatform
