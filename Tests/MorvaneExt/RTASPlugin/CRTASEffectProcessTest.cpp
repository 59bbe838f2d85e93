/*
 * Hosts a CRTASEffectProcess in a kit instance and checks what its construction, Initialize,
 * sample-rate changes and host queries set up. UseFilter decides the shape of the filter the
 * process will create, so it comes before the CHostedProcess; without it the product supplies its
 * phaser. The fake filters log their initialisations in one static list, through which the tests
 * see what the core passed down. Adapters exist after construction, while the controls come with
 * Initialize. Controls are numbered from 1: "Bypass", then the parameters, then the outputs.
 */
#include "FakeEditor.h"
#include "FakeFilter.h"
#include "FakeProduct.h"
#include "HostedProcess.h"

#include "Morvane/Audio/Plugin/CAudioPluginModel.h"
#include "Morvane/Audio/Plugin/CGUIConnections.h"
#include "Morvane/Audio/Plugin/IPluginGUI.h"
#include "Morvane/Audio/Plugin/ProductDefinition.h"
#include "Morvane/Core/CEventProvider.h"
#include "MorvaneExt/RTASPlugin/CRTASEffectProcess.h"
#include "MorvaneExt/RTASPlugin/CRTASPluginControl.h"
#include "Platform/RTASKit/CKitPlugIn.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace MorvaneExt::RTASPlugin::Tests
{
namespace
{

using Morvane::Audio::DSP::CBusInfo;
using Morvane::Audio::DSP::CIOConfiguration;
using Morvane::Audio::DSP::CProcessInfo;
using Morvane::Audio::Plugin::FourCharCode;

class RTASEffectProcessTest : public ::testing::Test
{
protected:
    // The list is static and shared by the fake filters of all tests, so entries from an earlier
    // test would spoil the counts.
    void SetUp() override { CFakeFilter::s_Initializations.clear(); }

    // Every new filter has this shape.
    void UseFilter(const FakeFilterShape& shape)
    {
        // The shape is captured by value, so later changes to the caller's object have no effect
        // until UseFilter is called again. Each call makes a new filter, which lets one test host
        // several processes in turn.
        FakeProduct().createFilter = [shape] { return new CFakeFilter(shape); };
    }

    // Needs at least one logged call, since back() on an empty list is undefined.
    const InitializeCall& LastInitialization() const { return CFakeFilter::s_Initializations.back(); }

    CFakeProductScope m_Product;
};

// Compares every field with a non-fatal check, so one run reports all the differences of a set-up
// together.
void ExpectSetup(const Morvane::Audio::DSP::CProcessSetup& setup, bool applyDefaults, int32_t maxBlockSize,
                 int32_t slots, int32_t index, int32_t inputs, int32_t outputs)
{
    EXPECT_EQ(setup.applyDefaults, applyDefaults);
    EXPECT_EQ(setup.maxBlockSize, maxBlockSize);
    EXPECT_EQ(setup.variationSlots, slots);
    EXPECT_EQ(setup.ioConfigurationIndex, index);
    EXPECT_EQ(setup.inputsCount, inputs);
    EXPECT_EQ(setup.outputsCount, outputs);
}

TEST_F(RTASEffectProcessTest, ConstructionPreparesTheFilterChunkStreamsAndAdapters)
{
    FakeFilterShape shape;
    shape.params = 3;
    shape.outputParams = 2;
    // Main 2/2 and an alternative 4 in / 6 out: the streams cover the widest.
    const CIOConfiguration alternative(4, 6);
    // The main configuration is followed by the number of alternatives and a pointer to them.
    // Taken per direction, the widest are max(2, 4) = 4 inputs and max(2, 6) = 6 outputs.
    shape.processInfo = CProcessInfo(CIOConfiguration(2, 2), 1, &alternative, -1);
    UseFilter(shape);
    CHostedProcess hosted;
    CRTASEffectProcess& process = hosted.Process();

    // Construction alone initialises the filter once, at 44100, before the host has named a sample
    // rate.
    ASSERT_EQ(CFakeFilter::s_Initializations.size(), 1u);
    EXPECT_EQ(CFakeFilter::s_Initializations[0].sampleRate, 44100.0);
    ExpectSetup(CFakeFilter::s_Initializations[0].setup, true, -1, 2, -1, -1, -1);

    bool registered = false;
    // The process can list other chunk types too, such as the kit's own, so the entry is found by
    // type and not by position.
    for (const MvPlatform::SChunkInfo& chunk : process.GetChunks())
    {
        if (chunk.type == FourCharCode("qdxt"))
        {
            registered = true;
            EXPECT_EQ(chunk.name, "Quendrix Audio Plugin State");
            EXPECT_EQ(chunk.value, -152);
        }
    }
    EXPECT_TRUE(registered);

    EXPECT_EQ(process.GetInputStreamsCount(), 4);
    EXPECT_EQ(process.GetOutputStreamsCount(), 6);
    EXPECT_EQ(process.GetBlockMIDIEvents().GetCount(), 0);
    EXPECT_EQ(process.GetBlockMIDIEvents().GetCapacity(), 2048);

    // "Bypass" and the three parameters, then the two outputs.
    ASSERT_EQ(process.GetInputAdapters().GetCount(), 4);
    ASSERT_EQ(process.GetOutputAdapters().GetCount(), 2);
    EXPECT_STREQ(process.GetInputAdapters().GetItem(0).GetInfo().GetName(), "Bypass");
    for (int i = 0; i < 4; ++i)
    {
        // The control numbers are settled at construction, before the controls themselves exist.
        // Four input adapters take 1 to 4, so the outputs go on at 5.
        EXPECT_EQ(process.GetInputAdapters().GetAdapter(i).GetControlNumber(), 1 + i);
        EXPECT_NE(process.GetInputAdapters().GetAdapter(i).GetCCSetting(), nullptr);
    }
    EXPECT_EQ(process.GetOutputAdapters().GetAdapter(0).GetControlNumber(), 5);
    EXPECT_EQ(process.GetOutputAdapters().GetAdapter(1).GetControlNumber(), 6);
}

TEST_F(RTASEffectProcessTest, ConnectsTheAdaptersToTheEditorWithoutCommands)
{
    CFakeEditor* editor = nullptr;
    // The product hands the editor over, and the captured pointer lets the test look at it. The
    // reference to the local variable requires that the editor be created while this test runs.
    FakeProduct().createEditor = [&editor]
    {
        editor = new CFakeEditor();
        return editor;
    };
    CHostedProcess hosted;
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->m_Connected);
    // Same addresses, not equal contents: the editor must work on the process's own adapters, or
    // its edits would not reach the host.
    EXPECT_EQ(editor->m_Connections.GetInputParams(), &hosted.Process().GetInputAdapters());
    EXPECT_EQ(editor->m_Connections.GetOutputParams(), &hosted.Process().GetOutputAdapters());
}

TEST_F(RTASEffectProcessTest, InitializeCreatesBypassAndParameterControls)
{
    FakeFilterShape shape;
    shape.outputParams = 1;
    shape.outputName = "Level";
    UseFilter(shape);
    CHostedProcess hosted;
    ASSERT_EQ(hosted.Host().Initialize(48000, 512), MvPlatform::kRTASNoError);
    CRTASEffectProcess& process = hosted.Process();

    // "Bypass", the filter's three parameters and one output.
    ASSERT_EQ(process.GetNumControls(), 5);
    const MvPlatform::CPluginControl* bypass = process.GetControl(1);
    ASSERT_NE(dynamic_cast<const MvPlatform::CPluginControl_OnOff*>(bypass), nullptr);
    EXPECT_EQ(bypass->GetID(), FourCharCode("bypa"));
    EXPECT_EQ(hosted.ControlName(1), "Bypass");
    // Asked for a name of at most three characters, the control gives its short form.
    EXPECT_EQ(hosted.ControlName(1, 3), "Byp");
    EXPECT_EQ(process.GetMasterBypassControlIndex(), 1);
    // Bypass and output controls stay out of the kit's own controls chunk, while the parameter
    // control 2 goes in.
    EXPECT_TRUE(process.IsControlExcludedFromChunk(1));
    EXPECT_EQ(hosted.ControlName(2), "param 0");
    EXPECT_FALSE(process.IsControlExcludedFromChunk(2));
    EXPECT_EQ(hosted.ControlName(5), "OUT:Level");
    EXPECT_TRUE(process.IsControlExcludedFromChunk(5));

    ASSERT_FALSE(CFakeFilter::s_Initializations.empty());
    EXPECT_EQ(LastInitialization().sampleRate, 48000.0);
    // The filter sees the core's set-up with the first-call flag cleared.
    ExpectSetup(LastInitialization().setup, false, 512, 1, -1, 2, 2);
    EXPECT_EQ(process.GetHostOutputs(), 2);
    EXPECT_FALSE(process.HasSideChain());
}

TEST_F(RTASEffectProcessTest, EveryInitializePushesTheAdapterValuesIntoNewControls)
{
    UseFilter(FakeFilterShape());
    CHostedProcess hosted;
    ASSERT_EQ(hosted.Host().Initialize(48000, 512), MvPlatform::kRTASNoError);
    CRTASParamAdapter& adapter = hosted.Process().GetInputAdapters().GetAdapter(2);
    // Adapter 2 belongs to control 3, since adapters count from 0 and controls from 1.
    EXPECT_EQ(hosted.ControlValue(3), adapter.ValueToHost(adapter.GetInfo().GetDefault()));

    // Changed inside the plug-in, then the host initialises again: the core returns to its default
    // state, and the new controls show the adapters' values, not what the old controls held.
    adapter.SetValue(7.5);
    // A change made inside the plug-in shows at the host's control at once, without another
    // Initialize.
    EXPECT_EQ(hosted.ControlValue(3), adapter.ValueToHost(7.5));
    ASSERT_EQ(hosted.Host().Initialize(48000, 512), MvPlatform::kRTASNoError);
    EXPECT_DOUBLE_EQ(adapter.GetValue(), adapter.GetInfo().GetDefault());
    EXPECT_EQ(hosted.ControlValue(3), adapter.ValueToHost(adapter.GetValue()));
    // Checks the control's own floating-point value besides the integer the host reads, as the two
    // are set separately from the adapter's point of view.
    EXPECT_DOUBLE_EQ(static_cast<CRTASPluginControl*>(hosted.Process().GetControl(3))->GetParamValue(),
                     adapter.GetValue());
}

TEST_F(RTASEffectProcessTest, RepeatedInitializeKeepsOneSetOfMIDINodesAndOneStateListener)
{
    FakeFilterShape shape;
    shape.strings = 1;
    UseFilter(shape);
    CFakeEditor* editor = nullptr;
    FakeProduct().createEditor = [&editor]
    {
        editor = new CFakeEditor();
        return editor;
    };
    CHostedProcess hosted;
    // Three rounds, so that nodes or listeners added again by each Initialize would show up as a
    // count of three.
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_EQ(hosted.Host().Initialize(48000, 512), MvPlatform::kRTASNoError);
    }
    MvPlatform::CMIDIConnection& connection = *hosted.Process().GetMIDIConnection();
    EXPECT_EQ(connection.GetInputNodes().size(), 1u);
    EXPECT_EQ(connection.GetOutputNodes().size(), 1u);
    ASSERT_NE(hosted.Process().GetMIDIInputNode(), nullptr);
    EXPECT_EQ(hosted.Process().GetMIDIInputNode()->GetName(), "Quendrix's Phaser 3 (Stereo)");
    EXPECT_EQ(hosted.Process().GetMIDIOutputNode()->GetName(), "Quendrix's Phaser 3 (Stereo) Out");

    // Each change below must raise the counter by exactly one. A listener registered three times
    // would raise it by three.
    const int32_t before = hosted.Host().GetChangeCounter();
    // A string of the filter changes, as the editor would change it.
    ASSERT_NE(editor, nullptr);
    auto* strings = editor->m_Connections.GetInputStrings();
    ASSERT_NE(strings, nullptr);
    ASSERT_EQ(strings->GetCount(), 1);
    strings->GetItem(0).SetValue("changed");
    EXPECT_EQ(hosted.Host().GetChangeCounter(), before + 1);
    // The editor's own state.
    editor->m_StateChanged.Notify();
    EXPECT_EQ(hosted.Host().GetChangeCounter(), before + 2);
    // A persistent object of the plug-in's scripted models, as the model thread reports it.
    Morvane::Audio::Plugin::CAudioPluginModel* model = editor->m_Connections.GetPluginModel();
    ASSERT_NE(model, nullptr);
    // The getter returns the event without a way to fire it, so it is cast to INotify. The cast to
    // a reference throws if the event does not implement that interface, which fails the test.
    dynamic_cast<Morvane::Core::INotify&>(*model->GetPersistentObjectChangedEvent()).Notify();
    EXPECT_EQ(hosted.Host().GetChangeCounter(), before + 3);
}

