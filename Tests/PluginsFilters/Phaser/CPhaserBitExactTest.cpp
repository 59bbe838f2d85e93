#include "PluginsFilters/Phaser/CPhaser.h"
#include "PluginsFilters/Phaser/CStereoPhaser.h"

#include "PhaserTestSupport.h"

#include "Morvane/Audio/DSP/CLFO.h"
#include "Morvane/Containers/DecibelsToGain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>

// The phaser's arithmetic written out as the plain scalar loop, one sample after the other, and every
// processing path of the mono and the stereo phaser compared with it bit for bit over tables of random
// settings, block sizes, ramps and awkward inputs. Whatever the filter does to be fast, it has to give
// exactly these samples.

using namespace PhaserTests;
using PluginsFilters::CPhaser;
using PluginsFilters::CStereoPhaser;

namespace
{

using Morvane::Audio::DSP::Algorithm::CLFO;

constexpr int32_t kMaxStages = 32;
constexpr int32_t kTableSize = 4096;

float Flush(float value)
{
    const uint32_t exponent = std::bit_cast<uint32_t>(value) & 0x7f800000u;
    return exponent == 0 || exponent == 0x7f800000u ? 0.0f : value;
}

double Limit(double value, double minimum, double maximum)
{
    if (std::isnan(value))
    {
        return 0.0;
    }
    return value < minimum ? minimum : (value > maximum ? maximum : value);
}

// One phaser channel as the definition: the parameter records, the coefficients derived from record 0,
// the oscillators and the stage memory, and the sample loop. The phase parameter is multiplied by a
// factor first, as the stereo filter does for each of its channels (1 for the mono phaser).
class CReferencePhaser
{
public:
    explicit CReferencePhaser(double phaseFactor, double sampleRate = kSampleRate)
        : m_PhaseFactor(phaseFactor), m_SampleRate(sampleRate), m_Sine(kTableSize), m_Triangle(kTableSize)
    {
        m_Sine.FillSine(-1.0f, 1.0f);
        m_Triangle.FillTriangle();
    }

    void SetValues(const CParams& values)
    {
        Read(values, 0);
        Update();
    }

    // A block with the ramp entries of the test's variations; none for a block without changes.
    std::vector<float> Process(const std::vector<float>& input, const CParams* start = nullptr,
                               const std::vector<std::vector<double>>& entries = {},
                               const CParams* end = nullptr)
    {
        int32_t rampsCount = 0;
        if (start != nullptr)
        {
            SetValues(*start);
            rampsCount = entries.size() < 2 ? static_cast<int32_t>(entries.size()) : 2;
            for (int32_t e = 0; e < rampsCount; ++e)
            {
                CParams differences{};
                for (size_t p = 0; p < differences.size(); ++p)
                {
                    differences[p] = entries[static_cast<size_t>(e)][p];
                }
                Read(differences, e + 1);
            }
        }
        std::vector<float> output(input.size());
        for (size_t i = 0; i < input.size(); ++i)
        {
            const float x = input[i];
            const float c = m_Lfo->Read() * m_Depth;
            float s = Flush(m_FeedbackSample * m_Feedback + x);
            for (int32_t k = 0; k < m_StagesCount; ++k)
            {
                const float y = Flush((m_Outputs[k] - s) * c + m_Inputs[k]);
                m_Outputs[k] = y;
                m_Inputs[k] = s;
                s = y;
            }
            if (m_Fraction > 0.0f)
            {
                const int32_t k = m_StagesCount;
                const float y = Flush((m_Outputs[k] - s) * c + m_Inputs[k]);
                m_Outputs[k] = y;
                m_Inputs[k] = s;
                s = (y - s) * m_Fraction + s;
            }
            m_FeedbackSample = s;
            output[i] = s * m_WetGain + x * m_DryGain;
            if (rampsCount > 0)
            {
                for (int32_t r = rampsCount; r >= 1; --r)
                {
                    for (size_t p = 0; p < 9; ++p)
                    {
                        m_Records[r - 1][p] += m_Records[r][p];
                    }
                }
                Update();
            }
        }
        m_Lfo->Wrap();
        if (end != nullptr)
        {
            SetValues(*end);
        }
        return output;
    }

private:
    void Read(const CParams& values, int32_t record)
    {
        static constexpr bool kIsPercent[9] = {false, true, true, true, false, true, false, false, true};
        for (size_t p = 0; p < 9; ++p)
        {
            const double value = p == 8 ? values[p] * m_PhaseFactor : values[p];
            m_Records[record][p] = kIsPercent[p] ? value * 0.01 : value;
        }
    }

