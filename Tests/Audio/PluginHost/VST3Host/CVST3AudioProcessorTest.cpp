/*
 * Drives the hosted VST3 processor against a test module whose behaviour is set, and whose calls
 * are recorded, through Control(). A test adjusts Control() first, because Build reads buses,
 * arrangements and parameters from the module; then Init sets the processor up, and Process sends
 * a block whose samples, points, events and context are read back from the recorded calls.
 * Parameter changes reach the module with a block or, when no blocks come, from an idle timer that
 * the tests tick by hand. The module's gains, latency and echoed notes supply the numbers expected
 * in the audio and MIDI checks.
 */
#include "Audio/PluginHost/VST3Host/VST3ParameterFixture.h"
#include "Audio/PluginHost/VST3Host/VST3ProcessorFixture.h"
#include "Morvane/Audio/DSP/ProcessInfoUtils.h"
#include "Morvane/Audio/MIDI/CBufferMIDITarget.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3ComponentHandler.h"
#include "Support/AllocationCounter.h"
#include "Support/CTestClock.h"
#include "Morvane/Core/CAutoLock.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>
#include <thread>
#include <cmath>
#include <string>
#include <vector>

using namespace MvPlatform;
using Morvane::Audio::VST3Host::CVST3AudioProcessor;
namespace MIDI = Morvane::Audio::MIDI;

