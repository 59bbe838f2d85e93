#include "Morvane/Audio/DSP/CAudioStream.h"
#include "Morvane/Audio/DSP/CProcessContext.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTAudioProcessor.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginAdapter.h"
#include "Fakes/VST2/MvTestVST2Control.h"
#include "Platform/VST2/VST2.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <memory>
#include <string>
#include <vector>

// What the VST 2 processor adds to an effect's own processing: 512-sample stereo blocks at 48 kHz
// through CVSTAudioProcessor::Process into the test effect, against calling the effect's
// processReplacing directly on the same buffers. Each iteration counts one block.

namespace
{

using namespace MvPlatform;
using Morvane::Audio::DSP::CAudioStream;
using Morvane::Audio::VSTHost::CVSTAudioProcessor;

constexpr std::int32_t kFrames = 512;

VstIntPtr Host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

// With selfBypassing the effect answers 1 to "bypass": the processor then feeds no delay lines.
AEffect* OpenEffect(bool selfBypassing = false)
{
    void* module = dlopen(MV_TEST_VST2_MODULE, RTLD_NOW | RTLD_LOCAL);
    auto main = module != nullptr ? reinterpret_cast<VstPluginMainProc>(dlsym(module, "VSTPluginMain")) : nullptr;
    auto control = module != nullptr ? reinterpret_cast<MvTestVST2::MvFakeControlProc>(dlsym(module, "MvFakeControl"))
                                     : nullptr;
    AEffect* effect = main != nullptr && control != nullptr ? main(&Host) : nullptr;
    if (effect != nullptr)
    {
        effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
        control()->SetCanDo(effect, "bypass", selfBypassing ? 1 : 0);
    }
    return effect;
}

class CStreams : public Morvane::Containers::IVector<Morvane::Audio::DSP::IAudioStream>
{
public:
    int GetCount() const override { return static_cast<int>(m_Streams.size()); }
    const Morvane::Audio::DSP::IAudioStream& GetItem(int index) const override { return m_Streams[static_cast<size_t>(index)]; }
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
            inputPointers[c] = input[c].data();
            outputPointers[c] = output[c].data();
        }
    }
    std::vector<std::vector<float>> input;
    std::vector<std::vector<float>> output;
    CStreams inputs;
    CStreams outputs;
    float* inputPointers[2];
    float* outputPointers[2];
};

// The effect's own processReplacing on the blocks, set up as a host sets it up.
void ProcessReplacingBlocks(benchmark::State& state, AEffect* effect)
{
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    effect->dispatcher(effect, effSetBlockSize, 0, kFrames, nullptr, 0.0f);
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    CBuffers buffers;
    for (auto _ : state)
    {
        effect->processReplacing(effect, buffers.inputPointers, buffers.outputPointers, kFrames);
        benchmark::DoNotOptimize(buffers.output[0][0]);
    }
    state.SetItemsProcessed(state.iterations());
}

// The blocks through a processor, initialised and started as a slot does, stopped at the end.
void ProcessBlocks(benchmark::State& state, Morvane::Audio::Plugin::IAudioProcessor& processor)
{
    Morvane::Audio::DSP::CProcessSetup setup;
    setup.maxBlockSize = kFrames;
    processor.Init(48000.0, setup);
    CBuffers buffers;
    Morvane::Audio::DSP::CProcessContext block;
    block.inputs = &buffers.inputs;
    block.outputs = &buffers.outputs;
    block.samplesCount = kFrames;
    processor.Start();
    for (auto _ : state)
    {
        processor.Process(block);
        benchmark::DoNotOptimize(buffers.output[0][0]);
    }
    state.SetItemsProcessed(state.iterations());
    processor.Stop();
}