TEST_F(RTASEffectProcessTest, SampleRateChangesReinitialiseOnlyTheCore)
{
    UseFilter(FakeFilterShape());
    CHostedProcess hosted;
    ASSERT_EQ(hosted.Host().Initialize(48000, 512), MvPlatform::kRTASNoError);
    // Kept to compare addresses later: the same object after the rate change means that the
    // controls were not rebuilt.
    const MvPlatform::CPluginControl* control = hosted.Process().GetControl(2);
    const std::size_t initializations = CFakeFilter::s_Initializations.size();

    // The rate is the one already set, so the core is left alone.
    EXPECT_EQ(hosted.Host().SetSampleRate(48000), MvPlatform::kRTASNoError);
    EXPECT_EQ(CFakeFilter::s_Initializations.size(), initializations);

    EXPECT_EQ(hosted.Host().SetSampleRate(96000), MvPlatform::kRTASNoError);
    ASSERT_EQ(CFakeFilter::s_Initializations.size(), initializations + 1);
    EXPECT_EQ(LastInitialization().sampleRate, 96000.0);
    // This path passes -1 for the block size and the channel counts, where Initialize passed 512,
    // 2 and 2.
    ExpectSetup(LastInitialization().setup, false, -1, 1, -1, -1, -1);
    EXPECT_EQ(hosted.Process().GetSampleRate(), 96000);
    EXPECT_EQ(hosted.Process().GetControl(2), control);
}

