/*
 * Drives the action that captures the impulse response of a slot's plug-in into a numbered WAV
 * file, with fake plug-ins that journal the calls made to them. A test loads a plug-in into a slot
 * value, publishes it in the model with a sample rate and block size, connects an action and
 * executes it. The action works on a second instance, so in a first capture serial 1 is the
 * playing plug-in and serial 2 the copy. Results are read from the files in the documents folder,
 * from the journals and live count of the fakes, and from the shared capture counter. Publishing
 * has to come before connecting, because identifiers are looked up at connect time.
 */
#include "Morvane/Audio/PluginHost/CCapturePluginAsImpulseAction.h"
#include "Audio/PluginHost/CaptureTestSupport.h"
#include "Audio/PluginHost/TestPluginPropertyValue.h"
#include "Morvane/Audio/DSP/AudioFiles.h"
#include "Morvane/Audio/DSP/CAudioData.h"
#include "Morvane/Audio/PluginHost/detail/CaptureCounter.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtilsFileSystem.h"
#include "Support/FakeAudioInitConfigMetadata.h"
#include "Support/FakeAudioPlugin.h"
#include "Support/FakeMetadata.h"
#include "Support/NativeWorldTest.h"
#include "Support/TestAppModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

namespace fs = std::filesystem;
using Audio::PluginHost::CCapturePluginAsImpulseAction;
using Audio::PluginHost::CCapturePluginAsImpulseActionFactory;

CFakePluginSettings Plugin(std::int32_t channels, std::vector<float> gains, std::int32_t latency = 0,
                           float tailLevel = 0.0f)
{
    CFakePluginSettings settings;
    settings.inputs = channels;
    settings.outputs = channels;
    settings.gains = std::move(gains);
    settings.latency = latency;
    settings.tailLevel = tailLevel;
    return settings;
}

class CaptureImpulseTest : public CaptureDocumentsTest
{
protected:
    // The slot holds a copy of the value, sharing its plug-in; the model gets the rate and block size.
    void PublishSlot(const CTestPluginPropertyValue& value, double sampleRate = 44100.0,
                     double blockSize = 0.0, const Runtime::IClonableNamedObjectsFactory* metadata = nullptr)
    {
        m_Model.AddCustomProperty("slot", value, metadata);
        // The wide range lets the zero, negative and 1e8 rates of the failure cases be published
        // as they are.
        m_Model.AddParam("dsp.sample_rate", sampleRate, -1e9, 1e9);
        m_Model.AddParam("dsp.max_block_size", blockSize, -1e9, 1e9);
        m_Model.AddGlobal(m_Global);
    }

    // Only the slot's identifier is given, so the rate and block size come from the default
    // identifiers that PublishSlot fills.
    std::unique_ptr<AppEngine::ICustomAction> Connected(bool* connected = nullptr)
    {
        return MakeConnectedAction<CCapturePluginAsImpulseActionFactory>(
            m_Model, {{"plugin_property_id", "slot"}}, connected);
    }

