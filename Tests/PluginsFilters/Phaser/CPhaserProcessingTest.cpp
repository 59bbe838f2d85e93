/*
 * Drives the phaser block by block and checks its samples, coefficients, oscillator position and
 * stage memory. Parameters start from the defaults, are narrowed by WetOnly when the dry path
 * would hide the chain, and then reach a new CPhaser through Initialize before a block runs. Tests
 * that need just the output use Process, while tests that inspect state or run several blocks hold
 * their own instance. Many comparisons are exact, so the expected values must be computed with the
 * same operations, in the same order, as the filter uses.
 */
#include "PluginsFilters/Phaser/CPhaser.h"

#include "PhaserTestSupport.h"

#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace PhaserTests;
using PluginsFilters::CPhaser;

namespace
{

// The float of the 0 dB gain: 0 dB falls between two points of the decibel table.
constexpr float kUnityGain = 1.0000227689743042f;

// The caller's changes are applied last, so they win over the two mix values set here: passing
// kWet -100 replaces the 100. With dry at 0 the output is the chain signal times the wet gain.
CParams WetOnly(std::initializer_list<std::pair<int, double>> changes)
{
    return With(With(DefaultParams(), {{CPhaser::kDry, 0.0}, {CPhaser::kWet, 100.0}}), changes);
}

// Builds a new instance per call, so no stage memory or oscillator position leaks from one run
// into the next and two results can be compared sample by sample.
std::vector<float> Process(const CParams& params, const std::vector<float>& input)
{
    CPhaser phaser;
    Initialize(phaser, params);
    return RunBlock(phaser, input);
}

// With a coefficient of 0 a stage reduces to a one-sample delay. The default of 4 stages therefore
// moves the impulse from index 0 to index 4, and the zeros elsewhere also show that the default
// settings feed nothing back.
TEST(CPhaserProcessingTest, DepthZeroDelaysByOneSamplePerStage)
{
    const std::vector<float> out = Process(WetOnly({{CPhaser::kDepth, 0.0}}), Impulse(16));
    for (size_t i = 0; i < out.size(); ++i)
    {
        EXPECT_EQ(out[i], i == 4 ? kUnityGain : 0.0f) << i;
    }
}

// Dry stays at its default 100 % and wet at 0 %, so a sample must be exactly one float product of
// input and gain. 20 dB is a factor of 10 and -20 dB a factor of 0.1.
TEST(CPhaserProcessingTest, DryPathIsTheInputTimesTheGain)
{
    struct CCase
    {
        double decibels;
        float gain;
    };
    const std::vector<float> input = Signal(256);
    for (const CCase& c : {CCase{0.0, kUnityGain}, CCase{20.0, 10.0f}, CCase{-20.0, 0.1f}})
    {
        CPhaser phaser;
        Initialize(phaser, With(DefaultParams(), {{CPhaser::kGain, c.decibels}}));
        const std::vector<float> out = RunBlock(phaser, input);
        for (size_t i = 0; i < input.size(); ++i)
        {
            ASSERT_EQ(out[i], input[i] * c.gain) << c.decibels << " dB, sample " << i;
        }
        // The chain runs all the same.
        EXPECT_NE(phaser.GetStageState().outputs[3], 0.0f);
    }
}

// The sign of the wet level acts after the feedback tap. If it were inside the loop, the 40 %
// feedback would change sign too and the two outputs would differ in more than their sign.
TEST(CPhaserProcessingTest, NegativeWetSubtractsTheWetSignal)
{
    const std::vector<float> input = Signal(512);
    const std::vector<float> plus = Process(WetOnly({{CPhaser::kFeedback, 40.0}}), input);
    const std::vector<float> minus =
        Process(WetOnly({{CPhaser::kFeedback, 40.0}, {CPhaser::kWet, -100.0}}), input);
    for (size_t i = 0; i < input.size(); ++i)
    {
        ASSERT_EQ(minus[i], -plus[i]) << i;
    }
}

TEST(CPhaserProcessingTest, ChainIsAnAllPassWithTheDepthAsCoefficient)
{
    // Rounds to the same float as kUnityGain: neighbouring floats just above 1 are about 1.2e-7
    // apart, and the two literals differ by only about 3e-8.
    const float wet = static_cast<float>(1.0000227978700555);
    for (double stages : {1.0, 4.0, 32.0})
    {
        // Rate 0 and a quarter-cycle phase hold the sine at its peak: the coefficient is the depth.
        CPhaser phaser;
        Initialize(phaser,
                   WetOnly({{CPhaser::kRate, 0.0}, {CPhaser::kPhase, 25.0}, {CPhaser::kStages, stages}}));
        const std::vector<float> out = RunBlock(phaser, Impulse(4096));
        // The position stays at 0 although the phase parameter is 25 %, so the phase offset is
        // applied when the table is read and is not part of the stored position.
        ASSERT_EQ(phaser.GetSineLFO().GetPhase(), 0.0);
        // First sample of a single stage: -c times the impulse.
        if (stages == 1.0)
        {
            // The default depth of 50 % gives c = 0.5.
            EXPECT_EQ(out[0], -0.5f * wet);
        }
        // An all-pass keeps the energy of its input, so the squares of the impulse response sum to
        // wet * wet, about 1.0000455. The tolerance of 1e-5 is tight enough to notice if the wet
        // gain were left out, which would give 1.0.
        double energy = 0.0;
        int nonZero = 0;
        for (float sample : out)
        {
            energy += static_cast<double>(sample) * sample;
            nonZero += sample != 0.0f ? 1 : 0;
        }
        // A pure delay would keep the energy as well; more than one non-zero sample shows that the
        // coefficient really spreads the impulse.
        EXPECT_GT(nonZero, 1) << stages;
        EXPECT_NEAR(energy, static_cast<double>(wet) * wet, 1e-5) << stages;
        EXPECT_EQ(out.back(), 0.0f) << "the response has decayed and flushed, " << stages;
    }
}

// With no stages the feedback path is still one sample long, so 50 % feedback turns the impulse
// into 1, 0.5, 0.25 and so on, each times the wet gain. Halving is exact in float, which permits
// the exact comparison.
TEST(CPhaserProcessingTest, NoStagesLeaveTheOnePoleFeedbackLoop)
{
    const std::vector<float> out =
        Process(WetOnly({{CPhaser::kStages, 0.0}, {CPhaser::kFeedback, 50.0}}), Impulse(12));
    float v = 1.0f;
    for (size_t i = 0; i < out.size(); ++i)
    {
        EXPECT_EQ(out[i], v * static_cast<float>(1.0000227978700555)) << i;
        v *= 0.5f;
    }
}

// The whole part of the stage count selects the full stages and the rest is the weight of one more
// stage. For 4.25, stages 0 to 3 run in full and slot 4 enters with weight 0.25, giving 0.75 times
// the 4-stage output plus 0.25 times the 5-stage output.
TEST(CPhaserProcessingTest, PartialStageBlendsTheNextStage)
{
    struct CCase
    {
        double stages;
        int slot;
        float fraction;
    };
    const std::vector<float> input = Signal(1024);
    for (const CCase& c : {CCase{4.25, 4, 0.25f}, CCase{31.5, 31, 0.5f}})
    {
        CPhaser phaser;
        Initialize(phaser, WetOnly({{CPhaser::kStages, c.stages}}));
        EXPECT_EQ(phaser.GetCoefficients().stagesCount, c.slot);
        EXPECT_EQ(phaser.GetCoefficients().stageFraction, c.fraction);
        const std::vector<float> out = RunBlock(phaser, input);
        // The blend of two separate runs equals the fractional run only without feedback; with it,
        // the loops would carry different signals and the three chains would drift apart.
        const std::vector<float> below = Process(WetOnly({{CPhaser::kStages, std::floor(c.stages)}}), input);
        const std::vector<float> above = Process(WetOnly({{CPhaser::kStages, std::ceil(c.stages)}}), input);
        for (size_t i = 0; i < input.size(); ++i)
        {
            const float blend = (1.0f - c.fraction) * below[i] + c.fraction * above[i];
            ASSERT_NEAR(out[i], blend, 2e-6f) << c.stages << ", sample " << i;
        }
        EXPECT_NE(phaser.GetStageState().outputs[c.slot], 0.0f);
        // Slot 31 can be the last element of the stage arrays, so the check for an untouched
        // following slot must stay within kMaxStages.
        if (c.slot + 1 < CPhaser::kMaxStages)
        {
            EXPECT_EQ(phaser.GetStageState().outputs[c.slot + 1], 0.0f);
        }
    }

    // At the maximum the fraction must be 0, because there is no further stage to blend in.
    CPhaser all;
    Initialize(all, WetOnly({{CPhaser::kStages, 32.0}}));
    EXPECT_EQ(all.GetCoefficients().stagesCount, 32);
    EXPECT_EQ(all.GetCoefficients().stageFraction, 0.0f);
}

TEST(CPhaserProcessingTest, ShapeChangeContinuesFromThePosition)
{
    CPhaser phaser;
    Initialize(phaser, WetOnly({{CPhaser::kRate, 5.0}}));
    RunBlock(phaser, Signal(1000));
    const double position = phaser.GetSineLFO().GetPhase();
    // A non-zero position is needed here, otherwise the triangle oscillator would match it by
    // merely standing at its start.
    ASSERT_GT(position, 0.0);

    // Only the shape changes. The newly selected oscillator must take over position and increment
    // at the push itself, before another block runs, or the modulation would jump.
    Push(phaser, WetOnly({{CPhaser::kRate, 5.0}, {CPhaser::kShape, 1.0}}));
    ASSERT_EQ(phaser.GetCoefficients().lfo, &phaser.GetTriangleLFO());
    EXPECT_EQ(phaser.GetTriangleLFO().GetPhase(), position);
    EXPECT_EQ(phaser.GetTriangleLFO().GetIncrement(), (5.0 * 4096.0) / kSampleRate);

    RunBlock(phaser, Signal(100));
    // Added up step by step because the oscillator does so too; position + 100 * increment may
    // round differently and break the exact comparison.
    double expected = position;
    for (int i = 0; i < 100; ++i)
    {
        expected += phaser.GetTriangleLFO().GetIncrement();
    }
    EXPECT_EQ(phaser.GetTriangleLFO().GetPhase(), std::fmod(expected, 4096.0));
    // The oscillator that was switched away from stands still while the other one runs.
    EXPECT_EQ(phaser.GetSineLFO().GetPhase(), position);
}

TEST(CPhaserProcessingTest, RateRampMovesTheIncrementPerSampleAndEndsOnTheEndValue)
{
    const double r0 = 1.0;
    const double r1 = 7.0;
    const int32_t n = 256;
    CPhaser phaser;
    // The rate of 3 lies on neither end of the ramp, so a start value left over from Initialize
    // instead of taken from the ramp would show up in the position.
    Initialize(phaser, WetOnly({{CPhaser::kRate, 3.0}}));
    CTestVariations ramp(phaser, WetOnly({{CPhaser::kRate, r0}}), WetOnly({{CPhaser::kRate, r1}}), n);

    CBlock block(Signal(static_cast<size_t>(n)), &ramp);
    Tests::CAllocationCounter allocations;
    const bool counting = Tests::CAllocationCounter::IsAvailable();
    // Counting covers the Process call alone; the block and the ramp allocate beforehand. The
    // result is checked only where the counter is available.
    allocations.Start();
    phaser.Process(&block.context);
    const int allocated = allocations.Stop();
    if (counting)
    {
        EXPECT_EQ(allocated, 0);
    }

    // Sample 0 runs at the start rate, sample k at r0 + k * difference.
    const double difference = (r1 - r0) * (1.0 / n);
    // The difference is 6 / 256 = 0.0234375, so the last sample, k = 255, runs at 6.9765625 and
    // not at 7. The position must advance before the rate is raised, or each sample would use the
    // rate of its successor.
    double rate = r0;
    double position = 0.0;
    for (int32_t k = 0; k < n; ++k)
    {
        position += (rate * 4096.0) / kSampleRate;
        rate += difference;
    }
    EXPECT_EQ(phaser.GetSineLFO().GetPhase(), std::fmod(position, 4096.0));
    // The end value is set after the last sample, replacing the accumulated rate, so the next
    // block starts from exactly 7.
    EXPECT_EQ(phaser.GetSineLFO().GetIncrement(), (r1 * 4096.0) / kSampleRate);
    EXPECT_EQ(phaser.GetParamValues(0).values[CPhaser::kRate], r1);
}

// A block of zero samples still wraps the oscillator position and takes over the end values of the
// ramps. Shape 2 selects the external oscillator, whose position of 5000 becomes 5000 - 4096 =
// 904.
TEST(CPhaserProcessingTest, EmptyBlockWithVariationsWrapsAndAppliesTheEndValues)
{
    CPhaser phaser;
    CPhaser::CLFO external(CPhaser::kTableSize);
    phaser.SetExternalLFO(&external);
    const CParams params = WetOnly({{CPhaser::kShape, 2.0}});
    Initialize(phaser, params);
    ASSERT_EQ(phaser.GetCoefficients().lfo, &external);
    external.SetPhase(5000.0);

    CTestVariations variations(phaser, params, With(params, {{CPhaser::kGain, 20.0}}), 0);
    RunBlock(phaser, {}, &variations);
    EXPECT_EQ(external.GetPhase(), 904.0);
    EXPECT_EQ(phaser.GetCoefficients().wetGain, 10.0f);
}

// The pushed values differ from the defaults, so the 4 stages, the zero wet gain and the 0 dB seen
// afterwards prove that the push had no effect.
TEST(CPhaserProcessingTest, ParametersBeforeInitializeAreIgnored)
{
    CPhaser phaser;
    Push(phaser, WetOnly({{CPhaser::kGain, 20.0}, {CPhaser::kStages, 9.0}}));
    EXPECT_EQ(phaser.GetCoefficients().wetGain, 0.0f);
    EXPECT_EQ(phaser.GetCoefficients().stagesCount, 4);
    EXPECT_EQ(phaser.GetParamValues(0).values[CPhaser::kGain], 0.0);
}

TEST(CPhaserProcessingTest, BlockWithoutInputIsSilentAndAdvancesTheOscillator)
{
    CPhaser phaser;
    Initialize(phaser, WetOnly({{CPhaser::kFeedback, 100.0}, {CPhaser::kRate, 3.0}}));
    RunBlock(phaser, Signal(500));
    // Full feedback leaves signal in the loop; the zeros checked later show clearing only because
    // the memory is non-zero at this point.
    ASSERT_NE(phaser.GetStageState().feedbackSample, 0.0f);
    const double position = phaser.GetSineLFO().GetPhase();
    const double increment = phaser.GetSineLFO().GetIncrement();

    const std::vector<float> out = RunWithoutInput(phaser, 300);
    for (float sample : out)
    {
        ASSERT_EQ(sample, 0.0f);
    }
    const CPhaser::StageState& memory = phaser.GetStageState();
    EXPECT_EQ(memory.feedbackSample, 0.0f);
    for (int k = 0; k < CPhaser::kMaxStages; ++k)
    {
        EXPECT_EQ(memory.inputs[k], 0.0f);
        EXPECT_EQ(memory.outputs[k], 0.0f);
    }
    // Without input the position moves in a single step of 300 * increment, unlike the per-sample
    // additions of a normal block, so the expected value is a single product as well.
    EXPECT_EQ(phaser.GetSineLFO().GetPhase(), std::fmod(position + 300 * increment, 4096.0));

    // Reset puts the current oscillator back to its start.
    phaser.Reset();
    EXPECT_EQ(phaser.GetSineLFO().GetPhase(), 0.0);
}

// Covers an instance that was never initialized and one that was initialized but received no
// parameters; both must pass the input through at the default gain.
TEST(CPhaserProcessingTest, FilterWithoutParameterPushGivesTheDefaultSound)
{
    const std::vector<float> input = Signal(300);
    CPhaser fresh;
    CPhaser initialized;
    initialized.Initialize(44100.0, CProcessSetup());
    for (CPhaser* phaser : {&fresh, &initialized})
    {
        const std::vector<float> out = RunBlock(*phaser, input);
        for (size_t i = 0; i < input.size(); ++i)
        {
            ASSERT_EQ(out[i], input[i] * kUnityGain) << i;
        }
    }
}

TEST(CPhaserProcessingTest, AbsurdParameterValuesGiveFiniteOutput)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct CCase
    {
        int param;
        double value;
        int stagesCount;
    };
    const CCase cases[] = {
        {CPhaser::kStages, nan, 0},     {CPhaser::kStages, -3.0, 0},     {CPhaser::kStages, 1e10, 32},
        {CPhaser::kFeedback, 500.0, 4}, {CPhaser::kFeedback, -500.0, 4}, {CPhaser::kFeedback, nan, 4},
        {CPhaser::kPhase, 1e12, 4},     {CPhaser::kPhase, -1e12, 4},     {CPhaser::kRate, 1e9, 4},
        {CPhaser::kRate, -1e9, 4},
    };
    const std::vector<float> input = Signal(4096);
    for (const CCase& c : cases)
    {
        CPhaser phaser;
        // A feedback case replaces the 90 % given first. In the other cases the 90 % remains, so a
        // bad value has a loop in which it could build up.
        Initialize(phaser, WetOnly({{CPhaser::kFeedback, 90.0}, {c.param, c.value}}));
        EXPECT_TRUE(AllFinite(RunBlock(phaser, input))) << c.param << " = " << c.value;
        // The second run starts from the memory and oscillator position left by the first, which
        // catches state that went bad without reaching the first output.
        EXPECT_TRUE(AllFinite(RunBlock(phaser, input))) << c.param << " = " << c.value;
        EXPECT_EQ(phaser.GetCoefficients().stagesCount, c.stagesCount) << c.param << " = " << c.value;
        EXPECT_LE(std::fabs(phaser.GetCoefficients().feedback), 1.0f);
        // The record keeps the value as received.
        const double kept = phaser.GetParamValues(0).values[c.param];
        // NaN needs its own test since it compares unequal to 0 as well. The other values are
        // checked for being non-zero, so the unit in which the record holds them does not matter.
        EXPECT_TRUE(std::isnan(c.value) ? std::isnan(kept) : kept != 0.0) << c.param;
    }
}

