/*
 * Drives a bypass manager that sits between a host and a filter, and compares the audio, MIDI and
 * ramp state it produces with values worked out by hand. A stub filter with a known output records
 * what it is handed, a probe class opens the manager's state, and the fixture's Run sends one
 * block through both. A switch runs two phases, an output crossfade and an input fade, in an order
 * that depends on the direction, and a ramp starts only once a block with samples has been
 * processed. Most comparisons are exact, so the expected values repeat the manager's float
 * arithmetic.
 */
#include "Morvane/Audio/DSP/CFilterBypassManager.h"

#include "Morvane/Audio/DSP/CAudioStream.h"
#include "Morvane/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Morvane/Audio/DSP/CBusInfo.h"
#include "Morvane/Audio/DSP/CFilterProductInfo.h"
#include "Morvane/Audio/DSP/CProcessInfo.h"
#include "Morvane/Audio/MIDI/CMIDIEvent.h"
#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace
{

using namespace Morvane;
using namespace Morvane::Audio::DSP;
using Streams = Containers::IVector<IAudioStream>;
using Events = Containers::IConstVector<Audio::MIDI::IConstMIDIEvent>;

// 10 ms at 44100 Hz: 441 samples per phase.
constexpr float kStep = 0.0022675735f;
// The rate and the fade time together fix kStep at 1 / 441. They also fix the seven blocks per
// phase that the tests expect, since 441 / 64 is 6.9, so these values must change together.
constexpr double kRate = 44100.0;
// In milliseconds.
constexpr double kFadeTime = 10.0;

// A filter on the base class that outputs a constant (or its input) with a settable latency, and
// records what it is handed into fixed storage, so that recording allocates nothing.
class CStubFilter : public CBaseCoreDSPFilter
{
public:
    explicit CStubFilter(const CProcessInfo& processInfo = CProcessInfo(1, 1)) : m_ProcessInfo(processInfo) {}

    IFilter* Clone() const override { return new CStubFilter(*this); }
    const IConstFilterProductInfo& GetProductInfo() const override
    {
        // Static because the method returns a reference that has to outlive the call.
        static const CFilterProductInfo info("Maker", "Stub", "1.0", "", "", 0, "");
        return info;
    }
    const IProcessInfo& GetProcessInfo() const override { return m_ProcessInfo; }
    bool HandlesBypass() const override { return m_HandlesBypass; }

    // Counts the call before passing it on, so that repeated calls with the same value can be told
    // apart from calls held back.
    void SetBypass(bool bypassed) override
    {
        ++m_SetBypassCalls;
        CBaseCoreDSPFilter::SetBypass(bypassed);
    }
    void Process(const CProcessContext* context) override
    {
        ++m_Processes;
        // Recorded before the base class runs, so the context is seen as the manager handed it
        // over.
        Record(*context);
        CBaseCoreDSPFilter::Process(context);
    }
    bool ProcessWithoutInput(const CProcessContext* context) override
    {
        ++m_WithoutInput;
        Record(*context);
        return CBaseCoreDSPFilter::ProcessWithoutInput(context);
    }

    // Changes the filter's own value without telling the manager, which goes on reporting the old
    // latency until it processes a block or UpdateLatency is called.
    void SetLatency(int32_t latency) { m_LatencySamples = latency; }
    // With -1 ProcessWithoutInput answers true and with 0 it answers false, which lets a test
    // follow the answer through the manager.
    void SetTail(int32_t tail) { m_TailSamples = tail; }
    bool IsBypassed() const { return m_Bypassed; }

    float m_Constant = 1.0f;
    bool m_PassThrough = false;
    bool m_HandlesBypass = false;
    int m_SetBypassCalls = 0;
    int m_Processes = 0;
    int m_WithoutInput = 0;
    // A shallow copy: its pointers may refer to objects that ended with the call, so tests compare
    // the addresses and do not follow them.
    CProcessContext m_Last{};
    // The number of events in the last block, or -1 if it had no MIDI list. This tells an empty
    // list from a null one.
    int m_MidiInputCount = -1;
    // Channel 0 of the inputs of the last ProcessBlock.
    std::array<float, 256> m_SeenInput{};
    Audio::MIDI::CMIDIEvent m_Emitted;

protected:
    void ProcessBlock(Streams& inputs, Streams& outputs, int32_t samplesCount,
                      const IConstFilterPropertiesVariations* /*inputChanges*/) override
    {
        // Blocks may be longer than the array, such as the 500 samples of one test, so recording
        // stops at 256. After a shorter block the rest of the array keeps older values.
        for (int32_t k = 0; k < samplesCount && k < static_cast<int32_t>(m_SeenInput.size()); ++k)
        {
            m_SeenInput[static_cast<size_t>(k)] = inputs.GetCount() > 0 ? Sample(inputs.GetItem(0), k) : 0.0f;
        }
        for (int channel = 0; channel < outputs.GetCount(); ++channel)
        {
            IAudioStream& output = outputs.GetItem(channel);
            float* samples = output.GetSamplesForWrite();
            for (int32_t k = 0; k < samplesCount; ++k)
            {
                // Pass-through copies the input of the same index and gives 0 where there is none.
                // Without pass-through each output carries the constant, whatever the input.
                const bool hasInput = m_PassThrough && channel < inputs.GetCount();
                samples[k * output.GetIncrement()] =
                    hasInput ? Sample(inputs.GetItem(channel), k) : (m_PassThrough ? 0.0f : m_Constant);
            }
        }
    }

private:
    static float Sample(const IAudioStream& stream, int32_t k)
    {
        // Steps by the increment, so a stream that repeats one value with an increment of 0 reads
        // correctly too.
        return stream.GetSamples()[k * stream.GetIncrement()];
    }

    void Record(const CProcessContext& context)
    {
        m_Last = context;
        // The manager's stand-in list lives for the call only: read it now.
        m_MidiInputCount = context.midiInput != nullptr ? context.midiInput->GetCount() : -1;
        // What the filter emits must never reach the host while bypassed.
        if (context.midiOutput != nullptr)
        {
            // Sends one event per call, so the host's count of single events shows whether the
            // filter's output reached it.
            context.midiOutput->ReceiveEvent(m_Emitted);
        }
    }

    CProcessInfo m_ProcessInfo;
};

// The manager with its state in reach of the tests.
class CProbeManager : public CFilterBypassManager
{
public:
    using CFilterBypassManagerBase::m_ChannelMap;
    using CFilterBypassManagerBase::m_DelayLines;
    using CFilterBypassManagerBase::m_Gain;
    using CFilterBypassManagerBase::m_GainStep;
    using CFilterBypassManagerBase::m_Processed;
    using CFilterBypassManagerBase::m_RampState;
    using CFilterBypassManagerBase::m_WetBuffers;
};

// Host channels for one block: float buffers with streams over them.
class CHostChannels
{
public:
    CHostChannels(int channels, int32_t samples, float value = 0.0f)
        : m_Buffers(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(samples), value))
    {
        m_Streams.reserve(m_Buffers.size());
        // The streams point into these buffers, so a buffer must not be resized after this loop.
        for (auto& buffer : m_Buffers)
        {
            m_Streams.emplace_back(buffer.data(), samples, 0, 1, false);
        }
        // Takes the address of the first stream, so it has to come after the last emplace_back,
        // and the list of streams must not grow later.
        m_Vector = std::make_unique<CAudioStreams>(channels, m_Streams.data(), false);
    }

    Streams& Get() { return *m_Vector; }
    std::vector<float>& operator[](int channel) { return m_Buffers[static_cast<size_t>(channel)]; }

private:
    // The members are declared in the order they depend on each other. Destruction runs backwards,
    // so the views go before the memory they refer to.
    std::vector<std::vector<float>> m_Buffers;
    std::vector<CAudioStream> m_Streams;
    std::unique_ptr<CAudioStreams> m_Vector;
};

