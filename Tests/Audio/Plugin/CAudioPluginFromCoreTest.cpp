/*
 * Builds an audio plug-in facade over a core whose timers are driven by hand and checks it from
 * the host's side: audio, bypass, parameters, MIDI, editor and shutdown. Each test body makes a
 * plug-in through the rig, pushes blocks of constant or noise audio through the processor, then
 * looks at the output buffers or at what a recording filter noted about each call. The core and
 * the recording filter append to one shared log, so the order of their destruction can be compared
 * as text. The phaser tests use a second, independently run phaser as the reference, which makes
 * equal set-up and equal block order on both sides a condition of the comparison.
 */
#include "Morvane/Audio/Plugin/CAudioPluginFromCore.h"

#include "PresetTestCore.h"
#include "RecordingGUI.h"

#include "Morvane/Audio/DSP/CAudioStream.h"
#include "Morvane/Audio/DSP/CFilterBypassManager.h"
#include "Morvane/Audio/DSP/CFilterProperties.h"
#include "Morvane/Audio/MIDI/CMIDIEvent.h"
#include "Morvane/Audio/MIDI/MIDIEventAccessors.h"
#include "Morvane/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "PluginsFilters/Phaser/CStereoPhaser.h"
#include "Support/AllocationCounter.h"
#include "Support/AudioPluginConformance.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestAudioStreams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using Audio::DSP::CProcessContext;
using Audio::DSP::CProcessSetup;
using Audio::DSP::IAudioStream;
using Audio::Plugin::CAudioPluginFromCore;

constexpr double kRate = 48000.0;
constexpr std::int32_t kBlock = 512;

// The phaser comparison passes false on both sides because it sets its parameters before Init; the
// other tests start from the defaults.
CProcessSetup BlockSetup(bool applyDefaults = true)
{
    CProcessSetup setup;
    setup.applyDefaults = applyDefaults;
    setup.maxBlockSize = kBlock;
    setup.variationSlots = 1;
    return setup;
}

// A core with the real state document, its timers on a hand-driven provider; it notes whether it was
// shut down before its destruction began.
class CFacadeCore : public Audio::Plugin::CAudioPluginInternalsBase
{
public:
    CFacadeCore(const Audio::Plugin::AudioPluginCreationInfo& info, IStaticSettings* settings,
                System::ITimerProvider* timers, std::vector<std::string>* log)
        : CAudioPluginInternalsBase(info, settings, timers), m_Log(log)
    {
    }
    ~CFacadeCore() override
    {
        // m_ShutDown can still be read here because the base part of the object is destroyed after
        // this body has run.
        m_Log->push_back(m_ShutDown ? "core deleted after shut-down" : "core deleted");
    }

    // Not owned. The log must outlive the core, since the destructor writes to it.
    std::vector<std::string>* m_Log;

    using CAudioPluginInternalsBase::m_OutputRefreshCommand;
};

// A filter of three parameters and one output parameter over a chosen channel layout. It writes
// output i as the constant i + 1 and records what each block gave it.
class CStreamFilter : public CDummyFilter
{
public:
    // What one call gave the filter. The streams are kept as addresses, not copies, so a test can
    // check identity, but it may look into them only while their owner is alive, and then sees
    // their present state rather than that of the call.
    struct Block
    {
        // True when the block came in through Process, false when it came through
        // ProcessWithoutInput.
        bool withInput;
        std::vector<const IAudioStream*> inputs;
        std::vector<const IAudioStream*> outputs;
        // Stays empty when the context carried no input changes. The index is the filter's own,
        // one less than the facade's item, because item 0 there is the bypass.
        std::vector<double> endParams;
    };

