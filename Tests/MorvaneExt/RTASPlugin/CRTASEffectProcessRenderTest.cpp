/*
 * Renders blocks through a CRTASEffectProcess inside a kit instance and checks what the filter saw
 * and what the host got back. A test calls Make with a CRenderTestFilter, then Render for each
 * block; the filter's record of its blocks, read through LastBlock, and the buffers in m_Outputs
 * hold the evidence. State carries over from one block to the next, such as the count of samples
 * since the last output update, so the number and length of the blocks before a check matter.
 * COutputsLockHolder adds a second thread that keeps the core's output lock busy while blocks run.
 */
#include "MorvaneExt/RTASPlugin/CRTASEffectProcess.h"
#include "MorvaneExt/RTASPlugin/RTASBlockMIDI.h"

#include "FakeProduct.h"
#include "KitInstanceHarness.h"
#include "RenderTestFilter.h"
#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace MorvaneExt::RTASPlugin::Tests
{
namespace
{

using MvPlatform::SRTASMIDIEvent;

// Shorter than the 512-sample buffers, so that the samples from index 480 on show a write past the
// block. Two blocks make 960 samples, the period of the output updates.
constexpr int32_t kBlock = 480;

// Stem formats: 0 mono, 1 stereo.
constexpr int32_t kMono = 0;
constexpr int32_t kStereo = 1;

// An effect process over a CRenderTestFilter, in a kit instance initialised at 48 kHz for blocks of up
// to 512 samples. Host input buffer i holds i + 1 in every sample unless the test writes otherwise.
class CRTASEffectProcessRenderTest : public ::testing::Test
{
protected:
    // Call it once per test and before anything that uses m_Filter, m_Process or m_Harness. The
    // filter passes to the process's core, so the test must not delete it.
    void Make(CRenderTestFilter* filter, int32_t inputStem = kStereo, int32_t outputStem = kStereo)
    {
        m_Filter = filter;
        // Set before the process is constructed, because the constructor already asks the product
        // for its filter. The function returns this one object at every call, so it serves a
        // single process.
        FakeProduct().createFilter = [filter] { return filter; };
        m_Process = new CRTASEffectProcess();
        m_Harness = std::make_unique<CKitInstanceHarness>(m_Process, inputStem, outputStem);
        ASSERT_EQ(0, m_Harness->Instance().Initialize(48000, 512));
        m_Inputs.assign(static_cast<size_t>(m_Harness->Instance().GetInputBufferCount()), {});
        for (size_t i = 0; i < m_Inputs.size(); ++i)
            m_Inputs[i].assign(512, static_cast<float>(i + 1));
        // No test filter or pass-through is expected to write -1, so a sample that still holds it
        // was not touched.
        m_Outputs.assign(static_cast<size_t>(m_Harness->Instance().GetOutputBufferCount()),
                         std::vector<float>(512, -1.0f));
    }

    // Runs one block over the fixture's buffers. The pointer lists are rebuilt at every call
    // because tests replace or resize m_Inputs in between, which moves the samples and changes the
    // buffer count.
    void Render(int32_t samples = kBlock, const std::vector<SRTASMIDIEvent>& events = {})
    {
        std::vector<const float*> inputs;
        for (const auto& input : m_Inputs)
            inputs.push_back(input.data());
        std::vector<float*> outputs;
        for (auto& output : m_Outputs)
            outputs.push_back(output.data());
        ASSERT_EQ(0,
                  m_Harness->Instance().Render(inputs.data(), static_cast<int32_t>(inputs.size()),
                                               outputs.data(), static_cast<int32_t>(outputs.size()), samples,
                                               events.data(), static_cast<int32_t>(events.size())));
    }

    // Needs at least one recorded block. The reference points into the filter's record, so take it
    // again after a further Render.
    const SBlockSeen& LastBlock() const { return m_Filter->m_Blocks.back(); }

    // Declared before the harness and therefore destroyed after it: the fake product is still in
    // place while the process is torn down.
    CFakeProductScope m_Product;
    // Owned by the process's core.
    CRenderTestFilter* m_Filter = nullptr;
    // Owned by the harness.
    CRTASEffectProcess* m_Process = nullptr;
    std::unique_ptr<CKitInstanceHarness> m_Harness;
    std::vector<std::vector<float>> m_Inputs;
    std::vector<std::vector<float>> m_Outputs;
};

TEST_F(CRTASEffectProcessRenderTest, QuietBlocksGoWithoutInputAndOneLouderSampleMakesANormalBlock)
{
    struct Case
    {
        float sample;
        bool withInput;
    };
    // The float nearest to 1e-10 is a little above it: the quiet level is the float just below.
    const float quiet = std::nextafter(1e-10f, 0.0f);
    // The sign must not matter: the negative of each value has to give the same answer as the
    // positive one, so the level applies to the magnitude.
    const Case cases[] = {{0.0f, false},  {quiet, false},   {-quiet, false},
                          {1e-10f, true}, {1.5e-10f, true}, {-1.5e-10f, true}};
    Make(new CRenderTestFilter(2, 2));
    for (const Case& c : cases)
    {
        for (auto& input : m_Inputs)
            std::fill(input.begin(), input.end(), quiet);
        // The last sample of the last channel: every sample before it is scanned.
        m_Inputs[1][kBlock - 1] = c.sample;
        Render();
        // Sample 479 of channel 1 alone decides the result here. A scan that stopped early or
        // looked at channel 0 only would report all six cases as quiet.
        EXPECT_EQ(c.withInput, LastBlock().withInput) << c.sample;
    }
}

TEST_F(CRTASEffectProcessRenderTest, AConfigurationWithoutInputsAlwaysProcesses)
{
    // The host still passes two buffers of zeros. With no filter input to scan, silence there must
    // not turn the block into one without input, or a filter that makes its own sound would stop.
    Make(new CRenderTestFilter(0, 2));
    for (auto& input : m_Inputs)
        std::fill(input.begin(), input.end(), 0.0f);
    Render();
    EXPECT_TRUE(LastBlock().withInput);
    EXPECT_TRUE(LastBlock().inputs.empty());
}

TEST_F(CRTASEffectProcessRenderTest, HostBuffersMapOntoTheFilterStreams)
{
    Make(new CRenderTestFilter(3, 3), kStereo, kStereo);
    // Past the bypass manager's fade-in, the filter writes the host's buffers.
    for (int i = 0; i < 4; ++i)
        Render();
    const SBlockSeen& block = LastBlock();
    ASSERT_EQ(3u, block.inputs.size());
    // Addresses are compared, not samples: the filter reads the host's memory directly, without a
    // copy.
    EXPECT_EQ(m_Inputs[0].data(), block.inputs[0].samples);
    EXPECT_EQ(m_Inputs[1].data(), block.inputs[1].samples);
    EXPECT_EQ(1, block.inputs[1].increment);
    // The input the host does not have reads zeros.
    EXPECT_EQ(0.0f, block.inputs[2].firstSample);
    // With an increment of 0, every read of the block lands on the same zero sample, so no zero
    // buffer of block length is needed.
    EXPECT_EQ(0, block.inputs[2].increment);
    EXPECT_EQ(kBlock, block.samplesCount);

    // The output the host does not have writes into scratch; the host's get theirs.
    ASSERT_EQ(3u, block.outputs.size());
    EXPECT_EQ(0, block.outputs[2].increment);
    EXPECT_EQ(10.0f, m_Outputs[0][kBlock - 1]);
    EXPECT_EQ(11.0f, m_Outputs[1][0]);
    // Sample 480 is the first one after the block and still holds the -1 that Make wrote.
    EXPECT_EQ(-1.0f, m_Outputs[1][kBlock]);
}

TEST_F(CRTASEffectProcessRenderTest, OutputStreamsStartEveryBlockNotSilent)
{
    Make(new CRenderTestFilter(2, 2));
    Render();
    // The second block is the one examined, since a silent flag left over from the first could
    // only show there.
    Render();
    for (const SStreamSeen& output : LastBlock().outputs)
        EXPECT_FALSE(output.silent);
}

TEST_F(CRTASEffectProcessRenderTest, AConnectedSideChainFeedsTheSideChainStreamsUpToTheLastInput)
{
    // Main bus 2, side-chain bus 2, but only 3 inputs: the side-chain reaches stream 2 alone.
    Make(new CRenderTestFilter(3, 2, 2, 2));
    // Input 3, counted from 1, is the side-chain, which is the third buffer in m_Inputs.
    ASSERT_EQ(0, m_Harness->Instance().SetSideChain(3, true));
    m_Inputs.assign(3, std::vector<float>(512, 0.0f));
    m_Inputs[0].assign(512, 1.0f);
    m_Inputs[1].assign(512, 2.0f);
    m_Inputs[2].assign(512, 3.0f);
    Render();
    ASSERT_EQ(3u, LastBlock().inputs.size());
    EXPECT_EQ(m_Inputs[2].data(), LastBlock().inputs[2].samples);

    // A quiet main input with a loud side-chain is a normal block.
    m_Inputs[0].assign(512, 0.0f);
    // Input 2 still holds 3.0, so it alone can make this block a normal one.
    m_Inputs[1].assign(512, 0.0f);
    Render();
    EXPECT_TRUE(LastBlock().withInput);

    // Disconnected, the side-chain streams read zeros and no longer count.
    ASSERT_EQ(0, m_Harness->Instance().SetSideChain(0, false));
    // The host now passes only the two main buffers, both still zero, so the block counts as quiet
    // once the side-chain is ignored.
    m_Inputs.resize(2);
    Render();
    EXPECT_EQ(0, LastBlock().inputs[2].increment);
    EXPECT_EQ(0.0f, LastBlock().inputs[2].firstSample);
    EXPECT_FALSE(LastBlock().withInput);
}

TEST_F(CRTASEffectProcessRenderTest, AConfigurationWithoutOutputsPassesTheInputsThrough)
{
    // Mono in, stereo out: output 0 copies input 0, output 1 has no input and is zero-filled.
    Make(new CRenderTestFilter(1, 0), kMono, kStereo);
    // One sample that differs from its neighbours shows that the input is copied sample by sample
    // and in place, not filled with a constant.
    m_Inputs[0][7] = 0.25f;
    Render();
    EXPECT_EQ(0.25f, m_Outputs[0][7]);
    EXPECT_EQ(1.0f, m_Outputs[0][0]);
    EXPECT_EQ(0.0f, m_Outputs[1][0]);
    EXPECT_EQ(0.0f, m_Outputs[1][kBlock - 1]);
    EXPECT_EQ(-1.0f, m_Outputs[1][kBlock]);
}

TEST_F(CRTASEffectProcessRenderTest, InputChangesReachOneBlockAndAreCommittedAfterIt)
{
    Make(new CRenderTestFilter(2, 2));
    // Two blocks, so that whatever the initialisation left to report has been committed before the
    // check.
    Render();
    Render();
    EXPECT_FALSE(LastBlock().hadInputChanges);

    // "param 0" is control 2.
    int32_t value = 0;
    // The text is converted first because the host sets controls in its own integer range, not in
    // parameter units.
    ASSERT_EQ(0, m_Harness->Instance().GetControlValueFromText(2, "7", &value));
    ASSERT_EQ(0, m_Harness->Instance().SetControlValue(2, value));
    Render();
    EXPECT_TRUE(LastBlock().hadInputChanges);
    // Committed: the next block has nothing new.
    Render();
    EXPECT_FALSE(LastBlock().hadInputChanges);
}

TEST_F(CRTASEffectProcessRenderTest, MIDIInputReachesTheFilterAndTheBlockListEmptiesAfterTheBlock)
{
    Make(new CRenderTestFilter(2, 2));
    // Each event is an offset in samples, a length and four data bytes. The second is a two-byte
    // program change, and the third falls on the last sample of the block, 479. The offsets come
    // back as event times, so 3 becomes 3.0.
    const std::vector<SRTASMIDIEvent> events = {
        {3, 3, {0xB0, 7, 100, 0}}, {40, 2, {0xC1, 5, 0, 0}}, {479, 3, {0x90, 60, 64, 0}}};
    Render(kBlock, events);
    const std::vector<Morvane::Audio::MIDI::CMIDIEvent>& midi = LastBlock().midi;
    ASSERT_EQ(3u, midi.size());
    EXPECT_EQ(3.0, midi[0].GetTime());
    EXPECT_EQ(3, midi[0].GetLength());
    EXPECT_EQ(0xB0, midi[0].GetData()[0]);
    EXPECT_EQ(100, midi[0].GetData()[2]);
    EXPECT_EQ(2, midi[1].GetLength());
    EXPECT_EQ(0xC1, midi[1].GetData()[0]);
    EXPECT_EQ(479.0, midi[2].GetTime());

    // Emptying keeps the reserved capacity, so filling the list in the next block needs no new
    // memory.
    EXPECT_EQ(0, m_Process->GetBlockMIDIEvents().GetCount());
    EXPECT_EQ(CRTASEffectProcess::kBlockMIDIEventsCapacity, m_Process->GetBlockMIDIEvents().GetCapacity());
}

TEST_F(CRTASEffectProcessRenderTest, OneBlockReadsAtMostTheReceiveBufferOfEvents)
{
    Make(new CRenderTestFilter(2, 2));
    std::vector<SRTASMIDIEvent> events(1100, SRTASMIDIEvent{0, 3, {0xB0, 1, 2, 0}});
    Render(kBlock, events);
    // Of the 1100 events offered, 1024 reach the filter in this block and 76 do not.
    EXPECT_EQ(1024u, LastBlock().midi.size());
}

TEST(AppendBlockMIDIEventTest, TheListStopsAtItsLimitWithoutGrowing)
{
    CBlockMIDIEvents events;
    // Growing to 2048 and then shrinking to 0 leaves an empty list with its memory reserved, the
    // state in which appending must not allocate.
    events.Resize(2048, true);
    events.Resize(0, false);
    Morvane::Audio::MIDI::CMIDIEvent event;
    for (int i = 0; i < 2048; ++i)
    {
        event.SetTime(i);
        ASSERT_TRUE(AppendBlockMIDIEvent(events, event, 2048));
    }
    // The 2049th event is refused and nothing is overwritten: the last entry keeps the time 2047.
    event.SetTime(2048.0);
    EXPECT_FALSE(AppendBlockMIDIEvent(events, event, 2048));
    EXPECT_EQ(2048, events.GetCount());
    EXPECT_EQ(2048, events.GetCapacity());
    EXPECT_EQ(2047.0, events[2047].GetTime());
}

TEST_F(CRTASEffectProcessRenderTest, TheFilterGetsTheTransportAndAMIDIOutput)
{
    Make(new CRenderTestFilter(2, 2));
    m_Filter->m_SendMIDI = true;
    Render();
    EXPECT_TRUE(LastBlock().hadTransport);
    EXPECT_EQ(120.0, LastBlock().tempo);
    ASSERT_TRUE(LastBlock().hadMIDIOutput);
    SRTASMIDIEvent sent[4] = {};
    ASSERT_EQ(1, m_Harness->Instance().ReadMIDIOutput(sent, 4));
    EXPECT_EQ(5u, sent[0].offset);
    EXPECT_EQ(0x90, sent[0].data[0]);
}

// The host value of output parameter index as the host reads its control.
int32_t OutputControlValue(CRTASEffectProcess& process, MvPlatform::CKitInstance& instance, int index)
{
    int32_t value = 0;
    instance.GetControlValue(process.GetOutputAdapters().GetAdapter(index).GetControlNumber(), &value);
    return value;
}

TEST_F(CRTASEffectProcessRenderTest, OutputValuesReachTheHostEvery960SamplesRecordedOnlyWhenAutomated)
{
    Make(new CRenderTestFilter(2, 2));
    CRTASParamAdapter& level = m_Process->GetOutputAdapters().GetAdapter(0);
    CRTASParamAdapter& meter = m_Process->GetOutputAdapters().GetAdapter(1);
    // The test's stand-in for the user's choice in the editor.
    const_cast<Morvane::Audio::Plugin::IMIDICCSetting*>(level.GetCCSetting())->SetAutomationEnabled(true);
    // The meter is left out of automation, yet its control must still follow the filter; only the
    // recording depends on this setting.
    const_cast<Morvane::Audio::Plugin::IMIDICCSetting*>(meter.GetCCSetting())->SetAutomationEnabled(false);
    m_Harness->Instance().ClearAutomationLog();

    // The first block after initialisation is due; then every 960 samples, here every second block.
    const bool due[] = {true, false, true, false, true};
    // With 480 samples per block, block 0 is due, block 1 brings the count to 480 and block 2 to
    // 960, which makes it due again.
    for (int block = 0; block < 5; ++block)
    {
        // A new value for every block, from 0.1 to 0.5, so that the control changes exactly when
        // an update runs.
        const double value = 0.1 * (block + 1);
        m_Filter->m_OutputValues.SetValue(0, value);
        m_Filter->m_OutputValues.SetValue(1, value);
        const int32_t before = OutputControlValue(*m_Process, m_Harness->Instance(), 1);
        Render();
        const int32_t after = OutputControlValue(*m_Process, m_Harness->Instance(), 1);
        EXPECT_EQ(due[block], after != before) << block;
        if (due[block])
        {
            EXPECT_EQ(value, level.GetValue()) << block;
            EXPECT_EQ(meter.ValueToHost(value), after) << block;
        }
    }
    // Three recorded changes, all of the automated output.
    const std::vector<MvPlatform::SRTASAutomationEntry> log = m_Process->GetAutomationLog();
    // Blocks 0, 2 and 4 are due and one of the two outputs is automated, which makes three
    // entries.
    ASSERT_EQ(3u, log.size());
    for (const auto& entry : log)
    {
        EXPECT_EQ(MvPlatform::kRTASAutomationSet, entry.kind);
        EXPECT_EQ(level.GetControlNumber(), entry.control);
    }
}

TEST_F(CRTASEffectProcessRenderTest, OutputControlChangesGoToTheHostAtTheBlockStartAsThreeByteRecords)
{
    Make(new CRenderTestFilter(2, 2));
    // The user assigned controller 20 on channel 3 to "Level", over its whole range.
    auto* setting = const_cast<Morvane::Audio::Plugin::IMIDICCSetting*>(
        m_Process->GetOutputAdapters().GetAdapter(0).GetCCSetting());
    setting->SetMIDIEnabled(true);
    // Channels count from 1 here but from 0 in the MIDI status byte: channel 3 gives 0xB0 + 2 =
    // 0xB2. The value 1.0 at the top of the range 0 to 1 becomes 127.
    setting->SetChannel(3);
    setting->SetNumber(20);
    setting->SetMin(0.0);
    setting->SetMax(1.0);

    m_Filter->m_OutputValues.SetValue(0, 1.0);
    Render();
    SRTASMIDIEvent sent[4] = {};
    ASSERT_EQ(1, m_Harness->Instance().ReadMIDIOutput(sent, 4));
    EXPECT_EQ(0u, sent[0].offset);
    EXPECT_EQ(3, sent[0].length);
    EXPECT_EQ(0xB2, sent[0].data[0]);
    EXPECT_EQ(20, sent[0].data[1]);
    EXPECT_EQ(127, sent[0].data[2]);
    EXPECT_EQ(0, sent[0].data[3]);

    // An unchanged value sends nothing at the next due block.
    Render();
    // This block completes the 960 samples, so an update is due, but the value is still 1.0.
    Render();
    EXPECT_EQ(0, m_Harness->Instance().ReadMIDIOutput(sent, 4));
}

// Holds the core's output-objects lock on another thread until released.
class COutputsLockHolder
{
public:
    // Returns only when the other thread holds the lock, so a Render after it is certain to find
    // the lock taken.
    explicit COutputsLockHolder(Morvane::Audio::Plugin::CAudioPluginInternalsBase& core)
        : m_Thread(
              [this, &core]
              {
                  core.LockOutputs();
                  Signal(m_Locked);
                  Wait(m_Release);
                  core.UnlockOutputs();
              })
    {
        Wait(m_Locked);
    }
    COutputsLockHolder(const COutputsLockHolder&) = delete;
    COutputsLockHolder& operator=(const COutputsLockHolder&) = delete;
    ~COutputsLockHolder() { Release(); }

    // Can be called more than once: after the join the thread is no longer joinable, and the
    // destructor's call does nothing.
    void Release()
    {
        if (!m_Thread.joinable())
            return;
        Signal(m_Release);
        m_Thread.join();
    }

private:
    // The flag changes under the mutex, so a waiter cannot miss it between testing the flag and
    // going to sleep.
    void Signal(bool& flag)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        flag = true;
        m_Changed.notify_all();
    }
    // The predicate covers a signal that came before the wait as well as a spurious wake-up.
    void Wait(bool& flag)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Changed.wait(lock, [&flag] { return flag; });
    }

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Locked = false;
    bool m_Release = false;
    // Must stay the last member: the thread starts during construction and uses the mutex, the
    // condition and both flags, which have to be initialised by then.
    std::thread m_Thread;
};

