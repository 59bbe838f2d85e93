#include "Morvane/Audio/PluginHost/VST3Host/CVST3StateData.h"

#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginAdapter.h"
#include "Morvane/Serialization/IReadDataStream.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Morvane::Audio::VST3Host
{

namespace
{

using Adapter = CVST3PluginAdapter;

// Copies one key of the stream into the held object with its type: present, it is stored; absent, it
// is removed after a complete stream and kept after an incremental one. Answers whether the key was
// present.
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
        const std::unique_ptr<std::byte[]> owned(static_cast<std::byte*>(data));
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

bool CVST3StateData::Serialize(Serialization::IWriteDataStream& stream) const
{
    m_Data.WriteTo(stream);
    return true;
}

bool CVST3StateData::DeSerialize(const Serialization::IReadDataStream& stream)
{
    CStateKeyCopier copy(stream, m_Data);
    bool complete = copy.Int(Adapter::kVersionKey);
    complete = copy.Bool(Adapter::kBypassedKey) && complete;
    complete = copy.Bytes(Adapter::kChunkKey) && complete;
    copy.Bytes(Adapter::kControllerChunkKey);
    return complete || stream.IsIncremental();
}

} // namespace Morvane::Audio::VST3Host
