#pragma once

#include "Morvane/Audio/DSP/CIOConfiguration.h"
#include "Morvane/Audio/DSP/IProcessInfo.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

// A process information held by value: the main configuration in the CIOConfiguration base, the
// alternatives and the default index. Built when a filter, a process group or a hosted plug-in is
// set up and only read afterwards; it takes no lock.
class CProcessInfo : public CIOConfiguration, public virtual IProcessInfo
{
public:
    // Unnamed and empty, no alternatives, index -1.
    CProcessInfo();
    // "Main" with those channels and the default "Input" and "Output" busses.
    CProcessInfo(std::int32_t inputsCount, std::int32_t outputsCount, const CInputInfo* inputInfos = nullptr,
                 const COutputInfo* outputInfos = nullptr);
    // "Main" with those channels and busses.
    CProcessInfo(std::int32_t inputsCount, std::int32_t outputsCount, const CInputInfo* inputInfos,
                 const COutputInfo* outputInfos, std::int32_t inputBussesCount,
                 std::int32_t outputBussesCount, const CBusInfo* inputBusses, const CBusInfo* outputBusses);
    // The main configuration converted from the given one, the alternatives copied.
    CProcessInfo(const IIOConfiguration& mainConfiguration, std::int32_t alternativesCount,
                 const CIOConfiguration* alternatives, std::int32_t defaultIndex);
    // "Main" with as many channels as the largest alternative and no busses, the alternatives
    // copied.
    CProcessInfo(std::int32_t alternativesCount, const CIOConfiguration* alternatives,
                 std::int32_t defaultIndex);
    explicit CProcessInfo(const IProcessInfo& other);
    CProcessInfo(const CProcessInfo& other);
    CProcessInfo& operator=(const CProcessInfo& other) = default;
    ~CProcessInfo() override = default;

    CIOConfigurationCollection& GetConfigurations() override { return m_Configurations; }
    const CIOConfigurationCollection& GetConfigurations() const override { return m_Configurations; }
    std::int32_t GetDefaultConfigurationIndex() const override { return m_DefaultConfigurationIndex; }
    void SetDefaultConfigurationIndex(std::int32_t index) { m_DefaultConfigurationIndex = index; }

    // Resizes the main inputs and outputs to the largest counts among the alternatives (empty
    // without alternatives), keeping the existing channel infos; busses are left alone.
    void UpdateMainChannelsCounts();
    // For each direction, copies the busses of the alternative with the most busses there, among
    // equals the one with more channels there, the first on a tie; a direction where no
    // alternative has busses or channels keeps its busses.
    void UpdateMainBusses();

private:
    CIOConfigurationCollection m_Configurations;
    std::int32_t m_DefaultConfigurationIndex;
};

// Ready-made process informations for common layouts. Bus names are "Main", "Side Chain" and
// "Aux " followed by a number counted from 1.

// "Main" with count inputs and outputs; alternative k-1 has k inputs and k outputs (k = 1 to count).
CProcessInfo BuildMultiChannelProcessInfo(std::int32_t count);
// "Main" with 2 x count inputs and count outputs; alternative k-1 (k = 1 to count) has the input
// busses "Main" and "Side Chain" and the output bus "Main" of k channels each, alternative
// count+k-1 one "Main" bus of k channels per direction; the default is alternative 1 when count is
// 2 or more.
CProcessInfo BuildMultiChannelSideChainProcessInfo(std::int32_t count);
// "Main" with the input busses "Main" and "Side Chain" and the output bus "Main" of count channels
// each; no alternatives.
CProcessInfo BuildSideChainProcessInfo(std::int32_t count);
// "Main" with one input bus "Main" of channelsPerBus channels and the output busses "Main",
// "Aux 1", ... "Aux auxBussesCount" of channelsPerBus channels each; without aux busses the plain
// channels layout. No alternatives.
CProcessInfo BuildAuxOutputsProcessInfo(std::int32_t channelsPerBus, std::int32_t auxBussesCount);

} // namespace Morvane::Audio::DSP
