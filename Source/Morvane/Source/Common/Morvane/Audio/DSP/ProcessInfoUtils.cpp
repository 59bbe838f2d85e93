/*
 * Answers questions about channel and bus layouts, and moves those layouts to and from a data
 * stream. SelectIOConfiguration has FindBestIOConfiguration pick an index and GetIOConfiguration
 * turn that index into an object; the input and output bus queries share helpers, so both
 * directions follow the same rules. Storage uses two mirrored sets of small objects, nested from
 * process info through configuration to bus, each working on a reference to the object it serves.
 * Field names and item prefixes must therefore stay equal in the writing and reading halves.
 * Nothing is kept between calls: all state lives in the objects passed in.
 */
#include "Morvane/Audio/DSP/ProcessInfoUtils.h"

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/StringHelpers.h"
#include "Morvane/Serialization/IDeSerialize.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/ISerialize.h"
#include "Morvane/Serialization/IWriteDataStream.h"

#include <cstdlib>
#include <memory>

namespace Morvane::Audio::DSP::ProcessInfoUtils
{

using Serialization::IDeSerialize;
using Serialization::IReadDataStream;
using Serialization::ISerialize;
using Serialization::IWriteDataStream;

namespace
{

// Declared busses are counted as they are. Without any, existing channels form one bus: 0 busses
// with 6 channels give 1, and 0 busses with 0 channels give 0.
std::int32_t ImplicitBussesCount(std::int32_t bussesCount, std::int32_t channelsCount)
{
    if (bussesCount != 0)
    {
        return bussesCount;
    }
    return channelsCount > 0 ? 1 : 0;
}

// Bus 0 gets past the range check only when no bus is declared, so the whole channel count stands
// in for it. With 6 channels and no busses, bus 0 has 6 and bus 1 has 0; a negative number gives 0
// too.
std::int32_t BusChannelsCount(const Containers::IConstVector<IBusInfo>& busses, std::int32_t channelsCount,
                              std::int32_t bus)
{
    if (bus >= 0 && bus < busses.GetCount())
    {
        return busses.GetItem(bus).GetChannelsCount();
    }
    return bus == 0 ? channelsCount : 0;
}

// The pointer refers to the collection's own item, so it is good only while the collection keeps
// that item.
const IBusInfo* BusAt(const Containers::IConstVector<IBusInfo>& busses, std::int32_t bus)
{
    return bus >= 0 && bus < busses.GetCount() ? &busses.GetItem(bus) : nullptr;
}

// The largest value of one measure over the main configuration and every alternative.
template <class Measure>
std::int32_t MaxOverConfigurations(const IProcessInfo& processInfo, Measure measure)
{
    // The main configuration is not an item of the alternatives, so it is measured on its own.
    // This also gives a result when the list is empty.
    std::int32_t largest = measure(static_cast<const IIOConfiguration&>(processInfo));
    const Containers::IConstVector<IIOConfiguration>& alternatives = processInfo.GetConfigurations();
    for (int index = 0; index < alternatives.GetCount(); ++index)
    {
        const std::int32_t value = measure(alternatives.GetItem(index));
        if (value > largest)
        {
            largest = value;
        }
    }
    return largest;
}

// Builds the key of one stored item, so prefix "bus" and index 2 give "bus2". Writer and reader
// both call it, which keeps their keys the same. Whatever the name held before is replaced.
void MakeItemName(const char* prefix, int index, Core::CCharString& name)
{
    Core::CCharString digits;
    Core::IntToString(index, digits);
    name = prefix;
    name.Append(digits);
}

// Writing.

class CBusInfoSerializer : public ISerialize
{
public:
    explicit CBusInfoSerializer(const IBusInfo& bus) : m_Bus(bus) {}

