/*
 * Tests the filter base class by driving its public calls and reading what the recording filter
 * noted. Initialize selects a configuration and clears the input state; Process marks input as
 * received and restarts the count of samples since then; ProcessWithoutInput uses that count, the
 * tail length and a hook to decide between processing and skipping. Some tests reach a state
 * through these calls, others set the shared fields directly to get at limits that calls could not
 * reach in reasonable time. The hook list shows which steps ran and in what order.
 */
#include "Morvane/Audio/DSP/CBaseCoreDSPFilter.h"

#include "BaseFilterTestFilters.h"
#include "Morvane/Audio/DSP/CFilterProperties.h"
#include "Morvane/Audio/DSP/CFilterPropertiesVariations.h"

#include "Support/AllocationCounter.h"
#include "Support/TestAudioStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

using namespace BaseFilterTests;
using Morvane::DataModel::Objects::CCurveInfo;
using Morvane::DataModel::Objects::CParamInfo;
using Morvane::DataModel::Objects::CStringInfo;
using Morvane::DataModel::Objects::CSurfaceInfo;
using Morvane::DataModel::Objects::Real;
using Morvane::Tests::CAllocationCounter;
using Morvane::Tests::CTestBuffer;
using Morvane::Tests::CTestStreamVector;

namespace
{

// Main configuration of 2 inputs and 2 outputs with one alternative of 1 input and 1 output.
CProcessInfo TwoChannelsWithMonoAlternative()
{
    // The alternative differs from the main configuration in both counts, so a test can tell from
    // the counts which one was selected.
    const CIOConfiguration mono(1, 1, "Mono");
    return CProcessInfo(CIOConfiguration(2, 2, "Stereo"), 1, &mono, -1);
}

// A filter with two input parameters (defaults 0.25 and 0.75) and one input string.
class CDescribedFilter : public CRecordingFilter
{
public:
    explicit CDescribedFilter(const CProcessInfo& processInfo = TwoChannelsWithMonoAlternative())
        : CRecordingFilter(processInfo)
    {
        // The descriptions are filled in during construction, so they are in place when a test
        // sizes a properties object from the filter or initializes it with defaults.
        auto& params = m_InputParamsInfo.GetVector();
        params.Resize(2, true);
        params[0] = CParamInfo(Real, 0.0, 1.0, 0.25, "First", "", "");
        params[1] = CParamInfo(Real, 0.0, 1.0, 0.75, "Second", "", "");
        auto& strings = m_InputStringsInfo.GetVector();
        strings.Resize(1, true);
        strings[0] = CStringInfo("Text", "", "default");
    }
};

// An index of -1 selects the main configuration, and a count of -1 takes all the channels the
// configuration has.
CProcessSetup MakeSetup(int32_t index, int32_t inputs, int32_t outputs, bool applyDefaults = false)
{
    CProcessSetup setup;
    setup.applyDefaults = applyDefaults;
    setup.ioConfigurationIndex = index;
    setup.inputsCount = inputs;
    setup.outputsCount = outputs;
    return setup;
}

// One output stream over a buffer of 64 ones, and a context over it.
struct CBlock
{
    CBlock() : buffer(64, 1.0f), stream(buffer.Stream()), outputs{&stream}, inputs{&stream}
    {
        // The context holds addresses of this object's own members, so a block has to stay where
        // it was built; a copy would still point into the original.
        context.inputs = &inputs;
        context.outputs = &outputs;
        context.samplesCount = 64;
    }

    // Members are built in this order, whatever the initializer list says: the buffer before the
    // stream over it, and the stream before the two vectors that refer to it. Both vectors hold
    // the same stream, so input and output share one buffer.
    CTestBuffer buffer;
    CAudioStream stream;
    CTestStreamVector outputs;
    CTestStreamVector inputs;
    CProcessContext context;
};

} // namespace

