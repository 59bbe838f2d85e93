#include "Morvane/Audio/PluginHost/VSTHost/CVSTStateData.h"

namespace Morvane::Audio::VSTHost
{

bool CVSTStateData::Serialize(Serialization::IWriteDataStream&) const
{
    return true;
}

bool CVSTStateData::DeSerialize(const Serialization::IReadDataStream& stream)
{
    return stream.IsIncremental();
}

} // namespace Morvane::Audio::VSTHost
