#include "Audio/PluginHost/AUHost/AUProcessorFixture.h"
#include "Support/AllocationCounter.h"
#include "Support/AudioPluginConformance.h"
#include "Support/FakeAudioPlugin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Morvane::Tests::AUProcessor
{
namespace
{

using namespace MvPlatform;
using MvTestAU::Call;
using MvTestAU::Packet;

// A configuration by its bus and channel counts: busses of equal channels on each side.
struct Layout
{
    int inputBusses;
    int inputChannels;
    int outputBusses;
    int outputChannels;
    bool operator==(const Layout&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const Layout& layout)
{
    return stream << layout.inputBusses << "x" << layout.inputChannels << " / " << layout.outputBusses << "x"
                  << layout.outputChannels;
}

// The layout of a configuration, after checking that its busses lie over its channels in order.
Layout LayoutOf(const Audio::DSP::IIOConfiguration& configuration)
{
    Layout layout{};
    for (const bool input : {true, false})
    {
        const auto& busses = input ? configuration.GetInputBusses() : configuration.GetOutputBusses();
        int first = 0;
        int channels = 0;
        for (int bus = 0; bus < busses.GetCount(); ++bus)
        {
            EXPECT_EQ(busses.GetItem(bus).GetFirstChannel(), first);
            channels = busses.GetItem(bus).GetChannelsCount();
            first += channels;
        }
        EXPECT_EQ(first, input ? configuration.GetInputs().GetCount() : configuration.GetOutputs().GetCount());
        (input ? layout.inputBusses : layout.outputBusses) = busses.GetCount();
        (input ? layout.inputChannels : layout.outputChannels) = channels;
    }
    return layout;
}

std::vector<Layout> Layouts(const CAUAudioProcessor& processor)
{
    std::vector<Layout> layouts;
    const auto& configurations = processor.GetProcessInfo().GetConfigurations();
    for (int index = 0; index < configurations.GetCount(); ++index)
    {
        layouts.push_back(LayoutOf(configurations.GetItem(index)));
    }
    return layouts;
}

// 1 to 8 channels on every bus of one bus combination.
std::vector<Layout> EightLayouts(int inputBusses, int outputBusses)
{
    std::vector<Layout> layouts;
    for (int channels = 1; channels <= 8; ++channels)
    {
        layouts.push_back({inputBusses, channels, outputBusses, channels});
    }
    return layouts;
}

std::vector<Layout> Join(std::vector<Layout> first, const std::vector<Layout>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(AUProcessorTest, ConfigurationsFollowTheChannelEntriesAndBusCounts)
{
    struct Case
    {
        const char* name;
        std::vector<AUChannelInfo> entries;
        UInt32 inputBuses;
        bool failChannelInfo;
        bool failStreamFormatRead;
        std::vector<Layout> expected;
        Layout main;
    };
    const Case cases[] = {
        {"{-1,-1}", {{-1, -1}}, 1, false, false, EightLayouts(1, 1), {1, 8, 1, 8}},
        {"{-1,-1} and {2,6}", {{-1, -1}, {2, 6}}, 1, false, false, Join(EightLayouts(1, 1), {{1, 2, 1, 6}}),
         {1, 8, 1, 8}},
        {"{-1,-1} and {2,2}", {{-1, -1}, {2, 2}}, 1, false, false, EightLayouts(1, 1), {1, 8, 1, 8}},
        {"{-1,-2}", {{-1, -2}}, 1, false, false, EightLayouts(1, 1), {1, 8, 1, 8}},
        // Zero channels on a side give no bus there.
        {"{-2,-2}",
         {{-2, -2}},
         1,
         false,
         false,
         {{0, 0, 0, 0}, {0, 0, 1, 1}, {0, 0, 1, 2}, {1, 1, 0, 0}, {1, 1, 1, 1}, {1, 1, 1, 2}, {1, 2, 0, 0},
          {1, 2, 1, 1}, {1, 2, 1, 2}},
         {1, 2, 1, 2}},
        {"{-1,2}", {{-1, 2}}, 1, false, false, {}, {0, 0, 0, 0}},
        {"two input busses, {-1,-1}", {{-1, -1}}, 2, false, false, Join(EightLayouts(1, 1), EightLayouts(2, 1)),
         {2, 8, 1, 8}},
        {"two input busses, {1,1} and {2,2}",
         {{1, 1}, {2, 2}},
         2,
         false,
         false,
         {{1, 1, 1, 1}, {2, 1, 1, 1}, {1, 2, 1, 2}, {2, 2, 1, 2}},
         {2, 2, 1, 2}},
        // Without channel entries, each bus's current format.
        {"stream formats", {}, 2, true, false, {{1, 2, 1, 2}, {2, 2, 1, 2}}, {2, 2, 1, 2}},
        {"no entries", {}, 1, false, false, {{1, 2, 1, 2}}, {1, 2, 1, 2}},
        {"no formats either", {}, 1, true, true, {}, {0, 0, 0, 0}},
        // Counts no bus can carry are not believed, and leave the wildcard to the others.
        {"absurd entries", {{-1, -1}, {5000, 5000}, {-3000, -1}, {2, 300}}, 1, false, false, EightLayouts(1, 1),
         {1, 8, 1, 8}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Control().Reset();
        Delay().channelInfos = test.entries;
        Delay().inputBuses = test.inputBuses;
        Delay().failChannelInfo = test.failChannelInfo;
        Delay().failStreamFormatRead = test.failStreamFormatRead;
        CAUAudioProcessor& processor = Make();
        EXPECT_EQ(Layouts(processor), test.expected);
        EXPECT_EQ(LayoutOf(processor.GetProcessInfo()), test.main);
        EXPECT_EQ(&processor.GetCurrentIOConfiguration(), &processor.GetProcessInfo());
    }
}

TEST_F(AUProcessorTest, EntriesThatMultiplyBeyondTheBudgetKeepTheFirstConfigurations)
{
    // 65 x 65 channel pairs for each of 64 bus combinations.
    Delay().channelInfos = {{-64, -64}};
    Delay().inputBuses = 8;
    Delay().outputBuses = 8;
    CAUAudioProcessor& processor = Make();
    const std::vector<Layout> layouts = Layouts(processor);
    ASSERT_EQ(layouts.size(), static_cast<size_t>(CAUAudioProcessor::kMaxConfigurations));
    EXPECT_EQ(layouts.front(), (Layout{0, 0, 0, 0}));
    // No inputs, 15 outputs on each of 8 busses: the 16th output count's last combination.
    EXPECT_EQ(layouts.back(), (Layout{0, 0, 8, 15}));
}

TEST_F(AUProcessorTest, AFailedBusCountReadGivesOneBusEach)
{
    Delay().failElementCount = true;
    Delay().inputBuses = 2;
    CAUAudioProcessor& processor = Make();
    EXPECT_EQ(Layouts(processor), (std::vector<Layout>{{1, 1, 1, 1}, {1, 2, 1, 2}}));
}

TEST_F(AUProcessorTest, InitWritesRatesFramesAndFormatsOfTheChosenConfiguration)
{
    Make();
    // The unit's buses run at 44.1 kHz already: nothing is written.
    m_Processor->Init(44100.0, CProcessSetup{.maxBlockSize = 256});
    for (const auto& set : Calls(Call::SetProperty))
    {
        EXPECT_NE(set.id, kAudioUnitProperty_SampleRate);
    }
    EXPECT_EQ(ReadProperty<UInt32>(kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0), 256u);
    // Main configuration: the largest, two channels.
    EXPECT_EQ(ReadProperty<AudioStreamBasicDescription>(kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0)
                  .mChannelsPerFrame,
              2u);

    Control().ClearLog();
    m_Processor->Init(48000.0, CProcessSetup{.maxBlockSize = 0, .ioConfigurationIndex = 0});
    std::vector<std::pair<UInt32, UInt32>> rates;
    for (const auto& set : Calls(Call::SetProperty))
    {
        if (set.id == kAudioUnitProperty_SampleRate)
        {
            rates.emplace_back(set.scope, set.element);
        }
    }
    EXPECT_EQ(rates, (std::vector<std::pair<UInt32, UInt32>>{{kAudioUnitScope_Input, 0}, {kAudioUnitScope_Output, 0}}));
    // No block size: 1024 frames per slice.
    EXPECT_EQ(ReadProperty<UInt32>(kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0), 1024u);
    for (const AudioUnitScope scope : {kAudioUnitScope_Input, kAudioUnitScope_Output})
    {
        const auto format = ReadProperty<AudioStreamBasicDescription>(kAudioUnitProperty_StreamFormat, scope, 0);
        EXPECT_EQ(format.mSampleRate, 48000.0);
        EXPECT_EQ(format.mFormatID, kAudioFormatLinearPCM);
        EXPECT_EQ(format.mFormatFlags, 41u);
        EXPECT_EQ(format.mBytesPerPacket, 4u);
        EXPECT_EQ(format.mFramesPerPacket, 1u);
        EXPECT_EQ(format.mBytesPerFrame, 4u);
        EXPECT_EQ(format.mBitsPerChannel, 32u);
        // Configuration 0 is the mono one.
        EXPECT_EQ(format.mChannelsPerFrame, 1u);
    }
    EXPECT_EQ(LayoutOf(m_Processor->GetCurrentIOConfiguration()), (Layout{1, 1, 1, 1}));
    EXPECT_TRUE(m_Processor->IsReady());

    // Init stopped the unit, then started it; Start after Init changes nothing.
    const auto log = Control().Calls(Call::Initialize);
    EXPECT_EQ(Calls(Call::Uninitialize).size(), 1u);
    EXPECT_EQ(log.size(), 1u);
    m_Processor->Start();
    EXPECT_EQ(Calls(Call::Initialize).size(), 1u);

    // An index equal to the number of alternatives keeps the main configuration.
    m_Processor->Init(48000.0, CProcessSetup{.maxBlockSize = 64, .ioConfigurationIndex = 2});
    EXPECT_EQ(&m_Processor->GetCurrentIOConfiguration(), &m_Processor->GetProcessInfo());
}

TEST_F(AUProcessorTest, StartInitialisesAndResetsEveryScope)
{
    Delay().inputBuses = 2;
    CAUAudioProcessor& processor = Make();
    processor.Start();
    std::vector<std::pair<UInt32, UInt32>> resets;
    for (const auto& reset : Calls(Call::Reset))
    {
        resets.emplace_back(reset.scope, reset.element);
    }
    EXPECT_EQ(Calls(Call::Initialize).size(), 1u);
    EXPECT_EQ(resets, (std::vector<std::pair<UInt32, UInt32>>{
                          {kAudioUnitScope_Global, 0}, {kAudioUnitScope_Input, 0}, {kAudioUnitScope_Input, 1},
                          {kAudioUnitScope_Output, 0}}));
    processor.Stop();
    processor.Stop();
    EXPECT_EQ(Calls(Call::Uninitialize).size(), 1u);
}

// A unit that refuses its formats or its initialisation renders nothing, takes no MIDI, and the host's
// outputs are silent rather than left as they were.
TEST_F(AUProcessorTest, AProcessorThatIsNotReadyWritesSilence)
{
    struct Case
    {
        const char* name;
        bool refuseFormats;
        bool failInitialize;
    };
    for (const Case test : {Case{"refused formats", true, false}, Case{"failed initialisation", false, true}})
    {
        SCOPED_TRACE(test.name);
        Control().Reset();
        Delay().refuseStreamFormats = test.refuseFormats;
        Delay().failInitialize = test.failInitialize;
        CAUAudioProcessor& processor = Init(64);
        EXPECT_FALSE(processor.IsReady());
        CBufferMIDITarget input(4);
        input.ReceiveEvent(Event(1.0, {0x90, 60, 100}, 3));
        CBlock block(2, 2, 64);
        block.FillInput(0, 1.0f);
        block.context.midiInput = &input.GetEvents();
        processor.Process(block.context);
        EXPECT_EQ(block.Outputs(0), std::vector<float>(64, 0.0f));
        EXPECT_EQ(block.Outputs(1), std::vector<float>(64, 0.0f));
        EXPECT_TRUE(Calls(Call::Render).empty());
        EXPECT_TRUE(Calls(Call::MIDIEvent).empty());
    }
}

TEST_F(AUProcessorTest, TheUnitPullsTheHostInputAndRendersIntoTheHostOutputs)
{
    CAUAudioProcessor& processor = Init(128);
    CBlock block(2, 2, 128);
    block.FillInput(0, 1.0f);
    block.FillInput(1, 1001.0f);
    processor.Process(block.context);
    EXPECT_EQ(block.Outputs(0), DelayedRamp(0.5f, 1.0f, 64, 0, 128));
    EXPECT_EQ(block.Outputs(1), DelayedRamp(0.25f, 1001.0f, 64, 0, 128));
    EXPECT_EQ(RenderFrames(), std::vector<double>{128});

    // One input stream feeds both input channels.
    CBlock mono(1, 2, 128);
    mono.FillInput(0, 129.0f);
    processor.Process(mono.context);
    EXPECT_EQ(mono.Output(1, 64), 0.25f * 129.0f);
    EXPECT_EQ(mono.Output(0, 64), 0.5f * 129.0f);

    // No input list: the unit hears silence; host outputs beyond the unit's are silent.
    CBlock wide(0, 4, 128);
    processor.Process(wide.context);
    EXPECT_EQ(wide.Output(0, 0), 0.5f * (129.0f + 64.0f));
    EXPECT_EQ(wide.Output(0, 64), 0.0f);
    EXPECT_EQ(wide.Outputs(2), std::vector<float>(128, 0.0f));
    EXPECT_EQ(wide.Outputs(3), std::vector<float>(128, 0.0f));
}

TEST_F(AUProcessorTest, StridedHostStreamsGoThroughScratchAndBack)
{
    Delay().latencySamples = 0;
    CAUAudioProcessor& processor = Init(16);
    CBlock block(2, 2, 16, 2);
    block.FillInput(0, 1.0f);
    block.FillInput(1, 101.0f);
    processor.Process(block.context);
    EXPECT_EQ(block.Outputs(0), DelayedRamp(0.5f, 1.0f, 0, 0, 16));
    EXPECT_EQ(block.Outputs(1), DelayedRamp(0.25f, 101.0f, 0, 0, 16));
    // The floats between the samples are the host's.
    EXPECT_EQ(block.Between(0, 3), CBlock::kUnwritten);
}

// Host streams shorter than the block are read and written within their own samples only (the
// sanitizer build sees any overrun): the unit hears zeros past an input's end.
TEST_F(AUProcessorTest, StreamsShorterThanTheBlockAreNeverOverrun)
{
    Delay().latencySamples = 0;
    CAUAudioProcessor& processor = Init(64);
    CTestBuffer in0(32, 2.0f);
    CTestBuffer in1(32, 4.0f);
    CTestBuffer out0(32, CBlock::kUnwritten);
    CTestBuffer out1(32, CBlock::kUnwritten);
    CAudioStream input0 = in0.Stream();
    CAudioStream input1 = in1.Stream();
    CAudioStream output0 = out0.Stream();
    CAudioStream output1 = out1.Stream();
    CTestStreamVector inputs{&input0, &input1};
    CTestStreamVector outputs{&output0, &output1};
    CProcessContext block;
    block.inputs = &inputs;
    block.outputs = &outputs;
    block.samplesCount = 64;
    processor.Process(block);
    EXPECT_EQ(out0.Values(), std::vector<float>(32, 1.0f));
    EXPECT_EQ(out1.Values(), std::vector<float>(32, 1.0f));
}

TEST_F(AUProcessorTest, LongBlocksRenderInSlicesOfTheFramesPerSlice)
{
    struct Case
    {
        const char* name;
        std::int32_t blockSize;
        std::int32_t frames;
        std::vector<double> slices;
    };
    // A block longer than the block size given to Init is cut at that size too: the unit never gets more
    // frames than it was set up for, which it would refuse.
    const Case cases[] = {{"no block size", 0, 4096, {1024, 1024, 1024, 1024}},
                          {"beyond the block size", 256, 600, {256, 256, 88}},
                          {"within the block size", 256, 200, {200}}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Control().Reset();
        CAUAudioProcessor& processor = Init(test.blockSize);
        CBlock block(2, 2, test.frames);
        block.FillInput(0, 1.0f);
        processor.Process(block.context);
        EXPECT_EQ(block.Outputs(0), DelayedRamp(0.5f, 1.0f, 64, 0, test.frames));
        // Strided streams, sliced as well; the delay carries the first block's end over.
        CBlock strided(2, 2, test.frames, 2);
        strided.FillInput(0, static_cast<float>(test.frames) + 1.0f);
        processor.Process(strided.context);
        EXPECT_EQ(strided.Outputs(0), DelayedRamp(0.5f, 1.0f, 64, test.frames, test.frames));
        // Both blocks' slices, the sample time growing by each slice and never reset.
        std::vector<double> times;
        double time = 0.0;
        for (int run = 0; run < 2; ++run)
        {
            for (const double slice : test.slices)
            {
                times.push_back(time);
                time += slice;
            }
        }
        EXPECT_EQ(RenderTimes(), times);
        EXPECT_EQ(RenderFrames().size(), 2 * test.slices.size());
        EXPECT_EQ(RenderFrames()[test.slices.size() - 1], test.slices.back());
    }
}

TEST_F(AUProcessorTest, MIDIReachesTheUnitWithTruncatedOffsetsAndNeverPastAnEvent)
{
    CAUAudioProcessor& processor = Init(64);
    CBufferMIDITarget input(16);
    input.ReceiveEvent(Event(17.9, {0x90, 60, 100}, 3));
    input.ReceiveEvent(Event(3.0, {0xC0, 5}, 2));
    input.ReceiveEvent(Event(4.0, {0xF0, 0x7E, 0x01, 0xF7}, 4));
    // Longer than the four bytes an event holds, and empty: neither is sent.
    input.ReceiveEvent(Event(5.0, {0xF0, 0x7E, 0x02, 0x03}, 9));
    input.ReceiveEvent(Event(6.0, {0x90, 1, 2}, 0));
    CBlock block(2, 2, 64);
    block.context.midiInput = &input.GetEvents();
    processor.Process(block.context);

    const auto notes = Calls(Call::MIDIEvent);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].number, 17.0);
    EXPECT_EQ(notes[0].bytes[0], 0x90);
    EXPECT_EQ(notes[0].bytes[1], 60);
    EXPECT_EQ(notes[0].bytes[2], 100);
    EXPECT_EQ(notes[1].number, 3.0);
    EXPECT_EQ(notes[1].bytes[0], 0xC0);
    const auto sysex = Calls(Call::SysEx);
    ASSERT_EQ(sysex.size(), 1u);
    EXPECT_EQ(sysex[0].length, 4u);
    EXPECT_EQ(std::vector<Byte>(sysex[0].bytes, sysex[0].bytes + 4), (std::vector<Byte>{0xF0, 0x7E, 0x01, 0xF7}));
    // Sent before the render.
    EXPECT_EQ(Control().log.back().call, Call::Render);
}

TEST_F(AUProcessorTest, MIDIFromTheUnitReachesTheBlockOrWaitsForTheNext)
{
    CAUAudioProcessor& processor = Init(0);
    CCountingMIDITarget output(4096);
    CBlock block(2, 2, 2048);
    block.context.midiOutput = &output;

    // Sent while rendering: the block's own output, timed from the block's start whichever slice sent
    // it. A packet longer than an event keeps its first four bytes and says so in its length.
    Control().renderMIDI = {Packet{0, {0x90, 64, 99}}, Packet{0, {0xF0, 1, 2, 3, 4, 0xF7}}};
    Control().renderMIDIOffset = 5.0;
    processor.Process(block.context);
    ASSERT_EQ(output.GetCount(), 4);
    EXPECT_EQ(output.GetEvents().GetItem(0).GetTime(), 5.0);
    EXPECT_EQ(output.GetEvents().GetItem(0).GetLength(), 3);
    EXPECT_EQ(output.GetEvents().GetItem(0).GetData()[1], 64);
    EXPECT_EQ(output.GetEvents().GetItem(1).GetLength(), 4);
    EXPECT_EQ(output.GetEvents().GetItem(1).GetData()[3], 3);
    EXPECT_EQ(output.GetEvents().GetItem(2).GetTime(), 1029.0);
    Control().renderMIDI.clear();

    // Sent between blocks: held, also through a block without a MIDI output, and handed to the next
    // block's output as one list.
    output.Clear();
    block.context.midiOutput = nullptr;
    processor.Process(block.context);
    AudioTimeStamp stamp{};
    stamp.mSampleTime = 4096.0 + 7.0;
    stamp.mFlags = kAudioTimeStampSampleTimeValid;
    EXPECT_EQ(Control().emitMIDI(m_Unit, {Packet{0, {0x80, 64, 0}}}, &stamp), noErr);
    EXPECT_EQ(Control().emitMIDI(m_Unit, {Packet{33, {0xB0, 7, 1}}, Packet{34, {}}}, nullptr), noErr);
    processor.Process(block.context);
    EXPECT_EQ(output.GetCount(), 0);
    block.context.midiOutput = &output;
    processor.Process(block.context);
    EXPECT_EQ(output.m_Lists, 1);
    ASSERT_EQ(output.GetCount(), 2);
    // Timed from the start of the block after them; without a sample time, the packet's own stamp.
    EXPECT_EQ(output.GetEvents().GetItem(0).GetTime(), 7.0);
    EXPECT_EQ(output.GetEvents().GetItem(1).GetTime(), 33.0);

    // At most 2048 events wait; later ones are refused and the unit hears it.
    std::vector<Packet> many(CAUAudioProcessor::kMaxHeldEvents, Packet{0, {0x90, 1, 1}});
    EXPECT_EQ(Control().emitMIDI(m_Unit, many, nullptr), noErr);
    EXPECT_EQ(Control().emitMIDI(m_Unit, {Packet{0, {0x90, 2, 2}}}, nullptr), -1);
    output.Clear();
    processor.Process(block.context);
    EXPECT_EQ(output.GetCount(), CAUAudioProcessor::kMaxHeldEvents);
    EXPECT_EQ(output.GetEvents().GetItem(CAUAudioProcessor::kMaxHeldEvents - 1).GetData()[1], 1);
}

TEST_F(AUProcessorTest, MIDIFromTheUnitGoesOutWithinTheBlockThatTakesIt)
{
    CAUAudioProcessor& processor = Init(256);
    CBufferMIDITarget output(64);
    CBlock block(2, 2, 256);
    block.context.midiOutput = &output;
    // Sent while rendering, timed before the block or past its end: its first or last sample.
    for (const auto& [offset, expected] :
         {std::pair{7047.0, 255.0}, std::pair{-30.0, 0.0}, std::pair{100.5, 100.5}})
    {
        Control().renderMIDI = {Packet{0, {0x90, 64, 99}}};
        Control().renderMIDIOffset = offset;
        output.Clear();
        processor.Process(block.context);
        ASSERT_EQ(output.GetCount(), 1) << offset;
        EXPECT_EQ(output.GetEvents().GetItem(0).GetTime(), expected) << offset;
    }
    Control().renderMIDI.clear();

    // Sent between blocks for a time far ahead, or without a sample time and a wild stamp: the next
    // block's last sample.
    AudioTimeStamp stamp{};
    stamp.mSampleTime = 1.0e9;
    stamp.mFlags = kAudioTimeStampSampleTimeValid;
    EXPECT_EQ(Control().emitMIDI(m_Unit, {Packet{0, {0x80, 64, 0}}}, &stamp), noErr);
    EXPECT_EQ(Control().emitMIDI(m_Unit, {Packet{7047, {0xB0, 7, 1}}}, nullptr), noErr);
    output.Clear();
    processor.Process(block.context);
    ASSERT_EQ(output.GetCount(), 2);
    EXPECT_EQ(output.GetEvents().GetItem(0).GetTime(), 255.0);
    EXPECT_EQ(output.GetEvents().GetItem(1).GetTime(), 255.0);
}

TEST_F(AUProcessorTest, HostCallbacksAnswerFromTheBlocksTransport)
{
    CAUAudioProcessor& processor = Init(64);
    Control().callHostCallbacks = true;
    CTestTransport transport;
    transport.tempo = 120.0;
    transport.ppq = 2.25;
    transport.barStart = 1.5;
    transport.position = 96000;
    transport.looping = true;
    transport.loopStart = 4.0;
    transport.loopEnd = 12.0;
    CBlock block(2, 2, 64);
    block.context.transportInfo = &transport;
    processor.Process(block.context);
    transport.playing = true;
    processor.Process(block.context);
    processor.Process(block.context);
    transport.tempo = 0.0;
    processor.Process(block.context);

    const std::vector<MvTestAU::HostAnswers> answers = Control().hostAnswers;
    ASSERT_EQ(answers.size(), 4u);
    const MvTestAU::HostAnswers& first = answers[0];
    EXPECT_EQ(first.beatResult, noErr);
    EXPECT_EQ(first.beat, 2.25);
    EXPECT_EQ(first.tempo, 120.0);
    // A quarter note is 24000 samples at 120 BPM; three quarters of one remain.
    EXPECT_EQ(first.samplesToNextBeat, 18000u);
    EXPECT_EQ(first.numerator, 3.0f);
    EXPECT_EQ(first.denominator, 8u);
    EXPECT_EQ(first.downBeat, 1.5);
    EXPECT_EQ(first.sampleInTimeLine, 96000.0);
    EXPECT_TRUE(first.cycling);
    EXPECT_EQ(first.cycleStart, 4.0);
    EXPECT_EQ(first.cycleEnd, 12.0);
    // The change of playing is reported to the first call after it only.
    const std::vector<std::pair<bool, bool>> states = {{answers[0].playing, answers[0].changed},
                                                       {answers[1].playing, answers[1].changed},
                                                       {answers[2].playing, answers[2].changed}};
    EXPECT_EQ(states, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}, {true, false}}));
    EXPECT_EQ(answers[3].samplesToNextBeat, 0u);
}

