#pragma once

#include "Morvane/Audio/DSP/CBusInfo.h"
#include "Morvane/Audio/DSP/CInputInfo.h"
#include "Morvane/Audio/DSP/COutputInfo.h"
#include "Morvane/Audio/DSP/IIOConfiguration.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"
#include "Morvane/DataModel/CObjectInfo.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

// An I/O configuration held by value. The constructors that take counts lay the busses of each
// direction over its channels in order (bus k starts at the sum of the channels of busses 0 to
// k-1) and give a direction that has channels but no busses one bus covering them all, "Input" or
// "Output". Nothing keeps that layout afterwards: copies keep the other's numbers as they are.
// Arrays passed to the constructors are read, never kept; counts and arrays are the caller's to
// keep consistent.
class CIOConfiguration : public DataModel::CObjectInfo, public virtual IIOConfiguration
{
public:
    // Channels: each channel takes name, comment and metadata of the array item of the same index
    // when an array is given, else reads "In" or "Out". Built with no argument: the empty,
    // unnamed configuration.
    explicit CIOConfiguration(std::int32_t inputsCount = 0, std::int32_t outputsCount = 0,
                              const char* name = nullptr, const CInputInfo* inputInfos = nullptr,
                              const COutputInfo* outputInfos = nullptr);
    // Busses: each bus is assigned from the array item and moved to its running first channel, and
    // each direction gets as many default channels as its busses hold. Without an array the busses
    // stay unnamed and empty and the direction has no channels.
    CIOConfiguration(std::int32_t inputBussesCount, std::int32_t outputBussesCount,
                     const CBusInfo* inputBusses, const CBusInfo* outputBusses, const char* name);
    // Channels and busses: the channels as given (not grown to the bus totals), the busses at their
    // running first channels.
    CIOConfiguration(std::int32_t inputsCount, std::int32_t outputsCount, const char* name,
                     const CInputInfo* inputInfos, const COutputInfo* outputInfos,
                     std::int32_t inputBussesCount, std::int32_t outputBussesCount,
                     const CBusInfo* inputBusses, const CBusInfo* outputBusses);
    // Converting and copy: the other's texts, a clone of its metadata and its four lists, busses
    // with their numbers unchanged; no bus is added.
    explicit CIOConfiguration(const IIOConfiguration& other);
    CIOConfiguration(const CIOConfiguration& other);
    ~CIOConfiguration() override = default;

    // The object info (changed event fired), then each list rebuilt at the other's count and every
    // item assigned.
    CIOConfiguration& Assign(const CIOConfiguration& other);
    CIOConfiguration& operator=(const CIOConfiguration& other) { return Assign(other); }
    // Through a converted temporary: what a collection built from another list does for each item.
    CIOConfiguration& operator=(const IIOConfiguration& other);

    CInputInfoCollection& GetInputs() override { return m_Inputs; }
    const CInputInfoCollection& GetInputs() const override { return m_Inputs; }
    COutputInfoCollection& GetOutputs() override { return m_Outputs; }
    const COutputInfoCollection& GetOutputs() const override { return m_Outputs; }
    CBusInfoCollection& GetInputBusses() override { return m_InputBusses; }
    const CBusInfoCollection& GetInputBusses() const override { return m_InputBusses; }
    CBusInfoCollection& GetOutputBusses() override { return m_OutputBusses; }
    const CBusInfoCollection& GetOutputBusses() const override { return m_OutputBusses; }

    // Replaces the name without the changed event, as a reader restoring stored state does.
    void ReplaceName(const char* name);

private:
    void AddDefaultBusses();

    CInputInfoCollection m_Inputs;
    COutputInfoCollection m_Outputs;
    CBusInfoCollection m_InputBusses;
    CBusInfoCollection m_OutputBusses;
};

// Alternative configurations, stored by value; a new item is the empty, unnamed configuration.
using CIOConfigurationCollection = CoreUtilities::TDynamicCollection<CIOConfiguration, IIOConfiguration>;

} // namespace Morvane::Audio::DSP
