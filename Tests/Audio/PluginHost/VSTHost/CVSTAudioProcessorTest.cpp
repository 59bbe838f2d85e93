/*
 * Checks the VST 2 processor from both sides: what the host gets in its output streams and MIDI
 * target, and which calls the test effect records. A test sets the effect's answers, makes the
 * processor, runs blocks and compares. Inputs are mostly rising ramps, so an output value tells
 * which input sample it came from and whether the effect's gain was applied. The effect's own
 * requests come back through a host callback that the fixture routes to the current processor.
 * Recorded calls pile up until ClearCalls, so tests clear them before the step they measure.
 */
#include "Morvane/Audio/PluginHost/VSTHost/CVSTAudioProcessor.h"

#include "Audio/PluginHost/VSTHost/TestVST2Host.h"
#include "Morvane/Audio/MIDI/CMIDIEvent.h"
#include "Support/AllocationCounter.h"
#include "Support/AudioPluginConformance.h"
#include "Support/FakeAudioPlugin.h"
#include "Support/ManualTimerProvider.h"
#include "Support/SettableTransport.h"
#include "Support/TestAudioStreams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using namespace MvPlatform;
using Audio::DSP::CAudioStream;
using Audio::DSP::CProcessContext;
using Audio::DSP::CProcessSetup;
using Audio::MIDI::CBufferMIDITarget;
using Audio::MIDI::CMIDIEvent;
using Audio::VSTHost::CVSTAudioProcessor;

using CTestTransport = CSettableTransport;

// A MIDI target that counts the lists it is handed.
class CCountingMIDITarget : public CBufferMIDITarget
{
public:
    using CBufferMIDITarget::CBufferMIDITarget;
    bool ReceiveEvents(const Containers::IConstVector<Audio::MIDI::IConstMIDIEvent>& events) override
    {
        // Counts deliveries, not events: two events handed over together add 1. Clear empties the
        // events but leaves this count, so a test resets it by hand.
        ++m_Lists;
        return CBufferMIDITarget::ReceiveEvents(events);
    }
    int m_Lists = 0;
};

CMIDIEvent Event(double time, unsigned char status, unsigned char data1, int length = 3)
{
    CMIDIEvent event;
    event.GetData()[0] = status;
    event.GetData()[1] = data1;
    event.GetData()[2] = 100;
    // Lies past the end of a three-byte message, as does the 100 above it when the length is 2.
    // Both are non-zero so that a test can see whether bytes beyond the length leak through to the
    // effect.
    event.GetData()[3] = 0x7F;
    event.SetLength(length);
    event.SetTime(time);
    return event;
}

class CStreams : public Containers::IVector<Audio::DSP::IAudioStream>
{
public:
    int GetCount() const override { return static_cast<int>(m_Streams.size()); }
    const Audio::DSP::IAudioStream& GetItem(int index) const override { return *m_Streams[static_cast<size_t>(index)]; }
    Audio::DSP::IAudioStream& GetItem(int index) override { return *m_Streams[static_cast<size_t>(index)]; }
    // Held by pointer, so a stream keeps its address when more are added.
    std::vector<std::unique_ptr<CAudioStream>> m_Streams;
};

// Channels of one block: buffers, streams over them (increment 1 unless asked) and the block record.
class CBlock
{
public:
    // With an increment of 2, frame n sits in slot 2n and the buffer is twice as long, as for one
    // channel of an interleaved pair.
    CBlock(int inputs, int outputs, std::int32_t frames, std::int32_t increment = 1)
        : m_Frames(frames), m_Increment(increment)
    {
        for (int c = 0; c < inputs; ++c)
        {
            m_InputBuffers.push_back(std::make_unique<CTestBuffer>(frames * increment, 0.0f));
            m_Inputs.m_Streams.push_back(std::make_unique<CAudioStream>(m_InputBuffers.back()->Stream(frames, 0, increment)));
        }
        for (int c = 0; c < outputs; ++c)
        {
            // Outputs start at -7 rather than 0, so a sample the processor forgets to write cannot
            // pass for silence.
            m_OutputBuffers.push_back(std::make_unique<CTestBuffer>(frames * increment, -7.0f));
            m_Outputs.m_Streams.push_back(std::make_unique<CAudioStream>(m_OutputBuffers.back()->Stream(frames, 0, increment)));
        }
        // No inputs means a null list, not an empty one; the output list is there in either case.
        context.inputs = inputs > 0 ? &m_Inputs : nullptr;
        context.outputs = &m_Outputs;
        context.samplesCount = frames;
    }
    // Input c, sample n (with the stream's increment).
    void SetInput(int c, std::int32_t n, float value) { (*m_InputBuffers[c])[n * m_Increment] = value; }
    // Writes start, start + 1 and so on. Consecutive blocks of 8 that start at 1, 9, 17 and 25
    // therefore form one unbroken ramp, and a delay can be read off as a difference.
    void FillInput(int c, float start)
    {
        for (std::int32_t n = 0; n < m_Frames; ++n)
        {
            SetInput(c, n, start + static_cast<float>(n));
        }
    }
    float Output(int c, std::int32_t n) const { return m_OutputBuffers[c]->Values()[static_cast<size_t>(n * m_Increment)]; }
    std::vector<float> Outputs(int c) const
    {
        std::vector<float> values;
        for (std::int32_t n = 0; n < m_Frames; ++n)
        {
            values.push_back(Output(c, n));
        }
        return values;
    }
    // Restores the -7 marker before a block is used again; otherwise correct values left from the
    // previous run could hide a missing write.
    void ScrubOutputs()
    {
        for (auto& buffer : m_OutputBuffers)
        {
            std::fill(buffer->Data(), buffer->Data() + buffer->Size(), -7.0f);
        }
    }

    CProcessContext context;

private:
    std::int32_t m_Frames;
    std::int32_t m_Increment;
    std::vector<std::unique_ptr<CTestBuffer>> m_InputBuffers;
    std::vector<std::unique_ptr<CTestBuffer>> m_OutputBuffers;
    CStreams m_Inputs;
    CStreams m_Outputs;
};