namespace Morvane::Tests
{
namespace
{

TEST(VST3SpeakerArrangement, ChannelCountsGiveTheirArrangements)
{
    // An arrangement has one bit for each speaker, so the bits set equal the channel count: 0x107
    // has 1 + 3 = 4. The counts 15, 16 and 20 simply fill the low bits, as 2^15 - 1 = 0x7FFF for
    // 15.
    const std::pair<int32, SpeakerArrangement> table[] = {
        {0, 0},          {1, 0x80000},    {2, 0x3},        {3, 0x7},        {4, 0x107},     {5, 0x37},
        {6, 0x3F},       {7, 0x13F},      {8, 0xFF},       {9, 0x2D037},    {10, 0x2D03F},  {11, 0x2D83F},
        {12, 0x2F83F},   {13, 0x2FE37},   {14, 0x2FE3F},   {24, 0x7307FFFF}, {15, 0x7FFF},  {16, 0xFFFF},
        {20, 0xFFFFF}};
    for (const auto& [channels, arrangement] : table)
    {
        EXPECT_EQ(arrangement, CVST3AudioProcessor::SpeakerArrangementFromChannelCount(channels)) << channels;
    }
}

TEST_F(VST3AudioProcessorTest, InitSetsThePluginUpInOrder)
{
    auto& processor = Build();
    Init(512);
    // The order is part of the contract: set-up, arrangements and bus activation happen while the
    // plug-in is inactive, and processing starts after activation. "setProcessing 0" is missing
    // because nothing was running before this first Init.
    const std::vector<std::string> first = {"setActive 0",
                                            "setupProcessing 0 0 512 48000",
                                            "setBusArrangements 0x3 0x3",
                                            "activateBus 0 0 0 1",
                                            "activateBus 0 1 0 1",
                                            "setActive 1",
                                            "setProcessing 1"};
    EXPECT_EQ(first, Control().log);

    // Block size 0: set up for 1024 samples; an index equal to the count searches as -1 does.
    Control().log.clear();
    Init(0, processor.GetProcessInfo().GetConfigurations().GetCount());
    ASSERT_GE(Control().log.size(), 3u);
    // A second Init has to stop the running plug-in first, which puts the set-up call at index 2
    // this time.
    EXPECT_EQ("setProcessing 0", Control().log[0]);
    EXPECT_EQ("setupProcessing 0 0 1024 48000", Control().log[2]);
    EXPECT_EQ(64, processor.GetLatencySamples());
}

TEST_F(VST3AudioProcessorTest, DiscoveryWithOneBusEachTriesSixtyFourPairs)
{
    // Besides its own stereo pair the module takes two more layouts, mono to mono and mono to
    // stereo.
    Control().accepted = {{SpeakerArr::kMono, SpeakerArr::kMono}, {SpeakerArr::kMono, SpeakerArr::kStereo}};
    auto& processor = Build();
    // 64 is 8 × 8, eight choices for each of the two buses.
    EXPECT_EQ(64, Control().setBusArrangementsCalls);
    const auto& configurations = processor.GetProcessInfo().GetConfigurations();
    ASSERT_EQ(3, configurations.GetCount());
    // The module's default layout comes first and the accepted ones follow.
    const int expected[3][2] = {{2, 2}, {1, 1}, {1, 2}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(expected[i][0], configurations.GetItem(i).GetInputs().GetCount()) << i;
        EXPECT_EQ(expected[i][1], configurations.GetItem(i).GetOutputs().GetCount()) << i;
    }
    // The arrangement lists run parallel to the configurations, and within a list the input buses
    // stand before the output buses.
    EXPECT_EQ(SpeakerArr::kMono, processor.GetArrangementLists()[2][0].arrangement);
    EXPECT_EQ(SpeakerArr::kStereo, processor.GetArrangementLists()[2][1].arrangement);
    // The main configuration takes the largest counts of the alternatives.
    EXPECT_EQ(2, processor.GetProcessInfo().GetInputs().GetCount());
    EXPECT_EQ(2, processor.GetProcessInfo().GetOutputs().GetCount());
    EXPECT_EQ(1, processor.GetProcessInfo().GetInputBusses().GetCount());
}

TEST_F(VST3AudioProcessorTest, AFailingBusArrangementTakesTheArrangementOfItsChannelCount)
{
    Control().inputs = {{u"In", SpeakerArr::k51, true}};
    Control().failBusArrangement = true;
    auto& processor = Build();
    // A 5.1 bus has six channels, and six channels give 0x3F in the table of the first test.
    EXPECT_EQ(SpeakerArrangement(0x3F), processor.GetArrangementLists()[0][0].arrangement);
}

TEST_F(VST3AudioProcessorTest, ASideChainBusIsSearchedWithItsSubConfigurations)
{
    Control().inputs = {{u"Main", SpeakerArr::kStereo, true}, {u"Side", SpeakerArr::kStereo, false}};
    // Accepted with a mono main input, a mono side chain and a stereo output, in the order inputs,
    // then outputs.
    Control().accepted = {{SpeakerArr::kMono, SpeakerArr::kMono, SpeakerArr::kStereo}};
    auto& processor = Build();
    // Three buses with eight choices each give 8 × 8 × 8 = 512 combinations, tried with the side
    // chain on and off.
    EXPECT_EQ(512 * 2, Control().setBusArrangementsCalls);
    const auto& configurations = processor.GetProcessInfo().GetConfigurations();
    ASSERT_EQ(3, configurations.GetCount());
    // Configuration 0 is the module's default, in which the side chain is inactive and so adds no
    // input bus. Configurations 1 and 2 are the accepted layout without and with the side chain.
    EXPECT_EQ(1, configurations.GetItem(0).GetInputBusses().GetCount());
    EXPECT_EQ(1, configurations.GetItem(1).GetInputBusses().GetCount());
    EXPECT_EQ(1, configurations.GetItem(1).GetInputs().GetCount());
    ASSERT_EQ(2, configurations.GetItem(2).GetInputBusses().GetCount());
    // Host channels are counted across the buses: the mono main input takes channel 0, so the side
    // chain starts at 1.
    EXPECT_EQ(1, configurations.GetItem(2).GetInputBusses().GetItem(1).GetFirstChannel());
    const auto& sub = processor.GetArrangementLists()[1];
    EXPECT_TRUE(sub[0].active);
    EXPECT_FALSE(sub[1].active);
    // An inactive bus keeps the arrangement it was tried with, so the list can be handed to the
    // plug-in as it was accepted.
    EXPECT_EQ(SpeakerArr::kMono, sub[1].arrangement);
    EXPECT_FALSE(processor.GetArrangementLists()[0][1].active);
    EXPECT_TRUE(processor.GetArrangementLists()[2][1].active);
}

TEST_F(VST3AudioProcessorTest, ArraysOfOneLayoutGiveOneConfigurationWithTheFirstArray)
{
    // With the side chain inactive, every choice for its digit gives the same array and layout.
    Control().inputs = {{u"Main", SpeakerArr::kStereo, true}, {u"Side", SpeakerArr::kStereo, false}};
    // The first array fits an inactive side chain, whose arrangement is 0, and the second an
    // active stereo one.
    Control().accepted = {{SpeakerArr::kMono, 0, SpeakerArr::kMono}, {SpeakerArr::kMono, SpeakerArr::kStereo, SpeakerArr::kMono}};
    auto& processor = Build();
    const auto& configurations = processor.GetProcessInfo().GetConfigurations();
    // Default, mono→mono with one input bus, mono + stereo → mono.
    ASSERT_EQ(3, configurations.GetCount());
    // The several arrays of this layout were merged, and the one kept is the first found, with 0
    // for the inactive side chain.
    EXPECT_EQ(SpeakerArrangement(0), processor.GetArrangementLists()[1][1].arrangement);
}

TEST_F(VST3AudioProcessorTest, CurrentConfigurationIsTheOneInitApplied)
{
    Control().accepted = {{SpeakerArr::kMono, SpeakerArr::kMono}};
    auto& processor = Build();
    Init(256, 1);
    // Addresses are compared, not contents: the current configuration has to be the collection's
    // own item, not an equal copy.
    EXPECT_EQ(&processor.GetProcessInfo().GetConfigurations().GetItem(1), &processor.GetCurrentIOConfiguration());
    Init(256, -1);
    // The expected index comes from the search helper itself, so the test states that Init follows
    // that search and does not fix which layout wins.
    const int best = Audio::DSP::ProcessInfoUtils::FindBestIOConfiguration(processor.GetProcessInfo(), -1, -1, 1, 1);
    ASSERT_GE(best, 0);
    EXPECT_EQ(&processor.GetProcessInfo().GetConfigurations().GetItem(best), &processor.GetCurrentIOConfiguration());
}

TEST_F(VST3AudioProcessorTest, HostBuffersArePassedDirectlyOrThroughScratch)
{
    // Without latency the result of a block comes out in that same block.
    Control().latency = 0;
    Build();
    Init(8);
    CHostChannels inputs(2, 8, 1.0f);
    CHostChannels outputs(2, 8);
    Process(&inputs, &outputs, 8);
    ASSERT_EQ(1u, Control().processes.size());
    // Streams whose samples lie next to each other are handed over by pointer, without a copy.
    // Pointer equality is what proves it; equal samples would not.
    EXPECT_EQ(inputs.Buffer(0).Data(), Control().processes[0].inputPointers[0]);
    EXPECT_EQ(outputs.Buffer(1).Data(), Control().processes[0].outputPointers[1]);
    // An input of 1.0 leaves the module as 0.5 on the left and 0.25 on the right. The interleaved
    // part feeds 2.0 and so expects 1.0 and 0.5.
    EXPECT_EQ(0.5f, outputs.Buffer(0)[7]);
    EXPECT_EQ(0.25f, outputs.Buffer(1)[7]);

    // Interleaved host buffers: the plug-in gets copies, the outputs are copied back.
    CTestBuffer interleavedIn(16, 2.0f);
    CTestBuffer interleavedOut(16, -9.0f);
    // Both channels share a buffer of 16 samples: the left stream starts at 0, the right at 1, and
    // each steps by 2.
    Audio::DSP::CAudioStream inLeft = interleavedIn.Stream(8, 0, 2);
    Audio::DSP::CAudioStream inRight = interleavedIn.Stream(8, 1, 2);
    Audio::DSP::CAudioStream outLeft = interleavedOut.Stream(8, 0, 2);
    Audio::DSP::CAudioStream outRight = interleavedOut.Stream(8, 1, 2);
    CTestStreamVector ins({&inLeft, &inRight});
    CTestStreamVector outs({&outLeft, &outRight});
    Audio::DSP::CProcessContext block;
    block.inputs = &ins;
    block.outputs = &outs;
    block.samplesCount = 8;
    m_Processor->Process(block);
    EXPECT_NE(interleavedIn.Data(), Control().processes[1].inputPointers[0]);
    EXPECT_EQ(std::vector<float>(8, 2.0f), Control().processes[1].inputSamples[1]);
    for (int n = 0; n < 8; ++n)
    {
        EXPECT_EQ(1.0f, interleavedOut[2 * n]) << n;
        EXPECT_EQ(0.5f, interleavedOut[2 * n + 1]) << n;
    }
}

TEST_F(VST3AudioProcessorTest, SideChainReadsZerosOrTheOnlyHostInput)
{
    // Two active stereo buses give the plug-in four input channels, more than the host supplies in
    // either block below.
    Control().inputs = {{u"Main", SpeakerArr::kStereo, true}, {u"Side", SpeakerArr::kStereo, true}};
    Build();
    Init(4);
    CHostChannels two(2, 4, 1.0f);
    CHostChannels one(1, 4, 3.0f);
    CHostChannels outputs(2, 4);
    Process(&two, &outputs, 4);
    Process(&one, &outputs, 4);
    ASSERT_EQ(2u, Control().processes.size());
    const auto& withTwo = Control().processes[0].inputSamples;
    ASSERT_EQ(4u, withTwo.size());
    EXPECT_EQ(std::vector<float>(4, 1.0f), withTwo[1]);
    // With two host channels the main bus is served, and channels 2 and 3, the side chain, get
    // silence.
    EXPECT_EQ(std::vector<float>(4, 0.0f), withTwo[2]);
    EXPECT_EQ(std::vector<float>(4, 0.0f), withTwo[3]);
    // A single host channel feeds all four plug-in channels, the side chain included.
    for (const auto& channel : Control().processes[1].inputSamples)
    {
        EXPECT_EQ(std::vector<float>(4, 3.0f), channel);
    }
}

TEST_F(VST3AudioProcessorTest, AMonoOutputReachesEveryHostOutput)
{
    Control().outputs = {{u"Out", SpeakerArr::kMono, true}};
    Control().latency = 0;
    Build();
    Init(4);
    CHostChannels inputs(2, 4, 1.0f);
    // Prefilled with a value the module does not produce, so a host channel left unwritten would
    // show.
    CHostChannels outputs(2, 4, -7.0f);
    Process(&inputs, &outputs, 4);
    EXPECT_EQ(std::vector<float>(4, 0.5f), outputs.Buffer(0).Values());
    EXPECT_EQ(std::vector<float>(4, 0.5f), outputs.Buffer(1).Values());
}

TEST_F(VST3AudioProcessorTest, BlocksWithoutABlockSizeAreCutIntoChunksWithChangesFirst)
{
    auto& processor = Build();
    Init(0);
    processor.SetParameter(0, 1.0);
    CHostChannels inputs(2, 3000);
    CHostChannels outputs(2, 3000);
    Process(&inputs, &outputs, 3000);
    ASSERT_EQ(3u, Control().processes.size());
    // With no block size given the processor is set up for 1024 samples, so 3000 are cut into 1024
    // + 1024 + 952.
    const int32 sizes[3] = {1024, 1024, 952};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(sizes[i], Control().processes[size_t(i)].numSamples);
        // A pending change goes with the first chunk alone; repeating it in the later ones would
        // send the value again.
        EXPECT_EQ(i == 0, Control().processes[size_t(i)].hasParameterChanges) << i;
    }
    ASSERT_EQ(1u, Control().processes[0].points.size());
    EXPECT_EQ(MvTestVST3::kGainLId, Control().processes[0].points[0].id);
    // The plug-in gets normalized values: 1.0 as set by the host arrives as 0.5, and 1.5 as 0.75
    // in later tests.
    EXPECT_EQ(0.5, Control().processes[0].points[0].value);
    // The third chunk points into the host's buffer at 2 × 1024 = 2048, so cutting a block needs
    // no copy.
    EXPECT_EQ(inputs.Buffer(0).Data() + 2048, Control().processes[2].inputPointers[0]);

