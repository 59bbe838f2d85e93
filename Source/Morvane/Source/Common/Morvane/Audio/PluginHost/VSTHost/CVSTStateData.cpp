#include "Morvane/Audio/PluginHost/VSTHost/CVSTStateData.h"

#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginAdapter.h"
#include "Morvane/Audio/PluginHost/detail/CSlotStateKeyCopier.h"
#include "Morvane/Core/StringHelpers.h"
#include "Morvane/Serialization/IReadDataStream.h"

#include <cstdint>

namespace Morvane::Audio::VSTHost
{

bool CVSTStateData::Serialize(Serialization::IWriteDataStream& stream) const
{
    m_Data.WriteTo(stream);
    return true;
}

bool CVSTStateData::DeSerialize(const Serialization::IReadDataStream& stream)
{
    using Adapter = CVSTPluginAdapter;
    PluginHost::detail::CSlotStateKeyCopier copy(stream, m_Data);
    std::int32_t version = Adapter::kStateVersion;
    m_Data.ReadInt(Adapter::kVersionKey, version);
    bool complete = copy.Int(Adapter::kVersionKey, &version);
    complete = copy.Bool(Adapter::kBypassedKey) && complete;
    complete = copy.Int(Adapter::kUniqueIDKey) && complete;
    // A chunk whose text does not decode is kept as that text, so that the slot saves it as it was.
    const bool chunk = copy.Bytes(Adapter::kChunkKey) || copy.String(Adapter::kChunkKey);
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
