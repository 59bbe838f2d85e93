#pragma once

#include "Morvane/Audio/Plugin/IAudioPluginPropertyValueFactory.h"
#include "Morvane/Core/CCharString.h"

#include <cstdint>

namespace Morvane::Audio::VSTHost
{

// One plug-in of a VST 2 bundle (a shell's sub-plug-in, or the bundle's own with id 0) that can be put
// into a plug-in slot; CVSTPluginIterator hands them out. Main thread.
class CVSTPluginPropertyValueFactory : public PluginHost::IAudioPluginPropertyValueFactory
{
public:
    CVSTPluginPropertyValueFactory(const char* name, const char* path, std::int32_t uniqueID);

    const char* GetName() const override { return m_Name.GetString(); }
    // A new slot value with the plug-in loaded; null for a negative id or a plug-in that cannot be
    // loaded.
    PluginHost::IAudioPluginPropertyValue* CreateValue() const override;
    PluginHost::IAudioPluginPropertyValueFactory* Clone() const override;

    const Core::CCharString& GetPath() const { return m_Path; }
    std::int32_t GetUniqueID() const { return m_UniqueID; }
    void SetPlugin(std::int32_t uniqueID, const char* name);
    void SetPath(const char* path) { m_Path = path; }

private:
    Core::CCharString m_Name;
    Core::CCharString m_Path;
    std::int32_t m_UniqueID;
};

} // namespace Morvane::Audio::VSTHost