// Values beyond their ranges, as a damaged state or preset holds them, are limited in the coefficients;
// a NaN reads as 0 (0 dB for the gain).
TEST(CPhaserProcessingTest, DepthMixAndGainAreLimitedToTheirRanges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct CCase
    {
        int param;
        double value;
        float depth;
        float dryGain;
        float wetGain;
    };
    // The defaults: depth 50 %, dry 100 %, wet 0 %, gain 0 dB.
    const CCase cases[] = {
        {CPhaser::kDepth, 150.0, 1.0f, kUnityGain, 0.0f},   {CPhaser::kDepth, 1e30, 1.0f, kUnityGain, 0.0f},
        {CPhaser::kDepth, -1e30, 0.0f, kUnityGain, 0.0f},   {CPhaser::kDepth, nan, 0.0f, kUnityGain, 0.0f},
        {CPhaser::kDry, 1e30, 0.5f, kUnityGain, 0.0f},      {CPhaser::kDry, -1e30, 0.5f, 0.0f, 0.0f},
        {CPhaser::kWet, 1e30, 0.5f, kUnityGain, kUnityGain}, {CPhaser::kWet, -1e30, 0.5f, kUnityGain, -kUnityGain},
        {CPhaser::kGain, 1e30, 0.5f, 10.0f, 0.0f},          {CPhaser::kGain, -1e30, 0.5f, 0.1f, 0.0f},
        {CPhaser::kGain, nan, 0.5f, kUnityGain, 0.0f},
    };
    const std::vector<float> input = Signal(2048);
    for (const CCase& c : cases)
    {
        CPhaser phaser;
        Initialize(phaser, With(DefaultParams(), {{c.param, c.value}}));
        const CPhaser::Coefficients& k = phaser.GetCoefficients();
        EXPECT_EQ(k.depth, c.depth) << c.param << " = " << c.value;
        EXPECT_EQ(k.dryGain, c.dryGain) << c.param << " = " << c.value;
        EXPECT_EQ(k.wetGain, c.wetGain) << c.param << " = " << c.value;
        // The bound also rejects NaN, because a comparison with NaN is false.
        for (float sample : RunBlock(phaser, input))
        {
            ASSERT_LE(std::fabs(sample), 20.0f) << c.param << " = " << c.value;
        }
    }
}

