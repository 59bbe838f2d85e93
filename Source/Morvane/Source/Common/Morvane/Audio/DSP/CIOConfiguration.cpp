/*
 * Builds the channel and bus lists of both directions from counts and optional arrays. Channels
 * are filled from their own arrays or sized from the bus totals, busses are laid end to end, and
 * AddDefaultBusses runs last because it looks at the finished counts. Copying skips these steps
 * and takes the four lists as they stand.
 */
#include "Morvane/Audio/DSP/CIOConfiguration.h"

namespace Morvane::Audio::DSP
{

namespace
{

// The array, when given, must hold an item for every channel of the resized list. Without one the
// items stay as Resize made them.
template <class Collection, class Info>
void FillChannels(Collection& channels, std::int32_t count, const Info* infos)
{
    channels.GetVector().Resize(count, true);
    if (infos == nullptr)
    {
        return;
    }
    for (int index = 0; index < channels.GetCount(); ++index)
    {
        channels.GetVector()[index].CopyFrom(infos[index]);
    }
}

// Assigns every bus from the source and lays it after the busses before it; answers the number of
// channels the busses cover.
std::int32_t FillBusses(CBusInfoCollection& busses, std::int32_t count, const CBusInfo* source)
{
    busses.GetVector().Resize(count, true);
    std::int32_t firstChannel = 0;
    if (source == nullptr)
    {
        // Zero here means that the constructor sizing its channels from this result creates none.
        return firstChannel;
    }
    for (int index = 0; index < busses.GetCount(); ++index)
    {
        CBusInfo& bus = busses.GetVector()[index];
        bus.Assign(source[index]);
        // Follows Assign so that the running total replaces the first channel taken from the
        // source item.
        bus.SetFirstChannel(firstChannel);
        // Busses of 2, 1 and 2 channels start at 0, 2 and 3, and the total returned is 5.
        firstChannel += bus.GetChannelsCount();
    }
    return firstChannel;
}

void AddDefaultBus(CBusInfoCollection& busses, std::int32_t channelsCount, const char* name)
{
    // Busses that were given are never added to, and a direction without channels stays without a
    // bus.
    if (busses.GetCount() != 0 || channelsCount <= 0)
    {
        return;
    }
    busses.GetVector().Resize(1, true);
    CBusInfo& bus = busses.GetVector()[0];
    bus.SetName(name);
    bus.SetChannelsCount(channelsCount);
}

} // namespace

CIOConfiguration::CIOConfiguration(std::int32_t inputsCount, std::int32_t outputsCount, const char* name,
                                   const CInputInfo* inputInfos, const COutputInfo* outputInfos)
    : CObjectInfo(name)
{
    FillChannels(m_Inputs, inputsCount, inputInfos);
    FillChannels(m_Outputs, outputsCount, outputInfos);
    AddDefaultBusses();
}

CIOConfiguration::CIOConfiguration(std::int32_t inputBussesCount, std::int32_t outputBussesCount,
                                   const CBusInfo* inputBusses, const CBusInfo* outputBusses,
                                   const char* name)
    : CObjectInfo(name)
{
    m_Inputs.GetVector().Resize(FillBusses(m_InputBusses, inputBussesCount, inputBusses), true);
    m_Outputs.GetVector().Resize(FillBusses(m_OutputBusses, outputBussesCount, outputBusses), true);
    // Never adds a bus here: a direction has channels only through its busses.
    AddDefaultBusses();
}

CIOConfiguration::CIOConfiguration(std::int32_t inputsCount, std::int32_t outputsCount, const char* name,
                                   const CInputInfo* inputInfos, const COutputInfo* outputInfos,
                                   std::int32_t inputBussesCount, std::int32_t outputBussesCount,
                                   const CBusInfo* inputBusses, const CBusInfo* outputBusses)
    : CObjectInfo(name)
{
    FillChannels(m_Inputs, inputsCount, inputInfos);
    FillChannels(m_Outputs, outputsCount, outputInfos);
    FillBusses(m_InputBusses, inputBussesCount, inputBusses);
    FillBusses(m_OutputBusses, outputBussesCount, outputBusses);
    // Acts only on a direction given channels but no busses: 2 inputs with 0 input busses end up
    // with one bus "Input" of 2 channels.
    AddDefaultBusses();
}

CIOConfiguration::CIOConfiguration(const IIOConfiguration& other)
    : CObjectInfo(static_cast<const IConstObjectInfo&>(other)), m_Inputs(other.GetInputs()),
      m_Outputs(other.GetOutputs()), m_InputBusses(other.GetInputBusses()),
      m_OutputBusses(other.GetOutputBusses())
{
}

CIOConfiguration::CIOConfiguration(const CIOConfiguration& other) = default;

CIOConfiguration& CIOConfiguration::Assign(const CIOConfiguration& other)
{
    CObjectInfo::operator=(other);
    m_Inputs.GetVector().Assign(other.m_Inputs.GetVector(), true);
    m_Outputs.GetVector().Assign(other.m_Outputs.GetVector(), true);
    m_InputBusses.GetVector().Assign(other.m_InputBusses.GetVector(), true);
    m_OutputBusses.GetVector().Assign(other.m_OutputBusses.GetVector(), true);
    return *this;
}

CIOConfiguration& CIOConfiguration::operator=(const IIOConfiguration& other)
{
    // The source is read in full before any member changes, so it may even be this object.
    const CIOConfiguration converted(other);
    return Assign(converted);
}

void CIOConfiguration::ReplaceName(const char* name)
{
    // The temporary carries the present comment along, so only the name differs once the texts are
    // copied.
    CopyTextsSilently(CObjectInfo(name, GetComment()));
}

void CIOConfiguration::AddDefaultBusses()
{
    AddDefaultBus(m_InputBusses, m_Inputs.GetCount(), "Input");
    AddDefaultBus(m_OutputBusses, m_Outputs.GetCount(), "Output");
}

} // namespace Morvane::Audio::DSP