TEST_F(RTASEffectProcessTest, FindsTheConfigurationOfTheHostStem)
{
    {
        // The default filter offers no configuration for the search to match, so the answer is -1
        // even for plain stereo.
        UseFilter(FakeFilterShape());
        CHostedProcess hosted;
        EXPECT_EQ(hosted.Process().FindIOConfiguration(), -1);
    }

    FakeFilterShape shape;
    // The order matters, because the result is an index into this list.
    const CIOConfiguration alternatives[] = {CIOConfiguration(2, 2), CIOConfiguration(1, 1),
                                             CIOConfiguration(1, 2)};
    shape.processInfo = CProcessInfo(3, alternatives, -1);
    UseFilter(shape);
    // Stem format 0 is mono and 1 is stereo. The pair {0, 1} therefore means one input and two
    // outputs, which is entry 2; {6, 6} matches none of the three.
    const struct
    {
        int32_t inputFormat;
        int32_t outputFormat;
        int32_t index;
    } cases[] = {{1, 1, 0}, {0, 0, 1}, {0, 1, 2}, {6, 6, -1}};
    for (const auto& entry : cases)
    {
        // The stem formats are given at construction, so each case needs a process of its own.
        CHostedProcess hosted(entry.inputFormat, entry.outputFormat);
        EXPECT_EQ(hosted.Process().FindIOConfiguration(), entry.index);
        ASSERT_EQ(hosted.Host().Initialize(44100, 256), MvPlatform::kRTASNoError);
        // The index found must also arrive at the filter, including the -1 of the case without a
        // match.
        EXPECT_EQ(LastInitialization().setup.ioConfigurationIndex, entry.index);
    }
}

