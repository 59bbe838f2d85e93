/*
 * Moves MIDI between host and plug-in in both directions through fixed-size storage. Incoming
 * events are appended to a stream with absolute time stamps, and an input node copies those that
 * fall in the block and match its channel mask into the plug-in's buffer. Outgoing packets wait in
 * an output node's queue until Drain moves them out. The connection gates both paths: it must be
 * open before a node can register, and a node must be registered before it receives or sends.
 */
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
    {
        return true;
    }
    const uint8_t status = packet.data[0];
    // Data bytes lie below 0x80 and system messages start at 0xF0. A clock byte 0xF8 therefore
    // passes even with mask 0.
    if (status < 0x80 || status >= 0xF0)
    {
        return true;
    }
    // The low four bits of the status are the channel index: 0x93 tests bit 3, so it passes mask
    // 0x0008 and fails mask 0x0001.
    return (mask & (1u << (status & 0x0F))) != 0;
}

template <typename Node>
void Unregister(std::vector<Node*>& nodes, Node* node)
{
    // Erasing a node that is not in the list changes nothing, so the destructors can call this for
    // nodes that were never registered.
    nodes.erase(std::remove(nodes.begin(), nodes.end(), node), nodes.end());
}

} // namespace

CMIDIInputStream::CMIDIInputStream() : m_Packets(static_cast<size_t>(kRTASMaxMIDIEventsPerBlock)), m_Count(0)
{
}

bool CMIDIInputStream::Append(uint32_t timeStamp, int32_t length, const uint8_t* data)
{
    // Null data is accepted only with length 0. A refused event leaves the count and the stored
    // packets as they were.
    if (m_Count >= static_cast<int32_t>(m_Packets.size()) || length < 0 || length > 4 ||
        (length > 0 && data == nullptr))
    {
        return false;
    }
    SMIDIPacket& packet = m_Packets[static_cast<size_t>(m_Count++)];
    // Clear only resets the count, so a slot may still hold bytes of an earlier event; they are
    // wiped before a shorter event is stored.
    std::memset(&packet, 0, sizeof(packet));
    packet.timeStamp = timeStamp;
    packet.length = length;
    if (length > 0)
    {
        std::memcpy(packet.data, data, static_cast<size_t>(length));
    }
    return true;
}

CMIDIConnection::CMIDIConnection(CEffectProcess& process) : m_Process(process), m_Open(false) {}

CMIDIConnection::~CMIDIConnection()
{
    // Nodes that outlive their connection must not reach back into it.
    for (CEffectMIDIOtherBufferedNode* node : m_InputNodes)
    {
        // With a null pointer the node's destructor skips Unregister, and Register and
        // ReceiveEvents answer an error instead of using the connection.
        node->m_Connection = nullptr;
        node->m_Registered = false;
    }
    for (CEffectMIDIRTASBufferedOutputNode* node : m_OutputNodes)
    {
        node->m_Connection = nullptr;
        node->m_Registered = false;
    }
}

int32_t CMIDIConnection::Open()
{
    m_Open = true;
    return kRTASNoError;
}

int32_t CMIDIConnection::Close()
{
    // Nodes stay in the lists and keep their registered flag, so after another Open they work
    // again without a new Register.
    m_Open = false;
    return kRTASNoError;
}

CEffectMIDIOtherBufferedNode::CEffectMIDIOtherBufferedNode(CMIDIConnection* connection, int32_t /*capacity*/,
                                                           int32_t flags, const char* name,
                                                           SMIDIPacket* receiveBuffer)
    : m_Connection(connection), m_Flags(flags), m_Name(name == nullptr ? "" : name),
      m_ReceiveBuffer(receiveBuffer), m_Stream(nullptr), m_ChannelMask(0), m_Registered(false)
{
}

CEffectMIDIOtherBufferedNode::~CEffectMIDIOtherBufferedNode()
{
    if (m_Connection != nullptr)
    {
        Unregister(m_Connection->m_InputNodes, this);
    }
}

int32_t CEffectMIDIOtherBufferedNode::Register(uint16_t channelMask, int32_t flags)
{
    // ReceiveEvents writes to the receive buffer without checking it; refusing a null buffer here
    // is what allows that.
    if (m_Connection == nullptr || !m_Connection->IsOpen() || m_ReceiveBuffer == nullptr)
    {
        return kRTASBadState;
    }
    m_ChannelMask = channelMask;
    m_Flags = flags;
    // A repeated Register updates mask and flags but must not add a second list entry.
    if (!m_Registered)
    {
        m_Connection->m_InputNodes.push_back(this);
    }
    m_Registered = true;
    return kRTASNoError;
}