    // Unchanged values are not sent again.
    Control().processes.clear();
    Process(&inputs, &outputs, 512);
    EXPECT_FALSE(Control().processes[0].hasParameterChanges);
}

TEST_F(VST3AudioProcessorTest, EditsBeyondTheLastAutomatableParameterReachTheProcessor)
{
    Control().AddExtraParameters(1);
    auto& processor = Build();
    auto* handler = new Audio::VST3Host::CVST3ComponentHandler(&processor.GetParametersAdapter());
    CEventCounter changes(processor.GetParametersAdapter().GetAdapter(0).GetValueChangedEvent());
    Init(64);
    // The edited parameter lies outside the five the host sees. Its value has to reach the
    // processor all the same, while the visible list keeps its size and the first parameter
    // reports no change.
    handler->performEdit(MvTestVST3::kFirstExtraId + 5, 0.75);
    CHostChannels outputs(2, 64);
    Process(nullptr, &outputs, 64);
    ASSERT_EQ(1u, Control().processes[0].points.size());
    EXPECT_EQ(ParamID(MvTestVST3::kFirstExtraId + 5), Control().processes[0].points[0].id);
    EXPECT_EQ(0.75, Control().processes[0].points[0].value);
    EXPECT_EQ(5, processor.GetParameters().GetCount());
    EXPECT_EQ(0, changes.Count());
    // Detach cuts the handler's tie to the adapter, which belongs to the processor; after that the
    // test gives up its own reference.
    handler->Detach();
    handler->release();
}

// Each way a value is written must raise the collection's change count: a write that left it unchanged
// would never reach the plug-in, since blocks with an unchanged count skip the scan.
TEST_F(VST3AudioProcessorTest, EveryWayOfWritingAValueReachesTheNextBlockOnce)
{
    Control().AddExtraParameters(1);
    auto& processor = Build();
    auto* handler = new Audio::VST3Host::CVST3ComponentHandler(&processor.GetParametersAdapter());
    Init(64);
    CHostChannels outputs(2, 64);
    // A first block takes whatever the set-up left to be sent, so the counts below are due to the
    // writes under test.
    Process(nullptr, &outputs, 64);
    struct Case
    {
        const char* name;
        std::function<void()> write;
        ParamID id;
        double value;
    };
    const ParamID extra = MvTestVST3::kFirstExtraId + 5;
    // The gain cases write 0.5, 0.75 and 0.25 in turn, each unlike the value before, since an
    // unchanged value is not sent and the case would fail for that reason.
    const Case cases[] = {
        {"SetParameter", [&] { processor.SetParameter(0, 1.0); }, MvTestVST3::kGainLId, 0.5},
        {"the item's SetValue", [&] { processor.GetParameters().GetItem(0).SetValue(1.5); }, MvTestVST3::kGainLId, 0.75},
        {"an edit of the plug-in", [&] { handler->performEdit(MvTestVST3::kGainLId, 0.25); }, MvTestVST3::kGainLId, 0.25},
        {"an edit beyond the automatable ones", [&] { handler->performEdit(extra, 0.75); }, extra, 0.75},
    };
    for (const Case& item : cases)
    {
        Control().processes.clear();
        item.write();
        // Two blocks follow a write: the first has to carry exactly one point, the second none.
        Process(nullptr, &outputs, 64);
        Process(nullptr, &outputs, 64);
        ASSERT_EQ(2u, Control().processes.size()) << item.name;
        ASSERT_EQ(1u, Control().processes[0].points.size()) << item.name;
        EXPECT_EQ(item.id, Control().processes[0].points[0].id) << item.name;
        EXPECT_EQ(item.value, Control().processes[0].points[0].value) << item.name;
        EXPECT_FALSE(Control().processes[1].hasParameterChanges) << item.name;
    }
    handler->Detach();
    handler->release();
}

// The idle timer and the blocks share what was last sent: a value the timer handed over is not sent
// again by a block, and the next change still reaches a block.
TEST_F(VST3AudioProcessorTest, TheIdleTimerAndTheBlocksSendEachChangeOnce)
{
    auto& processor = Build();
    Init(64);
    Core::ICommand* timer = IdleTimer();
    // Eleven ticks without a block bring the processor to its idle state. Before that the timer
    // leaves changes to the blocks and sends nothing itself.
    for (int tick = 0; tick < 11; ++tick)
    {
        timer->Execute();
    }
    processor.SetParameter(0, 1.0);
    timer->Execute();
    // This recorded call comes from the timer, as no block has been processed yet.
    ASSERT_EQ(1u, Control().processes.size());
    ASSERT_EQ(1u, Control().processes[0].points.size());
    EXPECT_EQ(0.5, Control().processes[0].points[0].value);

    CHostChannels outputs(2, 64);
    Process(nullptr, &outputs, 64);
    ASSERT_EQ(2u, Control().processes.size());
    // Timer and blocks compare with the same record of sent values. With a record each, the block
    // would send 0.5 a second time here.
    EXPECT_FALSE(Control().processes[1].hasParameterChanges);
    processor.SetParameter(0, 1.5);
    Process(nullptr, &outputs, 64);
    ASSERT_EQ(3u, Control().processes.size());
    ASSERT_EQ(1u, Control().processes[2].points.size());
    EXPECT_EQ(0.75, Control().processes[2].points[0].value);
}

TEST_F(VST3AudioProcessorTest, MIDIBecomesEventsAndMappedPoints)
{
    Build();
    Init(256);
    CTestMIDIInput midi;
    // The two note-ons check different fields: this one sets just the note number, the next just
    // the velocity.
    MIDI::SetMIDINoteNumber(midi.Add(MIDI::kMIDINoteOn, 2, 10.7), 60);
    MIDI::SetMIDINoteVelocity(midi.Add(MIDI::kMIDINoteOn, 2, 10.7), 127);
    auto& off = midi.Add(MIDI::kMIDINoteOff, 1, 20);
    MIDI::SetMIDINoteNumber(off, 61);
    MIDI::SetMIDINoteVelocity(off, 64);
    MIDI::SetMIDINoteVelocity(midi.Add(MIDI::kMIDIPolyphonicPressure, 1, 30), 127);
    auto& cc = midi.Add(MIDI::kMIDIControlChange, 1, 40);
    MIDI::SetMIDIControllerNumber(cc, 7);
    MIDI::SetMIDIControllerValue(cc, 127);
    MIDI::SetMIDIControllerNumber(midi.Add(MIDI::kMIDIControlChange, 1, 41), 8); // unmapped
    // A block of 256 samples covers the times 0 to 255, so an event at 256 is dropped.
    MIDI::SetMIDINoteNumber(midi.Add(MIDI::kMIDINoteOn, 1, 256), 62);           // outside the block
    MIDI::CBufferMIDITarget output;
    CHostChannels outputs(2, 256);
    Process(nullptr, &outputs, 256, &midi, &output);

    const auto& record = Control().processes[0];
    // Two note-ons, a note-off and a pressure event remain. The mapped controller becomes a
    // parameter point instead of an event.
    ASSERT_EQ(4u, record.events.size());
    EXPECT_EQ(Event::kNoteOnEvent, record.events[0].type);
    // The fraction of the time is cut off, 10.7 to 10. The channel below goes from MIDI's count
    // from 1 to the plug-in's count from 0, so 2 becomes 1.
    EXPECT_EQ(10, record.events[0].sampleOffset);
    EXPECT_EQ(1, record.events[0].noteOn.channel);
    EXPECT_EQ(60, record.events[0].noteOn.pitch);
    EXPECT_EQ(1.0f, record.events[1].noteOn.velocity);
    EXPECT_EQ(Event::kNoteOffEvent, record.events[2].type);
    EXPECT_EQ(64 / 127.0f, record.events[2].noteOff.velocity);
    EXPECT_EQ(Event::kPolyPressureEvent, record.events[3].type);
    EXPECT_EQ(1.0f, record.events[3].polyPressure.pressure);
    ASSERT_EQ(1u, record.points.size());
    // Controller 7 is mapped to the left gain; its value 127 becomes 127 / 127 = 1.0.
    EXPECT_EQ(MvTestVST3::kGainLId, record.points[0].id);
    EXPECT_EQ(40, record.points[0].offset);
    EXPECT_EQ(1.0, record.points[0].value);

    // The module echoes the notes back.
    ASSERT_EQ(4, output.GetCount());
    const auto& echoed = output.GetEvents().GetItem(2);
    EXPECT_EQ(MIDI::kMIDINoteOff, MIDI::GetMIDIEventType(echoed));
    EXPECT_EQ(1, MIDI::GetMIDIEventChannel(echoed));
    EXPECT_EQ(64, MIDI::GetMIDINoteVelocity(echoed));
    EXPECT_EQ(20.0, echoed.GetTime());
}

TEST_F(VST3AudioProcessorTest, PitchBendAndProgramChangeGiveTheirNormalizedValues)
{
    Build();
    Init(64);
    // The program parameter gets ten steps, so program 5 becomes 5 / 10 = 0.5, and program 11 lies
    // beyond the last step and gives no point.
    Control().parameters[3].stepCount = 10;
    CTestMIDIInput midi;
    const int32_t bends[3] = {-8192, 0, 8191};
    for (int i = 0; i < 3; ++i)
    {
        MIDI::SetMIDIPitchBend(midi.Add(MIDI::kMIDIPitchBend, 1, i), bends[i]);
    }
    MIDI::SetMIDIProgramNumber(midi.Add(MIDI::kMIDIProgramChange, 1, 5), 5);
    MIDI::SetMIDIProgramNumber(midi.Add(MIDI::kMIDIProgramChange, 1, 6), 11);
    CHostChannels outputs(2, 64);
    Process(nullptr, &outputs, 64, &midi);
    const auto& points = Control().processes[0].points;
    ASSERT_EQ(4u, points.size());
    // A bend b becomes (b + 8192) / 16384, so 8191 gives 16383 / 16384, about 0.99994. The
    // tolerance is narrow enough to tell the divisor: with 16383 the centre would come out at
    // 0.50003.
    const double expected[3] = {0.0, 0.5, 0.99994};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(MvTestVST3::kGainRId, points[size_t(i)].id);
        EXPECT_EQ(i, points[size_t(i)].offset);
        EXPECT_NEAR(expected[i], points[size_t(i)].value, 0.000005) << bends[i];
    }
    EXPECT_EQ(MvTestVST3::kProgramId, points[3].id);
    EXPECT_EQ(5, points[3].offset);
    EXPECT_EQ(0.5, points[3].value);
}