    bool Serialize(IWriteDataStream& stream) const override
    {
        bool written = stream.WriteString("name", m_Bus.GetName());
        // The call stands before "&& written" so that it still runs after an earlier failure; the
        // other way round, short-circuiting would skip it. The other writers below use the same
        // order.
        written = stream.WriteInt("channels", m_Bus.GetChannelsCount()) && written;
        return written;
    }

private:
    const IBusInfo& m_Bus;
};

// "count", then every item as the child object prefix + index.
template <class Item, class ItemSerializer>
class TVectorSerialize : public ISerialize
{
public:
    // Neither the items nor the prefix text is copied, so both must outlive this object. The
    // callers pass string literals and use the object as a temporary within one WriteObject call.
    TVectorSerialize(const Containers::IConstVector<Item>& items, const char* prefix)
        : m_Items(items), m_Prefix(prefix)
    {
    }

    bool Serialize(IWriteDataStream& stream) const override
    {
        // The count goes out beside the items because the reader sizes its collection from it
        // before reading any of them.
        bool written = stream.WriteInt("count", m_Items.GetCount());
        Core::CCharString name;
        for (int index = 0; index < m_Items.GetCount(); ++index)
        {
            MakeItemName(m_Prefix, index, name);
            written = stream.WriteObject(name, ItemSerializer(m_Items.GetItem(index))) && written;
        }
        return written;
    }

private:
    const Containers::IConstVector<Item>& m_Items;
    const char* m_Prefix;
};

using CBussesSerialize = TVectorSerialize<IBusInfo, CBusInfoSerializer>;

// Of the channels only the numbers are stored; names and comments of single channels are not
// written. Busses are nested one level deeper, under a separate child object for each direction.
class CIOConfigurationSerialize : public ISerialize
{
public:
    explicit CIOConfigurationSerialize(const IIOConfiguration& configuration) : m_Configuration(configuration)
    {
    }

    bool Serialize(IWriteDataStream& stream) const override
    {
        bool written = stream.WriteString("name", m_Configuration.GetName());
        written = stream.WriteInt("inputs", m_Configuration.GetInputs().GetCount()) && written;
        written = stream.WriteInt("outputs", m_Configuration.GetOutputs().GetCount()) && written;
        written =
            stream.WriteObject("input_busses", CBussesSerialize(m_Configuration.GetInputBusses(), "bus")) &&
            written;
        written =
            stream.WriteObject("output_busses", CBussesSerialize(m_Configuration.GetOutputBusses(), "bus")) &&
            written;
        return written;
    }

private:
    const IIOConfiguration& m_Configuration;
};

// Chooses between the two stored forms by whether alternatives exist. The reader recognises the
// form by its fields, so the two must not be mixed in one record.
class CProcessInfoSerialize : public ISerialize
{
public:
    explicit CProcessInfoSerialize(const IProcessInfo& processInfo) : m_ProcessInfo(processInfo) {}

    bool Serialize(IWriteDataStream& stream) const override
    {
        const Containers::IConstVector<IIOConfiguration>& alternatives = m_ProcessInfo.GetConfigurations();
        if (alternatives.GetCount() == 0)
        {
            // The body is written straight into the current object, without a child of its own.
            // The default index is not part of this form.
            return CIOConfigurationSerialize(m_ProcessInfo).Serialize(stream);
        }
        bool written = stream.WriteObject(
            "configs", TVectorSerialize<IIOConfiguration, CIOConfigurationSerialize>(alternatives, "config"));
        written = stream.WriteInt("default_config", m_ProcessInfo.GetDefaultConfigurationIndex()) && written;
        return written;
    }

private:
    const IProcessInfo& m_ProcessInfo;
};

// Reading.

// A stored count is taken only when it is present and plausible; a damaged record must neither
// reach a resize with a negative count nor exhaust memory.
bool ReadStoredCount(const IReadDataStream& stream, const char* name, std::int32_t& count)
{
    // The caller's count is assigned only after every check has passed, so callers can preset it
    // with the current value and use it either way. With the limit of 4096, a stored 4096 is
    // accepted, while 4097 and -1 are refused.
    std::int32_t stored = 0;
    if (!stream.ReadInt(name, stored) || stored < 0 || stored > kMaxStoredCount)
    {
        return false;
    }
    count = stored;
    return true;
}

// Stored names replace the current ones without the changed event.
template <class Info>
bool ReadName(const IReadDataStream& stream, Info& info)
{
    char* text = nullptr;
    if (!stream.ReadString("name", text))
    {
        return false;
    }
    // Takes over the array that ReadString handed out, so delete[] runs on every way out from
    // here. It has to stay alive until ReplaceName has returned.
    const std::unique_ptr<char[]> owner(text);
    info.ReplaceName(text);
    return true;
}

class CBusInfoDeSerializer : public IDeSerialize
{
public:
    explicit CBusInfoDeSerializer(CBusInfo& bus) : m_Bus(bus) {}

