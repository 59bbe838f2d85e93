/*
 * Renders short files through the fake stereo gain plug-in and compares the result with the input
 * sample by sample. A typical test writes its input into a temporary folder, runs the render
 * command in process and reads the output back. Because the input is a ramp, a wrong gain or a
 * shift in time shows at single samples. The timing checks rest on blocks of 512 samples at 48000
 * Hz, since parameter changes take effect at block starts.
 */
#include "Platform/RTASHost/HostAudio.h"
#include "Platform/RTASHost/HostCommands.h"

#include "Support/TemporaryFolder.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

using namespace MvPlatform;

namespace
{

// GoogleTest builds a new fixture for each test, so the folder is shared by the runs within one
// test but not between tests.
class RTASHostRenderTest : public ::testing::Test
{
protected:
    struct SRun
    {
        int status;
        std::string out;
        std::string err;
    };

    // Runs render on the stereo fake with the arguments, the input and the output in the test's folder.
    SRun Render(std::vector<std::string> arguments, const std::string& input = "in.wav")
    {
        // The fixed options go in front and the input file last. An empty input name leaves the
        // file out, and the command then renders its test signal.
        arguments.insert(arguments.begin(), {"--plugin", MV_FAKE_GAIN_STEREO, "-o", folder / "out.wav"});
        if (!input.empty())
            arguments.push_back(folder / input);
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunRender(arguments, out, err);
        return SRun{status, out.str(), err.str()};
    }

    // A file of a ramp from -0.5 to 0.5 per channel, each channel offset a little.
    SHostAudio WriteInput(const std::string& name, int channels, int64_t frames = 48000,
                          double rate = 48000.0)
    {
        // With 1000 frames, channel 0 climbs from -0.5 in steps of 0.001 to 0.499 and channel 1
        // lies 0.01 higher, so swapped channels would be noticed.
        SHostAudio audio;
        audio.sampleRate = rate;
        audio.channels.assign(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames)));
        for (int channel = 0; channel < channels; ++channel)
            for (int64_t i = 0; i < frames; ++i)
                audio.channels[static_cast<size_t>(channel)][static_cast<size_t>(i)] =
                    static_cast<float>(-0.5 + static_cast<double>(i) / static_cast<double>(frames)) +
                    0.01f * channel;
        int64_t clipped = 0;
        std::string reason;
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value;
        // a failed write marks the test as failed but lets it go on.
        EXPECT_TRUE(WriteAudioFile(folder / name, audio, clipped, reason)) << reason;
        return audio;
    }

    SHostAudio ReadOutput(const std::string& name = "out.wav")
    {
        SHostAudio audio;
        std::string reason;
        EXPECT_TRUE(ReadAudioFile(folder / name, audio, reason)) << reason;
        return audio;
    }

    bool OutputExists() { return std::filesystem::exists(folder / "out.wav"); }

    Morvane::Tests::TemporaryFolder folder;
};

