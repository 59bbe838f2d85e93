#include "PluginsFilters/Phaser/CPhaser.h"
#include "PluginsFilters/Phaser/CStereoPhaser.h"

#include "Morvane/Audio/DSP/CAudioStream.h"
#include "Morvane/Audio/DSP/CFilterProperties.h"
#include "Morvane/Audio/DSP/CProcessContext.h"
#include "Platform/RTASKit/RTASHostInterface.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// What the plug-in layers cost on top of the raw filter: the stereo phaser at 48 kHz on 512-sample
// blocks, once rendered through the whole deliverable as a host loads it (entry points, kit, plug-in
// core, bypass manager) and once driven directly through IFilter::Process, with the same parameters.
// Both count sample frames as items, so the ratio of their rates is the overhead.

namespace
{

using namespace Morvane::Audio::DSP;
using PluginsFilters::CPhaser;
using PluginsFilters::CStereoPhaser;

constexpr int32_t kBlockSize = 512;
constexpr int32_t kSampleRate = 48000;
constexpr int32_t kChannels = 2;

// A fixed, non-silent block: a few partials that are not harmonics of each other.
std::vector<float> Signal()
{
    std::vector<float> samples(kBlockSize);
    for (int32_t i = 0; i < kBlockSize; ++i)
        samples[static_cast<size_t>(i)] =
            static_cast<float>(0.5 * std::sin(i * 0.031) + 0.3 * std::sin(i * 0.2171));
    return samples;
}

void RawStereoPhaser(benchmark::State& state, double stages)
{
    CStereoPhaser phaser;
    phaser.Initialize(kSampleRate, CProcessSetup());
    CFilterProperties properties;
    properties.SetToDefaults(phaser);
    if (stages > 0.0)
        properties.GetParams().SetValue(CPhaser::kStages, stages);
    phaser.SetInputValues(properties);

    std::vector<float> input[kChannels] = {Signal(), Signal()};
    std::vector<float> output[kChannels] = {std::vector<float>(kBlockSize), std::vector<float>(kBlockSize)};
    CAudioStream inStreams[kChannels];
    CAudioStream outStreams[kChannels];
    for (int32_t c = 0; c < kChannels; ++c)
    {
        inStreams[c] = CAudioStream(input[c].data(), kBlockSize, 0, 1, false);
        outStreams[c] = CAudioStream(output[c].data(), kBlockSize, 0, 1, false);
    }
    CAudioStreams inputs(kChannels, inStreams, false);
    CAudioStreams outputs(kChannels, outStreams, false);
    CProcessContext context;
    context.inputs = &inputs;
    context.outputs = &outputs;
    context.samplesCount = kBlockSize;

    for (auto _ : state)
    {
        phaser.Process(&context);
        benchmark::DoNotOptimize(output[0].data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBlockSize);
}

// The deliverable as the host program holds it: loaded once, one instance per benchmark.
class CLoadedPlugIn
{
public:
    CLoadedPlugIn()
    {
        m_Library = dlopen(MV_PHASER_STEREO_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (m_Library == nullptr)
            return;
        auto open = reinterpret_cast<MvPlatform::NewMachOPlugInProc>(dlsym(m_Library, "NewMachOPlugIn"));
        m_Close = reinterpret_cast<MvPlatform::CloseMachOPlugInProc>(dlsym(m_Library, "CloseMachOPlugIn"));
        if (open == nullptr || m_Close == nullptr || open(MvPlatform::kRTASInterfaceVersion, &m_PlugIn) != 0)
            m_PlugIn = nullptr;
    }
    CLoadedPlugIn(const CLoadedPlugIn&) = delete;
    CLoadedPlugIn& operator=(const CLoadedPlugIn&) = delete;
    // The library stays loaded: the platform's run-time keeps classes of its images until the process
    // ends.
    ~CLoadedPlugIn()
    {
        if (m_PlugIn != nullptr)
            m_Close(m_PlugIn);
    }

    MvPlatform::IRTASPlugIn* Get() const { return m_PlugIn; }

private:
    void* m_Library = nullptr;
    MvPlatform::CloseMachOPlugInProc m_Close = nullptr;
    MvPlatform::IRTASPlugIn* m_PlugIn = nullptr;
};

// Sets a control by its name from a value text, as a host does.
bool SetControlFromText(MvPlatform::IRTASInstance& instance, const char* name, const char* text)
{
    for (int32_t control = 1; control <= instance.GetControlCount(); ++control)
    {
        char buffer[64] = {};
        instance.GetControlName(control, buffer, 31);
        if (std::strcmp(buffer, name) != 0)
            continue;
        int32_t value = 0;
        return instance.GetControlValueFromText(control, text, &value) == 0 &&
               instance.SetControlValue(control, value) == 0;
    }
    return false;
}

void PlugInStereoPhaser(benchmark::State& state, const char* stages)
{
    static CLoadedPlugIn plugIn;
    MvPlatform::IRTASInstance* instance = nullptr;
    if (plugIn.Get() == nullptr || plugIn.Get()->CreateInstance(0, &instance) != 0 ||
        instance->Initialize(kSampleRate, kBlockSize) != 0)
    {
        state.SkipWithError("cannot load or initialise " MV_PHASER_STEREO_LIBRARY);
        if (instance != nullptr)
            instance->Release();
        return;
    }
    if (stages != nullptr && !SetControlFromText(*instance, "Stages", stages))
        state.SkipWithError("no control \"Stages\"");

    std::vector<float> input[kChannels] = {Signal(), Signal()};
    std::vector<float> output[kChannels] = {std::vector<float>(kBlockSize), std::vector<float>(kBlockSize)};
    const float* inputs[kChannels] = {input[0].data(), input[1].data()};
    float* outputs[kChannels] = {output[0].data(), output[1].data()};
    // The first blocks carry the ramps of the initial values; the measurement starts after them.
    for (int i = 0; i < 16; ++i)
        instance->Render(inputs, kChannels, outputs, kChannels, kBlockSize, nullptr, 0);

    for (auto _ : state)
    {
        instance->Render(inputs, kChannels, outputs, kChannels, kBlockSize, nullptr, 0);
        benchmark::DoNotOptimize(output[0].data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBlockSize);
    instance->Release();
}

BENCHMARK_CAPTURE(RawStereoPhaser, Defaults, 0.0);
BENCHMARK_CAPTURE(RawStereoPhaser, Stages32, 32.0);
BENCHMARK_CAPTURE(PlugInStereoPhaser, Defaults, nullptr);
BENCHMARK_CAPTURE(PlugInStereoPhaser, Stages32, "32");

} // namespace