TEST_F(RTASEffectProcessTest, CountsTheFirstTwoInputBussesAndAllOutputBusses)
{
    FakeFilterShape shape;
    const CBusInfo inputs[] = {CBusInfo("Main", 0, 2), CBusInfo("Side Chain", 0, 2), CBusInfo("Extra", 0, 2)};
    const CBusInfo outputs[] = {CBusInfo("Main", 0, 2), CBusInfo("Aux 1", 0, 2), CBusInfo("Aux 2", 0, 1)};
    // Three input busses and three output busses. The first two inputs count, 2 + 2 = 4, and
    // "Extra" is left out; all outputs count, 2 + 2 + 1 = 5.
    const CIOConfiguration configuration(3, 3, inputs, outputs, "Busses");
    shape.processInfo = CProcessInfo(1, &configuration, -1);
    UseFilter(shape);
    CHostedProcess hosted;
    ASSERT_EQ(hosted.Host().Initialize(48000, 512), MvPlatform::kRTASNoError);
    EXPECT_EQ(LastInitialization().setup.ioConfigurationIndex, 0);
    EXPECT_EQ(LastInitialization().setup.inputsCount, 4);
    EXPECT_EQ(LastInitialization().setup.outputsCount, 5);
    // The second input bus is what makes the side-chain exist.
    EXPECT_TRUE(hosted.Process().HasSideChain());
    EXPECT_EQ(hosted.Process().GetHostOutputs(), 5);

    // Every bus after the first is an auxiliary output stem; one as wide as the first takes the type's
    // output format.
    const std::vector<MvPlatform::CAOSInfo>& stems = hosted.Process().GetAuxOutputStems();
    ASSERT_EQ(stems.size(), 2u);
    // Channels count from 1 across all outputs: the main bus takes 1 and 2, "Aux 1" 3 and 4, and
    // "Aux 2" the single channel 5. Two channels give the stereo format 1, one channel the mono
    // format 0.
    EXPECT_EQ(stems[0].GetStemFormat(), 1);
    EXPECT_EQ(stems[0].GetFirstChannel(), 3);
    EXPECT_EQ(stems[0].GetName(), "Aux 1");
    EXPECT_EQ(stems[1].GetStemFormat(), 0);
    EXPECT_EQ(stems[1].GetFirstChannel(), 5);
}