    void Update()
    {
        const double* p = m_Records[0];
        const double gain = Morvane::Core::DecibelsToGain(Limit(p[0], -20.0, 20.0));
        m_DryGain = static_cast<float>(Limit(p[1], 0.0, 1.0) * gain);
        m_WetGain = static_cast<float>(gain * Limit(p[2], -1.0, 1.0));
        m_Feedback = static_cast<float>(Limit(p[3], -1.0, 1.0));
        const double stages = Limit(p[4], 0.0, 32.0);
        const int32_t whole = static_cast<int32_t>(stages);
        m_StagesCount = whole > 31 ? 32 : whole;
        m_Fraction = whole > 31 ? 0.0f : static_cast<float>(stages - whole);
        m_Depth = static_cast<float>(Limit(p[5], 0.0, 1.0));
        CLFO* chosen = p[7] == 1.0 ? &m_Triangle : &m_Sine;
        if (chosen != m_Lfo)
        {
            chosen->SetPhase(m_Lfo->GetPhase());
            m_Lfo = chosen;
        }
        CLFO::Params params;
        params.frequency = p[6];
        params.phase = static_cast<double>(static_cast<float>(p[8]));
        m_Lfo->SetParams(params, m_SampleRate);
    }

    double m_PhaseFactor;
    double m_SampleRate;
    CLFO m_Sine;
    CLFO m_Triangle;
    CLFO* m_Lfo = &m_Sine;
    double m_Records[3][9] = {};
    float m_DryGain = 0.0f;
    float m_WetGain = 0.0f;
    float m_Feedback = 0.0f;
    float m_Depth = 0.0f;
    float m_Fraction = 0.0f;
    int32_t m_StagesCount = 0;
    float m_FeedbackSample = 0.0f;
    float m_Inputs[kMaxStages] = {};
    float m_Outputs[kMaxStages] = {};
};

// Bit patterns, not values: a +0 for a -0 or one NaN for another is a difference.
void ExpectSameBits(const std::vector<float>& actual, const std::vector<float>& expected,
                    const std::string& where)
{
    ASSERT_EQ(actual.size(), expected.size()) << where;
    for (size_t i = 0; i < actual.size(); ++i)
    {
        ASSERT_EQ(std::bit_cast<uint32_t>(actual[i]), std::bit_cast<uint32_t>(expected[i]))
            << where << ", sample " << i << ": " << actual[i] << " for " << expected[i];
    }
}

// Random settings over the whole range of every parameter, with the values that take their own roads
// drawn often: stage counts 0, 32 and fractional, feedback exactly 0 and +-100 %, depth 0 and 100 %.
class CSettings
{
public:
    explicit CSettings(uint32_t seed) : m_Random(seed) {}

    CParams Next()
    {
        CParams p;
        p[CPhaser::kGain] = Uniform(-20.0, 20.0);
        p[CPhaser::kDry] = Pick({0.0, 100.0, Uniform(0.0, 100.0)});
        p[CPhaser::kWet] = Pick({100.0, -100.0, Uniform(-100.0, 100.0)});
        p[CPhaser::kFeedback] = Pick({0.0, 0.0, 100.0, -100.0, 50.0, Uniform(-100.0, 100.0)});
        p[CPhaser::kStages] =
            Pick({0.0, 32.0, static_cast<double>(Integer(1, 32)), static_cast<double>(Integer(1, 31)),
                  Uniform(0.0, 32.0), Integer(0, 31) + 0.5});
        p[CPhaser::kDepth] = Pick({0.0, 100.0, Uniform(0.0, 100.0)});
        p[CPhaser::kRate] = Pick({0.0, 20.0, Uniform(0.0, 20.0)});
        p[CPhaser::kShape] = static_cast<double>(Integer(0, 1));
        p[CPhaser::kPhase] = Pick({0.0, 100.0, Uniform(0.0, 100.0)});
        return p;
    }

    // Some parameters of a set moved to new random values.
    CParams Vary(const CParams& from, int32_t changes)
    {
        CParams to = from;
        const CParams other = Next();
        for (int32_t i = 0; i < changes; ++i)
        {
            const size_t p = static_cast<size_t>(Integer(0, 8));
            to[p] = other[p];
        }
        return to;
    }

