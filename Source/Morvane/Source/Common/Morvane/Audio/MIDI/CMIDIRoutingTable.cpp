/*
 * Keeps one list of MIDI connections, edits it by exact value or by wildcard pattern, and stores
 * it under named stream fields. Adding, removing and renumbering share one matching rule, in which
 * -1 in an endpoint field and channel 0 act as wildcards. Loading goes through CConnectionsReader,
 * which changes the list in place, and DeSerialize then filters and sorts what came out. List
 * order counts, because IsEqual compares position by position.
 */
#include "Morvane/Audio/MIDI/CMIDIRoutingTable.h"

#include "Morvane/Runtime/TStaticFactory.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Morvane/Serialization/TStdContainerSerializer.h"
#include "Morvane/Serialization/TStreamItem.h"

#include <cstring>
#include <tuple>

template struct Morvane::Runtime::TStaticFactory<Morvane::Audio::MIDI::CMIDIRoutingTable,
                                                 Morvane::DataModel::Objects::IDynamicPropertyValue>;

namespace Morvane::Audio::MIDI
{

namespace
{

// These names are the stored format: writer and reader share them, so renaming one makes already
// stored tables unreadable under that field.
constexpr const char* kConnectionsName = "connections";
constexpr const char* kItemPrefix = "c";
constexpr const char* kSourceTypeName = "sourceType";
constexpr const char* kSourceIndexName = "sourceIndex";
constexpr const char* kDestinationTypeName = "destinationType";
constexpr const char* kDestinationIndexName = "destinationIndex";
constexpr const char* kChannelName = "channel";

using Connection = CMIDIRoutingTable::MIDIConnection;

// The wildcard works one way only: a pattern of -1 matches the value 3, but a value of -1 does not
// match the pattern 3.
bool MatchesField(std::int32_t value, std::int32_t pattern)
{
    return pattern == -1 || pattern == value;
}

// Compares the identifier's text rather than its address, so an equal string held elsewhere is
// accepted too. Null is turned down before strcmp could read it.
bool IsOwnClassId(const char* interfaceId)
{
    return interfaceId != nullptr &&
           std::strcmp(interfaceId, Runtime::TTypeInfo<CMIDIRoutingTable>::GetInstance().GetGUID()) == 0;
}

// The list format with the item name "c": existing connections are read in place, further ones are
// appended, surplus ones removed.
class CConnectionsReader : public virtual Serialization::IDeSerialize
{
public:
    explicit CConnectionsReader(CMIDIRoutingTable::Connections& connections) : m_Connections(connections) {}

    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        const bool incremental = stream.IsIncremental();
        Core::CCharString name;
        Serialization::MakeListCountName(kItemPrefix, name);
        std::int32_t count = 0;
        // A count out of range is taken as absent: on an incremental stream it would otherwise append a
        // default connection for every missing position.
        const bool hasCount =
            stream.ReadInt(name, count) && count >= 0 && count <= CMIDIRoutingTable::kMaxStoredConnections;
        if (!hasCount)
        {
            // A strict stream without a usable count fails here, before the list has been touched.
            if (!incremental)
            {
                return false;
            }
            // An incremental stream may carry changed items only. Taking the current size as the
            // count lets each existing connection be updated while none is appended or removed.
            count = static_cast<std::int32_t>(m_Connections.size());
        }

        bool ok = hasCount;
        std::int32_t index = 0;
        auto connection = m_Connections.begin();
        for (; connection != m_Connections.end() && index < count; ++connection, ++index)
        {
            Serialization::MakeListItemName(kItemPrefix, index, name);
            // The read stands before "&& ok" so that it still runs after an earlier item has
            // failed.
            ok = stream.ReadObject(name, *connection) && ok;
        }
        // Drops what lies past the stored count; with 5 connections and a count of 3, the last two
        // go. If the loop stopped at the end of the list, the range is empty and nothing is
        // erased.
        m_Connections.erase(connection, m_Connections.end());
        for (; index < count; ++index)
        {
            // Starts with -1 in its endpoint fields. An incremental record that leaves one of them
            // out therefore yields a negative field, and the table's DeSerialize removes that
            // connection afterwards.
            Connection added;
            Serialization::MakeListItemName(kItemPrefix, index, name);
            ok = stream.ReadObject(name, added) && ok;
            // On a strict stream one failed read, even of an earlier item, stops all further
            // appending; the changes made up to then stay in the list.
            if (ok || incremental)
            {
                m_Connections.push_back(added);
            }
        }
        return ok || incremental;
    }

private:
    CMIDIRoutingTable::Connections& m_Connections;
};

} // namespace