    CStreamFilter(int inputs, int outputs, std::vector<std::string>* log)
        : CDummyFilter(3, 0, 0, 0, 0), m_Info(inputs, outputs), m_Log(log)
    {
        // Pairs with index 0 of m_OutputValues; the two must be kept in step if outputs are added.
        m_OutputParams.m_Items.push_back(std::make_unique<DataModel::Objects::CParamInfo>(
            DataModel::Objects::Real, 0.0, 1.0, 0.0, "level", "", ""));
    }
    // Together with the core's entry this shows which of the two is destroyed first.
    ~CStreamFilter() override { m_Log->push_back("filter deleted"); }

    const Audio::DSP::IProcessInfo& GetProcessInfo() const override { return m_Info; }
    const Audio::DSP::IIOConfiguration& GetCurrentIOConfiguration() const override { return m_Info; }
    // Both entry points end in Record and differ only in the flag, which is how the silence tests
    // learn the path that the facade chose.
    void Process(const CProcessContext* context) override { Record(*context, true); }
    bool ProcessWithoutInput(const CProcessContext* context) override
    {
        Record(*context, false);
        return true;
    }
    const InfoVector<DataModel::Objects::IConstParamInfo>& GetOutputParamsInfo() const override
    {
        return m_OutputParams;
    }
    const Containers::IConstValueVector<double>& GetOutputParamsValues() const override
    {
        return m_OutputValues;
    }

    Audio::DSP::CProcessInfo m_Info;
    std::vector<std::string>* m_Log;
    CTestInfos<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo> m_OutputParams;
    Audio::DSP::CParamsValues m_OutputValues{1};
    // Grows by one per recorded block, so the indices skip blocks processed while m_Recording is
    // off.
    std::vector<Block> m_Blocks;

    // Off for blocks that must not allocate: the record itself would.
    bool m_Recording = true;

private:
    // The distinct constants reveal a swapped channel: with two outputs, the first holds 1.0 and
    // the second 2.0. A null output vector is accepted and writes nothing.
    static void WriteOutputs(const CProcessContext& context)
    {
        for (int index = 0; context.outputs != nullptr && index < context.outputs->GetCount(); ++index)
        {
            std::fill_n(context.outputs->GetItem(index).GetSamplesForWrite(), context.samplesCount,
                        static_cast<float>(index + 1));
        }
    }

    void Record(const CProcessContext& context, bool withInput)
    {
        // The outputs are written even when nothing is recorded, so the audio result does not
        // depend on the flag; returning here avoids growing any vector.
        if (!m_Recording)
        {
            WriteOutputs(context);
            return;
        }
        Block block{withInput, {}, {}, {}};
        for (int index = 0; context.inputs != nullptr && index < context.inputs->GetCount(); ++index)
        {
            block.inputs.push_back(&context.inputs->GetItem(index));
        }
        for (int index = 0; context.outputs != nullptr && index < context.outputs->GetCount(); ++index)
        {
            block.outputs.push_back(&context.outputs->GetItem(index));
        }
        WriteOutputs(context);
        if (context.inputChanges != nullptr)
        {
            const auto& params = context.inputChanges->GetEndValues().GetParams();
            for (int index = 0; index < params.GetCount(); ++index)
            {
                block.endParams.push_back(params.GetValue(index));
            }
        }
        m_Blocks.push_back(std::move(block));
    }
};

// A few constant channels of audio as a block's stream vector.
struct Channels : public Containers::IVector<IAudioStream>
{
    // A count of 0 gives a valid but empty vector, which is a different case from passing no
    // vector. Both the buffers and the streams sit behind unique_ptr, so their addresses stay the
    // same while the vectors grow, and the tests compare those addresses.
    Channels(int count, float value, std::int32_t samples = kBlock)
    {
        for (int index = 0; index < count; ++index)
        {
            m_Buffers.push_back(std::make_unique<CTestBuffer>(samples, value));
            m_Streams.push_back(std::make_unique<Audio::DSP::CAudioStream>(m_Buffers.back()->Stream()));
        }
    }
    int GetCount() const override { return static_cast<int>(m_Streams.size()); }
    const IAudioStream& GetItem(int index) const override { return *m_Streams[index]; }
    IAudioStream& GetItem(int index) override { return *m_Streams[index]; }