// A burst of non-finite input (or of values so large that the stage arithmetic overflows) leaves the
// filter memory finite, so every output sample after the burst is finite again, whatever the stages
// and the feedback.
TEST(CPhaserProcessingTest, NonFiniteInputBurstDoesNotPoisonLaterSamples)
{
    const float burstValues[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max()};
    // Full feedback with no stages is a loop that does not decay, so a non-finite value that got
    // into it would stay there. The 6.5 stages bring in the blended stage, and the last entry runs
    // the chain with its output muted.
    const CParams settings[] = {
        WetOnly({{CPhaser::kFeedback, 90.0}}),
        WetOnly({{CPhaser::kFeedback, -100.0}, {CPhaser::kStages, 6.5}}),
        WetOnly({{CPhaser::kFeedback, 100.0}, {CPhaser::kStages, 0.0}}),
        With(DefaultParams(), {{CPhaser::kWet, 0.0}, {CPhaser::kStages, 32.0}}),
    };
    constexpr size_t kBurstStart = 100;
    constexpr size_t kBurstLength = 10;
    for (float burst : burstValues)
    {
        std::vector<float> input = Signal(1024);
        for (size_t i = kBurstStart; i < kBurstStart + kBurstLength; ++i)
        {
            input[i] = burst;
        }
        for (const CParams& params : settings)
        {
            const std::vector<float> out = Process(params, input);
            // The largest float is itself finite but overflows in the arithmetic. For this burst
            // the output is left unchecked and the memory check below applies.
            if (burst == std::numeric_limits<float>::max())
            {
                continue;
            }
            for (size_t i = kBurstStart + kBurstLength; i < out.size(); ++i)
            {
                ASSERT_TRUE(std::isfinite(out[i])) << burst << ", stages " << params[CPhaser::kStages] << ", sample " << i;
            }
        }
        // The memory itself holds finite values once the burst has passed, the overflowing one included.
        CPhaser phaser;
        Initialize(phaser, settings[1]);
        RunBlock(phaser, input);
        const CPhaser::StageState& state = phaser.GetStageState();
        EXPECT_TRUE(std::isfinite(state.feedbackSample)) << burst;
        for (int32_t k = 0; k < CPhaser::kMaxStages; ++k)
        {
            ASSERT_TRUE(std::isfinite(state.inputs[k]) && std::isfinite(state.outputs[k])) << burst << ", stage " << k;
        }
    }
}

