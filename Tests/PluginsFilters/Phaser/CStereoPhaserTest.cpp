#include "PluginsFilters/Phaser/CStereoPhaser.h"

#include "PhaserTestSupport.h"

#include "Morvane/Audio/DSP/IProcessInfo.h"

#include "Support/DummyFilter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace PhaserTests;
using PluginsFilters::CPhaser;
using PluginsFilters::CStereoPhaser;

namespace
{

CParams WithPhase(const CParams& params, double phase)
{
    return With(params, {{CPhaser::kPhase, phase}});
}

// A stereo phaser and the two mono phasers it must match bit for bit.
struct CTrio
{
    explicit CTrio(const CParams& params)
    {
        Initialize(stereo, params);
        Initialize(left, WithPhase(params, -params[CPhaser::kPhase] / 4.0));
        Initialize(right, WithPhase(params, params[CPhaser::kPhase] / 4.0));
    }

    void ExpectBlockMatches(size_t length, size_t offset)
    {
        CStereoBlock block(Signal(length, offset), Signal(length, offset + 7777));
        stereo.Process(&block.context);
        EXPECT_EQ(block.outLeft, RunBlock(left, block.inLeft)) << "left, offset " << offset;
        EXPECT_EQ(block.outRight, RunBlock(right, block.inRight)) << "right, offset " << offset;
    }

    CStereoPhaser stereo;
    CPhaser left;
    CPhaser right;
};

TEST(CStereoPhaserTest, SpreadReplacesPhase)
{
    CStereoPhaser stereo;
    const char* names[] = {"Gain", "Dry", "Wet", "Feedback", "Stages", "Depth", "Rate", "Shape", "Spread"};
    const auto& params = stereo.GetInputParamsInfo();
    ASSERT_EQ(params.GetCount(), 9);
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_STREQ(params.GetItem(i).GetName(), names[i]);
    }
    const auto& spread = params.GetItem(8);
    EXPECT_EQ(spread.GetType(), 2);
    EXPECT_EQ(spread.GetMin(), 0.0);
    EXPECT_EQ(spread.GetMax(), 100.0);
    EXPECT_EQ(spread.GetDefault(), 100.0);
    EXPECT_STREQ(spread.GetUnit(), "%");
    EXPECT_STREQ(spread.GetComment(), "Stereo effect proportion");
    char* text = nullptr;
    spread.GetValueToText()->ValueToText(42.4, text);
    EXPECT_STREQ(text, "42");
    delete[] text;
    EXPECT_DOUBLE_EQ(spread.GetPositionMapper()->PositionToValue(0.25), 25.0);
    EXPECT_STREQ(params.GetItem(CPhaser::kRate).GetComment(), "Rate of the LFO.");
    EXPECT_EQ(&stereo.GetStereoParamsInfo(), &params);

    for (const CPhaser* mono : {&stereo.GetLeftFilter(), &stereo.GetRightFilter()})
    {
        const auto& phase = mono->GetInputParamsInfo().GetItem(8);
        EXPECT_STREQ(phase.GetName(), "Phase");
        EXPECT_EQ(phase.GetMax(), 100.0);
        EXPECT_EQ(phase.GetDefault(), 0.0);
    }
}

TEST(CStereoPhaserTest, ProductAndProcessInformation)
{
    CStereoPhaser stereo;
    const IConstFilterProductInfo& product = stereo.GetProductInfo();
    EXPECT_STREQ(product.GetMaker(), "Quendrix Audio");
    EXPECT_STREQ(product.GetName(), "Ziradi (Vereva)");
    EXPECT_STREQ(product.GetVersion(), "2.0");
    EXPECT_STREQ(product.GetComment(), "Classic Stereo Phaser Effect");
    EXPECT_STREQ(product.GetCopyright(), "Copyright (c) Quendrix Audio");
    EXPECT_EQ(product.GetCategory(), 13);
    EXPECT_STREQ(stereo.GetLeftFilter().GetProductInfo().GetName(), "Ridaro (Ruzu)");
    EXPECT_EQ(stereo.GetProcessInfo().GetInputs().GetCount(), 2);
    EXPECT_EQ(stereo.GetProcessInfo().GetOutputs().GetCount(), 2);
    EXPECT_EQ(stereo.GetInternalState(), nullptr);
    EXPECT_EQ(stereo.GetOutputDataSync(), nullptr);
    EXPECT_EQ(stereo.GetOutputParamsInfo().GetCount(), 0);

    std::unique_ptr<IFilter> clone(stereo.Clone());
    EXPECT_STREQ(clone->GetProductInfo().GetName(), "Ziradi (Vereva)");
    EXPECT_STREQ(clone->GetInputParamsInfo().GetItem(8).GetName(), "Spread");
    EXPECT_NE(&clone->GetInputParamsInfo().GetItem(8), &stereo.GetInputParamsInfo().GetItem(8));
}