TEST(CBaseCoreDSPFilterTest, StartsEmptyWithNoConfiguration)
{
    CRecordingFilter filter;

    EXPECT_EQ(filter.m_SampleRate, 0.0);
    EXPECT_EQ(filter.GetTailSamples(), 0);
    EXPECT_EQ(filter.GetLatencySamples(), 0);
    EXPECT_FALSE(filter.m_Bypassed);
    EXPECT_EQ(filter.m_InputsCount, 0);
    EXPECT_EQ(filter.m_OutputsCount, 0);
    EXPECT_EQ(filter.m_SamplesSinceInput, 0);
    EXPECT_FALSE(filter.m_InputReceived);
    EXPECT_EQ(filter.GetCurrentIOConfigurationIndex(), -1);
    const int counts[] = {
        filter.GetInputParamsInfo().GetCount(),
        filter.GetInputStringsInfo().GetCount(),
        filter.GetInputCurvesInfo().GetCount(),
        filter.GetInputSurfacesInfo().GetCount(),
        filter.GetInputCustomPropertiesInfo().GetCount(),
        filter.GetOutputParamsInfo().GetCount(),
        filter.GetPrivateOutputParamsInfo().GetCount(),
        filter.GetOutputStringsInfo().GetCount(),
        filter.GetOutputCurvesInfo().GetCount(),
        filter.GetOutputSurfacesInfo().GetCount(),
        filter.GetOutputCustomPropertiesInfo().GetCount(),
    };
    for (int count : counts)
    {
        EXPECT_EQ(count, 0);
    }
}

TEST(CBaseCoreDSPFilterTest, HelpersCopyTheDescriptionsAndAnswerTheCount)
{
    CBaseCoreDSPFilter::CParamsInfoCollection params;
    params.GetVector().Resize(2, true);
    params.GetVector()[0] = CParamInfo(Real, -1.0, 1.0, 0.5, "Gain", "dB", "");
    params.GetVector()[1] = CParamInfo(Real, 0.0, 10.0, 2.0, "Rate", "Hz", "");
    CBaseCoreDSPFilter::CStringsInfoCollection strings;
    strings.GetVector().Resize(1, true);
    strings.GetVector()[0] = CStringInfo("Status", "", "idle");
    CBaseCoreDSPFilter::CCurvesInfoCollection curves;
    curves.GetVector().Resize(3, true);
    // Only the last of the three is described, so a copy that stops early is caught.
    curves.GetVector()[2] = CCurveInfo("Response", "");
    CBaseCoreDSPFilter::CSurfacesInfoCollection surfaces;
    surfaces.GetVector().Resize(1, true);
    surfaces.GetVector()[0] = CSurfaceInfo("Map", "");
    CRecordingFilter filter;

    EXPECT_EQ(filter.SetInputParamsInfo(params), 2);
    EXPECT_EQ(filter.SetOutputParamsInfo(params), 2);
    EXPECT_EQ(filter.SetOutputStringsInfo(strings), 1);
    EXPECT_EQ(filter.SetOutputCurvesInfo(curves), 3);
    EXPECT_EQ(filter.SetOutputSurfacesInfo(surfaces), 1);

    // The same source went into the input and the output collection, so one loop checks both.
    for (const auto* infos : {&filter.GetInputParamsInfo(), &filter.GetOutputParamsInfo()})
    {
        ASSERT_EQ(infos->GetCount(), 2);
        EXPECT_STREQ(infos->GetItem(1).GetName(), "Rate");
        EXPECT_EQ(infos->GetItem(1).GetDefault(), 2.0);
        EXPECT_STREQ(infos->GetItem(0).GetUnit(), "dB");
        // Different addresses show that the filter holds its own descriptions; a later change to
        // the source reaches it only through another call of the helper.
        EXPECT_NE(&infos->GetItem(0), &params.GetItem(0));
    }
    EXPECT_STREQ(filter.GetOutputStringsInfo().GetItem(0).GetDefault(), "idle");
    EXPECT_STREQ(filter.GetOutputCurvesInfo().GetItem(2).GetName(), "Response");
    EXPECT_STREQ(filter.GetOutputSurfacesInfo().GetItem(0).GetName(), "Map");

    // A shorter source shrinks the collection.
    params.GetVector().Resize(1, true);
    EXPECT_EQ(filter.SetInputParamsInfo(params), 1);
    EXPECT_EQ(filter.GetInputParamsInfo().GetCount(), 1);
}