TEST_F(VST3AudioProcessorTest, MIDIInAChunkedBlockGoesToItsChunk)
{
    Build();
    Init(0);
    CTestMIDIInput midi;
    // Sample 1030 falls in the second chunk, at offset 1030 - 1024 = 6. The controller at 2050
    // falls in the third, at 2050 - 2048 = 2.
    MIDI::SetMIDINoteNumber(midi.Add(MIDI::kMIDINoteOn, 1, 1030), 60);
    auto& cc = midi.Add(MIDI::kMIDIControlChange, 1, 2050);
    MIDI::SetMIDIControllerNumber(cc, 7);
    CHostChannels outputs(2, 3000);
    Process(nullptr, &outputs, 3000, &midi);
    ASSERT_EQ(3u, Control().processes.size());
    EXPECT_TRUE(Control().processes[0].events.empty());
    ASSERT_EQ(1u, Control().processes[1].events.size());
    EXPECT_EQ(6, Control().processes[1].events[0].sampleOffset);
    ASSERT_EQ(1u, Control().processes[2].points.size());
    EXPECT_EQ(2, Control().processes[2].points[0].offset);
}

TEST_F(VST3AudioProcessorTest, DenseMappedMIDIKeepsItsOrderAndItsLastValue)
{
    // A sweep of controller 7 (mapped to gain L) from 0 to 127 over one block: more events than a
    // parameter's queue holds points are thinned evenly, the first and the last kept.
    struct Case
    {
        int events;
        int32_t block;
    };
    for (const Case c : {Case{129, 256}, Case{300, 8192}})
    {
        SCOPED_TRACE(c.events);
        // Lets go of the processor and plug-in of the case before, so each case starts from a
        // fresh build.
        TearDown();
        Build();
        Init(c.block);
        CTestMIDIInput midi;
        for (int e = 0; e < c.events; ++e)
        {
            // Spreads the events from sample 0 to the last sample, block - 1. The values rise from
            // 0 to 127 by integer division, so neighbours may carry the same value.
            auto& cc = midi.Add(MIDI::kMIDIControlChange, 1, double(e) * (c.block - 1) / (c.events - 1));
            MIDI::SetMIDIControllerNumber(cc, 7);
            MIDI::SetMIDIControllerValue(cc, e * 127 / (c.events - 1));
        }
        CHostChannels outputs(2, c.block);
        Process(nullptr, &outputs, c.block, &midi);
        ASSERT_EQ(1u, Control().processes.size());
        std::vector<MvTestVST3::Point> gains;
        for (const auto& point : Control().processes[0].points)
        {
            if (point.id == MvTestVST3::kGainLId)
            {
                gains.push_back(point);
            }
        }
        // The queue has to be full exactly: fewer points would mean that more was thinned out than
        // needed.
        ASSERT_EQ(size_t(CVST3AudioProcessor::kMaxPointsPerQueue), gains.size());
        EXPECT_EQ(0, gains.front().offset);
        EXPECT_EQ(0.0, gains.front().value);
        EXPECT_EQ(c.block - 1, gains.back().offset);
        EXPECT_EQ(1.0, gains.back().value);
        for (size_t k = 1; k < gains.size(); ++k)
        {
            // Offsets have to rise strictly, while values may stay level: 300 events share the 128
            // values a controller has.
            EXPECT_LT(gains[k - 1].offset, gains[k].offset);
            EXPECT_LE(gains[k - 1].value, gains[k].value);
        }
        // The points spread over the whole block: none of its quarters is left without one.
        for (int32_t quarter = 0; quarter < 4; ++quarter)
        {
            // Dividing the offset by a quarter's length gives the quarter's number: in a block of
            // 256, offset 255 gives 255 / 64 = 3. Dropping just the tail of the sweep would leave
            // the last quarters empty.
            EXPECT_TRUE(std::any_of(gains.begin(), gains.end(),
                                    [&](const MvTestVST3::Point& point)
                                    { return point.offset / (c.block / 4) == quarter; }))
                << quarter;
        }
    }
}