    // Tests fill and read the audio here, while the processor reaches the same samples through
    // m_Streams. Being declared first, the buffers are destroyed after the streams that refer to
    // them.
    std::vector<std::unique_ptr<CTestBuffer>> m_Buffers;
    std::vector<std::unique_ptr<Audio::DSP::CAudioStream>> m_Streams;
};

// A facade over a core whose preset folders are empty and whose timers tick by hand.
struct CFacadeRig
{
    // Takes over the filter and the editor: both go away with the plug-in, so callers pass them
    // with new and never delete them. Use it once per rig, because a second call would replace
    // m_Settings while the earlier core, which was given a raw pointer to it, still exists. The
    // processor is not initialised here.
    CAudioPluginFromCore& MakePlugin(Audio::DSP::IFilter* filter, Audio::Plugin::IPluginGUI* editor = nullptr)
    {
        m_Settings = std::make_unique<CPresetFolderSettings>(m_Presets.Path() + "/factory/",
                                                             m_Presets.Path() + "/user/");
        Audio::Plugin::AudioPluginCreationInfo info;
        info.filter = filter;
        info.editor = editor;
        m_Core = new CFacadeCore(info, m_Settings.get(), &m_Timers, &m_Log);
        // From here the facade owns the core, and m_Core is just a way to look inside it.
        m_Plugin = std::make_unique<CAudioPluginFromCore>(m_Core);
        return *m_Plugin;
    }

    // Also runs Init, so blocks can follow at once. The returned filter belongs to the plug-in and
    // must not be used after m_Plugin is reset.
    CStreamFilter& MakeStreamPlugin(int inputs, int outputs)
    {
        auto* filter = new CStreamFilter(inputs, outputs, &m_Log);
        MakePlugin(filter);
        m_Plugin->GetAudioProcessor().Init(kRate, BlockSetup());
        return *filter;
    }

    Audio::Plugin::IAudioProcessor& Processor() { return m_Plugin->GetAudioProcessor(); }

    // Null inputs or outputs reach the processor as null, which the silence cases rely on. The
    // samples may be fewer than the channels hold: a call with 64 uses the start of 512-sample
    // buffers.
    void Process(Channels* inputs, Channels* outputs, std::int32_t samples = kBlock,
                 const Containers::IConstVector<Audio::MIDI::IConstMIDIEvent>* midi = nullptr)
    {
        CProcessContext context;
        context.inputs = inputs != nullptr ? inputs : nullptr;
        context.outputs = outputs != nullptr ? outputs : nullptr;
        context.samplesCount = samples;
        context.midiInput = midi;
        Processor().Process(context);
    }

    // The order of these members matters. They are destroyed from the last to the first, so
    // m_Plugin takes the core and the filter down while the settings, the log and the timers they
    // point to still exist.
    TemporaryFolder m_Presets;
    CManualTimerProvider m_Timers;
    std::vector<std::string> m_Log;
    std::unique_ptr<CPresetFolderSettings> m_Settings;
    // Borrowed from m_Plugin and left dangling once that is reset.
    CFacadeCore* m_Core = nullptr;
    std::unique_ptr<CAudioPluginFromCore> m_Plugin;
};

// GoogleTest makes a new fixture for each test, so every test starts with an empty log and no
// plug-in.
class FacadeTest : public ::testing::Test, public CFacadeRig
{
};

// Deterministic noise in [-0.5, 0.5).
std::vector<float> Noise(std::size_t count, std::uint32_t seed)
{
    std::vector<float> values(count);
    for (float& value : values)
    {
        // Unsigned arithmetic wraps modulo 2^32 by definition, which keeps the sequence the same
        // on every platform.
        seed = seed * 1664525u + 1013904223u;
        // The shift leaves 24 bits, 0 to 16777215, which a float holds exactly. Division by 2^24
        // gives a value from 0 to just below 1, so the upper end 0.5 is never reached.
        value = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
    }
    return values;
}

