#pragma once

#include "Morvane/Audio/DSP/CFilterProductInfo.h"
#include "Morvane/Audio/Plugin/IAudioPlugin.h"
#include "Morvane/Audio/PluginHost/AUHost/AUComponentLookup.h"
#include "Morvane/Audio/PluginHost/AUHost/CAUAudioProcessor.h"
#include "Morvane/Audio/PluginHost/AUHost/CAUPresetFile.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"
#include "Platform/AudioUnit/AudioUnit.h"

#include <cstdint>
#include <memory>

namespace Morvane::Audio::AUHost
{

class CAUEditorAdapter;

// A hosted Audio Unit as the framework's plug-in: product information, processor, editor, factory
// presets, ".aupreset" files and a saved state. CreateAUPluginFromDescription builds it on a freshly
// opened instance; the Audio Unit plug-in slot value owns it. The processor owns and disposes of the
// unit; the editor goes first, so that no view outlives the unit.
//
// Threads: construction, destruction, state, presets and editor on the main thread; the processor's
// Process on the audio thread, where the adapter adds nothing of its own.
class CAUPluginAdapter final : public Plugin::IAudioPlugin
{
public:
    // The state record's keys.
    static constexpr const char* kVersionKey = "version";
    static constexpr const char* kBypassedKey = "bypassed";
    static constexpr const char* kTypeKey = "auId.type";
    static constexpr const char* kSubTypeKey = "auId.subType";
    static constexpr const char* kManufacturerKey = "auId.manufacturer";
    static constexpr const char* kChunkKey = "chunk";
    static constexpr std::int32_t kStateVersion = 1;
    // A unit that lists more factory presets than this gets presets for the first ones only, as the
    // parameter list and the other formats' preset lists stop at the same number.
    static constexpr std::int32_t kMaxPresets = 16384;

    // Takes the instance over (through the processor). The name and maker may be null (empty).
    CAUPluginAdapter(MvPlatform::AudioUnit unit, const char* name, const char* maker, const AUPluginID& id);
    CAUPluginAdapter(const CAUPluginAdapter&) = delete;
    CAUPluginAdapter& operator=(const CAUPluginAdapter&) = delete;
    ~CAUPluginAdapter() override;

    // The record's six keys, "chunk" holding the unit's class information as a binary property list;
    // without class information the record has no "chunk" and the answer is that of the other writes.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // False for another unit's state (bypass already applied); otherwise true when every key was there,
    // else whether the stream is incremental.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    const DSP::IConstFilterProductInfo& GetProductInfo() const override { return m_ProductInfo; }
    Plugin::IAudioProcessor& GetAudioProcessor() override { return m_Processor; }
    Plugin::IPluginEditor* GetEditor() override;
    Containers::IVector<Plugin::IPreset>& GetPresets() override { return m_Presets; }
    System::IFileLoader* GetPresetFileReader() override { return &m_PresetFile; }
    System::IFileSaver* GetPresetFileWriter() override { return &m_PresetFile; }

    MvPlatform::AudioUnit GetUnit() const { return m_Unit; }
    const AUPluginID& GetID() const { return m_ID; }
    CAUAudioProcessor& GetProcessor() { return m_Processor; }

    // The product category the component type gives.
    static std::int32_t CategoryOfType(std::uint32_t componentType);

private:
    DSP::CFilterProductInfo m_ProductInfo{"", "", "", "", "", DSP::FilterCategory::kUnknown, ""};
    MvPlatform::AudioUnit m_Unit;
    AUPluginID m_ID;
    CAUAudioProcessor m_Processor;
    std::unique_ptr<CAUEditorAdapter> m_Editor;
    CoreUtilities::TDynamicCollection<CAUPreset, Plugin::IPreset> m_Presets;
    CAUPresetFile m_PresetFile;
};

} // namespace Morvane::Audio::AUHost