TEST(CStereoPhaserTest, EachPhaserGetsAQuarterOfTheSpread)
{
    struct CCase
    {
        double spread;
        double left;
        double right;
    };
    for (const CCase& c : {CCase{100.0, -25.0, 25.0}, CCase{50.0, -12.5, 12.5}, CCase{0.0, 0.0, 0.0}})
    {
        CStereoPhaser stereo;
        stereo.Initialize(kSampleRate, CProcessSetup());
        CFilterProperties properties;
        Fill(properties, stereo, WithPhase(DefaultParams(), c.spread));
        stereo.SetInputValues(properties);
        EXPECT_EQ(stereo.GetLeftFilter().GetParamValues(0).values[CPhaser::kPhase], c.left * 0.01)
            << c.spread;
        EXPECT_EQ(stereo.GetRightFilter().GetParamValues(0).values[CPhaser::kPhase], c.right * 0.01)
            << c.spread;
        EXPECT_EQ(properties.GetParams().GetValue(8), c.spread);
        EXPECT_TRUE(properties.GetDirty(kFilterInputParams).GetItem(8).IsDirty());
    }
}

TEST(CStereoPhaserTest, ChannelsMatchMonoPhasersAtOppositePhases)
{
    const CParams base = With(
        DefaultParams(),
        {{CPhaser::kWet, 80.0}, {CPhaser::kFeedback, 40.0}, {CPhaser::kStages, 6.5}, {CPhaser::kRate, 3.0}});
    for (double spread : {100.0, 37.0, 0.0})
    {
        CTrio trio(WithPhase(base, spread));
        trio.ExpectBlockMatches(512, 0);
        // A silent block in between is skipped alike.
        CStereoBlock silent(Signal(200), Signal(200));
        EXPECT_FALSE(trio.stereo.ProcessWithoutInput(&silent.context));
        RunWithoutInput(trio.left, 200);
        RunWithoutInput(trio.right, 200);
        EXPECT_EQ(trio.stereo.GetLeftFilter().GetSineLFO().GetPhase(), trio.left.GetSineLFO().GetPhase());
        EXPECT_EQ(trio.stereo.GetRightFilter().GetSineLFO().GetPhase(), trio.right.GetSineLFO().GetPhase());
        trio.ExpectBlockMatches(333, 512);
    }
}

TEST(CStereoPhaserTest, SpreadRampMatchesOppositePhaseRamps)
{
    const int32_t n = 300;
    const CParams base = With(DefaultParams(), {{CPhaser::kWet, 100.0}, {CPhaser::kRate, 1.5}});
    CTrio trio(WithPhase(base, 0.0));
    CTestVariations spread(trio.stereo, WithPhase(base, 0.0), WithPhase(base, 100.0), n);
    CTestVariations left(trio.left, WithPhase(base, 0.0), WithPhase(base, -25.0), n);
    CTestVariations right(trio.right, WithPhase(base, 0.0), WithPhase(base, 25.0), n);

    CStereoBlock block(Signal(n), Signal(n, 99), &spread);
    trio.stereo.Process(&block.context);
    EXPECT_EQ(block.outLeft, RunBlock(trio.left, block.inLeft, &left));
    EXPECT_EQ(block.outRight, RunBlock(trio.right, block.inRight, &right));

    const double difference = 100.0 * (1.0 / n);
    EXPECT_EQ(trio.stereo.GetLeftFilter().GetParamValues(1).values[CPhaser::kPhase],
              difference * -0.25 * 0.01);
    EXPECT_EQ(trio.stereo.GetRightFilter().GetParamValues(1).values[CPhaser::kPhase],
              difference * 0.25 * 0.01);
    EXPECT_EQ(trio.stereo.GetLeftFilter().GetParamValues(0).values[CPhaser::kPhase], -25.0 * 0.01);
    // The caller's variations are not scaled.
    EXPECT_EQ(spread.GetEndValues().GetParams().GetValue(8), 100.0);
}

