/*
 * Checks that an input pull the processor has nothing prepared for comes back as zeros, not as
 * untouched or stale samples. In the first test the pulls come from inside a block: Process makes
 * the probe unit render, the unit pulls its inputs and records them, and the test reads the
 * records by casting the instance back. The second test calls the processor's render callback
 * directly, before and after a block. Both fill the buffers with -7 beforehand, so a zero in the
 * result must have been written by the pull.
 */
#include "Audio/PluginHost/AUHost/AUProcessorFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Morvane::Tests::AUProcessor
{
namespace
{

using namespace MvPlatform;

constexpr AudioComponentDescription kProbeDescription = {kAudioUnitType_Effect, MvFourCC("Prob"), MvFourCC("MvTs"), 0,
                                                         0};

// One pull of the input as the probe unit saw it.
struct Pull
{
    UInt32 bus;
    AudioUnitRenderActionFlags flags;
    // The samples of one buffer, so a pull of two buffers leaves two records.
    std::vector<float> first;
};

// A unit of two mono input buses and one mono output bus whose render pulls bus 0 with two buffers
// (one more than the configuration has there) and then bus 1, keeping what each pull gave.
class CProbeUnit final : public AudioUnitInstance
{
public:
    OSStatus GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope, AudioUnitElement, UInt32* outDataSize,
                             Boolean*) override
    {
        // Anything else, bypass included, is refused, so a processor asking for it sees a unit
        // without it.
        if (id != kAudioUnitProperty_ElementCount && id != kAudioUnitProperty_SupportedNumChannels)
        {
            return kAudioUnitErr_InvalidProperty;
        }
        if (outDataSize != nullptr)
        {
            *outDataSize = 4;
        }
        return noErr;
    }
    OSStatus GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, void* outData,
                         UInt32* ioDataSize) override
    {
        // The null size is allowed because GetPropertyInfo checks it before writing.
        if (GetPropertyInfo(id, scope, element, nullptr, nullptr) != noErr || *ioDataSize < 4)
        {
            return kAudioUnitErr_InvalidProperty;
        }
        // Scopes other than input, global included, report one bus.
        const UInt32 buses = scope == kAudioUnitScope_Input ? 2 : 1;
        const AUChannelInfo mono{1, 1};
        // Both answers are four bytes: one UInt32, or an AUChannelInfo of two 16-bit counts.
        std::memcpy(outData, id == kAudioUnitProperty_ElementCount ? static_cast<const void*>(&buses) : &mono, 4);
        *ioDataSize = 4;
        return noErr;
    }
    OSStatus SetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, const void*, UInt32) override
    {
        // Every write is accepted but nothing is kept here, so set-up cannot fail on a refused
        // property.
        return noErr;
    }
    OSStatus GetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement, AudioUnitParameterValue*) override
    {
        return kAudioUnitErr_InvalidParameter;
    }
    OSStatus SetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement, AudioUnitParameterValue,
                          UInt32) override
    {
        return kAudioUnitErr_InvalidParameter;
    }
    OSStatus Render(AudioUnitRenderActionFlags*, const AudioTimeStamp* stamp, UInt32, UInt32 frames,
                    AudioBufferList* ioData) override
    {
        // The order fixes the record indices the tests use: 0 and 1 are the buffers of bus 0, 2 is
        // bus 1.
        PullBus(stamp, 0, 2, frames);
        PullBus(stamp, 1, 1, frames);
        auto* out = static_cast<float*>(ioData->mBuffers[0].mData);
        std::fill(out, out + frames, 0.0f);
        return noErr;
    }

    std::vector<Pull> m_Pulls;

private:
    void PullBus(const AudioTimeStamp* stamp, UInt32 bus, UInt32 buffers, UInt32 frames)
    {
        // AudioBufferList declares a single buffer, so raw storage makes room for more; 64-bit
        // elements align the data pointers. Two buffers take 8 + 2 * 16 = 40 of the 128 bytes on a
        // 64-bit platform.
        std::vector<std::uint64_t> storage(16);
        std::vector<std::vector<float>> data(buffers, std::vector<float>(frames, -7.0f));
        auto* list = reinterpret_cast<AudioBufferList*>(storage.data());
        list->mNumberBuffers = buffers;
        for (UInt32 k = 0; k < buffers; ++k)
        {
            list->mBuffers[k] = AudioBuffer{1, frames * 4, data[k].data()};
        }
        AudioUnitRenderActionFlags flags = 0;
        PullInput(&flags, stamp, bus, frames, list);
        for (UInt32 k = 0; k < buffers; ++k)
        {
            // Flags belong to the whole pull, so only the record of its first buffer carries them.
            // The samples come from the probe's own vectors, so the pull has to write into the
            // memory it was given.
            m_Pulls.push_back({bus, k == 0 ? flags : 0, data[k]});
        }
    }
};

