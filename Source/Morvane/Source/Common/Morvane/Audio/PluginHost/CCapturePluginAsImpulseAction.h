#pragma once

#include "Morvane/Audio/DSP/IAudioInit.h"
#include "Morvane/Audio/Plugin/IAudioPlugin.h"
#include "Morvane/Audio/PluginHost/detail/AudioSetupParams.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/DataModel/ModelDynamicObjects.h"
#include "Morvane/Runtime/INamedObjectsFactory.h"
#include "Morvane/SkinEngine/GUIActions/ICustomAction.h"

#include <cstdint>

namespace Morvane::Audio::PluginHost
{

// Records a hosted plug-in's impulse response into a 32-bit float WAV file in the user's Documents folder,
// "IRCapture<n>.wav" with the first free n from a process-wide counter. The playing instance is never
// touched: the slot value writes its state into memory, a second value of the same class reads it back
// (loading a second instance of the plug-in) and that instance is fed one unit impulse offline. The load
// plug-in action embeds one and connects it with its own identifiers.
//
// Threads: the thread that drives the skin model (the main thread). Execute is synchronous: it allocates
// everything before the impulse and renders up to thirty seconds plus the latency as fast as the plug-in
// runs, never on the audio thread.
class CCapturePluginAsImpulseAction : public AppEngine::CBaseCustomAction, public detail::AudioSetupIds
{
public:
    static constexpr const char* kFilePrefix = "IRCapture";
    static constexpr const char* kFileExtension = ".wav";
    // Block size used when none is known.
    static constexpr std::int32_t kDefaultBlockSize = 4096;
    static constexpr double kCaptureSeconds = 30.0;
    static constexpr float kSilenceThreshold = 1e-10f;
    // Samples of all buffers of one capture together (1 GB of floats): a skin's sample rate or block
    // size, or a plug-in's latency or channel count, beyond this ends the capture without a file.
    static constexpr double kMaxCaptureSamples = 268435456.0;

    CCapturePluginAsImpulseAction() = default;
    CCapturePluginAsImpulseAction(const char* pluginPropertyId, const char* sampleRateId,
                                  const char* maxBlockSizeId);
    ~CCapturePluginAsImpulseAction() override = default;

    // The load plug-in action passes its own identifiers; null or empty rate and block-size identifiers
    // take the defaults.
    void SetIdentifiers(const char* pluginPropertyId, const char* sampleRateId, const char* maxBlockSizeId);

    // Captures when the plug-in property and the sample-rate parameter are bound, the slot holds a plug-in
    // and the rate is above 0.
    void Execute() override;
    // Binds the slot property and the parameters; unbound identifiers are logged. True when the slot
    // property and the sample-rate parameter were found.
    bool Connect(AppEngine::IAppModelConnect& model) override;
    void Disconnect() override;

    // Renders the processor's impulse response at the rate with blocks of blockSize samples (4096 when 0
    // or less) and writes it to the path. False, writing nothing, when the response is all silence, the
    // processor has no outputs, the buffers would exceed kMaxCaptureSamples or the write fails.
    static bool CaptureImpulseResponse(Plugin::IAudioProcessor& processor, double sampleRate,
                                       std::int32_t blockSize, const char* path);

private:
    DSP::AudioInitInfo ReadAudioInitInfo() const;
    // The first "IRCapture<n>.wav" in the Documents folder from the counter on that does not exist;
    // false when there is no Documents folder or no free name.
    static bool FindFreeFile(Core::CCharString& path, int& number);

    Core::CCharString m_PluginPropertyId;
    Core::CCharString m_SampleRateId{kDefaultSampleRateId};
    Core::CCharString m_MaxBlockSizeId{kDefaultMaxBlockSizeId};

    const ModelDynamicObjects::ConstCustomProperty* m_PluginProperty = nullptr;
    const ModelDynamicObjects::ConstParam* m_SampleRate = nullptr;
    const ModelDynamicObjects::ConstParam* m_MaxBlockSize = nullptr;
    const ModelDynamicObjects::ConstParam* m_ConnectedInputs = nullptr;
    const ModelDynamicObjects::ConstParam* m_ConnectedOutputs = nullptr;
    const ModelDynamicObjects::ConstParam* m_InputBusses = nullptr;
    const ModelDynamicObjects::ConstParam* m_OutputBusses = nullptr;
    const Runtime::INamedObjectsFactory* m_Global = nullptr;
};

// Builds the capture action from a skin element's attributes: "plugin_property_id",
// "sample_rate_param_id" (missing or empty: "dsp.sample_rate") and "max_block_size_param_id" (missing or
// empty: "dsp.max_block_size").
class CCapturePluginAsImpulseActionFactory : public AppEngine::CBaseCustomActionFactory
{
public:
    static constexpr const char* kTypeName = "capture_plugin_impulse_action";
    static constexpr const char* kPluginPropertyAttribute = "plugin_property_id";
    static constexpr const char* kSampleRateAttribute = "sample_rate_param_id";
    static constexpr const char* kMaxBlockSizeAttribute = "max_block_size_param_id";

    AppEngine::ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) override;
};

} // namespace Morvane::Audio::PluginHost