    bool DeSerialize(const IReadDataStream& stream) override
    {
        // Both fields are read before either result is judged, so a missing name does not keep the
        // channel count from being read.
        const bool nameRead = ReadName(stream, m_Bus);
        std::int32_t channelsCount = m_Bus.GetChannelsCount();
        const bool channelsRead = ReadStoredCount(stream, "channels", channelsCount);
        // When the count was missing or refused, this sets the bus's present value again.
        m_Bus.SetChannelsCount(channelsCount);
        // An incremental stream may leave out fields that did not change, so a gap is no failure
        // there.
        return (nameRead && channelsRead) || stream.IsIncremental();
    }

private:
    CBusInfo& m_Bus;
};

// "count" (the current count when it is missing on an incremental stream; a plain stream then
// fails with the collection untouched), then every item from the child object prefix + index.
template <class Collection, class ItemDeSerializer>
class TVectorDeSerialize : public IDeSerialize
{
public:
    TVectorDeSerialize(Collection& items, const char* prefix) : m_Items(items), m_Prefix(prefix) {}

    bool DeSerialize(const IReadDataStream& stream) override
    {
        // Presetting the current count lets an incremental stream carry changed items alone: the
        // resize below then keeps the size.
        std::int32_t count = m_Items.GetCount();
        const bool countRead = ReadStoredCount(stream, "count", count);
        if (!countRead && !stream.IsIncremental())
        {
            return false;
        }
        m_Items.GetVector().Resize(count, true);
        bool itemsRead = true;
        Core::CCharString name;
        for (int index = 0; index < m_Items.GetCount(); ++index)
        {
            MakeItemName(m_Prefix, index, name);
            ItemDeSerializer reader(m_Items.GetVector()[index]);
            // The read comes first so that the items after a failed one are still read. A failed
            // item makes a plain read fail, but the items already read keep their new values.
            itemsRead = stream.ReadObject(name, reader) && itemsRead;
        }
        return (countRead && itemsRead) || stream.IsIncremental();
    }

private:
    Collection& m_Items;
    const char* m_Prefix;
};

using CBussesDeSerialize = TVectorDeSerialize<CBusInfoCollection, CBusInfoDeSerializer>;

// First channels are not stored: each bus starts after the busses before it.
void LayOutBusses(CBusInfoCollection& busses)
{
    std::int32_t firstChannel = 0;
    for (int index = 0; index < busses.GetCount(); ++index)
    {
        CBusInfo& bus = busses.GetVector()[index];
        // Three busses with 2, 6 and 1 channels start at channels 0, 2 and 8. Busses without
        // channels share the start of the next one.
        bus.SetFirstChannel(firstChannel);
        firstChannel += bus.GetChannelsCount();
    }
}

class CIOConfigurationDeSerialize : public IDeSerialize
{
public:
    explicit CIOConfigurationDeSerialize(CIOConfiguration& configuration) : m_Configuration(configuration) {}

