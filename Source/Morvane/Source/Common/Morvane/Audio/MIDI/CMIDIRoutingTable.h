#pragma once

#include "Morvane/DataModel/IDynamicPropertyValue.h"
#include "Morvane/Serialization/ISerializable.h"

#include <cstdint>
#include <list>

namespace Morvane::Audio::MIDI
{

// Which MIDI endpoints feed which: each connection links a source endpoint to a destination endpoint
// for all channels (channel 0) or for one channel. The plug-in hosting action keeps it as the value of a
// custom property, ticks its "MIDI Input" and "MIDI Output" menus from the list and edits a copy of it.
// It is created by class identifier through the objects factory when a stored state is read back. No
// lock: one thread at a time reads or edits it.
class CMIDIRoutingTable : public virtual DataModel::Objects::IDynamicPropertyValue
{
public:
    // Endpoint types used by the hosting action.
    static constexpr std::int32_t kHostPort = 0;
    static constexpr std::int32_t kHostedSlot = 1;
    // Stored counts beyond this are treated as absent: nothing in the system stores that many.
    static constexpr std::int32_t kMaxStoredConnections = 65536;

    class MIDIConnection : public virtual Serialization::ISerializable
    {
    public:
        MIDIConnection() = default;
        MIDIConnection(std::int32_t sourceTypeValue, std::int32_t sourceIndexValue,
                       std::int32_t destinationTypeValue, std::int32_t destinationIndexValue,
                       std::int32_t channelValue);
        MIDIConnection(const MIDIConnection& other) = default;
        MIDIConnection& operator=(const MIDIConnection& other) = default;
        ~MIDIConnection() override = default;

        // The five fields, in record order. True when all were written.
        bool Serialize(Serialization::IWriteDataStream& stream) const override;
        // A missing field keeps its value. True when all five were present, or on an incremental stream.
        bool DeSerialize(const Serialization::IReadDataStream& stream) override;

        bool operator==(const MIDIConnection& other) const;
        // Lexicographic over source type, source index, destination type, destination index, channel.
        bool operator<(const MIDIConnection& other) const;
        // -1 in an endpoint field of the pattern and channel 0 match anything.
        bool Matches(const MIDIConnection& pattern) const;
        bool HasNegativeField() const;
        bool HasSameEndpoints(const MIDIConnection& other) const;

        std::int32_t sourceType = -1;
        std::int32_t sourceIndex = -1;
        std::int32_t destinationType = -1;
        std::int32_t destinationIndex = -1;
        // 1 to 16, or 0 for all channels.
        std::int32_t channel = 0;
    };

    using Connections = std::list<MIDIConnection>;

    CMIDIRoutingTable() = default;
    CMIDIRoutingTable(const CMIDIRoutingTable& other) = default;
    CMIDIRoutingTable& operator=(const CMIDIRoutingTable& other) = default;
    ~CMIDIRoutingTable() override = default;

    // In ascending order after every AddConnection and DeSerialize.
    const Connections& GetConnections() const { return m_Connections; }

    // Refuses a connection with a negative field and one already listed. An all-channels connection
    // replaces every connection between the same endpoints; a single-channel one replaces their
    // all-channels connection. True when added.
    bool AddConnection(const MIDIConnection& connection);
    // Removes every connection matching the pattern; true when one was removed. The rest keeps its order.
    bool RemoveConnections(const MIDIConnection& pattern);
    // Renumbers the endpoints of the type (any type for -1) from oldIndex to newIndex, or removes them
    // when newIndex is -1; does not sort. False when nothing changed, when the indexes are equal and for
    // an old index below 0 or a new index below -1.
    bool ReplaceIndex(std::int32_t oldIndex, std::int32_t newIndex, std::int32_t type);

    // The table for its own class identifier; null otherwise.
    void* GetInterface(const char* interfaceId) override;
    const void* GetInterface(const char* interfaceId) const override;
    DataModel::Objects::IDynamicPropertyValue* Clone() const override;
    // Another table with the same connections in the same order.
    bool IsEqual(const DataModel::Objects::IDynamicPropertyValue& other) const override;
    const char* GetClassId() const override;

    // "connections": "cCount", then "c0", "c1", ... one connection each. Answers the list write.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads "connections", drops connections with a negative field and sorts, whatever the read gave.
    // True when everything was read, or on an incremental stream.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    bool ReadConnections(const Serialization::IReadDataStream& stream);

    Connections m_Connections;
};

} // namespace Morvane::Audio::MIDI

MV_RUNTIME_TYPE_INFO(Audio::MIDI::CMIDIRoutingTable, Morvane::Audio::MIDI::CMIDIRoutingTable);
