#include "Morvane/Audio/PluginHost/AUHost/CAUStateData.h"

#include "Morvane/Audio/PluginHost/AUHost/CAUPluginAdapter.h"
#include "Morvane/Serialization/IReadDataStream.h"

#include <cstdint>
#include <memory>

namespace Morvane::Audio::AUHost
{

namespace
{

using Adapter = CAUPluginAdapter;

// Copies one key of the stream into the held object with its type: present → stored; absent → removed
// from a complete stream, kept from an incremental one. Answers whether the key was present.
class CStateKeyCopier
{
public:
    CStateKeyCopier(const Serialization::IReadDataStream& stream, Serialization::CMemDataObject& data)
        : m_Stream(stream), m_Data(data), m_Incremental(stream.IsIncremental())
    {
    }

    bool Int(const char* key)
    {
        std::int32_t value = 0;
        return Done(key, m_Stream.ReadInt(key, value) && m_Data.WriteInt(key, value));
    }
    bool Bool(const char* key)
    {
        bool value = false;
        return Done(key, m_Stream.ReadBool(key, value) && m_Data.WriteBool(key, value));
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

bool CAUStateData::Serialize(Serialization::IWriteDataStream& stream) const
{
    return m_Data.WriteTo(stream);
}

bool CAUStateData::DeSerialize(const Serialization::IReadDataStream& stream)
{
    CStateKeyCopier copy(stream, m_Data);
    // Every key is copied, also after one is missing.
    bool complete = copy.Int(Adapter::kVersionKey);
    complete = copy.Bool(Adapter::kBypassedKey) && complete;
    complete = copy.Int(Adapter::kTypeKey) && complete;
    complete = copy.Int(Adapter::kSubTypeKey) && complete;
    complete = copy.Int(Adapter::kManufacturerKey) && complete;
    complete = copy.Bytes(Adapter::kChunkKey) && complete;
    return complete || stream.IsIncremental();
}

} // namespace Morvane::Audio::AUHost
