/*
 * Runs a stereo filter built from two instances of a recording mono filter and checks how it
 * splits work between them and joins their results. The mono filter appends its calls, tagged with
 * its side, to a global list, and its public members let a test preset answers or look at what
 * arrived. Tests reach both halves through the left and right getters, act on the stereo object,
 * then compare the call list, the joined outputs or the recorded streams. The fixture has to name
 * the sides and clear the list first, since the list outlives a single test.
 */
#include "Morvane/Audio/DSP/TStereoFromMonoFilter.h"
#include "Morvane/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Morvane/Audio/DSP/CDynamicParamsValues.h"
#include "Morvane/Audio/DSP/CFilterProductInfo.h"
#include "Morvane/Audio/DSP/CFilterProperties.h"
#include "Morvane/Audio/DSP/CProcessInfo.h"
#include "Morvane/Core/CDirty.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"

#include "Support/TestAudioStreams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Morvane;
using namespace Morvane::Audio::DSP;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CStringInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IConstStringInfo;

namespace
{

// What the mono filters saw, in call order, tagged with the filter's side.
std::vector<std::string> g_Calls;

// A one-channel filter with two output parameters A and B and one output string with its dirty flag;
// tail, latency, bypass answers and the answer of ProcessWithoutInput are the test's to choose.
template <int Inputs>
class CMonoFilter : public CBaseCoreDSPFilter
{
public:
    // Publishes the descriptions through the base class and sizes the dirty list to match the
    // single output string. The string values themselves are not sized here; the fixture does
    // that.
    CMonoFilter()
    {
        CoreUtilities::TDynamicCollection<CParamInfo, IConstParamInfo,
                                          Containers::IConstVector<IConstParamInfo>>
            params;
        params.m_Vector.Resize(2, true);
        params.m_Vector[0] = CParamInfo(2, 0.0, 1.0, 0.0, "A", nullptr, nullptr);
        params.m_Vector[1] = CParamInfo(2, 0.0, 1.0, 0.0, "B", nullptr, nullptr);
        SetOutputParamsInfo(params);
        CoreUtilities::TDynamicCollection<CStringInfo, IConstStringInfo,
                                          Containers::IConstVector<IConstStringInfo>>
            strings;
        strings.m_Vector.Resize(1, true);
        strings.m_Vector[0] = CStringInfo("S", nullptr, "");
        SetOutputStringsInfo(strings);
        m_StringsDirty.m_Vector.Resize(1, true);
    }
    // The copy reads its own values, whichever vector the source was showing.
    CMonoFilter(const CMonoFilter& other)
        : IFilter(), CBaseCoreDSPFilter(other), m_Side(other.m_Side), m_Tail(other.m_Tail),
          m_Latency(other.m_Latency), m_HandlesBypass(other.m_HandlesBypass),
          m_ProducesOutput(other.m_ProducesOutput), m_Values(other.m_Values),
          m_OtherValues(other.m_OtherValues),
          m_Current(other.m_Current == &other.m_Values ? &m_Values : &m_OtherValues),
          m_Strings(other.m_Strings), m_StringsDirty(other.m_StringsDirty)
    {
    }

    // The caller owns the result. What ProcessBlock recorded is not carried over by the copy
    // constructor, so a clone starts again with counts of -1 and a null sample address.
    IFilter* Clone() const override { return new CMonoFilter(*this); }
    const IConstFilterProductInfo& GetProductInfo() const override
    {
        static const CFilterProductInfo info("Maker", "Mono", "1.0", "", "", 0, "");
        return info;
    }
    const IProcessInfo& GetProcessInfo() const override
    {
        // The static belongs to one instantiation of the template, so the variants with one and
        // with zero inputs keep separate descriptions.
        static const CProcessInfo info(Inputs, 1);
        return info;
    }