// The test effect, a processor made over it on demand (after the test set the effect's answers), and
// the host callback routing the processing requests to the processor as the plug-in adapter does.
class CVSTAudioProcessorTest : public ::testing::Test
{
protected:
    CVSTAudioProcessorTest()
    {
        // The lambda reads m_Processor at the time of the request, so it follows whichever
        // processor Make installed last.
        m_Host.SetRoute([this](std::int32_t opcode, std::int32_t index, std::intptr_t, void* ptr, float,
                               std::intptr_t& answer) {
            // Still null while the first processor is being constructed, so requests the effect
            // makes then go back as not handled. On a later Make the previous processor answers
            // until the new one is assigned.
            if (m_Processor == nullptr)
            {
                return false;
            }
            switch (opcode)
            {
            case audioMasterGetTime:
                answer = reinterpret_cast<std::intptr_t>(m_Processor->GetTimeInfo());
                return true;
            case audioMasterProcessEvents:
                // The effect sees 1 or 0, so a refusal by the processor reaches it.
                answer = m_Processor->ReceivePluginMIDI(static_cast<const VstEvents*>(ptr)) ? 1 : 0;
                return true;
            case audioMasterGetBlockSize:
                answer = m_Processor->GetMaxBlockSize();
                return true;
            case audioMasterAutomate:
                // An index without an adapter is skipped, yet the request still counts as handled.
                if (auto* adapter = m_Processor->GetParamsAdapter().GetAdapter(index))
                {
                    adapter->OnAutomate();
                }
                return true;
            default:
                return false;
            }
        });
    }

    AEffect* Effect() { return m_Host.Effect(); }
    MvTestVST2::IControl& Control() { return m_Host.Control(); }

    // Gives a processor on which Init has not been called. Answers that the effect must give
    // during construction have to be set before this.
    CVSTAudioProcessor& Make()
    {
        // When a test calls Make again, the new processor is complete before the old one is
        // destroyed, with both over the same effect. The clearing below therefore removes the
        // calls of both.
        m_Processor =
            std::make_unique<CVSTAudioProcessor>(Effect(), CTestVST2Host::HostCallback(), &m_Timers);
        Control().ClearCalls(Effect());
        return *m_Processor;
    }
    // Also runs Init at 48000 Hz and clears the calls it caused. The default counts of -1 leave
    // the choice of channels to the configuration.
    CVSTAudioProcessor& Make(std::int32_t blockSize, std::int32_t inputs = -1, std::int32_t outputs = -1)
    {
        Make();
        CProcessSetup setup;
        setup.maxBlockSize = blockSize;
        setup.inputsCount = inputs;
        setup.outputsCount = outputs;
        m_Processor->Init(48000.0, setup);
        Control().ClearCalls(Effect());
        return *m_Processor;
    }
    // The frame counts of the recorded processReplacing calls in order, one entry for each call.
    // An empty list means the effect was not run since the last clearing.
    std::vector<std::intptr_t> CallSizes()
    {
        std::vector<std::intptr_t> sizes;
        for (const auto& call : m_Host.Calls(MvTestVST2::kProcessReplacingCall))
        {
            sizes.push_back(call.value);
        }
        return sizes;
    }

    CTestVST2Host m_Host;
    // Carries the delay lines' timer, ticked by hand.
    CManualTimerProvider m_Timers;
    // Declared last so that it is destroyed first: it works on the effect of m_Host and was given
    // m_Timers.
    std::unique_ptr<CVSTAudioProcessor> m_Processor;
};

TEST_F(CVSTAudioProcessorTest, BypassThroughTheDelayLineContinuesTheDelayedInput)
{
    // Set before Make, so that Init already finds the latency when it prepares the lines.
    Control().SetLatency(Effect(), 3);
    CVSTAudioProcessor& processor = Make(8);
    ASSERT_NE(processor.GetBypassChangedEvent(), nullptr);
    CCountingCommand changed;
    processor.GetBypassChangedEvent()->Connect(&changed);
    CBlock block(2, 2, 8);
    block.FillInput(0, 1.0f);
    block.FillInput(1, 101.0f);
    processor.Process(block.context);
    // The effect delays by 3 and halves channel 0: sample 3 is 0.5 × 1 and sample 7 is 0.5 × 5 =
    // 2.5.
    EXPECT_EQ(block.Outputs(0), (std::vector<float>{0, 0, 0, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f}));

    processor.SetBypass(true);
    EXPECT_EQ(changed.m_Count, 1);
    Control().ClearCalls(Effect());
    // Carries the ramp on from 8, the last sample of the block before, so a gap or a repeat would
    // show as a jump.
    block.FillInput(0, 9.0f);
    block.FillInput(1, 109.0f);
    processor.Process(block.context);
    // The input delayed by 3, the last samples of the block before included: no gap.
    EXPECT_EQ(block.Outputs(0), (std::vector<float>{6, 7, 8, 9, 10, 11, 12, 13}));
    // Whole numbers show that the gain of 0.25 was not applied: the signal comes from the delay
    // line, not from the effect.
    EXPECT_EQ(block.Outputs(1), (std::vector<float>{106, 107, 108, 109, 110, 111, 112, 113}));
    EXPECT_TRUE(CallSizes().empty());

    processor.SetBypass(false);
    block.FillInput(0, 17.0f);
    processor.Process(block.context);
    EXPECT_EQ(CallSizes(), (std::vector<std::intptr_t>{8}));
    // Bypassing again picks the delayed signal up where the effect's block left it.
    processor.SetBypass(true);
    block.FillInput(0, 25.0f);
    processor.Process(block.context);
    // 25 - 3 = 22, an input sample of the block the effect processed. The lines must be fed while
    // the effect runs, or stale samples from the earlier bypass would come out here.
    EXPECT_EQ(block.Output(0, 0), 22.0f);
    // On, off and on again, one notification for each change.
    EXPECT_EQ(changed.m_Count, 3);
    // The command is a local, while the processor lives on in the fixture, so the link has to be
    // cut before the test returns.
    processor.GetBypassChangedEvent()->DisconnectAll(&changed);
}

