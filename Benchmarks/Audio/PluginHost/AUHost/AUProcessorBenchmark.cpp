#include "Fakes/AudioUnit/MvTestAUControl.h"
#include "Morvane/Audio/DSP/CAudioStream.h"
#include "Morvane/Audio/DSP/CProcessContext.h"
#include "Morvane/Audio/PluginHost/AUHost/AUComponentLookup.h"
#include "Morvane/Audio/PluginHost/AUHost/CAUAudioProcessor.h"
#include "Morvane/Audio/PluginHost/AUHost/CAUPluginAdapter.h"
#include "Morvane/System/Bundles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

// What the Audio Unit processor adds to a unit's own rendering: 512-sample stereo blocks at 48 kHz into
// the test module's delay unit, once through CAUAudioProcessor::Process and once through AudioUnitRender
// directly, with a buffer list and an input callback prepared beforehand, and once more through the
// processor of an adapter that CreateAUPluginFromDescription made from the scanned bundle. Each
// iteration counts one block.

namespace
{

using namespace MvPlatform;
using Morvane::Audio::AUHost::CAUAudioProcessor;
using Morvane::Audio::DSP::CAudioStream;

constexpr std::int32_t kFrames = 512;
constexpr double kSampleRate = 48000.0;

// The registry scans the test module's folder at its first use, before any unit is registered
// directly: the adapter's row then finds the scanned unit first.
void ScanTestModuleFolder()
{
    static const bool scanned = [] {
        setenv("MV_PLATFORM_AU_PATH", std::filesystem::path(MV_BENCH_AU_BUNDLE).parent_path().c_str(), 1);
        return !World::AU().Registrations().empty();
    }();
    (void)scanned;
}

// A new delay unit of the test module, registered once.
AudioUnit NewDelayUnit()
{
    static const AudioComponent component = [] {
        ScanTestModuleFolder();
        void* bundle = Morvane::System::LoadBundle(MV_BENCH_AU_BUNDLE);
        auto control = reinterpret_cast<MvTestAU::FakeControlProc>(
            Morvane::System::GetBundleFunction(bundle, MvTestAU::kFakeControlName));
        auto factory = reinterpret_cast<AudioComponentFactoryFunction>(
            Morvane::System::GetBundleFunction(bundle, MvTestAU::kDelayFactoryName));
        if (control == nullptr || factory == nullptr)
        {
            return static_cast<AudioComponent>(nullptr);
        }
        control()->Reset();
        return World::AU().Register(MvTestAU::kDelayDescription, MvTestAU::kDelayName, factory);
    }();
    AudioUnit unit = nullptr;
    if (component == nullptr || AudioComponentInstanceNew(component, &unit) != noErr)
    {
        return nullptr;
    }
    return unit;
}

class CStreams : public Morvane::Containers::IVector<Morvane::Audio::DSP::IAudioStream>
{
public:
    int GetCount() const override { return static_cast<int>(m_Streams.size()); }
    const Morvane::Audio::DSP::IAudioStream& GetItem(int index) const override
    {
        return m_Streams[static_cast<size_t>(index)];
    }
    Morvane::Audio::DSP::IAudioStream& GetItem(int index) override { return m_Streams[static_cast<size_t>(index)]; }
    std::vector<CAudioStream> m_Streams;
};

struct CBuffers
{
    CBuffers() : input(2, std::vector<float>(kFrames)), output(2, std::vector<float>(kFrames))
    {
        for (int c = 0; c < 2; ++c)
        {
            for (std::int32_t n = 0; n < kFrames; ++n)
            {
                input[c][static_cast<size_t>(n)] = static_cast<float>((n * 37 + c * 11) % 101) / 101.0f - 0.5f;
            }
            inputs.m_Streams.emplace_back(input[c].data(), kFrames, 0, 1, false);
            outputs.m_Streams.emplace_back(output[c].data(), kFrames, 0, 1, false);
        }
    }
    std::vector<std::vector<float>> input;
    std::vector<std::vector<float>> output;
    CStreams inputs;
    CStreams outputs;
};

// The input callback of the direct run: copies the host's channels into the unit's buffers.
OSStatus CopyInput(void* userData, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32, UInt32 frames,
                   AudioBufferList* data)
{
    const auto* buffers = static_cast<const CBuffers*>(userData);
    for (UInt32 k = 0; k < data->mNumberBuffers && k < 2; ++k)
    {
        std::memcpy(data->mBuffers[k].mData, buffers->input[k].data(), frames * sizeof(float));
    }
    return noErr;
}

// A delay unit set up as a host that calls AudioUnitRender itself would: stereo formats, the frames per
// slice, the input callback over the buffers and a buffer list prepared once.
class CDirectRender
{
public:
    explicit CDirectRender(CBuffers& buffers) : m_Unit(NewDelayUnit()), m_Buffers(buffers)
    {
        if (m_Unit == nullptr)
        {
            return;
        }
        AudioStreamBasicDescription format{};
        format.mSampleRate = kSampleRate;
        format.mFormatID = kAudioFormatLinearPCM;
        format.mFormatFlags =
            kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked | kAudioFormatFlagIsNonInterleaved;
        format.mBytesPerPacket = 4;
        format.mFramesPerPacket = 1;
        format.mBytesPerFrame = 4;
        format.mChannelsPerFrame = 2;
        format.mBitsPerChannel = 32;
        AudioUnitSetProperty(m_Unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0, &format,
                             sizeof(format));
        AudioUnitSetProperty(m_Unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &format,
                             sizeof(format));
        const UInt32 frames = kFrames;
        AudioUnitSetProperty(m_Unit, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0,
                             &frames, sizeof(frames));
        const AURenderCallbackStruct callback{&CopyInput, &m_Buffers};
        AudioUnitSetProperty(m_Unit, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0,
                             &callback, sizeof(callback));
        AudioUnitInitialize(m_Unit);
        m_Stamp.mFlags = kAudioTimeStampSampleTimeValid | kAudioTimeStampHostTimeValid;
    }
    CDirectRender(const CDirectRender&) = delete;
    CDirectRender& operator=(const CDirectRender&) = delete;
    ~CDirectRender()
    {
        if (m_Unit != nullptr)
        {
            AudioUnitUninitialize(m_Unit);
            AudioComponentInstanceDispose(m_Unit);
        }
    }