    std::vector<std::string> Captures() const
    {
        std::vector<std::string> names;
        // With an error code, a folder that cannot be opened yields an empty list instead of an
        // exception.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(m_Documents, error))
        {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no defined order, so the names are sorted before a test compares
        // them with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The channels of a written file, each as its samples.
    static std::vector<std::vector<float>> Read(const std::string& path)
    {
        std::unique_ptr<Audio::DSP::CAudioData> data(Audio::DSP::LoadAudioFile(path.c_str(), 0.0));
        std::vector<std::vector<float>> channels;
        // No channels means that no file could be read, which the numbering test relies on when it
        // checks that file 4 is not empty.
        if (data == nullptr)
        {
            return channels;
        }
        for (int c = 0; c < data->GetStreams().GetCount(); ++c)
        {
            const Audio::DSP::IAudioStream& stream = data->GetStreams().GetItem(c);
            std::vector<float>& samples = channels.emplace_back();
            for (std::int64_t k = 0; k < data->GetSamplesCount(); ++k)
            {
                // Samples of one channel lie GetIncrement() apart: with an increment of 2, sample
                // 3 is at offset 6.
                samples.push_back(stream.GetSamples()[k * stream.GetIncrement()]);
            }
        }
        return channels;
    }

    CTestAppModel m_Model;
    CFakeMetadata m_Global;
};

struct ResponseCase
{
    const char* name;
    CFakePluginSettings settings;
    std::vector<std::vector<float>> channels;
};

// A latency of 3 and a gain of 0.25 give {0, 0, 0, 0.25}: the impulse comes after the latency and
// ends the response, as trailing silence is trimmed.
std::vector<float> DelayedImpulse(std::int32_t latency, float gain)
{
    std::vector<float> samples(static_cast<size_t>(latency), 0.0f);
    samples.push_back(gain);
    return samples;
}

TEST_F(CaptureImpulseTest, TheFileHoldsTheTrimmedResponseInAsFewChannelsAsDiffer)
{
    // Equal channels collapse into one, so unity stereo expects a single channel, while gains of 1
    // and 0.5 keep two. Leading silence from the latency stays in the file. The gains are powers
    // of two, so the samples can be compared exactly.
    const ResponseCase cases[] = {
        {"unity stereo", Plugin(2, {1.0f, 1.0f}), {{1.0f}}},
        {"different gains", Plugin(2, {1.0f, 0.5f}), {{1.0f}, {0.5f}}},
        {"latency 64", Plugin(1, {0.5f}, 64), {DelayedImpulse(64, 0.5f)}},
        {"stereo with latency", Plugin(2, {0.25f, 0.25f}, 3), {DelayedImpulse(3, 0.25f)}},
    };
    // Each case writes one file and moves the counter on by one, so case n is read back from file
    // n.
    int number = 1;
    for (const ResponseCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestPluginPropertyValue value;
        value.Load(c.settings);
        PublishSlot(value);
        // The action is a temporary that is destroyed at the end of this statement, so the file
        // has to be complete by then.
        Connected()->Execute();
        EXPECT_EQ(Read(File(number)), c.channels);
        ++number;
    }
}

// The pre-roll is a second (10 blocks here); silence before the latency has passed is the response
// still on its way, so it does not end the capture.
TEST_F(CaptureImpulseTest, ALatencyLongerThanThePreRollStillReachesTheFile)
{
    CTestPluginPropertyValue value;
    // At 1000 Hz in blocks of 100, the 1500 samples of latency are 15 silent blocks, five more
    // than the pre-roll, and the impulse is the first sample of the sixteenth.
    value.Load(Plugin(1, {0.5f}, 1500));
    PublishSlot(value, 1000.0, 100.0);
    Connected()->Execute();
    EXPECT_EQ(Read(File(1)), (std::vector<std::vector<float>>{DelayedImpulse(1500, 0.5f)}));
}

// A block size of 0 makes the capture run in blocks of 4096, so the size really used is kept apart
// in the last field.
struct LengthCase
{
    double sampleRate;
    double blockSize;
    std::int32_t latency;
    int preRollBlocks;
    int maxBlocks;
    std::int32_t block;
};

class CaptureLengthTest : public CaptureImpulseTest, public ::testing::WithParamInterface<LengthCase>
{
};

// A tail that never falls silent runs P silent pre-roll blocks, then stops after M captured blocks.
TEST_P(CaptureLengthTest, ANeverEndingTailStopsAfterThirtySecondsAndTheLatency)
{
    const LengthCase& c = GetParam();
    CTestPluginPropertyValue value;
    value.Load(Plugin(1, {1.0f}, c.latency, 1e-3f));
    PublishSlot(value, c.sampleRate, c.blockSize);
    Connected()->Execute();

    const CFakePluginJournal& playing = CFakeAudioPlugin::Journal(1);
    EXPECT_EQ(playing.processCalls, 0);
    // Loading the value made serial 1 and the capture made serial 2. The assertion also guards the
    // journal lookup below.
    ASSERT_EQ(CFakeAudioPlugin::LastSerial(), 2);
    const CFakePluginJournal& copy = CFakeAudioPlugin::Journal(2);
    // Pre-roll and capture go through the same copy, so its calls add up: 11 + 323 = 334 in the
    // first case and 10 + 301 = 311 in the second.
    EXPECT_EQ(copy.processCalls, c.preRollBlocks + c.maxBlocks);
    EXPECT_EQ(copy.starts, 1);
    EXPECT_EQ(copy.stops, 1);
    ASSERT_EQ(copy.inits.size(), 1u);
    EXPECT_EQ(copy.inits[0].first, c.sampleRate);
    EXPECT_TRUE(copy.inits[0].second.applyDefaults);
    // The copy is told the published block size, which is 0 in the first case, and not the 4096
    // that the capture then uses.
    EXPECT_EQ(copy.inits[0].second.maxBlockSize, static_cast<std::int32_t>(c.blockSize));
    // No connected-inputs parameter: the host's channels are unknown.
    EXPECT_EQ(copy.inits[0].second.inputsCount, -1);
    // The copy is gone once the capture ends, and the playing plug-in is the one left alive.
    EXPECT_EQ(CFakeAudioPlugin::s_Alive, 1);

    const auto channels = Read(File(1));
    ASSERT_EQ(channels.size(), 1u);
    // The tail leaves no silence to trim and the pre-roll is not written, so the file holds whole
    // blocks: 323 * 4096 = 1323008 samples, or 301 * 100 = 30100.
    EXPECT_EQ(channels[0].size(), static_cast<size_t>(c.maxBlocks) * static_cast<size_t>(c.block));
}

// Block counts round up. At 44100 Hz a second is 10.77 blocks of 4096, so 11, and thirty seconds
// are 1323000 samples or 322.998 blocks, so 323. At 1000 Hz the limit is 30000 + 50 samples of
// latency, or 300.5 blocks of 100, so 301.
INSTANTIATE_TEST_SUITE_P(Lengths, CaptureLengthTest,
                         ::testing::Values(LengthCase{44100.0, 0.0, 0, 11, 323, 4096},
                                           LengthCase{1000.0, 100.0, 50, 10, 301, 100}));

TEST_F(CaptureImpulseTest, TheCopyIsSetUpThroughTheSlotsMetadata)
{
    CTestPluginPropertyValue value;
    value.Load(Plugin(1, {1.0f}));
    Audio::DSP::AudioInitInfo adjusted;
    adjusted.sampleRate = 96000.0;
    adjusted.inputChannels = 1;
    const CAudioInitConfigMetadata metadata(adjusted);
    PublishSlot(value, 44100.0, 0.0, &metadata);
    m_Model.AddParam("dsp.connected_inputs_count", 2);
    Connected()->Execute();

    const CFakePluginJournal& copy = CFakeAudioPlugin::Journal(CFakeAudioPlugin::LastSerial());
    ASSERT_EQ(copy.inits.size(), 1u);
    // The copy starts with the rate the metadata answered, while the metadata itself was asked
    // with the host's 44100 Hz and two inputs.
    EXPECT_EQ(copy.inits[0].first, 96000.0);
    ASSERT_FALSE(metadata.Asked().empty());
    EXPECT_EQ(metadata.Asked().back().sampleRate, 44100.0);
    EXPECT_EQ(metadata.Asked().back().inputChannels, 2);
    EXPECT_EQ(Read(File(1)), (std::vector<std::vector<float>>{{1.0f}}));
}

TEST_F(CaptureImpulseTest, FilesAreNumberedFromTheCounterAndExistingOnesAreKept)
{
    CTestPluginPropertyValue value;
    value.Load(Plugin(1, {1.0f}));
    PublishSlot(value);
    const auto action = Connected();
    action->Execute();
    action->Execute();
    EXPECT_EQ(Captures(), (std::vector<std::string>{"IRCapture1.wav", "IRCapture2.wav"}));
    // The counter holds the next number to try, so after files 1 and 2 it stands at 3.
    EXPECT_EQ(Audio::PluginHost::detail::CaptureCounter(), 3);

    // A new process starts at 1 again, where a file of an earlier one is waiting.
    fs::remove(File(2));
    std::ofstream(File(3)) << "earlier";
    // The search now starts at 1, finds that file taken and uses 2, which was removed above. The
    // next capture starts at 3, passes over the earlier file, writes 4 and leaves the counter at
    // 5.
    Audio::PluginHost::detail::CaptureCounter() = 1;
    action->Execute();
    EXPECT_EQ(Captures(), (std::vector<std::string>{"IRCapture1.wav", "IRCapture2.wav", "IRCapture3.wav"}));
    std::ifstream earlier(File(3));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(earlier), {}), "earlier");
    EXPECT_EQ(Audio::PluginHost::detail::CaptureCounter(), 3);
    action->Execute();
    EXPECT_FALSE(Read(File(4)).empty());
    EXPECT_EQ(Audio::PluginHost::detail::CaptureCounter(), 5);
}

