/*
 * Implements two IBStream classes, one over a byte vector with a position of its own, one over a C
 * FILE whose position the C library keeps. Both use AnswerStream for interface queries and Report
 * for the optional counts, and both set the count to 0 before any check, so a refused call leaves
 * no stale number behind. The release that takes the count to 0 deletes the object, which for a
 * FileStream also closes the file. Only the reference count is atomic; position and contents are
 * not guarded.
 */
#include "Platform/VST3/Streams.h"

#include <algorithm>
#include <cstring>

namespace MvPlatform
{

namespace
{

tresult AnswerStream(IBStream* stream, const TUID iid, void** object)
{
    if (object == nullptr)
    {
        return kInvalidArgument;
    }
    if (IidEqual(iid, IBStream::iid) || IidEqual(iid, FUnknown::iid))
    {
        // This reference belongs to the caller, who has to release it.
        stream->addRef();
        *object = stream;
        return kResultOk;
    }
    *object = nullptr;
    return kNoInterface;
}

void Report(int32* out, int32 value)
{
    if (out != nullptr)
    {
        *out = value;
    }
}

} // namespace

MemoryStream::MemoryStream(const void* data, int64 size)
{
    // Input outside these bounds is not reported: the stream just starts empty, which getSize
    // shows.
    if (data != nullptr && size > 0 && size <= kMaxSize)
    {
        const char* bytes = static_cast<const char*>(data);
        m_Bytes.assign(bytes, bytes + size);
    }
}

tresult MemoryStream::queryInterface(const TUID iid, void** object)
{
    return AnswerStream(this, iid, object);
}

uint32 MemoryStream::addRef()
{
    return m_References.fetch_add(1) + 1;
}

uint32 MemoryStream::release()
{
    // fetch_sub gives the value before the subtraction, hence the extra 1. The result is kept in a
    // local because no member may be touched after the delete.
    const uint32 count = m_References.fetch_sub(1) - 1;
    if (count == 0)
    {
        delete this;
    }
    return count;
}

tresult MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
    Report(numBytesRead, 0);
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0))
    {
        return kInvalidArgument;
    }
    // A seek can leave the position past the end: size 10 and position 15 give -5, which becomes 0
    // bytes and not an error.
    const int64 available = std::max<int64>(getSize() - m_Position, 0);
    const auto count = static_cast<int32>(std::min<int64>(numBytes, available));
    if (count > 0)
    {
        std::memcpy(buffer, m_Bytes.data() + m_Position, static_cast<size_t>(count));
        m_Position += count;
    }
    Report(numBytesRead, count);
    return kResultOk;
}

tresult MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
    Report(numBytesWritten, 0);
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0))
    {
        return kInvalidArgument;
    }
    // The sum is made in int64 and cannot wrap. With size 4, position 6 and 3 bytes, end is 9: the
    // buffer grows to 9 and bytes 4 and 5 stay zero. When end is too large, contents and position
    // are left as they were.
    const int64 end = m_Position + numBytes;
    if (end > kMaxSize)
    {
        return kOutOfMemory;
    }
    if (end > getSize())
    {
        m_Bytes.resize(static_cast<size_t>(end), 0);
    }
    if (numBytes > 0)
    {
        std::memcpy(m_Bytes.data() + m_Position, buffer, static_cast<size_t>(numBytes));
    }
    m_Position = end;
    Report(numBytesWritten, numBytes);
    return kResultOk;
}

tresult MemoryStream::seek(int64 position, int32 mode, int64* result)
{
    int64 base = 0;
    switch (mode)
    {
    case kIBSeekSet:
        break;
    case kIBSeekCur:
        base = m_Position;
        break;
    case kIBSeekEnd:
        base = getSize();
        break;
    default:
        return kInvalidArgument;
    }
    // Positions are kept within the largest buffer, so that no sum below can wrap.
    if (position < -kMaxSize || position > kMaxSize || base + position < 0 || base + position > kMaxSize)
    {
        return kInvalidArgument;
    }
    // Past the end is allowed and does not grow the buffer; only a later write does. A refused
    // seek never gets here, so the old position stands.
    m_Position = base + position;
    if (result != nullptr)
    {
        *result = m_Position;
    }
    return kResultOk;
}

tresult MemoryStream::tell(int64* position)
{
    if (position == nullptr)
    {
        return kInvalidArgument;
    }
    *position = m_Position;
    return kResultOk;
}

FileStream::FileStream(std::FILE* file) : m_File(file) {}

FileStream::~FileStream()
{
    closeFile();
}

tresult FileStream::queryInterface(const TUID iid, void** object)
{
    return AnswerStream(this, iid, object);
}

uint32 FileStream::addRef()
{
    return m_References.fetch_add(1) + 1;
}

uint32 FileStream::release()
{
    const uint32 count = m_References.fetch_sub(1) - 1;
    if (count == 0)
    {
        delete this;
    }
    return count;
}

tresult FileStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
    Report(numBytesRead, 0);
    if (m_File == nullptr)
    {
        return kInternalError;
    }
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0))
    {
        return kInvalidArgument;
    }
    // With 0 bytes fread is skipped, so a null buffer does not reach the C library.
    const size_t count = numBytes > 0 ? std::fread(buffer, 1, static_cast<size_t>(numBytes), m_File) : 0;
    Report(numBytesRead, static_cast<int32>(count));
    // The end of the file is kResultOk with a smaller count. The error flag is sticky and nothing
    // here clears it, so after one failure later reads answer kInternalError too.
    return std::ferror(m_File) ? kInternalError : kResultOk;
}

tresult FileStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
    Report(numBytesWritten, 0);
    if (m_File == nullptr)
    {
        return kInternalError;
    }
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0))
    {
        return kInvalidArgument;
    }
    const size_t count = numBytes > 0 ? std::fwrite(buffer, 1, static_cast<size_t>(numBytes), m_File) : 0;
    Report(numBytesWritten, static_cast<int32>(count));
    // Unlike a read, a short write is an error. The C library buffers, so a full disk may only
    // show up in closeFile.
    return count == static_cast<size_t>(numBytes) ? kResultOk : kInternalError;
}

tresult FileStream::seek(int64 position, int32 mode, int64* result)
{
    if (m_File == nullptr)
    {
        return kInternalError;
    }
    // The modes are mapped one by one, as the SEEK_ values are the C library's own; an unknown
    // mode becomes -1 and is refused before fseek runs.
    const int whence = mode == kIBSeekSet ? SEEK_SET : mode == kIBSeekCur ? SEEK_CUR : mode == kIBSeekEnd ? SEEK_END : -1;
    if (whence < 0 || std::fseek(m_File, static_cast<long>(position), whence) != 0)
    {
        return kInvalidArgument;
    }
    return result != nullptr ? tell(result) : kResultOk;
}

tresult FileStream::tell(int64* position)
{
    if (m_File == nullptr)
    {
        return kInternalError;
    }
    if (position == nullptr)
    {
        return kInvalidArgument;
    }
    const long at = std::ftell(m_File);
    if (at < 0)
    {
        return kInternalError;
    }
    *position = at;
    return kResultOk;
}

bool FileStream::closeFile()
{
    if (m_File == nullptr)
    {
        return false;
    }
    // Has to be asked before fclose, after which the FILE may no longer be used.
    const bool clean = !std::ferror(m_File);
    const bool closed = std::fclose(m_File) == 0;
    // Cleared even when fclose failed, since the FILE is gone either way; the destructor's call
    // then does nothing.
    m_File = nullptr;
    return clean && closed;
}

} // namespace MvPlatform
