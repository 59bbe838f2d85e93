#pragma once

#include "Morvane/Audio/DSP/IBusInfo.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"
#include "Morvane/DataModel/CObjectInfo.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

// The description of a bus of an I/O configuration. Its two numbers are plain data: setting them
// fires no event and nothing checks them against the configuration's channels; the builders of
// configurations keep each bus's first channel at the sum of the channels of the busses before it.
class CBusInfo : public DataModel::CObjectInfo, public virtual IBusInfo
{
public:
    explicit CBusInfo(const char* name = nullptr, std::int32_t firstChannel = 0,
                      std::int32_t channelsCount = 0);
    CBusInfo(const CBusInfo& other) = default;
    ~CBusInfo() override = default;

    // The object info (changed event fired once), then both numbers.
    CBusInfo& operator=(const CBusInfo& other);
    CBusInfo& operator=(const IBusInfo& other);
    virtual void Assign(const IBusInfo& other);

    std::int32_t GetFirstChannel() const override { return m_FirstChannel; }
    std::int32_t GetChannelsCount() const override { return m_ChannelsCount; }
    void SetFirstChannel(std::int32_t firstChannel) { m_FirstChannel = firstChannel; }
    void SetChannelsCount(std::int32_t channelsCount) { m_ChannelsCount = channelsCount; }

    // Replaces the name without the changed event, as a reader restoring stored state does.
    void ReplaceName(const char* name);

private:
    std::int32_t m_FirstChannel;
    std::int32_t m_ChannelsCount;
};

// The input or output busses of a configuration, stored by value.
using CBusInfoCollection = CoreUtilities::TDynamicCollection<CBusInfo, IBusInfo>;

} // namespace Morvane::Audio::DSP
