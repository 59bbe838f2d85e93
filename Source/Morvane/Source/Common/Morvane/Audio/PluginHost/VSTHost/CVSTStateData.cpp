#include "Morvane/Audio/PluginHost/VSTHost/CVSTStateData.h"

#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginAdapter.h"
#include "Morvane/Core/StringHelpers.h"
#include "Morvane/Serialization/IReadDataStream.h"

#include <cstddef>
#include <memory>

namespace Morvane::Audio::VSTHost
{

namespace
{

using Adapter = CVSTPluginAdapter;

// Copies one key of the stream into the held object with its type: present → stored; absent → removed
// from a complete stream, kept from an incremental one. Answers whether the key was present.
class CKeyCopier
{
public:
    CKeyCopier(const Serialization::IReadDataStream& stream, Serialization::CMemDataObject& data)
        : m_Stream(stream), m_Data(data), m_Incremental(stream.IsIncremental())
    {
    }

    bool Int(const char* key, std::int32_t* read = nullptr)
    {
        std::int32_t value = 0;
        return Done(key, m_Stream.ReadInt(key, value) && m_Data.WriteInt(key, value) && Give(read, value));
    }
    bool Bool(const char* key)
    {
        bool value = false;
        return Done(key, m_Stream.ReadBool(key, value) && m_Data.WriteBool(key, value));
    }
    bool Double(const char* key)
    {
        double value = 0.0;
        return Done(key, m_Stream.ReadDouble(key, value) && m_Data.WriteDouble(key, value));
    }
    bool String(const char* key)
    {
        char* text = nullptr;
        const bool read = m_Stream.ReadString(key, text);
        std::unique_ptr<char[]> owned(text);
        return Done(key, read && text != nullptr && m_Data.WriteString(key, text));
    }
    bool Bytes(const char* key)
    {
        void* data = nullptr;
        std::int32_t size = 0;
        const bool read = m_Stream.ReadBytes(key, data, size);
        std::unique_ptr<unsigned char[]> owned(static_cast<unsigned char*>(data));
        return Done(key, read && m_Data.WriteBytes(key, data, size));
    }

private:
    static bool Give(std::int32_t* target, std::int32_t value)
    {
        if (target != nullptr)
        {
            *target = value;
        }
        return true;
    }
    bool Done(const char* key, bool copied)
    {
        if (!copied && !m_Incremental)
        {
            m_Data.Remove(key);
        }
        return copied;
    }

    const Serialization::IReadDataStream& m_Stream;
    Serialization::CMemDataObject& m_Data;
    bool m_Incremental;
};

} // namespace

bool CVSTStateData::Serialize(Serialization::IWriteDataStream& stream) const
{
    m_Data.WriteTo(stream);
    return true;
}

bool CVSTStateData::DeSerialize(const Serialization::IReadDataStream& stream)
{
    CKeyCopier copy(stream, m_Data);
    std::int32_t version = Adapter::kStateVersion;
    m_Data.ReadInt(Adapter::kVersionKey, version);
    bool complete = copy.Int(Adapter::kVersionKey, &version);
    complete = copy.Bool(Adapter::kBypassedKey) && complete;
    complete = copy.Int(Adapter::kUniqueIDKey) && complete;
    const bool chunk = copy.Bytes(Adapter::kChunkKey);
    if (version > 1)
    {
        complete = copy.Int(Adapter::kProgramNumberKey) && complete;
        complete = copy.String(Adapter::kProgramNameKey) && complete;
    }
    if (!chunk)
    {
        // Up to the first parameter the stream lacks; that one is removed from a complete stream.
        Core::CCharString key;
        Core::CCharString number;
        for (int index = 0;; ++index)
        {
            Core::IntToString(index, number);
            key = Adapter::kParameterKeyPrefix;
            key.Append(number);
            if (!copy.Double(key.GetString()))
            {
                break;
            }
        }
    }
    return complete || stream.IsIncremental();
}

} // namespace Morvane::Audio::VSTHost