TEST_F(RTASEffectProcessTest, ReportsTheBypassManagersLatency)
{
    FakeFilterShape shape;
    shape.latency = 64;
    UseFilter(shape);
    CHostedProcess hosted;
    ASSERT_EQ(hosted.Host().Initialize(48000, 512), MvPlatform::kRTASNoError);
    // Starts at a value that is no latency, so a call that reported success without writing would
    // be noticed.
    int32_t latency = -1;
    EXPECT_EQ(hosted.Process().GetLatency(&latency), 0);
    EXPECT_EQ(latency, 64);
    // A null pointer is answered with an error code instead of a write.
    EXPECT_NE(hosted.Process().GetLatency(nullptr), 0);
}

// Copies the table into a vector, which is empty if there is no table. The length comes from the
// table itself: three header values, as many entries as the third one states, and two closing
// values. With a third value of 32 that is 3 + 32 + 2 = 37.
std::vector<int16_t> PageTable(CRTASEffectProcess& process)
{
    const int16_t* table = process.GetControlPageTable(MvPlatform::kControlPageTableCode);
    if (table == nullptr)
    {
        return {};
    }
    return std::vector<int16_t>(table, table + 3 + table[2] + 2);
}

TEST_F(RTASEffectProcessTest, BuildsTheControlPageTableOnce)
{
    // The phaser: "Bypass" and nine parameters.
    {
        CHostedProcess hosted;
        // No controls exist before Initialize, and so no table either.
        EXPECT_EQ(PageTable(hosted.Process()), std::vector<int16_t>{});
        ASSERT_EQ(hosted.Host().Initialize(48000, 512), MvPlatform::kRTASNoError);
        ASSERT_EQ(hosted.Process().GetNumControls(), 10);
        // The header gives 16 entries per page, 2 pages and 32 entries in all. A page carries at
        // most eight controls in its first half; the rest stays zero.
        std::vector<int16_t> expected{16, 2, 32, 1, 2, 3, 4, 5, 6, 7, 8};
        // Pads the first page to its end, so that control 9 begins the second.
        expected.resize(3 + 16, 0);
        expected.push_back(9);
        expected.push_back(10);
        expected.resize(3 + 32 + 2, 0);
        EXPECT_EQ(PageTable(hosted.Process()), expected);
        // Compares the pointers: the second request must return the same table, not a new one.
        EXPECT_EQ(hosted.Process().GetControlPageTable(MvPlatform::kControlPageTableCode),
                  hosted.Process().GetControlPageTable(MvPlatform::kControlPageTableCode));
        EXPECT_EQ(hosted.Process().GetControlPageTable(FourCharCode("XXXX")), nullptr);
    }

    // Fourteen parameters and two outputs: 17 controls on three pages.
    FakeFilterShape shape;
    shape.params = 14;
    shape.outputParams = 2;
    UseFilter(shape);
    CHostedProcess hosted;
    ASSERT_EQ(hosted.Host().Initialize(48000, 512), MvPlatform::kRTASNoError);
    std::vector<int16_t> expected{16, 3, 48};
    for (int16_t control = 1; control <= 16; ++control)
    {
        expected.push_back(control);
        // Eight controls fill the used half of a page, and eight zeros complete it. After control
        // 16 the table holds 3 + 2 * 16 = 35 values.
        if (control % 8 == 0)
        {
            expected.resize(expected.size() + 8, 0);
        }
    }
    expected.push_back(17);
    // Control 17 stands alone on the third page; the total is 3 + 48 + 2 = 53.
    expected.resize(53, 0);
    EXPECT_EQ(PageTable(hosted.Process()), expected);
}

