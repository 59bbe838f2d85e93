#include "Audio/PluginHost/VSTHost/RealEffects/RealEffectModules.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginAdapter.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginPropertyValue.h"
#include "Platform/VST2/VST2.h"
#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// Real effects run through the VST 2 processor as a plug-in slot runs them: the rates and block sizes a
// host gives, the channel rules of a mono and a stereo slot, side-chains and synths, and a host callback
// that answers from the processing calls without allocating. Reverb tails change between package
// versions: only finiteness, energy, length and run-to-run equality are checked, exact values only for
// 3 Band EQ, which is identity at its defaults.

namespace Morvane::Tests
{
namespace
{

using namespace MvPlatform;
using Audio::DSP::CProcessSetup;
using Audio::VSTHost::CreateVSTPluginAdapter;
using Audio::VSTHost::CVSTPluginAdapter;
using ProcessedChannels = std::vector<std::vector<float>>;

constexpr double kProcessingRates[] = {44100.0, 48000.0, 96000.0};
constexpr std::int32_t kProcessingBlockSizes[] = {1, 64, 333, 4096};
// Long enough for the tails to be heard past 4096 samples, whatever the block size.
constexpr std::int32_t kProcessedResponseLength = 8192;

std::unique_ptr<CVSTPluginAdapter> LoadProcessedEffect(const CRealEffectModule& module)
{
    Core::CCharString reason;
    std::unique_ptr<CVSTPluginAdapter> adapter = CreateVSTPluginAdapter(module.path, 0, &reason);
    EXPECT_NE(adapter, nullptr) << reason.GetString();
    return adapter;
}

// The processor initialised for the channels a slot gives, then fed `length` samples in calls of
// `block`: a unit impulse at sample 0 of every input, silence after. Answers every output channel.
ProcessedChannels ProcessedImpulseResponse(Audio::Plugin::IAudioProcessor& processor, double rate,
                                           std::int32_t block, int inputs, int outputs,
                                           std::int32_t length = kProcessedResponseLength)
{
    CProcessSetup setup;
    setup.maxBlockSize = block;
    setup.inputsCount = inputs;
    setup.outputsCount = outputs;
    processor.Init(rate, setup);
    CRealEffectBlock channels(inputs, outputs, block);
    ProcessedChannels response(static_cast<std::size_t>(outputs),
                               std::vector<float>(static_cast<std::size_t>(length)));
    for (std::int32_t position = 0; position < length; position += block)
    {
        channels.ClearInputs();
        for (int c = 0; c < inputs && position == 0; ++c)
        {
            channels.Input(c)[0] = 1.0f;
        }
        processor.Process(channels.context);
        const std::int32_t count = std::min(block, length - position);
        for (int c = 0; c < outputs; ++c)
        {
            std::copy(channels.Output(c), channels.Output(c) + count,
                      response[static_cast<std::size_t>(c)].begin() + position);
        }
    }
    processor.Stop();
    return response;
}

double ProcessedEnergy(const ProcessedChannels& channels, std::int32_t from = 0)
{
    double energy = 0.0;
    for (const std::vector<float>& channel : channels)
    {
        for (std::size_t n = static_cast<std::size_t>(from); n < channel.size(); ++n)
        {
            energy += static_cast<double>(channel[n]) * channel[n];
        }
    }
    return energy;
}

bool AllProcessedFinite(const ProcessedChannels& channels)
{
    for (const std::vector<float>& channel : channels)
    {
        for (float sample : channel)
        {
            if (!std::isfinite(sample))
            {
                return false;
            }
        }
    }
    return true;
}

std::string ProcessingSetting(double rate, std::int32_t block)
{
    return std::to_string(static_cast<int>(rate)) + " Hz, blocks of " + std::to_string(block);
}

TEST(RealEffectProcessingTest, ThreeBandEQAtItsDefaultsPassesAStereoImpulseUnchanged)
{
    MV_SKIP_WITHOUT_REAL_EFFECT(RealEffects::kThreeBandEQ);
    for (double rate : kProcessingRates)
    {
        for (std::int32_t block : kProcessingBlockSizes)
        {
            SCOPED_TRACE(ProcessingSetting(rate, block));
            std::unique_ptr<CVSTPluginAdapter> adapter = LoadProcessedEffect(RealEffects::kThreeBandEQ);
            ASSERT_NE(adapter, nullptr);
            const ProcessedChannels response =
                ProcessedImpulseResponse(adapter->GetAudioProcessor(), rate, block, 2, 2);
            EXPECT_EQ(ProcessedEnergy(response), 2.0);
            EXPECT_EQ(response[0][0], 1.0f);
            EXPECT_EQ(response[1][0], 1.0f);
        }
    }
}

// Both reverbs are deterministic: two instances, one after the other, give the same response.
TEST(RealEffectProcessingTest, ReverbResponsesAreFiniteLongAndTheSameInTwoRuns)
{
    for (const CRealEffectModule& module : {RealEffects::kMaGigaverb, RealEffects::kDragonflyRoomReverb})
    {
        SCOPED_TRACE(module.path);
        if (!RealEffects::IsInstalled(module))
        {
            std::cout << RealEffects::MissingLine(module) << "\n";
            continue;
        }
        for (double rate : kProcessingRates)
        {
            for (std::int32_t block : kProcessingBlockSizes)
            {
                SCOPED_TRACE(ProcessingSetting(rate, block));
                ProcessedChannels runs[2];
                for (ProcessedChannels& run : runs)
                {
                    // Dragonfly's modulation draws from the C library's generator, which the process
                    // shares: each run starts it where a fresh process would.
                    std::srand(1);
                    std::unique_ptr<CVSTPluginAdapter> adapter = LoadProcessedEffect(module);
                    ASSERT_NE(adapter, nullptr);
                    run = ProcessedImpulseResponse(adapter->GetAudioProcessor(), rate, block, 2, 2);
                }
                EXPECT_TRUE(AllProcessedFinite(runs[0]));
                EXPECT_GT(ProcessedEnergy(runs[0], 4096), 0.0);
                EXPECT_TRUE(runs[0] == runs[1]);
            }
        }
    }
}

// A mono deliverable's slot gives one input and one output: the effect's two inputs both hear the mono
// source and its first output is what the slot gives back, so the response is the first channel of the
// stereo response to the same impulse in both channels.
TEST(RealEffectProcessingTest, AMonoSlotFeedsBothInputsOfAStereoEffect)
{
    MV_SKIP_WITHOUT_REAL_EFFECT(RealEffects::kMaGigaverb);
    ProcessedChannels stereo;
    {
        std::unique_ptr<CVSTPluginAdapter> adapter = LoadProcessedEffect(RealEffects::kMaGigaverb);
        ASSERT_NE(adapter, nullptr);
        stereo = ProcessedImpulseResponse(adapter->GetAudioProcessor(), 48000.0, 512, 2, 2);
    }
    Audio::VSTHost::CVSTPluginPropertyValue slot;
    ASSERT_TRUE(slot.LoadPlugin(RealEffects::kMaGigaverb.path, 0));
    Audio::DSP::AudioInitInfo mono;
    mono.sampleRate = 48000.0;
    mono.maxBlockSize = 512;
    mono.inputChannels = 1;
    mono.outputChannels = 1;
    slot.Init(mono);
    // The effect refuses a mono arrangement and keeps its two channels; the slot's block has one.
    Audio::Plugin::IAudioProcessor& processor = slot.GetPluginItem()->Get()->GetAudioProcessor();

    CRealEffectBlock channels(1, 1, 512);
    std::vector<float> response;
    processor.Start();
    for (std::int32_t position = 0; position < kProcessedResponseLength; position += 512)
    {
        channels.ClearInputs();
        channels.Input(0)[0] = position == 0 ? 1.0f : 0.0f;
        processor.Process(channels.context);
        response.insert(response.end(), channels.Output(0), channels.Output(0) + 512);
    }
    processor.Stop();
    EXPECT_GT(ProcessedEnergy({response}, 4096), 0.0);
    EXPECT_TRUE(response == stereo[0]);
}

// A NaN reaching 3 Band EQ spoils its filters' state, so it writes NaN from then on: the slot hears
// silence instead, block after block, and the processor reports it once.
TEST(RealEffectProcessingTest, NonFiniteOutputOfARealEffectNeverLeavesTheSlot)
{
    MV_SKIP_WITHOUT_REAL_EFFECT(RealEffects::kThreeBandEQ);
    std::unique_ptr<CVSTPluginAdapter> adapter = LoadProcessedEffect(RealEffects::kThreeBandEQ);
    ASSERT_NE(adapter, nullptr);
    Audio::Plugin::IAudioProcessor& processor = adapter->GetAudioProcessor();
    CProcessSetup setup;
    setup.maxBlockSize = 512;
    processor.Init(48000.0, setup);
    CRealEffectBlock channels(2, 2, 512);
    channels.Input(0)[100] = std::numeric_limits<float>::quiet_NaN();
    int reports = 0;
    for (int b = 0; b < 10; ++b)
    {
        processor.Process(channels.context);
        EXPECT_EQ(channels.FirstNonFinite(), "") << "block " << b;
        reports += processor.TakeNonFiniteOutputReport() ? 1 : 0;
        channels.ClearInputs();
    }
    processor.Stop();
    EXPECT_EQ(reports, 1);
}

// What the effect's processReplacing is handed, recorded on the way in.
struct CHandedInputs
{
    void (*original)(AEffect*, float**, float**, VstInt32) = nullptr;
    std::int32_t inputs = 0;
    // Samples of inputs 2 and up that were not zero, over every call.
    int sideChainSamples = 0;
    int calls = 0;
};
CHandedInputs g_Handed;

void RecordingProcessReplacing(AEffect* effect, float** inputs, float** outputs, VstInt32 frames)
{
    ++g_Handed.calls;
    for (std::int32_t c = 2; c < g_Handed.inputs; ++c)
    {
        for (VstInt32 n = 0; n < frames; ++n)
        {
            g_Handed.sideChainSamples += inputs[c][n] != 0.0f ? 1 : 0;
        }
    }
    g_Handed.original(effect, inputs, outputs, frames);
}

TEST(RealEffectProcessingTest, ASideChainEffectInAStereoSlotHearsSilenceOnItsSideChain)
{
    MV_SKIP_WITHOUT_REAL_EFFECT(RealEffects::kSidechainCompressorStereo);
    std::unique_ptr<CVSTPluginAdapter> adapter = LoadProcessedEffect(RealEffects::kSidechainCompressorStereo);
    ASSERT_NE(adapter, nullptr);
    AEffect* effect = adapter->GetEffect();
    ASSERT_EQ(effect->numInputs, 4);
    ASSERT_EQ(effect->numOutputs, 2);
    g_Handed = CHandedInputs{effect->processReplacing, effect->numInputs};
    effect->processReplacing = &RecordingProcessReplacing;

    Audio::Plugin::IAudioProcessor& processor = adapter->GetAudioProcessor();
    CProcessSetup setup;
    setup.maxBlockSize = 512;
    processor.Init(48000.0, setup);
    // The stereo slot's two channels, a tone in each.
    CRealEffectBlock channels(2, 2, 512);
    for (std::int32_t n = 0; n < 512; ++n)
    {
        channels.Input(0)[n] = 0.5f * static_cast<float>(std::sin(0.05 * n));
        channels.Input(1)[n] = channels.Input(0)[n];
    }
    double energy = 0.0;
    for (int b = 0; b < 100; ++b)
    {
        processor.Process(channels.context);
        ASSERT_EQ(channels.FirstNonFinite(), "") << "block " << b;
        for (std::int32_t n = 0; n < 512; ++n)
        {
            energy += static_cast<double>(channels.Output(0)[n]) * channels.Output(0)[n];
        }
    }
    processor.Stop();
    effect->processReplacing = g_Handed.original;
    EXPECT_EQ(g_Handed.calls, 100);
    EXPECT_EQ(g_Handed.sideChainSamples, 0);
    EXPECT_GT(energy, 0.0);
}

TEST(RealEffectProcessingTest, ASynthWithoutInputsRendersFiniteOutput)
{
    MV_SKIP_WITHOUT_REAL_EFFECT(RealEffects::kKars);
    std::unique_ptr<CVSTPluginAdapter> adapter = LoadProcessedEffect(RealEffects::kKars);
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->GetEffect()->numInputs, 0);
    EXPECT_EQ(adapter->GetEffect()->numOutputs, 1);
    // A stereo slot's set-up: the effect takes none of the two inputs and one of the two outputs; the
    // other output is silent.
    const ProcessedChannels response =
        ProcessedImpulseResponse(adapter->GetAudioProcessor(), 48000.0, 512, 2, 2, 100 * 512);
    EXPECT_TRUE(AllProcessedFinite(response));
    EXPECT_EQ(ProcessedEnergy({response[1]}), 0.0);
}

// The host callback's answers to what these effects ask, and the processing calls that ask them (LSP
// asks for the time in every block), allocate nothing once the effect runs.
TEST(RealEffectProcessingTest, TheHostAnswersTheEffectsFromProcessingWithoutAllocating)
{
    for (const CRealEffectModule& module : {RealEffects::kCompressorMono, RealEffects::kThreeBandEQ,
                                            RealEffects::kMaGigaverb, RealEffects::kDragonflyRoomReverb})
    {
        SCOPED_TRACE(module.path);
        if (!RealEffects::IsInstalled(module))
        {
            std::cout << RealEffects::MissingLine(module) << "\n";
            continue;
        }
        std::unique_ptr<CVSTPluginAdapter> adapter = LoadProcessedEffect(module);
        ASSERT_NE(adapter, nullptr);
        AEffect* effect = adapter->GetEffect();
        Audio::Plugin::IAudioProcessor& processor = adapter->GetAudioProcessor();
        CProcessSetup setup;
        setup.maxBlockSize = 512;
        processor.Init(48000.0, setup);
        const int inputs = InputsOf(processor);
        const int outputs = OutputsOf(processor);
        CRealEffectBlock channels(inputs, outputs, 512);
        for (int c = 0; c < inputs; ++c)
        {
            channels.Input(c)[0] = 1.0f;
        }
        // The first blocks may set up what the effect keeps for later.
        for (int b = 0; b < 4; ++b)
        {
            processor.Process(channels.context);
        }
        CAllocationCounter counter;
        const bool counting = CAllocationCounter::IsAvailable();
        if (counting)
        {
            counter.Start();
        }
        std::intptr_t version = 0;
        std::intptr_t rate = 0;
        std::intptr_t blockSize = 0;
        const VstTimeInfo* time = nullptr;
        for (int b = 0; b < 20; ++b)
        {
            processor.Process(channels.context);
            version = CVSTPluginAdapter::VSTHostCallback(effect, audioMasterVersion, 0, 0, nullptr, 0.0f);
            rate = CVSTPluginAdapter::VSTHostCallback(effect, audioMasterGetSampleRate, 0, 0, nullptr, 0.0f);
            blockSize =
                CVSTPluginAdapter::VSTHostCallback(effect, audioMasterGetBlockSize, 0, 0, nullptr, 0.0f);
            time = reinterpret_cast<const VstTimeInfo*>(
                CVSTPluginAdapter::VSTHostCallback(effect, audioMasterGetTime, 0, 0, nullptr, 0.0f));
        }
        if (counting)
        {
            EXPECT_EQ(counter.Stop(), 0);
        }
        processor.Stop();
        EXPECT_EQ(channels.FirstNonFinite(), "");
        EXPECT_EQ(version, 2400);
        EXPECT_EQ(rate, 48000);
        EXPECT_EQ(blockSize, 512);
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(time->sampleRate, 48000.0);
    }
}

} // namespace
} // namespace Morvane::Tests