TEST_F(CVSTAudioProcessorTest, BypassContinuesAfterCutBlocksAndSilencesWhatTheLinesDoNotCover)
{
    Control().SetLatency(Effect(), 5);
    // A size of 0 makes the processor work in calls of at most 1024 frames, so the 3000 frames
    // below take three calls and the lines have to be fed across the cuts.
    CVSTAudioProcessor& processor = Make(0);
    CBlock run(2, 2, 3000);
    run.FillInput(0, 1.0f);
    processor.Process(run.context);
    processor.SetBypass(true);
    CBlock bypassed(2, 2, 8);
    bypassed.FillInput(0, 3001.0f);
    processor.Process(bypassed.context);
    // The last five samples of the cut block, then the new ones.
    EXPECT_EQ(bypassed.Outputs(0), (std::vector<float>{2996, 2997, 2998, 2999, 3000, 3001, 3002, 3003}));
    // A mono source reaches one line: the second output is silent, not stale.
    CBlock mono(1, 2, 8);
    mono.FillInput(0, 1.0f);
    processor.Process(mono.context);
    // The outputs began at -7, so zeros prove that the channel was written.
    EXPECT_EQ(mono.Outputs(1), std::vector<float>(8, 0.0f));
}

TEST_F(CVSTAudioProcessorTest, BypassFollowsALatencyChangeAndTheLinesAnInitAdds)
{
    Control().SetLatency(Effect(), 3);
    CVSTAudioProcessor& processor = Make(8);
    CBlock block(2, 2, 8);
    block.FillInput(0, 1.0f);
    processor.Process(block.context);
    // A latency reported between blocks reaches the lines without an Init.
    Control().SetLatency(Effect(), 2);
    processor.SetBypass(true);
    block.FillInput(0, 9.0f);
    processor.Process(block.context);
    // 9 - 2 = 7. Had the lines kept the old latency of 3, the block would begin with 6.
    EXPECT_EQ(block.Outputs(0), (std::vector<float>{7, 8, 9, 10, 11, 12, 13, 14}));

    // Lines that an Init adds for new channels take the latency too, not a delay of 0.
    processor.SetBypass(false);
    // Takes effect for processing at the Init that follows, which has to extend the lines from two
    // channels to four.
    Control().SetChannels(Effect(), 4, 4);
    processor.Init(48000.0, CProcessSetup{.maxBlockSize = 8});
    CBlock wide(4, 4, 8);
    for (int c = 0; c < 4; ++c)
    {
        // Ramps 100 apart keep the channels distinguishable: channel 2 starts at 201, so a swapped
        // line would be off by at least 100.
        wide.FillInput(c, 100.0f * c + 1.0f);
    }
    processor.Process(wide.context);
    processor.SetBypass(true);
    for (int c = 0; c < 4; ++c)
    {
        wide.FillInput(c, 100.0f * c + 9.0f);
    }
    processor.Process(wide.context);
    for (int c = 0; c < 4; ++c)
    {
        // The second block starts at 100c + 9, less the latency of 2 gives 100c + 7; a new line
        // with no delay would give 100c + 9.
        EXPECT_EQ(wide.Output(c, 0), 100.0f * c + 7.0f) << c;
        EXPECT_EQ(wide.Output(c, 7), 100.0f * c + 14.0f) << c;
    }
}

TEST_F(CVSTAudioProcessorTest, BypassReachesALatencyThatOutgrewTheLinesWhileTheEffectRan)
{
    Control().SetLatency(Effect(), 64);
    CVSTAudioProcessor& processor = Make(256);
    CBlock block(2, 2, 256);
    block.FillInput(0, 1.0f);
    processor.Process(block.context);
    // The block after the change asks for longer lines; the timer makes them and the next block takes
    // them, with what the old ones held.
    Control().SetLatency(Effect(), 200);
    block.FillInput(0, 257.0f);
    processor.Process(block.context);
    // The order matters: the block before this tick makes the request, and the block after it
    // picks the new lines up. Without the tick the longer lines would not exist when the bypass
    // starts.
    m_Timers.TickAll();
    block.FillInput(0, 513.0f);
    processor.Process(block.context);
    processor.SetBypass(true);
    block.FillInput(0, 769.0f);
    processor.Process(block.context);
    std::vector<float> delayed;
    for (int n = 0; n < 256; ++n)
    {
        // 769 - 200 = 569. The first 200 samples, 569 to 768, come from the last block the effect
        // processed, and the remaining 56 from the bypassed block itself.
        delayed.push_back(569.0f + static_cast<float>(n));
    }
    EXPECT_EQ(block.Outputs(0), delayed);
}

TEST_F(CVSTAudioProcessorTest, AnEffectThatBypassesItselfIsToldAndKeepsRunning)
{
    // A positive answer to "bypass" selects the other mode: SetBypass is passed on to the effect
    // and the delay lines stay out of it.
    Control().SetCanDo(Effect(), "bypass", 1);
    CVSTAudioProcessor& processor = Make(8);
    // Null in this mode, so a caller must test the pointer before connecting to it.
    EXPECT_EQ(processor.GetBypassChangedEvent(), nullptr);
    processor.SetBypass(true);
    ASSERT_EQ(m_Host.Calls(effSetBypass).size(), 1u);
    EXPECT_EQ(m_Host.Calls(effSetBypass)[0].value, 1);
    EXPECT_TRUE(processor.GetBypass());
    CBlock block(2, 2, 8);
    processor.Process(block.context);
    // The effect is still called while bypassed, because it has to produce the bypassed signal
    // itself.
    EXPECT_EQ(CallSizes(), (std::vector<std::intptr_t>{8}));
    processor.SetBypass(false);
    EXPECT_EQ(m_Host.Calls(effSetBypass).back().value, 0);
}

TEST_F(CVSTAudioProcessorTest, TailAnswersBecomeSampleCounts)
{
    CVSTAudioProcessor& processor = Make();
    // In VST 2 an answer of 0 means that the effect does not tell, which becomes -1, and 1 means
    // no tail, which becomes 0. Larger answers are taken as sample counts.
    const std::pair<std::intptr_t, std::int32_t> cases[] = {{0, -1}, {1, 0}, {4410, 4410}};
    for (const auto& [answer, samples] : cases)
    {
        Control().SetTailAnswer(Effect(), answer);
        EXPECT_EQ(processor.GetTailSamples(), samples) << answer;
    }
    // The latency is asked of the effect when needed; no Init has run in this test.
    Control().SetLatency(Effect(), 17);
    EXPECT_EQ(processor.GetLatencySamples(), 17);
}