// A block over host channels; either may be null.
CProcessContext MakeContext(CHostChannels* inputs, CHostChannels* outputs, int32_t count)
{
    CProcessContext context;
    context.inputs = inputs != nullptr ? &inputs->Get() : nullptr;
    context.outputs = outputs != nullptr ? &outputs->Get() : nullptr;
    context.samplesCount = count;
    return context;
}

// Fills channel 0 with the next numbers 1, 2, 3, ... of a counting signal, kept in signal.
void AppendCountingSignal(CHostChannels& channels, int32_t count, std::vector<float>& signal)
{
    for (int32_t k = 0; k < count; ++k)
    {
        // The sample at time t has the value t + 1, so 0 always means silence and any other value
        // names the time it came from. With 37 samples in the signal the next value is 38.
        channels[0][k] = static_cast<float>(signal.size() + 1);
        signal.push_back(channels[0][k]);
    }
}

class CEventList : public Events
{
public:
    // The events are default-constructed, since the tests look at the number of events and the
    // address of the list and not at what the events say.
    explicit CEventList(int count) : m_Events(static_cast<size_t>(count)) {}
    int GetCount() const override { return static_cast<int>(m_Events.size()); }
    const Audio::MIDI::IConstMIDIEvent& GetItem(int index) const override
    {
        return m_Events[static_cast<size_t>(index)];
    }

private:
    std::vector<Audio::MIDI::CMIDIEvent> m_Events;
};

class CRecordingMidiTarget : public Audio::MIDI::IMIDITarget
{
public:
    bool ReceiveEvent(const Audio::MIDI::IConstMIDIEvent& /*event*/) override
    {
        ++m_Single;
        return true;
    }
    bool ReceiveEvents(const Events& events) override
    {
        // Keeps the address alone, which is enough to show that the host got the very list it had
        // passed in.
        m_Collections.push_back(&events);
        return true;
    }

    int m_Single = 0;
    std::vector<const Events*> m_Collections;
};

// The gain as a phase moves it: each sample uses the present gain, then the gain moves by the step and
// stays within [0, 1].
struct CExpectedGain
{
    float m_Gain;
    float m_Step;

    // The sum is clamped after the step and in float, in the same order as the gain it is compared
    // with. Another order could round differently and break the exact comparisons.
    float Next()
    {
        const float gain = m_Gain;
        m_Gain = std::min(std::max(m_Gain + m_Step, 0.0f), 1.0f);
        return gain;
    }
    // Also true before the first step, because a phase starts at 0 or 1. A loop that waits for the
    // end has to run at least once before it trusts this.
    bool Ended() const { return m_Gain == 0.0f || m_Gain == 1.0f; }
};

class BypassManagerTest : public ::testing::Test
{
protected:
    // The latency is set before Setup because Setup takes it over and sizes the delay lines from
    // it. Tests with several cases call this again to start each one from a steady state.
    void SetUpManager(int32_t latency = 0, int32_t maximumBlockSize = 64)
    {
        m_Filter.SetLatency(latency);
        CProcessSetup setup;
        setup.maxBlockSize = maximumBlockSize;
        m_Filter.Initialize(kRate, setup);
        m_Manager.Setup(&m_Filter, kRate, maximumBlockSize);
        m_Manager.SetFadeTime(kFadeTime);
    }