TEST(CBaseCoreDSPFilterTest, CopyConstructionCopiesEveryMemberAndDescription)
{
    CDescribedFilter filter;
    filter.m_TailSamples = 1000;
    filter.SetBypass(true);
    // Initialize clears the received flag and the counter, so it has to come before the blocks
    // that set them. Index 0 selects the alternative, which gives the counts of 1 checked below.
    filter.Initialize(48000.0, MakeSetup(0, -1, -1));
    CBlock block;
    filter.Process(&block.context);
    block.context.inputs = nullptr;
    // The tail of 1000 is not used up, so this block is processed and moves the counter from 0 to
    // 64, a value the copy can be checked against.
    filter.ProcessWithoutInput(&block.context);

    const CDescribedFilter copy(filter);

    EXPECT_EQ(copy.m_SampleRate, 48000.0);
    EXPECT_EQ(copy.GetTailSamples(), 1000);
    EXPECT_TRUE(copy.m_Bypassed);
    EXPECT_EQ(copy.m_InputsCount, 1);
    EXPECT_EQ(copy.m_OutputsCount, 1);
    EXPECT_EQ(copy.m_SamplesSinceInput, 64);
    EXPECT_TRUE(copy.m_InputReceived);
    EXPECT_EQ(copy.GetCurrentIOConfigurationIndex(), 0);
    ASSERT_EQ(copy.GetInputParamsInfo().GetCount(), 2);
    // The copy must have descriptions of its own; sharing them would leave it dangling once the
    // original is gone.
    EXPECT_NE(&copy.GetInputParamsInfo().GetItem(0), &filter.GetInputParamsInfo().GetItem(0));
    EXPECT_STREQ(copy.GetInputParamsInfo().GetItem(1).GetName(), "Second");
    EXPECT_STREQ(copy.GetInputStringsInfo().GetItem(0).GetDefault(), "default");
}

TEST(CBaseCoreDSPFilterTest, InitializeSelectsTheConfigurationAndLimitsTheCounts)
{
    struct Case
    {
        int32_t index;
        int32_t inputs;
        int32_t outputs;
        int32_t expectedInputs;
        int32_t expectedOutputs;
        const char* configuration;
    };
    // Requested counts are cut to what the configuration offers: asking the main one for 1 input
    // and 5 outputs gives 1 and 2. A count of -1 takes them all, while 0 is a real request and
    // stays 0.
    const Case cases[] = {
        {-1, -1, -1, 2, 2, "Stereo"},
        {0, -1, -1, 1, 1, "Mono"},
        {0, 5, 5, 1, 1, "Mono"},
        {-1, 1, 5, 1, 2, "Stereo"},
        // An index equal to the number of alternatives falls back to the main configuration.
        {1, -1, -1, 2, 2, "Stereo"},
        {-7, 0, 0, 0, 0, "Stereo"},
    };
    for (const Case& c : cases)
    {
        CDescribedFilter filter;

        filter.Initialize(44100.0, MakeSetup(c.index, c.inputs, c.outputs));

        EXPECT_EQ(filter.m_InputsCount, c.expectedInputs) << c.index << " " << c.inputs;
        EXPECT_EQ(filter.m_OutputsCount, c.expectedOutputs) << c.index << " " << c.outputs;
        EXPECT_STREQ(filter.GetCurrentIOConfiguration().GetName(), c.configuration) << c.index;
        // The index is kept as requested even after a fallback: 1 and -7 are answered unchanged
        // although the main configuration is in use.
        EXPECT_EQ(filter.GetCurrentIOConfigurationIndex(), c.index);
    }
}

