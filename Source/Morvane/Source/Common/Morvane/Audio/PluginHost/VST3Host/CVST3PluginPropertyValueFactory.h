#pragma once

#include "Morvane/Audio/Plugin/IAudioPluginPropertyValueFactory.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginPropertyValue.h"
#include "Morvane/Core/CCharString.h"

namespace Morvane::Audio::VST3Host
{

// One class of a VST 3 module that can be put into a plug-in slot; CVST3PluginIterator hands them out.
// Main thread.
class CVST3PluginPropertyValueFactory : public PluginHost::IAudioPluginPropertyValueFactory
{
public:
    CVST3PluginPropertyValueFactory(const char* name, const char* path, const MvPlatform::TUID classId);

    const char* GetName() const override { return m_Name.GetString(); }
    // A new slot value with the class loaded; null when it cannot be loaded.
    PluginHost::IAudioPluginPropertyValue* CreateValue() const override;
    PluginHost::IAudioPluginPropertyValueFactory* Clone() const override;

    const Core::CCharString& GetPath() const { return m_Path; }
    const CVST3PluginPropertyValue::ClassId& GetPluginClassId() const { return m_ClassId; }
    void SetPlugin(const MvPlatform::TUID classId, const char* name);

private:
    Core::CCharString m_Name;
    Core::CCharString m_Path;
    CVST3PluginPropertyValue::ClassId m_ClassId{};
};

} // namespace Morvane::Audio::VST3Host
