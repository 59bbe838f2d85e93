/*
 * Checks the delay that passes the input on while a plug-in is bypassed, as late as the plug-in
 * itself would. SetUp gives each channel a ring and SetLatency sets the delay; Feed stores input
 * while the plug-in runs, Process stores it and puts out the delayed samples, and
 * ProcessWithoutInput drains what is left. When a latency outgrows the rings, the block side only
 * leaves a request, MakeRequestedLines builds longer rings outside the block, and a later block
 * takes them over. CBlock supplies the streams, and ramps make each sample tell its position.
 */
#include "Morvane/Audio/PluginHost/CBypassDelay.h"
#include "Support/AllocationCounter.h"
#include "Support/TestAudioStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using Audio::DSP::CAudioStream;
using Audio::DSP::CProcessContext;
using Audio::PluginHost::CBypassDelay;

// One channel's block: the input and output buffers, their streams and the block record over them.
class CBlock
{
public:
    // With inPlace the output stream is the input's buffer, as hosts often hand it.
    CBlock(const std::vector<float>& input, bool inPlace = false)
        : m_Input(static_cast<std::int32_t>(input.size())),
          m_Output(static_cast<std::int32_t>(input.size()), -1.0f)
    {
        std::copy(input.begin(), input.end(), m_Input.Data());
        m_InStream = m_Input.Stream();
        m_OutStream = inPlace ? m_Input.Stream() : m_Output.Stream();
        // The record points at members of this same object, so a block that is copied or moved
        // would leave its record pointing into the old one.
        m_Context.inputs = &m_Inputs;
        m_Context.outputs = &m_Outputs;
        m_Context.samplesCount = static_cast<std::int32_t>(input.size());
        m_InPlace = inPlace;
    }
    const CProcessContext& Context() { return m_Context; }
    // The copy has no input list but still writes to this block's output, so the block must
    // outlive it.
    CProcessContext WithoutInput()
    {
        CProcessContext context = m_Context;
        context.inputs = nullptr;
        return context;
    }
    // In place, the result has overwritten the input, so that is the buffer to read.
    std::vector<float> Output() const { return m_InPlace ? m_Input.Values() : m_Output.Values(); }

private:
    CTestBuffer m_Input;
    // Filled with -1, which no ramp contains, so output that was left alone can be told from
    // silence.
    CTestBuffer m_Output;
    CAudioStream m_InStream;
    CAudioStream m_OutStream;
    // These lists take the addresses of the two streams before the constructor's body assigns
    // them. The streams are therefore declared first and are assigned in place, not replaced.
    CTestStreamVector m_Inputs{&m_InStream};
    CTestStreamVector m_Outputs{&m_OutStream};
    CProcessContext m_Context;
    bool m_InPlace = false;
};