struct FailureCase
{
    // It also becomes part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::function<void(CTestPluginPropertyValue&)> prepare;
    double sampleRate;
};

class CaptureFailureTest : public CaptureImpulseTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(CaptureFailureTest, EndsWithoutAFileAndLeavesThePlayingInstanceAlone)
{
    const FailureCase& c = GetParam();
    CTestPluginPropertyValue value;
    c.prepare(value);
    PublishSlot(value, c.sampleRate);
    // An existing file 1 makes both mistakes visible: writing over it changes its text, and
    // writing beside it adds a name to the folder.
    std::ofstream(File(1)) << "kept";
    Connected()->Execute();

    EXPECT_EQ(Captures(), std::vector<std::string>{"IRCapture1.wav"});
    std::ifstream kept(File(1));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
    // A capture that fails uses up no number.
    EXPECT_EQ(Audio::PluginHost::detail::CaptureCounter(), 1);
    EXPECT_EQ(CFakeAudioPlugin::Journal(1).processCalls, 0);
    // The empty slot loads no plug-in at all, so the count may be 0 there. A copy left behind
    // would make it 2.
    EXPECT_LE(CFakeAudioPlugin::s_Alive, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, CaptureFailureTest,
    ::testing::Values(
        FailureCase{"EmptySlot", [](CTestPluginPropertyValue&) {}, 44100.0},
        FailureCase{"StateNotWritten",
                    [](CTestPluginPropertyValue& value)
                    {
                        // The failure is part of the plug-in's settings, so it has to be set
                        // before the load.
                        CFakePluginSettings settings = Plugin(1, {1.0f});
                        settings.failSerialize = true;
                        value.Load(settings);
                    },
                    44100.0},
        FailureCase{"ClassNotCreated",
                    [](CTestPluginPropertyValue& value)
                    {
                        value.Load(Plugin(1, {1.0f}));
                        // Changed after loading, so the playing instance exists and just the
                        // creation of its copy fails.
                        value.SetClassId(CTestPluginPropertyValue::kUnregisteredClassId);
                    },
                    44100.0},
        FailureCase{"CopyLoadsNoPlugin",
                    [](CTestPluginPropertyValue& value)
                    {
                        value.Load(Plugin(1, {1.0f}));
                        // Also set after loading, so that the copy is the one that gets no
                        // plug-in.
                        value.SetLoadable(false);
                    },
                    44100.0},
        FailureCase{"SilentPlugin", [](CTestPluginPropertyValue& value) { value.Load(Plugin(1, {0.0f})); },
                    44100.0},
        FailureCase{"ZeroSampleRate", [](CTestPluginPropertyValue& value) { value.Load(Plugin(1, {1.0f})); },
                    0.0},
        FailureCase{"NegativeSampleRate",
                    [](CTestPluginPropertyValue& value) { value.Load(Plugin(1, {1.0f})); }, -44100.0},
        // Thirty seconds at this rate would need 12 GB.
        FailureCase{"BuffersBeyondTheBudget",
                    [](CTestPluginPropertyValue& value) { value.Load(Plugin(1, {1.0f})); }, 1e8}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(CaptureImpulseTest, AnUnwritableDocumentsFolderKeepsTheCounter)
{
    fs::remove_all(m_Documents);
    // A plain file now stands where the folder was, so no path below it can be opened for writing.
    std::ofstream(m_Documents) << "not a folder";
    CTestPluginPropertyValue value;
    value.Load(Plugin(1, {1.0f}));
    PublishSlot(value);
    Connected()->Execute();
    EXPECT_EQ(Audio::PluginHost::detail::CaptureCounter(), 1);
    EXPECT_EQ(CFakeAudioPlugin::s_Alive, 1);
    fs::remove(m_Documents);
}

TEST_F(CaptureImpulseTest, TheFactoryReadsTheIdentifiersWithDefaults)
{
    struct Case
    {
        std::initializer_list<std::pair<const char*, const char*>> attributes;
        std::vector<std::string> asked;
    };
    // These are looked up after the three configurable identifiers in every case below, whatever
    // the attributes say.
    const std::vector<std::string> optional = {"dsp.connected_inputs_count", "dsp.connected_outputs_count",
                                               "dsp.input_busses_count", "dsp.output_busses_count", "global"};
    const auto asked = [&](std::vector<std::string> first)
    {
        first.insert(first.end(), optional.begin(), optional.end());
        return first;
    };
    // An attribute that is present but empty counts as absent, so the second case expects the same
    // defaults as the first.
    const Case cases[] = {
        {{{"plugin_property_id", "slot"}}, asked({"slot", "dsp.sample_rate", "dsp.max_block_size"})},
        {{{"plugin_property_id", "slot"}, {"sample_rate_param_id", ""}, {"max_block_size_param_id", ""}},
         asked({"slot", "dsp.sample_rate", "dsp.max_block_size"})},
        {{{"plugin_property_id", "p"},
          {"sample_rate_param_id", "my.rate"},
          {"max_block_size_param_id", "my.block"}},
         asked({"p", "my.rate", "my.block"})},
    };
    for (const Case& c : cases)
    {
        m_Model.m_Asked.clear();
        // Nothing is published here, so every lookup fails, and still each identifier is asked for
        // in order: a failed one does not end the binding.
        MakeConnectedAction<CCapturePluginAsImpulseActionFactory>(m_Model, c.attributes);
        EXPECT_EQ(m_Model.m_Asked, c.asked);
    }
}

TEST_F(CaptureImpulseTest, ConnectReportsEveryUnboundIdentifier)
{
    CTestPluginPropertyValue value;
    value.Load(Plugin(1, {1.0f}));
    m_Model.AddCustomProperty("slot", value);
    m_Model.AddString("dsp.sample_rate", "44100");
    m_Model.AddString("global", "not a preferences source");
    // Starts as true, so the check below shows that connecting really cleared it.
    bool connected = true;
    const auto action = Connected(&connected);
    EXPECT_FALSE(connected);
    EXPECT_EQ(m_Model.Messages(),
              (std::vector<std::string>{
                  "dsp.sample_rate: Unknown object identifier (wrong object type).",
                  "dsp.max_block_size: Unknown identifier (object does not exist).",
                  "dsp.connected_inputs_count: Unknown identifier (object does not exist).",
                  "dsp.connected_outputs_count: Unknown identifier (object does not exist).",
                  "dsp.input_busses_count: Unknown identifier (object does not exist).",
                  "dsp.output_busses_count: Unknown identifier (object does not exist).",
                  "global: Unknown object identifier (wrong object type).",
              }));
    // The slot itself was bound, but without a usable rate Execute makes no copy: the last serial
    // is still that of the loaded value.
    action->Execute();
    EXPECT_EQ(CFakeAudioPlugin::LastSerial(), 1);
    EXPECT_TRUE(Captures().empty());
}

TEST_F(CaptureImpulseTest, WithoutTheSlotPropertyOrAfterDisconnectNothingRuns)
{
    m_Model.AddParam("dsp.sample_rate", 44100.0, 0, 1e6);
    bool connected = true;
    const auto action = Connected(&connected);
    EXPECT_FALSE(connected);
    EXPECT_EQ(m_Model.Messages().front(), "slot: Unknown identifier (object does not exist).");
    action->Execute();

    CTestPluginPropertyValue value;
    value.Load(Plugin(1, {1.0f}));
    PublishSlot(value);
    // The same action can be connected again after a failed attempt. It succeeds although the
    // channel and bus count parameters do not exist: they are reported, but they are not required.
    ASSERT_TRUE(action->Connect(m_Model));
    action->Disconnect();
    action->Execute();
    EXPECT_EQ(CFakeAudioPlugin::LastSerial(), 1);
    EXPECT_TRUE(Captures().empty());
}

} // namespace
} // namespace Morvane::Tests
