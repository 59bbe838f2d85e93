#include "Platform/RTASKit/CMIDIConnection.h"

#include <algorithm>
#include <cstring>

namespace MvPlatform
{

namespace
{

// Channel messages carry their channel in the status byte; system messages and running data have none.
bool PassesChannelMask(const SMIDIPacket& packet, uint16_t mask)
{
    if (packet.length < 1)
        return true;
    const uint8_t status = packet.data[0];
    if (status < 0x80 || status >= 0xF0)
        return true;
    return (mask & (1u << (status & 0x0F))) != 0;
}

template <typename Node>
void Unregister(std::vector<Node*>& nodes, Node* node)
{
    nodes.erase(std::remove(nodes.begin(), nodes.end(), node), nodes.end());
}

} // namespace

CMIDIInputStream::CMIDIInputStream() : m_packets(static_cast<size_t>(kRTASMaxMIDIEventsPerBlock)), m_count(0)
{
}

bool CMIDIInputStream::Append(uint32_t timeStamp, int32_t length, const uint8_t* data)
{
    if (m_count >= static_cast<int32_t>(m_packets.size()) || length < 0 || length > 4 ||
        (length > 0 && data == nullptr))
        return false;
    SMIDIPacket& packet = m_packets[static_cast<size_t>(m_count++)];
    std::memset(&packet, 0, sizeof(packet));
    packet.timeStamp = timeStamp;
    packet.length = length;
    if (length > 0)
        std::memcpy(packet.data, data, static_cast<size_t>(length));
    return true;
}

CMIDIConnection::CMIDIConnection(CEffectProcess& process) : m_process(process), m_open(false) {}

CMIDIConnection::~CMIDIConnection()
{
    // Nodes that outlive their connection must not reach back into it.
    for (CEffectMIDIOtherBufferedNode* node : m_inputNodes)
    {
        node->m_connection = nullptr;
        node->m_registered = false;
    }
    for (CEffectMIDIRTASBufferedOutputNode* node : m_outputNodes)
    {
        node->m_connection = nullptr;
        node->m_registered = false;
    }
}

int32_t CMIDIConnection::Open()
{
    m_open = true;
    return kRTASNoError;
}

int32_t CMIDIConnection::Close()
{
    m_open = false;
    return kRTASNoError;
}

CEffectMIDIOtherBufferedNode::CEffectMIDIOtherBufferedNode(CMIDIConnection* connection, int32_t capacity,
                                                           int32_t flags, const char* name,
                                                           SMIDIPacket* receiveBuffer)
    : m_connection(connection), m_capacity(capacity), m_flags(flags), m_name(name == nullptr ? "" : name),
      m_receiveBuffer(receiveBuffer), m_stream(nullptr), m_channelMask(0), m_registered(false)
{
}

CEffectMIDIOtherBufferedNode::~CEffectMIDIOtherBufferedNode()
{
    if (m_connection != nullptr)
        Unregister(m_connection->m_inputNodes, this);
}

int32_t CEffectMIDIOtherBufferedNode::Register(uint16_t channelMask, int32_t flags)
{
    if (m_connection == nullptr || !m_connection->IsOpen() || m_receiveBuffer == nullptr)
        return kRTASBadState;
    m_channelMask = channelMask;
    m_flags = flags;
    if (!m_registered)
        m_connection->m_inputNodes.push_back(this);
    m_registered = true;
    return kRTASNoError;
}

int32_t CEffectMIDIOtherBufferedNode::ReceiveEvents(uint32_t timeBase, int32_t samples, int32_t* count)
{
    if (count != nullptr)
        *count = 0;
    if (!m_registered || m_connection == nullptr || !m_connection->IsOpen())
        return kRTASServiceUnavailable;
    int32_t received = 0;
    if (m_stream != nullptr && samples > 0)
    {
        for (int32_t i = 0; i < m_stream->GetCount() && received < kMIDIReceiveBufferPackets; ++i)
        {
            const SMIDIPacket& packet = m_stream->Get(i);
            // Unsigned arithmetic keeps the offset right across a wrap of the time base.
            const uint32_t offset = packet.timeStamp - timeBase;
            if (offset >= static_cast<uint32_t>(samples) || !PassesChannelMask(packet, m_channelMask))
                continue;
            m_receiveBuffer[received] = packet;
            m_receiveBuffer[received].timeStamp = offset;
            ++received;
        }
    }
    if (count != nullptr)
        *count = received;
    return kRTASNoError;
}

CEffectMIDIRTASBufferedOutputNode::CEffectMIDIRTASBufferedOutputNode(CMIDIConnection* connection,
                                                                     const char* name, int32_t capacity)
    : m_connection(connection), m_name(name == nullptr ? "" : name),
      m_queue(
          static_cast<size_t>(std::max<int32_t>(1, capacity / static_cast<int32_t>(sizeof(SMIDIPacket))))),
      m_count(0), m_registered(false)
{
}

CEffectMIDIRTASBufferedOutputNode::~CEffectMIDIRTASBufferedOutputNode()
{
    if (m_connection != nullptr)
        Unregister(m_connection->m_outputNodes, this);
}

int32_t CEffectMIDIRTASBufferedOutputNode::Register(uint16_t)
{
    if (m_connection == nullptr || !m_connection->IsOpen())
        return kRTASBadState;
    if (!m_registered)
        m_connection->m_outputNodes.push_back(this);
    m_registered = true;
    return kRTASNoError;
}

int32_t CEffectMIDIRTASBufferedOutputNode::SendPacket(const SMIDIPacket& packet)
{
    if (!m_registered || m_connection == nullptr || !m_connection->IsOpen() ||
        m_count >= static_cast<int32_t>(m_queue.size()))
        return kRTASServiceUnavailable;
    m_queue[static_cast<size_t>(m_count++)] = packet;
    return kRTASNoError;
}

int32_t CEffectMIDIRTASBufferedOutputNode::Drain(SRTASMIDIEvent* events, int32_t capacity)
{
    if (events == nullptr || capacity <= 0)
        return 0;
    const int32_t moved = std::min(capacity, m_count);
    for (int32_t i = 0; i < moved; ++i)
    {
        const SMIDIPacket& packet = m_queue[static_cast<size_t>(i)];
        events[i].offset = packet.timeStamp;
        events[i].length = std::clamp<int32_t>(packet.length, 0, 4);
        std::memcpy(events[i].data, packet.data, sizeof(events[i].data));
    }
    std::copy(m_queue.begin() + moved, m_queue.begin() + m_count, m_queue.begin());
    m_count -= moved;
    return moved;
}

} // namespace MvPlatform
