#pragma once

namespace Morvane::Audio::PluginHost
{

// A custom property value holding a loaded hosted plug-in (a plug-in slot value).
class IAudioPluginPropertyValue;

// One installed plug-in that can be put into a plug-in slot. The installed plug-ins of a format are
// listed by an iterator over these; its current item stays valid until the iterator moves.
class IAudioPluginPropertyValueFactory
{
public:
    virtual const char* GetName() const = 0;
    // A new value, owned by the caller, with the plug-in already loaded; null when it cannot be loaded.
    virtual IAudioPluginPropertyValue* CreateValue() const = 0;
    // A new copy owned by the caller.
    virtual IAudioPluginPropertyValueFactory* Clone() const = 0;
    virtual ~IAudioPluginPropertyValueFactory() = default;
};

} // namespace Morvane::Audio::PluginHost
