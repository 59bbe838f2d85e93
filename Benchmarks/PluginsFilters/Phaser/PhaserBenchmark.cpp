#include "PluginsFilters/Phaser/CPhaser.h"
#include "PluginsFilters/Phaser/CStereoPhaser.h"
#include "PluginsFilters/Phaser/detail/PhaserArithmetic.h"

#include "Morvane/Audio/DSP/CAudioStream.h"
#include "Morvane/Audio/DSP/CDynamicParamsValues.h"
#include "Morvane/Audio/DSP/CFilterProperties.h"
#include "Morvane/Audio/DSP/CProcessContext.h"
#include "Morvane/Audio/DSP/IConstFilterPropertiesVariations.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

// Speed of the mono and the stereo phaser on 512-sample blocks at 48 kHz, with constant parameters and
// with Rate and Depth ramping through every block (and the wavefront limited to SSE2), beside the serial
// bound of the stage arithmetic (a kernel that does only the chain of one or two channels) so that the
// distance to the machine's limit shows. Counters: nanoseconds per processed channel-sample, and per stage
// and channel-sample.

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

void SetCounters(benchmark::State& state, int32_t channels, double stages)
{
    const double samples = static_cast<double>(state.iterations()) * kBlockSize * channels;
    state.counters["ns_per_sample"] =
        benchmark::Counter(samples * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (stages > 0.0)
    {
        state.counters["ns_per_stage_channel_sample"] = benchmark::Counter(
            samples * stages * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
}

// The values of the case: defaults, full wet signal, the stages and feedback asked for.
void Fill(CFilterProperties& properties, const IFilter& filter, double stages, double feedback, double depth,
          double rate)
{
    properties.SetToDefaults(filter);
    properties.GetParams().SetValue(CPhaser::kWet, 100.0);
    properties.GetParams().SetValue(CPhaser::kStages, stages);
    properties.GetParams().SetValue(CPhaser::kFeedback, feedback);
    properties.GetParams().SetValue(CPhaser::kDepth, depth);
    properties.GetParams().SetValue(CPhaser::kRate, rate);
    for (int32_t i = 0; i < properties.GetParams().GetCount(); ++i)
    {
        properties.GetDirty(kFilterInputParams).GetItem(i).SetDirty();
    }
}

// Every block ramps Rate from 0.4 to 3 Hz and Depth from 30 to 80 %, as automation does.
class CRampVariations : public IConstFilterPropertiesVariations
{
public:
    CRampVariations(const IFilter& filter, double stages, double feedback)
    {
        Fill(m_Start, filter, stages, feedback, 30.0, 0.4);
        Fill(m_End, filter, stages, feedback, 80.0, 3.0);
        double differences[CPhaser::kParamsCount] = {};
        differences[CPhaser::kDepth] = 50.0 / kBlockSize;
        differences[CPhaser::kRate] = 2.6 / kBlockSize;
        m_Entry = CDynamicParamsValues(CPhaser::kParamsCount, differences);
    }

    const IConstFilterProperties& GetStartValues() const override { return m_Start; }
    const IConstFilterProperties& GetEndValues() const override { return m_End; }
    const Containers::IConstVector<Containers::IConstValueVector<double>>&
    GetVariations(int32_t kind) const override
    {
        return kind == kFilterInputParams ? static_cast<const CEntries&>(m_One) : m_None;
    }

private:
    class CEntries : public Containers::IConstVector<Containers::IConstValueVector<double>>
    {
    public:
        explicit CEntries(const CDynamicParamsValues* entry) : m_Entry(entry) {}
        int GetCount() const override { return m_Entry != nullptr ? 1 : 0; }
        const Containers::IConstValueVector<double>& GetItem(int /*index*/) const override
        {
            return *m_Entry;
        }

    private:
        const CDynamicParamsValues* m_Entry;
    };

    CFilterProperties m_Start;
    CFilterProperties m_End;
    CDynamicParamsValues m_Entry;
    CEntries m_One{&m_Entry};
    CEntries m_None{nullptr};
};

// Times Process of the filter over channels streams of the fixed signal.
void Measure(benchmark::State& state, IFilter& filter, int32_t channels, double stages, double feedback,
             bool ramps)
{
    filter.Initialize(kSampleRate, CProcessSetup());
    CFilterProperties properties;
    Fill(properties, filter, stages, feedback, 50.0, 0.4);
    filter.SetInputValues(properties);
    CRampVariations variations(filter, stages, feedback);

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
    context.inputChanges = ramps ? &variations : nullptr;

    for (auto _ : state)
    {
        filter.Process(&context);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    SetCounters(state, channels, stages);
}

void MonoPhaser(benchmark::State& state)
{
    CPhaser phaser;
    Measure(state, phaser, 1, static_cast<double>(state.range(0)), static_cast<double>(state.range(1)),
            state.range(2) != 0);
}

// "Spread" stays at its default.
void StereoPhaser(benchmark::State& state)
{
    CStereoPhaser phaser;
    Measure(state, phaser, 2, static_cast<double>(state.range(0)), static_cast<double>(state.range(1)),
            state.range(2) != 0);
}

void PhaserCases(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"stages", "feedback", "ramps"});
    for (int64_t ramps : {0, 1})
    {
        for (int64_t feedback : {0, 50})
        {
            for (int64_t stages : {1, 4, 6, 8, 12, 16, 32})
            {
                benchmark->Args({stages, feedback, ramps});
            }
        }
    }
}

BENCHMARK(MonoPhaser)->Apply(PhaserCases);
BENCHMARK(StereoPhaser)->Apply(PhaserCases);

// The wavefront limited to SSE2, as on processors without AVX2.
void MonoPhaserSse2(benchmark::State& state)
{
    CPhaser phaser;
    phaser.LimitVectorPath(CPhaser::EVectorPath::kSse2);
    Measure(state, phaser, 1, static_cast<double>(state.range(0)), 0.0, false);
}

void StereoPhaserSse2(benchmark::State& state)
{
    CStereoPhaser phaser;
    phaser.LimitVectorPath(CPhaser::EVectorPath::kSse2);
    Measure(state, phaser, 2, static_cast<double>(state.range(0)), 0.0, false);
}

void WavefrontCases(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"stages"});
    for (int64_t stages : {8, 32})
    {
        benchmark->Args({stages});
    }
}