TEST_F(RTASEffectProcessTest, RoutesHostControlChangesToBypassAndAdapters)
{
    FakeFilterShape shape;
    shape.outputParams = 1;
    UseFilter(shape);
    CHostedProcess hosted;
    ASSERT_EQ(hosted.Host().Initialize(48000, 512), MvPlatform::kRTASNoError);
    CRTASEffectProcess& process = hosted.Process();

    bool bypassed = false;
    const struct
    {
        int32_t value;
        bool bypassed;
    } bypassCases[] = {{1, true}, {0, false}, {INT32_MAX, true}, {-1, false}, {INT32_MIN, false}};
    // Only values above zero switch the bypass on; zero and negative values, down to INT32_MIN,
    // switch it off.
    for (const auto& entry : bypassCases)
    {
        EXPECT_EQ(hosted.Host().SetControlValue(1, entry.value), MvPlatform::kRTASNoError);
        hosted.Host().GetMasterBypass(&bypassed);
        EXPECT_EQ(bypassed, entry.bypassed) << entry.value;
    }
    // The last case above was INT32_MIN, so the adapter has to follow back to off as well.
    EXPECT_DOUBLE_EQ(process.GetInputAdapters().GetAdapter(0).GetValue(), 0.0);

    // Mapped through each parameter's CC setting, which the process-wide default settings fill.
    CRTASParamAdapter& input = process.GetInputAdapters().GetAdapter(2);
    CRTASParamAdapter& output = process.GetOutputAdapters().GetAdapter(0);
    hosted.Host().SetControlValue(3, INT32_MAX);
    EXPECT_DOUBLE_EQ(input.GetValue(), input.HostToValue(INT32_MAX));
    // Guards the check before it: if the top of the range were the default, a change that never
    // arrived would pass unseen.
    EXPECT_NE(input.GetValue(), input.GetInfo().GetDefault());
    EXPECT_EQ(hosted.ControlValue(3), INT32_MAX);
    // Control 5 is the output, after "Bypass" and three parameters; a value from the host is
    // routed to it in the same way.
    hosted.Host().SetControlValue(5, INT32_MIN);
    const double outputValue = output.HostToValue(INT32_MIN);
    EXPECT_DOUBLE_EQ(output.GetValue(), outputValue);

    // Numbers outside 1 .. N + M reach no adapter.
    process.UpdateControlValue(0, INT32_MAX);
    // With four input adapters and one output the valid numbers are 1 to 5, so 0 and 6 are the
    // nearest ones outside. These calls go to the process directly.
    process.UpdateControlValue(6, INT32_MAX);
    EXPECT_DOUBLE_EQ(output.GetValue(), outputValue);
    EXPECT_DOUBLE_EQ(process.GetInputAdapters().GetAdapter(1).GetValue(),
                     process.GetInputAdapters().GetAdapter(1).GetInfo().GetDefault());
    // The host's own changes are never echoed into its automation log.
    EXPECT_EQ(hosted.Host().GetAutomationLogSize(), 0);
}

