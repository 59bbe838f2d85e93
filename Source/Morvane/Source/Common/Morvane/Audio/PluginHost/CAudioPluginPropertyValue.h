#pragma once

#include "Morvane/Audio/DSP/IAudioInitConfig.h"
#include "Morvane/Audio/PluginHost/IAudioPluginPropertyValue.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/MTRefCountItem.h"

namespace Morvane::Audio::PluginHost
{

// What every format's plug-in slot value shares: the reference-counted loaded plug-in, the I/O map, the
// host's set-up and the one the plug-in was initialised with, and the audio initialisation that picks the
// hosted processor's best I/O configuration. The formats add the plug-in's identity, its loading, its
// name, cloning and the stream, and answer their own class identifier before asking GetInterface here.
//
// Threads: the holders count atomically, so copies sharing one plug-in may live and die on any threads
// (the last release deletes the plug-in there). Everything else is changed by one thread at a time; the
// plug-in core calls Init under its input-objects lock.
class CAudioPluginPropertyValue : public virtual IAudioPluginPropertyValue
{
public:
    using PluginHolder = Core::MTRefCountItem<Plugin::IAudioPlugin*, Core::OwnedPtr<Plugin::IAudioPlugin>>;
    using InitConfigHolder =
        Core::MTRefCountItem<const DSP::IAudioInitConfig&, Core::OwnedPtr<const DSP::IAudioInitConfig>>;

    // The name under which the value finds its set-up adjustment in its metadata.
    static constexpr const char* kAudioInitConfigName = "AudioInitConfig";
    // Parameter-variation slots a hosted processor keeps.
    static constexpr std::int32_t kVariationSlots = 2;

    // No plug-in, no set-up (rate 0), an unconfigured I/O map.
    CAudioPluginPropertyValue() = default;
    // Shares the source's plug-in and set-up adjustment.
    CAudioPluginPropertyValue(const CAudioPluginPropertyValue& other);
    CAudioPluginPropertyValue& operator=(const CAudioPluginPropertyValue&) = delete;
    ~CAudioPluginPropertyValue() override;

    // This class, IAudioPluginPropertyValue, IAudioInit, IPreferencesConnect, IMetadataConnect, the loaded
    // IAudioPlugin (null when none) and the CProcessorIOMap, in that order; null otherwise.
    void* GetInterface(const char* interfaceId) override;
    const void* GetInterface(const char* interfaceId) const override;
    // Another slot value with an equal I/O map that holds a plug-in exactly when this one does; the
    // formats also compare their identities.
    bool IsEqual(const DataModel::Objects::IDynamicPropertyValue& other) const override;

    PluginItem* GetPluginItem() const override { return m_Plugin; }
    const DSP::CProcessorIOMap& GetIOMap() const override { return m_IOMap; }
    void SetIOMap(const DSP::CProcessorIOMap& map) override;

    // Stores the host's set-up and, when it or the adjusted one changed, initialises the plug-in.
    void Init(const DSP::AudioInitInfo& info) override;

    // The set-ups as last given and as last applied.
    const DSP::AudioInitInfo& GetGivenInit() const { return m_GivenInit; }
    const DSP::AudioInitInfo& GetEffectiveInit() const { return m_EffectiveInit; }

    // Why the plug-in the slot names is not loaded: the one line, naming the file, of the last load
    // that left the slot without plug-in; empty while a plug-in is loaded. Copies carry it.
    const Core::CCharString& GetLoadFailure() const { return m_LoadFailure; }

protected:
    // Looks up "AudioInitConfig"; it takes effect at the next Init or SetIOMap.
    void ConnectMetadata(const Runtime::INamedObjectsFactory& metadata) override;
    void DisconnectMetadata() override;

    // Initialises the loaded plug-in's processor with the stored set-up through the I/O map; nothing
    // without a plug-in.
    void ApplyAudioInit(bool applyDefaults);
    // Takes over a newly loaded plug-in (null releases the current one) and initialises it when a set-up
    // with a sample rate above 0 has been given. A plug-in clears the load failure.
    void SetLoadedPlugin(Plugin::IAudioPlugin* plugin);
    void SetLoadFailure(const Core::CCharString& reason) { m_LoadFailure = reason; }
    // Releases this value's reference; the plug-in lives on while copies hold it.
    void ReleasePlugin();
    Plugin::IAudioPlugin* GetPlugin() const { return m_Plugin != nullptr ? m_Plugin->Get() : nullptr; }
    // For reading a stored map: no re-initialisation.
    DSP::CProcessorIOMap& GetIOMapForRead() { return m_IOMap; }

private:
    DSP::AudioInitInfo AdjustedInit(const DSP::AudioInitInfo& given) const;

    DSP::AudioInitInfo m_EffectiveInit;
    DSP::AudioInitInfo m_GivenInit;
    PluginHolder* m_Plugin = nullptr;
    DSP::CProcessorIOMap m_IOMap;
    InitConfigHolder* m_InitConfig = nullptr;
    Core::CCharString m_LoadFailure;
};

} // namespace Morvane::Audio::PluginHost

MV_RUNTIME_TYPE_INFO(Audio::PluginHost::CAudioPluginPropertyValue,
                     Morvane::Audio::PluginHost::CAudioPluginPropertyValue);