    bool DeSerialize(const IReadDataStream& stream) override
    {
        // Each of the five reads has its own result and runs whatever the others gave, so every
        // field present is applied even if the whole read then fails.
        const bool nameRead = ReadName(stream, m_Configuration);
        const bool inputsRead = ReadChannelsCount(stream, "inputs", m_Configuration.GetInputs());
        const bool outputsRead = ReadChannelsCount(stream, "outputs", m_Configuration.GetOutputs());
        CBussesDeSerialize inputBusses(m_Configuration.GetInputBusses(), "bus");
        const bool inputBussesRead = stream.ReadObject("input_busses", inputBusses);
        CBussesDeSerialize outputBusses(m_Configuration.GetOutputBusses(), "bus");
        const bool outputBussesRead = stream.ReadObject("output_busses", outputBusses);

        // Kept apart from the return value, which is true on every incremental stream and so
        // cannot tell whether a body was there at all. A refused count does not count as read.
        m_AnyFieldRead = nameRead || inputsRead || outputsRead || inputBussesRead || outputBussesRead;
        // An incremental stream that holds none of the fields changes nothing.
        if (m_AnyFieldRead || !stream.IsIncremental())
        {
            // Input and output busses are numbered separately, each direction from channel 0. On a
            // plain stream this also runs after a partial read, so the first channels match
            // whatever counts the busses now have.
            LayOutBusses(m_Configuration.GetInputBusses());
            LayOutBusses(m_Configuration.GetOutputBusses());
        }
        return (nameRead && inputsRead && outputsRead && inputBussesRead && outputBussesRead) ||
               stream.IsIncremental();
    }

    // Meaningful only after DeSerialize has run; false before that.
    bool AnyFieldRead() const { return m_AnyFieldRead; }

private:
    // Existing channel infos stay; new ones are default "In" or "Out" items.
    template <class Collection>
    static bool ReadChannelsCount(const IReadDataStream& stream, const char* name, Collection& channels)
    {
        // Stays at the current number of channels unless a valid stored count replaces it; a
        // refused count returns before the resize.
        std::int32_t count = channels.GetCount();
        if (!ReadStoredCount(stream, name, count))
        {
            return false;
        }
        channels.GetVector().Resize(count, true);
        return true;
    }

    CIOConfiguration& m_Configuration;
    bool m_AnyFieldRead = false;
};

// Works out which of the two stored forms the stream holds. A plain stream is tried as a single
// body first, an incremental one as a list of alternatives first, because only a plain body read
// can report failure.
class CProcessInfoDeSerialize : public IDeSerialize
{
public:
    explicit CProcessInfoDeSerialize(CProcessInfo& processInfo) : m_ProcessInfo(processInfo) {}

    bool DeSerialize(const IReadDataStream& stream) override
    {
        if (stream.IsIncremental())
        {
            return DeSerializeIncremental(stream);
        }
        // A record in the multiple form lacks the body fields, so this attempt fails and the
        // alternatives are tried next. Any body field that was present has by then been applied to
        // the main configuration.
        CIOConfigurationDeSerialize body(m_ProcessInfo);
        if (body.DeSerialize(stream))
        {
            // The single form means there are no alternatives, so those from before the read must
            // go. The default index is left alone; with an empty list GetIOConfiguration resolves
            // any index to the main configuration.
            ClearAlternatives();
            return true;
        }
        return DeSerializeAlternatives(stream);
    }

private:
    // Every reader answers true on an incremental stream, so the form is told by the fields
    // present: the alternatives of an unchanged snapshot must survive it.
    bool DeSerializeIncremental(const IReadDataStream& stream)
    {
        // Has to come before the body: the body reader would answer true here even if it found
        // nothing, and the alternatives would never be tried.
        if (DeSerializeAlternatives(stream))
        {
            return true;
        }
        CIOConfigurationDeSerialize body(m_ProcessInfo);
        body.DeSerialize(stream);
        // One body field is enough to show the single form: a stream with just "name" empties the
        // list, while one with no body field leaves it as it is.
        if (body.AnyFieldRead())
        {
            ClearAlternatives();
        }
        return true;
    }