TEST_F(CVSTAudioProcessorTest, InputsAreRoutedToContiguousBuffers)
{
    Control().SetLatency(Effect(), 0);
    CVSTAudioProcessor& processor = Make(4);
    // One stream feeds both inputs.
    CBlock mono(1, 2, 4);
    mono.FillInput(0, 1.0f);
    processor.Process(mono.context);
    // Both outputs derive from the one ramp 1 to 4, scaled by 0.5 on channel 0 and by 0.25 on
    // channel 1.
    EXPECT_EQ(mono.Outputs(0), (std::vector<float>{0.5f, 1.0f, 1.5f, 2.0f}));
    EXPECT_EQ(mono.Outputs(1), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));

    // Interleaved streams go through the scratch buffers and back, and their other samples stay.
    CBlock interleaved(2, 2, 4, 2);
    interleaved.FillInput(0, 1.0f);
    interleaved.FillInput(1, 4.0f);
    processor.Process(interleaved.context);
    EXPECT_EQ(interleaved.Outputs(0), (std::vector<float>{0.5f, 1.0f, 1.5f, 2.0f}));
    // Input 1 is the ramp 4 to 7 times 0.25. A copy that ignored the increment would pick up the
    // unused slots between the samples.
    EXPECT_EQ(interleaved.Outputs(1), (std::vector<float>{1.0f, 1.25f, 1.5f, 1.75f}));

    // No input list: the effect hears silence.
    CBlock silent(0, 2, 4);
    processor.Process(silent.context);
    EXPECT_EQ(silent.Outputs(0), (std::vector<float>(4, 0.0f)));
    EXPECT_EQ(silent.Outputs(1), (std::vector<float>(4, 0.0f)));
}

TEST_F(CVSTAudioProcessorTest, BlockSizeZeroAnnounces1024AndCutsLongBlocks)
{
    CVSTAudioProcessor& processor = Make();
    processor.Init(48000.0, CProcessSetup{.maxBlockSize = 0});
    ASSERT_EQ(m_Host.Calls(effSetBlockSize).size(), 1u);
    EXPECT_EQ(m_Host.Calls(effSetBlockSize)[0].value, 1024);
    // The same number answers the effect when it asks the host for the block size, so it agrees
    // with the size announced.
    EXPECT_EQ(processor.GetMaxBlockSize(), 1024);
    Control().ClearCalls(Effect());
    Control().SetLatency(Effect(), 0);
    CBlock block(2, 2, 3000);
    block.FillInput(0, 0.0f);
    processor.Process(block.context);
    // 3000 = 1024 + 1024 + 952.
    EXPECT_EQ(CallSizes(), (std::vector<std::intptr_t>{1024, 1024, 952}));
    // The pointers advanced with each call.
    EXPECT_EQ(block.Output(0, 2999), 0.5f * 2999.0f);
    // The first sample of the second call, 0.5 × 1024. If the output pointer stayed at the start
    // of the block, this sample would still hold -7.
    EXPECT_EQ(block.Output(0, 1024), 512.0f);
}

TEST_F(CVSTAudioProcessorTest, InitSuspendsSetsUpAndResumes)
{
    CVSTAudioProcessor& processor = Make();
    processor.Init(44100.0, CProcessSetup{.maxBlockSize = 256});
    // A new effect is not running yet, so the first Init has nothing to suspend and switches it on
    // at the end.
    const std::vector<std::int32_t> first = {effSetSampleRate, effSetBlockSize, effSetSpeakerArrangement, effMainsChanged};
    EXPECT_EQ(m_Host.Opcodes(), first);
    Control().ClearCalls(Effect());
    processor.Init(48000.0, CProcessSetup{.maxBlockSize = 512});
    // The second Init finds the effect running and switches it off first, since rate, block size
    // and arrangement may be changed only while it is suspended.
    const std::vector<std::int32_t> again = {effMainsChanged, effSetSampleRate, effSetBlockSize,
                                             effSetSpeakerArrangement, effMainsChanged};
    EXPECT_EQ(m_Host.Opcodes(), again);
    const auto mains = m_Host.Calls(effMainsChanged);
    EXPECT_EQ(mains.front().value, 0);
    EXPECT_EQ(mains.back().value, 1);
    EXPECT_EQ(m_Host.Calls(effSetSampleRate)[0].opt, 48000.0f);
    EXPECT_EQ(m_Host.Calls(effSetBlockSize)[0].value, 512);
    EXPECT_EQ(processor.GetSampleRate(), 48000.0);
    // Start and Stop only on a change of state.
    processor.Start();
    processor.Stop();
    processor.Stop();
    EXPECT_EQ(m_Host.Calls(effMainsChanged).size(), 3u);
}

TEST_F(CVSTAudioProcessorTest, SpeakerArrangementsFollowTheChannelCounts)
{
    struct CCase
    {
        int effectChannels;
        std::int32_t requested;
        VstInt32 type;
        VstInt32 channels;
    };
    // A request is capped at what the effect has: 8 channels asked of 6 give 6. Counts of 0, 1 and
    // 2 have named arrangements, while the larger ones here go out as user defined.
    const CCase cases[] = {
        {2, 2, kSpeakerArrStereo, 2},       {2, 1, kSpeakerArrMono, 1},
        {2, 0, kSpeakerArrEmpty, 0},        {6, 6, kSpeakerArrUserDefined, 6},
        {10, 10, kSpeakerArrUserDefined, 10}, {6, 8, kSpeakerArrUserDefined, 6},
        // The usual request, "those of the configuration", asks for every channel of the effect.
        {2, -1, kSpeakerArrStereo, 2},
    };
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.effectChannels) + " " + std::to_string(test.requested));
        // Before Make, because the arrangement is negotiated in its Init.
        Control().SetChannels(Effect(), test.effectChannels, test.effectChannels);
        CVSTAudioProcessor& processor = Make(64, test.requested, test.requested);
        for (bool output : {false, true})
        {
            // For 10 channels the record is 8 + 112 × 10 = 1128 bytes; for 2 it is still 8 + 112 ×
            // 8 = 904, as it holds at least eight speakers.
            const MvTestVST2::CArrangement arrangement = Control().GetArrangement(Effect(), output);
            EXPECT_EQ(arrangement.type, test.type);
            EXPECT_EQ(arrangement.numChannels, test.channels);
            // The effect read the whole record (8 + 112 * max(n, 8) bytes) and found it cleared.
            EXPECT_TRUE(arrangement.cleared);
        }
        EXPECT_EQ(processor.GetCurrentIOConfiguration().GetInputs().GetCount(), test.channels);
        EXPECT_EQ(processor.GetCurrentIOConfiguration().GetOutputs().GetCount(), test.channels);
        // The process information keeps describing what the effect offers, whatever the host asked
        // for; the current configuration above is what was agreed.
        EXPECT_EQ(processor.GetProcessInfo().GetInputs().GetCount(), test.effectChannels);
    }
}