BENCHMARK(MonoPhaserSse2)->Apply(WavefrontCases);
BENCHMARK(StereoPhaserSse2)->Apply(WavefrontCases);

// The bound: only the stage arithmetic of the phaser (subtract, multiply, add, flush) with a fixed
// coefficient, for one channel and for two channels side by side. With feedback the chain input of a
// sample waits for the chain output of the one before, as in the phaser, so the kernel is the serial
// bound: no phaser with feedback runs its stages faster than the latency of this chain allows, except
// by computing several channels at once. Without feedback the processor may start a sample's stages
// before the previous sample has left the chain, as far as its window reaches.
using PluginsFilters::Detail::Flush;

template <int32_t kChannels, bool kFeedback>
void ChainBoundKernel(benchmark::State& state)
{
    const int32_t stages = static_cast<int32_t>(state.range(0));
    const std::vector<float> signal = Signal();
    std::vector<float> output(static_cast<size_t>(kBlockSize) * kChannels);
    float inputs[kChannels][32] = {};
    float outputs[kChannels][32] = {};
    float feedbackSamples[kChannels] = {};
    const float c = 0.37f;
    const float feedback = 0.5f;
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kBlockSize; ++i)
        {
            float s[kChannels];
            for (int32_t channel = 0; channel < kChannels; ++channel)
            {
                s[channel] = kFeedback
                                 ? Flush(feedbackSamples[channel] * feedback + signal[static_cast<size_t>(i)])
                                 : signal[static_cast<size_t>(i)];
            }
            for (int32_t k = 0; k < stages; ++k)
            {
                for (int32_t channel = 0; channel < kChannels; ++channel)
                {
                    const float y = Flush((outputs[channel][k] - s[channel]) * c + inputs[channel][k]);
                    outputs[channel][k] = y;
                    inputs[channel][k] = s[channel];
                    s[channel] = y;
                }
            }
            for (int32_t channel = 0; channel < kChannels; ++channel)
            {
                feedbackSamples[channel] = s[channel];
                output[static_cast<size_t>(i * kChannels + channel)] = s[channel];
            }
        }
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    SetCounters(state, kChannels, static_cast<double>(stages));
}

template <int32_t kChannels>
void ChainBound(benchmark::State& state)
{
    if (state.range(1) != 0)
    {
        ChainBoundKernel<kChannels, true>(state);
    }
    else
    {
        ChainBoundKernel<kChannels, false>(state);
    }
}

void BoundCases(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"stages", "feedback"});
    for (int64_t feedback : {0, 50})
    {
        for (int64_t stages : {1, 4, 6, 8, 12, 16, 32})
        {
            benchmark->Args({stages, feedback});
        }
    }
}

BENCHMARK(ChainBound<1>)->Name("SerialBound_OneChain")->Apply(BoundCases);
BENCHMARK(ChainBound<2>)->Name("SerialBound_TwoChains")->Apply(BoundCases);

} // namespace