AudioUnitInstance* MakeProbe(const AudioComponentDescription*)
{
    return new CProbeUnit();
}

TEST_F(AUProcessorTest, TheRenderCallbackAnswersSilenceBeyondThePreparedInputs)
{
    World::AU().Register(kProbeDescription, "Morvane Tests: Probe", &MakeProbe);
    m_Unit = NewUnit(kProbeDescription);
    ASSERT_NE(m_Unit, nullptr);
    m_Processor = std::make_unique<CAUAudioProcessor>(m_Unit);
    // Configuration 0 uses one input bus of the two.
    m_Processor->Init(48000.0, CProcessSetup{.maxBlockSize = 4, .ioConfigurationIndex = 0});
    CBlock block(1, 1, 4);
    block.FillInput(0, 1.0f);
    m_Processor->Process(block.context);

    const auto& pulls = static_cast<CProbeUnit*>(AudioUnitInstanceOf(m_Unit))->m_Pulls;
    // One block of 4 frames at a block size of 4 is one render, and so 2 + 1 records.
    ASSERT_EQ(pulls.size(), 3u);
    EXPECT_EQ(pulls[0].first, (std::vector<float>{1, 2, 3, 4}));
    // A second buffer on bus 0 and bus 1 have no prepared input: zeros, flagged silent.
    EXPECT_EQ(pulls[1].first, std::vector<float>(4, 0.0f));
    // Bus 0 is flagged although its first buffer holds audio, because the flag was raised for the
    // pull that also filled the second.
    EXPECT_EQ(pulls[0].flags & kAudioUnitRenderAction_OutputIsSilence, kAudioUnitRenderAction_OutputIsSilence);
    EXPECT_EQ(pulls[2].bus, 1u);
    EXPECT_EQ(pulls[2].first, std::vector<float>(4, 0.0f));
    EXPECT_EQ(pulls[2].flags, kAudioUnitRenderAction_OutputIsSilence);
}

// A unit may pull between blocks (from another thread, or late); the buffers still point at the host's
// streams of the last block then, which the host may already have reused.
TEST_F(AUProcessorTest, ThePullsOutsideABlockAnswerSilence)
{
    World::AU().Register(kProbeDescription, "Morvane Tests: Probe", &MakeProbe);
    m_Unit = NewUnit(kProbeDescription);
    ASSERT_NE(m_Unit, nullptr);
    m_Processor = std::make_unique<CAUAudioProcessor>(m_Unit);
    m_Processor->Init(48000.0, CProcessSetup{.maxBlockSize = 4, .ioConfigurationIndex = 0});
    const auto pullNow = [this] {
        std::vector<float> samples(4, -7.0f);
        std::vector<std::uint64_t> storage(4);
        auto* list = reinterpret_cast<AudioBufferList*>(storage.data());
        list->mNumberBuffers = 1;
        list->mBuffers[0] = AudioBuffer{1, 16, samples.data()};
        // Flags and time stamp are null here, so the callback has to answer without either.
        CAUAudioProcessor::RenderInputCallback(m_Processor.get(), nullptr, nullptr, 0, 4, list);
        return samples;
    };
    EXPECT_EQ(pullNow(), std::vector<float>(4, 0.0f));
    CBlock block(1, 1, 4);
    block.FillInput(0, 1.0f);
    m_Processor->Process(block.context);
    // Shows that bus 0 does deliver the host's samples during a block, so the silence around it
    // comes from the timing of the pull.
    ASSERT_EQ(static_cast<CProbeUnit*>(AudioUnitInstanceOf(m_Unit))->m_Pulls[0].first,
              (std::vector<float>{1, 2, 3, 4}));
    // The block still holds 1, 2, 3, 4 at this point; reading its stream again would return those
    // instead of zeros.
    EXPECT_EQ(pullNow(), std::vector<float>(4, 0.0f));
}

} // namespace
} // namespace Morvane::Tests::AUProcessor
