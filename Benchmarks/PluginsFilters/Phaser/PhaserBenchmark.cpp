#include "PluginsFilters/Phaser/CPhaser.h"

#include "Morvane/Audio/DSP/CAudioStream.h"
#include "Morvane/Audio/DSP/CFilterProperties.h"
#include "Morvane/Audio/DSP/CProcessContext.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

// Speed of the phaser on 512-sample blocks at 48 kHz without parameter changes, so that it can be
// compared with other phasers: nanoseconds per processed sample.

namespace
{

using namespace Morvane;
using namespace Morvane::Audio::DSP;
using PluginsFilters::CPhaser;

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

void MonoPhaser(benchmark::State& state, double stages, double feedback)
{
    CPhaser phaser;
    SetUp(phaser, stages, feedback);
    std::vector<float> input = Signal();
    std::vector<float> output(kBlockSize);
    CAudioStream inStream(input.data(), kBlockSize, 0, 1, false);
    CAudioStream outStream(output.data(), kBlockSize, 0, 1, false);
    CAudioStreams inputs(1, &inStream, false);
    CAudioStreams outputs(1, &outStream, false);
    CProcessContext context;
    context.inputs = &inputs;
    context.outputs = &outputs;
    context.samplesCount = kBlockSize;

    for (auto _ : state)
    {
        phaser.Process(&context);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    const double samples = static_cast<double>(state.iterations()) * kBlockSize;
    state.counters["ns_per_sample"] =
        benchmark::Counter(samples * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(MonoPhaser, Stages4_Feedback0, 4.0, 0.0);
BENCHMARK_CAPTURE(MonoPhaser, Stages4_Feedback50, 4.0, 50.0);
BENCHMARK_CAPTURE(MonoPhaser, Stages12_Feedback0, 12.0, 0.0);
BENCHMARK_CAPTURE(MonoPhaser, Stages12_Feedback50, 12.0, 50.0);
BENCHMARK_CAPTURE(MonoPhaser, Stages32_Feedback0, 32.0, 0.0);
BENCHMARK_CAPTURE(MonoPhaser, Stages32_Feedback50, 32.0, 50.0);

} // namespace
