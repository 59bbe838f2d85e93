#pragma once

#include "Morvane/Audio/Plugin/IPreset.h"
#include "Morvane/Containers/IFolder.h"
#include "Morvane/Containers/IVector.h"
#include "Morvane/Core/IEventProvider.h"

#include <cstdint>

namespace Morvane::Audio::Plugin
{

// The plug-in core's presets: the factory presets scanned once, the user presets scanned on demand,
// both as lists and as folder trees whose items are positions in their list, the current preset and
// the preset files. The combined preset list is the factory presets followed by the user presets; a
// current index of -1 means the current state comes from no listed preset. A rescan destroys the user
// preset objects, so references to them must not be kept across one. Any thread may call; the core's
// preset lock guards the state, its load lock makes selections take turns, and the changed event
// fires on the thread that changed the preset.
class IPresetsManager
{
public:
    virtual Containers::IVector<IPreset>& GetFactoryPresets() = 0;
    virtual const Containers::IFolder<int>& GetFactoryPresetsTree() const = 0;
    virtual Containers::IVector<IPreset>& GetUserPresets() = 0;
    virtual const Containers::IFolder<int>& GetUserPresetsTree() const = 0;
    virtual void RescanUserPresets() = 0;
    // New texts that the caller deletes with delete[].
    virtual char* GetCurrentPresetName() const = 0;
    virtual char* GetCurrentPresetFilePath() const = 0;
    virtual std::int32_t GetCurrentPresetIndex() const = 0;
    // Both wrap around the combined list.
    virtual void SelectPreviousPreset() = 0;
    virtual void SelectNextPreset() = 0;
    virtual Core::IEventProvider& GetCurrentPresetChangedEvent() = 0;
    // The context is the stream's "ApplicativeContext"; null means "Preset".
    virtual bool SavePreset(const char* path, const char* context) = 0;
    // False, with nothing changed, when the file cannot be read.
    virtual bool LoadPreset(const char* path, const char* context) = 0;
    // "Default.preset" in the user presets folder, written in the "Init" context.
    virtual bool SaveDefaultPreset() = 0;
    // Loads the default preset, or resets the plug-in to its defaults when there is none; always true.
    virtual bool LoadDefaultPreset() = 0;
    virtual void DeleteDefaultPreset() = 0;
    virtual ~IPresetsManager() = default;
};

} // namespace Morvane::Audio::Plugin
