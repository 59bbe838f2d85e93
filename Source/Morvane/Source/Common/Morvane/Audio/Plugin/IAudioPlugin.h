#pragma once

#include "Morvane/Audio/DSP/IAudioProcessor.h"
#include "Morvane/Audio/DSP/IConstFilterProductInfo.h"
#include "Morvane/Audio/Plugin/IPluginEditor.h"
#include "Morvane/Audio/Plugin/IPreset.h"
#include "Morvane/Containers/IVector.h"
#include "Morvane/Runtime/TTypeInfo.h"
#include "Morvane/Serialization/ISerializable.h"

namespace Morvane::System
{
class IFileLoader;
class IFileSaver;
} // namespace Morvane::System

namespace Morvane::Audio::Plugin
{

// A plug-in as the framework hosts it, whatever its format (its own plug-in included): its state, its
// product information, its audio engine, its editor, its presets and its preset-file reader and
// writer. The faces it returns belong to the plug-in and live exactly as long as it. Process runs on
// the owner's processing thread; everything else is called from the main thread.
class IAudioPlugin : public virtual Serialization::ISerializable
{
public:
    // Serialize writes the plug-in's whole state; DeSerialize restores one and answers false when the
    // stream holds no state of this plug-in.
    virtual const DSP::IConstFilterProductInfo& GetProductInfo() const = 0;
    virtual IAudioProcessor& GetAudioProcessor() = 0;
    // Null when the plug-in has no editor.
    virtual IPluginEditor* GetEditor() = 0;
    // Its programs or factory presets; may be empty.
    virtual Containers::IVector<IPreset>& GetPresets() = 0;
    // The format's preset-file reader and writer bound to this plug-in; null when it has none.
    virtual System::IFileLoader* GetPresetFileReader() = 0;
    virtual System::IFileSaver* GetPresetFileWriter() = 0;
};

} // namespace Morvane::Audio::Plugin

MV_RUNTIME_TYPE_INFO(Audio::Plugin::IAudioPlugin, Morvane::Audio::Plugin::IAudioPlugin);