TEST(CBaseCoreDSPFilterTest, InitializeRunsItsStepsInOrder)
{
    CDescribedFilter filter;
    filter.m_TailSamples = 100;
    CBlock block;
    // A processed block sets the received flag, so the check further down shows Initialize
    // clearing it. The hook it recorded is then dropped from the list.
    filter.Process(&block.context);
    filter.ClearHooks();

    filter.Initialize(96000.0, MakeSetup(-1, 1, -1, true));

    // Defaults are applied after OnInitialize, so the filter is set up when the values arrive, and
    // before OnReset, so the reset already runs with them.
    EXPECT_EQ(filter.Hooks(), (std::vector<EHook>{EHook::OnInitialize, EHook::SetInputValues,
                                                  EHook::OnParamsChanged, EHook::OnReset}));
    // These were read inside OnInitialize: one input as requested, two outputs from the
    // configuration, and the new rate were all in place by then.
    EXPECT_EQ(filter.m_InitializedInputs, 1);
    EXPECT_EQ(filter.m_InitializedOutputs, 2);
    EXPECT_EQ(filter.m_InitializedRate, 96000.0);
    EXPECT_EQ(filter.m_ParamsCount, 2);
    EXPECT_EQ(filter.m_ParamValues[0], 0.25);
    EXPECT_EQ(filter.m_ParamValues[1], 0.75);
    EXPECT_EQ(filter.m_SamplesSinceInput, 0);
    EXPECT_FALSE(filter.m_InputReceived);

    filter.ClearHooks();
    filter.Initialize(44100.0, MakeSetup(-1, -1, -1, false));
    // Without applyDefaults the two middle steps drop out, and the order of the others stays.
    EXPECT_EQ(filter.Hooks(), (std::vector<EHook>{EHook::OnInitialize, EHook::OnReset}));
}

TEST(CBaseCoreDSPFilterTest, ProcessResetsTheCounterAndCallsTheBlockOnlyWithBothStreamLists)
{
    struct Case
    {
        bool inputs;
        bool outputs;
        int32_t samples;
        bool received;
        bool block;
    };
    // The last case has no samples: the block is still called and the counter still restarts, but
    // nothing counts as received. In the others a missing list stops only ProcessBlock;
    // OnProcessed is called regardless.
    const Case cases[] = {
        {true, true, 64, true, true},    {false, true, 64, true, false}, {true, false, 64, true, false},
        {false, false, 64, true, false}, {true, true, 0, false, true},
    };
    for (const Case& c : cases)
    {
        CRecordingFilter filter;
        // Any value but 0 will do here; it makes the restart of the counter visible.
        filter.m_SamplesSinceInput = 500;
        CBlock block;
        block.context.inputs = c.inputs ? &block.inputs : nullptr;
        block.context.outputs = c.outputs ? &block.outputs : nullptr;
        block.context.samplesCount = c.samples;

        filter.Process(&block.context);

        const std::vector<EHook> expected = c.block
                                                ? std::vector<EHook>{EHook::ProcessBlock, EHook::OnProcessed}
                                                : std::vector<EHook>{EHook::OnProcessed};
        EXPECT_EQ(filter.Hooks(), expected) << c.inputs << c.outputs << c.samples;
        EXPECT_EQ(filter.m_SamplesSinceInput, 0);
        EXPECT_EQ(filter.m_InputReceived, c.received);
        // Process passes on the caller's own record, while ProcessWithoutInput hands the hook a
        // copy.
        EXPECT_EQ(filter.m_ProcessedAddress, &block.context);
    }
}

