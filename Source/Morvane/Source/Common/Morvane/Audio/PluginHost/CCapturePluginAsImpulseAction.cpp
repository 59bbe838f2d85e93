/*
 * Renders a copy of the plug-in held in a skin's slot offline and saves its answer to one unit
 * impulse as a WAV file. Connect binds the slot property and the audio parameters by identifier,
 * and Execute works from those pointers until Disconnect clears them. Execute copies the plug-in
 * through its serialised state, picks a free file name and hands the copy's processor to
 * CaptureImpulseResponse, which needs nothing from the action itself. The shared counter moves on
 * only after a file was written, so a failed capture uses up no number.
 */
#include "Morvane/Audio/PluginHost/CCapturePluginAsImpulseAction.h"

#include "Morvane/Audio/DSP/AudioFiles.h"
#include "Morvane/Audio/DSP/AudioStreamUtils.h"
#include "Morvane/Audio/DSP/CAudioData.h"
#include "Morvane/Audio/DSP/CDynamicAudioStream.h"
#include "Morvane/Audio/Plugin/InitDynamicPropertyValue.h"
#include "Morvane/Audio/PluginHost/detail/AudioSetupParams.h"
#include "Morvane/Audio/PluginHost/detail/CaptureCounter.h"
#include "Morvane/Containers/TVectorAdapter.h"
#include "Morvane/Core/Array.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/DataModel/IConstCustomPropertyInfo.h"
#include "Morvane/DataModel/IDynamicPropertyValue.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtilsFileSystem.h"
#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/Serialization/CMemDataObject.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <vector>

