#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginIterator.h"

#include "Morvane/Audio/PluginHost/detail/PluginSlotHelpers.h"

#include <cstring>
#include <string>

namespace Morvane::Audio::VST3Host
{

namespace
{

constexpr MvPlatform::TUID kNoClass = {};

} // namespace

// The shell opens the module as it is on disk; the factories keep the path as given.
CVST3PluginIterator::CVST3PluginIterator(const char* path)
    : m_Current("", path, kNoClass), m_Shell(PluginHost::detail::SlotPathOnDisk(path).GetString())
{
}

bool CVST3PluginIterator::IsEnd() const
{
    return m_Shell.IsDone();
}

CVST3PluginIterator& CVST3PluginIterator::Finish()
{
    m_Shell.Close();
    return *this;
}

CVST3PluginIterator& CVST3PluginIterator::Start()
{
    m_Shell.Start();
    return *this;
}

CVST3PluginIterator& CVST3PluginIterator::Next()
{
    m_Shell.Next();
    return *this;
}

const PluginHost::IAudioPluginPropertyValueFactory& CVST3PluginIterator::GetCurrent() const
{
    const MvPlatform::PClassInfo& info = m_Shell.GetClassInfo();
    // The record's name need not end in a zero.
    const std::string name(info.name, strnlen(info.name, sizeof(info.name)));
    m_Current.SetPlugin(info.cid, name.c_str());
    return m_Current;
}

} // namespace Morvane::Audio::VST3Host
