#pragma once

namespace Morvane::Audio::Plugin
{

// One program of a plug-in: a hosted plug-in's program or one preset file of the framework plug-in's
// preset lists. Presets belong to their plug-in and live as long as its list of them.
class IPreset
{
public:
    // Never null; valid until the next call.
    virtual const char* GetName() const = 0;
    // Makes the preset the plug-in's current program.
    virtual void Load() = 0;
    virtual ~IPreset() = default;
};

} // namespace Morvane::Audio::Plugin