CMIDIRoutingTable::MIDIConnection::MIDIConnection(std::int32_t sourceTypeValue, std::int32_t sourceIndexValue,
                                                  std::int32_t destinationTypeValue,
                                                  std::int32_t destinationIndexValue,
                                                  std::int32_t channelValue)
    : sourceType(sourceTypeValue), sourceIndex(sourceIndexValue), destinationType(destinationTypeValue),
      destinationIndex(destinationIndexValue), channel(channelValue)
{
}

bool CMIDIRoutingTable::MIDIConnection::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt(kSourceTypeName, sourceType);
    // Each call comes before "&& ok", so one failed write does not keep the remaining fields from
    // being written.
    ok = stream.WriteInt(kSourceIndexName, sourceIndex) && ok;
    ok = stream.WriteInt(kDestinationTypeName, destinationType) && ok;
    ok = stream.WriteInt(kDestinationIndexName, destinationIndex) && ok;
    ok = stream.WriteInt(kChannelName, channel) && ok;
    return ok;
}

bool CMIDIRoutingTable::MIDIConnection::DeSerialize(const Serialization::IReadDataStream& stream)
{
    bool ok = stream.ReadInt(kSourceTypeName, sourceType);
    ok = stream.ReadInt(kSourceIndexName, sourceIndex) && ok;
    ok = stream.ReadInt(kDestinationTypeName, destinationType) && ok;
    ok = stream.ReadInt(kDestinationIndexName, destinationIndex) && ok;
    ok = stream.ReadInt(kChannelName, channel) && ok;
    return ok || stream.IsIncremental();
}

bool CMIDIRoutingTable::MIDIConnection::operator==(const MIDIConnection& other) const
{
    return HasSameEndpoints(other) && channel == other.channel;
}

// Sorting with this groups connections by source, then by destination. Between the same endpoints
// the all-channels connection comes first, as channel 0 is the lowest.
bool CMIDIRoutingTable::MIDIConnection::operator<(const MIDIConnection& other) const
{
    return std::tie(sourceType, sourceIndex, destinationType, destinationIndex, channel) <
           std::tie(other.sourceType, other.sourceIndex, other.destinationType, other.destinationIndex,
                    other.channel);
}

// The pattern (1, 2, -1, -1, 0) matches whatever leaves index 2 of type 1, on any channel. Channel
// 0 is a wildcard in the pattern only: a listed all-channels connection does not match a pattern
// for channel 5.
bool CMIDIRoutingTable::MIDIConnection::Matches(const MIDIConnection& pattern) const
{
    return MatchesField(sourceType, pattern.sourceType) && MatchesField(sourceIndex, pattern.sourceIndex) &&
           MatchesField(destinationType, pattern.destinationType) &&
           MatchesField(destinationIndex, pattern.destinationIndex) &&
           (pattern.channel == 0 || pattern.channel == channel);
}

bool CMIDIRoutingTable::MIDIConnection::HasNegativeField() const
{
    return sourceType < 0 || sourceIndex < 0 || destinationType < 0 || destinationIndex < 0 || channel < 0;
}

bool CMIDIRoutingTable::MIDIConnection::HasSameEndpoints(const MIDIConnection& other) const
{
    return sourceType == other.sourceType && sourceIndex == other.sourceIndex &&
           destinationType == other.destinationType && destinationIndex == other.destinationIndex;
}

bool CMIDIRoutingTable::AddConnection(const MIDIConnection& connection)
{
    if (connection.HasNegativeField())
    {
        return false;
    }
    for (const MIDIConnection& listed : m_Connections)
    {
        if (listed == connection)
        {
            return false;
        }
    }
    // Between two endpoints the table holds one all-channels connection or single-channel ones, never both.
    if (connection.channel == 0)
    {
        // The new connection serves as its own pattern. Its endpoint fields are known not to be
        // negative here, so they match exactly, while its channel 0 takes in every channel between
        // those endpoints.
        m_Connections.remove_if([&](const MIDIConnection& listed) { return listed.Matches(connection); });
    }
    else
    {
        for (auto listed = m_Connections.begin(); listed != m_Connections.end(); ++listed)
        {
            if (listed->channel == 0 && listed->HasSameEndpoints(connection))
            {
                m_Connections.erase(listed);
                // Leaving the loop at once is required, since erase has invalidated the iterator
                // that the loop would advance.
                break;
            }
        }
    }
    m_Connections.push_back(connection);
    m_Connections.sort();
    return true;
}