    bool IsReady() const { return m_Unit != nullptr; }

    // One block into the output buffers.
    void Render()
    {
        auto* list = reinterpret_cast<AudioBufferList*>(m_Storage.data());
        list->mNumberBuffers = 2;
        for (int c = 0; c < 2; ++c)
        {
            list->mBuffers[c] = AudioBuffer{1, kFrames * sizeof(float), m_Buffers.output[c].data()};
        }
        AudioUnitRenderActionFlags flags = 0;
        AudioUnitRender(m_Unit, &flags, &m_Stamp, 0, kFrames, list);
        m_Stamp.mSampleTime += kFrames;
    }

private:
    AudioUnit m_Unit;
    CBuffers& m_Buffers;
    std::vector<std::uint64_t> m_Storage =
        std::vector<std::uint64_t>((sizeof(AudioBufferList) + 2 * sizeof(AudioBuffer)) / 8 + 1);
    AudioTimeStamp m_Stamp{};
};

void DirectAudioUnitRender(benchmark::State& state)
{
    CBuffers buffers;
    CDirectRender direct(buffers);
    if (!direct.IsReady())
    {
        state.SkipWithError("no test unit");
        return;
    }
    for (auto _ : state)
    {
        direct.Render();
        benchmark::DoNotOptimize(buffers.output[0][0]);
    }
    state.SetItemsProcessed(state.iterations());
}

// A delay unit through a processor of its own, with or without a bypass property (without one, the
// processor feeds its bypass delay lines), and a block over buffers of its own.
class CProcessorRender
{
public:
    explicit CProcessorRender(bool bypassProperty)
        : m_Control(reinterpret_cast<MvTestAU::FakeControlProc>(Morvane::System::GetBundleFunction(
              Morvane::System::LoadBundle(MV_BENCH_AU_BUNDLE), MvTestAU::kFakeControlName))())
    {
        AudioUnit unit = NewDelayUnit();
        if (unit == nullptr || m_Control == nullptr)
        {
            return;
        }
        // The processor asks for the property when it is made.
        m_Control->delay.hasBypass = bypassProperty;
        m_Processor = std::make_unique<CAUAudioProcessor>(unit);
        m_Processor->Init(kSampleRate, Morvane::Audio::DSP::CProcessSetup{.maxBlockSize = kFrames});
        m_Block.inputs = &m_Buffers.inputs;
        m_Block.outputs = &m_Buffers.outputs;
        m_Block.samplesCount = kFrames;
    }
    CProcessorRender(const CProcessorRender&) = delete;
    CProcessorRender& operator=(const CProcessorRender&) = delete;
    ~CProcessorRender()
    {
        m_Processor.reset();
        if (m_Control != nullptr)
        {
            m_Control->delay.hasBypass = false;
        }
    }

    bool IsReady() const { return m_Processor != nullptr; }
    CBuffers& Buffers() { return m_Buffers; }