TEST(CStereoPhaserTest, CloneProcessesIndependently)
{
    CStereoPhaser stereo;
    Initialize(stereo, With(DefaultParams(), {{CPhaser::kWet, 100.0}, {CPhaser::kRate, 2.0}}));
    CStereoBlock first(Signal(256), Signal(256, 5));
    stereo.Process(&first.context);
    const double position = stereo.GetRightFilter().GetSineLFO().GetPhase();
    const float memory = stereo.GetLeftFilter().GetStageState().outputs[0];

    std::unique_ptr<IFilter> clone(stereo.Clone());
    Push(*clone, With(DefaultParams(), {{CPhaser::kWet, 100.0}, {CPhaser::kRate, 2.0}}));
    CStereoBlock second(Signal(256, 1000), Signal(256, 2000));
    clone->Process(&second.context);
    EXPECT_EQ(stereo.GetRightFilter().GetSineLFO().GetPhase(), position);
    EXPECT_EQ(stereo.GetLeftFilter().GetStageState().outputs[0], memory);
    const auto& copy = dynamic_cast<const CStereoPhaser&>(*clone);
    EXPECT_NE(copy.GetLeftFilter().GetStageState().outputs[0], memory);
}

TEST(CStereoPhaserTest, BlocksReleaseTheSharedValuesOfTheirChanges)
{
    CStereoPhaser stereo;
    Initialize(stereo, DefaultParams());
    // Start values that carry a counted string, as the plug-in core's properties may.
    Tests::CDummyFilter withString(9, 1, 0);
    CTestVariations variations(stereo, DefaultParams(), DefaultParams(), 64);
    variations.Start().SetToDefaults(withString);
    Fill(variations.Start(), withString, DefaultParams());
    IFilterStringItem* item = variations.Start().GetStrings().GetValue(0);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->GetRefCount(), 1);

    CStereoBlock block(Signal(64), Signal(64), &variations);
    stereo.Process(&block.context);
    EXPECT_EQ(item->GetRefCount(), 1);
    stereo.ProcessWithoutInput(&block.context);
    EXPECT_EQ(item->GetRefCount(), 1);
}

TEST(CStereoPhaserTest, ShortStreamListsAreNotReadPast)
{
    CStereoPhaser stereo;
    Initialize(stereo, With(DefaultParams(), {{CPhaser::kWet, 100.0}}));
    std::vector<float> samples = Signal(64);
    CAudioStream stream(samples.data(), 64, 0, 1, false);
    Tests::CTestStreamVector one{&stream};
    CTestVariations variations(stereo, DefaultParams(), With(DefaultParams(), {{CPhaser::kGain, 20.0}}), 64);
    struct CCase
    {
        Tests::CTestStreamVector* inputs;
        Tests::CTestStreamVector* outputs;
    };
    for (const CCase& c :
         {CCase{&one, &one}, CCase{nullptr, &one}, CCase{&one, nullptr}, CCase{nullptr, nullptr}})
    {
        CProcessContext context;
        context.inputs = c.inputs;
        context.outputs = c.outputs;
        context.samplesCount = 64;
        context.inputChanges = &variations;
        stereo.Process(&context);
        stereo.ProcessWithoutInput(&context);
        // The channel without a stream still ends on the block's end values.
        EXPECT_EQ(stereo.GetRightFilter().GetCoefficients().dryGain, 10.0f);
    }
    EXPECT_TRUE(AllFinite(samples));
}

} // namespace