namespace Morvane::Audio::PluginHost
{

namespace detail
{
// The number at which the next name search starts, shared by all capture actions of the process.
// Each run starts again at 1; files left by earlier runs are stepped over by the search on disk.
std::atomic<int>& CaptureCounter()
{
    static std::atomic<int> counter{1};
    return counter;
}
} // namespace detail

namespace
{

namespace DataModelIds = Runtime::TypeIds::DataModel;

// Every failed binding is reported with the one word "object", whatever was asked for.
constexpr const char* kKindWord = "object";
// Names tried from the counter on before the capture gives up: the search stays bounded whatever the
// folder holds.
constexpr int kMaxNamesTried = 100000;

using Streams = Core::Array<DSP::CDynamicAudioStream>;
using StreamsView = Containers::TVectorAdapter<DSP::CDynamicAudioStream, DSP::IAudioStream, Streams>;
using Windows = Core::Array<DSP::CAudioStream>;
using WindowsView = Containers::TVectorAdapter<DSP::CAudioStream, DSP::IAudioStream, Windows>;

// The cast checks nothing, so interfaceId must name the same interface as the template argument.
template <class Interface>
const Interface* Resolve(AppEngine::IAppModelConnect& model, const Core::CCharString& id,
                         const char* interfaceId, Core::IMessageLog* log)
{
    return static_cast<const Interface*>(
        AppEngine::ResolveCustomActionObject(model, id.GetString(), interfaceId, kKindWord, log));
}

bool FileExists(const char* path)
{
    std::error_code error;
    // A dangling link counts as taken: writing through it would reach outside the folder.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    // Some libraries set the error for a plainly missing file too, so an error also reads as not
    // there, and the later write decides.
    return !error && status.type() != std::filesystem::file_type::not_found;
}

// Sets the flag and the samples together, so a processor that looks at either one finds silence.
void SetSilentAndZero(Streams& streams)
{
    for (int i = 0; i < streams.GetCount(); ++i)
    {
        streams[i].SetSilent(true);
        streams[i].ZeroSamples();
    }
}

// The audio data's channels over the owned buffers, from position on for one block.
void PointWindows(Windows& windows, std::vector<std::unique_ptr<float[]>>& buffers, std::int32_t position,
                  std::int32_t blockSize)
{
    for (int i = 0; i < windows.GetCount(); ++i)
    {
        // A window is only a view into a buffer owned elsewhere: with blocks of 512 the third one
        // starts at sample 1024. The caller keeps position + blockSize within the buffer.
        windows[i] = DSP::CAudioStream(buffers[static_cast<size_t>(i)].get(), blockSize, position, 1, false);
    }
}

} // namespace

CCapturePluginAsImpulseAction::CCapturePluginAsImpulseAction(const char* pluginPropertyId,
                                                             const char* sampleRateId,
                                                             const char* maxBlockSizeId)
{
    SetIdentifiers(pluginPropertyId, sampleRateId, maxBlockSizeId);
}

// Only stores the texts: pointers bound by an earlier Connect stay as they are until the next
// Connect looks up the new identifiers.
void CCapturePluginAsImpulseAction::SetIdentifiers(const char* pluginPropertyId, const char* sampleRateId,
                                                   const char* maxBlockSizeId)
{
    m_PluginPropertyId = pluginPropertyId != nullptr ? pluginPropertyId : "";
    m_SampleRateId = sampleRateId != nullptr && *sampleRateId != '\0' ? sampleRateId : kDefaultSampleRateId;
    m_MaxBlockSizeId =
        maxBlockSizeId != nullptr && *maxBlockSizeId != '\0' ? maxBlockSizeId : kDefaultMaxBlockSizeId;
}

bool CCapturePluginAsImpulseAction::Connect(AppEngine::IAppModelConnect& model)
{
    Disconnect();
    Core::IMessageLog* log = GetMessageLog();
    m_PluginProperty = Resolve<ModelDynamicObjects::ConstCustomProperty>(
        model, m_PluginPropertyId, DataModelIds::IConstCaptureCustomProperty::GUID, log);
    const char* paramId = DataModelIds::IConstCaptureParam::GUID;
    using Param = ModelDynamicObjects::ConstParam;
    m_SampleRate = Resolve<Param>(model, m_SampleRateId, paramId, log);
    m_MaxBlockSize = Resolve<Param>(model, m_MaxBlockSizeId, paramId, log);
    m_ConnectedInputs = Resolve<Param>(model, kConnectedInputsId, paramId, log);
    m_ConnectedOutputs = Resolve<Param>(model, kConnectedOutputsId, paramId, log);
    m_InputBusses = Resolve<Param>(model, kInputBussesId, paramId, log);
    m_OutputBusses = Resolve<Param>(model, kOutputBussesId, paramId, log);
    // The preferences source exists only where the plug-in ships a global model; without one the copy
    // simply gets no preferences, which is no error of the skin (it would refuse the whole skin).
    m_Global = static_cast<const Runtime::INamedObjectsFactory*>(AppEngine::ResolveOptionalCustomActionObject(
        model, kGlobalId, Runtime::TypeIds::Runtime::INamedObjectsFactory::GUID, kKindWord, log));
    // The other parameters may stay null, and ReadAudioSetup is then handed the null pointers.
    // What was bound is kept even when this is false, which is why Execute tests the same two
    // pointers again.
    return m_PluginProperty != nullptr && m_SampleRate != nullptr;
}

// The objects are not owned, so they are merely forgotten. Execute then stops at its first test
// until Connect runs again.
void CCapturePluginAsImpulseAction::Disconnect()
{
    m_PluginProperty = nullptr;
    m_SampleRate = nullptr;
    m_MaxBlockSize = nullptr;
    m_ConnectedInputs = nullptr;
    m_ConnectedOutputs = nullptr;
    m_InputBusses = nullptr;
    m_OutputBusses = nullptr;
    m_Global = nullptr;
}

// Called at each Execute instead of once in Connect, so a capture uses the setup of that moment.
DSP::AudioInitInfo CCapturePluginAsImpulseAction::ReadAudioInitInfo() const
{
    return detail::ReadAudioSetup(m_SampleRate, m_MaxBlockSize, m_ConnectedInputs, m_ConnectedOutputs,
                                  m_InputBusses, m_OutputBusses);
}

bool CCapturePluginAsImpulseAction::FindFreeFile(Core::CCharString& path, int& number)
{
    char* folder = nullptr;
    GUI::OSXGUIUtils::GetUserDocumentsFolder(&folder);
    const Core::CCharString documents(folder, true);
    if (documents.GetLength() == 0)
    {
        return false;
    }
    const int first = std::max(detail::CaptureCounter().load(), 1);
    // The second condition keeps first + tried from overflowing: with first at 2147483645, only
    // tried 0, 1 and 2 pass, the last giving 2147483647.
    for (int tried = 0; tried < kMaxNamesTried && first <= std::numeric_limits<int>::max() - tried; ++tried)
    {
        Core::CCharString name;
        name.Format("%s%d%s", kFilePrefix, first + tried, kFileExtension);
        Core::CCharString candidate = documents;
        Core::CFilePath::Append(candidate, name.GetString());
        if (!FileExists(candidate.GetString()))
        {
            // With the counter at 3 and files 3 and 4 present, tried reaches 2 and the name is
            // IRCapture5.wav. Execute then stores 6 once that file is written.
            path = candidate;
            number = first + tried;
            return true;
        }
    }
    return false;
}

void CCapturePluginAsImpulseAction::Execute()
{
    if (m_PluginProperty == nullptr || m_SampleRate == nullptr)
    {
        return;
    }
    // Without a rate above 0 the capture would have no length and the copy would not be initialised.
    const DSP::AudioInitInfo info = ReadAudioInitInfo();
    // Written as a negated comparison so that a rate that is not a number is refused as well.
    if (!(info.sampleRate > 0.0))
    {
        return;
    }
    const DataModel::Objects::IDynamicPropertyValue& value = m_PluginProperty->GetValue();
    // Only asks whether the slot holds an audio plug-in; the pointer to the playing instance is
    // not kept.
    if (value.GetInterface(Runtime::TTypeInfo<Plugin::IAudioPlugin>::GetInstance().GetGUID()) == nullptr)
    {
        return;
    }
    // The playing instance is only asked for its state; the capture runs on a copy made from it.
    auto state = std::make_unique<Serialization::CMemDataObject>();
    if (!value.Serialize(*state))
    {
        return;
    }
    std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> copy(
        static_cast<DataModel::Objects::IDynamicPropertyValue*>(Runtime::CreateObject(
            value.GetClassId(),
            Runtime::TTypeInfo<DataModel::Objects::IDynamicPropertyValue>::GetInstance().GetGUID())));
    if (copy == nullptr)
    {
        return;
    }
    // Must come before DeSerialize: reading the state loads the second instance, which needs the
    // property info, the preferences and the audio setup by then.
    Plugin::InitDynamicPropertyValue(copy.get(), &m_PluginProperty->GetInfo(), m_Global, &info);
    if (!copy->DeSerialize(*state))
    {
        return;
    }
    auto* plugin = static_cast<Plugin::IAudioPlugin*>(
        copy->GetInterface(Runtime::TTypeInfo<Plugin::IAudioPlugin>::GetInstance().GetGUID()));
    // The earlier test spoke for the playing value only; the copy has to prove that it holds a
    // plug-in too, since it is dereferenced below.
    if (plugin == nullptr)
    {
        return;
    }
    Core::CCharString path;
    int number = 0;
    // The name is settled before rendering, so a missing folder does not cost a whole capture.
    if (!FindFreeFile(path, number))
    {
        return;
    }
    if (CaptureImpulseResponse(plugin->GetAudioProcessor(), info.sampleRate, info.maxBlockSize,
                               path.GetString()))
    {
        detail::CaptureCounter().store(number + 1);
    }
    // The copy, and with it the second instance, goes before the state it was read from.
    copy.reset();
    // The early returns keep the same order, because locals are destroyed in reverse and copy is
    // declared after state.
    state.reset();
}

// Runs in a fixed order: size check, silent pre-roll, latency, second size check, impulse block,
// silent input until the response dies away or the limit is reached, then trimming and writing.
// Each return after Start has a Stop before it.
bool CCapturePluginAsImpulseAction::CaptureImpulseResponse(Plugin::IAudioProcessor& processor,
                                                           double sampleRate, std::int32_t blockSize,
                                                           const char* path)
{
    if (!(sampleRate > 0.0) || path == nullptr)
    {
        return false;
    }
    const std::int32_t block = blockSize > 0 ? blockSize : kDefaultBlockSize;
    const DSP::IIOConfiguration& configuration = processor.GetCurrentIOConfiguration();
    const int inputsCount = configuration.GetInputs().GetCount();
    const int outputsCount = configuration.GetOutputs().GetCount();
    // Zero inputs are accepted: the impulse loop then has nothing to write, and what the plug-in
    // sounds by itself is recorded.
    if (outputsCount <= 0 || inputsCount < 0)
    {
        return false;
    }
    // The budget is checked in floating point before any count becomes an int, for the capture without
    // latency first (which also bounds the pre-roll), then again once the latency is known.
    const auto blocksFor = [&](double latency)
    { return std::max(std::floor((latency + kCaptureSeconds * sampleRate) / block + 0.5), 1.0); };
    // Counts one block for each input and output plus the whole capture for each output. At 48000
    // Hz with blocks of 512 and no latency, blocksFor gives 2813, and a stereo plug-in needs (4 +
    // 5626) * 512 = 2882560 samples. Because there is at least one output, passing this test also
    // keeps maxBlocks * block within 32 bits.
    const auto fits = [&](double blocks)
    {
        return (static_cast<double>(inputsCount + outputsCount) + blocks * outputsCount) * block <=
               kMaxCaptureSamples;
    };
    if (!fits(blocksFor(0.0)))
    {
        return false;
    }

    Streams inputs;
    Streams outputs;
    inputs.SetCount(inputsCount);
    outputs.SetCount(outputsCount);
    for (int i = 0; i < inputsCount; ++i)
    {
        inputs[i].SetCount(block);
    }
    for (int i = 0; i < outputsCount; ++i)
    {
        outputs[i].SetCount(block);
    }
    SetSilentAndZero(inputs);
    // The context reaches the arrays through these views, so changing the input samples between
    // blocks is enough for the next Process to see them.
    StreamsView inputsView(0, -1, &inputs);
    StreamsView outputsView(0, -1, &outputs);
    DSP::CProcessContext context;
    context.inputs = &inputsView;
    context.outputs = &outputsView;
    context.samplesCount = block;

    processor.Start();
    // About a second of silence, so that the plug-in starts from rest.
    const auto preRoll = static_cast<std::int32_t>(sampleRate / block + 0.5);
    // At 48000 Hz and blocks of 512 this is 94 blocks. The same count later serves as the length
    // of silence that ends the capture.
    for (std::int32_t i = 0; i < preRoll; ++i)
    {
        processor.Process(context);
    }
    // Read after the plug-in has run, with a negative value taken as 0. The latency lengthens the
    // recording, so the full thirty seconds remain after it: 1024 samples turn the 2813 blocks of
    // the example into 2815.
    const std::int32_t latency = std::max(processor.GetLatencySamples(), 0);
    const double blocks = blocksFor(latency);
    if (!fits(blocks))
    {
        processor.Stop();
        return false;
    }
    const auto maxBlocks = static_cast<std::int32_t>(blocks);
    const std::int32_t length = maxBlocks * block;

    std::vector<std::unique_ptr<float[]>> buffers;
    buffers.reserve(static_cast<size_t>(outputsCount));
    for (int i = 0; i < outputsCount; ++i)
    {
        // The parentheses zero the buffer, so whatever lies past an early end of the capture is
        // silence when the sounding length is measured over the full length.
        buffers.emplace_back(new float[static_cast<size_t>(length)]());
    }
    Windows windows;
    windows.SetCount(outputsCount);
    WindowsView windowsView(0, -1, &windows);

    std::int32_t position = 0;
    // The windows must move to position before the copy, and position advances last, so that after
    // each call it equals the number of samples recorded.
    const auto captureBlock = [&]
    {
        processor.Process(context);
        PointWindows(windows, buffers, position, block);
        DSP::CopyAudioStreams(outputsView, windowsView, block);
        position += block;
    };

    for (int i = 0; i < inputsCount; ++i)
    {
        // A single sample of 1 at the start of the block, on all inputs at once.
        inputs[i].GetSamplesForWrite()[0] = 1.0f;
    }
    captureBlock();
    // Without this the impulse would sound again at the start of each following block.
    SetSilentAndZero(inputs);

    std::int32_t capturedBlocks = 1;
    std::int32_t silentBlocks = 0;
    // The silent blocks must be consecutive, so an echo after a gap shorter than the pre-roll is
    // still recorded.
    while (silentBlocks < preRoll && capturedBlocks < maxBlocks)
    {
        captureBlock();
        ++capturedBlocks;
        // Silence before the latency has passed is the response still on its way, not its end.
        if (position > latency && DSP::AreAudioStreamsSilent(outputsView, kSilenceThreshold))
        {
            ++silentBlocks;
        }
        else
        {
            // Also reached while the latency has not passed: with a latency of 1024 and blocks of
            // 512, position is 1024 after the second block, so silence counts from the third block
            // on.
            silentBlocks = 0;
        }
    }
    processor.Stop();

    DSP::CAudioData data;
    data.m_SampleRate = sampleRate;
    data.m_Channels.SetCount(outputsCount);
    for (int i = 0; i < outputsCount; ++i)
    {
        data.SetChannel(i, buffers[static_cast<size_t>(i)].get(), length, 0, 1, false);
    }
    // The start keeps the latency: the response begins where the plug-in puts it.
    const std::int32_t sounding = DSP::GetSoundingLengthOfStreams(data.GetStreams(), kSilenceThreshold);
    if (sounding <= 0)
    {
        return false;
    }
    // The channels were first set at full length so that the sounding length could be measured;
    // now they are set again at that length, which leaves the silent end out of the file.
    data.m_SamplesCount = sounding;
    for (int i = 0; i < outputsCount; ++i)
    {
        data.SetChannel(i, buffers[static_cast<size_t>(i)].get(), sounding, 0, 1, false);
    }
    // Comparing neighbours is enough, as equality carries along the row, and the loop stops at the
    // first pair that differs. A single output skips the loop and stays at one channel.
    bool allEqual = true;
    for (int i = 1; i < outputsCount && allEqual; ++i)
    {
        allEqual =
            DSP::AudioStreamsEqual(data.GetStreams().GetItem(i - 1), data.GetStreams().GetItem(i), sounding);
    }
    // Identical channels carry nothing extra, so a plug-in that answers alike on all outputs gives
    // a mono file.
    if (allEqual)
    {
        data.m_Channels.SetCount(1);
    }
    return DSP::SaveWavFile(path, data);
}

// Missing attributes need no test here, since the constructor passes them to SetIdentifiers, which
// deals with null. The action is not kept by the factory.
AppEngine::ICustomAction*
CCapturePluginAsImpulseActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes)
{
    return new CCapturePluginAsImpulseAction(attributes.GetValue(kPluginPropertyAttribute),
                                             attributes.GetValue(kSampleRateAttribute),
                                             attributes.GetValue(kMaxBlockSizeAttribute));
}

} // namespace Morvane::Audio::PluginHost