TEST_F(VST3AudioProcessorTest, MIDIThePluginSendsGoesOutWithinItsBlock)
{
    // The module echoes notes at their offset plus a shift of the test's choosing; the host's output
    // never gets a time outside the block, also from the second chunk of a cut block.
    struct Case
    {
        int32_t shift;
        double time;
        double expected;
    };
    // The chunk's start is added before the time is limited, and the limit is the whole host
    // block. Time 1030 lies at offset 6 of the second chunk; shifted by -500 it gives 1024 + 6 -
    // 500 = 530, which is kept although it falls in the first chunk. 10 + 7047 = 7057 is held at
    // 2999, and 2500 - 5000 at 0.
    const Case cases[] = {{0, 1030.0, 1030.0},  {7047, 10.0, 2999.0},   {-500, 1030.0, 530.0},
                          {-5000, 2500.0, 0.0}, {5000, 2500.0, 2999.0}, {-500, 10.0, 0.0}};
    Build();
    Init(0);
    for (const Case& c : cases)
    {
        Control().echoOffsetShift = c.shift;
        CTestMIDIInput midi;
        MIDI::SetMIDINoteNumber(midi.Add(MIDI::kMIDINoteOn, 1, c.time), 60);
        MIDI::CBufferMIDITarget output;
        CHostChannels outputs(2, 3000);
        Process(nullptr, &outputs, 3000, &midi, &output);
        ASSERT_EQ(1, output.GetCount()) << c.shift << " " << c.time;
        EXPECT_EQ(c.expected, output.GetEvents().GetItem(0).GetTime()) << c.shift << " " << c.time;
    }
}

TEST(VST3OutputEvents, ConvertWithClampedPitchRoundedValueAndChannelRule)
{
    struct Case
    {
        uint16 type;
        int16 channel;
        int16 pitch;
        float value;
        int32_t midiType;
        int32_t midiChannel;
        int32_t note;
        int32_t data;
    };
    // Channels outside 0 to 15 become MIDI channel 1, pitches are held within 0 to 127, and values
    // are held within 0 to 1 before they are scaled and rounded: 0.5 × 127 = 63.5 gives 64, and
    // 0.25 × 127 = 31.75 gives 32.
    const Case cases[] = {
        {Event::kNoteOnEvent, 0, 60, 1.0f, MIDI::kMIDINoteOn, 1, 60, 127},
        {Event::kNoteOnEvent, 15, 200, 0.5f, MIDI::kMIDINoteOn, 16, 127, 64},
        {Event::kNoteOffEvent, 16, -3, 2.0f, MIDI::kMIDINoteOff, 1, 0, 127},
        {Event::kNoteOffEvent, -1, 10, -1.0f, MIDI::kMIDINoteOff, 1, 10, 0},
        {Event::kPolyPressureEvent, 3, 64, 0.25f, MIDI::kMIDIPolyphonicPressure, 4, 64, 32},
    };
    for (const Case& c : cases)
    {
        Event event{};
        event.type = c.type;
        event.sampleOffset = 17;
        if (c.type == Event::kNoteOnEvent)
        {
            // The velocity stands fourth here but third in the note-off below, so the initializers
            // cannot be shared between the event types.
            event.noteOn = {c.channel, c.pitch, 0.0f, c.value, 0, 0};
        }
        else if (c.type == Event::kNoteOffEvent)
        {
            event.noteOff = {c.channel, c.pitch, c.value, 0, 0.0f};
        }
        else
        {
            event.polyPressure = {c.channel, c.pitch, c.value, 0};
        }
        MIDI::CMIDIEvent converted;
        ASSERT_TRUE(CVST3AudioProcessor::ConvertOutputEvent(event, converted));
        EXPECT_EQ(c.midiType, MIDI::GetMIDIEventType(converted));
        EXPECT_EQ(c.midiChannel, MIDI::GetMIDIEventChannel(converted)) << c.channel;
        EXPECT_EQ(c.note, MIDI::GetMIDINoteNumber(converted)) << c.pitch;
        // The velocity getter serves the pressure event too: in both kinds of message the value is
        // the second data byte.
        EXPECT_EQ(c.data, MIDI::GetMIDINoteVelocity(converted)) << c.value;
        EXPECT_EQ(17.0, converted.GetTime());
    }
    Event data{};
    // A data event has no counterpart among the note messages, so the conversion has to answer
    // false.
    data.type = Event::kDataEvent;
    MIDI::CMIDIEvent converted;
    EXPECT_FALSE(CVST3AudioProcessor::ConvertOutputEvent(data, converted));
}

TEST_F(VST3AudioProcessorTest, EveryBlockReadsTheClockAgain)
{
    // The test clock counts nanoseconds and the stand-in time base is 1/1.
    CTestClock clock;
    Build();
    Init(64);
    CHostChannels outputs(2, 64);
    clock.Advance(250);
    Process(nullptr, &outputs, 64);
    clock.Advance(100);
    Process(nullptr, &outputs, 64);
    ASSERT_EQ(2u, Control().processes.size());
    // The clock steps are in milliseconds: 250 on top of the starting 1,000,000,000 ns gives
    // 1,250,000,000, and 100 more gives 1,350,000,000. A time read once at Init would be the same
    // in both blocks.
    EXPECT_EQ(1250000000, Control().processes[0].context.systemTime);
    EXPECT_EQ(1350000000, Control().processes[1].context.systemTime);
}