TEST_F(CVSTAudioProcessorTest, ARefusedArrangementKeepsTheMainConfiguration)
{
    // An answer of 0 refuses the one channel requested below, so both sides stay at the effect's
    // own two channels.
    Control().SetArrangementAnswer(Effect(), 0);
    CVSTAudioProcessor& processor = Make(64, 1, 1);
    EXPECT_EQ(processor.GetCurrentIOConfiguration().GetInputs().GetCount(), 2);
    EXPECT_EQ(processor.GetCurrentIOConfiguration().GetOutputs().GetCount(), 2);
    // The channels carry the effect's pin labels.
    EXPECT_STREQ(processor.GetProcessInfo().GetInputs().GetItem(1).GetName(), "In 2");
    EXPECT_STREQ(processor.GetCurrentIOConfiguration().GetOutputs().GetItem(0).GetName(), "Out 1");
}

TEST_F(CVSTAudioProcessorTest, TimeInformationFollowsTheTransportOnceAsked)
{
    CVSTAudioProcessor& processor = Make(16);
    CTestTransport transport;
    transport.position = 4800;
    CBlock block(2, 2, 16);
    block.context.transportInfo = &transport;
    // Nobody has asked for the time yet, so this block leaves the record at its defaults even
    // though the transport stands at 4800.
    processor.Process(block.context);
    const VstTimeInfo& reset = *processor.GetTimeInfo();
    EXPECT_EQ(reset.tempo, 100.0);
    EXPECT_EQ(reset.timeSigNumerator, 4);
    EXPECT_EQ(reset.timeSigDenominator, 4);
    EXPECT_EQ(reset.samplePos, 0.0);
    // Tempo and signature hold usable defaults but are not flagged as valid, so an effect can tell
    // them from real values.
    EXPECT_EQ(reset.flags, kVstNanosValid | kVstPpqPosValid | kVstBarsValid);

    // GetTimeInfo was the effect's first request: from the next block on the record follows.
    transport.playing = true;
    transport.ppq = 2.5;
    transport.frameRate = 3;
    transport.smpteOffset = 1.5;
    processor.Process(block.context);
    // Refers to the processor's own record, not to a copy: the later checks read fresh values
    // through it after each Process.
    const VstTimeInfo& time = *processor.GetTimeInfo();
    EXPECT_EQ(time.samplePos, 4800.0);
    EXPECT_EQ(time.sampleRate, 48000.0);
    EXPECT_EQ(time.tempo, 120.0);
    EXPECT_EQ(time.timeSigNumerator, 3);
    EXPECT_EQ(time.timeSigDenominator, 8);
    EXPECT_EQ(time.ppqPos, 2.5);
    EXPECT_EQ(time.smpteFrameRate, kVstSmpte2997fps);
    // VST 2 counts the SMPTE offset in 1/80 of a frame, so 1.5 becomes 1.5 × 80 = 120.
    EXPECT_EQ(time.smpteOffset, 120);
    const VstInt32 valid = kVstNanosValid | kVstPpqPosValid | kVstBarsValid | kVstTempoValid | kVstTimeSigValid |
                           kVstSmpteValid | kVstTransportPlaying;
    // The transport went from stopped to playing in this block. The changed flag marks that one
    // block and is gone in the next, where nothing changed.
    EXPECT_EQ(time.flags, valid | kVstTransportChanged);
    processor.Process(block.context);
    EXPECT_EQ(processor.GetTimeInfo()->flags, valid);

    // Loops, a zero tempo and signature, and the frame-rate table.
    transport.looping = true;
    transport.loopStart = 1.0;
    transport.loopEnd = 5.0;
    transport.tempo = 0.0;
    transport.numerator = 0;
    processor.Process(block.context);
    // A tempo or numerator of 0 is replaced by the default instead of being passed on, as an
    // effect may divide by it, and the valid flags are dropped.
    EXPECT_EQ(time.tempo, 100.0);
    EXPECT_EQ(time.timeSigNumerator, 4);
    EXPECT_EQ(time.flags & (kVstTempoValid | kVstTimeSigValid), 0);
    EXPECT_EQ(time.flags & (kVstTransportCycleActive | kVstCyclePosValid), kVstTransportCycleActive | kVstCyclePosValid);
    EXPECT_EQ(time.cycleEndPos, 5.0);
    // Indexed by the transport's code, with the VST 2 rate as the value; the mapping is not
    // monotonic, as codes 4 and 5 give 4 and 3.
    const VstInt32 rates[] = {0, 0, 1, 2, 4, 3, 5, 10, 11, 12, 13};
    for (int code = 0; code <= 10; ++code)
    {
        transport.frameRate = code;
        processor.Process(block.context);
        EXPECT_EQ(time.smpteFrameRate, rates[code]) << code;
        // Codes 0 and 1 both give rate 0, so the valid flag is what separates "no rate" from the
        // first real one.
        EXPECT_EQ((time.flags & kVstSmpteValid) != 0, code != 0) << code;
    }
    // The effect asking by itself, inside processing, gets the refreshed record.
    Control().SetAskTime(Effect(), true);
    transport.position = 9600;
    processor.Process(block.context);
    ASSERT_NE(Control().GetLastTime(Effect()), nullptr);
    EXPECT_EQ(Control().GetLastTime(Effect())->samplePos, 9600.0);
}

TEST_F(CVSTAudioProcessorTest, AnEffectThatWantsTimeGetsItFromTheFirstBlock)
{
    // With this answer the record follows the transport without a request before it; in the test
    // above, the first block left the position at 0.
    Control().SetCanDo(Effect(), "receiveTimeInfo", 1);
    CVSTAudioProcessor& processor = Make(16);
    CTestTransport transport;
    transport.position = 480;
    CBlock block(2, 2, 16);
    block.context.transportInfo = &transport;
    processor.Process(block.context);
    EXPECT_EQ(processor.GetTimeInfo()->samplePos, 480.0);
}