    void Initialize(double sampleRate, const CProcessSetup& setup) override
    {
        // Logged ahead of the base call, so this entry comes before anything the base class might
        // trigger. A setup of 1 input, 1 output and index 4 on the left gives "Initialize 1 1 4
        // L".
        Log("Initialize " + std::to_string(setup.inputsCount) + " " + std::to_string(setup.outputsCount) +
            " " + std::to_string(setup.ioConfigurationIndex));
        CBaseCoreDSPFilter::Initialize(sampleRate, setup);
    }
    // This and the next three overrides just record the call and do not forward to the base class.
    void Stop() override { Log("Stop"); }
    void SetInputValues(const IConstFilterProperties& /*properties*/) override { Log("SetInputValues"); }
    void Reset() override { Log("Reset"); }
    void SetBypass(bool bypassed) override { Log(bypassed ? "SetBypass on" : "SetBypass off"); }
    bool HandlesBypass() const override
    {
        Log("HandlesBypass");
        return m_HandlesBypass;
    }
    int32_t GetTailSamples() const override { return m_Tail; }
    int32_t GetLatencySamples() const override { return m_Latency; }
    bool ProcessWithoutInput(const CProcessContext* context) override
    {
        // Reads the output list without a null check, so whoever calls this must pass a list, if
        // need be an empty one. The count in the log entry shows how many streams this side was
        // given.
        Log("ProcessWithoutInput " + std::to_string(context->outputs->GetCount()));
        return m_ProducesOutput;
    }
    void RefreshOutputParams() override { Log("RefreshOutputParams"); }
    // Switches to the other value vector, as a filter that republishes its values may.
    void RefreshOutputObjects() override
    {
        Log("RefreshOutputObjects");
        // Two refreshes in a row lead back to the first vector.
        m_Current = m_Current == &m_Values ? &m_OtherValues : &m_Values;
    }

    // The reference names whichever vector is current at the time of the call. Code that holds on
    // to it across RefreshOutputObjects keeps reading the previous vector, which is why a joined
    // view has to be bound again after a refresh.
    const Containers::IConstValueVector<double>& GetOutputParamsValues() const override { return *m_Current; }
    const Containers::IConstValueVector<const char*>& GetOutputStringsValues() const override
    {
        return m_Strings;
    }
    Containers::IVector<Core::IDirty>& GetOutputStringsDirty() override { return m_StringsDirty; }

    std::string m_Side = "?";
    int32_t m_Tail = 0;
    int32_t m_Latency = 0;
    bool m_HandlesBypass = false;
    bool m_ProducesOutput = false;
    // Both value vectors have two slots, matching the parameters A and B.
    CDynamicParamsValues m_Values{2};
    CDynamicParamsValues m_OtherValues{2};
    // Points into this same object, so a plain member-wise copy would leave a clone reading its
    // source's values; the copy constructor picks the matching vector of the new object instead.
    const CDynamicParamsValues* m_Current = &m_Values;
    Containers::ValueVector<const char*, Core::CCharString> m_Strings;
    CoreUtilities::TDynamicCollection<Core::CDirty, Core::IDirty> m_StringsDirty;
    // What ProcessBlock was handed: stream counts and the first sample's address.
    int32_t m_InputsSeen = -1;
    // -1 means ProcessBlock has not run yet, which keeps that state apart from 0, an empty list
    // that was really handed over.
    int32_t m_OutputsSeen = -1;
    const float* m_FirstInput = nullptr;

protected:
    void ProcessBlock(Containers::IVector<IAudioStream>& inputs, Containers::IVector<IAudioStream>& outputs,
                      int32_t /*samplesCount*/,
                      const IConstFilterPropertiesVariations* /*inputChanges*/) override
    {
        Log("ProcessBlock");
        m_InputsSeen = inputs.GetCount();
        m_OutputsSeen = outputs.GetCount();
        // An empty list has no item 0 to ask, so the address is reset to null instead of keeping
        // the one from an earlier block.
        m_FirstInput = inputs.GetCount() > 0 ? inputs.GetItem(0).GetSamples() : nullptr;
    }

private:
    // Const so that const queries such as HandlesBypass can record themselves too; the list is a
    // global, not a member. Reset on the left side gives "Reset L".
    void Log(const std::string& call) const { g_Calls.push_back(call + " " + m_Side); }
};

using CMono = CMonoFilter<1>;
using CStereo = TStereoFromMonoFilter<CMono>;

class TStereoFromMonoFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs after m_Stereo has been constructed, so entries from building it or from an earlier
        // test are dropped here.
        g_Calls.clear();
        m_Stereo.GetLeftFilter().m_Side = "L";
        m_Stereo.GetRightFilter().m_Side = "R";
        // The strings get their size after the stereo filter was built, and its joined list is
        // still expected to show both of them.
        m_Stereo.GetLeftFilter().m_Strings.SetCount(1);
        m_Stereo.GetRightFilter().m_Strings.SetCount(1);
    }

    CStereo m_Stereo;
};

