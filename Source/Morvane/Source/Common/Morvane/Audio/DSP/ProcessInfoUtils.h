#pragma once

#include "Morvane/Audio/DSP/CProcessInfo.h"
#include "Morvane/Audio/DSP/CProcessSetup.h"
#include "Morvane/Audio/DSP/IBusInfo.h"
#include "Morvane/Audio/DSP/IIOConfiguration.h"
#include "Morvane/Audio/DSP/IProcessInfo.h"

#include <cstdint>

namespace Morvane::Serialization
{
class IReadDataStream;
class IWriteDataStream;
} // namespace Morvane::Serialization

// Stateless questions over process informations: the best alternative for a requested layout, the
// configurations a host is offered, implicit and largest bus counts, and the stored record. A
// configuration without busses but with channels counts as one bus per direction wherever bus
// counts are called implicit. Positions walk the offered configurations (the main one alone when
// there are no alternatives); indexes are those of the set-up record, -1 being the main one.

namespace Morvane::Audio::DSP::ProcessInfoUtils
{

// Stored channel, bus and configuration counts above this are refused as damaged.
constexpr std::int32_t kMaxStoredCount = 4096;

// The alternative that best carries the requested channels and busses (a negative or excessive
// channel request is limited to the main configuration's counts; a bus request of 0 is ignored), or
// -1 for the main configuration.
std::int32_t FindBestIOConfiguration(const IProcessInfo& processInfo, std::int32_t inputsCount,
                                     std::int32_t outputsCount, std::int32_t inputBussesCount,
                                     std::int32_t outputBussesCount);
// Chooses the configuration for the record's channel counts, stores its index and limits both
// counts to what it offers.
void SelectIOConfiguration(const IProcessInfo& processInfo, CProcessSetup& setup);

std::int32_t GetInputBussesCount(const IIOConfiguration& configuration);
std::int32_t GetOutputBussesCount(const IIOConfiguration& configuration);
// The channels of bus k; for a configuration without that many busses all its channels as bus 0,
// else 0.
std::int32_t GetInputBusChannelsCount(const IIOConfiguration& configuration, std::int32_t bus);
std::int32_t GetOutputBusChannelsCount(const IIOConfiguration& configuration, std::int32_t bus);
// The largest of those over the main configuration and every alternative.
std::int32_t GetMaxInputBusChannelsCount(const IProcessInfo& processInfo, std::int32_t bus);
std::int32_t GetMaxOutputBusChannelsCount(const IProcessInfo& processInfo, std::int32_t bus);
// The largest number of declared busses; implicit busses are not counted.
std::int32_t GetMaxInputBussesCount(const IProcessInfo& processInfo);
std::int32_t GetMaxOutputBussesCount(const IProcessInfo& processInfo);
// Null outside 0 to count - 1.
const IBusInfo* GetInputBus(const IIOConfiguration& configuration, std::int32_t bus);
const IBusInfo* GetOutputBus(const IIOConfiguration& configuration, std::int32_t bus);

// The number of alternatives, or 1 when there are none.
std::int32_t GetIOConfigurationsCount(const IProcessInfo& processInfo);
// A position outside the range gives the main configuration.
const IIOConfiguration& GetIOConfigurationAt(const IProcessInfo& processInfo, std::int32_t position);
std::int32_t ToIOConfigurationIndex(const IProcessInfo& processInfo, std::int32_t position);
const IIOConfiguration& GetDefaultIOConfiguration(const IProcessInfo& processInfo);
// An index outside the alternatives gives the main configuration.
const IIOConfiguration& GetIOConfiguration(const IProcessInfo& processInfo, std::int32_t index);

// Without alternatives the main configuration's body ("name", "inputs", "outputs",
// "input_busses", "output_busses"), else the alternatives ("configs") and "default_config", as the
// named child object. Every write is attempted; true when all succeeded.
bool WriteProcessInfo(Serialization::IWriteDataStream& stream, const char* name,
                      const IProcessInfo& processInfo);
// Reads either form back; bus first channels are rebuilt as running sums, and after the multiple
// form the main configuration is rebuilt from the alternatives, keeping its name. A missing field
// or a count that is negative or above kMaxStoredCount leaves its value as it was; on a plain
// stream a missing required field fails, on an incremental one the form present is read and
// nothing else changes.
bool ReadProcessInfo(const Serialization::IReadDataStream& stream, const char* name,
                     CProcessInfo& processInfo);

} // namespace Morvane::Audio::DSP::ProcessInfoUtils