TEST_F(CVSTAudioProcessorTest, MidiEventsReachTheEffectInsideTheirCall)
{
    CVSTAudioProcessor& processor = Make(0);
    CBufferMIDITarget input(4096);
    // Times are cut down to whole samples, 12.7 to 12. The range must be checked before that: -0.5
    // would otherwise become 0 and slip into the block. Time 3000 is already outside, as the last
    // sample is 2999.
    input.ReceiveEvent(Event(12.7, 0x90, 60));
    input.ReceiveEvent(Event(-0.5, 0x90, 61));                                    // before the block
    input.ReceiveEvent(Event(3000.0, 0x90, 62));                                  // after it
    input.ReceiveEvent(Event(std::numeric_limits<double>::quiet_NaN(), 0x90, 63)); // no time at all
    input.ReceiveEvent(Event(1030.2, 0xC0, 5, 2));                                // in the second call
    CBlock block(2, 2, 3000);
    block.context.midiInput = &input.GetEvents();
    processor.Process(block.context);
    ASSERT_EQ(Control().GetReceivedCount(Effect()), 2);
    const auto& first = Control().GetReceived(Effect(), 0);
    EXPECT_EQ(first.event.deltaFrames, 12);
    EXPECT_EQ(first.event.type, kVstMidiType);
    EXPECT_EQ(first.event.byteSize, 32);
    EXPECT_EQ(static_cast<unsigned char>(first.event.midiData[1]), 60);
    // The input held 0x7F here, beyond the three bytes of the message, so the fourth byte must
    // have been cleared.
    EXPECT_EQ(first.event.midiData[3], 0);
    const auto& second = Control().GetReceived(Effect(), 1);
    // Relative to its own call, whose events it came with; the bytes past its length are zero.
    EXPECT_EQ(second.event.deltaFrames, 6);
    // VST 2 stores the bytes as char, which may be signed, so a status byte compares correctly
    // only after the cast.
    EXPECT_EQ(static_cast<unsigned char>(second.event.midiData[0]), 0xC0);
    EXPECT_EQ(second.event.midiData[2], 0);
    const std::vector<std::int32_t> order = m_Host.Opcodes();
    // Events go to the effect just before the call they belong to. The third call has none, so no
    // empty list is sent for it.
    const std::vector<std::int32_t> expected = {effProcessEvents, MvTestVST2::kProcessReplacingCall, effProcessEvents,
                                                MvTestVST2::kProcessReplacingCall, MvTestVST2::kProcessReplacingCall};
    EXPECT_EQ(order, expected);
}

TEST_F(CVSTAudioProcessorTest, AtMost2048EventsGoToTheEffect)
{
    CVSTAudioProcessor& processor = Make(64);
    // Makes the effect keep its events instead of echoing them, so this test looks at the input
    // direction alone.
    Control().SetHoldEcho(Effect(), true);
    CBufferMIDITarget input(3000);
    for (int i = 0; i < 2100; ++i)
    {
        input.ReceiveEvent(Event(i % 64, 0x90, static_cast<unsigned char>(i % 128)));
    }
    CBlock block(2, 2, 64);
    block.context.midiInput = &input.GetEvents();
    processor.Process(block.context);
    ASSERT_EQ(m_Host.Calls(effProcessEvents).size(), 1u);
    EXPECT_EQ(Control().GetReceivedCount(Effect()), 2048);
    // The last event taken is number 2047, whose data byte is 2047 % 128 = 127: the first 2048 are
    // kept in order and the remaining 52 are dropped.
    EXPECT_EQ(static_cast<unsigned char>(Control().GetReceived(Effect(), 2047).event.midiData[1]), 2047 % 128);
}

TEST_F(CVSTAudioProcessorTest, MidiFromTheEffectJoinsTheBlockOrWaitsForTheNext)
{
    CVSTAudioProcessor& processor = Make(16);
    CBufferMIDITarget input(16);
    input.ReceiveEvent(Event(2.0, 0x90, 64));
    CCountingMIDITarget output(4096);
    CBlock block(2, 2, 16);
    block.context.midiInput = &input.GetEvents();
    block.context.midiOutput = &output;
    // Echoed inside processReplacing: the block's own output.
    processor.Process(block.context);
    ASSERT_EQ(output.GetCount(), 1);
    EXPECT_EQ(output.GetEvents().GetItem(0).GetData()[1], 64);
    EXPECT_EQ(output.GetEvents().GetItem(0).GetTime(), 2.0);

    // Echoed between blocks: buffered, then handed on as one list.
    Control().SetHoldEcho(Effect(), true);
    block.context.midiOutput = nullptr;
    processor.Process(block.context);
    processor.Process(block.context);
    // The answer is what the effect got from the host callback: 1 for accepted.
    EXPECT_EQ(Control().EchoHeldEvents(Effect()), 1);
    output.Clear();
    output.m_Lists = 0;
    block.context.midiInput = nullptr;
    block.context.midiOutput = &output;
    processor.Process(block.context);
    EXPECT_EQ(output.m_Lists, 1);
    // One event from each of the two blocks, delivered together; the block that delivers them has
    // no input of its own.
    EXPECT_EQ(output.GetCount(), 2);

    // A full buffer refuses, and the effect hears it.
    block.context.midiOutput = nullptr;
    block.context.midiInput = &input.GetEvents();
    // Each block leaves one more event with the effect. With no MIDI output set, nothing drains
    // the buffer, so the echo after the loop fills it exactly and the single event after that no
    // longer fits.
    for (int i = 0; i < CVSTAudioProcessor::kMaxEvents; ++i)
    {
        processor.Process(block.context);
    }
    EXPECT_EQ(Control().EchoHeldEvents(Effect()), 1);
    processor.Process(block.context);
    EXPECT_EQ(Control().EchoHeldEvents(Effect()), 0);
    // A missing list is refused in the same way as a full buffer.
    EXPECT_FALSE(processor.ReceivePluginMIDI(nullptr));
}

