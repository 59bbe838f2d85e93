/*
 * Keeps streams in memory: a write stream gathers bytes in a buffer of its own, and a read stream
 * walks through bytes that belong to the caller. Opening works only from the not-open status, so a
 * closed stream stays closed. The C functions check for null and pass the call on to the class
 * methods, where -1 means failure and a read of 0 can mean the end.
 */
#include "Platform/CoreFoundation/CFStream.h"

#include <algorithm>
#include <cstring>

namespace MvPlatform
{
namespace
{
const Class registered[] = {CFWriteStream::class_(), CFReadStream::class_()};
} // namespace

const CFStringRef kCFStreamPropertyDataWritten = MV_NSSTR("kCFStreamPropertyDataWritten");

MV_DEFINE_BUILTIN_CLASS(CFWriteStream, "CFWriteStream", NSObject::class_())

void CFWriteStream::AddMethods(Class) {}

CFWriteStream* CFWriteStream::Make()
{
    return alloc();
}

void CFWriteStream::Open()
{
    if (m_Status == kCFStreamStatusNotOpen)
    {
        m_Status = kCFStreamStatusOpen;
    }
}

void CFWriteStream::Close()
{
    m_Status = kCFStreamStatusClosed;
}

CFIndex CFWriteStream::Write(const UInt8* bytes, CFIndex length)
{
    // Null bytes are accepted with length 0. A write takes either everything or nothing.
    if (m_Status != kCFStreamStatusOpen || length < 0 || (bytes == nullptr && length > 0))
    {
        return -1;
    }
    m_Bytes.insert(m_Bytes.end(), bytes, bytes + length);
    return length;
}

MV_DEFINE_BUILTIN_CLASS(CFReadStream, "CFReadStream", NSObject::class_())

void CFReadStream::AddMethods(Class) {}

// Stores the pointer without copying, so the bytes must outlive the reading.
CFReadStream* CFReadStream::Make(const UInt8* bytes, CFIndex length)
{
    CFReadStream* stream = alloc();
    stream->m_Bytes = bytes;
    stream->m_Length = length;
    return stream;
}

void CFReadStream::Open()
{
    if (m_Status == kCFStreamStatusNotOpen)
    {
        // Empty input is at its end at once, before any read.
        m_Status = m_Length == 0 ? kCFStreamStatusAtEnd : kCFStreamStatusOpen;
    }
}

void CFReadStream::Close()
{
    m_Status = kCFStreamStatusClosed;
}

CFIndex CFReadStream::Read(UInt8* buffer, CFIndex length)
{
    // Tested first, because the next check would turn the end into an error: at the end the status
    // is no longer open.
    if (m_Status == kCFStreamStatusAtEnd)
    {
        return 0;
    }
    if (m_Status != kCFStreamStatusOpen || length < 0 || (buffer == nullptr && length > 0))
    {
        return -1;
    }
    // With 10 bytes, position 8 and a request for 5, this gives 2. The same call then marks the
    // end, and the next one returns 0.
    const CFIndex count = std::min(length, m_Length - m_Position);
    if (count > 0)
    {
        std::memcpy(buffer, m_Bytes + m_Position, static_cast<std::size_t>(count));
    }
    m_Position += count;
    if (m_Position == m_Length)
    {
        m_Status = kCFStreamStatusAtEnd;
    }
    return count;
}

CFWriteStreamRef CFWriteStreamCreateWithAllocatedBuffers(CFAllocatorRef, CFAllocatorRef)
{
    return CFWriteStream::Make();
}

CFReadStreamRef CFReadStreamCreateWithBytesNoCopy(CFAllocatorRef, const UInt8* bytes, CFIndex length,
                                                  CFAllocatorRef bytesDeallocator)
{
    // The stream never frees the bytes, so only the allocator that does nothing is accepted as
    // their deallocator.
    if (length < 0 || (bytes == nullptr && length > 0) || bytesDeallocator != kCFAllocatorNull)
    {
        return nullptr;
    }
    return CFReadStream::Make(bytes, length);
}

Boolean CFWriteStreamOpen(CFWriteStreamRef stream)
{
    if (stream == nullptr)
    {
        return false;
    }
    stream->Open();
    return stream->Status() == kCFStreamStatusOpen;
}

Boolean CFReadStreamOpen(CFReadStreamRef stream)
{
    if (stream == nullptr)
    {
        return false;
    }
    stream->Open();
    // The end status counts as success, since opening empty input leads straight to it.
    return stream->Status() == kCFStreamStatusOpen || stream->Status() == kCFStreamStatusAtEnd;
}

void CFWriteStreamClose(CFWriteStreamRef stream)
{
    if (stream != nullptr)
    {
        stream->Close();
    }
}

void CFReadStreamClose(CFReadStreamRef stream)
{
    if (stream != nullptr)
    {
        stream->Close();
    }
}

CFStreamStatus CFWriteStreamGetStatus(CFWriteStreamRef stream)
{
    return stream != nullptr ? stream->Status() : kCFStreamStatusNotOpen;
}

CFStreamStatus CFReadStreamGetStatus(CFReadStreamRef stream)
{
    return stream != nullptr ? stream->Status() : kCFStreamStatusNotOpen;
}

CFIndex CFWriteStreamWrite(CFWriteStreamRef stream, const UInt8* buffer, CFIndex bufferLength)
{
    return stream != nullptr ? stream->Write(buffer, bufferLength) : -1;
}

CFIndex CFReadStreamRead(CFReadStreamRef stream, UInt8* buffer, CFIndex bufferLength)
{
    return stream != nullptr ? stream->Read(buffer, bufferLength) : -1;
}

CFTypeRef CFWriteStreamCopyProperty(CFWriteStreamRef stream, CFStringRef propertyName)
{
    // Only the written data can be asked for. The status is not checked, so it can be fetched
    // after closing too, and each call builds a new object that the caller must release.
    if (stream == nullptr || propertyName == nullptr || !CFEqual(propertyName, kCFStreamPropertyDataWritten))
    {
        return nullptr;
    }
    const auto& bytes = stream->Bytes();
    return CFDataCreate(nullptr, bytes.data(), static_cast<CFIndex>(bytes.size()));
}

} // namespace MvPlatform