bool CMIDIRoutingTable::RemoveConnections(const MIDIConnection& pattern)
{
    const auto count = m_Connections.size();
    m_Connections.remove_if([&](const MIDIConnection& listed) { return listed.Matches(pattern); });
    return m_Connections.size() != count;
}

bool CMIDIRoutingTable::ReplaceIndex(std::int32_t oldIndex, std::int32_t newIndex, std::int32_t type)
{
    // An old index of -1 would keep matching what it has just renumbered, and a new index below -1 would
    // store a negative endpoint that the hosting action indexes its port lists with.
    if (oldIndex == newIndex || oldIndex < 0 || newIndex < -1)
    {
        return false;
    }
    bool changed = false;
    if (newIndex == -1)
    {
        // Source and destination sides need a pattern each: a single one with both filled in would
        // match only connections that have the index at both ends.
        changed = RemoveConnections(MIDIConnection(type, oldIndex, -1, -1, 0));
        // The call precedes "|| changed" because the short circuit would otherwise skip the
        // destination side once a source had been removed.
        changed = RemoveConnections(MIDIConnection(-1, -1, type, oldIndex, 0)) || changed;
        return changed;
    }
    for (MIDIConnection& listed : m_Connections)
    {
        // With oldIndex 2, newIndex 5 and type 1, the connection (1, 2, 0, 0, 0) becomes (1, 5, 0,
        // 0, 0), while (0, 2, 1, 0, 0) stays as it is because its source has type 0. The second
        // loop treats destinations alike, so one connection can change at both ends.
        if (MatchesField(listed.sourceType, type) && listed.sourceIndex == oldIndex)
        {
            listed.sourceIndex = newIndex;
            changed = true;
        }
    }
    for (MIDIConnection& listed : m_Connections)
    {
        if (MatchesField(listed.destinationType, type) && listed.destinationIndex == oldIndex)
        {
            listed.destinationIndex = newIndex;
            changed = true;
        }
    }
    return changed;
}

// The void pointer stands for a CMIDIRoutingTable, not for one of its bases. IsEqual casts it back
// to exactly that type, so the two must stay in step.
void* CMIDIRoutingTable::GetInterface(const char* interfaceId)
{
    return IsOwnClassId(interfaceId) ? this : nullptr;
}

const void* CMIDIRoutingTable::GetInterface(const char* interfaceId) const
{
    return IsOwnClassId(interfaceId) ? this : nullptr;
}

// The copy has a list of its own, so editing it leaves this table alone. It is created with new
// and handed over as a raw pointer.
DataModel::Objects::IDynamicPropertyValue* CMIDIRoutingTable::Clone() const
{
    return new CMIDIRoutingTable(*this);
}

bool CMIDIRoutingTable::IsEqual(const DataModel::Objects::IDynamicPropertyValue& other) const
{
    // Asking by class identifier gives null for a value of another class, which then counts as
    // unequal.
    const auto* table = static_cast<const CMIDIRoutingTable*>(other.GetInterface(GetClassId()));
    return table != nullptr && table->m_Connections == m_Connections;
}

const char* CMIDIRoutingTable::GetClassId() const
{
    return Runtime::TTypeInfo<CMIDIRoutingTable>::GetInstance().GetGUID();
}

bool CMIDIRoutingTable::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Uses the same item prefix as CConnectionsReader; the two must agree or the stored items are
    // not found again.
    const Serialization::TStdContainerSerializer<Connections> writer(&m_Connections, kItemPrefix);
    return stream.WriteObject(kConnectionsName, writer);
}

bool CMIDIRoutingTable::DeSerialize(const Serialization::IReadDataStream& stream)
{
    CConnectionsReader reader(m_Connections);
    const bool ok = stream.ReadObject(kConnectionsName, reader);
    // A stored connection with a negative field would index the hosting action's port lists out of range.
    m_Connections.remove_if([](const MIDIConnection& listed) { return listed.HasNegativeField(); });
    // Comes last because reading in place may have changed the fields that the order depends on.
    m_Connections.sort();
    return ok || stream.IsIncremental();
}

} // namespace Morvane::Audio::MIDI