TEST_F(CVSTAudioProcessorTest, MidiFromTheEffectGoesOutWithinItsBlock)
{
    // The effect echoes each event shifted by the test's frames, from inside the call that brought it:
    // its time counts from that call, which for a cut block may start past the block's start, and
    // never leaves the block.
    struct CCase
    {
        std::int32_t shift;
        double time;
        double expected;
    };
    // Time 1030 reaches the effect as frame 6 of the second call, so the start of that call, 1024,
    // has to be added back: with a shift of -500 that gives 6 - 500 + 1024 = 530. Results outside
    // the block are moved to its first or last sample, such as 2990 + 12 = 3002 to 2999.
    const CCase cases[] = {{0, 1030.0, 1030.0},
                           {7047, 10.0, 2999.0},
                           {-500, 1030.0, 530.0},
                           {-5000, 1030.0, 0.0},
                           {12, 2990.0, 2999.0}};
    CVSTAudioProcessor& processor = Make(0);
    CBufferMIDITarget output(16);
    for (const CCase& c : cases)
    {
        Control().SetEchoShift(Effect(), c.shift);
        CBufferMIDITarget input(16);
        input.ReceiveEvent(Event(c.time, 0x90, 64));
        CBlock block(2, 2, 3000);
        block.context.midiInput = &input.GetEvents();
        block.context.midiOutput = &output;
        // The target is shared by the cases, so it is emptied before each count.
        output.Clear();
        processor.Process(block.context);
        ASSERT_EQ(output.GetCount(), 1) << c.shift << " " << c.time;
        EXPECT_EQ(output.GetEvents().GetItem(0).GetTime(), c.expected) << c.shift << " " << c.time;
    }

    // Sent between blocks, with any time: within the next block that takes it.
    Control().SetEchoShift(Effect(), 7047);
    Control().SetHoldEcho(Effect(), true);
    CBufferMIDITarget input(16);
    input.ReceiveEvent(Event(3.0, 0x90, 64));
    CBlock block(2, 2, 256);
    block.context.midiInput = &input.GetEvents();
    processor.Process(block.context);
    EXPECT_EQ(Control().EchoHeldEvents(Effect()), 1);
    block.context.midiInput = nullptr;
    block.context.midiOutput = &output;
    output.Clear();
    processor.Process(block.context);
    ASSERT_EQ(output.GetCount(), 1);
    // 3 + 7047 = 7050 lies far past the block, so the event lands on its last sample, 255.
    EXPECT_EQ(output.GetEvents().GetItem(0).GetTime(), 255.0);
}

TEST_F(CVSTAudioProcessorTest, EveryOutputIsWrittenInEveryBlock)
{
    Control().SetLatency(Effect(), 0);
    CVSTAudioProcessor& processor = Make(8);
    // More host outputs than effect outputs.
    CBlock block(4, 4, 8);
    for (int c = 0; c < 4; ++c)
    {
        block.FillInput(c, 1.0f);
    }
    processor.Process(block.context);
    // The input at frame 1 is 2, so the effect gives 0.5 × 2 = 1, while outputs 2 and 3 have no
    // effect channel and must be filled with zeros.
    EXPECT_EQ(block.Output(0, 1), 1.0f);
    EXPECT_EQ(block.Outputs(2), std::vector<float>(8, 0.0f));
    EXPECT_EQ(block.Outputs(3), std::vector<float>(8, 0.0f));

    // Bypassed through the delay line, which covers two channels.
    block.ScrubOutputs();
    processor.SetBypass(true);
    processor.Process(block.context);
    // The same input without the gain, and with a latency of 0 also without a shift.
    EXPECT_EQ(block.Output(0, 1), 2.0f);
    EXPECT_EQ(block.Outputs(2), std::vector<float>(8, 0.0f));
    processor.SetBypass(false);

    // The effect grew its channels: nothing goes to it until the next Init, and the block is silent.
    Control().SetChannels(Effect(), 4, 4);
    block.ScrubOutputs();
    // Leaves the list of calls empty, so the checks below count from the growth on: none before
    // the Init and one after it.
    Control().ClearCalls(Effect());
    processor.Process(block.context);
    EXPECT_TRUE(CallSizes().empty());
    for (int c = 0; c < 4; ++c)
    {
        EXPECT_EQ(block.Outputs(c), std::vector<float>(8, 0.0f)) << c;
    }
    processor.Init(48000.0, CProcessSetup{.maxBlockSize = 8});
    block.ScrubOutputs();
    processor.Process(block.context);
    EXPECT_EQ(CallSizes().size(), 1u);
    EXPECT_EQ(block.Output(2, 1), 1.0f);
    // In the test effect the gains repeat in pairs: channel 2 is scaled by 0.5 and channel 3 by
    // 0.25, here applied to the input 2.
    EXPECT_EQ(block.Output(3, 1), 0.5f);
    // Shrinking needs no Init.
    Control().SetChannels(Effect(), 2, 2);
    block.ScrubOutputs();
    processor.Process(block.context);
    EXPECT_EQ(block.Output(1, 1), 0.5f);
    EXPECT_EQ(block.Outputs(3), std::vector<float>(8, 0.0f));
}

// The test effect writes its input times its gain (parameter 0 on channel 0, parameter 1 on channel 1,
// 0.5 and 0.25 at first), so a value put into the input comes out of the effect scaled.
TEST_F(CVSTAudioProcessorTest, ABlockWithNonFiniteOutputGoesOutSilentAndIsReportedOnce)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* name;
        std::int32_t blockSize;
        std::int32_t frames;
        std::int32_t increment;
        int channel;
        std::int32_t position;
        float value;
    } cases[] = {
        {"NaN in the last sample of a call", 64, 64, 1, 0, 63, std::numeric_limits<float>::quiet_NaN()},
        {"infinity after the vector part", 64, 67, 1, 1, 65, kInfinity},
        {"infinity in the second of cut calls", 16, 40, 1, 1, 20, kInfinity},
        {"minus infinity in the four-sample part of the last call", 16, 40, 1, 0, 37, -kInfinity},
        {"NaN through the scratch buffers", 8, 8, 2, 1, 0, std::numeric_limits<float>::signaling_NaN()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Control().SetLatency(Effect(), 0);
        // A new processor for each case, since the report is given once by each.
        CVSTAudioProcessor& processor = Make(c.blockSize);
        processor.SetChecksOutput(true);
        CBlock block(2, 2, c.frames, c.increment);
        block.FillInput(0, 1.0f);
        block.FillInput(1, 1.0f);
        processor.Process(block.context);
        // A clean block first, to show that the check does not fire on ordinary output.
        EXPECT_FALSE(processor.TakeNonFiniteOutputReport());

        block.SetInput(c.channel, c.position, c.value);
        processor.Process(block.context);
        // Both channels go silent over the full block, although a single sample of one channel was
        // bad.
        EXPECT_EQ(block.Outputs(0), std::vector<float>(static_cast<size_t>(c.frames), 0.0f));
        EXPECT_EQ(block.Outputs(1), std::vector<float>(static_cast<size_t>(c.frames), 0.0f));
        EXPECT_TRUE(processor.TakeNonFiniteOutputReport());

        // The next clean block is heard again; the report was given once, however many blocks follow.
        processor.Process(block.context);
        // Puts back what the ramp had there, 1 + position.
        block.SetInput(c.channel, c.position, 1.0f + static_cast<float>(c.position));
        processor.Process(block.context);
        EXPECT_EQ(block.Output(0, 2), 1.5f);
        EXPECT_EQ(block.Output(1, 2), 0.75f);
        EXPECT_FALSE(processor.TakeNonFiniteOutputReport());
    }
}