TEST_F(FacadeTest, PhaserOutputIsBitIdenticalToTheFilterThroughABypassManager)
{
    auto& plugin = MakePlugin(new PluginsFilters::CStereoPhaser());
    auto& processor = plugin.GetAudioProcessor();
    const int count = processor.GetParameters().GetCount();
    // Away from the defaults, so that the parameters really travel to the filter.
    std::vector<double> values;
    // Starts at 1 because item 0 is the bypass, which is not a parameter of the filter.
    for (int index = 1; index < count; ++index)
    {
        const auto& info = processor.GetConstParameters().GetItem(index).GetInfo();
        // Each parameter gets its own place in its range: 35 % of the way for item 1, 40 % for
        // item 2. The fraction reaches 1.0 at item 14, so a filter with more parameters than that
        // would need a smaller step to stay in range.
        values.push_back(info.GetMin() + (info.GetMax() - info.GetMin()) * (0.3 + 0.05 * index));
        processor.SetParameter(index, values.back());
    }
    processor.Init(kRate, BlockSetup(false));

    PluginsFilters::CStereoPhaser reference;
    reference.Initialize(kRate, BlockSetup(false));
    // Declared after the reference filter it points to, so it is destroyed first.
    Audio::DSP::CFilterBypassManager bypass;
    bypass.Setup(&reference, kRate, kBlock);
    bypass.SetFadeTime(10.0);
    Audio::DSP::CFilterProperties properties;
    properties.Resize(reference);
    properties.SetToDefaults(reference);
    for (std::size_t index = 0; index < values.size(); ++index)
    {
        // Reads the values back from the facade instead of using the computed ones, so both
        // filters get the same number even if the parameter adjusted it when it was set. Reference
        // parameter 0 takes item 1, and so on.
        properties.GetParams().SetValue(
            static_cast<int>(index),
            processor.GetConstParameters().GetItem(static_cast<int>(index) + 1).GetValue());
    }
    properties.SetAllChanged();
    reference.SetInputValues(properties);
    properties.ReleaseValues();

    // Several blocks without a new Init, so that state carried over a block border is compared
    // too. The seeds run from 7 to 10 on the left and from 99 to 102 on the right, so no two
    // buffers share a seed.
    for (int block = 0; block < 4; ++block)
    {
        Channels input(2, 0.0f);
        const std::vector<float> left = Noise(kBlock, 7u + block);
        const std::vector<float> right = Noise(kBlock, 99u + block);
        std::copy(left.begin(), left.end(), input.m_Buffers[0]->Data());
        std::copy(right.begin(), right.end(), input.m_Buffers[1]->Data());
        Channels output(2, 0.0f);
        Channels expected(2, 0.0f);
        Process(&input, &output);

        // The reference reads the same input object after the facade has run, so the facade must
        // leave its input unchanged for the two to match.
        CProcessContext context;
        context.inputs = &input;
        context.outputs = &expected;
        context.samplesCount = kBlock;
        bypass.SetBypass(false);
        bypass.Process(context);
        for (int channel = 0; channel < 2; ++channel)
        {
            // Compares the bits, not the values: unlike a float comparison this tells 0.0 from
            // -0.0, and a difference in the last bit fails.
            ASSERT_EQ(std::memcmp(output.m_Buffers[channel]->Data(), expected.m_Buffers[channel]->Data(),
                                  kBlock * sizeof(float)),
                      0)
                << "block " << block << " channel " << channel;
        }
    }
}