TEST_F(TStereoFromMonoFilterTest, OutputsAreJoinedLeftThenRight)
{
    const auto& info = m_Stereo.GetOutputParamsInfo();
    ASSERT_EQ(info.GetCount(), 4);
    const char* names[] = {"A (L)", "B (L)", "A (R)", "B (R)"};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_STREQ(info.GetItem(i).GetName(), names[i]);
    }
    m_Stereo.GetLeftFilter().m_Values.SetValue(0, 1.0);
    m_Stereo.GetLeftFilter().m_Values.SetValue(1, 2.0);
    m_Stereo.GetRightFilter().m_Values.SetValue(0, 3.0);
    m_Stereo.GetRightFilter().m_Values.SetValue(1, 4.0);
    ASSERT_EQ(m_Stereo.GetOutputParamsValues().GetCount(), 4);
    // With two values per side, joined index 2 is the right filter's index 0 and joined index 1 is
    // the left filter's index 1.
    EXPECT_EQ(m_Stereo.GetOutputParamsValues().GetValue(2), 3.0);
    EXPECT_EQ(m_Stereo.GetOutputParamsValues().GetValue(1), 2.0);

    ASSERT_EQ(m_Stereo.GetOutputStringsInfo().GetCount(), 2);
    EXPECT_STREQ(m_Stereo.GetOutputStringsInfo().GetItem(1).GetName(), "S (R)");
    m_Stereo.GetLeftFilter().m_Strings.SetValue(0, "left");
    m_Stereo.GetRightFilter().m_Strings.SetValue(0, "right");
    EXPECT_STREQ(m_Stereo.GetOutputStringsValues().GetValue(0), "left");
    EXPECT_STREQ(m_Stereo.GetOutputStringsValues().GetValue(1), "right");
    // The joined list must expose the filters' own flags, not copies: a flag set on the right
    // filter shows at index 1, and cleaning index 1 clears it in the filter.
    m_Stereo.GetRightFilter().m_StringsDirty.GetItem(0).SetDirty();
    EXPECT_FALSE(m_Stereo.GetOutputStringsDirty().GetItem(0).IsDirty());
    EXPECT_TRUE(m_Stereo.GetOutputStringsDirty().GetItem(1).IsDirty());
    m_Stereo.GetOutputStringsDirty().GetItem(1).SetClean();
    EXPECT_FALSE(m_Stereo.GetRightFilter().m_StringsDirty.GetItem(0).IsDirty());

    // The mono filter publishes no curves, and the joined lists are still there to be queried,
    // just empty.
    EXPECT_EQ(m_Stereo.GetOutputCurvesInfo().GetCount(), 0);
    EXPECT_EQ(m_Stereo.GetOutputCurvesValues().GetCount(), 0);
}