    // On an incremental stream false only tells that "configs" is absent, and nothing was changed.
    bool DeSerializeAlternatives(const IReadDataStream& stream)
    {
        const bool incremental = stream.IsIncremental();
        TVectorDeSerialize<CIOConfigurationCollection, CIOConfigurationDeSerialize> configurations(
            m_ProcessInfo.GetConfigurations(), "config");
        const bool configurationsRead = stream.ReadObject("configs", configurations);
        // Leaves before the default index and the main configuration are touched, so the caller
        // can go on to try the body.
        if (incremental && !configurationsRead)
        {
            return false;
        }
        // Preset with the current index, which an incremental stream without the field keeps. A
        // plain stream without it falls back to -1, the main configuration.
        std::int32_t defaultIndex = m_ProcessInfo.GetDefaultConfigurationIndex();
        if (!stream.ReadInt("default_config", defaultIndex) && !incremental)
        {
            defaultIndex = -1;
        }
        m_ProcessInfo.SetDefaultConfigurationIndex(defaultIndex);
        if (!configurationsRead && !incremental)
        {
            return false;
        }
        // The main configuration is derived from the alternatives, so this must follow their
        // reading; earlier it would work from the old list.
        m_ProcessInfo.UpdateMainChannelsCounts();
        m_ProcessInfo.UpdateMainBusses();
        return configurationsRead;
    }

    void ClearAlternatives() { m_ProcessInfo.GetConfigurations().GetVector().Resize(0, true); }