TEST_F(CRTASEffectProcessRenderTest, AnOutputUpdateThatFindsTheLockTakenIsRetriedAtTheNextBlock)
{
    Make(new CRenderTestFilter(2, 2));
    // Uses up the update that is due right after initialisation, so that the count starts from
    // zero.
    Render();
    {
        COutputsLockHolder holder(m_Process->GetCore());
        // Due, but the output objects are busy.
        Render();
        Render(kBlock);
        EXPECT_TRUE(m_Process->GetCore().IsOutputsUpdatePending());
    }
    // Not due, yet the postponed update runs.
    Render(16);
    // The holder's destructor has joined its thread, so the lock is free. Sixteen samples are far
    // from 960, so only the retry can have cleared the pending mark.
    EXPECT_FALSE(m_Process->GetCore().IsOutputsUpdatePending());
}

TEST_F(CRTASEffectProcessRenderTest, SteadyBlocksWithMIDIInAndOutAllocateNothing)
{
    if (!Morvane::Tests::CAllocationCounter::IsAvailable())
        GTEST_SKIP() << "allocation counting needs the sanitizer build";
    Make(new CRenderTestFilter(2, 2));
    m_Filter->m_SendMIDI = true;
    // Without recording, the filter's list of seen blocks does not grow and adds no allocations to
    // the count.
    m_Filter->m_Record = false;
    const std::vector<SRTASMIDIEvent> events = {{3, 3, {0xB0, 7, 100, 0}}, {90, 3, {0x90, 60, 64, 0}}};
    // Plain arrays replace the fixture's Render, whose vectors would allocate in every block.
    const float* inputs[] = {m_Inputs[0].data(), m_Inputs[1].data()};
    float* outputs[] = {m_Outputs[0].data(), m_Outputs[1].data()};
    SRTASMIDIEvent sent[16];
    auto block = [&]
    {
        m_Harness->Instance().Render(inputs, 2, outputs, 2, kBlock, events.data(), 2);
        m_Harness->Instance().ReadMIDIOutput(sent, 16);
    };
    // The first eight blocks may allocate what is set up once; only what follows is counted.
    for (int i = 0; i < 8; ++i)
        block();

    Morvane::Tests::CAllocationCounter counter;
    counter.Start();
    // Eight blocks are 3840 samples, so the counted stretch also includes blocks in which the
    // output update is due.
    for (int i = 0; i < 8; ++i)
        block();
    EXPECT_EQ(0, counter.Stop());
}

} // namespace
} // namespace MorvaneExt::RTASPlugin::Tests