TEST_F(FacadeTest, BypassCrossfadesOverTenMillisecondsThenPassesTheInput)
{
    auto& processor = MakePlugin(new PluginsFilters::CStereoPhaser()).GetAudioProcessor();
    processor.Init(kRate, BlockSetup());
    // The wet reference: a second facade that stays active.
    CFacadeRig other;
    auto& wetProcessor = other.MakePlugin(new PluginsFilters::CStereoPhaser()).GetAudioProcessor();
    wetProcessor.Init(kRate, BlockSetup());

    const std::vector<float> noise = Noise(3 * kBlock, 5u);
    std::vector<float> out;
    std::vector<float> wet;
    // Feeds one block of the noise to both channels and appends the left output to the result. A
    // sample's index in the result equals its index in the noise only if the blocks are run in
    // order from 0, which the checks below depend on.
    auto run = [&noise](Audio::Plugin::IAudioProcessor& target, int block, std::vector<float>& result)
    {
        Channels input(2, 0.0f);
        for (int channel = 0; channel < 2; ++channel)
        {
            std::copy_n(noise.begin() + block * kBlock, kBlock, input.m_Buffers[channel]->Data());
        }
        Channels output(2, 0.0f);
        CProcessContext context;
        context.inputs = &input;
        context.outputs = &output;
        context.samplesCount = kBlock;
        target.Process(context);
        result.insert(result.end(), output.m_Buffers[0]->Data(), output.m_Buffers[0]->Data() + kBlock);
    };
    run(processor, 0, out);
    run(wetProcessor, 0, wet);
    // Both facades must agree while active, or the second could not stand for the processed signal
    // during the fade.
    ASSERT_EQ(out, wet);

    CCountingCommand changed;
    processor.GetBypassChangedEvent()->Connect(&changed);
    // The bypass is already off, so setting it again must not raise the event; of the two calls
    // with true below, just the first counts.
    processor.SetBypass(false);
    EXPECT_EQ(changed.m_Count, 0);
    processor.SetBypass(true);
    processor.SetBypass(true);
    EXPECT_EQ(changed.m_Count, 1);
    EXPECT_TRUE(processor.GetBypass());
    EXPECT_EQ(processor.GetConstParameters().GetItem(0).GetValue(), 1.0);

    for (int block = 1; block < 3; ++block)
    {
        // Both facades go on receiving the same blocks, so the wet signal remains comparable while
        // the first one fades out.
        run(processor, block, out);
        run(wetProcessor, block, wet);
    }
    // Ten milliseconds at 48000 Hz are 480 samples. The fade starts with block 1 at sample 512 and
    // ends inside that block: 512 to 991 are mixed, and from 992 on the output is the input.
    const int fade = 480;
    for (int sample = kBlock; sample < 3 * kBlock; ++sample)
    {
        const float dry = noise[sample];
        const int step = sample - kBlock;
        if (step >= fade)
        {
            // Exact equality is intended: after the fade no trace of the processed signal or of a
            // gain may remain.
            ASSERT_EQ(out[sample], dry) << sample;
            continue;
        }
        // Linear from the processed towards the dry signal, within one sample's step.
        const double expected = wet[sample] + (dry - wet[sample]) * (step + 0.5) / fade;
        // The expected mix is taken at the middle of each step, 0.5/480 for the first sample and
        // 479.5/480 for the last. The tolerance of one step therefore accepts a ramp that counts
        // from 0 as well as one that counts from 1, and the small constant covers rounding where
        // dry and wet are nearly equal.
        ASSERT_NEAR(out[sample], expected, std::abs(dry - wet[sample]) / fade + 1e-6) << sample;
    }

    processor.SetBypass(false);
    EXPECT_EQ(changed.m_Count, 2);
    // Through the parameter, the bypass command follows item 0.
    processor.SetParameter(0, 1.0);
    EXPECT_TRUE(processor.GetBypass());
    EXPECT_EQ(changed.m_Count, 3);
    // The listener lives on the stack while the plug-in lives until the fixture is destroyed, so
    // it has to be disconnected before the body ends.
    processor.GetBypassChangedEvent()->DisconnectAll(&changed);
}