TEST(CBaseCoreDSPFilterTest, ATailIsPlayedOutAfterInputAndThenSkipped)
{
    CRecordingFilter filter;
    filter.m_TailSamples = 1000;
    filter.Initialize(44100.0, MakeSetup(-1, -1, -1));
    CBlock block;
    block.context.inputs = nullptr;

    // Nothing received since Initialize: nothing to play out.
    EXPECT_FALSE(filter.ProcessWithoutInput(&block.context));

    filter.Process(&block.context);
    // The tail is compared with the counter as it stands before the call. The sixteenth call
    // starts at 15 * 64 = 960, still under 1000, so it is processed and leaves 1024; the next one
    // is skipped.
    for (int call = 0; call < 16; ++call)
    {
        ASSERT_TRUE(filter.ProcessWithoutInput(&block.context)) << call;
    }
    EXPECT_EQ(filter.m_SamplesSinceInput, 1024);
    EXPECT_EQ(filter.m_Blocks, 16);
    // Write access ends any silence and the buffer is filled with ones, so the flag and the zeros
    // found below can come only from the skipped call.
    float* samples = block.stream.GetSamplesForWrite();
    std::fill(samples, samples + 64, 1.0f);

    EXPECT_FALSE(filter.ProcessWithoutInput(&block.context));

    EXPECT_EQ(filter.m_Blocks, 16);
    // Two blocks were skipped: the one before any input and the one after the tail had run out.
    EXPECT_EQ(filter.m_Skipped, 64 + 64);
    EXPECT_TRUE(block.stream.IsSilent());
    for (float sample : block.buffer.Values())
    {
        ASSERT_EQ(sample, 0.0f);
    }
}

TEST(CBaseCoreDSPFilterTest, ProcessingWithoutInputIsKeptOnByAnEndlessTailOrTheHook)
{
    struct Case
    {
        int32_t tail;
        bool needsProcessing;
        bool inputReceived;
        int64_t samplesSinceInput;
        bool processed;
    };
    // A negative tail never runs out, even without input. A finite one needs received input and a
    // counter below it: 99 is under 100 and is processed, 100 is not. The hook can ask for
    // processing in either state. In the last case 1 << 32 cut to 32 bits would be 0, which is
    // under the tail, and the block would wrongly count as part of it.
    const Case cases[] = {
        {-1, false, false, 0, true},
        {-1, false, true, std::numeric_limits<int64_t>::max() / 2, true},
        {0, false, true, 0, false},
        {0, true, true, 0, true},
        {100, true, false, 0, true},
        {100, false, true, 99, true},
        {100, false, true, 100, false},
        // The comparison is made in 64 bits.
        {std::numeric_limits<int32_t>::max(), false, true, int64_t{1} << 32, false},
    };
    for (const Case& c : cases)
    {
        CRecordingFilter filter;
        filter.m_TailSamples = c.tail;
        filter.m_NeedsProcessing = c.needsProcessing;
        filter.m_InputReceived = c.inputReceived;
        filter.m_SamplesSinceInput = c.samplesSinceInput;
        CBlock block;

        EXPECT_EQ(filter.ProcessWithoutInput(&block.context), c.processed)
            << c.tail << " " << c.samplesSinceInput;
        EXPECT_EQ(filter.m_Blocks, c.processed ? 1 : 0);
    }
}

TEST(CBaseCoreDSPFilterTest, WithoutOutputsNothingHappens)
{
    // Even an endless tail changes nothing here. The missing outputs are noticed first, so not
    // even NeedsProcessingWithoutInput is asked and the counter stays put.
    for (int32_t tail : {-1, 0})
    {
        CRecordingFilter filter;
        filter.m_TailSamples = tail;
        filter.m_SamplesSinceInput = 7;
        CBlock block;
        block.context.outputs = nullptr;

        EXPECT_FALSE(filter.ProcessWithoutInput(&block.context));

        EXPECT_TRUE(filter.Hooks().empty());
        EXPECT_EQ(filter.m_SamplesSinceInput, 7);
    }
}

