/*
 * Each typed copy reads a key from the stream, writes the value to the memory object under the
 * same key and hands the outcome to Done, which settles what becomes of a key that was not copied.
 */
#include "Morvane/Audio/PluginHost/detail/CSlotStateKeyCopier.h"

#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/Serialization/IReadDataStream.h"

#include <memory>

namespace Morvane::Audio::PluginHost::detail
{

CSlotStateKeyCopier::CSlotStateKeyCopier(const Serialization::IReadDataStream& stream,
                                         Serialization::CMemDataObject& data)
    : m_Stream(stream), m_Data(data), m_Incremental(stream.IsIncremental())
{
}

bool CSlotStateKeyCopier::Int(const char* key, std::int32_t* read)
{
    std::int32_t value = 0;
    // The write depends on the read, so a failed read cannot store the initial 0 over a held
    // value.
    const bool copied = m_Stream.ReadInt(key, value) && m_Data.WriteInt(key, value);
    if (copied && read != nullptr)
    {
        *read = value;
    }
    return Done(key, copied);
}

bool CSlotStateKeyCopier::Bool(const char* key)
{
    bool value = false;
    return Done(key, m_Stream.ReadBool(key, value) && m_Data.WriteBool(key, value));
}

bool CSlotStateKeyCopier::Double(const char* key)
{
    double value = 0.0;
    return Done(key, m_Stream.ReadDouble(key, value) && m_Data.WriteDouble(key, value));
}

bool CSlotStateKeyCopier::String(const char* key)
{
    char* text = nullptr;
    const bool read = m_Stream.ReadString(key, text);
    // Owned before the write, so the buffer is freed whether or not the write succeeds.
    const std::unique_ptr<char[]> owned(text);
    return Done(key, read && text != nullptr && m_Data.WriteString(key, text));
}

bool CSlotStateKeyCopier::Bytes(const char* key)
{
    void* data = nullptr;
    std::int32_t size = 0;
    const bool read = m_Stream.ReadBytes(key, data, size);
    // The streams hand bytes over as an array-new unsigned char buffer.
    const std::unique_ptr<unsigned char[]> owned(static_cast<unsigned char*>(data));
    return Done(key, read && m_Data.WriteBytes(key, data, size));
}

bool CSlotStateKeyCopier::Done(const char* key, bool copied)
{
    // With 5 held and the key not copied, a complete stream removes the 5 and an incremental one
    // leaves it. A failed write counts like a missing key. A later copy of the same key under
    // another type can still store it again.
    if (!copied && !m_Incremental)
    {
        m_Data.Remove(key);
    }
    return copied;
}

} // namespace Morvane::Audio::PluginHost::detail