void DirectProcessReplacing(benchmark::State& state)
{
    AEffect* effect = OpenEffect();
    if (effect == nullptr)
    {
        state.SkipWithError("no test effect");
        return;
    }
    ProcessReplacingBlocks(state, effect);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

// range(0): 1 when the effect bypasses itself, so that no bypass delay lines are fed.
void ThroughTheProcessor(benchmark::State& state)
{
    AEffect* effect = OpenEffect(state.range(0) != 0);
    if (effect == nullptr)
    {
        state.SkipWithError("no test effect");
        return;
    }
    {
        CVSTAudioProcessor processor(effect, &Host);
        ProcessBlocks(state, processor);
    }
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

BENCHMARK(DirectProcessReplacing);
BENCHMARK(ThroughTheProcessor)->ArgName("selfBypassing")->Arg(0)->Arg(1);

// The same blocks through an adapter made by the loader from the test effect's ".vst" bundle (the
// folder three levels above its executable), as a plug-in slot holds it: the adapter adds nothing to
// the processor's block.
void ThroughTheLoadedAdapter(benchmark::State& state)
{
    std::string bundle = MV_TEST_VST2_MODULE;
    for (int level = 0; level < 3; ++level)
    {
        bundle.erase(bundle.find_last_of('/'));
    }
    Morvane::Core::CCharString reason;
    auto adapter = Morvane::Audio::VSTHost::CreateVSTPluginAdapter(bundle.c_str(), 0, &reason);
    if (adapter == nullptr)
    {
        state.SkipWithError(reason.GetString());
        return;
    }
    ProcessBlocks(state, adapter->GetAudioProcessor());
}

BENCHMARK(ThroughTheLoadedAdapter);

// Real effects of Debian's packages, hosted as the slot hosts them, against their own
// processReplacing on the same buffers: range(0) picks the module. A missing module skips its rows.
constexpr const char* kRealEffects[] = {"/usr/lib/vst/MaGigaverb-vst.so", "/usr/lib/vst/3BandEQ-vst.so"};

// The module's effect, opened, with the host callback a slot's effect gets; null when it is missing.
AEffect* OpenRealEffect(benchmark::State& state, void*& module)
{
    const char* path = kRealEffects[state.range(0)];
    state.SetLabel(path);
    module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    void* entry = module != nullptr ? dlsym(module, "VSTPluginMain") : nullptr;
    if (module != nullptr && entry == nullptr)
    {
        entry = dlsym(module, "main");
    }
    AEffect* effect = entry != nullptr ? reinterpret_cast<VstPluginMainProc>(entry)(
                                             &Morvane::Audio::VSTHost::CVSTPluginAdapter::VSTHostCallback)
                                       : nullptr;
    if (effect == nullptr || effect->magic != kEffectMagic || effect->numInputs != 2 ||
        effect->numOutputs != 2)
    {
        state.SkipWithError((std::string(path) + ": not installed or not a 2-in, 2-out effect").c_str());
        return nullptr;
    }
    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
    return effect;
}

void CloseRealEffect(AEffect* effect, void* module)
{
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    dlclose(module);
}

void RealEffectDirect(benchmark::State& state)
{
    void* module = nullptr;
    AEffect* effect = OpenRealEffect(state, module);
    if (effect == nullptr)
    {
        return;
    }
    ProcessReplacingBlocks(state, effect);
    effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0.0f);
    CloseRealEffect(effect, module);
}

void RealEffectThroughTheProcessor(benchmark::State& state)
{
    void* module = nullptr;
    AEffect* effect = OpenRealEffect(state, module);
    if (effect == nullptr)
    {
        return;
    }
    {
        CVSTAudioProcessor processor(effect, &Morvane::Audio::VSTHost::CVSTPluginAdapter::VSTHostCallback);
        // As the adapter of a module that is not ours sets it.
        processor.SetChecksOutput(true);
        ProcessBlocks(state, processor);
    }
    CloseRealEffect(effect, module);
}

// The same effect as a plug-in slot holds it: loaded by CreateVSTPluginAdapter, through the adapter's
// processor.
void RealEffectThroughTheLoadedAdapter(benchmark::State& state)
{
    const char* path = kRealEffects[state.range(0)];
    state.SetLabel(path);
    Morvane::Core::CCharString reason;
    auto adapter = Morvane::Audio::VSTHost::CreateVSTPluginAdapter(path, 0, &reason);
    if (adapter == nullptr)
    {
        state.SkipWithError(reason.GetString());
        return;
    }
    ProcessBlocks(state, adapter->GetAudioProcessor());
}

BENCHMARK(RealEffectDirect)->ArgName("module")->Arg(0)->Arg(1);
BENCHMARK(RealEffectThroughTheProcessor)->ArgName("module")->Arg(0)->Arg(1);
BENCHMARK(RealEffectThroughTheLoadedAdapter)->ArgName("module")->Arg(0)->Arg(1);

} // namespace
