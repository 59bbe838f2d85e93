#pragma once

#include "Morvane/Audio/MIDI/IMIDICCSetting.h"
#include "Morvane/Containers/IVector.h"
#include "Morvane/Core/IEventProvider.h"

#include <cstdint>

namespace Morvane::Audio::Plugin
{

// The plug-in's global settings, shared by every instance of the process and kept in "global.pref":
// the global skin file, the default MIDI CC settings of the input and output parameters, the output
// refresh rate and the MIDI program change channel. Texts returned through out parameters are new
// array-new texts that the caller deletes with delete[].
class IAudioPluginDefaultSettings
{
public:
    // Resets to the defaults, then reads "global.pref" when it can be loaded.
    virtual void Load() = 0;
    virtual void Save() = 0;
    virtual void SetSkinFile(const char* path) = 0;
    // Copy the given entries over the stored ones, up to the smaller count, and notify.
    virtual void SetInputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings) = 0;
    virtual void SetOutputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings) = 0;
    // Hz; notifies when the rate changes. A NaN rate is ignored.
    virtual void SetOutputRefreshRate(double rate) = 0;
    // -1 ignores program changes, 0 takes them on any channel, 1 to 16 on that channel.
    virtual void SetProgramChangeChannel(std::int32_t channel) = 0;
    virtual void GetSkinFile(char*& path) const = 0;
    // Copy the stored entries into the given ones, up to the smaller count.
    virtual void CopyInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const = 0;
    virtual void CopyOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const = 0;
    virtual double GetOutputRefreshRate() const = 0;
    virtual std::int32_t GetProgramChangeChannel() const = 0;
    // The factory default skin file.
    virtual void GetDefaultSkinFile(char*& path) const = 0;
    // Write the default assignment into the given entries.
    virtual void GetDefaultInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const = 0;
    virtual void GetDefaultOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const = 0;
    virtual double GetDefaultOutputRefreshRate() const = 0;
    virtual Core::IEventProvider* GetInputCCSettingsChangedEvent() = 0;
    virtual Core::IEventProvider* GetOutputCCSettingsChangedEvent() = 0;
    // Never notified.
    virtual Core::IEventProvider* GetOtherChangedEvent() = 0;
    virtual Core::IEventProvider* GetOutputRefreshRateChangedEvent() = 0;
    virtual ~IAudioPluginDefaultSettings() = default;
};

} // namespace Morvane::Audio::Plugin