// True when every output sample equals the input sample times the factor, from sample first on.
::testing::AssertionResult Scaled(const SHostAudio& input, const SHostAudio& output, float factor,
                                  int64_t first = 0, int64_t last = -1)
{
    // The shape is compared first because the loops index the output by the input's sizes. The
    // range is half open, and a negative last stands for the end of the file.
    if (output.channels.size() != input.channels.size() || output.GetFrames() != input.GetFrames())
        return ::testing::AssertionFailure() << "shape differs";
    const int64_t end = last < 0 ? input.GetFrames() : last;
    // The comparison is exact, so both the gain factor and the trip through the file have to hold
    // to the last bit.
    for (size_t channel = 0; channel < input.channels.size(); ++channel)
        for (int64_t i = first; i < end; ++i)
            if (output.channels[channel][static_cast<size_t>(i)] !=
                input.channels[channel][static_cast<size_t>(i)] * factor)
                return ::testing::AssertionFailure() << "channel " << channel << " sample " << i;
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(RTASHostRenderTest, RendersAFileBlockByBlockAndReportsWhatItDid)
{
    // 1000 frames in blocks of 300 make 300 + 300 + 300 + 100, hence the 4 blocks reported. The
    // short last block must not lengthen the output, which Scaled checks by the frame count.
    const SHostAudio input = WriteInput("in.wav", 2, 1000, 44100.0);
    const SRun run = Render({"--block", "300"});
    ASSERT_EQ(run.status, 0) << run.err;
    const SHostAudio output = ReadOutput();
    EXPECT_EQ(output.sampleRate, 44100.0);
    EXPECT_TRUE(Scaled(input, output, 1.0f));
    for (const char* line :
         {"input: ", "output: ", "sample rate: 44100 Hz\n", "channels: 2 in, 2 out\n", "block size: 300\n",
          "blocks: 4\n", "channel 1: peak ", "channel 2: peak ", "real-time factor: "})
        EXPECT_NE(run.out.find(line), std::string::npos) << line;
}

TEST_F(RTASHostRenderTest, SetsParametersByValueOrTextAndWarnsOutsideTheRange)
{
    const SHostAudio input = WriteInput("in.wav", 2);
    // 30 is brought down to the limit of 20 dB, a factor of 10, and the inverted polarity makes it
    // -10. The first sample turns from -0.5 into 5.0, so the WAV file has to keep values beyond
    // full scale.
    SRun run = Render({"--set", "Gain=30", "--set", "Polarity=Inverted"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "warning: Gain=30 is outside -20..20 dB; using 20\n");
    EXPECT_TRUE(Scaled(input, ReadOutput(), -10.0f));

    // With bypass on, the gain of -6 dB has no effect and the input comes through unchanged.
    run = Render({"--set", "Gain=-6", "--set", "Bypass=On"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Scaled(input, ReadOutput(), 1.0f));
}

TEST_F(RTASHostRenderTest, AMonoFileFeedsEveryInput)
{
    // The one channel goes to both inputs at full level and is not split between them.
    const SHostAudio mono = WriteInput("in.wav", 1, 2000);
    ASSERT_EQ(Render({}).status, 0);
    const SHostAudio output = ReadOutput();
    ASSERT_EQ(output.channels.size(), 2u);
    EXPECT_EQ(output.channels[0], mono.channels[0]);
    EXPECT_EQ(output.channels[1], mono.channels[0]);
}

TEST_F(RTASHostRenderTest, BypassSwitchesAtTheFirstBlockStartingAtOrAfterItsTime)
{
    const SHostAudio input = WriteInput("in.wav", 2);
    // The gain is 20 dB throughout, so bypass alone decides between factor 1 and factor 10.
    const SRun run = Render({"--set", "Gain=20", "--bypass", "0:on,0.5:off"});
    ASSERT_EQ(run.status, 0) << run.err;
    const SHostAudio output = ReadOutput();
    // 0.5 s is sample 24000, inside the block from 23552; the next block starts at 24064.
    EXPECT_TRUE(Scaled(input, output, 1.0f, 0, 24064));
    EXPECT_TRUE(Scaled(input, output, 10.0f, 24064));
}

TEST_F(RTASHostRenderTest, AutomationMovesTheParameterAtBlockStarts)
{
    const SHostAudio input = WriteInput("in.wav", 2);
    // Between 0.5 s and 0.75 s the gain falls from 20 dB to 0 dB. Sample 30208 is 59 * 512, about
    // 0.629 s, where a straight line in dB gives roughly 9.65 dB, a factor near 3. The bounds of
    // 1.5 and 9 only ask for a value clearly between the two ends.
    ASSERT_EQ(Render({"--automate", "Gain=0:20,0.5:20,0.75:0"}).status, 0);
    const SHostAudio output = ReadOutput();
    EXPECT_TRUE(Scaled(input, output, 10.0f, 0, 24064)); // held at the first points
    // 0.75 s is sample 36000, inside the block from 35840, so 36352 is the first block start past
    // the last point.
    EXPECT_TRUE(Scaled(input, output, 1.0f, 36352));     // the first block after 0.75 s
    const size_t between = 30208;                        // a block start at about 0.63 s
    const float ratio = output.channels[0][between] / input.channels[0][between];
    EXPECT_GT(ratio, 1.5f);
    EXPECT_LT(ratio, 9.0f);
}

TEST_F(RTASHostRenderTest, ControlChangesReachTheInputNodeFromTheirTimeOn)
{
    const SHostAudio input = WriteInput("in.wav", 2);
    // 0.25 s is sample 12000, inside the block from 11776 to 12287. A bypass switch waits for the
    // next block, but this message goes in with the block that contains it, so the change shows
    // 224 samples early.
    ASSERT_EQ(Render({"--cc", "0.25:1:7:127"}).status, 0);
    const SHostAudio output = ReadOutput();
    // The fake applies a block's MIDI to the whole block: the change shows from the block holding it.
    EXPECT_TRUE(Scaled(input, output, 1.0f, 0, 11776));
    EXPECT_TRUE(Scaled(input, output, 10.0f, 11776));
}

TEST_F(RTASHostRenderTest, SavedStateRestoresTheSettingsInAFreshRun)
{
    WriteInput("in.wav", 2);
    const std::string state = folder / "state.chunk";
    ASSERT_EQ(Render({"--set", "Gain=-7.5", "--set", "Polarity=Inverted", "--save-state", state}).status, 0);
    // Read before the next run, which writes the same out.wav.
    const SHostAudio saved = ReadOutput();
    // No --set is given here, so the matching samples have to come from the loaded state.
    const SRun run = Render({"--load-state", state});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadOutput().channels, saved.channels);
}

TEST_F(RTASHostRenderTest, TheTestSignalIsTheSameOnEveryRun)
{
    const SHostAudio first = MakeTestSignal(2);
    EXPECT_EQ(first.sampleRate, 48000.0);
    // This is three seconds at 48000 Hz. The peak limits of -13 and -12 dB below put the loudest
    // sample between about 0.224 and 0.251.
    EXPECT_EQ(first.GetFrames(), 144000);
    EXPECT_EQ(MakeTestSignal(2).channels, first.channels);
    EXPECT_NE(first.channels[0], first.channels[1]); // each channel has its own noise
    EXPECT_LE(PeakDecibels(first.channels[0]), -12.0);
    EXPECT_GT(PeakDecibels(first.channels[0]), -13.0);

    const SRun run = Render({}, "");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("input: test signal\n"), std::string::npos);
    // At its default settings the fake passes audio through unchanged, so the output has to equal
    // the signal made here.
    EXPECT_EQ(ReadOutput().channels, first.channels);
}

TEST_F(RTASHostRenderTest, FlacOutputClipsAndCountsSamplesBeyondFullScale)
{
    WriteInput("in.wav", 2, 1000);
    std::ostringstream out;
    std::ostringstream err;
    // Render fixes the output name to out.wav, so the command is called directly to get the FLAC
    // ending.
    const std::vector<std::string> arguments = {"--plugin", MV_FAKE_GAIN_STEREO, "--set",          "Gain=20",
                                                "-o",       folder / "out.flac", folder / "in.wav"};
    ASSERT_EQ(RunRender(arguments, out, err), 0) << err.str();
    // |x| * 10 > 1 wherever |x| > 0.1: the ramp from -0.5 to 0.5 leaves about 800 of 1000 per channel.
    EXPECT_NE(out.str().find("clipped: "), std::string::npos);
    const SHostAudio output = ReadOutput("out.flac");
    EXPECT_EQ(output.GetFrames(), 1000);
    // The first sample is -0.5 * 10 = -5 and is held at -1. The tolerance leaves room for FLAC's
    // integer samples.
    EXPECT_NEAR(output.channels[0].front(), -1.0f, 1e-6);
}

TEST_F(RTASHostRenderTest, ErrorsNameTheCauseAndWriteNothing)
{
    // 48000 frames at 48000 Hz last exactly 1 s, the length that the time errors below quote.
    WriteInput("in.wav", 2);
    WriteInput("three.wav", 3, 100);
    folder.WriteFile("bad.chunk", std::string(20, 'x'));
    // A control change at 1 s is already refused, as the last sample lies just before it. The
    // texts nan, NaN and -inf dB are turned away as values, although common number parsers read
    // such words. The 20-byte chunk fails on its length alone.
    const struct
    {
        std::vector<std::string> arguments;
        std::string input;
        std::string error;
    } cases[] = {
        {{}, "missing.wav", "error: cannot read " + folder / "missing.wav" + ": no such file\n"},
        {{"--set", "Rat=3"},
         "in.wav",
         "error: unknown parameter 'Rat'; parameters: Bypass, Gain, Polarity, Spread\n"},
        {{"--set", "Polarity=Sideways"}, "in.wav", "error: 'Sideways' is not a value of Polarity\n"},
        {{"--set", "Gain=nan"}, "in.wav", "error: 'nan' is not a value of Gain\n"},
        {{"--set", "Gain=-inf dB"}, "in.wav", "error: '-inf dB' is not a value of Gain\n"},
        {{"--automate", "Gain=0:1,0.5:NaN"}, "in.wav", "error: 'NaN' is not a value of Gain\n"},
        {{"--automate", "Gain=0:1,1.5:2"},
         "in.wav",
         "error: --automate time 1.5 is beyond the end of the input (1 s)\n"},
        {{"--cc", "1:1:7:1"}, "in.wav", "error: --cc time 1 is beyond the end of the input (1 s)\n"},
        {{},
         "three.wav",
         "error: " + folder / "three.wav" + " has 3 channels; " + MV_FAKE_GAIN_STEREO + " takes 1 or 2\n"},
        {{"--load-state", folder / "bad.chunk"},
         "in.wav",
         "error: " + folder / "bad.chunk" + " is not a valid state chunk (shorter than 57 bytes)\n"},
    };
    for (const auto& c : cases)
    {
        const SRun run = Render(c.arguments, c.input);
        EXPECT_NE(run.status, 0) << c.error;
        EXPECT_EQ(run.err, c.error);
        // The cases share one folder, so an output left by an earlier case would fail the later
        // ones too.
        EXPECT_FALSE(OutputExists()) << c.error;
    }
}
