#include "PluginsFilters/Phaser/CPhaser.h"
#include "PluginsFilters/Phaser/CStereoPhaser.h"

#include "Morvane/Audio/DSP/CAudioStream.h"
#include "Morvane/Audio/DSP/CFilterProperties.h"
#include "Morvane/Audio/DSP/CProcessContext.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

// Speed of the mono and the stereo phaser on 512-sample blocks at 48 kHz without parameter changes, so
// that they can be compared with other phasers: nanoseconds per processed (channel-)sample.

namespace
{

using namespace Morvane;
using namespace Morvane::Audio::DSP;
using PluginsFilters::CPhaser;
using PluginsFilters::CStereoPhaser;

constexpr int32_t kBlockSize = 512;
constexpr double kSampleRate = 48000.0;

// A fixed, non-silent block: a few partials that are not harmonics of each other.
std::vector<float> Signal()
{
    std::vector<float> samples(kBlockSize);
    for (int32_t i = 0; i < kBlockSize; ++i)
    {
        samples[static_cast<size_t>(i)] =
            static_cast<float>(0.5 * std::sin(i * 0.031) + 0.3 * std::sin(i * 0.2171));
    }
    return samples;
}

// The defaults, full wet signal, and the stages and feedback of the case.
void SetUp(IFilter& filter, double stages, double feedback)
{
    filter.Initialize(kSampleRate, CProcessSetup());
    CFilterProperties properties;
    properties.SetToDefaults(filter);
    properties.GetParams().SetValue(CPhaser::kWet, 100.0);
    properties.GetParams().SetValue(CPhaser::kStages, stages);
    properties.GetParams().SetValue(CPhaser::kFeedback, feedback);
    filter.SetInputValues(properties);
}

// Times Process of the filter over channels streams of the fixed signal; the counter is the time per
// processed channel-sample.
void Measure(benchmark::State& state, IFilter& filter, int32_t channels, const char* counter)
{
    const std::vector<float> signal = Signal();
    std::vector<float> input;
    for (int32_t c = 0; c < channels; ++c)
    {
        input.insert(input.end(), signal.begin(), signal.end());
    }
    std::vector<float> output(input.size());
    std::vector<CAudioStream> inStreams;
    std::vector<CAudioStream> outStreams;
    inStreams.reserve(static_cast<size_t>(channels));
    outStreams.reserve(static_cast<size_t>(channels));
    for (int32_t c = 0; c < channels; ++c)
    {
        inStreams.emplace_back(input.data(), kBlockSize, c * kBlockSize, 1, false);
        outStreams.emplace_back(output.data(), kBlockSize, c * kBlockSize, 1, false);
    }
    CAudioStreams inputs(channels, inStreams.data(), false);
    CAudioStreams outputs(channels, outStreams.data(), false);
    CProcessContext context;
    context.inputs = &inputs;
    context.outputs = &outputs;
    context.samplesCount = kBlockSize;

    for (auto _ : state)
    {
        filter.Process(&context);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    const double samples = static_cast<double>(state.iterations()) * kBlockSize * channels;
    state.counters[counter] =
        benchmark::Counter(samples * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void MonoPhaser(benchmark::State& state, double stages, double feedback)
{
    CPhaser phaser;
    SetUp(phaser, stages, feedback);
    Measure(state, phaser, 1, "ns_per_sample");
}

// "Spread" stays at its default.
void StereoPhaser(benchmark::State& state, double stages, double feedback)
{
    CStereoPhaser phaser;
    SetUp(phaser, stages, feedback);
    Measure(state, phaser, 2, "ns_per_channel_sample");
}

BENCHMARK_CAPTURE(MonoPhaser, Stages4_Feedback0, 4.0, 0.0);
BENCHMARK_CAPTURE(MonoPhaser, Stages4_Feedback50, 4.0, 50.0);
BENCHMARK_CAPTURE(MonoPhaser, Stages12_Feedback0, 12.0, 0.0);
BENCHMARK_CAPTURE(MonoPhaser, Stages12_Feedback50, 12.0, 50.0);
BENCHMARK_CAPTURE(MonoPhaser, Stages32_Feedback0, 32.0, 0.0);
BENCHMARK_CAPTURE(MonoPhaser, Stages32_Feedback50, 32.0, 50.0);
BENCHMARK_CAPTURE(StereoPhaser, Stages4_Feedback0, 4.0, 0.0);
BENCHMARK_CAPTURE(StereoPhaser, Stages4_Feedback50, 4.0, 50.0);
BENCHMARK_CAPTURE(StereoPhaser, Stages12_Feedback0, 12.0, 0.0);
BENCHMARK_CAPTURE(StereoPhaser, Stages12_Feedback50, 12.0, 50.0);
BENCHMARK_CAPTURE(StereoPhaser, Stages32_Feedback0, 32.0, 0.0);
BENCHMARK_CAPTURE(StereoPhaser, Stages32_Feedback50, 32.0, 50.0);

} // namespace