    double Uniform(double minimum, double maximum)
    {
        return std::uniform_real_distribution<double>(minimum, maximum)(m_Random);
    }
    int32_t Integer(int32_t minimum, int32_t maximum)
    {
        return std::uniform_int_distribution<int32_t>(minimum, maximum)(m_Random);
    }
    double Pick(std::initializer_list<double> values)
    {
        return values.begin()[Integer(0, static_cast<int32_t>(values.size()) - 1)];
    }

private:
    std::mt19937 m_Random;
};

// A signal with the inputs that test the flush and the signs: zeros of both signs, subnormals of both
// signs, silent stretches, and full-scale values.
std::vector<float> AwkwardSignal(size_t length, size_t offset, CSettings& random)
{
    std::vector<float> samples = Signal(length, offset);
    for (size_t i = 0; i < length; ++i)
    {
        switch (random.Integer(0, 15))
        {
            case 0:
                samples[i] = 0.0f;
                break;
            case 1:
                samples[i] = -0.0f;
                break;
            case 2:
                samples[i] =
                    std::numeric_limits<float>::denorm_min() * static_cast<float>(random.Integer(1, 1000));
                break;
            case 3:
                samples[i] = -std::numeric_limits<float>::denorm_min();
                break;
            case 4:
                samples[i] = random.Pick({1.0, -1.0});
                break;
            default:
                break;
        }
    }
    if (length >= 64 && random.Integer(0, 2) == 0)
    {
        const size_t start = static_cast<size_t>(random.Integer(0, static_cast<int32_t>(length) / 2));
        for (size_t i = start; i < length && i < start + length / 3; ++i)
        {
            samples[i] = random.Integer(0, 1) == 0 ? 0.0f : -0.0f;
        }
    }
    return samples;
}

// How the parameters move in one block.
enum class ERamp
{
    kNone,
    kOneParameter,
    kSeveralParameters,
    kSecondOrder,
    // Rate and Depth alone, as automation moves them: the ramp step that skips the general loops.
    kRateAndDepth
};

// One block's settings: the new values and whether they ramp.
struct CBlockPlan
{
    CParams start;
    CParams end;
    ERamp ramp;
    std::vector<std::vector<double>> entries;
};

CBlockPlan Plan(CSettings& random, const CParams& current, int32_t samplesCount)
{
    CBlockPlan plan{current, current, static_cast<ERamp>(random.Integer(0, 4)), {}};
    if (plan.ramp == ERamp::kNone)
    {
        // Sometimes a change between blocks, sometimes none.
        if (random.Integer(0, 1) == 0)
        {
            plan.start = plan.end = random.Vary(current, random.Integer(1, 3));
        }
        return plan;
    }
    if (plan.ramp == ERamp::kRateAndDepth)
    {
        const CParams other = random.Next();
        plan.end[CPhaser::kRate] = other[CPhaser::kRate];
        plan.end[CPhaser::kDepth] = random.Pick({plan.end[CPhaser::kDepth], other[CPhaser::kDepth]});
    }
    else
    {
        plan.end = random.Vary(current, plan.ramp == ERamp::kOneParameter ? 1 : random.Integer(2, 9));
    }
    // Feedback drawn to 0 at both ends now and then, so that the samples see exact 0 while ramping others.
    const double reciprocal = samplesCount > 0 ? 1.0 / samplesCount : 0.0;
    std::vector<double> differences(9);
    for (size_t p = 0; p < 9; ++p)
    {
        differences[p] = (plan.end[p] - plan.start[p]) * reciprocal;
    }
    plan.entries.push_back(differences);
    if (plan.ramp == ERamp::kSecondOrder)
    {
        std::vector<double> second(9);
        for (size_t p = 0; p < 9; ++p)
        {
            second[p] = differences[p] * reciprocal * random.Uniform(-0.5, 0.5);
        }
        plan.entries.push_back(second);
    }
    return plan;
}

// The test's variations over a plan: start, end and the plan's own entries.
struct CPlanVariations
{
    CPlanVariations(const IFilter& filter, const CBlockPlan& plan, int32_t samplesCount)
        : variations(filter, plan.start, plan.end, samplesCount)
    {
        variations.ClearEntries();
        for (const std::vector<double>& entry : plan.entries)
        {
            variations.AddEntry(entry);
        }
    }
    CTestVariations variations;
};

constexpr int32_t kBlockSizes[] = {1, 2, 7, 64, 512, 4096};

// The tests that run every wavefront path, whatever the processor running them: each instance limits the
// phasers to one path (on a processor without AVX2, the AVX2 instance takes SSE2 too).
class CPhaserPathTest : public ::testing::TestWithParam<CPhaser::EVectorPath>
{
};

INSTANTIATE_TEST_SUITE_P(Paths, CPhaserPathTest,
                         ::testing::Values(CPhaser::EVectorPath::kAvx2, CPhaser::EVectorPath::kSse2,
                                           CPhaser::EVectorPath::kScalar),
                         [](const ::testing::TestParamInfo<CPhaser::EVectorPath>& info)
                         {
                             switch (info.param)
                             {
                                 case CPhaser::EVectorPath::kAvx2:
                                     return std::string("Avx2");
                                 case CPhaser::EVectorPath::kSse2:
                                     return std::string("Sse2");
                                 default:
                                     return std::string("Scalar");
                             }
                         });

TEST_P(CPhaserPathTest, MonoMatchesThePlainLoopForRandomSettings)
{
    CSettings random(20261217u);
    for (int32_t set = 0; set < 48; ++set)
    {
        const CParams first = random.Next();
        CPhaser phaser;
        phaser.LimitVectorPath(GetParam());
        Initialize(phaser, first);
        CReferencePhaser reference(1.0);
        reference.SetValues(first);
        CParams current = first;
        size_t offset = 0;
        for (int32_t block = 0; block < 8; ++block)
        {
            const int32_t samplesCount = kBlockSizes[random.Integer(0, 5)];
            const std::vector<float> input = AwkwardSignal(static_cast<size_t>(samplesCount), offset, random);
            offset += static_cast<size_t>(samplesCount);
            const CBlockPlan plan = Plan(random, current, samplesCount);
            std::vector<float> expected;
            std::vector<float> actual;
            if (plan.ramp == ERamp::kNone)
            {
                Push(phaser, plan.end);
                reference.SetValues(plan.end);
                actual = RunBlock(phaser, input);
                expected = reference.Process(input);
            }
            else
            {
                CPlanVariations variations(phaser, plan, samplesCount);
                actual = RunBlock(phaser, input, &variations.variations);
                expected = reference.Process(input, &plan.start, plan.entries, &plan.end);
            }
            current = plan.end;
            ExpectSameBits(actual, expected,
                           "set " + std::to_string(set) + ", block " + std::to_string(block) + " of " +
                               std::to_string(samplesCount) + ", ramp " +
                               std::to_string(static_cast<int>(plan.ramp)));
            if (HasFatalFailure())
            {
                return;
            }
        }
    }
}

TEST_P(CPhaserPathTest, StereoMatchesThePlainLoopForRandomSettings)
{
    CSettings random(4517u);
    for (int32_t set = 0; set < 48; ++set)
    {
        // Parameter 8 is the spread here: 0, 100 or anything between.
        CParams first = random.Next();
        first[CPhaser::kPhase] = random.Pick({0.0, 100.0, random.Uniform(0.0, 100.0)});
        CStereoPhaser stereo;
        stereo.LimitVectorPath(GetParam());
        Initialize(stereo, first);
        CReferencePhaser left(-0.25);
        CReferencePhaser right(0.25);
        left.SetValues(first);
        right.SetValues(first);
        CParams current = first;
        size_t offset = 0;
        for (int32_t block = 0; block < 8; ++block)
        {
            const int32_t samplesCount = kBlockSizes[random.Integer(0, 5)];
            const size_t length = static_cast<size_t>(samplesCount);
            const std::vector<float> inLeft = AwkwardSignal(length, offset, random);
            const std::vector<float> inRight =
                random.Integer(0, 3) == 0 ? inLeft : AwkwardSignal(length, offset + 991, random);
            offset += length;
            const CBlockPlan plan = Plan(random, current, samplesCount);
            std::vector<float> expectedLeft;
            std::vector<float> expectedRight;
            if (plan.ramp == ERamp::kNone)
            {
                Push(stereo, plan.end);
                left.SetValues(plan.end);
                right.SetValues(plan.end);
                CStereoBlock run(inLeft, inRight, nullptr);
                stereo.Process(&run.context);
                expectedLeft = left.Process(inLeft);
                expectedRight = right.Process(inRight);
                ExpectSameBits(run.outLeft, expectedLeft,
                               "left, set " + std::to_string(set) + ", block " + std::to_string(block));
                ExpectSameBits(run.outRight, expectedRight,
                               "right, set " + std::to_string(set) + ", block " + std::to_string(block));
            }
            else
            {
                CPlanVariations variations(stereo, plan, samplesCount);
                CStereoBlock run(inLeft, inRight, &variations.variations);
                stereo.Process(&run.context);
                expectedLeft = left.Process(inLeft, &plan.start, plan.entries, &plan.end);
                expectedRight = right.Process(inRight, &plan.start, plan.entries, &plan.end);
                const std::string where = "set " + std::to_string(set) + ", block " + std::to_string(block) +
                                          " of " + std::to_string(samplesCount) + ", ramp " +
                                          std::to_string(static_cast<int>(plan.ramp));
                ExpectSameBits(run.outLeft, expectedLeft, "left, " + where);
                ExpectSameBits(run.outRight, expectedRight, "right, " + where);
            }
            current = plan.end;
            if (HasFatalFailure())
            {
                return;
            }
        }
    }
}

// Settings and inputs that take the filter's fast paths to their edges, each run over blocks of several
// sizes, separate and in place, for the mono and the stereo phaser.
struct CEdgeCase
{
    const char* name;
    CParams params;
    // Block by block; the last entry repeats.
    std::vector<double> feedbacks;
    std::vector<float> (*input)(size_t length, size_t offset);
};

std::vector<float> SignedZerosAndSubnormals(size_t length, size_t offset)
{
    std::vector<float> samples = Signal(length, offset);
    for (size_t i = 0; i < length; ++i)
    {
        const size_t n = i + offset;
        if (n % 3 == 0)
        {
            samples[i] = n % 2 == 0 ? -0.0f : 0.0f;
        }
        else if (n % 7 == 0)
        {
            samples[i] = n % 2 == 0 ? -std::numeric_limits<float>::denorm_min() : 1e-39f;
        }
    }
    return samples;
}

// Pairs of values near the largest float in a signal: with the coefficient at 1 the partial stage's
// blend overflows, and the next chain input is +0 rather than the input.
std::vector<float> NearOverflow(size_t length, size_t offset)
{
    std::vector<float> samples = Signal(length, offset);
    for (size_t i = 0; i < length; ++i)
    {
        const size_t n = (i + offset) % 50;
        if (n == 10 || n == 11)
        {
            samples[i] = n == 10 ? 3.0e38f : -3.0e38f;
        }
    }
    return samples;
}

// Two values near the largest float in a row: with the coefficient at 1 the first stage's output
// overflows to an infinity, which the stage's flush turns into +0.
std::vector<float> OverflowingStage(size_t length, size_t offset)
{
    std::vector<float> samples = Signal(length, offset);
    for (size_t i = 0; i < length; ++i)
    {
        const size_t n = (i + offset) % 40;
        if (n == 10 || n == 11)
        {
            samples[i] = 3.0e38f;
        }
    }
    return samples;
}

std::vector<float> NonFinite(size_t length, size_t offset)
{
    std::vector<float> samples = Signal(length, offset);
    for (size_t i = 0; i < length; ++i)
    {
        if ((i + offset) % 97 < 3)
        {
            samples[i] = (i + offset) % 2 == 0 ? std::numeric_limits<float>::quiet_NaN()
                                               : -std::numeric_limits<float>::infinity();
        }
    }
    return samples;
}

std::vector<float> Silence(size_t length, size_t /*offset*/)
{
    return std::vector<float>(length, 0.0f);
}

const CEdgeCase kEdgeCases[] = {
    {"negative zero feedback",
     With(DefaultParams(), {{CPhaser::kStages, 12.0}, {CPhaser::kDepth, 100.0}}),
     {-0.0},
     SignedZerosAndSubnormals},
    {"feedback 0 and 50 % by turns",
     With(DefaultParams(), {{CPhaser::kStages, 9.5}, {CPhaser::kWet, -100.0}}),
     {0.0, 50.0, 0.0, -100.0, 0.0},
     SignedZerosAndSubnormals},
    {"overflowing blend",
     With(DefaultParams(), {{CPhaser::kStages, 1.5},
                            {CPhaser::kDepth, 100.0},
                            {CPhaser::kRate, 0.0},
                            {CPhaser::kPhase, 25.0},
                            {CPhaser::kDry, 0.0},
                            {CPhaser::kWet, 100.0}}),
     {0.0, 0.0, 30.0, 0.0},
     NearOverflow},
    {"overflowing stage",
     With(DefaultParams(), {{CPhaser::kStages, 3.0},
                            {CPhaser::kDepth, 100.0},
                            {CPhaser::kRate, 0.0},
                            {CPhaser::kPhase, 25.0},
                            {CPhaser::kWet, 100.0}}),
     {0.0},
     OverflowingStage},
    {"non-finite input",
     With(DefaultParams(), {{CPhaser::kStages, 31.25}, {CPhaser::kWet, 100.0}}),
     {0.0, 90.0, 0.0},
     NonFinite},
    {"32 stages, silence after signal",
     With(DefaultParams(), {{CPhaser::kStages, 32.0}, {CPhaser::kWet, 100.0}}),
     {0.0},
     Silence},
    // With feedback the stereo phaser runs both channels' stages in one register; the ringing decays
    // through subnormals to zeros, and an overflowing stage gives an infinity to flush in one lane only.
    {"feedback, silence after signal",
     With(DefaultParams(), {{CPhaser::kStages, 32.0}, {CPhaser::kWet, 100.0}}),
     {60.0},
     Silence},
    {"overflowing stage with feedback",
     With(DefaultParams(), {{CPhaser::kStages, 3.0},
                            {CPhaser::kDepth, 100.0},
                            {CPhaser::kRate, 0.0},
                            {CPhaser::kPhase, 25.0},
                            {CPhaser::kWet, 100.0}}),
     {-40.0},
     OverflowingStage},
    {"one stage",
     With(DefaultParams(), {{CPhaser::kStages, 1.0}, {CPhaser::kRate, 20.0}}),
     {0.0, 0.0, 10.0},
     Signal},
};

constexpr size_t kEdgeBlocks[] = {1, 2, 7, 64, 600, 1500, 3};

TEST_P(CPhaserPathTest, EdgeCasesMatchThePlainLoopMonoAndStereoInPlaceOrNot)
{
    for (const CEdgeCase& c : kEdgeCases)
    {
        for (bool inPlace : {false, true})
        {
            CPhaser mono;
            CStereoPhaser stereo;
            mono.LimitVectorPath(GetParam());
            stereo.LimitVectorPath(GetParam());
            Initialize(mono, c.params);
            Initialize(stereo, c.params);
            CReferencePhaser reference(1.0);
            CReferencePhaser left(-0.25);
            CReferencePhaser right(0.25);
            size_t offset = 0;
            for (size_t b = 0; b < std::size(kEdgeBlocks); ++b)
            {
                const CParams params =
                    With(c.params, {{CPhaser::kFeedback, c.feedbacks[std::min(b, c.feedbacks.size() - 1)]}});
                Push(mono, params);
                Push(stereo, params);
                for (CReferencePhaser* r : {&reference, &left, &right})
                {
                    r->SetValues(params);
                }
                const size_t length = kEdgeBlocks[b];
                // The first block has signal so that the silent case starts from a busy memory.
                const std::vector<float> in = b == 0 ? Signal(length, offset) : c.input(length, offset);
                const std::vector<float> inRight = c.input(length, offset + 5);
                offset += length;
                const std::string where =
                    std::string(c.name) + (inPlace ? ", in place" : "") + ", block " + std::to_string(b);

                std::vector<float> buffer = in;
                CAudioStream inStream(buffer.data(), static_cast<int32_t>(length), 0, 1, false);
                std::vector<float> separate(length, -1.0f);
                CAudioStream outStream(inPlace ? buffer.data() : separate.data(),
                                       static_cast<int32_t>(length), 0, 1, false);
                Tests::CTestStreamVector inputs{&inStream};
                Tests::CTestStreamVector outputs{&outStream};
                CProcessContext context;
                context.inputs = &inputs;
                context.outputs = &outputs;
                context.samplesCount = static_cast<int32_t>(length);
                mono.Process(&context);
                ExpectSameBits(inPlace ? buffer : separate, reference.Process(in), "mono, " + where);

                std::vector<float> stereoBuffer[2] = {in, inRight};
                std::vector<float> stereoOut[2] = {std::vector<float>(length), std::vector<float>(length)};
                CAudioStream stereoIn[2];
                CAudioStream stereoOutStreams[2];
                for (int channel = 0; channel < 2; ++channel)
                {
                    stereoIn[channel] =
                        CAudioStream(stereoBuffer[channel].data(), static_cast<int32_t>(length), 0, 1, false);
                    stereoOutStreams[channel] =
                        CAudioStream(inPlace ? stereoBuffer[channel].data() : stereoOut[channel].data(),
                                     static_cast<int32_t>(length), 0, 1, false);
                }
                Tests::CTestStreamVector stereoInputs{&stereoIn[0], &stereoIn[1]};
                Tests::CTestStreamVector stereoOutputs{&stereoOutStreams[0], &stereoOutStreams[1]};
                context.inputs = &stereoInputs;
                context.outputs = &stereoOutputs;
                stereo.Process(&context);
                ExpectSameBits(inPlace ? stereoBuffer[0] : stereoOut[0], left.Process(in), "left, " + where);
                ExpectSameBits(inPlace ? stereoBuffer[1] : stereoOut[1], right.Process(inRight),
                               "right, " + where);
                if (HasFatalFailure())
                {
                    return;
                }
            }
        }
    }
}

// Every stage count, whole and with a partial stage, lays the stages out over the wavefront's registers
// in its own way (the stages of the last register, the ones held twice); the count changes from block
// to block, so that stages come back with the memory they kept.
TEST_P(CPhaserPathTest, EveryStageCountMatchesThePlainLoop)
{
    CPhaser mono;
    CStereoPhaser stereo;
    mono.LimitVectorPath(GetParam());
    stereo.LimitVectorPath(GetParam());
    const CParams base =
        With(DefaultParams(), {{CPhaser::kWet, 100.0}, {CPhaser::kDepth, 90.0}, {CPhaser::kRate, 7.0}});
    Initialize(mono, base);
    Initialize(stereo, base);
    CReferencePhaser reference(1.0);
    CReferencePhaser left(-0.25);
    CReferencePhaser right(0.25);
    size_t offset = 0;
    for (int32_t whole = 0; whole <= 32; ++whole)
    {
        for (double stages : {static_cast<double>(whole), whole + 0.375})
        {
            const CParams params = With(base, {{CPhaser::kStages, stages}});
            Push(mono, params);
            Push(stereo, params);
            for (CReferencePhaser* r : {&reference, &left, &right})
            {
                r->SetValues(params);
            }
            const size_t length = whole % 2 == 0 ? 45 : 70;
            const std::vector<float> in = Signal(length, offset);
            const std::vector<float> inRight = Signal(length, offset + 17);
            offset += length;
            const std::string where = "stages " + std::to_string(stages);
            ExpectSameBits(RunBlock(mono, in), reference.Process(in), "mono, " + where);
            CStereoBlock block(in, inRight, nullptr);
            stereo.Process(&block.context);
            ExpectSameBits(block.outLeft, left.Process(in), "left, " + where);
            ExpectSameBits(block.outRight, right.Process(inRight), "right, " + where);
            if (HasFatalFailure())
            {
                return;
            }
        }
    }
}

// The stereo phaser's channels sharing one buffer, the right channel reading what the left one wrote:
// the result is that of the left block followed by the right one.
TEST(CPhaserBitExactTest, StereoChannelsOverOneBufferFollowEachOther)
{
    const CParams params =
        With(DefaultParams(), {{CPhaser::kStages, 6.0}, {CPhaser::kWet, 100.0}, {CPhaser::kFeedback, 40.0}});
    CStereoPhaser stereo;
    Initialize(stereo, params);
    CReferencePhaser left(-0.25);
    CReferencePhaser right(0.25);
    left.SetValues(params);
    right.SetValues(params);
    for (bool feedback : {true, false})
    {
        const CParams blockParams = With(params, {{CPhaser::kFeedback, feedback ? 40.0 : 0.0}});
        Push(stereo, blockParams);
        left.SetValues(blockParams);
        right.SetValues(blockParams);
        std::vector<float> buffer = Signal(300);
        const std::vector<float> original = buffer;
        CAudioStream stream(buffer.data(), 300, 0, 1, false);
        Tests::CTestStreamVector streams{&stream, &stream};
        CProcessContext context;
        context.inputs = &streams;
        context.outputs = &streams;
        context.samplesCount = 300;
        stereo.Process(&context);
        ExpectSameBits(buffer, right.Process(left.Process(original)), feedback ? "feedback" : "no feedback");
    }
}

// A field that a ramp does not move still changes when it holds -0: adding the ramp's +0 makes it +0,
// and the sign of a zero gain shows in the sign of zero output samples.
TEST(CPhaserBitExactTest, RampStepTurnsANegativeZeroPositive)
{
    const CParams start =
        With(DefaultParams(), {{CPhaser::kDry, -0.0}, {CPhaser::kWet, 0.0}, {CPhaser::kDepth, 20.0}});
    const CParams end = With(start, {{CPhaser::kDepth, 90.0}});
    const std::vector<float> input = Signal(256);
    CPhaser phaser;
    CStereoPhaser stereo;
    Initialize(phaser, start);
    Initialize(stereo, start);
    CReferencePhaser reference(1.0);
    CReferencePhaser left(-0.25);
    reference.SetValues(start);
    left.SetValues(start);
    CTestVariations variations(phaser, start, end, 256);
    const std::vector<double> differences = {0.0, 0.0, 0.0, 0.0, 0.0, 70.0 / 256, 0.0, 0.0, 0.0};
    variations.ClearEntries();
    variations.AddEntry(differences);
    const std::vector<std::vector<double>> entries = {differences};
    ExpectSameBits(RunBlock(phaser, input, &variations), reference.Process(input, &start, entries, &end),
                   "mono");
    CStereoBlock block(input, input, &variations);
    stereo.Process(&block.context);
    ExpectSameBits(block.outLeft, left.Process(input, &start, entries, &end), "left");
}

// Rate and Depth ramps with feedback 0, block after block, up to rates whose phase leaves the range in
// which the oscillator reads without folding within one block: the ramp's phases and steps must come out
// as the oscillator's own reads and steps give them, and so must the oscillator left for the next block.
TEST_P(CPhaserPathTest, RateAndDepthRampsToHugeRatesMatchThePlainLoop)
{
    const CParams first = With(DefaultParams(), {{CPhaser::kStages, 12.5},
                                                 {CPhaser::kFeedback, 0.0},
                                                 {CPhaser::kDepth, 30.0},
                                                 {CPhaser::kWet, 100.0},
                                                 {CPhaser::kPhase, 100.0}});
    for (const double endRate : {20.0, 3.0e5, 1.0e9, 1.0e13})
    {
        CPhaser mono;
        CStereoPhaser stereo;
        mono.LimitVectorPath(GetParam());
        stereo.LimitVectorPath(GetParam());
        Initialize(mono, first);
        Initialize(stereo, first);
        CReferencePhaser reference(1.0);
        CReferencePhaser left(-0.25);
        CReferencePhaser right(0.25);
        for (CReferencePhaser* phaser : {&reference, &left, &right})
        {
            phaser->SetValues(first);
        }
        CParams current = first;
        size_t offset = 0;
        for (const int32_t samplesCount : {512, 7, 4096, 64})
        {
            const CParams end = With(current, {{CPhaser::kRate, current[CPhaser::kRate] == endRate ? 0.4 : endRate},
                                               {CPhaser::kDepth, 100.0 - current[CPhaser::kDepth]}});
            const std::vector<float> input = SignedZerosAndSubnormals(static_cast<size_t>(samplesCount), offset);
            offset += static_cast<size_t>(samplesCount);
            const std::vector<std::vector<double>> entries = {
                {0.0, 0.0, 0.0, 0.0, 0.0, (end[CPhaser::kDepth] - current[CPhaser::kDepth]) / samplesCount,
                 (end[CPhaser::kRate] - current[CPhaser::kRate]) / samplesCount, 0.0, 0.0}};
            CTestVariations monoRamp(mono, current, end, samplesCount);
            CTestVariations stereoRamp(stereo, current, end, samplesCount);
            for (CTestVariations* ramp : {&monoRamp, &stereoRamp})
            {
                ramp->ClearEntries();
                ramp->AddEntry(entries[0]);
            }
            const std::string where =
                "end rate " + std::to_string(endRate) + ", block of " + std::to_string(samplesCount);
            ExpectSameBits(RunBlock(mono, input, &monoRamp), reference.Process(input, &current, entries, &end),
                           "mono, " + where);
            CStereoBlock run(input, input, &stereoRamp);
            stereo.Process(&run.context);
            ExpectSameBits(run.outLeft, left.Process(input, &current, entries, &end), "left, " + where);
            ExpectSameBits(run.outRight, right.Process(input, &current, entries, &end), "right, " + where);
            if (HasFatalFailure())
            {
                return;
            }
            current = end;
        }
    }
}

// An external oscillator, which others may move anywhere, can stand far from its table: near it the
// coefficients of a feedback-0 block are the plain truncation of the phase, further away the oscillator
// reads them itself, and beyond 2^30 it folds the phase first; beyond 2^31 no truncation to a 32-bit
// index gives its value. The same block with a ramp that changes nothing takes the plain loop.
TEST(CPhaserBitExactTest, FarPhasesOfAnExternalOscillatorMatchThePlainLoop)
{
    const CParams params = With(
        DefaultParams(),
        {{CPhaser::kShape, 2.0}, {CPhaser::kStages, 8.0}, {CPhaser::kRate, 20.0}, {CPhaser::kWet, 100.0}});
    std::vector<float> input(603);
    for (size_t i = 0; i < input.size(); ++i)
    {
        input[i] = static_cast<float>(std::sin(0.05 * static_cast<double>(i)));
    }
    for (double phase : {1.0e7, 3.0e7, 2.0e9, 5.0e9, -5.0e9})
    {
        CPhaser::CLFO fast(CPhaser::kTableSize);
        CPhaser::CLFO plain(CPhaser::kTableSize);
        fast.FillSine(-1.0f, 1.0f);
        plain.FillSine(-1.0f, 1.0f);
        CPhaser wavefront;
        CPhaser scalar;
        wavefront.SetExternalLFO(&fast);
        scalar.SetExternalLFO(&plain);
        Initialize(wavefront, params);
        Initialize(scalar, params);
        fast.SetPhase(phase);
        plain.SetPhase(phase);
        CTestVariations still(scalar, params, params, static_cast<int32_t>(input.size()));
        ExpectSameBits(RunBlock(wavefront, input), RunBlock(scalar, input, &still),
                       "phase " + std::to_string(phase));
        EXPECT_EQ(fast.GetPhase(), plain.GetPhase());
    }
}

} // namespace