TEST(CBaseCoreDSPFilterTest, ASkippedBlockAppliesTheStartValuesThenSkipsThenTheEndValues)
{
    CDescribedFilter filter;
    CFilterPropertiesVariations variations;
    variations.Resize(filter, 1);
    variations.GetEndValues().GetParams().SetValue(0, 0.5);
    // Only the end value is flagged, so of the two SetInputValues calls the second alone leads to
    // OnParamsChanged.
    variations.GetEndValues().GetDirty(kFilterInputParams).GetItem(0).SetDirty();
    CBlock block;
    block.context.inputChanges = &variations;

    // The tail is 0 and the hook answers false, so the block takes the skipping path.
    EXPECT_FALSE(filter.ProcessWithoutInput(&block.context));

    EXPECT_EQ(filter.Hooks(),
              (std::vector<EHook>{EHook::NeedsProcessingWithoutInput, EHook::SetInputValues, EHook::Skip,
                                  EHook::SetInputValues, EHook::OnParamsChanged}));
    // The end values are handed over last, so a skipped block leaves the filter with the same
    // parameters as a processed one would.
    EXPECT_EQ(filter.m_LastProperties, &variations.GetEndValues());
    EXPECT_EQ(filter.m_ParamValues[0], 0.5);
    EXPECT_EQ(filter.m_Skipped, 64);
    EXPECT_EQ(filter.m_SamplesSinceInput, 64);
    EXPECT_TRUE(block.stream.IsSilent());

    // The start values are the ones handed first: flag one of them to see it arrive.
    filter.ClearHooks();
    // Moving the flag from an end value to a start value moves OnParamsChanged from after Skip to
    // before it, which tells the two halves apart.
    variations.GetStartValues().GetDirty(kFilterInputParams).GetItem(1).SetDirty();
    variations.GetEndValues().GetDirty(kFilterInputParams).GetItem(0).SetClean();
    EXPECT_FALSE(filter.ProcessWithoutInput(&block.context));
    EXPECT_EQ(filter.Hooks(),
              (std::vector<EHook>{EHook::NeedsProcessingWithoutInput, EHook::SetInputValues,
                                  EHook::OnParamsChanged, EHook::Skip, EHook::SetInputValues}));
}

TEST(CBaseCoreDSPFilterTest, TheSkipCounterStopsShortOfTheLargestValue)
{
    const int64_t max = std::numeric_limits<int64_t>::max();
    struct Case
    {
        int64_t before;
        int64_t after;
    };
    // A block of 64 is added only while the sum stays below the maximum: max - 65 becomes max - 1,
    // but max - 64 would reach the maximum, so it stays. The counter therefore cannot overflow,
    // and since it does not go back, a finished tail stays finished.
    const Case cases[] = {{max - 65, max - 1}, {max - 64, max - 64}, {max - 10, max - 10}, {max, max}};
    for (const Case& c : cases)
    {
        CRecordingFilter filter;
        filter.m_InputReceived = true;
        filter.m_SamplesSinceInput = c.before;
        CBlock block;

        EXPECT_FALSE(filter.ProcessWithoutInput(&block.context));
        EXPECT_EQ(filter.m_SamplesSinceInput, c.after) << c.before;
    }
}

TEST(CBaseCoreDSPFilterTest, ProcessingWithoutInputHandsEmptyStreamsOfTheConfiguration)
{
    CDescribedFilter filter;
    // The endless tail forces processing although no input was ever received.
    filter.m_TailSamples = -1;
    // One input channel chosen, but the configuration has two.
    filter.Initialize(44100.0, MakeSetup(-1, 1, 1));
    filter.ClearHooks();
    CBlock block;
    block.context.samplesCount = 32;
    // Left empty on purpose of the check: only its address matters, to show that the changes are
    // passed on.
    CFilterPropertiesVariations variations;
    block.context.inputChanges = &variations;

    EXPECT_TRUE(filter.ProcessWithoutInput(&block.context));

    // The number of streams follows the configuration, not the chosen count of 1, and the streams
    // are not the ones in the caller's record even though that record has inputs.
    EXPECT_EQ(filter.m_BlockInputsCount, 2);
    EXPECT_NE(filter.m_BlockInputs, &block.inputs);
    EXPECT_EQ(filter.m_BlockOutputs, &block.outputs);
    EXPECT_EQ(filter.m_BlockSamples, 32);
    EXPECT_EQ(filter.m_BlockChanges, &variations);
    EXPECT_EQ(filter.m_SamplesSinceInput, 32);
    // The hook that asks for processing is absent from the list: with an endless tail the answer
    // is already settled.
    EXPECT_EQ(filter.Hooks(), (std::vector<EHook>{EHook::ProcessBlock, EHook::OnProcessed}));
    // The hook saw a copy of the record with the empty inputs; the caller's record is left alone.
    EXPECT_NE(filter.m_ProcessedAddress, &block.context);
    EXPECT_EQ(filter.m_Processed.inputs, filter.m_BlockInputs);
    EXPECT_EQ(filter.m_Processed.outputs, &block.outputs);
    EXPECT_EQ(filter.m_Processed.samplesCount, 32);
    EXPECT_EQ(filter.m_Processed.inputChanges, &variations);
    EXPECT_EQ(block.context.inputs, &block.inputs);
}