TEST_F(AUProcessorTest, WithoutABypassPropertyTheDelayLineBypassesTheUnit)
{
    CAUAudioProcessor& processor = Init(64);
    EXPECT_FALSE(processor.HasBypassProperty());
    CCountingCommand changed;
    processor.GetBypassChangedEvent()->Connect(&changed);
    CBlock block(2, 4, 64);
    block.FillInput(0, 1.0f);
    block.FillInput(1, 1001.0f);
    processor.Process(block.context);

    processor.SetBypass(true);
    EXPECT_EQ(changed.m_Count, 1);
    Control().ClearLog();
    block.ScrubOutputs();
    block.FillInput(0, 65.0f);
    block.FillInput(1, 1065.0f);
    processor.Process(block.context);
    // The input delayed by the latency, continuing from the block the unit rendered.
    EXPECT_EQ(block.Outputs(0), DelayedRamp(1.0f, 1.0f, 0, 0, 64));
    EXPECT_EQ(block.Outputs(1), DelayedRamp(1.0f, 1001.0f, 0, 0, 64));
    // The lines cover two channels; the outputs beyond them are silent, not stale.
    EXPECT_EQ(block.Outputs(2), std::vector<float>(64, 0.0f));
    EXPECT_EQ(block.Outputs(3), std::vector<float>(64, 0.0f));
    EXPECT_TRUE(Calls(Call::Render).empty());

    processor.SetBypass(false);
    processor.Process(block.context);
    EXPECT_EQ(RenderFrames().size(), 1u);
    EXPECT_EQ(changed.m_Count, 2);
    processor.GetBypassChangedEvent()->DisconnectAll(&changed);
}

