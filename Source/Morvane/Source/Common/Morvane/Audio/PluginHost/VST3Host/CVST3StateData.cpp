/*
 * Carries a plug-in's state from one stream to another through an in-memory object, under the
 * adapter's key constants.
 */
#include "Morvane/Audio/PluginHost/VST3Host/CVST3StateData.h"

#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginAdapter.h"
#include "Morvane/Audio/PluginHost/detail/CSlotStateKeyCopier.h"
#include "Morvane/Serialization/IReadDataStream.h"

#include <cstdint>

namespace Morvane::Audio::VST3Host
{

bool CVST3StateData::Serialize(Serialization::IWriteDataStream& stream) const
{
    m_Data.WriteTo(stream);
    return true;
}

bool CVST3StateData::DeSerialize(const Serialization::IReadDataStream& stream)
{
    using Adapter = CVST3PluginAdapter;
    PluginHost::detail::CSlotStateKeyCopier copy(stream, m_Data);
    bool complete = copy.Int(Adapter::kVersionKey);
    // The copy stands left of && so that it runs even after a missing key; swapped, a stream
    // without the version would lose its chunk too.
    complete = copy.Bool(Adapter::kBypassedKey) && complete;
    complete = copy.Bytes(Adapter::kChunkKey) && complete;
    // Not counted: a state without this key is still complete.
    copy.Bytes(Adapter::kControllerChunkKey);
    return complete || stream.IsIncremental();
}

} // namespace Morvane::Audio::VST3Host