int32_t CEffectMIDIOtherBufferedNode::ReceiveEvents(uint32_t timeBase, int32_t samples, int32_t* count)
{
    // Cleared before the checks, so a caller that ignores the error code still reads 0 packets.
    if (count != nullptr)
    {
        *count = 0;
    }
    if (!m_Registered || m_Connection == nullptr || !m_Connection->IsOpen())
    {
        return kRTASServiceUnavailable;
    }
    int32_t received = 0;
    if (m_Stream != nullptr && samples > 0)
    {
        for (int32_t i = 0; i < m_Stream->GetCount() && received < kMIDIReceiveBufferPackets; ++i)
        {
            const SMIDIPacket& packet = m_Stream->Get(i);
            // Unsigned arithmetic keeps the offset right across a wrap of the time base.
            const uint32_t offset = packet.timeStamp - timeBase;
            // One comparison drops events on both sides of the block. A stamp one before timeBase
            // gives offset 0xFFFFFFFF, far beyond samples. Across a wrap, timeBase 0xFFFFFFF0 and
            // stamp 0x10 give offset 32, which is kept in a block of 64.
            if (offset >= static_cast<uint32_t>(samples) || !PassesChannelMask(packet, m_ChannelMask))
            {
                continue;
            }
            m_ReceiveBuffer[received] = packet;
            // Only the copy gets the relative stamp; the stream keeps its absolute ones, so
            // another node can read the same events.
            m_ReceiveBuffer[received].timeStamp = offset;
            ++received;
        }
    }
    if (count != nullptr)
    {
        *count = received;
    }
    return kRTASNoError;
}

// The queue gets its full size here so that SendPacket need not allocate: 4096 bytes make 256
// packets, and 10 bytes would make 0, which is raised to 1.
CEffectMIDIRTASBufferedOutputNode::CEffectMIDIRTASBufferedOutputNode(CMIDIConnection* connection,
                                                                     const char* name, int32_t capacity)
    : m_Connection(connection), m_Name(name == nullptr ? "" : name),
      m_Queue(
          static_cast<size_t>(std::max<int32_t>(1, capacity / static_cast<int32_t>(sizeof(SMIDIPacket))))),
      m_Count(0), m_Registered(false)
{
}

CEffectMIDIRTASBufferedOutputNode::~CEffectMIDIRTASBufferedOutputNode()
{
    if (m_Connection != nullptr)
    {
        Unregister(m_Connection->m_OutputNodes, this);
    }
}

// The channel mask is ignored: outgoing packets are not filtered by channel.
int32_t CEffectMIDIRTASBufferedOutputNode::Register(uint16_t)
{
    if (m_Connection == nullptr || !m_Connection->IsOpen())
    {
        return kRTASBadState;
    }
    if (!m_Registered)
    {
        m_Connection->m_OutputNodes.push_back(this);
    }
    m_Registered = true;
    return kRTASNoError;
}

int32_t CEffectMIDIRTASBufferedOutputNode::SendPacket(const SMIDIPacket& packet)
{
    // A full queue refuses the new packet and keeps the older ones.
    if (!m_Registered || m_Connection == nullptr || !m_Connection->IsOpen() ||
        m_Count >= static_cast<int32_t>(m_Queue.size()))
    {
        return kRTASServiceUnavailable;
    }
    m_Queue[static_cast<size_t>(m_Count++)] = packet;
    return kRTASNoError;
}

int32_t CEffectMIDIRTASBufferedOutputNode::Drain(SRTASMIDIEvent* events, int32_t capacity)
{
    if (events == nullptr || capacity <= 0)
    {
        return 0;
    }
    const int32_t moved = std::min(capacity, m_Count);
    for (int32_t i = 0; i < moved; ++i)
    {
        const SMIDIPacket& packet = m_Queue[static_cast<size_t>(i)];
        // The stamp is passed on unchanged as the offset, so the sender must already give it
        // relative to the block.
        events[i].offset = packet.timeStamp;
        // SendPacket stores the length as given, so it is limited here to the 4 bytes a packet can
        // hold.
        events[i].length = std::clamp<int32_t>(packet.length, 0, 4);
        std::memcpy(events[i].data, packet.data, sizeof(events[i].data));
    }
    // Closes the gap so that the oldest packet is again at index 0. With 5 queued and capacity 3,
    // three go out, the other two move to slots 0 and 1, and the count becomes 2. The ranges may
    // overlap, which std::copy allows when copying towards the front.
    std::copy(m_Queue.begin() + moved, m_Queue.begin() + m_Count, m_Queue.begin());
    m_Count -= moved;
    return moved;
}

} // namespace MvPlatform