TEST_F(FacadeTest, ParametersOutOfRangeAreIgnoredAndOthersReachTheFilterAtTheNextBlock)
{
    CStreamFilter& filter = MakeStreamPlugin(2, 2);
    auto& processor = Processor();
    Channels input(2, 0.5f);
    Channels output(2, 0.0f);
    Process(&input, &output);

    const std::vector<double> before = ParameterValues(processor);
    processor.SetParameter(-1, 5.0);
    // The count itself is the first index past the end, the nearest invalid one above the range.
    processor.SetParameter(processor.GetParameters().GetCount(), 5.0);
    EXPECT_EQ(ParameterValues(processor), before);

    processor.SetParameter(2, 7.0);
    Process(&input, &output);
    ASSERT_EQ(filter.m_Blocks.size(), 2u);
    ASSERT_EQ(filter.m_Blocks[1].endParams.size(), 3u);
    // Item 2 of the facade is parameter 1 of the filter, after the bypass at item 0. Block 1 is
    // the one processed after the change.
    EXPECT_EQ(filter.m_Blocks[1].endParams[1], 7.0);
}

struct SilenceCase
{
    const char* name;
    int configuredInputs;
    // -1 stands for a context without an input vector, 0 for a vector with no streams in it.
    int contextInputs;
    float value;
    bool expectedWithInput;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const SilenceCase& test, std::ostream* out)
{
    *out << test.name;
}

class SilenceTest : public FacadeTest, public ::testing::WithParamInterface<SilenceCase>
{
};

TEST_P(SilenceTest, PicksTheProcessingPath)
{
    const SilenceCase& test = GetParam();
    CStreamFilter& filter = MakeStreamPlugin(test.configuredInputs, 2);
    Channels output(2, 0.0f);
    // The vector needs a valid count even in the -1 case, where it is built empty and then not
    // passed on.
    Channels input(test.contextInputs < 0 ? 0 : test.contextInputs, test.value);
    Process(test.contextInputs < 0 ? nullptr : &input, &output);
    ASSERT_EQ(filter.m_Blocks.size(), 1u);
    EXPECT_EQ(filter.m_Blocks[0].withInput, test.expectedWithInput);
}