TEST(CBaseCoreDSPFilterTest, OnlyAChangedParameterReachesTheFilter)
{
    struct Case
    {
        int32_t kind;
        int index;
        bool called;
    };
    const Case cases[] = {
        {-1, 0, false},
        {kFilterInputStrings, 0, false},
        {kFilterInputParams, 1, true},
    };
    // The value is changed in every case, but in the first nothing is flagged. That the filter is
    // not called there shows that the flag decides, not the value.
    for (const Case& c : cases)
    {
        CDescribedFilter filter;
        CFilterProperties properties;
        properties.Resize(filter);
        properties.GetParams().SetValue(1, 0.125);
        if (c.kind >= 0)
        {
            properties.GetDirty(c.kind).GetItem(c.index).SetDirty();
        }

        filter.SetInputValues(properties);

        // One flagged parameter is enough to hand over the whole vector, so the count is 2 and not
        // 1.
        EXPECT_EQ(filter.m_ParamsCount, c.called ? 2 : -1) << c.kind;
        if (c.called)
        {
            EXPECT_EQ(filter.m_ParamValues[1], 0.125);
        }
    }
}

TEST(CBaseCoreDSPFilterTest, TheOtherOperationsKeepToTheBase)
{
    CDescribedFilter filter;
    const IFilter& asFilter = filter;

    EXPECT_EQ(&asFilter.GetInputParamsInfo(), &filter.GetInputParamsInfo());
    EXPECT_EQ(filter.GetInputParamsInfo().GetCount(), 2);
    EXPECT_EQ(filter.GetInputStringsInfo().GetCount(), 1);
    // Before Initialize the process info itself serves as the current configuration; the cast
    // brings both addresses to the same interface before they are compared.
    EXPECT_EQ(&filter.GetCurrentIOConfiguration(),
              static_cast<const IIOConfiguration*>(&filter.GetProcessInfo()));

    filter.RefreshOutputParams();
    filter.Reset();
    filter.Stop();
    filter.RefreshOutputObjects();
    // RefreshOutputParams runs two hooks, public before private, and Reset runs one. Stop and
    // RefreshOutputObjects reach none of the recorded hooks.
    EXPECT_EQ(filter.Hooks(), (std::vector<EHook>{EHook::OnRefreshOutputParams,
                                                  EHook::OnRefreshPrivateOutputParams, EHook::OnReset}));

    EXPECT_FALSE(filter.HandlesBypass());
    // The flag is stored although HandlesBypass answers false, so a filter can still look at it.
    filter.SetBypass(true);
    EXPECT_TRUE(filter.m_Bypassed);
    filter.SetBypass(false);
    EXPECT_FALSE(filter.m_Bypassed);
    EXPECT_EQ(filter.GetInternalState(), nullptr);
    EXPECT_EQ(filter.GetOutputDataSync(), nullptr);
    EXPECT_FALSE(filter.ReservedQuery1());
    EXPECT_EQ(filter.ReservedQuery2(), -1);
    EXPECT_EQ(filter.ReservedHook(), 0);
}