    CProcessInfo& m_ProcessInfo;
};

} // namespace

std::int32_t FindBestIOConfiguration(const IProcessInfo& processInfo, std::int32_t inputsCount,
                                     std::int32_t outputsCount, std::int32_t inputBussesCount,
                                     std::int32_t outputBussesCount)
{
    const std::int32_t mainInputs = processInfo.GetInputs().GetCount();
    const std::int32_t mainOutputs = processInfo.GetOutputs().GetCount();
    // The limits change only the local copies of the request. If the main configuration has 2
    // inputs, requests for 6 and for -1 both become 2.
    if (inputsCount < 0 || inputsCount > mainInputs)
    {
        inputsCount = mainInputs;
    }
    if (outputsCount < 0 || outputsCount > mainOutputs)
    {
        outputsCount = mainOutputs;
    }
    // The start values are a bound a candidate has to beat, not the surpluses of a real
    // configuration; hosts rely on the choices this bound produces.
    std::int32_t bestInputsSurplus = mainInputs + inputsCount;
    std::int32_t bestOutputsSurplus = mainOutputs + outputsCount;
    std::int32_t bestInputBusDifference = GetInputBussesCount(processInfo) + inputBussesCount;
    std::int32_t bestOutputBusDifference = GetOutputBussesCount(processInfo) + outputBussesCount;
    std::int32_t result = -1;

    const Containers::IConstVector<IIOConfiguration>& alternatives = processInfo.GetConfigurations();
    for (int index = 0; index < alternatives.GetCount(); ++index)
    {
        const IIOConfiguration& alternative = alternatives.GetItem(index);
        // A request of 0 makes the difference 0 for every alternative, so busses then neither
        // prevent an exact match nor separate two candidates. Implicit busses count: if 2 are
        // asked for, an alternative with channels but no declared busses gives 1 - 2 = -1.
        const std::int32_t inputBusDifference =
            inputBussesCount != 0 ? GetInputBussesCount(alternative) - inputBussesCount : 0;
        const std::int32_t outputBusDifference =
            outputBussesCount != 0 ? GetOutputBussesCount(alternative) - outputBussesCount : 0;
        const std::int32_t inputs = alternative.GetInputs().GetCount();
        const std::int32_t outputs = alternative.GetOutputs().GetCount();
        if (inputs == inputsCount && outputs == outputsCount && inputBusDifference == 0 &&
            outputBusDifference == 0)
        {
            // The first exact match ends the search, whatever an earlier alternative scored.
            return index;
        }
        const std::int32_t inputsSurplus = inputs - inputsCount;
        const std::int32_t outputsSurplus = outputs - outputsCount;
        // An alternative short of channels in either direction is out, however well the other
        // fits: for 2 inputs and 2 outputs, one with 1 and 8 is skipped.
        if (inputsSurplus < 0 || outputsSurplus < 0)
        {
            continue;
        }
        // The distance is the number of channels left over. With 2 inputs and 2 outputs in the
        // main configuration and a request for 2 and 1, the starting bound is 4 + 3 = 7. An
        // alternative with 2 and 2 has distance 1 and is taken; one with 8 and 8 has 6 + 7 = 13
        // and cannot beat the bound.
        const std::int32_t distance = std::abs(inputsSurplus) + std::abs(outputsSurplus);
        const std::int32_t bestDistance = std::abs(bestInputsSurplus) + std::abs(bestOutputsSurplus);
        // Fewer spare channels win outright; busses only break ties. In a tie, a candidate with
        // too few busses cannot replace one with enough, even if it is nearer. Say 2 input busses
        // are asked for and the best so far has 4, a difference of 2: a candidate with 1 bus (-1)
        // is refused, one with 3 (1) wins. In a full tie the earlier alternative stays.
        const bool better =
            distance < bestDistance ||
            (distance == bestDistance && (bestInputBusDifference < 0 || inputBusDifference >= 0) &&
             (bestOutputBusDifference < 0 || outputBusDifference >= 0) &&
             std::abs(inputBusDifference) + std::abs(outputBusDifference) <
                 std::abs(bestInputBusDifference) + std::abs(bestOutputBusDifference));
        if (better)
        {
            bestInputsSurplus = inputsSurplus;
            bestOutputsSurplus = outputsSurplus;
            bestInputBusDifference = inputBusDifference;
            bestOutputBusDifference = outputBusDifference;
            result = index;
        }
    }
    return result;
}

// The bus requests are passed as 0, so channel counts alone decide. With a main configuration of 2
// inputs and 2 outputs and no alternatives, a record asking for 6 and 2 ends with index -1 and
// counts 2 and 2.
void SelectIOConfiguration(const IProcessInfo& processInfo, CProcessSetup& setup)
{
    const std::int32_t index =
        FindBestIOConfiguration(processInfo, setup.inputsCount, setup.outputsCount, 0, 0);
    const IIOConfiguration& chosen = GetIOConfiguration(processInfo, index);
    // FindBestIOConfiguration limits only its own copies, so the record is adjusted here. Counts
    // are lowered, never raised: spare channels of the chosen configuration do not show in the
    // record.
    if (chosen.GetInputs().GetCount() < setup.inputsCount)
    {
        setup.inputsCount = chosen.GetInputs().GetCount();
    }
    if (chosen.GetOutputs().GetCount() < setup.outputsCount)
    {
        setup.outputsCount = chosen.GetOutputs().GetCount();
    }
    setup.ioConfigurationIndex = index;
}

std::int32_t GetInputBussesCount(const IIOConfiguration& configuration)
{
    return ImplicitBussesCount(configuration.GetInputBusses().GetCount(),
                               configuration.GetInputs().GetCount());
}

std::int32_t GetOutputBussesCount(const IIOConfiguration& configuration)
{
    return ImplicitBussesCount(configuration.GetOutputBusses().GetCount(),
                               configuration.GetOutputs().GetCount());
}

std::int32_t GetInputBusChannelsCount(const IIOConfiguration& configuration, std::int32_t bus)
{
    return BusChannelsCount(configuration.GetInputBusses(), configuration.GetInputs().GetCount(), bus);
}

std::int32_t GetOutputBusChannelsCount(const IIOConfiguration& configuration, std::int32_t bus)
{
    return BusChannelsCount(configuration.GetOutputBusses(), configuration.GetOutputs().GetCount(), bus);
}

// If the main configuration has 2 inputs and no busses, and one alternative has busses of 6 and 2,
// bus 0 gives 6, bus 1 gives 2 and bus 2 gives 0.
std::int32_t GetMaxInputBusChannelsCount(const IProcessInfo& processInfo, std::int32_t bus)
{
    return MaxOverConfigurations(processInfo, [bus](const IIOConfiguration& configuration)
                                 { return GetInputBusChannelsCount(configuration, bus); });
}

std::int32_t GetMaxOutputBusChannelsCount(const IProcessInfo& processInfo, std::int32_t bus)
{
    return MaxOverConfigurations(processInfo, [bus](const IIOConfiguration& configuration)
                                 { return GetOutputBusChannelsCount(configuration, bus); });
}

// Asks the collection directly instead of calling GetInputBussesCount. Configurations that have
// channels but declare no busses thus give 0 here, where that function gives 1.
std::int32_t GetMaxInputBussesCount(const IProcessInfo& processInfo)
{
    return MaxOverConfigurations(processInfo, [](const IIOConfiguration& configuration)
                                 { return configuration.GetInputBusses().GetCount(); });
}

std::int32_t GetMaxOutputBussesCount(const IProcessInfo& processInfo)
{
    return MaxOverConfigurations(processInfo, [](const IIOConfiguration& configuration)
                                 { return configuration.GetOutputBusses().GetCount(); });
}

// An implicit bus has no object behind it, so bus 0 can be null here although
// GetInputBusChannelsCount reports channels for it.
const IBusInfo* GetInputBus(const IIOConfiguration& configuration, std::int32_t bus)
{
    return BusAt(configuration.GetInputBusses(), bus);
}

const IBusInfo* GetOutputBus(const IIOConfiguration& configuration, std::int32_t bus)
{
    return BusAt(configuration.GetOutputBusses(), bus);
}

// Gives the upper bound for walking positions with GetIOConfigurationAt. It is at least 1, so such
// a walk always meets a configuration.
std::int32_t GetIOConfigurationsCount(const IProcessInfo& processInfo)
{
    const std::int32_t count = processInfo.GetConfigurations().GetCount();
    return count != 0 ? count : 1;
}

// Positions and indexes agree as long as there are alternatives. Without them position 0 lies
// outside the empty list, which leads to the main configuration.
const IIOConfiguration& GetIOConfigurationAt(const IProcessInfo& processInfo, std::int32_t position)
{
    return GetIOConfiguration(processInfo, position);
}

// Only position 0 without alternatives is translated, to -1; every other position passes through
// unchecked.
std::int32_t ToIOConfigurationIndex(const IProcessInfo& processInfo, std::int32_t position)
{
    return processInfo.GetConfigurations().GetCount() == 0 && position == 0 ? -1 : position;
}

// The stored default index may be -1 or out of range, since it is not checked when it is read;
// both end at the main configuration.
const IIOConfiguration& GetDefaultIOConfiguration(const IProcessInfo& processInfo)
{
    return GetIOConfiguration(processInfo, processInfo.GetDefaultConfigurationIndex());
}

const IIOConfiguration& GetIOConfiguration(const IProcessInfo& processInfo, std::int32_t index)
{
    const Containers::IConstVector<IIOConfiguration>& alternatives = processInfo.GetConfigurations();
    if (index >= 0 && index < alternatives.GetCount())
    {
        return alternatives.GetItem(index);
    }
    // Returns the argument itself through its base class, so the reference lasts only as long as
    // processInfo does.
    return processInfo;
}

bool WriteProcessInfo(IWriteDataStream& stream, const char* name, const IProcessInfo& processInfo)
{
    return stream.WriteObject(name, CProcessInfoSerialize(processInfo));
}

// The outcome is in the return value alone: after false, processInfo may already hold some of the
// stored values, so a caller that needs the old state must keep a copy.
bool ReadProcessInfo(const IReadDataStream& stream, const char* name, CProcessInfo& processInfo)
{
    CProcessInfoDeSerialize reader(processInfo);
    return stream.ReadObject(name, reader);
}

} // namespace Morvane::Audio::DSP::ProcessInfoUtils