TEST_F(VST3AudioProcessorTest, TheContextComesFromTheTransportAndAdvancesPerChunk)
{
    Build();
    Init(0);
    CTestTransport transport;
    // 2048 samples make two chunks of 1024, enough to see the context move on inside one host
    // block.
    CHostChannels outputs(2, 2048);
    Process(nullptr, &outputs, 2048, nullptr, nullptr, &transport);
    ASSERT_EQ(2u, Control().processes.size());
    const ProcessContext& first = Control().processes[0].context;
    EXPECT_EQ(0x2E00u | 0x2u | 0x8u | 0x1004u | 0x100u, first.state);
    EXPECT_EQ(48000.0, first.sampleRate);
    EXPECT_EQ(48000, first.projectTimeSamples);
    EXPECT_EQ(120.0, first.tempo);
    EXPECT_EQ(3, first.timeSigNumerator);
    EXPECT_EQ(4, first.timeSigDenominator);
    EXPECT_EQ(2.0, first.projectTimeMusic);
    EXPECT_EQ(0.0, first.barPositionMusic);
    EXPECT_EQ(4.0, first.cycleStartMusic);
    EXPECT_EQ(8.0, first.cycleEndMusic);

    const ProcessContext& second = Control().processes[1].context;
    EXPECT_EQ(48000 + 1024, second.projectTimeSamples);
    // 1024 samples at 48 kHz and 120 bpm in 3/4: 1024 / 48000 × 120 / 60 quarters.
    const double quarters = 1024.0 / 48000.0 * 120.0 * (1.0 / 15.0) / 4.0;
    EXPECT_DOUBLE_EQ(2.0 + quarters, second.projectTimeMusic);
    EXPECT_EQ(0.0, second.barPositionMusic);
    // The system time moves on by the chunk's length in whole nanoseconds: 1024 / 48000 s is
    // 21,333,333 ns with the fraction cut off.
    EXPECT_EQ(first.systemTime + static_cast<int64>(1024.0 / 48000.0 * 1.0e9), second.systemTime);

    // Crossing the end of the 3-quarter bar moves the bar position by one bar.
    Control().processes.clear();
    // 2.99 + 0.0427 is about 3.03, past the bar line at 3. In the first part the position reached
    // 2.04 and the bar position stayed at 0.
    transport.m_PPQPosition = 2.99;
    Process(nullptr, &outputs, 2048, nullptr, nullptr, &transport);
    EXPECT_DOUBLE_EQ(2.99 + quarters, Control().processes[1].context.projectTimeMusic);
    EXPECT_EQ(3.0, Control().processes[1].context.barPositionMusic);
}

TEST_F(VST3AudioProcessorTest, BypassParameterBypassesThePluginItself)
{
    auto& processor = Build();
    auto* handler = new Audio::VST3Host::CVST3ComponentHandler(&processor.GetParametersAdapter());
    // Connected by hand, as the plug-in's own edit further down has to travel through this handler
    // to the processor.
    m_Plugin.Controller()->setComponentHandler(handler);
    CFunctionCommand changed(nullptr);
    processor.GetBypassChangedEvent()->Connect(&changed);
    EXPECT_EQ(3, processor.GetProgramChangeParameterIndex());
    EXPECT_EQ(4, processor.GetBypassParameterIndex());
    Init(64);
    processor.SetBypass(true);
    EXPECT_EQ(1.0, m_Plugin.Controller()->getParamNormalized(MvTestVST3::kBypassId));
    EXPECT_EQ(1, changed.GetRunCount());
    CHostChannels inputs(2, 64, 1.0f);
    CHostChannels outputs(2, 64);
    Process(&inputs, &outputs, 64);
    // The plug-in is still called while bypassed, because the bypassing is its own work. The new
    // parameter value goes along with the block.
    ASSERT_EQ(1u, Control().processes.size());
    EXPECT_EQ(MvTestVST3::kBypassId, Control().processes[0].points[0].id);

    // The plug-in's own change of its bypass parameter.
    Control().edit(MvTestVST3::kBypassId, 0.0);
    EXPECT_FALSE(processor.GetBypass());
    // Two runs in all, one for SetBypass and one for the plug-in's edit.
    EXPECT_EQ(2, changed.GetRunCount());
    Core::ICommand* command = &changed;
    // The counter is local to the test while the processor lives on until TearDown, so it has to
    // be disconnected here. Disconnect is given a pointer variable of the interface type.
    processor.GetBypassChangedEvent()->Disconnect(command, false);
    m_Plugin.Controller()->setComponentHandler(nullptr);
    handler->Detach();
    handler->release();
}

TEST_F(VST3AudioProcessorTest, WithoutABypassParameterTheDelayLinesBypass)
{
    // A bypass parameter beyond the last automatable one counts as none.
    Control().parameters[4].flags = ParameterInfo::kIsBypass;
    auto& processor = Build();
    Init(64);
    CHostChannels inputs(2, 64);
    for (int n = 0; n < 64; ++n)
    {
        inputs.Buffer(0)[n] = float(n + 1);
    }
    // One host output more than the plug-in's two, prefilled so that an unwritten channel would
    // show.
    CHostChannels outputs(3, 64, -5.0f);
    Process(&inputs, &outputs, 64);
    processor.SetBypass(true);
    // The parameter is not treated as a bypass, so its value stays untouched in the plug-in.
    EXPECT_EQ(0.0, m_Plugin.Controller()->getParamNormalized(MvTestVST3::kBypassId));
    Control().processes.clear();
    CHostChannels later(2, 64);
    CHostChannels bypassed(3, 64, -5.0f);
    Process(&later, &bypassed, 64);
    // Here the plug-in gets no call at all for a bypassed block. The delay lines supply the
    // output, fed by the block processed before the bypass began.
    EXPECT_TRUE(Control().processes.empty());
    // The latency of 64 samples: the previous block comes out now.
    for (int n = 0; n < 64; ++n)
    {
        EXPECT_EQ(float(n + 1), bypassed.Buffer(0)[n]) << n;
    }
    // A host output beyond the delay lines is silent, not stale.
    EXPECT_EQ(std::vector<float>(64, 0.0f), bypassed.Buffer(2).Values());

    // Pending changes reach the plug-in in a zero-sample call with null channel pointers.
    processor.SetParameter(0, 2.0);
    Process(&later, &bypassed, 64);
    ASSERT_EQ(1u, Control().processes.size());
    // The call carries the one change and no audio, so the plug-in's values stay up to date while
    // the delay lines do the bypassing.
    EXPECT_EQ(0, Control().processes[0].numSamples);
    EXPECT_EQ(std::vector<const float*>(2, nullptr), Control().processes[0].inputPointers);
    EXPECT_EQ(std::vector<const float*>(2, nullptr), Control().processes[0].outputPointers);
    EXPECT_EQ(1u, Control().processes[0].points.size());
}

// The delay lines keep the latency they were given until it changes; these show them following a
// latency reported between blocks, and the lines an Init adds getting it too.
class VST3DelayLineLatencyTest : public VST3AudioProcessorTest
{
protected:
    void SetUp() override
    {
        // A bypass parameter beyond the last automatable one counts as none: the delay lines bypass.
        Control().parameters[4].flags = ParameterInfo::kIsBypass;
    }

