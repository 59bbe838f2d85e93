#pragma once

// MIDI of the kit: a process's connection to the host's MIDI, the host's incoming events of a block,
// the buffered input node that hands them to the plug-in as 16-byte packets, and the buffered output
// node whose bounded queue the host drains after each block.
//
// Threads: nodes are made, registered and deleted on the host's set-up thread; ReceiveEvents and
// SendPacket run on the audio thread inside Render and do not allocate; the host drains an output
// node on its rendering thread after Render returns.

#include "Platform/RTASKit/RTASHostInterface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace MvPlatform
{

class CEffectProcess;
class CEffectMIDIOtherBufferedNode;
class CEffectMIDIRTASBufferedOutputNode;

// The record a node receives into and sends from: time stamp (sample offset in the block), number of
// bytes (at most 4), the bytes, 4 unused bytes.
struct SMIDIPacket
{
    uint32_t timeStamp;
    int32_t length;
    uint8_t data[4];
    uint8_t reserved[4];
};
static_assert(sizeof(SMIDIPacket) == 16, "MIDI packets are 16 bytes");

// The most packets one ReceiveEvents delivers; the receive buffer a plug-in hands to its input node
// holds this many.
constexpr int32_t kMIDIReceiveBufferPackets = 1024;

// The host's incoming events of the current block, with absolute time stamps (the block's time base
// plus the offset). Fixed capacity, so that filling it never allocates.
class CMIDIInputStream
{
public:
    CMIDIInputStream();

    void Clear() { m_Count = 0; }
    // False when the stream is full or the event has more than 4 bytes.
    bool Append(uint32_t timeStamp, int32_t length, const uint8_t* data);
    int32_t GetCount() const { return m_Count; }
    const SMIDIPacket& Get(int32_t index) const { return m_Packets[static_cast<size_t>(index)]; }

private:
    std::vector<SMIDIPacket> m_Packets;
    int32_t m_Count;
};

// One per process, opened and closed by CEffectProcessMIDI; nodes register with it.
class CMIDIConnection
{
public:
    explicit CMIDIConnection(CEffectProcess& process);
    CMIDIConnection(const CMIDIConnection&) = delete;
    CMIDIConnection& operator=(const CMIDIConnection&) = delete;
    ~CMIDIConnection();

    // Both answer kRTASNoError; opening an open connection keeps it open.
    int32_t Open();
    int32_t Close();
    bool IsOpen() const { return m_Open; }
    CEffectProcess& GetProcess() const { return m_Process; }

    const std::vector<CEffectMIDIOtherBufferedNode*>& GetInputNodes() const { return m_InputNodes; }
    const std::vector<CEffectMIDIRTASBufferedOutputNode*>& GetOutputNodes() const { return m_OutputNodes; }

private:
    friend class CEffectMIDIOtherBufferedNode;
    friend class CEffectMIDIRTASBufferedOutputNode;

    CEffectProcess& m_Process;
    bool m_Open;
    std::vector<CEffectMIDIOtherBufferedNode*> m_InputNodes;
    std::vector<CEffectMIDIRTASBufferedOutputNode*> m_OutputNodes;
};

// Receives the host's events of a block into the plug-in's receive buffer.
class CEffectMIDIOtherBufferedNode
{
public:
    // flags are kept as given and capacity is not needed: receiveBuffer holds kMIDIReceiveBufferPackets
    // packets.
    CEffectMIDIOtherBufferedNode(CMIDIConnection* connection, int32_t capacity, int32_t flags,
                                 const char* name, SMIDIPacket* receiveBuffer);
    CEffectMIDIOtherBufferedNode(const CEffectMIDIOtherBufferedNode&) = delete;
    CEffectMIDIOtherBufferedNode& operator=(const CEffectMIDIOtherBufferedNode&) = delete;
    // Unregisters the node.
    ~CEffectMIDIOtherBufferedNode();

    // Registers the node for the channels of the mask (bit n: channel n + 1). kRTASBadState without an
    // open connection.
    int32_t Register(uint16_t channelMask, int32_t flags);
    bool IsRegistered() const { return m_Registered; }
    uint16_t GetChannelMask() const { return m_ChannelMask; }
    const std::string& GetName() const { return m_Name; }

    // The stream the node reads, as the plug-in last handed it from the render context.
    const CMIDIInputStream* GetMIDIStream() const { return m_Stream; }
    void SetMIDIStream(const CMIDIInputStream* stream) { m_Stream = stream; }

    // Delivers the stream's events of the block that starts at timeBase and lasts samples, in order
    // and on the registered channels (messages without a channel always), at most
    // kMIDIReceiveBufferPackets, with time stamps relative to the block. kRTASServiceUnavailable
    // when the node is not registered or its connection is closed.
    int32_t ReceiveEvents(uint32_t timeBase, int32_t samples, int32_t* count);

private:
    friend class CMIDIConnection;

    CMIDIConnection* m_Connection;
    int32_t m_Flags;
    std::string m_Name;
    SMIDIPacket* m_ReceiveBuffer;
    const CMIDIInputStream* m_Stream;
    uint16_t m_ChannelMask;
    bool m_Registered;
};

// Queues the plug-in's outgoing events for the host.
class CEffectMIDIRTASBufferedOutputNode
{
public:
    // capacity is in bytes: the queue holds capacity / 16 packets (at least one).
    CEffectMIDIRTASBufferedOutputNode(CMIDIConnection* connection, const char* name, int32_t capacity);
    CEffectMIDIRTASBufferedOutputNode(const CEffectMIDIRTASBufferedOutputNode&) = delete;
    CEffectMIDIRTASBufferedOutputNode& operator=(const CEffectMIDIRTASBufferedOutputNode&) = delete;
    ~CEffectMIDIRTASBufferedOutputNode();

    int32_t Register(uint16_t channelMask);
    bool IsRegistered() const { return m_Registered; }
    const std::string& GetName() const { return m_Name; }

    // Queues a copy; kRTASServiceUnavailable when the queue is full, the node not registered or the
    // connection closed.
    int32_t SendPacket(const SMIDIPacket& packet);
    int32_t GetQueuedCount() const { return m_Count; }
    int32_t GetQueueCapacity() const { return static_cast<int32_t>(m_Queue.size()); }
    // Moves up to capacity queued events, oldest first, into events; answers how many.
    int32_t Drain(SRTASMIDIEvent* events, int32_t capacity);

private:
    friend class CMIDIConnection;

    CMIDIConnection* m_Connection;
    std::string m_Name;
    std::vector<SMIDIPacket> m_Queue;
    int32_t m_Count;
    bool m_Registered;
};

} // namespace MvPlatform