TEST_F(AUProcessorTest, BypassReachesALatencyThatOutgrewTheLinesWithinAFewBlocks)
{
    CAUAudioProcessor& processor = Init(256);
    CBlock block(2, 2, 256);
    block.FillInput(0, 1.0f);
    processor.Process(block.context);
    Delay().latencySamples = 200;
    processor.SetBypass(true);
    // The unit's latency is asked in bypassed blocks: this one asks for longer lines and is served at
    // the old 64 meanwhile.
    block.FillInput(0, 257.0f);
    processor.Process(block.context);
    EXPECT_EQ(block.Output(0, 0), 193.0f);
    m_Timers.TickAll();
    // The longer lines hold what the old ones held: the 64 samples before this block, heard 200 later.
    block.FillInput(0, 513.0f);
    processor.Process(block.context);
    EXPECT_EQ(block.Output(0, 135), 0.0f);
    EXPECT_EQ(block.Output(0, 136), 449.0f);
    block.FillInput(0, 769.0f);
    processor.Process(block.context);
    EXPECT_EQ(block.Outputs(0), DelayedRamp(1.0f, 1.0f, 200, 768, 256));
}

TEST_F(AUProcessorTest, AUnitWithABypassPropertyBypassesItself)
{
    Delay().hasBypass = true;
    CAUAudioProcessor& processor = Init(128);
    EXPECT_TRUE(processor.HasBypassProperty());
    CCountingCommand changed;
    processor.GetBypassChangedEvent()->Connect(&changed);

    processor.SetBypass(true);
    EXPECT_EQ(ReadProperty<UInt32>(kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0), 1u);
    EXPECT_EQ(changed.m_Count, 1);
    CBlock block(2, 2, 128);
    block.FillInput(0, 1.0f);
    processor.Process(block.context);
    // Rendered by the unit, which bypasses itself: delayed, without its gain.
    EXPECT_EQ(RenderFrames().size(), 1u);
    EXPECT_EQ(block.Outputs(0), DelayedRamp(1.0f, 1.0f, 64, 0, 128));

    // The unit switching its own bypass is reported once, through its property listener.
    Control().setBypass(m_Unit, false);
    EXPECT_EQ(changed.m_Count, 2);
    EXPECT_FALSE(processor.GetBypass());
    Control().setBypass(m_Unit, false);
    EXPECT_EQ(changed.m_Count, 2);
    processor.GetBypassChangedEvent()->DisconnectAll(&changed);
}