namespace
{

// What the output value and dirty getters answer, in slot order.
std::array<const Morvane::Containers::IConstCount*, 10> OutputDefaults(CMinimalFilter& filter)
{
    // The getters return different types; their common count interface lets them share one array,
    // where both the identity and the size can be checked.
    return {
        &filter.GetOutputParamsValues(),           &filter.GetPrivateOutputParamsValues(),
        &filter.GetOutputStringsValues(),          &filter.GetOutputStringsDirty(),
        &filter.GetOutputCurvesValues(),           &filter.GetOutputCurvesDirty(),
        &filter.GetOutputSurfacesValues(),         &filter.GetOutputSurfacesDirty(),
        &filter.GetOutputCustomPropertiesValues(), &filter.GetOutputCustomPropertiesDirty(),
    };
}

} // namespace

// Two filters must answer the same empty object from the same getter, and different getters must
// answer different ones. Sharing works because these defaults hold no state of any one filter.
TEST(CBaseCoreDSPFilterTest, TheEmptyOutputDefaultsAreSharedPerGetter)
{
    CMinimalFilter first;
    CMinimalFilter second;
    const auto objects = OutputDefaults(first);
    const auto again = OutputDefaults(second);

    for (size_t slot = 0; slot < objects.size(); ++slot)
    {
        EXPECT_EQ(objects[slot]->GetCount(), 0) << slot;
        EXPECT_EQ(objects[slot], again[slot]) << slot;
        // The inner loop stops short of the current slot, so each pair is compared once: 45
        // comparisons for ten slots.
        for (size_t other = 0; other < slot; ++other)
        {
            EXPECT_NE(objects[slot], objects[other]) << slot << " " << other;
        }
    }
}

TEST(CBaseCoreDSPFilterTest, AProductNeedsOnlyItsOwnProcessing)
{
    std::unique_ptr<IFilter> original(new CMinimalFilter());
    // The calls below go to the clone through the interface, so they also show that a copied
    // filter is complete.
    std::unique_ptr<IFilter> filter(original->Clone());
    CBlock block;

    filter->Initialize(44100.0, MakeSetup(-1, -1, -1, true));
    filter->SetBypass(true);
    filter->Process(&block.context);
    // The tail is 0, so this block is skipped and the count checked below stays at 1.
    EXPECT_FALSE(filter->ProcessWithoutInput(&block.context));
    filter->RefreshOutputParams();
    filter->Reset();

    // The cast to a reference throws if Clone gave some other type, which fails the test.
    EXPECT_EQ(dynamic_cast<CMinimalFilter&>(*filter).m_Blocks, 1);
    EXPECT_STREQ(filter->GetProductInfo().GetName(), "Minimal");
    EXPECT_EQ(filter->GetCurrentIOConfiguration().GetInputs().GetCount(), 1);
}

TEST(CBaseCoreDSPFilterTest, BlocksAllocateNothing)
{
    if (!CAllocationCounter::IsAvailable())
    {
        GTEST_SKIP() << "allocations are counted in sanitizer builds only";
    }
    CDescribedFilter filter;
    filter.m_TailSamples = 64;
    // Initialization and the sizing of the variations may allocate, so they are finished before
    // the counter starts.
    filter.Initialize(44100.0, MakeSetup(-1, -1, -1));
    CFilterPropertiesVariations variations;
    variations.Resize(filter, 1);
    variations.GetEndValues().GetDirty(kFilterInputParams).GetItem(0).SetDirty();
    CBlock block;
    block.context.inputChanges = &variations;
    // The answers are kept in a plain array and checked after the counter has stopped, so that the
    // test's own expectations cannot add to the count.
    bool results[3] = {};

    CAllocationCounter counter;
    counter.Start();
    filter.Process(&block.context);
    // With a tail of 64 the first call starts at 0 and is processed; the next two start at 64 and
    // 128 and are skipped. Both paths are thus measured, with parameter changes attached.
    results[0] = filter.ProcessWithoutInput(&block.context);
    results[1] = filter.ProcessWithoutInput(&block.context);
    results[2] = filter.ProcessWithoutInput(&block.context);
    EXPECT_EQ(counter.Stop(), 0);

    EXPECT_TRUE(results[0]);
    EXPECT_FALSE(results[1]);
    EXPECT_FALSE(results[2]);
}
