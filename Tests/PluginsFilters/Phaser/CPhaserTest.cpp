#include "PluginsFilters/Phaser/CPhaser.h"

#include "PhaserTestSupport.h"

#include "Morvane/Audio/DSP/IProcessInfo.h"
#include "Morvane/DataModel/CParamInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace PhaserTests;
using Morvane::DataModel::Objects::CParamInfo;
using Morvane::DataModel::Objects::IConstParamInfo;
using PluginsFilters::CPhaser;

namespace
{

std::string Text(const IConstParamInfo& info, double value)
{
    char* text = nullptr;
    info.GetValueToText()->ValueToText(value, text);
    std::string result = text != nullptr ? text : "<null>";
    delete[] text;
    return result;
}

std::string OrEmpty(const char* text)
{
    return text != nullptr ? text : "<null>";
}

struct CDescriptionCase
{
    const char* name;
    int type;
    double min;
    double max;
    double defaultValue;
    const char* unit;
    const char* comment;
};

TEST(CPhaserDefinitionTest, ListsTheNineParametersInOrder)
{
    const CDescriptionCase expected[] = {
        {"Gain", 2, -20, 20, 0, "dB", ""},
        {"Dry", 2, 0, 100, 100, "%", ""},
        {"Wet", 2, -100, 100, 0, "%", ""},
        {"Feedback", 2, -100, 100, 0, "%", ""},
        {"Stages", 2, 0, 32, 4, "<null>", "Number of phasing stages"},
        {"Depth", 2, 0, 100, 50, "%", ""},
        {"Rate", 2, 0, 20, 0.4000000059604645, "Hz", "Rate of the LFO."},
        {"Shape", 1, 0, 1, 0, "<null>", "0: Sine, 1:Triangle"},
        {"Phase", 2, 0, 100, 0, "%", ""},
    };
    CPhaser phaser;
    const auto& infos = phaser.GetInputParamsInfo();
    ASSERT_EQ(infos.GetCount(), 9);
    for (int i = 0; i < 9; ++i)
    {
        const IConstParamInfo& info = infos.GetItem(i);
        const CDescriptionCase& e = expected[i];
        EXPECT_STREQ(info.GetName(), e.name) << i;
        EXPECT_EQ(info.GetType(), e.type) << e.name;
        EXPECT_EQ(info.GetMin(), e.min) << e.name;
        EXPECT_EQ(info.GetMax(), e.max) << e.name;
        EXPECT_EQ(info.GetDefault(), e.defaultValue) << e.name;
        EXPECT_EQ(OrEmpty(info.GetUnit()), e.unit) << e.name;
        EXPECT_STREQ(info.GetComment(), e.comment) << e.name;
    }

    EXPECT_EQ(Text(infos.GetItem(CPhaser::kGain), 0.0), "+0.0");
    EXPECT_EQ(Text(infos.GetItem(CPhaser::kDry), 42.4), "42");
    EXPECT_EQ(Text(infos.GetItem(CPhaser::kRate), infos.GetItem(CPhaser::kRate).GetDefault()), "0.40");
    EXPECT_EQ(Text(infos.GetItem(CPhaser::kShape), 0.0), "Sine");
    EXPECT_EQ(Text(infos.GetItem(CPhaser::kShape), 1.0), "Triangle");

    const auto* rate = infos.GetItem(CPhaser::kRate).GetPositionMapper();
    ASSERT_NE(rate, nullptr);
    EXPECT_NEAR(rate->PositionToValue(0.5), 1.80998, 1e-5);
    EXPECT_NEAR(rate->ValueToPosition(rate->PositionToValue(0.5)), 0.5, 1e-12);
    EXPECT_NEAR(rate->ValueToPosition(0.4000000059604645), 0.23805, 1e-5);
    EXPECT_NEAR(rate->PositionToValue(1.0), 20.0, 1e-12);
    // The other parameters map linearly over their range.
    EXPECT_DOUBLE_EQ(infos.GetItem(CPhaser::kWet).GetPositionMapper()->PositionToValue(0.75), 50.0);
}

TEST(CPhaserDefinitionTest, EachFilterOwnsCopiesOfTheSharedDescriptions)
{
    CPhaser first;
    CPhaser second;
    const auto& shared = CPhaser::GetParamsInfo();
    ASSERT_EQ(&shared, &CPhaser::GetParamsInfo());
    const IConstParamInfo& own = first.GetInputParamsInfo().GetItem(CPhaser::kDepth);
    EXPECT_NE(&own, &shared.GetItem(CPhaser::kDepth));
    EXPECT_NE(&own, &second.GetInputParamsInfo().GetItem(CPhaser::kDepth));

    // The collections hold CParamInfo items by value: a filter may change its own.
    dynamic_cast<CParamInfo&>(const_cast<IConstParamInfo&>(own)).SetMax(70.0);
    EXPECT_EQ(own.GetMax(), 70.0);
    EXPECT_EQ(shared.GetItem(CPhaser::kDepth).GetMax(), 100.0);
    EXPECT_EQ(second.GetInputParamsInfo().GetItem(CPhaser::kDepth).GetMax(), 100.0);
    EXPECT_EQ(CPhaser().GetInputParamsInfo().GetItem(CPhaser::kDepth).GetMax(), 100.0);
}

TEST(CPhaserDefinitionTest, ProductAndProcessInformation)
{
    CPhaser phaser;
    const IConstFilterProductInfo& product = phaser.GetProductInfo();
    EXPECT_STREQ(product.GetMaker(), "Quendrix Audio");
    EXPECT_STREQ(product.GetName(), "Ridaro (Ruzu)");
    EXPECT_STREQ(product.GetVersion(), "2.0");
    EXPECT_STREQ(product.GetComment(), "Analog Phaser Effect");
    EXPECT_STREQ(product.GetCopyright(), "Copyright (c) Quendrix Audio");
    EXPECT_EQ(product.GetCategory(), 13);
    EXPECT_EQ(&product, &CPhaser().GetProductInfo());

    const IProcessInfo& process = phaser.GetProcessInfo();
    EXPECT_STREQ(process.GetName(), "Main");
    EXPECT_EQ(process.GetConfigurations().GetCount(), 0);
    ASSERT_EQ(process.GetInputs().GetCount(), 1);
    ASSERT_EQ(process.GetOutputs().GetCount(), 1);
    EXPECT_STREQ(process.GetInputs().GetItem(0).GetName(), "In");
    EXPECT_STREQ(process.GetOutputs().GetItem(0).GetName(), "Out");
    ASSERT_EQ(process.GetInputBusses().GetCount(), 1);
    ASSERT_EQ(process.GetOutputBusses().GetCount(), 1);
    EXPECT_STREQ(process.GetInputBusses().GetItem(0).GetName(), "Input");
    EXPECT_STREQ(process.GetOutputBusses().GetItem(0).GetName(), "Output");

    EXPECT_EQ(phaser.GetTailSamples(), 0);
    EXPECT_EQ(phaser.GetLatencySamples(), 0);
    EXPECT_EQ(phaser.GetOutputDataSync(), nullptr);
    EXPECT_EQ(phaser.GetInternalState(), nullptr);
}

TEST(CPhaserDefinitionTest, FreshFilterStartsFromTheDefaults)
{
    CPhaser phaser;
    const CPhaser::Coefficients& k = phaser.GetCoefficients();
    EXPECT_EQ(k.dryGain, static_cast<float>(1.0000227978700555));
    EXPECT_EQ(k.wetGain, 0.0f);
    EXPECT_EQ(k.stagesCount, 4);
    EXPECT_EQ(k.stageFraction, 0.0f);
    EXPECT_EQ(k.depth, 0.5f);
    EXPECT_EQ(k.lfo, &phaser.GetSineLFO());
    // No sample rate yet: the oscillator stands still.
    EXPECT_EQ(phaser.GetSineLFO().GetIncrement(), 0.0);
    for (int r = 1; r <= 2; ++r)
    {
        for (double value : phaser.GetParamValues(r).values)
        {
            EXPECT_EQ(value, 0.0);
        }
    }
    EXPECT_EQ(phaser.GetSineLFO().GetTable()[1024], 1.0f);
    EXPECT_EQ(phaser.GetTriangleLFO().GetTable()[4095], -0.0009765625f);
}

TEST(CPhaserDefinitionTest, CloneKeepsTheSoundAndMemoryButNotTheOscillators)
{
    CPhaser phaser;
    Initialize(phaser, {6.0, 40.0, 70.0, 30.0, 7.5, 80.0, 2.0, 1.0, 10.0});
    RunBlock(phaser, Signal(300));
    ASSERT_EQ(phaser.GetCoefficients().lfo, &phaser.GetTriangleLFO());
    ASSERT_NE(phaser.GetTriangleLFO().GetPhase(), 0.0);

    std::unique_ptr<IFilter> filter(phaser.Clone());
    const auto& clone = dynamic_cast<const CPhaser&>(*filter);
    const CPhaser::Coefficients& a = phaser.GetCoefficients();
    const CPhaser::Coefficients& b = clone.GetCoefficients();
    EXPECT_EQ(b.dryGain, a.dryGain);
    EXPECT_EQ(b.wetGain, a.wetGain);
    EXPECT_EQ(b.depth, a.depth);
    EXPECT_EQ(b.feedback, a.feedback);
    EXPECT_EQ(b.stagesCount, 7);
    EXPECT_EQ(b.stageFraction, 0.5f);
    EXPECT_EQ(b.lfo, &clone.GetTriangleLFO());
    for (int r = 0; r < 3; ++r)
    {
        for (int i = 0; i < CPhaser::kParamsCount; ++i)
        {
            EXPECT_EQ(clone.GetParamValues(r).values[i], phaser.GetParamValues(r).values[i]);
        }
    }
    const CPhaser::StageState& memory = clone.GetStageState();
    EXPECT_EQ(memory.feedbackSample, phaser.GetStageState().feedbackSample);
    for (int k = 0; k < CPhaser::kMaxStages; ++k)
    {
        EXPECT_EQ(memory.inputs[k], phaser.GetStageState().inputs[k]);
        EXPECT_EQ(memory.outputs[k], phaser.GetStageState().outputs[k]);
    }
    for (const CPhaser::CLFO* lfo : {&clone.GetTriangleLFO(), &clone.GetSineLFO()})
    {
        EXPECT_EQ(lfo->GetPhase(), 0.0);
        EXPECT_EQ(lfo->GetPhaseOffset(), 0.0);
        EXPECT_EQ(lfo->GetIncrement(), 0.0);
    }
    EXPECT_EQ(clone.GetTriangleLFO().GetTable()[1024], 1.0f);
    EXPECT_EQ(clone.GetSineLFO().GetTable()[3072], -1.0f);
    EXPECT_EQ(clone.GetInputParamsInfo().GetCount(), 9);
    EXPECT_EQ(clone.GetProductInfo().GetCategory(), 13);

    // A copy of a filter on the sine uses its own sine, and an external oscillator stays shared.
    CPhaser sine;
    CPhaser copy(sine);
    EXPECT_EQ(copy.GetCoefficients().lfo, &copy.GetSineLFO());
    CPhaser::CLFO external(CPhaser::kTableSize);
    sine.SetExternalLFO(&external);
    Initialize(sine, With(DefaultParams(), {{CPhaser::kShape, 0.5}}));
    ASSERT_EQ(sine.GetCoefficients().lfo, &external);
    EXPECT_EQ(CPhaser(sine).GetCoefficients().lfo, &external);
}

} // namespace