TEST_F(AUProcessorTest, TailAndLatencyBecomeSampleCounts)
{
    struct Case
    {
        double tailSeconds;
        bool failTail;
        std::int32_t tail;
    };
    const Case cases[] = {{-1.0, false, -1}, {0.5, false, 24000}, {1.0e-5, false, 0}, {2.1e-5, false, 1},
                          {0.5, true, 0},    {1.0e9, false, INT32_MAX}};
    CAUAudioProcessor& processor = Init(64);
    for (const Case& test : cases)
    {
        Delay().tailSeconds = test.tailSeconds;
        Delay().failTail = test.failTail;
        EXPECT_EQ(processor.GetTailSamples(), test.tail) << test.tailSeconds << " " << test.failTail;
    }
    EXPECT_EQ(processor.GetLatencySamples(), 64);
    Delay().latencySamples = 17;
    EXPECT_EQ(processor.GetLatencySamples(), 17);
    Delay().failLatency = true;
    EXPECT_EQ(processor.GetLatencySamples(), 0);
}

TEST_F(AUProcessorTest, SetParameterWritesTheUnitBelowTheParameterCount)
{
    CAUAudioProcessor& processor = Init(64);
    ASSERT_EQ(processor.GetParameters().GetCount(), 6);
    processor.SetParameter(1, 1.5);
    processor.SetParameter(6, 1.0);
    processor.SetParameter(-1, 1.0);
    const auto sets = Calls(Call::SetParameter);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].id, MvTestAU::kGainRId);
    EXPECT_EQ(sets[0].number, 1.5);
}