TEST_F(TStereoFromMonoFilterTest, TailLatencyAndBypassCombineBothFilters)
{
    struct CCase
    {
        int32_t left;
        int32_t right;
        int32_t tail;
    };
    // A tail of -1 on either side wins over a longer finite one, so taking the plain maximum would
    // give 5 in the first two cases. Otherwise the longer tail counts, as 200 does for 100 and
    // 200.
    for (const CCase& c : {CCase{-1, 5, -1}, CCase{5, -1, -1}, CCase{100, 200, 200}, CCase{7, 3, 7}})
    {
        m_Stereo.GetLeftFilter().m_Tail = c.left;
        m_Stereo.GetRightFilter().m_Tail = c.right;
        EXPECT_EQ(m_Stereo.GetTailSamples(), c.tail) << c.left << ", " << c.right;
    }
    m_Stereo.GetLeftFilter().m_Latency = 10;
    m_Stereo.GetRightFilter().m_Latency = 3;
    // The two sides run in parallel, so the larger latency counts and not the sum of 13.
    EXPECT_EQ(m_Stereo.GetLatencySamples(), 10);

    EXPECT_FALSE(m_Stereo.HandlesBypass());
    // The left answer of false already settles the result, so the right filter is not asked. The
    // tail and latency queries above leave no entries, which is why the list holds this one call.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"HandlesBypass L"}));
    m_Stereo.GetLeftFilter().m_HandlesBypass = true;
    // One side that handles bypass is not enough; both have to.
    EXPECT_FALSE(m_Stereo.HandlesBypass());
    m_Stereo.GetRightFilter().m_HandlesBypass = true;
    EXPECT_TRUE(m_Stereo.HandlesBypass());
}

// The results are combined with a logical or, but the right filter must still run after the left
// one has answered true, or its channel would not be processed. This differs from HandlesBypass,
// which may stop early.
TEST_F(TStereoFromMonoFilterTest, ProcessWithoutInputAlwaysCallsBoth)
{
    float samples[2] = {};
    CAudioStream left(samples, 1, 0, 1, false);
    CAudioStream right(samples + 1, 1, 0, 1, false);
    Tests::CTestStreamVector outputs{&left, &right};
    CProcessContext context;
    // The inputs stay unset, as this path works on outputs alone; both sides are expected to see
    // one of the two streams.
    context.outputs = &outputs;
    context.samplesCount = 1;
    struct CCase
    {
        bool left;
        bool right;
    };
    for (const CCase& c : {CCase{false, false}, CCase{true, false}, CCase{false, true}, CCase{true, true}})
    {
        g_Calls.clear();
        m_Stereo.GetLeftFilter().m_ProducesOutput = c.left;
        m_Stereo.GetRightFilter().m_ProducesOutput = c.right;
        EXPECT_EQ(m_Stereo.ProcessWithoutInput(&context), c.left || c.right);
        EXPECT_EQ(g_Calls, (std::vector<std::string>{"ProcessWithoutInput 1 L", "ProcessWithoutInput 1 R"}));
    }
}

TEST_F(TStereoFromMonoFilterTest, InitializeHalvesTheCountsAndKeepsTheMainConfiguration)
{
    struct CCase
    {
        int32_t count;
        const char* each;
    };
    // Halving uses integer division, so 3 gives 1. The count -1 has to be passed on unchanged,
    // although -1 / 2 would be 0 in C++. The configuration index is handed over as it is.
    for (const CCase& c : {CCase{2, "1 1"}, CCase{3, "1 1"}, CCase{-1, "-1 -1"}, CCase{0, "0 0"}})
    {
        g_Calls.clear();
        CProcessSetup setup;
        setup.inputsCount = c.count;
        setup.outputsCount = c.count;
        setup.ioConfigurationIndex = 4;
        m_Stereo.Initialize(48000.0, setup);
        // Stops the test before front and back are used on an empty list, which would be undefined
        // behaviour. Entries between the two Initialize calls are allowed.
        ASSERT_GE(g_Calls.size(), 2u);
        EXPECT_EQ(g_Calls.front(), std::string("Initialize ") + c.each + " 4 L");
        EXPECT_EQ(g_Calls.back(), std::string("Initialize ") + c.each + " 4 R");
    }
    // Compared by address: even after a setup with index 4 the current configuration is the
    // process info object itself, which lists no further configurations to choose from.
    EXPECT_EQ(&m_Stereo.GetCurrentIOConfiguration(),
              static_cast<const IIOConfiguration*>(&m_Stereo.GetProcessInfo()));

    const IProcessInfo& info = m_Stereo.GetProcessInfo();
    EXPECT_STREQ(info.GetName(), "Main");
    EXPECT_EQ(info.GetConfigurations().GetCount(), 0);
    // The fatal count checks guard the item access in the loop below. The doubled channels keep
    // their plain names, unlike the output parameters, and share one bus of two channels.
    ASSERT_EQ(info.GetInputs().GetCount(), 2);
    ASSERT_EQ(info.GetOutputs().GetCount(), 2);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_STREQ(info.GetInputs().GetItem(i).GetName(), "In");
        EXPECT_STREQ(info.GetOutputs().GetItem(i).GetName(), "Out");
    }
    ASSERT_EQ(info.GetInputBusses().GetCount(), 1);
    ASSERT_EQ(info.GetOutputBusses().GetCount(), 1);
    EXPECT_STREQ(info.GetInputBusses().GetItem(0).GetName(), "Input");
    EXPECT_EQ(info.GetInputBusses().GetItem(0).GetChannelsCount(), 2);
    EXPECT_STREQ(info.GetOutputBusses().GetItem(0).GetName(), "Output");
    EXPECT_EQ(info.GetOutputBusses().GetItem(0).GetChannelsCount(), 2);
}

