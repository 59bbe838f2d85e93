/*
 * Assembles channel layouts: a main configuration held in the base class, a list of alternatives
 * and the index of the default one. The constructors copy the alternatives, and two update methods
 * can then derive the main channels or busses from them. The free functions at the end build
 * complete layouts from a channel count, and differ in whether they offer alternatives or describe
 * everything by the main configuration's busses.
 */
#include "Morvane/Audio/DSP/CProcessInfo.h"

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/StringHelpers.h"

namespace Morvane::Audio::DSP
{

namespace
{

// Names the main configuration and also the first bus of the layouts built below.
const char* const kMainName = "Main";

void CopyAlternatives(CIOConfigurationCollection& target, std::int32_t count,
                      const CIOConfiguration* alternatives)
{
    // The collection is sized first and then assigned entry by entry, so alternatives must point
    // to at least count configurations.
    target.GetVector().Resize(count, true);
    for (int index = 0; index < target.GetCount(); ++index)
    {
        target.GetVector()[index].Assign(alternatives[index]);
    }
}

// The alternative whose busses of one direction the main configuration takes, or null. The search
// starts from no busses and no channels and compares strictly, so the first of equals wins.
template <class BussesOf, class ChannelsOf>
const CIOConfiguration* FindBussesSource(const CIOConfigurationCollection& alternatives, BussesOf bussesOf,
                                         ChannelsOf channelsOf)
{
    const CIOConfiguration* chosen = nullptr;
    int bestBusses = 0;
    int bestChannels = 0;
    for (int index = 0; index < alternatives.GetCount(); ++index)
    {
        const CIOConfiguration& alternative = alternatives.GetVector()[index];
        const int busses = bussesOf(alternative).GetCount();
        const int channels = channelsOf(alternative).GetCount();
        // Busses weigh more than channels: among (1 bus, 8 channels), (2, 2), (2, 4) and (2, 4)
        // the third is chosen, because the fourth is not strictly better.
        if (busses > bestBusses || (busses == bestBusses && channels > bestChannels))
        {
            chosen = &alternative;
            bestBusses = busses;
            bestChannels = channels;
        }
    }
    return chosen;
}

} // namespace

CProcessInfo::CProcessInfo() : m_DefaultConfigurationIndex(-1) {}

CProcessInfo::CProcessInfo(std::int32_t inputsCount, std::int32_t outputsCount, const CInputInfo* inputInfos,
                           const COutputInfo* outputInfos)
    : CIOConfiguration(inputsCount, outputsCount, kMainName, inputInfos, outputInfos),
      m_DefaultConfigurationIndex(-1)
{
}

CProcessInfo::CProcessInfo(std::int32_t inputsCount, std::int32_t outputsCount, const CInputInfo* inputInfos,
                           const COutputInfo* outputInfos, std::int32_t inputBussesCount,
                           std::int32_t outputBussesCount, const CBusInfo* inputBusses,
                           const CBusInfo* outputBusses)
    : CIOConfiguration(inputsCount, outputsCount, kMainName, inputInfos, outputInfos, inputBussesCount,
                       outputBussesCount, inputBusses, outputBusses),
      m_DefaultConfigurationIndex(-1)
{
}

CProcessInfo::CProcessInfo(const IIOConfiguration& mainConfiguration, std::int32_t alternativesCount,
                           const CIOConfiguration* alternatives, std::int32_t defaultIndex)
    : CIOConfiguration(mainConfiguration), m_DefaultConfigurationIndex(defaultIndex)
{
    CopyAlternatives(m_Configurations, alternativesCount, alternatives);
}

CProcessInfo::CProcessInfo(std::int32_t alternativesCount, const CIOConfiguration* alternatives,
                           std::int32_t defaultIndex)
    // Built empty first: the channels constructor would add the default busses, and this main
    // configuration has none.
    : CIOConfiguration(0, 0, kMainName), m_DefaultConfigurationIndex(defaultIndex)
{
    CopyAlternatives(m_Configurations, alternativesCount, alternatives);
    // Reads the stored alternatives, so it has to follow the copy.
    UpdateMainChannelsCounts();
}

CProcessInfo::CProcessInfo(const IProcessInfo& other)
    : CIOConfiguration(static_cast<const IIOConfiguration&>(other)),
      m_Configurations(other.GetConfigurations()),
      m_DefaultConfigurationIndex(other.GetDefaultConfigurationIndex())
{
}

CProcessInfo::CProcessInfo(const CProcessInfo& other) = default;

void CProcessInfo::UpdateMainChannelsCounts()
{
    // The two maxima are independent, so the main configuration may match no single alternative: 4
    // in / 1 out and 1 in / 2 out give 4 in / 2 out.
    int inputsCount = 0;
    int outputsCount = 0;
    for (int index = 0; index < m_Configurations.GetCount(); ++index)
    {
        const CIOConfiguration& alternative = m_Configurations.GetVector()[index];
        if (alternative.GetInputs().GetCount() > inputsCount)
        {
            inputsCount = alternative.GetInputs().GetCount();
        }
        if (alternative.GetOutputs().GetCount() > outputsCount)
        {
            outputsCount = alternative.GetOutputs().GetCount();
        }
    }
    GetInputs().GetVector().Resize(inputsCount, true);
    GetOutputs().GetVector().Resize(outputsCount, true);
}

// Inputs and outputs are searched separately and may take their busses from different
// alternatives. The main channel counts are not touched here; UpdateMainChannelsCounts sets those.
void CProcessInfo::UpdateMainBusses()
{
    // The lambdas return auto& so that the search looks at the collections in place; a plain auto
    // return would copy them for each alternative.
    const CIOConfiguration* inputSource = FindBussesSource(
        m_Configurations, [](const CIOConfiguration& item) -> auto& { return item.GetInputBusses(); },
        [](const CIOConfiguration& item) -> auto& { return item.GetInputs(); });
    if (inputSource != nullptr)
    {
        GetInputBusses().GetVector() = inputSource->GetInputBusses().GetVector();
    }
    const CIOConfiguration* outputSource = FindBussesSource(
        m_Configurations, [](const CIOConfiguration& item) -> auto& { return item.GetOutputBusses(); },
        [](const CIOConfiguration& item) -> auto& { return item.GetOutputs(); });
    if (outputSource != nullptr)
    {
        GetOutputBusses().GetVector() = outputSource->GetOutputBusses().GetVector();
    }
}

CProcessInfo BuildMultiChannelProcessInfo(std::int32_t count)
{
    // A count of 2 gives a 2 in / 2 out main configuration with the alternatives 1/1 and 2/2. The
    // default index stays at -1.
    CProcessInfo info(count, count);
    CIOConfigurationCollection& alternatives = info.GetConfigurations();
    alternatives.GetVector().Resize(count, true);
    for (int k = 1; k <= alternatives.GetCount(); ++k)
    {
        alternatives.GetVector()[k - 1].Assign(CIOConfiguration(k, k));
    }
    return info;
}

// For a count of 2 the main configuration has 4 inputs and 2 outputs. Alternatives 0 and 1 are
// mono and stereo with a side chain, 2 and 3 are mono and stereo without one, and the default is
// 1, stereo with side chain.
CProcessInfo BuildMultiChannelSideChainProcessInfo(std::int32_t count)
{
    CProcessInfo info(2 * count, count);
    // Leaves before the resize and the default index, so the result has no alternatives and keeps
    // -1.
    if (count < 1)
    {
        return info;
    }
    CIOConfigurationCollection& alternatives = info.GetConfigurations();
    alternatives.GetVector().Resize(2 * count, true);
    for (int k = 1; k <= count; ++k)
    {
        const CBusInfo sideChainInputs[] = {CBusInfo(kMainName, 0, k), CBusInfo("Side Chain", 0, k)};
        const CBusInfo main(kMainName, 0, k);
        alternatives.GetVector()[k - 1].Assign(CIOConfiguration(2, 1, sideChainInputs, &main, nullptr));
        alternatives.GetVector()[count + k - 1].Assign(CIOConfiguration(1, 1, &main, &main, nullptr));
    }
    // With a count of 1 the list has two entries and index 1 is the layout without a side chain,
    // so no alternative is made the default.
    info.SetDefaultConfigurationIndex(count >= 2 ? 1 : -1);
    return info;
}

CProcessInfo BuildSideChainProcessInfo(std::int32_t count)
{
    const CBusInfo inputBusses[] = {CBusInfo(kMainName, 0, count), CBusInfo("Side Chain", 0, count)};
    const CBusInfo outputBus(kMainName, 0, count);
    // The channel total has to agree with the busses: two input busses of count channels need 2 *
    // count inputs.
    return CProcessInfo(2 * count, count, nullptr, nullptr, 2, 1, inputBusses, &outputBus);
}

CProcessInfo BuildAuxOutputsProcessInfo(std::int32_t channelsPerBus, std::int32_t auxBussesCount)
{
    if (auxBussesCount < 1)
    {
        return CProcessInfo(channelsPerBus, channelsPerBus);
    }
    const CBusInfo inputBus(kMainName, 0, channelsPerBus);
    // Entry 0 is the main bus and entry n is "Aux n", hence one more than the number of aux
    // busses.
    Core::TDynamicVector<CBusInfo> outputBusses(auxBussesCount + 1);
    for (int index = 0; index < outputBusses.GetCount(); ++index)
    {
        outputBusses[index].SetChannelsCount(channelsPerBus);
    }
    outputBusses[0].SetName(kMainName);
    for (int number = 1; number <= auxBussesCount; ++number)
    {
        Core::CCharString name("Aux ");
        Core::CCharString digits;
        Core::IntToString(number, digits);
        name.Append(digits);
        outputBusses[number].SetName(name);
    }
    // Two channels per bus with 3 aux busses give 2 inputs, 4 output busses and 2 * 4 = 8 outputs.
    return CProcessInfo(channelsPerBus, channelsPerBus * (auxBussesCount + 1), nullptr, nullptr, 1,
                        outputBusses.GetCount(), &inputBus, outputBusses.GetItems());
}

} // namespace Morvane::Audio::DSP