TEST_F(AUProcessorTest, DestructionRemovesTheListenerStopsAndDisposesTheUnit)
{
    Delay().hasBypass = true;
    CAUAudioProcessor& processor = Init(64);
    const AudioUnit unit = processor.GetUnit();
    EXPECT_EQ(World::AU().PropertyListenerCount(unit), 1u);
    World::AU().KeepDisposedCallLogs(true);
    World::AU().ClearCallLog(unit);
    m_Processor.reset();
    std::vector<World::AUCall> calls;
    for (const World::AUCallRecord& record : World::AU().CallLog(unit))
    {
        calls.push_back(record.call);
    }
    EXPECT_EQ(calls, (std::vector<World::AUCall>{World::AUCall::RemovePropertyListener, World::AUCall::Uninitialize,
                                                  World::AUCall::Dispose}));
    EXPECT_TRUE(World::AU().Instances().empty());
}

TEST_F(AUProcessorTest, PassesThePluginConformanceChecks)
{
    for (const bool bypassProperty : {false, true})
    {
        SCOPED_TRACE(bypassProperty);
        Control().Reset();
        Delay().hasBypass = bypassProperty;
        TProcessorPlugin<CAUAudioProcessor> plugin(Make());
        CheckAudioPluginConformance(plugin, 48000.0, 256);
    }
}