TEST_F(TStereoFromMonoFilterTest, CallsGoLeftThenRight)
{
    CFilterProperties properties;
    m_Stereo.SetInputValues(properties);
    m_Stereo.Reset();
    m_Stereo.Stop();
    m_Stereo.SetBypass(true);
    m_Stereo.RefreshOutputParams();
    m_Stereo.RefreshOutputObjects();
    // The full list is compared, so an extra, missing or swapped call fails the test. Each call
    // reaches both sides before the next one starts.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"SetInputValues L", "SetInputValues R", "Reset L", "Reset R",
                                                 "Stop L", "Stop R", "SetBypass on L", "SetBypass on R",
                                                 "RefreshOutputParams L", "RefreshOutputParams R",
                                                 "RefreshOutputObjects L", "RefreshOutputObjects R"}));
    EXPECT_EQ(m_Stereo.GetInternalState(), nullptr);
    EXPECT_EQ(m_Stereo.GetOutputDataSync(), nullptr);
    EXPECT_FALSE(m_Stereo.ReservedQuery1());
    EXPECT_EQ(m_Stereo.ReservedQuery2(), -1);
}

TEST_F(TStereoFromMonoFilterTest, RefreshRebindsTheValueMuxes)
{
    // Written to the vectors that are not current, so the joined values still read 0.0 until the
    // refresh swaps them in. Index 1 on the right shows up as joined index 3.
    m_Stereo.GetLeftFilter().m_OtherValues.SetValue(0, 5.0);
    m_Stereo.GetRightFilter().m_OtherValues.SetValue(1, 6.0);
    EXPECT_EQ(m_Stereo.GetOutputParamsValues().GetValue(0), 0.0);
    m_Stereo.RefreshOutputObjects();
    EXPECT_EQ(m_Stereo.GetOutputParamsValues().GetValue(0), 5.0);
    EXPECT_EQ(m_Stereo.GetOutputParamsValues().GetValue(3), 6.0);
}

