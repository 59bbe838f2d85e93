/*
 * Keeps a slot's loaded processor initialised to match the host's set-up, the slot's I/O map and
 * an optional adjustment found in the metadata. Init, SetIOMap and SetLoadedPlugin store what
 * changed and then go through ApplyAudioInit, which works out the channel counts, picks an I/O
 * configuration and calls the processor. Set-up and plug-in may arrive in either order, since
 * whichever comes second triggers the initialisation. The plug-in and the adjustment sit in
 * counted holders shared with copies, while each copy has its own map and set-ups.
 */
#include "Morvane/Audio/PluginHost/CAudioPluginPropertyValue.h"

#include "Morvane/Audio/DSP/ProcessInfoUtils.h"

#include <algorithm>
#include <cstring>

namespace Morvane::Audio::PluginHost
{

namespace
{

bool Is(const char* interfaceId, const char* own)
{
    // Identifiers are compared by their text, not by address. Neither may be null; GetInterface
    // checks the request before coming here.
    return std::strcmp(interfaceId, own) == 0;
}

template <class T>
const char* IdOf()
{
    return Runtime::TTypeInfo<T>::GetInstance().GetGUID();
}

// A request of -1 (or any negative count) keeps the configuration's channels.
std::int32_t LimitChannels(std::int32_t request, std::int32_t available)
{
    // With 2 channels available, a request for 6 gives 2, a request for 1 stays 1, and -5 becomes
    // -1.
    return request < 0 ? -1 : std::min(request, available);
}

} // namespace

CAudioPluginPropertyValue::CAudioPluginPropertyValue(const CAudioPluginPropertyValue& other)
    : m_EffectiveInit(other.m_EffectiveInit), m_GivenInit(other.m_GivenInit), m_Plugin(other.m_Plugin),
      m_IOMap(other.m_IOMap), m_InitConfig(other.m_InitConfig), m_LoadFailure(other.m_LoadFailure)
{
    // The initialiser list copied only the holder pointers; these AddRef calls make the copy a
    // real owner, matching the Release calls its destructor will make.
    if (m_Plugin != nullptr)
    {
        m_Plugin->AddRef();
    }
    if (m_InitConfig != nullptr)
    {
        m_InitConfig->AddRef();
    }
}

CAudioPluginPropertyValue::~CAudioPluginPropertyValue()
{
    ReleasePlugin();
    DisconnectMetadata();
}

void* CAudioPluginPropertyValue::GetInterface(const char* interfaceId)
{
    // The cast selects the const overload; without it this method would call itself forever. The
    // call is virtual, so a format class's const override is asked first.
    return const_cast<void*>(static_cast<const CAudioPluginPropertyValue*>(this)->GetInterface(interfaceId));
}

const void* CAudioPluginPropertyValue::GetInterface(const char* interfaceId) const
{
    if (interfaceId == nullptr)
    {
        return nullptr;
    }
    if (Is(interfaceId, IdOf<CAudioPluginPropertyValue>()))
    {
        return this;
    }
    if (Is(interfaceId, IdOf<IAudioPluginPropertyValue>()))
    {
        // The result travels as a void pointer, so it must be converted to the exact interface
        // before it is returned: base subobjects can lie at different addresses, and the caller
        // casts straight back to the type it named.
        return static_cast<const IAudioPluginPropertyValue*>(this);
    }
    if (Is(interfaceId, IdOf<DSP::IAudioInit>()))
    {
        return static_cast<const DSP::IAudioInit*>(this);
    }
    if (Is(interfaceId, IdOf<Plugin::IPreferencesConnect>()))
    {
        return static_cast<const Plugin::IPreferencesConnect*>(this);
    }
    if (Is(interfaceId, IdOf<Plugin::IMetadataConnect>()))
    {
        return static_cast<const Plugin::IMetadataConnect*>(this);
    }
    if (Is(interfaceId, IdOf<Plugin::IAudioPlugin>()))
    {
        return GetPlugin();
    }
    if (Is(interfaceId, IdOf<DSP::CProcessorIOMap>()))
    {
        return &m_IOMap;
    }
    return nullptr;
}

bool CAudioPluginPropertyValue::IsEqual(const DataModel::Objects::IDynamicPropertyValue& other) const
{
    // Asking by identifier both tests the type and replaces a downcast, which static_cast cannot
    // do from a virtual base. A value of another kind answers null and compares as different.
    const auto* value =
        static_cast<const CAudioPluginPropertyValue*>(other.GetInterface(IdOf<CAudioPluginPropertyValue>()));
    // A slot that loaded its plug-in differs from the same slot without it: otherwise loading or
    // relocating the very file a slot names, after it could not be opened, would never reach the
    // slot and its copies.
    return value != nullptr && value->m_IOMap.IsEqual(m_IOMap) &&
           (value->m_Plugin == nullptr) == (m_Plugin == nullptr);
}

void CAudioPluginPropertyValue::SetIOMap(const DSP::CProcessorIOMap& map)
{
    if (!m_IOMap.Differs(map))
    {
        return;
    }
    m_IOMap = map;
    ApplyAudioInit(false);
}

DSP::AudioInitInfo CAudioPluginPropertyValue::AdjustedInit(const DSP::AudioInitInfo& given) const
{
    Plugin::IAudioPlugin* plugin = GetPlugin();
    if (m_InitConfig == nullptr || plugin == nullptr)
    {
        return given;
    }
    return m_InitConfig->Get().Adjust(plugin->GetAudioProcessor().GetProcessInfo(), given);
}

void CAudioPluginPropertyValue::Init(const DSP::AudioInitInfo& info)
{
    const DSP::AudioInitInfo effective = AdjustedInit(info);
    // Both set-ups are compared because the adjusted one can change while the given one does not,
    // for instance when an adjustment was connected since the last call. Repeating an unchanged
    // set-up does not re-initialise the processor.
    if (info == m_GivenInit && effective == m_EffectiveInit)
    {
        return;
    }
    m_GivenInit = info;
    m_EffectiveInit = effective;
    ApplyAudioInit(false);
}

void CAudioPluginPropertyValue::ApplyAudioInit(bool applyDefaults)
{
    Plugin::IAudioPlugin* plugin = GetPlugin();
    if (plugin == nullptr)
    {
        return;
    }
    Plugin::IAudioProcessor& processor = plugin->GetAudioProcessor();
    const DSP::IProcessInfo& processInfo = processor.GetProcessInfo();
    // The adjustment may depend on the plug-in, which may have been loaded since the set-up was given.
    m_EffectiveInit = AdjustedInit(m_GivenInit);
    const DSP::AudioInitInfo& source = m_EffectiveInit;

    std::int32_t inputs = source.inputChannels;
    std::int32_t outputs = source.outputChannels;
    // A configured map overrides the host's counts, each direction separately, and a negative
    // count leaves the host's value. With a 2 in, 2 out set-up, a map of -1 in and 6 out, and a
    // processor with 2 inputs and 4 outputs, the result is 2 in and 6 out, then limited to 2 and
    // 4.
    if (m_IOMap.IsConfigured())
    {
        if (m_IOMap.GetInputsCount() >= 0)
        {
            inputs = m_IOMap.GetInputsCount();
        }
        if (m_IOMap.GetOutputsCount() >= 0)
        {
            outputs = m_IOMap.GetOutputsCount();
        }
    }
    inputs = LimitChannels(inputs, processInfo.GetInputs().GetCount());
    outputs = LimitChannels(outputs, processInfo.GetOutputs().GetCount());

    DSP::CProcessSetup setup;
    setup.applyDefaults = applyDefaults;
    setup.maxBlockSize = source.maxBlockSize;
    setup.variationSlots = kVariationSlots;
    // The search uses the channel counts after the map and the limits, but the bus counts still
    // come from the adjusted set-up.
    setup.ioConfigurationIndex = DSP::ProcessInfoUtils::FindBestIOConfiguration(
        processInfo, inputs, outputs, source.inputBusses, source.outputBusses);
    setup.inputsCount = inputs;
    setup.outputsCount = outputs;
    processor.Init(source.sampleRate, setup);
}

void CAudioPluginPropertyValue::ConnectMetadata(const Runtime::INamedObjectsFactory& metadata)
{
    // The previous adjustment is dropped first, so metadata without one leaves none in force and
    // AdjustedInit then returns the given set-up unchanged.
    DisconnectMetadata();
    auto* config = static_cast<DSP::IAudioInitConfig*>(
        metadata.Create(kAudioInitConfigName, IdOf<DSP::IAudioInitConfig>()));
    if (config != nullptr)
    {
        m_InitConfig = new InitConfigHolder(config);
    }
}

void CAudioPluginPropertyValue::DisconnectMetadata()
{
    if (m_InitConfig != nullptr)
    {
        m_InitConfig->Release();
        m_InitConfig = nullptr;
    }
}

void CAudioPluginPropertyValue::SetLoadedPlugin(Plugin::IAudioPlugin* plugin)
{
    ReleasePlugin();
    if (plugin == nullptr)
    {
        return;
    }
    m_Plugin = new PluginHolder(plugin);
    // Cleared only once a plug-in is held; passing null returns earlier and keeps the stored
    // reason.
    m_LoadFailure.Empty();
    // A rate of 0 means no set-up has been given yet; the processor then waits for Init. This is
    // the one place that asks for defaults to be applied.
    if (m_GivenInit.sampleRate > 0.0)
    {
        ApplyAudioInit(true);
    }
}

void CAudioPluginPropertyValue::ReleasePlugin()
{
    if (m_Plugin != nullptr)
    {
        // Deletes the plug-in too when this was the last holder reference, so pointers obtained
        // from GetPlugin must not be used after this unless another copy still holds it.
        m_Plugin->Release();
        m_Plugin = nullptr;
    }
}

} // namespace Morvane::Audio::PluginHost