// Starts at 1 by default, so no sample of the signal can be taken for silence.
std::vector<float> Ramp(std::int32_t count, float first = 1.0f)
{
    std::vector<float> values(static_cast<size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
    {
        values[static_cast<size_t>(i)] = first + static_cast<float>(i);
    }
    return values;
}

TEST(BypassDelayTest, SetUpSizesEveryRingToTheRoundedLatency)
{
    struct Case
    {
        std::int32_t latency;
        unsigned size;
    };
    // Sizes are rounded up to a power of two, so 3 gives 4 and 65 gives 128, while 64 stays. A
    // negative latency counts as zero and still gets a ring of one sample; the upper end is held
    // at kMaxDelay.
    const Case cases[] = {
        {-5, 1},   {0, 1},
        {1, 2},    {2, 2},
        {3, 4},    {64, 64},
        {65, 128}, {CBypassDelay::kMaxDelay + 1, static_cast<unsigned>(CBypassDelay::kMaxDelay)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.latency);
        CBypassDelay delay;
        delay.SetUp(c.latency, 2);
        EXPECT_EQ(delay.GetLineSize(0), c.size);
        EXPECT_EQ(delay.GetLineSize(1), c.size);
    }
}

struct DelayCase
{
    std::int32_t delay;
    // Kept apart from the delay, so that a ring can be longer or shorter than the delay asked of
    // it.
    std::int32_t ringLatency;
    bool inPlace;
};

class BypassDelayReferenceTest : public ::testing::TestWithParam<DelayCase>
{
};

// Output sample n is input sample n - d counted across blocks of random sizes, the first part of the
// signal stored by Feed while the plug-in ran, the rest bypassed; a delay beyond the ring is served at
// the ring's size.
TEST_P(BypassDelayReferenceTest, OutputIsTheInputDelayedAcrossBlocks)
{
    const DelayCase& c = GetParam();
    CBypassDelay delay;
    delay.SetUp(c.ringLatency, 1);
    delay.SetLatency(c.delay);
    // No longer rings are made in this test, so the ring limits the delay. A set-up for 100 gives
    // a ring of 128, enough for a delay of 128, but a ring of 64 serves a delay of 300 as 64.
    const std::int32_t served =
        std::min<std::int32_t>(c.delay, static_cast<std::int32_t>(delay.GetLineSize(0)));
    const std::vector<float> signal = Ramp(2000);
    // The seed comes from the case itself, so a failure repeats with the same block sizes.
    std::mt19937 random(static_cast<unsigned>(c.delay * 31 + c.ringLatency));
    // With the small rings many blocks are longer than the whole ring, and with the large ones
    // they are shorter, so the wrap falls at varying places.
    std::uniform_int_distribution<std::int32_t> sizes(1, 97);
    std::int32_t position = 0;
    while (position < static_cast<std::int32_t>(signal.size()))
    {
        const std::int32_t size =
            std::min<std::int32_t>(sizes(random), static_cast<std::int32_t>(signal.size()) - position);
        CBlock block(std::vector<float>(signal.begin() + position, signal.begin() + position + size),
                     c.inPlace);
        // By sample 700 even the longest ring here, 256, has been filled by Feed. The first
        // bypassed samples are therefore ones that Feed stored.
        const bool bypassed = position >= 700;
        if (bypassed)
        {
            delay.Process(block.Context());
            const std::vector<float> output = block.Output();
            for (std::int32_t k = 0; k < size; ++k)
            {
                const std::int32_t source = position + k - served;
                const float expected = source >= 0 ? signal[static_cast<size_t>(source)] : 0.0f;
                ASSERT_EQ(output[static_cast<size_t>(k)], expected) << "sample " << position + k;
            }
        }
        else
        {
            delay.Feed(block.Context());
            // Feed must not write to the output, which is the plug-in's to fill. In place the two
            // share one buffer, so there is nothing separate to compare.
            if (!c.inPlace)
            {
                EXPECT_EQ(block.Output(), std::vector<float>(static_cast<size_t>(size), -1.0f));
            }
        }
        position += size;
    }
}

INSTANTIATE_TEST_SUITE_P(Delays, BypassDelayReferenceTest,
                         ::testing::Values(DelayCase{1, 1, false}, DelayCase{5, 5, false},
                                           DelayCase{64, 64, false}, DelayCase{100, 100, true},
                                           DelayCase{128, 100, false}, DelayCase{300, 64, false},
                                           DelayCase{10, 200, true}));

TEST(BypassDelayTest, DelayZeroPassesTheInputAndClearsTheRing)
{
    CBypassDelay delay;
    delay.SetUp(8, 1);
    delay.SetLatency(8);
    // Sixteen ones fill the ring of 8 twice, so no slot is left that would give a zero by chance.
    CBlock fed(std::vector<float>(16, 1.0f));
    delay.Feed(fed.Context());

    delay.SetLatency(0);
    CBlock passed(Ramp(4));
    delay.Process(passed.Context());
    EXPECT_EQ(passed.Output(), Ramp(4));

    // What Feed stored is gone: back at 8, the first samples out are silence.
    delay.SetLatency(8);
    // The input is silent, so a one in the output could only be an old sample that survived in the
    // ring.
    CBlock after(std::vector<float>(8, 0.0f));
    delay.Process(after.Context());
    EXPECT_EQ(after.Output(), std::vector<float>(8, 0.0f));
}

TEST(BypassDelayTest, BypassRightAfterAResizeStartsWithSilence)
{
    CBypassDelay delay;
    delay.SetUp(16, 1);
    delay.SetLatency(16);
    CBlock fed(std::vector<float>(32, 1.0f));
    delay.Feed(fed.Context());

    // A channel count of -1 keeps the present count. The larger ring starts empty, and the 32 ones
    // fed before must not come out of it.
    delay.SetUp(32, -1);
    delay.SetLatency(32);
    CBlock bypassed(Ramp(40));
    delay.Process(bypassed.Context());
    // The ring is exactly as long as the delay: 32 zeros and then the first 8 input samples make
    // up the block of 40.
    std::vector<float> expected(32, 0.0f);
    const std::vector<float> head = Ramp(8);
    expected.insert(expected.end(), head.begin(), head.end());
    EXPECT_EQ(bypassed.Output(), expected);
}

TEST(BypassDelayTest, ANegativeLatencySetsEveryDelayToZero)
{
    CBypassDelay delay(3);
    delay.SetUp(4, -1);
    delay.SetLatency(4);
    // A negative value has to replace the 4 with 0, not be ignored.
    delay.SetLatency(-3);
    for (std::int32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(delay.GetChannelLatency(i), 0);
    }
}

TEST(BypassDelayTest, SetUpWithANewChannelCountClearsEveryRing)
{
    CBypassDelay delay;
    delay.SetUp(4, 1);
    delay.SetLatency(4);
    CBlock fed(std::vector<float>(8, 1.0f));
    delay.Feed(fed.Context());

    // The latency is the same 4, so the new channel count alone must cause the clearing.
    delay.SetUp(4, 2);
    EXPECT_EQ(delay.GetChannelsCount(), 2);
    // The channel that was already there keeps its delay; the added one has none until the next
    // SetLatency.
    EXPECT_EQ(delay.GetChannelLatency(0), 4);
    EXPECT_EQ(delay.GetChannelLatency(1), 0);
    CBlock bypassed(std::vector<float>(4, 0.0f));
    delay.Process(bypassed.Context());
    EXPECT_EQ(bypassed.Output(), std::vector<float>(4, 0.0f));
}

TEST(BypassDelayTest, OutputsWithoutAnInputAreSilencedOnlyWithinTheChannels)
{
    // With two channels the right output belongs to the delay and is silenced for want of an
    // input. With one it lies outside and keeps its sevens.
    for (const std::int32_t channels : {2, 1})
    {
        SCOPED_TRACE(channels);
        CBypassDelay delay;
        delay.SetUp(2, channels);
        delay.SetLatency(2);
        CTestBuffer input{1.0f, 2.0f, 3.0f, 4.0f};
        CTestBuffer left(4, 7.0f);
        CTestBuffer right(4, 7.0f);
        CAudioStream inStream = input.Stream();
        CAudioStream leftStream = left.Stream();
        CAudioStream rightStream = right.Stream();
        CTestStreamVector inputs{&inStream};
        CTestStreamVector outputs{&leftStream, &rightStream};
        CProcessContext context;
        context.inputs = &inputs;
        context.outputs = &outputs;
        context.samplesCount = 4;
        delay.Process(context);
        EXPECT_EQ(left.Values(), (std::vector<float>{0.0f, 0.0f, 1.0f, 2.0f}));
        EXPECT_EQ(rightStream.IsSilent(), channels == 2);
        EXPECT_EQ(right.Values(), std::vector<float>(4, channels == 2 ? 0.0f : 7.0f));
    }
}

TEST(BypassDelayTest, WithoutInputTheRingsDrainAndTheTailEndsAfterTheDelay)
{
    CBypassDelay delay;
    // A latency of 10 gives a ring of 16, so the delay is shorter than the ring and the drain has
    // to follow the delay.
    delay.SetUp(10, 1);
    delay.SetLatency(10);
    CBlock first(Ramp(8, 1.0f));
    CBlock second(Ramp(8, 9.0f));
    delay.Feed(first.Context());
    delay.Feed(second.Context());

    // The ring holds 7 to 16; blocks of 4 drain it, then give zeros.
    struct Step
    {
        std::vector<float> output;
        bool running;
    };
    const Step steps[] = {{{7, 8, 9, 10}, true},
                          {{11, 12, 13, 14}, true},
                          {{15, 16, 0, 0}, true},
                          {{0, 0, 0, 0}, false},
                          {{0, 0, 0, 0}, false}};
    CBlock drained(std::vector<float>(4, -1.0f));
    for (const Step& step : steps)
    {
        // The third block still counts as running because two of its samples come from the tail.
        // From the fourth on the 10 delayed samples are used up, and the answer stays false.
        EXPECT_EQ(delay.ProcessWithoutInput(drained.WithoutInput()), step.running);
        EXPECT_EQ(drained.Output(), step.output);
    }
    // Process without an input list drains the same way.
    delay.Process(drained.WithoutInput());

    // Input again resets the count, through Feed and through Process alike.
    CBlock more(Ramp(4));
    delay.Feed(more.Context());
    EXPECT_TRUE(delay.ProcessWithoutInput(drained.WithoutInput()));
    // Drains until the tail is reported as ended, so the check after Process starts from a
    // finished count.
    while (delay.ProcessWithoutInput(drained.WithoutInput()))
    {
    }
    delay.Process(more.Context());
    EXPECT_TRUE(delay.ProcessWithoutInput(drained.WithoutInput()));
}

TEST(BypassDelayTest, BlockOperationsAllocateNothingEvenWhenTheLatencyOutgrowsTheRing)
{
    if (!CAllocationCounter::IsAvailable())
    {
        GTEST_SKIP() << "allocations are counted in sanitizer builds only";
    }
    CBypassDelay delay;
    delay.SetUp(64, 1);
    CBlock block(Ramp(256));
    // Built before the counter starts, like the block itself, so that the counted part contains
    // the delay's own calls and nothing else.
    CProcessContext withoutInput = block.WithoutInput();
    CAllocationCounter counter;
    counter.Start();
    delay.SetLatency(32);
    delay.Feed(block.Context());
    delay.SetLatency(100000);
    delay.Process(block.Context());
    delay.ProcessWithoutInput(withoutInput);
    delay.SetLatency(-1);
    delay.Process(block.Context());
    EXPECT_EQ(counter.Stop(), 0);
    // The latency of 100000 left the ring as it was, because nobody called MakeRequestedLines.
    EXPECT_EQ(delay.GetLineSize(0), 64u);
}

// A latency that grows while the lines run: the block asks, the timer's side makes longer rings, and the
// next block takes them with what the old rings held, allocating nothing itself.
TEST(BypassDelayTest, ALatencyThatOutgrowsTheRingsGetsLongerRingsThatKeepTheFedSamples)
{
    CBypassDelay delay;
    delay.SetUp(64, 1);
    delay.SetLatency(64);
    EXPECT_FALSE(delay.MakeRequestedLines()) << "nothing asked";
    const std::vector<float> input = Ramp(320);
    // A block points into itself: the vector must never move one.
    std::vector<CBlock> blocks;
    // Five blocks of 64 make up the 320 samples, so the vector never has to grow.
    blocks.reserve(5);
    for (int first = 0; first < 320; first += 64)
    {
        blocks.emplace_back(std::vector<float>(input.begin() + first, input.begin() + first + 64));
    }
    delay.Feed(blocks[0].Context());
    // Asked after 64 samples are already stored, so the hand-over has something to carry across.
    delay.SetLatency(200);
    EXPECT_EQ(delay.GetLineSize(0), 64u) << "the block only asks";
    ASSERT_TRUE(delay.MakeRequestedLines());
    EXPECT_FALSE(delay.MakeRequestedLines()) << "one set waits at a time";

    CAllocationCounter counter;
    counter.Start();
    // The first of these blocks takes the longer rings that are waiting.
    for (int block = 1; block < 4; ++block)
    {
        delay.Feed(blocks[static_cast<size_t>(block)].Context());
    }
    delay.Process(blocks[4].Context());
    // Stopped before the checks, which may allocate themselves.
    const int allocations = counter.Stop();
    if (CAllocationCounter::IsAvailable())
    {
        EXPECT_EQ(allocations, 0);
    }
    EXPECT_EQ(delay.GetLineSize(0), 256u);
    // Sample 256 + k leaves as the one fed 200 before it, 1 + (56 + k) of the ramp; the first 64 came
    // from the old ring.
    const std::vector<float> expected(input.begin() + 56, input.begin() + 120);
    // Of the expected samples 56 to 119, the first eight were fed before the hand-over, so they
    // are right only if the old content was carried over.
    EXPECT_EQ(blocks[4].Output(), expected);
    EXPECT_FALSE(delay.MakeRequestedLines()) << "the latency fits now; the old ring is freed";
}

// The hand-over under stress, for ThreadSanitizer: blocks keep raising the latency while another thread
// makes rings as fast as it can.
TEST(BypassDelayTest, RingsMadeOnAnotherThreadWhileBlocksRunReachTheLatency)
{
    CBypassDelay delay;
    delay.SetUp(16, 1);
    CBlock block(Ramp(64));
    std::atomic<bool> done{false};
    std::thread timer(
        [&]
        {
            while (!done.load())
            {
                delay.MakeRequestedLines();
            }
        });
    constexpr int kBlocks = 2000;
    for (int k = 0; k < kBlocks; ++k)
    {
        // The latency rises by one per block, from 16 to 2015, so the rings are outgrown again and
        // again while the other thread works.
        delay.SetLatency(16 + k);
        delay.Feed(block.Context());
        delay.Process(block.Context());
    }
    done.store(true);
    timer.join();
    // The other thread may have stopped before it saw the last request, so the rings are made once
    // more here and the Feed below takes them.
    delay.MakeRequestedLines();
    delay.Feed(block.Context());
    // Checked as a lower bound because sizes are rounded up.
    EXPECT_GE(delay.GetLineSize(0), static_cast<unsigned>(16 + kBlocks - 1));
}

TEST(BypassDelayTest, SetUpForgetsLongerRingsAskedForOrMadeBefore)
{
    CBypassDelay delay;
    delay.SetUp(64, 1);
    delay.SetLatency(1000);
    ASSERT_TRUE(delay.MakeRequestedLines());
    // The longer rings are made but no block has taken them. SetUp must drop them, or the Feed
    // below would bring in their size instead of 64.
    delay.SetUp(64, 2);
    CBlock block(Ramp(64));
    delay.Feed(block.Context());
    EXPECT_EQ(delay.GetLineSize(0), 64u);
    EXPECT_EQ(delay.GetLineSize(1), 64u);
    // The other half of the case: a request that is still open when SetUp comes, after which there
    // is nothing left to make.
    delay.SetLatency(1000);
    delay.SetUp(32, -1);
    EXPECT_FALSE(delay.MakeRequestedLines());
}

} // namespace
} // namespace Morvane::Tests