// The limit is inclusive and applies to the magnitude: 1e-10 and -1e-10 count as silence, 2e-10
// does not. One sounding input out of two is enough for the normal path. A filter configured with
// no inputs takes the normal path even when the context has none, since there is nothing to be
// silent. The names become part of the test names, so they must be unique and contain only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(FacadeTest, SilenceTest,
                         ::testing::Values(SilenceCase{"NoInputs", 2, -1, 0.0f, false},
                                           SilenceCase{"EmptyInputs", 2, 0, 0.0f, false},
                                           SilenceCase{"AtTheThreshold", 2, 2, 1e-10f, false},
                                           SilenceCase{"NegativeAtTheThreshold", 2, 2, -1e-10f, false},
                                           SilenceCase{"AboveTheThreshold", 2, 2, 2e-10f, true},
                                           SilenceCase{"OneConnectedSounding", 2, 1, 0.25f, true},
                                           SilenceCase{"ExtraInputsIgnored", 1, 3, 0.0f, false},
                                           SilenceCase{"GeneratorWithoutInputs", 0, -1, 0.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FacadeTest, FewerInputsAreFedSilenceAndExtraOnesAreIgnored)
{
    CStreamFilter& filter = MakeStreamPlugin(2, 2);
    Channels one(1, 0.5f);
    Channels three(3, 0.5f);
    Channels output(2, 0.0f);
    Process(&one, &output, 64);
    Process(&three, &output, 64);

    ASSERT_EQ(filter.m_Blocks.size(), 2u);
    const auto& fewer = filter.m_Blocks[0];
    ASSERT_EQ(fewer.inputs.size(), 2u);
    // Connected streams are handed on by address, without a copy.
    EXPECT_EQ(fewer.inputs[0], one.m_Streams[0].get());
    // The substitute stream has the length of the block, 64, not the maximum of 512. It is read
    // after the second block, which works because both blocks have the same length.
    EXPECT_EQ(fewer.inputs[1]->GetSamplesCount(), 64);
    EXPECT_TRUE(fewer.inputs[1]->IsSilent());
    const auto& more = filter.m_Blocks[1];
    ASSERT_EQ(more.inputs.size(), 2u);
    EXPECT_EQ(more.inputs[0], three.m_Streams[0].get());
    EXPECT_EQ(more.inputs[1], three.m_Streams[1].get());
}

TEST_F(FacadeTest, UnconnectedOutputsGoToScratchStreamsWithoutAllocating)
{
    CStreamFilter& filter = MakeStreamPlugin(2, 2);
    // A set-up that names every output still leaves room for blocks that connect fewer.
    CProcessSetup setup = BlockSetup();
    setup.outputsCount = 2;
    // A second Init on a plug-in that is already initialised; it replaces the set-up that
    // MakeStreamPlugin made.
    Processor().Init(kRate, setup);
    Channels input(2, 0.5f);
    Channels one(1, 0.0f);
    Channels three(3, 9.0f);
    // An ordinary recorded block before the counted one, with the same connections.
    Process(&input, &one);

    // Must be off before the counter starts, as the record's own vectors would be counted as
    // allocations.
    filter.m_Recording = false;
    CAllocationCounter counter;
    if (CAllocationCounter::IsAvailable())
    {
        counter.Start();
    }
    Process(&input, &one);
    if (CAllocationCounter::IsAvailable())
    {
        EXPECT_EQ(counter.Stop(), 0);
    }
    filter.m_Recording = true;
    Process(&input, &three);

    // Three blocks were processed after the set-up, but the counted one left no record, so index 1
    // is the block with three outputs.
    ASSERT_EQ(filter.m_Blocks.size(), 2u);
    const auto& fewer = filter.m_Blocks[0];
    ASSERT_EQ(fewer.outputs.size(), 2u);
    EXPECT_EQ(fewer.outputs[0], one.m_Streams[0].get());
    EXPECT_NE(fewer.outputs[1], one.m_Streams[0].get());
    EXPECT_EQ(fewer.outputs[1]->GetSamplesCount(), kBlock);
    EXPECT_EQ(one.m_Buffers[0]->Values()[0], 1.0f);
    // The third output of the context is not the filter's and stays as it was.
    EXPECT_EQ(filter.m_Blocks[1].outputs.size(), 2u);
    EXPECT_EQ(three.m_Buffers[2]->Values()[0], 9.0f);
}

TEST_F(FacadeTest, MIDIControlChangesReachTheCoreAndForceTheLastMessage)
{
    MakeStreamPlugin(2, 2);
    // Item 1 is the filter's first parameter, so controller 7 is bound to that one.
    auto& setting = m_Core->GetMIDIController().GetInputCCSettings().GetItem(1);
    setting.SetMIDIEnabled(true);
    setting.SetType(0);
    setting.SetChannel(0);
    setting.SetNumber(7);
    CCountingCommand changed;
    m_Core->GetMIDIController().GetLastCCMessage().GetValueChangedEvent().Connect(&changed);

    Audio::MIDI::CMIDIEvent event;
    Audio::MIDI::SetMIDIEventType(event, Audio::MIDI::kMIDIControlChange);
    // The setting above has channel 0 and is expected to accept this event on channel 1.
    Audio::MIDI::SetMIDIEventChannel(event, 1);
    Audio::MIDI::SetMIDIControllerNumber(event, 7);
    Audio::MIDI::SetMIDIControllerValue(event, 127);
    CoreUtilities::TDynamicCollection<Audio::MIDI::CMIDIEvent, Audio::MIDI::IConstMIDIEvent,
                                      Containers::IConstVector<Audio::MIDI::IConstMIDIEvent>>
        events;
    events.GetVector().Resize(1, true);
    events.GetVector()[0] = event;

    Channels input(2, 0.5f);
    Channels output(2, 0.0f);
    Process(&input, &output, kBlock, &events);
    // The highest controller value, 127, is expected to put the parameter at 10.0.
    EXPECT_EQ(Processor().GetConstParameters().GetItem(1).GetValue(), 10.0);
    EXPECT_EQ(m_Core->GetMIDIController().GetLastCCMessage().GetValue(), 127);
    EXPECT_EQ(changed.m_Count, 1);
    // The same message again: nothing changed, but its listeners hear it.
    Process(&input, &output, kBlock, &events);
    EXPECT_EQ(changed.m_Count, 2);
    // The core outlives this body, so the listener on the stack must not stay connected.
    m_Core->GetMIDIController().GetLastCCMessage().GetValueChangedEvent().DisconnectAll(&changed);
}

TEST_F(FacadeTest, OutputRefreshCopiesTheFilterOutputsAndPresetsAreTheFactoryList)
{
    CStreamFilter& filter = MakeStreamPlugin(2, 2);
    const int outputIndex = Processor().GetParameters().GetCount() - 1;
    // Bypass, three filter parameters and one output parameter make five items, so the output is
    // the last one, at index 4.
    EXPECT_EQ(outputIndex, 4);
    filter.m_OutputValues.SetValue(0, 0.75);
    // Runs the refresh directly instead of ticking the timers, so the copy has been made when the
    // next line reads it.
    m_Core->m_OutputRefreshCommand.load()->Execute();
    EXPECT_EQ(Processor().GetConstParameters().GetItem(outputIndex).GetValue(), 0.75);

    // Compares addresses: the facade must return the core's own list, not a copy with equal
    // contents.
    EXPECT_EQ(&m_Plugin->GetPresets(), &m_Core->GetFactoryPresets());
    EXPECT_EQ(m_Plugin->GetPresetFileReader(), nullptr);
    EXPECT_EQ(m_Plugin->GetPresetFileWriter(), nullptr);
    EXPECT_EQ(m_Plugin->GetEditor(), nullptr);
}

TEST_F(FacadeTest, EditorFacePresentsTheCoresEditorObjectWhichOnlyTheCoreDeletes)
{
    int deletions = 0;
    auto* gui = new CRecordingGUI(&deletions);
    auto& plugin = MakePlugin(new CStreamFilter(2, 2, &m_Log), gui);
    Audio::Plugin::IPluginEditor* editor = plugin.GetEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetSize().GetWidth(), 320);
    // The same event object must come through the facade, so that listeners connected there hear
    // the editor itself.
    EXPECT_EQ(&editor->GetSizeChangedEvent(), &gui->m_SizeChanged);
    // Reset here rather than left to the fixture, because the counter that the editor was given is
    // a local variable and would be gone by then. Exactly one deletion also rules out that both
    // the facade and the core delete the editor.
    m_Plugin.reset();
    EXPECT_EQ(deletions, 1);
}

TEST_F(FacadeTest, DestructionShutsTheCoreDownAndDeletesIt)
{
    MakeStreamPlugin(2, 2);
    m_Plugin.reset();
    // The filter's entry comes before the core's, so the filter has to go before the core's
    // destructor body runs; if it were left to the base class destructor, the two entries would be
    // the other way round.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"filter deleted", "core deleted after shut-down"}));
}

TEST_F(FacadeTest, PhaserFacadeConformsToTheHostedPluginContract)
{
    // The plug-in is handed over without a call to Init; the check gets the rate and the block
    // size along with it.
    CheckAudioPluginConformance(MakePlugin(new PluginsFilters::CStereoPhaser()), kRate, kBlock);
}

} // namespace
} // namespace Morvane::Tests
