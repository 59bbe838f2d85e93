/*
 * Turns each MIDI event a filter emits into a fixed-size kit packet and hands it to the output
 * node. The list form goes through the single-event form, so both stamp and copy events alike.
 */
#include "MorvaneExt/RTASPlugin/CRTASMIDITarget.h"

#include <algorithm>
#include <cstring>

namespace MorvaneExt::RTASPlugin
{

using Morvane::Audio::MIDI::IConstMIDIEvent;

CRTASMIDITarget::CRTASMIDITarget(MvPlatform::CEffectMIDIRTASBufferedOutputNode* outputNode)
    : m_OutputNode(outputNode)
{
}

bool CRTASMIDITarget::ReceiveEvent(const IConstMIDIEvent& event)
{
    if (m_OutputNode == nullptr)
        return false;
    MvPlatform::SMIDIPacket packet;
    std::memset(&packet, 0, sizeof(packet));
    // A time outside the block's range cannot be stamped; it goes out at the block start.
    const double time = event.GetTime();
    // The fraction is dropped, so a time of 63.9 is stamped 63. NaN fails both comparisons and
    // becomes 0, which keeps the cast from seeing a value that uint32_t cannot hold.
    packet.timeStamp = time > 0.0 && time < 4294967296.0 ? static_cast<uint32_t>(time) : 0u;
    packet.length = std::min<int32_t>(event.GetLength(), static_cast<int32_t>(sizeof(packet.data)));
    if (event.GetData() != nullptr && packet.length > 0)
        std::memcpy(packet.data, event.GetData(), static_cast<size_t>(packet.length));
    return m_OutputNode->SendPacket(packet) != MvPlatform::kRTASServiceUnavailable;
}

bool CRTASMIDITarget::ReceiveEvents(const Morvane::Containers::IConstVector<IConstMIDIEvent>& events)
{
    bool sent = true;
    for (int i = 0; i < events.GetCount() && sent; ++i)
        sent = ReceiveEvent(events.GetItem(i));
    return sent;
}

} // namespace MorvaneExt::RTASPlugin