TEST_F(TStereoFromMonoFilterTest, CloneBindsEverythingToItsOwnFilters)
{
    std::unique_ptr<IFilter> copy(m_Stereo.Clone());
    // A cast to a reference throws std::bad_cast if the clone has another type, so a wrong Clone
    // fails here instead of passing a null pointer on.
    auto& clone = dynamic_cast<CStereo&>(*copy);
    // Changes made in the clone's filters must show in the clone's joined views and leave the
    // source at 0.0; a view still bound to the source's filters would fail both ways.
    clone.GetLeftFilter().m_Values.SetValue(0, 9.0);
    clone.GetRightFilter().m_Strings.SetValue(0, "clone");
    EXPECT_EQ(clone.GetOutputParamsValues().GetValue(0), 9.0);
    EXPECT_EQ(m_Stereo.GetOutputParamsValues().GetValue(0), 0.0);
    EXPECT_STREQ(clone.GetOutputStringsValues().GetValue(1), "clone");
    clone.GetOutputStringsDirty().GetItem(0).SetDirty();
    EXPECT_TRUE(clone.GetLeftFilter().m_StringsDirty.GetItem(0).IsDirty());
    EXPECT_FALSE(m_Stereo.GetLeftFilter().m_StringsDirty.GetItem(0).IsDirty());
    EXPECT_EQ(clone.GetOutputParamsInfo().GetCount(), 4);
    // The descriptions are copied as well, so the clone does not depend on the lifetime of its
    // source.
    EXPECT_NE(&clone.GetOutputParamsInfo().GetItem(0), &m_Stereo.GetOutputParamsInfo().GetItem(0));
    EXPECT_EQ(clone.GetProcessInfo().GetInputs().GetCount(), 2);
    // The refresh has to bind to the clone's own second vectors. The value is set afterwards, so
    // the view must read it live and not from a snapshot taken during the refresh.
    clone.RefreshOutputObjects();
    clone.GetLeftFilter().m_OtherValues.SetValue(0, 8.0);
    EXPECT_EQ(clone.GetOutputParamsValues().GetValue(0), 8.0);
}

TEST_F(TStereoFromMonoFilterTest, EachFilterGetsItsOwnChannel)
{
    // The streams share one buffer at different offsets, so a sample address alone tells which
    // stream a filter received.
    float samples[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    CAudioStream inLeft(samples, 1, 0, 1, false);
    CAudioStream inRight(samples + 1, 1, 0, 1, false);
    CAudioStream outLeft(samples + 2, 1, 0, 1, false);
    CAudioStream outRight(samples + 3, 1, 0, 1, false);
    Tests::CTestStreamVector inputs{&inLeft, &inRight};
    Tests::CTestStreamVector outputs{&outLeft, &outRight};
    Tests::CTestStreamVector one{&inLeft};
    CProcessContext context;
    context.inputs = &inputs;
    context.outputs = &outputs;
    context.samplesCount = 1;
    m_Stereo.Process(&context);
    EXPECT_EQ(m_Stereo.GetLeftFilter().m_FirstInput, samples);
    EXPECT_EQ(m_Stereo.GetRightFilter().m_FirstInput, samples + 1);
    EXPECT_EQ(m_Stereo.GetRightFilter().m_OutputsSeen, 1);

    // Fewer streams than channels: the filter without a stream gets an empty list.
    context.inputs = &one;
    // Process accepts a missing output list and gives both filters an empty one, so the mono side
    // can ask for a count without a null check.
    context.outputs = nullptr;
    m_Stereo.Process(&context);
    EXPECT_EQ(m_Stereo.GetLeftFilter().m_InputsSeen, 1);
    EXPECT_EQ(m_Stereo.GetRightFilter().m_InputsSeen, 0);
    EXPECT_EQ(m_Stereo.GetLeftFilter().m_OutputsSeen, 0);
    context.outputs = &one;
    EXPECT_FALSE(m_Stereo.ProcessWithoutInput(&context));
    // The single stream went to the left side; the right one gets an empty list and is still
    // called.
    EXPECT_EQ(g_Calls.back(), "ProcessWithoutInput 0 R");

    // A mono type without inputs: each filter gets an empty input list whatever the context holds.
    TStereoFromMonoFilter<CMonoFilter<0>> noInputs;
    // Doubling zero inputs leaves zero.
    EXPECT_EQ(noInputs.GetProcessInfo().GetInputs().GetCount(), 0);
    context.inputs = &inputs;
    context.outputs = &outputs;
    noInputs.Process(&context);
    EXPECT_EQ(noInputs.GetLeftFilter().m_InputsSeen, 0);
    EXPECT_EQ(noInputs.GetRightFilter().m_InputsSeen, 0);
    // Outputs are still split as usual, one stream to a side, even though the two input streams
    // are ignored.
    EXPECT_EQ(noInputs.GetRightFilter().m_OutputsSeen, 1);
}

} // namespace