    // One block of a constant input on every channel; answers output channel 0.
    std::vector<float> Run(int32_t count, float input, bool withoutInput = false)
    {
        // The channel counts come from the filter, so a block fits whatever layout the stub was
        // built with.
        CHostChannels inputs(m_Filter.GetCurrentIOConfiguration().GetInputs().GetCount(), count, input);
        // No expected output is -9, so a sample that was left unwritten stands out.
        CHostChannels outputs(m_Filter.GetCurrentIOConfiguration().GetOutputs().GetCount(), count, -9.0f);
        CProcessContext context = MakeContext(&inputs, &outputs, count);
        if (withoutInput)
        {
            // The context still carries the inputs here. The choice of method, not a null pointer,
            // is what marks the block as silent.
            m_Manager.ProcessWithoutInput(context);
        }
        else
        {
            m_Manager.Process(context);
        }
        return outputs[0];
    }

    CStubFilter m_Filter;
    CProbeManager m_Manager;
};

TEST_F(BypassManagerTest, GainStepFollowsFadeTimeRateLatencyAndDirection)
{
    struct Case
    {
        double fadeTime;
        double rate;
        int32_t latency;
        bool bypassed;
        float step;
    };
    // The step is one over the longer of the fade and the latency. A latency of 1000 beats 441
    // samples and gives 0.001, while a latency of 10 changes nothing. Bypass turns the sign, and a
    // fade time or rate of 0 or below gives a step of 0, which means no ramp.
    const Case cases[] = {
        {10.0, 44100.0, 0, false, kStep}, {10.0, 44100.0, 1000, false, 0.001f},
        {10.0, 44100.0, 0, true, -kStep}, {10.0, 44100.0, 10, false, kStep},
        {0.0, 44100.0, 0, false, 0.0f},   {-5.0, 44100.0, 0, false, 0.0f},
        {10.0, 0.0, 0, false, 0.0f},      {10.0, -44100.0, 0, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        CStubFilter filter;
        filter.SetLatency(c.latency);
        CProbeManager manager;
        manager.SetBypass(c.bypassed);
        manager.Setup(&filter, c.rate, 64);
        manager.SetFadeTime(c.fadeTime);
        EXPECT_EQ(manager.m_GainStep, c.step)
            << c.fadeTime << " ms at " << c.rate << " Hz, latency " << c.latency;
        EXPECT_EQ(manager.m_RampState, CFilterBypassManagerBase::kSteady);
    }
}

TEST_F(BypassManagerTest, SetupSizesFromTheConfigurationAndStartsSteady)
{
    for (const bool bypassed : {false, true})
    {
        // One input and three outputs, so that a buffer count taken from the wrong side would be
        // noticed.
        CStubFilter filter(CProcessInfo(1, 3));
        filter.SetLatency(5);
        CProbeManager manager;
        // Set before there is a filter: the flag has to be kept and handed to the filter by Setup.
        manager.SetBypass(bypassed);
        manager.Setup(&filter, kRate, 64);

        EXPECT_EQ(filter.IsBypassed(), bypassed);
        // Wet buffers go by the outputs, as they receive what the filter renders, and delay lines
        // go by the inputs, as they hold the dry signal.
        ASSERT_EQ(manager.m_WetBuffers->GetCount(), 3);
        for (int index = 0; index < 3; ++index)
        {
            EXPECT_EQ(manager.m_WetBuffers->GetItem(index).GetSamplesCount(), 64);
        }
        ASSERT_EQ(manager.m_DelayLines.GetCount(), 1);
        // A line holds the history for the latency plus one whole block, here 69 samples.
        EXPECT_EQ(manager.m_DelayLines.GetItem(0).GetSamplesCount(), 5 + 64);
        EXPECT_TRUE(manager.m_DelayLines.GetItem(0).IsSilent());
        EXPECT_EQ(manager.m_ChannelMap.GetMap().GetCount(), 3);
        EXPECT_EQ(manager.m_RampState, CFilterBypassManagerBase::kSteady);
        // The gain rests at the end that matches the flag: 1 lets the filter through, 0 leaves the
        // dry signal.
        EXPECT_EQ(manager.m_Gain, bypassed ? 0.0f : 1.0f);
        EXPECT_FALSE(manager.m_Processed);
        EXPECT_EQ(manager.GetLatency(), 5);

        // Without a known block size the delay lines hold the history only.
        manager.Setup(&filter, kRate, 0);
        EXPECT_EQ(manager.m_DelayLines.GetItem(0).GetSamplesCount(), 5);
    }
}

TEST_F(BypassManagerTest, CopyHasWetBuffersOfItsOwn)
{
    SetUpManager(3);
    m_Manager.SetBypass(true);
    // Puts 0.5 into the delay line, so that copied contents can be told from a fresh line of
    // zeros.
    Run(64, 0.5f);
    const CProbeManager copy(m_Manager);
    // Compares the pointers: with shared buffers, two managers would render over each other.
    EXPECT_NE(copy.m_WetBuffers, m_Manager.m_WetBuffers);
    EXPECT_EQ(copy.m_WetBuffers->GetCount(), m_Manager.m_WetBuffers->GetCount());
    ASSERT_EQ(copy.m_DelayLines.GetCount(), 1);
    EXPECT_EQ(copy.m_DelayLines.GetItem(0).GetSamples()[3], 0.5f);
    EXPECT_EQ(copy.GetLatency(), 3);
}

// Switching runs two phases of 441 samples, seven blocks of 64, the gain carried across blocks. With
// an input of 0.5 and a filter that outputs 1, the output crossfade outputs (1 - 0.5) * g + 0.5 and the
// input fade feeds the filter 0.5 * g while the output stays dry.
TEST_F(BypassManagerTest, SwitchRunsBothPhasesInOrderAndCarriesTheGain)
{
    enum class Phase
    {
        Crossfade,
        InputFade
    };
    struct Case
    {
        bool toBypass;
        Phase first;
        Phase second;
        float startGain;
    };
    // Towards bypass the output is crossfaded to dry first, and the filter's input is faded out
    // once the filter is no longer heard. Towards active the input is faded in first, while the
    // output is still dry. In this way the filter does not meet a sudden change of input in either
    // direction.
    const Case cases[] = {{true, Phase::Crossfade, Phase::InputFade, 1.0f},
                          {false, Phase::InputFade, Phase::Crossfade, 0.0f}};
    for (const Case& c : cases)
    {
        SetUpManager();
        if (!c.toBypass)
        {
            m_Manager.SetBypass(true);
        }
        // Without a processed block the switch below would be immediate and there would be no
        // phases to follow.
        Run(64, 0.5f);
        m_Manager.SetBypass(c.toBypass);
        const float step = c.toBypass ? -kStep : kStep;

        for (const Phase phase : {c.first, c.second})
        {
            // Both phases begin at the same gain: the second does not go on from where the first
            // ended.
            CExpectedGain gain{c.startGain, step};
            int blocks = 0;
            // The start gain already counts as ended, so the block count makes the loop run once.
            while (!gain.Ended() || blocks == 0)
            {
                const std::vector<float> output = Run(64, 0.5f);
                ++blocks;
                for (int32_t k = 0; k < 64; ++k)
                {
                    const float g = gain.Next();
                    if (phase == Phase::Crossfade)
                    {
                        // Wet minus dry, times the gain, plus dry, written in the form that gives
                        // the same float rounding. A gain of 1 gives 1 and a gain of 0 gives 0.5.
                        ASSERT_EQ(output[k], (1.0f - 0.5f) * g + 0.5f)
                            << "block " << blocks << " sample " << k;
                    }
                    else
                    {
                        ASSERT_EQ(output[k], 0.5f) << "block " << blocks << " sample " << k;
                        ASSERT_EQ(m_Filter.m_SeenInput[k], 0.5f * g) << "block " << blocks << " sample " << k;
                    }
                }
                // Ends the test if the gain never arrives, as the loop would otherwise not stop.
                ASSERT_LE(blocks, 7);
            }
            // Seven blocks are 448 samples, the first whole number of blocks to cover 441.
            EXPECT_EQ(blocks, 7);
        }

        EXPECT_EQ(m_Manager.m_RampState, CFilterBypassManagerBase::kSteady);
        // The ramp has already run the filter many times, so only the difference over the next
        // block counts.
        const int processes = m_Filter.m_Processes;
        const int withoutInput = m_Filter.m_WithoutInput;
        const std::vector<float> output = Run(64, 0.5f);
        EXPECT_EQ(output[0], c.toBypass ? 0.5f : 1.0f);
        // Steady bypass keeps the filter running without input; steady active processes it directly.
        EXPECT_EQ(m_Filter.m_Processes - processes, c.toBypass ? 0 : 1);
        EXPECT_EQ(m_Filter.m_WithoutInput - withoutInput, c.toBypass ? 1 : 0);
    }
}

TEST_F(BypassManagerTest, ReversalTurnsTheGainAroundWhereItIs)
{
    // Blocks to the reversal: three within the output crossfade, or the whole crossfade and three
    // blocks of the input fade.
    for (const int blocksBefore : {3, 10})
    {
        SetUpManager();
        Run(64, 0.5f);
        m_Manager.SetBypass(true);
        std::vector<float> crossfade;
        std::vector<float> fedInput;
        // Forty blocks leave ample room for the way out, the way back and some steady blocks at
        // the end.
        for (int block = 0; block < 40; ++block)
        {
            if (block == blocksBefore)
            {
                m_Manager.SetBypass(false);
            }
            const std::vector<float> output = Run(64, 0.5f);
            // A block belongs to the input fade if its output is fully dry while the filter was
            // fed something other than the plain 0.5. The last sample decides for the whole block.
            const bool inputFade = output[63] == 0.5f && m_Filter.m_SeenInput[63] != 0.5f;
            for (int32_t k = 0; k < 64; ++k)
            {
                crossfade.push_back(output[k]);
                // Outside the input fade the filter's input is taken as the unfaded 0.5, so the
                // series also shows a jump at either edge of the fade.
                fedInput.push_back(inputFade ? m_Filter.m_SeenInput[k] : 0.5f);
            }
        }
        // Output crossfade moves the output by 0.5 * step per sample, the input fade the fed input.
        for (size_t k = 1; k < crossfade.size(); ++k)
        {
            // A gain that restarted at 0 or 1 on the reversal would jump by far more than one
            // step, which is about 0.0011 here. The factor 1.001 leaves room for float rounding.
            ASSERT_LE(std::fabs(crossfade[k] - crossfade[k - 1]), 0.5f * kStep * 1.001f)
                << blocksBefore << " " << k;
            ASSERT_LE(std::fabs(fedInput[k] - fedInput[k - 1]), 0.5f * kStep * 1.001f)
                << blocksBefore << " " << k;
        }
        EXPECT_EQ(m_Manager.m_RampState, CFilterBypassManagerBase::kSteady);
        EXPECT_EQ(crossfade.back(), 1.0f);
    }
}

TEST_F(BypassManagerTest, SwitchesWithoutRamp)
{
    // Before any block with samples: dry from the next block on.
    SetUpManager();
    // An empty block does not count as processed, so the switch that follows needs no ramp.
    Run(0, 0.5f);
    m_Manager.SetBypass(true);
    EXPECT_EQ(m_Manager.m_RampState, CFilterBypassManagerBase::kSteady);
    EXPECT_EQ(Run(64, 0.5f)[0], 0.5f);

    // A fade time of 0 during a ramp: the steady state of the active flag at once.
    struct Case
    {
        bool finallyBypassed;
        float output;
    };
    for (const Case c : {Case{true, 0.5f}, Case{false, 1.0f}})
    {
        SetUpManager();
        Run(64, 0.5f);
        m_Manager.SetBypass(true);
        // One block into the crossfade, so the ramp is still under way when the fade time changes.
        Run(64, 0.5f);
        m_Manager.SetBypass(c.finallyBypassed);
        m_Manager.SetFadeTime(0.0);
        EXPECT_EQ(m_Manager.m_RampState, CFilterBypassManagerBase::kSteady);
        const std::vector<float> output = Run(64, 0.5f);
        EXPECT_EQ(output[0], c.output);
        // The last sample is checked too, since a ramp left running would move the output within
        // the block.
        EXPECT_EQ(output[63], c.output);
        // Later switches are immediate too.
        m_Manager.SetBypass(!c.finallyBypassed);
        // The opposite state is heard from the first sample, although blocks have been processed
        // by now.
        EXPECT_EQ(Run(64, 0.5f)[0], c.finallyBypassed ? 1.0f : 0.5f);
    }
}

TEST_F(BypassManagerTest, EmptyBlockDoesNotEndAPhase)
{
    SetUpManager();
    Run(64, 0.5f);
    m_Manager.SetBypass(true);
    // The phase starts at a gain of 1, which is also an end value. A manager that tested the gain
    // after a block without samples would take the phase as finished.
    Run(0, 0.5f);
    EXPECT_EQ(m_Manager.m_RampState, CFilterBypassManagerBase::kOutputCrossfade);
    EXPECT_EQ(m_Manager.m_Gain, 1.0f);
    // Sample 0 still uses a gain of 1, so sample 1 is the first to show a step: 0.5 * 0.99773 +
    // 0.5 is about 0.99887.
    EXPECT_EQ(Run(64, 0.5f)[1], (1.0f - 0.5f) * (1.0f - kStep) + 0.5f);
}

TEST_F(BypassManagerTest, SetBypassReachesTheFilterAtEveryCall)
{
    SetUpManager();
    // Setup passes the flag to the filter as well, so the count is taken after it.
    const int before = m_Filter.m_SetBypassCalls;
    // The repeated values matter: the filter is told even when the flag does not change.
    for (const bool bypass : {true, true, false, false, true})
    {
        m_Manager.SetBypass(bypass);
        EXPECT_EQ(m_Filter.IsBypassed(), bypass);
    }
    EXPECT_EQ(m_Filter.m_SetBypassCalls - before, 5);
}

// The bypassed output is the input delayed by the latency across blocks of mixed sizes, with zeros
// after Setup; with latency 0 it is the input itself.
TEST_F(BypassManagerTest, DryOutputIsTheInputDelayedByTheLatency)
{
    // A latency of 100 is longer than the largest block, so the delayed signal has to reach back
    // over several blocks.
    for (const int32_t latency : {0, 5, 100})
    {
        SetUpManager(latency);
        m_Manager.SetBypass(true);
        std::vector<float> input;
        std::vector<float> output;
        // The sizes add up to 305 samples, enough for the input to come out again even at a
        // latency of 100.
        int32_t sizes[] = {1, 37, 64, 64, 1, 37, 64, 37};
        for (const int32_t size : sizes)
        {
            CHostChannels inputs(1, size);
            CHostChannels outputs(1, size);
            AppendCountingSignal(inputs, size, input);
            CProcessContext context = MakeContext(&inputs, &outputs, size);
            m_Manager.Process(context);
            output.insert(output.end(), outputs[0].begin(), outputs[0].end());
        }
        for (size_t t = 0; t < output.size(); ++t)
        {
            // At a latency of 5 the output starts with five zeros, and sample 5 is input[0], which
            // is 1.
            const float expected = t >= static_cast<size_t>(latency) ? input[t - latency] : 0.0f;
            ASSERT_EQ(output[t], expected) << "latency " << latency << " sample " << t;
        }
    }
}

// A latency change between blocks keeps the history it has: the output is the input delayed by the
// new latency, with zeros where the lines never held that part of the input.
TEST_F(BypassManagerTest, DryDelayFollowsLatencyChanges)
{
    SetUpManager(10);
    m_Manager.SetBypass(true);
    const int32_t size = 37;
    const int32_t latencies[] = {10, 10, 20, 20, 100, 100, 100, 5, 5};
    std::vector<float> input;
    // The earliest input sample the delay lines can still supply. It moves forward when a latency
    // change rebuilds the lines with the history they have.
    int64_t validFrom = 0;
    int32_t previous = 10;
    int64_t time = 0;
    for (const int32_t latency : latencies)
    {
        // The manager is not told. It has to notice the new latency by itself when it processes
        // the block.
        m_Filter.SetLatency(latency);
        // From 10 to 20 at time 74 the lines held 47 samples, so input from 27 on survives and the
        // first source, 54, is still there. From 20 to 100 at time 148 they held 57, so 91 is the
        // limit and the first source, 48, comes out as 0.
        if (latency != previous)
        {
            // The lines held the previous latency plus one block.
            validFrom = std::max(validFrom, time - (previous + size));
            previous = latency;
        }
        CHostChannels inputs(1, size);
        CHostChannels outputs(1, size);
        AppendCountingSignal(inputs, size, input);
        CProcessContext context = MakeContext(&inputs, &outputs, size);
        m_Manager.Process(context);
        EXPECT_EQ(m_Manager.GetLatency(), latency);
        for (int32_t k = 0; k < size; ++k)
        {
            // Signed, because the source lies before the start of the signal while time + k is
            // smaller than the latency.
            const int64_t source = time + k - latency;
            const float expected =
                source >= validFrom && source >= 0 ? input[static_cast<size_t>(source)] : 0.0f;
            ASSERT_EQ(outputs[0][k], expected) << "latency " << latency << " time " << time + k;
        }
        time += size;
    }
}

TEST_F(BypassManagerTest, DryChannelsFollowTheFilterLayout)
{
    const CBusInfo stereoMain("Main", 0, 2);
    const CBusInfo stereoAux("Aux 1", 2, 2);
    const CBusInfo monoMain("Main", 0, 1);
    const CBusInfo monoAux("Side Chain", 1, 1);
    const CBusInfo inputsFourBusses[] = {stereoMain, stereoAux};
    const CBusInfo outputsFourBusses[] = {stereoMain, stereoAux};
    const CBusInfo monoInputBusses[] = {monoMain, monoAux};
    struct Case
    {
        const char* name;
        CProcessInfo info;
        int32_t latency;
        int hostInputs;
        int hostOutputs;
        // For each output, the input channel it carries, or -1 for silence.
        std::vector<int> sources;
    };
    // The main input bus feeds the main output bus, a mono main input feeds both main outputs, and
    // outputs outside the main bus are silent. In the last case input 1 belongs to the side chain
    // and must not be heard. The latency cases repeat this with the signal taken from the delay
    // lines.
    const Case cases[] = {
        {"mono to stereo", CProcessInfo(1, 2), 0, 1, 2, {0, 0}},
        {"mono to stereo, latency", CProcessInfo(1, 2), 3, 1, 2, {0, 0}},
        {"stereo", CProcessInfo(2, 2), 0, 2, 2, {0, 1}},
        {"main busses of two",
         CProcessInfo(4, 4, nullptr, nullptr, 2, 2, inputsFourBusses, outputsFourBusses),
         0,
         4,
         4,
         {0, 1, -1, -1}},
        {"main busses of two, latency",
         CProcessInfo(4, 4, nullptr, nullptr, 2, 2, inputsFourBusses, outputsFourBusses),
         2,
         4,
         4,
         {0, 1, -1, -1}},
        {"mono main bus",
         CProcessInfo(2, 4, nullptr, nullptr, 2, 2, monoInputBusses, outputsFourBusses),
         0,
         2,
         4,
         {0, 0, -1, -1}},
    };
    for (const Case& c : cases)
    {
        CStubFilter filter(c.info);
        filter.SetLatency(c.latency);
        filter.Initialize(kRate, CProcessSetup());
        CFilterBypassManager manager;
        manager.SetBypass(true);
        manager.Setup(&filter, kRate, 16);
        CHostChannels inputs(c.hostInputs, 16);
        // Silence has to be written by the manager: an output it skipped would still hold -9.
        CHostChannels outputs(c.hostOutputs, 16, -9.0f);
        for (int channel = 0; channel < c.hostInputs; ++channel)
        {
            for (int32_t k = 0; k < 16; ++k)
            {
                // Each value names its channel and position: 203 is channel 1, sample 3.
                inputs[channel][k] = static_cast<float>(100 * (channel + 1) + k);
            }
        }
        CProcessContext context = MakeContext(&inputs, &outputs, 16);
        manager.Process(context);
        for (int channel = 0; channel < c.hostOutputs; ++channel)
        {
            for (int32_t k = 0; k < 16; ++k)
            {
                const int source = c.sources[static_cast<size_t>(channel)];
                // With a latency of 3, sample 5 of output 1 in the mono to stereo case is
                // inputs[0][2], which is 102.
                const float expected =
                    source < 0 || k < c.latency ? 0.0f : inputs[source][static_cast<size_t>(k - c.latency)];
                ASSERT_EQ(outputs[channel][k], expected)
                    << c.name << " output " << channel << " sample " << k;
            }
        }
    }
}

TEST_F(BypassManagerTest, BypassedMidiGoesToTheOutputAndTheFilterSeesNone)
{
    // Both ways into the manager have to treat MIDI alike.
    for (const bool withoutInput : {false, true})
    {
        SetUpManager();
        m_Manager.SetBypass(true);
        CEventList events(3);
        CRecordingMidiTarget host;
        CHostChannels inputs(1, 16);
        CHostChannels outputs(1, 16);
        CProcessContext context = MakeContext(&inputs, &outputs, 16);
        context.midiInput = &events;
        context.midiOutput = &host;
        if (withoutInput)
        {
            m_Manager.ProcessWithoutInput(context);
        }
        else
        {
            m_Manager.Process(context);
        }
        // The host's list is passed on once and as a whole, not event by event.
        ASSERT_EQ(host.m_Collections.size(), 1u);
        EXPECT_EQ(host.m_Collections[0], &events);
        EXPECT_EQ(host.m_Single, 0) << "what the filter emits is discarded";
        EXPECT_NE(m_Filter.m_Last.midiInput, &events);
        // 0 and not -1: the filter gets an empty list in place of the host's, not a null pointer.
        EXPECT_EQ(m_Filter.m_MidiInputCount, 0);
        EXPECT_NE(m_Filter.m_Last.midiOutput, &host);
        EXPECT_NE(m_Filter.m_Last.midiOutput, nullptr);
    }
}

TEST_F(BypassManagerTest, ActiveMidiReachesTheFilterUnchanged)
{
    SetUpManager();
    CEventList events(2);
    CRecordingMidiTarget host;
    CHostChannels inputs(1, 16);
    CHostChannels outputs(1, 16);
    CProcessContext context = MakeContext(&inputs, &outputs, 16);
    context.midiInput = &events;
    context.midiOutput = &host;
    m_Manager.Process(context);
    EXPECT_EQ(m_Filter.m_Last.midiInput, &events);
    EXPECT_EQ(m_Filter.m_Last.midiOutput, &host);
    // While active the manager passes no events on by itself, as the filter is the one to answer
    // them. The single event counted next is the stub's own.
    EXPECT_TRUE(host.m_Collections.empty());
    EXPECT_EQ(host.m_Single, 1);
}

TEST_F(BypassManagerTest, SilentBlockAdvancesTheInputFadeAtOnce)
{
    struct Case
    {
        bool toBypass;
        int32_t count;
        int32_t stateAfter;
        float gainAfter;
    };
    // 64 steps move the gain by about 0.145, so a fade towards bypass stands at about 0.855 after
    // one block. 500 samples exceed the 441 of a phase and end it.
    const Case cases[] = {
        // Towards active: the fade rises by count * step, then the output crossfade begins at 0.
        {false, 64, CFilterBypassManagerBase::kInputFade, 64.0f * kStep},
        {false, 500, CFilterBypassManagerBase::kOutputCrossfade, 0.0f},
        // Towards bypass, after the crossfade: the fade falls from 1, then bypass is steady.
        {true, 64, CFilterBypassManagerBase::kInputFade, 1.0f - 64.0f * kStep},
        {true, 500, CFilterBypassManagerBase::kSteady, 0.0f},
    };
    for (const Case& c : cases)
    {
        SetUpManager();
        // Starts in the opposite state and processes a block there, so that the switch begins a
        // ramp.
        m_Manager.SetBypass(!c.toBypass);
        Run(64, 0.5f);
        m_Manager.SetBypass(c.toBypass);
        // Towards active the input fade comes first and the loop does not run. Towards bypass it
        // passes the crossfade.
        while (m_Manager.m_RampState != CFilterBypassManagerBase::kInputFade)
        {
            Run(64, 0.5f);
        }
        // Fading silence gives silence, so the gain moves by count * step in one go. The expected
        // gain is written as one product for that reason, because adding the step sample by sample
        // could round differently.
        Run(c.count, 0.0f, true);
        EXPECT_EQ(m_Manager.m_RampState, c.stateAfter) << c.toBypass << " " << c.count;
        EXPECT_EQ(m_Manager.m_Gain, c.gainAfter) << c.toBypass << " " << c.count;
    }
}

TEST_F(BypassManagerTest, WithoutInputInTheSteadyStates)
{
    // Active: the filter gets the host's context and its answer is returned.
    for (const int32_t tail : {-1, 0})
    {
        SetUpManager();
        m_Filter.SetTail(tail);
        CHostChannels outputs(1, 16, -9.0f);
        CProcessContext context = MakeContext(nullptr, &outputs, 16);
        // The manager returns the filter's own answer, so a filter with a tail is still reported
        // as sounding.
        EXPECT_EQ(m_Manager.ProcessWithoutInput(context), tail < 0);
        EXPECT_EQ(m_Filter.m_Last.outputs, &outputs.Get());
    }

    // Bypassed: the filter runs into the wet buffers, the host gets the dry signal, and the delay lines
    // take in silence.
    for (const int32_t tail : {-1, 0})
    {
        SetUpManager(3);
        m_Filter.SetTail(tail);
        m_Manager.SetBypass(true);
        CHostChannels loud(1, 8, 0.0f);
        for (int32_t k = 0; k < 8; ++k)
        {
            // The values 1 to 8 show which samples the delay lines hand out in the next block.
            loud[0][k] = static_cast<float>(k + 1);
        }
        CHostChannels outputs(1, 8, -9.0f);
        CProcessContext context = MakeContext(&loud, &outputs, 8);
        m_Manager.Process(context);

        context.inputs = nullptr;
        EXPECT_EQ(m_Manager.ProcessWithoutInput(context), tail < 0);
        // Rendering into the wet buffers keeps the filter from writing over the dry signal in the
        // host's outputs.
        EXPECT_EQ(m_Filter.m_Last.outputs, m_Manager.m_WetBuffers);
        // With a latency of 3 the last three samples of the loud block, 6, 7 and 8, are still due.
        // The silence taken in follows them.
        EXPECT_EQ(outputs[0], (std::vector<float>{6, 7, 8, 0, 0, 0, 0, 0}));
    }
}

TEST_F(BypassManagerTest, FilterThatHandlesBypassGetsEveryBlockUnchanged)
{
    m_Filter.m_HandlesBypass = true;
    m_Filter.m_PassThrough = true;
    // The latency of 7 would show as seven leading zeros if the manager applied its own dry delay.
    SetUpManager(7);
    // With a processed block behind it, the switch would start a crossfade for a filter that does
    // not handle bypass itself.
    Run(64, 0.5f);
    m_Manager.SetBypass(true);
    EXPECT_TRUE(m_Filter.IsBypassed());
    CHostChannels inputs(1, 16, 0.25f);
    CHostChannels outputs(1, 16, -9.0f);
    CProcessContext context = MakeContext(&inputs, &outputs, 16);
    m_Manager.Process(context);
    // The same addresses show that the host's streams went straight through, without faded inputs
    // or wet buffers in between.
    EXPECT_EQ(m_Filter.m_Last.inputs, &inputs.Get());
    EXPECT_EQ(m_Filter.m_Last.outputs, &outputs.Get());
    EXPECT_EQ(outputs[0], std::vector<float>(16, 0.25f)) << "no delay, no crossfade";

    m_Filter.SetTail(-1);
    EXPECT_TRUE(m_Manager.ProcessWithoutInput(context));
    EXPECT_EQ(m_Filter.m_Last.outputs, &outputs.Get());
    m_Manager.SetBypass(false);
    EXPECT_FALSE(m_Filter.IsBypassed());
}

TEST_F(BypassManagerTest, WithoutFilterNothingIsTouched)
{
    CFilterBypassManager manager;
    CHostChannels inputs(1, 16, 0.25f);
    CHostChannels outputs(1, 16, -9.0f);
    CProcessContext context = MakeContext(&inputs, &outputs, 16);
    manager.SetBypass(true);
    manager.Process(context);
    // The outputs are left alone, not cleared, so the -9 is still there.
    EXPECT_EQ(outputs[0], std::vector<float>(16, -9.0f));
    EXPECT_FALSE(manager.ProcessWithoutInput(context));
    EXPECT_EQ(outputs[0], std::vector<float>(16, -9.0f));
}

TEST_F(BypassManagerTest, LatencyUpdateAndRampReset)
{
    SetUpManager(1000);
    EXPECT_EQ(m_Manager.GetLatency(), 1000);
    // 1000 samples of latency are more than the 441 of the fade, so the step is 1 / 1000.
    EXPECT_EQ(m_Manager.m_GainStep, 0.001f);
    m_Filter.SetLatency(0);
    // The manager works from the value it stored at Setup, so a change in the filter does not show
    // yet.
    EXPECT_EQ(m_Manager.GetLatency(), 1000);
    // Updates the step together with the latency: at a latency of 0 the fade time decides again.
    m_Manager.UpdateLatency();
    EXPECT_EQ(m_Manager.GetLatency(), 0);
    EXPECT_EQ(m_Manager.m_GainStep, kStep);

    Run(64, 0.5f);
    m_Manager.SetBypass(true);
    Run(64, 0.5f);
    // Drops the ramp and takes the steady state of the present flag, which is bypassed, so the
    // gain is 0 and not 1.
    m_Manager.ResetRamp();
    EXPECT_EQ(m_Manager.m_RampState, CFilterBypassManagerBase::kSteady);
    EXPECT_EQ(m_Manager.m_Gain, 0.0f);
    // Nothing counts as processed any more: the next switch is immediate.
    m_Manager.SetBypass(false);
    EXPECT_EQ(m_Manager.m_RampState, CFilterBypassManagerBase::kSteady);
    EXPECT_EQ(Run(64, 0.5f)[0], 1.0f);
}

// Null inputs are silence with latency 0 too, in every state.
TEST_F(BypassManagerTest, NullInputsAreSilence)
{
    SetUpManager(0);
    CHostChannels outputs(1, 64, -9.0f);
    CProcessContext context = MakeContext(nullptr, &outputs, 64);
    // An active block first, so that the switch to bypass runs its phases.
    m_Manager.Process(context);
    m_Manager.SetBypass(true);
    // Two phases take 14 blocks, so 20 reach the steady state with some to spare.
    for (int block = 0; block < 20; ++block)
    {
        m_Manager.Process(context);
    }
    EXPECT_EQ(m_Manager.m_RampState, CFilterBypassManagerBase::kSteady);
    EXPECT_EQ(outputs[0], std::vector<float>(64, 0.0f));
    m_Manager.SetBypass(false);
    int crossfadeBlocks = 0;
    for (int block = 0; block < 20; ++block)
    {
        // State and gain are read before the block, since processing moves them on and the first
        // sample uses the gain from before.
        const bool crossfade = m_Manager.m_RampState == CFilterBypassManagerBase::kOutputCrossfade;
        const float gain = m_Manager.m_Gain;
        m_Manager.Process(context);
        if (crossfade)
        {
            // A dry signal of zeros under the filter's constant 1: the output is the gain.
            ++crossfadeBlocks;
            EXPECT_EQ(outputs[0][0], gain);
        }
    }
    // Counted so that the check inside the loop cannot pass by not being reached.
    EXPECT_EQ(crossfadeBlocks, 7);
    EXPECT_EQ(m_Manager.m_RampState, CFilterBypassManagerBase::kSteady);
}

TEST_F(BypassManagerTest, BlocksUpToTheMaximumAllocateNothing)
{
    if (!Tests::CAllocationCounter::IsAvailable())
    {
        GTEST_SKIP() << "allocation counting needs a sanitizer build";
    }
    CStubFilter filter(CProcessInfo(1, 2));
    // A latency above 0 brings the delay lines into the measured blocks.
    filter.SetLatency(3);
    filter.SetTail(-1);
    filter.Initialize(kRate, CProcessSetup());
    CFilterBypassManager manager;
    manager.Setup(&filter, kRate, 64);
    manager.SetFadeTime(kFadeTime);
    CHostChannels inputs(1, 64, 0.5f);
    CHostChannels outputs(2, 64);
    CEventList events(2);
    CRecordingMidiTarget host;
    // The target stores one address per list it receives. Room for 64 covers the 40 blocks, so its
    // own growth is not counted against the manager.
    host.m_Collections.reserve(64);
    CProcessContext context = MakeContext(&inputs, &outputs, 0);
    context.midiInput = &events;
    context.midiOutput = &host;

    // Everything above may allocate. From here on only the blocks and the switches between them
    // are measured.
    Tests::CAllocationCounter counter;
    counter.Start();
    const int32_t sizes[] = {64, 37, 1, 64};
    for (int block = 0; block < 40; ++block)
    {
        // Block 0 has been processed by the time block 1 switches to bypass, so a ramp runs. Block
        // 20 switches back to active.
        if (block == 1 || block == 20)
        {
            manager.SetBypass(block == 1);
        }
        context.samplesCount = sizes[block % 4];
        // Every fifth block comes without input. As the sizes repeat every four blocks, this path
        // meets each of them in turn.
        if (block % 5 == 4)
        {
            manager.ProcessWithoutInput(context);
        }
        else
        {
            manager.Process(context);
        }
    }
    EXPECT_EQ(counter.Stop(), 0);
}

} // namespace
