/*
 * Remembers which class to load from which path and makes slot values from that on request, so
 * this code loads no plug-in before CreateValue runs.
 */
#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginPropertyValueFactory.h"

#include <cstring>
#include <memory>

namespace Morvane::Audio::VST3Host
{

CVST3PluginPropertyValueFactory::CVST3PluginPropertyValueFactory(const char* name, const char* path,
                                                                 const MvPlatform::TUID classId)
    : m_Name(name), m_Path(path)
{
    std::memcpy(m_ClassId.data(), classId, m_ClassId.size());
}

PluginHost::IAudioPluginPropertyValue* CVST3PluginPropertyValueFactory::CreateValue() const
{
    auto value = std::make_unique<CVST3PluginPropertyValue>();
    if (!value->LoadPlugin(m_Path.GetString(), m_ClassId.data()))
    {
        // The unique_ptr deletes the value whose load failed.
        return nullptr;
    }
    // From here the caller owns the value.
    return value.release();
}

PluginHost::IAudioPluginPropertyValueFactory* CVST3PluginPropertyValueFactory::Clone() const
{
    return new CVST3PluginPropertyValueFactory(m_Name.GetString(), m_Path.GetString(), m_ClassId.data());
}

// Replaces class and name but keeps the path, so later CreateValue calls and clones look for the
// new class in the same module.
void CVST3PluginPropertyValueFactory::SetPlugin(const MvPlatform::TUID classId, const char* name)
{
    std::memcpy(m_ClassId.data(), classId, m_ClassId.size());
    m_Name = name;
}

} // namespace Morvane::Audio::VST3Host
