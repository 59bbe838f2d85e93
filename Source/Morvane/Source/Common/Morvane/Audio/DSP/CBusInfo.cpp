/*
 * Both assignment operators go through the virtual Assign, which reads the source only through
 * IBusInfo, so a CBusInfo and any other implementation are copied alike.
 */
#include "Morvane/Audio/DSP/CBusInfo.h"

namespace Morvane::Audio::DSP
{

CBusInfo::CBusInfo(const char* name, std::int32_t firstChannel, std::int32_t channelsCount)
    : CObjectInfo(name), m_FirstChannel(firstChannel), m_ChannelsCount(channelsCount)
{
}

CBusInfo& CBusInfo::operator=(const CBusInfo& other)
{
    Assign(other);
    return *this;
}

CBusInfo& CBusInfo::operator=(const IBusInfo& other)
{
    Assign(other);
    return *this;
}

void CBusInfo::Assign(const IBusInfo& other)
{
    CopyFrom(other);
    m_FirstChannel = other.GetFirstChannel();
    m_ChannelsCount = other.GetChannelsCount();
}

void CBusInfo::ReplaceName(const char* name)
{
    // The temporary pairs the new name with the current comment, so the comment is kept.
    CopyTextsSilently(CObjectInfo(name, GetComment()));
}

} // namespace Morvane::Audio::DSP