    // One block into the output buffers.
    void Render() { m_Processor->Process(m_Block); }

private:
    MvTestAU::Control* m_Control;
    CBuffers m_Buffers;
    Morvane::Audio::DSP::CProcessContext m_Block;
    std::unique_ptr<CAUAudioProcessor> m_Processor;
};

// range(0): 1 when the unit has a bypass property, so that the processor feeds no bypass delay lines.
void ThroughTheProcessor(benchmark::State& state)
{
    CProcessorRender processor(state.range(0) != 0);
    if (!processor.IsReady())
    {
        state.SkipWithError("no test unit");
        return;
    }
    for (auto _ : state)
    {
        processor.Render();
        benchmark::DoNotOptimize(processor.Buffers().output[0][0]);
    }
    state.SetItemsProcessed(state.iterations());
}

double Median(std::vector<double>& values)
{
    if (values.empty())
    {
        return 0.0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The processor's cost over the direct call in time, where the rows' own times vary by more than it: each
// iteration renders one block directly and one through the processor, in turns first and second, each
// timed on its own. Interference that lasts longer than a block (other sessions' builds, a shared core)
// reaches both alike, and the median of the differences cancels it. The counters give the median direct
// block and that median difference in nanoseconds and percent; the iteration time holds both blocks and
// the clock reads. range(0) as for ThroughTheProcessor.
void ProcessorMinusDirect(benchmark::State& state)
{
    CBuffers directBuffers;
    CDirectRender direct(directBuffers);
    CProcessorRender processor(state.range(0) != 0);
    if (!direct.IsReady() || !processor.IsReady())
    {
        state.SkipWithError("no test unit");
        return;
    }
    using Clock = std::chrono::steady_clock;
    std::vector<double> directTimes;
    std::vector<double> differences;
    bool directFirst = true;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        if (directFirst)
        {
            direct.Render();
        }
        else
        {
            processor.Render();
        }
        const Clock::time_point middle = Clock::now();
        if (directFirst)
        {
            processor.Render();
        }
        else
        {
            direct.Render();
        }
        const Clock::time_point end = Clock::now();
        const double first = std::chrono::duration<double, std::nano>(middle - start).count();
        const double second = std::chrono::duration<double, std::nano>(end - middle).count();
        const double directTime = directFirst ? first : second;
        directTimes.push_back(directTime);
        differences.push_back((directFirst ? second : first) - directTime);
        directFirst = !directFirst;
        benchmark::DoNotOptimize(processor.Buffers().output[0][0]);
        benchmark::DoNotOptimize(directBuffers.output[0][0]);
    }
    const double directMedian = Median(directTimes);
    const double extra = Median(differences);
    state.counters["direct_ns"] = directMedian;
    state.counters["extra_ns"] = extra;
    state.counters["extra_pct"] = directMedian > 0.0 ? 100.0 * extra / directMedian : 0.0;
}

// Whether the unit's component came from a bundle of the scanned folders.
bool IsScanned(AudioUnit unit)
{
    const AudioComponent component = AudioComponentInstanceGetComponent(unit);
    for (const World::AURegistration& registration : World::AU().Registrations())
    {
        if (registration.component == component)
        {
            return !registration.bundle.empty();
        }
    }
    return false;
}

// range(0) as for ThroughTheProcessor. The adapter hands out its processor itself, so the row differs
// from the processor's own only by the lookup before the loop.
void ThroughTheAdapter(benchmark::State& state)
{
    ScanTestModuleFolder();
    MvTestAU::Control* control = reinterpret_cast<MvTestAU::FakeControlProc>(Morvane::System::GetBundleFunction(
        Morvane::System::LoadBundle(MV_BENCH_AU_BUNDLE), MvTestAU::kFakeControlName))();
    const Morvane::Audio::AUHost::AUPluginID id = {MvTestAU::kDelayDescription.componentType,
                                                   MvTestAU::kDelayDescription.componentSubType,
                                                   MvTestAU::kDelayDescription.componentManufacturer};
    if (control == nullptr)
    {
        state.SkipWithError("no test unit");
        return;
    }
    control->delay.hasBypass = state.range(0) != 0;
    {
        std::unique_ptr<Morvane::Audio::AUHost::CAUPluginAdapter> adapter =
            Morvane::Audio::AUHost::CreateAUPluginFromDescription(id);
        if (adapter == nullptr || !IsScanned(adapter->GetUnit()))
        {
            state.SkipWithError("the delay unit was not found through the bundle scan");
            control->delay.hasBypass = false;
            return;
        }
        Morvane::Audio::Plugin::IAudioProcessor& processor = adapter->GetAudioProcessor();
        processor.Init(kSampleRate, Morvane::Audio::DSP::CProcessSetup{.maxBlockSize = kFrames});
        CBuffers buffers;
        Morvane::Audio::DSP::CProcessContext block;
        block.inputs = &buffers.inputs;
        block.outputs = &buffers.outputs;
        block.samplesCount = kFrames;
        for (auto _ : state)
        {
            processor.Process(block);
            benchmark::DoNotOptimize(buffers.output[0][0]);
        }
        state.SetItemsProcessed(state.iterations());
    }
    control->delay.hasBypass = false;
}

BENCHMARK(DirectAudioUnitRender);
BENCHMARK(ThroughTheProcessor)->ArgName("bypassProperty")->Arg(0)->Arg(1);
BENCHMARK(ThroughTheAdapter)->ArgName("bypassProperty")->Arg(0)->Arg(1);
BENCHMARK(ProcessorMinusDirect)->ArgName("bypassProperty")->Arg(0)->Arg(1);

} // namespace
