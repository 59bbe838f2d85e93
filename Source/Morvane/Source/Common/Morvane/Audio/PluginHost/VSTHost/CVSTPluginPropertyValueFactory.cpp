/*
 * Holds a plug-in's name, bundle path and id, and opens the bundle only when CreateValue asks a
 * new slot value to load it.
 */
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginPropertyValueFactory.h"

#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginPropertyValue.h"

#include <memory>

namespace Morvane::Audio::VSTHost
{

CVSTPluginPropertyValueFactory::CVSTPluginPropertyValueFactory(const char* name, const char* path,
                                                               std::int32_t uniqueID)
    : m_Name(name), m_Path(path), m_UniqueID(uniqueID)
{
}

PluginHost::IAudioPluginPropertyValue* CVSTPluginPropertyValueFactory::CreateValue() const
{
    // Id 0 passes, being the bundle's own plug-in; -1 ends here before any load.
    if (m_UniqueID < 0)
    {
        return nullptr;
    }
    auto value = std::make_unique<CVSTPluginPropertyValue>();
    // On failure the unique_ptr destroys the value, and the loader's reason is not requested.
    if (!value->LoadPlugin(m_Path.GetString(), m_UniqueID))
    {
        return nullptr;
    }
    return value.release();
}

PluginHost::IAudioPluginPropertyValueFactory* CVSTPluginPropertyValueFactory::Clone() const
{
    return new CVSTPluginPropertyValueFactory(m_Name.GetString(), m_Path.GetString(), m_UniqueID);
}

// The path stays, so the id is looked up in the same bundle unless SetPath follows.
void CVSTPluginPropertyValueFactory::SetPlugin(std::int32_t uniqueID, const char* name)
{
    m_UniqueID = uniqueID;
    m_Name = name;
}

} // namespace Morvane::Audio::VSTHost