// Two instances get the same start, end and second-order entry, and one also gets a third entry of
// 1e30. Reading that entry would change the output enormously, so identical output and feedback
// memory show it is ignored.
TEST(CPhaserProcessingTest, RampsBeyondTheSecondOrderAreNotRead)
{
    const CParams start = WetOnly({{CPhaser::kDepth, 20.0}});
    const CParams end = WetOnly({{CPhaser::kDepth, 90.0}, {CPhaser::kRate, 4.0}});
    const std::vector<double> second = {0.0, 0.0, 0.0, 0.0, 0.0, 0.001, 0.0001, 0.0, 0.0};
    const std::vector<double> third(9, 1e30);
    const std::vector<float> input = Signal(128);

    CPhaser two;
    Initialize(two, start);
    CTestVariations twoEntries(two, start, end, 128);
    twoEntries.AddEntry(second);
    const std::vector<float> expected = RunBlock(two, input, &twoEntries);

    CPhaser three;
    Initialize(three, start);
    CTestVariations threeEntries(three, start, end, 128);
    threeEntries.AddEntry(second);
    threeEntries.AddEntry(third);
    const std::vector<float> out = RunBlock(three, input, &threeEntries);

    EXPECT_EQ(out, expected);
    // Index 2 holds the second-order term; its depth of 0.001 percent is stored as a fraction,
    // hence the factor 0.01.
    EXPECT_EQ(three.GetParamValues(2).values[CPhaser::kDepth], 0.001 * 0.01);
    EXPECT_EQ(three.GetStageState().feedbackSample, two.GetStageState().feedbackSample);
}