    // A block of 1, 2, 3 ... on both channels, then a bypassed block of silence: what comes out.
    CHostChannels BypassAfterRamp()
    {
        CHostChannels ramp(2, 64);
        for (int c = 0; c < 2; ++c)
        {
            for (int n = 0; n < 64; ++n)
            {
                ramp.Buffer(c)[n] = float(n + 1);
            }
        }
        CHostChannels outputs(2, 64);
        Process(&ramp, &outputs, 64);
        // The ramp went through a normal block first, so this also checks that the lines are fed
        // while bypass is off.
        m_Processor->SetBypass(true);
        CHostChannels silence(2, 64);
        CHostChannels bypassed(2, 64, -5.0f);
        Process(&silence, &bypassed, 64);
        // Switched off again, so the processor is left as it was found.
        m_Processor->SetBypass(false);
        return bypassed;
    }
};

TEST_F(VST3DelayLineLatencyTest, ALatencyReportedBetweenBlocksReachesTheLines)
{
    Build();
    Init(64);
    CHostChannels outputs(2, 64);
    Process(nullptr, &outputs, 64);
    // The first block has given the lines a latency of 64. No Init follows the change, so the
    // blocks themselves have to notice it.
    Control().latency = 16;
    CHostChannels bypassed = BypassAfterRamp();
    for (int c = 0; c < 2; ++c)
    {
        for (int n = 0; n < 64; ++n)
        {
            // With 16 samples of delay the bypassed block starts with the last 16 of the ramp, 49
            // to 64, and continues with the silence fed into it.
            EXPECT_EQ(n < 16 ? float(48 + n + 1) : 0.0f, bypassed.Buffer(c)[n]) << c << " " << n;
        }
    }
}

TEST_F(VST3DelayLineLatencyTest, ALatencyThatOutgrowsTheLinesWhileRunningIsBypassedAtItsNewSize)
{
    Build();
    Init(64);
    // A ramp across blocks: block k holds 64k + 1 ... 64k + 64.
    int block = 0;
    // The captured counter makes the ramp run on from call to call, so an output value tells
    // exactly which input sample it came from.
    const auto next = [&](CHostChannels& outputs)
    {
        CHostChannels ramp(2, 64);
        for (int c = 0; c < 2; ++c)
        {
            for (int n = 0; n < 64; ++n)
            {
                ramp.Buffer(c)[n] = float(64 * block + n + 1);
            }
        }
        ++block;
        Process(&ramp, &outputs, 64);
    };
    CHostChannels outputs(2, 64);
    next(outputs);
    // The block after the change asks for longer lines; the idle timer makes them and the next block
    // takes them, with what the old ones held.
    Control().latency = 200;
    next(outputs);
    // The longer lines are made in the timer's tick, outside Process. Without this step the next
    // block would have none to take over.
    m_Timers.TickAll();
    for (int k = 0; k < 3; ++k)
    {
        next(outputs);
    }
    m_Processor->SetBypass(true);
    CHostChannels bypassed(2, 64, -5.0f);
    next(bypassed);
    for (int c = 0; c < 2; ++c)
    {
        for (int n = 0; n < 64; ++n)
        {
            // Five blocks went before, so this one holds 321 to 384, and 200 samples earlier means
            // 121 to 184. The values up to 128 were fed in before the tick, which proves that the
            // old contents were carried into the new lines.
            EXPECT_EQ(float(320 + n - 200 + 1), bypassed.Buffer(c)[n]) << c << " " << n;
        }
    }
}

TEST_F(VST3DelayLineLatencyTest, LinesAddedByInitGetTheUnchangedLatency)
{
    Control().accepted = {{SpeakerArr::kMono, SpeakerArr::kMono}};
    Build();
    // Mono first: one line, given the latency by a block; then stereo adds a second line.
    Init(64, 1);
    CHostChannels mono(1, 64);
    // The same channel serves as input and output, so the block is processed in place.
    Process(&mono, &mono, 64);
    Init(64, 0);
    CHostChannels bypassed = BypassAfterRamp();
    for (int c = 0; c < 2; ++c)
    {
        for (int n = 0; n < 64; ++n)
        {
            // Both channels come out a full 64 samples late. A second line left without a latency
            // would put out the silence of the current block instead.
            EXPECT_EQ(float(n + 1), bypassed.Buffer(c)[n]) << c << " " << n;
        }
    }
}

TEST_F(VST3AudioProcessorTest, TheIdleTimerHandsChangesToAPluginWithoutBlocks)
{
    auto& processor = Build();
    ASSERT_EQ(1u, m_Timers.GetTimers().size());
    EXPECT_EQ(150, m_Timers.GetTimers()[0].m_Period);
    Core::ICommand* timer = IdleTimer();
    processor.SetParameter(0, 1.0);
    timer->Execute();
    // Before Init the plug-in is not set up, so the change has to wait and not be handed over.
    EXPECT_TRUE(Control().processes.empty()) << "nothing before the first Init";

    Init(64);
    CHostChannels outputs(2, 64);
    Process(nullptr, &outputs, 64);
    Control().processes.clear();
    processor.SetParameter(0, 1.5);
    // The first tick sees the block; nine more leave the state active, the tenth ends it.
    for (int tick = 0; tick < 10; ++tick)
    {
        timer->Execute();
        EXPECT_TRUE(Control().processes.empty()) << tick;
    }
    timer->Execute();
    // The eleventh tick finds the state idle and makes a zero-sample call that carries the change.
    ASSERT_EQ(1u, Control().processes.size());
    EXPECT_EQ(0, Control().processes[0].numSamples);
    EXPECT_EQ(0x100u, Control().processes[0].context.state);
    EXPECT_EQ(48000.0, Control().processes[0].context.sampleRate);
    processor.SetParameter(0, 0.5);
    timer->Execute();
    // Once idle, a new change goes out with the very next tick; no further wait of ten ticks is
    // needed.
    EXPECT_EQ(2u, Control().processes.size());
    timer->Execute();
    EXPECT_EQ(2u, Control().processes.size()) << "only changed values are sent";

    // A block makes it active again.
    Process(nullptr, &outputs, 64);
    processor.SetParameter(0, 1.0);
    timer->Execute();
    timer->Execute();
    // Two calls from the timer and the one block. The block came before the last change, and the
    // two ticks after it send nothing because the block restarted the wait.
    EXPECT_EQ(3u, Control().processes.size());

    processor.DetachPlugin();
    // Detaching also takes the timer off its provider, so no later tick can reach the processor
    // through it.
    EXPECT_TRUE(m_Timers.GetTimers().empty());
}

TEST_F(VST3AudioProcessorTest, WithoutATimerProviderTheIdleTimerRunsOnTheProcessMessageLoop)
{
    // Holding the instance keeps the loop in existence, so both counts are taken from the same
    // object.
    Core::TSingletonInstance<System::CMessageLoopThread, System::CCriticalSection> loop;
    // The test looks at the difference, because other users of the process-wide loop may have
    // timers of their own.
    const std::size_t before = loop.Get()->GetTimersCount();
    m_Plugin.Create();
    // Built by hand, since the fixture's Build passes on a timer provider and here the argument
    // has to be left out.
    m_Processor = std::make_unique<CVST3AudioProcessor>(m_Plugin.Processor(), m_Plugin.Component(),
                                                        m_Plugin.Controller());
    EXPECT_EQ(before + 1, loop.Get()->GetTimersCount());
    m_Processor->DetachPlugin();
    EXPECT_EQ(before, loop.Get()->GetTimersCount());
}