// Our own effects' output is not looked at: what they write is what the block gets.
TEST_F(CVSTAudioProcessorTest, AnUncheckedEffectsOutputIsPassedAsWritten)
{
    Control().SetLatency(Effect(), 0);
    // The output check is left at its default, which is off.
    CVSTAudioProcessor& processor = Make(16);
    CBlock block(2, 2, 16);
    block.FillInput(0, 1.0f);
    block.SetInput(0, 3, std::numeric_limits<float>::infinity());
    processor.Process(block.context);
    // Half of infinity is still infinity, and it arrives in the host's buffer instead of a silent
    // block.
    EXPECT_EQ(block.Output(0, 3), std::numeric_limits<float>::infinity());
    EXPECT_EQ(block.Output(0, 2), 1.5f);
    EXPECT_FALSE(processor.TakeNonFiniteOutputReport());
}

TEST_F(CVSTAudioProcessorTest, ExtremeFiniteOutputPassesUnchanged)
{
    Control().SetLatency(Effect(), 0);
    CVSTAudioProcessor& processor = Make(16);
    processor.SetChecksOutput(true);
    // Gain 1: every value comes out bit for bit.
    processor.SetParameter(0, 1.0);
    CBlock block(2, 2, 16);
    // The largest floats are finite, and the denormal values and the negative zero are easily lost
    // when a check alters or flushes what it looks at.
    const float values[] = {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(), -0.0f, -1e-40f, 0.0f};
    for (std::int32_t n = 0; n < 16; ++n)
    {
        block.SetInput(0, n, values[n % std::size(values)]);
    }
    processor.Process(block.context);
    for (std::int32_t n = 0; n < 16; ++n)
    {
        const float expected = values[n % std::size(values)];
        // Compares bits, because -0 and 0 are equal as numbers. Outputs returns a temporary
        // vector, whose data is read before the expression ends.
        EXPECT_EQ(std::memcmp(&expected, &block.Outputs(0)[static_cast<size_t>(n)], sizeof(float)), 0) << n;
    }
    EXPECT_FALSE(processor.TakeNonFiniteOutputReport());
}

TEST_F(CVSTAudioProcessorTest, SetParameterWritesTheEffectWithoutNotifying)
{
    CVSTAudioProcessor& processor = Make();
    CCountingCommand changed;
    processor.GetParameters().GetItem(0).GetValueChangedEvent().Connect(&changed);
    processor.SetParameter(0, 0.5);
    processor.SetParameter(0, 0.75);
    // The effect has three parameters, 0 to 2, so index 3 is out of range and has to be ignored.
    processor.SetParameter(3, 0.75);
    EXPECT_FLOAT_EQ(Effect()->getParameter(Effect(), 0), 0.75f);
    // The event stays quiet for values written through the processor, so a host that sets a value
    // does not hear its own change back.
    EXPECT_EQ(changed.m_Count, 0);
    EXPECT_EQ(processor.GetConstParameters().GetCount(), 3);
    // Both lists hand out the same parameter objects, not copies.
    EXPECT_EQ(&processor.GetConstParameters().GetItem(2), &processor.GetParameters().GetItem(2));
    processor.GetParameters().GetItem(0).GetValueChangedEvent().DisconnectAll(&changed);
}

TEST_F(CVSTAudioProcessorTest, PassesThePluginConformanceChecks)
{
    // The two bypass modes take different paths, the delay lines or the effect itself, so the
    // shared checks run once for each, with a new processor.
    for (bool selfBypassing : {false, true})
    {
        SCOPED_TRACE(selfBypassing);
        Control().SetCanDo(Effect(), "bypass", selfBypassing ? 1 : 0);
        TProcessorPlugin<CVSTAudioProcessor> plugin(Make());
        CheckAudioPluginConformance(plugin, 48000.0, 256);
    }
}

TEST_F(CVSTAudioProcessorTest, ProcessAllocatesNothing)
{
    if (!CAllocationCounter::IsAvailable())
    {
        GTEST_SKIP() << "allocation hooks need the sanitizer build";
    }
    // A size of 0 cuts the 2000 frames into 1024 and 976, and the event at 1500 falls into the
    // second call, so the cutting paths are measured too.
    CVSTAudioProcessor& processor = Make(0);
    processor.SetChecksOutput(true);
    // Makes the effect call back for the time from inside processing, which brings that path into
    // the measurement.
    Control().SetAskTime(Effect(), true);
    CTestTransport transport;
    transport.playing = true;
    CBufferMIDITarget input(64);
    input.ReceiveEvent(Event(1.0, 0x90, 60));
    input.ReceiveEvent(Event(1500.0, 0x80, 60));
    CBufferMIDITarget output(4096);
    CBlock block(2, 3, 2000);
    block.context.midiInput = &input.GetEvents();
    block.context.midiOutput = &output;
    block.context.transportInfo = &transport;
    // Runs before counting starts, so that memory taken once on first use is not charged to the
    // steady state.
    processor.Process(block.context);

    CAllocationCounter counter;
    counter.Start();
    processor.Process(block.context);
    processor.SetBypass(true);
    processor.Process(block.context);
    processor.SetBypass(false);
    processor.Process(block.context);
    // More channels than Init prepared: the path that only writes silence must not allocate
    // either.
    Control().SetChannels(Effect(), 4, 4);
    processor.Process(block.context);
    Control().SetChannels(Effect(), 2, 2);
    processor.Process(block.context);
    // A block the effect spoils is silenced in place.
    block.SetInput(0, 5, std::numeric_limits<float>::infinity());
    processor.Process(block.context);
    EXPECT_EQ(counter.Stop(), 0);
    // Shows that the spoiled block really went through the check, so the zero above covers the
    // silencing as well.
    EXPECT_TRUE(processor.TakeNonFiniteOutputReport());
}

} // namespace
} // namespace Morvane::Tests