// If either side has no stream, no sample is processed: the oscillator and the stage memory keep
// their values although samplesCount is 64. The ramp's end value still applies, so -20 dB turns
// the wet gain into 0.1.
TEST(CPhaserProcessingTest, EmptyStreamVectorsOnlyApplyTheEndValues)
{
    CPhaser phaser;
    const CParams params = WetOnly({{CPhaser::kRate, 2.0}, {CPhaser::kFeedback, 60.0}});
    Initialize(phaser, params);
    RunBlock(phaser, Signal(333));
    const double position = phaser.GetSineLFO().GetPhase();
    const float memory = phaser.GetStageState().outputs[2];

    std::vector<float> samples(64);
    CAudioStream stream(samples.data(), 64, 0, 1, false);
    Tests::CTestStreamVector none{};
    Tests::CTestStreamVector one{&stream};
    CTestVariations variations(phaser, params, With(params, {{CPhaser::kGain, -20.0}}), 64);
    for (auto [inputs, outputs] : {std::pair{&none, &one}, std::pair{&one, &none}})
    {
        CProcessContext context;
        context.inputs = inputs;
        context.outputs = outputs;
        context.samplesCount = 64;
        context.inputChanges = &variations;
        phaser.Process(&context);
        EXPECT_EQ(phaser.GetSineLFO().GetPhase(), position);
        EXPECT_EQ(phaser.GetStageState().outputs[2], memory);
        EXPECT_EQ(phaser.GetCoefficients().wetGain, 0.1f);
    }
}

} // namespace