TEST_F(VST3AudioProcessorTest, TheIdleTimerNeverWaitsForABusyLock)
{
    auto& processor = Build();
    Init(64);
    Core::ICommand* timer = IdleTimer();
    // Brings the processor to its idle state first; otherwise the missing call below would prove
    // nothing about the lock.
    for (int tick = 0; tick < 11; ++tick)
    {
        timer->Execute();
    }
    processor.SetParameter(0, 1.0);
    std::promise<void> held;
    std::promise<void> release;
    std::future<void> released = release.get_future();
    // The lock is held on a second thread because the tick runs on this one. The first promise
    // tells that the lock is taken, the second lets the holder go on.
    std::thread holder([&] {
        Core::CAutoLock lock(processor.GetProcessingLock());
        held.set_value();
        released.wait();
    });
    held.get_future().wait();
    // Returns at once, without the change: the block holding the lock is not waited for.
    timer->Execute();
    EXPECT_TRUE(Control().processes.empty());
    // Set after the tick has returned, so a timer that waited for the lock would hang here instead
    // of passing.
    release.set_value();
    holder.join();
    timer->Execute();
    // The skipped change was not lost: with the lock free again, the next tick delivers it.
    EXPECT_EQ(1u, Control().processes.size());
}

TEST_F(VST3AudioProcessorTest, AfterDetachOnlyTheFlagsChange)
{
    auto& processor = Build();
    processor.DetachPlugin();
    // Emptied after the detach, so calls made while detaching do not count against the plug-in
    // staying untouched below.
    Control().log.clear();
    CFunctionCommand changed(nullptr);
    processor.GetBypassChangedEvent()->Connect(&changed);
    Init(64);
    CHostChannels outputs(2, 64);
    Process(nullptr, &outputs, 64);
    processor.SetBypass(true);
    EXPECT_TRUE(Control().log.empty());
    EXPECT_EQ(0, processor.GetTailSamples());
    EXPECT_EQ(0, processor.GetLatencySamples());
    // The bypass flag and its event belong to the processor, so they work on without a plug-in;
    // tail and latency are then reported as 0.
    EXPECT_TRUE(processor.GetBypass());
    EXPECT_EQ(1, changed.GetRunCount());
    Core::ICommand* command = &changed;
    processor.GetBypassChangedEvent()->Disconnect(command, false);
}

TEST_F(VST3AudioProcessorTest, APluginThatRefusesEverythingStillProcessesSafely)
{
    Control().failBusArrangement = true;
    Control().failBusInfo = true;
    Control().failParameterInfo = {0, 1, 2, 3, 4};
    auto& processor = Build();
    // A parameter whose information cannot be read is left out of the list. With all five failing
    // the list is empty and the bypass index is -1.
    EXPECT_EQ(0, processor.GetParameters().GetCount());
    EXPECT_EQ(-1, processor.GetBypassParameterIndex());
    Init(64);
    CHostChannels inputs(2, 64, 1.0f);
    // Four outputs, prefilled with a value that would show if a channel were skipped.
    CHostChannels outputs(4, 64, -3.0f);
    Process(&inputs, &outputs, 64);
    // Without bus information the plug-in has no output channels: every host output is silent.
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(std::vector<float>(64, 0.0f), outputs.Buffer(k).Values()) << k;
    }
}

TEST_F(VST3AudioProcessorTest, HostStreamsShorterThanTheBlockAreNeverOverrun)
{
    Control().latency = 0;
    auto& processor = Build();
    Init(64);
    // The sanitizer build reports any access past the 32 samples of each buffer.
    CHostChannels inputs(2, 32, 1.0f);
    CHostChannels outputs(3, 32, -1.0f);
    Process(&inputs, &outputs, 64);
    EXPECT_EQ(std::vector<float>(32, 0.5f), outputs.Buffer(0).Values());
    EXPECT_EQ(std::vector<float>(32, 0.0f), outputs.Buffer(2).Values());
    // A short input cannot be handed over by pointer, since the plug-in reads the full 64 samples;
    // it has to come from a copy.
    EXPECT_NE(inputs.Buffer(0).Data(), Control().processes[0].inputPointers[0]);
    // The bypass path reads and writes the same short buffers, so it is run over them as well.
    processor.SetBypass(true);
    Process(&inputs, &outputs, 64);
}

TEST_F(VST3AudioProcessorTest, ProcessAllocatesNothing)
{
    if (!CAllocationCounter::IsAvailable())
    {
        GTEST_SKIP() << "allocation hooks need the sanitizer build";
    }
    // Recording would store each call in vectors inside the module, and those allocations would be
    // counted too.
    Control().recordProcess = false;
    auto& processor = Build();
    Init(0);
    CHostChannels inputs(2, 3000, 1.0f);
    CHostChannels outputs(2, 3000);
    CTestMIDIInput midi;
    MIDI::SetMIDINoteNumber(midi.Add(MIDI::kMIDINoteOn, 1, 10), 60);
    MIDI::SetMIDIControllerNumber(midi.Add(MIDI::kMIDIControlChange, 1, 1500), 7);
    MIDI::CBufferMIDITarget output;
    CTestTransport transport;
    // A first uncounted run with the same inputs takes whatever is allocated once, such as the
    // output target's storage.
    Process(&inputs, &outputs, 3000, &midi, &output, &transport);
    output.Clear();

    // The framework sets values on its own thread; only the blocks are counted.
    CAllocationCounter counter;
    int allocations = 0;
    // Two different values make each counted block carry a parameter change, so that path is
    // measured along with MIDI, transport and chunking.
    for (double value : {1.0, 0.5})
    {
        processor.SetParameter(0, value);
        counter.Start();
        Process(&inputs, &outputs, 3000, &midi, &output, &transport);
        allocations += counter.Stop();
        // Checked after the counter has stopped, as the checks may allocate themselves. It also
        // shows that the counted block did real work.
        EXPECT_EQ(1, output.GetCount());
        output.Clear();
    }
    EXPECT_EQ(0, allocations);
}

TEST_F(VST3AudioProcessorTest, TheDelayLineBypassAllocatesNothing)
{
    if (!CAllocationCounter::IsAvailable())
    {
        GTEST_SKIP() << "allocation hooks need the sanitizer build";
    }
    Control().recordProcess = false;
    Control().parameters[4].flags = ParameterInfo::kIsBypass;
    auto& processor = Build();
    Init(256);
    CHostChannels inputs(2, 256, 1.0f);
    CHostChannels outputs(2, 256);
    Process(&inputs, &outputs, 256);
    m_Processor->SetBypass(true);
    // The pending change makes the first bypassed block take the zero-sample call as well; the
    // second runs without one.
    processor.SetParameter(0, 1.0);
    CAllocationCounter counter;
    counter.Start();
    Process(&inputs, &outputs, 256);
    Process(&inputs, &outputs, 256);
    int allocations = counter.Stop();
    m_Processor->SetBypass(false);
    // Counting starts again after SetBypass, so the first block after the bypass is measured but
    // the switch is not.
    counter.Start();
    Process(&inputs, &outputs, 256);
    allocations += counter.Stop();
    EXPECT_EQ(0, allocations);
}

} // namespace
} // namespace Morvane::Tests