TEST_F(AUProcessorTest, ProcessAllocatesNothing)
{
    if (!CAllocationCounter::IsAvailable())
    {
        GTEST_SKIP() << "allocation hooks need the sanitizer build";
    }
    for (const bool bypassProperty : {false, true})
    {
        SCOPED_TRACE(bypassProperty);
        Control().Reset();
        Delay().hasBypass = bypassProperty;
        CAUAudioProcessor& processor = Init(0);
        Control().callHostCallbacks = true;
        Control().renderMIDI = {Packet{0, {0x90, 64, 99}}};
        CTestTransport transport;
        transport.playing = true;
        CBufferMIDITarget input(64);
        input.ReceiveEvent(Event(1.0, {0x90, 60, 100}, 3));
        input.ReceiveEvent(Event(1500.0, {0xF0, 1, 2, 0xF7}, 4));
        CBufferMIDITarget output(1 << 14);
        CBlock block(1, 3, 3000, 2);
        block.context.midiInput = &input.GetEvents();
        block.context.midiOutput = &output;
        block.context.transportInfo = &transport;
        processor.Process(block.context);
        const std::vector<Packet> between = {Packet{3, {0x80, 64, 0}}};

        const auto emit = Control().emitMIDI;

        CAllocationCounter counter;
        counter.Start();
        processor.Process(block.context);
        emit(m_Unit, between, nullptr);
        processor.SetBypass(true);
        processor.Process(block.context);
        processor.SetBypass(false);
        processor.Process(block.context);
        EXPECT_EQ(counter.Stop(), 0);
    }
}

} // namespace
} // namespace Morvane::Tests::AUProcessor