TEST_F(RTASEffectProcessTest, ThePhasersControlsShowTheirValues)
{
    CHostedProcess hosted;
    ASSERT_EQ(hosted.Host().Initialize(48000, 512), MvPlatform::kRTASNoError);
    char text[32] = {};
    // The limit of 31 leaves the last byte of the zeroed buffer for the terminator.
    hosted.Host().GetControlValueText(2, hosted.ControlValue(2), text, 31);
    EXPECT_EQ(hosted.ControlName(2), "Gain");
    EXPECT_STREQ(text, "+0.0 dB");
    int32_t tenDecibels = 0;
    // Text to control value has to agree with the adapter's own mapping of 10.0, so both ways of
    // setting the gain end at the same host value.
    hosted.Host().GetControlValueFromText(2, "10", &tenDecibels);
    EXPECT_EQ(tenDecibels, hosted.Process().GetInputAdapters().GetAdapter(1).ValueToHost(10.0));
    // The phaser's last control: "Bypass" and nine parameters make ten.
    EXPECT_EQ(hosted.ControlName(10), "Spread");
}

TEST_F(RTASEffectProcessTest, TheFactoryAsksTheProduct)
{
    FakeProduct().canCreateInstance = false;
    // The refusal is made in the callback, which returns null; the host then reports a bad state
    // for the new instance.
    EXPECT_EQ(CreateEffectProcessCallback(), nullptr);
    CHostedProcess refused;
    EXPECT_EQ(refused.Result(), MvPlatform::kRTASBadState);

    // The product still refuses here, yet CreateEffectProcess makes a process, as it does not ask.
    // The caller owns the result, hence the unique_ptr.
    const std::unique_ptr<MvPlatform::CEffectProcess> process(CreateEffectProcess());
    EXPECT_NE(dynamic_cast<CRTASEffectProcess*>(process.get()), nullptr);
}

} // namespace
} // namespace MorvaneExt::RTASPlugin::Tests
