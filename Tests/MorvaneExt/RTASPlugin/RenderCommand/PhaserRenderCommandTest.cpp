/*
 * Drives the rtas-host render command as a child process on generated audio and checks its exit
 * status, its messages and the files it leaves. Render builds the shell command in the fixture's
 * temporary folder and writes the same out.wav on each call, so a test must read one output before
 * it renders the next. Outputs are compared sample for sample with the input, with another render,
 * or with RunPhaserDirectly, which drives the filter in this process with the same block size. The
 * state tests save a chunk, edit its text from byte 56 on, rebuild it with WriteChunkFile, and
 * read the outcome from a chunk saved again.
 */
#include "PluginsFilters/Phaser/CStereoPhaser.h"

#include "Support/TemporaryFolder.h"
#include "Support/TestPaths.h"

#include "Morvane/Audio/DSP/AudioFiles.h"
#include "Morvane/Audio/DSP/CAudioStream.h"
#include "Morvane/Audio/DSP/CFilterBypassManager.h"
#include "Morvane/Audio/DSP/CFilterProperties.h"
#include "Morvane/Audio/DSP/CProcessSetup.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// rtas-host render as a user runs it, through the phaser deliverables, on small generated files: what
// the command writes compared with the phaser run directly, bypass, saved state and MIDI control
// through a chunk, and the errors a user meets.

namespace
{

// Planar channels at a rate.
struct SHostAudio
{
    double sampleRate = 0.0;
    std::vector<std::vector<float>> channels;

    // Takes the length from the first channel alone, so all channels must be equally long; without
    // channels it is 0.
    int64_t GetFrames() const { return channels.empty() ? 0 : static_cast<int64_t>(channels[0].size()); }
};

bool SaveAudio(const std::string& path, SHostAudio& audio)
{
    Morvane::Audio::DSP::CAudioData data;
    data.m_SampleRate = audio.sampleRate;
    data.m_SamplesCount = audio.GetFrames();
    // The channel list gets its size first, because SetChannel below fills it by index.
    data.m_Channels.SetCount(static_cast<int>(audio.channels.size()));
    for (size_t channel = 0; channel < audio.channels.size(); ++channel)
        data.SetChannel(static_cast<int>(channel), audio.channels[channel].data(),
                        static_cast<int32_t>(audio.GetFrames()), 0, 1, false);
    return Morvane::Audio::DSP::SaveWavFile(path.c_str(), data);
}

// On a failed load the result is false and audio keeps what it held; on success its old channels
// are replaced.
bool LoadAudio(const std::string& path, SHostAudio& audio)
{
    // LoadAudioFile hands over a raw pointer, and the unique_ptr frees it on each return path.
    std::unique_ptr<Morvane::Audio::DSP::CAudioData> data(
        Morvane::Audio::DSP::LoadAudioFile(path.c_str(), 0.0));
    if (data == nullptr)
        return false;
    audio.sampleRate = data->GetSampleRate();
    audio.channels.clear();
    const auto& streams = data->GetStreams();
    for (int channel = 0; channel < streams.GetCount(); ++channel)
    {
        const auto& stream = streams.GetItem(channel);
        // Copies sample i from position i * increment, so a stream with its samples spaced apart
        // also ends up as one contiguous vector. The index is widened to 64 bits before it is
        // multiplied.
        std::vector<float> samples(static_cast<size_t>(data->GetSamplesCount()));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = stream.GetSamples()[static_cast<int64_t>(i) * stream.GetIncrement()];
        audio.channels.push_back(std::move(samples));
    }
    return true;
}

using Morvane::Tests::ReadFile;

constexpr int32_t kRate = 48000;
// Used both for --block and for RunPhaserDirectly. The exact comparisons and the block numbers in
// the tests depend on the two being equal.
constexpr int32_t kBlock = 256;
// Half a second at kRate. 24000 / 256 = 93.75, so a render takes 94 blocks and the last one holds
// 24000 - 93 * 256 = 192 frames.
constexpr int64_t kFrames = 24000;

class PhaserRenderCommandTest : public ::testing::Test
{
protected:
    struct SRun
    {
        // The exit code of the command, or -1 if the shell that ran it did not exit normally.
        int status;
        std::string out;
        std::string err;
    };

    // Each test starts with a stereo in.wav in its folder and the same samples in m_Input for
    // comparison.
    PhaserRenderCommandTest() { m_Input = WriteInput("in.wav", 2); }

    // Runs the program with the plug-in, the block size, the output and the input in the test's folder.
    SRun Render(std::vector<std::string> arguments, const std::string& input = "in.wav",
                const char* plugIn = MV_PHASER_STEREO_LIBRARY)
    {
        // The fixed arguments go in front and the input file goes last, with the test's own
        // options between them. An empty input name leaves the file argument out.
        arguments.insert(arguments.begin(), {"render", "--plugin", plugIn, "--block", std::to_string(kBlock),
                                             "-o", m_Folder / "out.wav"});
        if (!input.empty())
            arguments.push_back(m_Folder / input);
        // The arguments are the test's own; each is quoted for the shell.
        std::string command = std::string("'") + MV_RTAS_HOST + "'";
        // Single quotes keep spaces and shell characters literal, but an argument must not contain
        // a single quote itself, since that would end the quoting.
        for (const std::string& argument : arguments)
            command += " '" + argument + "'";
        // The two streams go to separate files, so a test can check the whole error output without
        // the report mixed in. Both files are overwritten on each run.
        command += " > '" + (m_Folder / "stdout.txt") + "' 2> '" + (m_Folder / "stderr.txt") + "'";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not an exit code, so it has to be unpacked before a
        // test can compare it with 0.
        return SRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(m_Folder / "stdout.txt"),
                    ReadFile(m_Folder / "stderr.txt")};
    }

    // Half a second of a chirp with noise, each channel its own, well inside full scale.
    SHostAudio WriteInput(const std::string& name, int channels, double rate = kRate)
    {
        SHostAudio audio;
        audio.sampleRate = rate;
        audio.channels.assign(static_cast<size_t>(channels),
                              std::vector<float>(static_cast<size_t>(kFrames)));
        // A fixed seed gives the same file on each run. It is not reset between channels, so their
        // noise differs.
        uint32_t seed = 12345;
        for (int channel = 0; channel < channels; ++channel)
            for (int64_t i = 0; i < kFrames; ++i)
            {
                // The unsigned arithmetic wraps modulo 2^32 by definition, which keeps the
                // sequence the same on each platform.
                seed = seed * 1664525u + 1013904223u;
                const double t = static_cast<double>(i) / rate;
                // The shift leaves 24 bits, and dividing by 2^24 gives 0 up to just below 1, so
                // the noise lies in -0.5 to 0.5. With the factors below the peak stays within 0.4
                // + 0.05 = 0.45.
                const double noise = static_cast<double>(seed >> 8) / 16777216.0 - 0.5;
                // The phase grows with t squared, so the frequency is 200 + 1600 * t: 200 Hz at
                // the start and 1000 Hz after half a second. Adding the channel number shifts the
                // phase by one radian per channel.
                audio.channels[static_cast<size_t>(channel)][static_cast<size_t>(i)] = static_cast<float>(
                    0.4 * std::sin(2.0 * M_PI * (200.0 + 800.0 * t) * t + channel) + 0.1 * noise);
            }
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(SaveAudio(m_Folder / name, audio));
        return audio;
    }

    SHostAudio ReadOutput(const std::string& name = "out.wav")
    {
        SHostAudio audio;
        // A file that cannot be loaded fails the test here but still returns a signal without
        // channels, so callers that index channels must check the count first.
        EXPECT_TRUE(LoadAudio(m_Folder / name, audio));
        return audio;
    }

    // Writes a chunk file with the header of a saved one and the given state text.
    void WriteChunkFile(const std::string& path, const std::string& header, const std::string& text)
    {
        // Keeps the first 56 bytes of the saved chunk, then adds the new text and the null that
        // ends it.
        std::string bytes = header.substr(0, 56) + text + std::string(1, '\0');
        const int32_t size = static_cast<int32_t>(bytes.size());
        // The first four bytes hold the size of the whole chunk in native byte order, and an edit
        // changes the text's length. A text of 100 characters gives 56 + 100 + 1 = 157.
        std::memcpy(bytes.data(), &size, sizeof(size));
        std::ofstream(path, std::ios::binary) << bytes;
    }

    Morvane::Tests::TemporaryFolder m_Folder;
    SHostAudio m_Input;
};

// The stereo phaser at its defaults through a bypass manager, block by block, as the plug-in core sets
// both up.
SHostAudio RunPhaserDirectly(const SHostAudio& input)
{
    using namespace Morvane::Audio::DSP;
    PluginsFilters::CStereoPhaser phaser;
    CProcessSetup setup;
    setup.maxBlockSize = kBlock;
    setup.inputsCount = 2;
    setup.outputsCount = 2;
    // Initialize comes before the defaults are taken, because SetToDefaults reads them from the
    // phaser.
    phaser.Initialize(kRate, setup);
    CFilterProperties properties;
    properties.SetToDefaults(phaser);
    phaser.SetInputValues(properties);
    CFilterBypassManager bypass;
    bypass.Setup(&phaser, kRate, kBlock);
    // In milliseconds: 480 frames at 48 kHz, the crossfade length that the bypass tests allow for.
    bypass.SetFadeTime(10.0);

    // The copy only gives the output its rate, channels and length; the loop overwrites the
    // samples.
    SHostAudio output = input;
    for (int64_t start = 0; start < input.GetFrames(); start += kBlock)
    {
        // The last block is cut to the frames that remain, 192 for the test signal.
        const int32_t count = static_cast<int32_t>(std::min<int64_t>(kBlock, input.GetFrames() - start));
        // The const_cast is needed because the stream is built on a mutable pointer while the
        // input is const. Both channels are indexed directly, so the input must be stereo.
        CAudioStream in[2] = {
            CAudioStream(const_cast<float*>(input.channels[0].data()) + start, count, 0, 1, false),
            CAudioStream(const_cast<float*>(input.channels[1].data()) + start, count, 0, 1, false)};
        CAudioStream out[2] = {CAudioStream(output.channels[0].data() + start, count, 0, 1, false),
                               CAudioStream(output.channels[1].data() + start, count, 0, 1, false)};
        CAudioStreams inputs(2, in, false);
        CAudioStreams outputs(2, out, false);
        CProcessContext context;
        context.inputs = &inputs;
        context.outputs = &outputs;
        context.samplesCount = count;
        // Goes through the bypass manager although bypass is never switched on here, so that the
        // samples take the same path as in the plug-in. One phaser and one manager serve all
        // blocks, since their state carries over from block to block.
        bypass.Process(context);
    }
    return output;
}

// Compares the frames from first up to but not including last, where a negative last means the
// end. The match is exact, with no tolerance, and a NaN never equals itself. The range is not
// checked against the length, and the sample rate is not compared. Two signals without channels
// count as the same.
bool SameSamples(const SHostAudio& a, const SHostAudio& b, int64_t first = 0, int64_t last = -1)
{
    if (a.channels.size() != b.channels.size() || a.GetFrames() != b.GetFrames())
        return false;
    const int64_t end = last < 0 ? a.GetFrames() : last;
    for (size_t channel = 0; channel < a.channels.size(); ++channel)
        if (!std::equal(a.channels[channel].begin() + first, a.channels[channel].begin() + end,
                        b.channels[channel].begin() + first))
            return false;
    return true;
}

TEST_F(PhaserRenderCommandTest, AtTheDefaultsTheOutputIsThePhaserRunDirectly)
{
    const SRun run = Render({});
    ASSERT_EQ(0, run.status) << run.err;
    const SHostAudio output = ReadOutput();
    EXPECT_EQ(m_Input.sampleRate, output.sampleRate);
    // Channel count and length are settled first, so that a failure of the comparison below can
    // only mean different samples.
    ASSERT_EQ(2u, output.channels.size());
    ASSERT_EQ(kFrames, output.GetFrames());
    EXPECT_TRUE(SameSamples(RunPhaserDirectly(m_Input), output));
    EXPECT_NE(std::string::npos, run.out.find("blocks: 94")) << run.out;
}

TEST_F(PhaserRenderCommandTest, KeepsTheRateAndChannelsOfTheInput)
{
    // A rate and a channel count unlike those of in.wav, so a render that fell back to 48 kHz or
    // stereo would show.
    const SHostAudio mono = WriteInput("mono.wav", 1, 44100.0);
    const SRun run = Render({"--set", "Wet=100"}, "mono.wav", MV_PHASER_MONO_LIBRARY);
    ASSERT_EQ(0, run.status) << run.err;
    const SHostAudio output = ReadOutput();
    EXPECT_EQ(44100.0, output.sampleRate);
    EXPECT_EQ(1u, output.channels.size());
    EXPECT_EQ(kFrames, output.GetFrames());
    // Shows that the phaser ran: a plain copy of the input would pass the three checks above.
    EXPECT_FALSE(SameSamples(mono, output));
}

TEST_F(PhaserRenderCommandTest, BypassedTheOutputIsTheInputOnceTheCrossfadeIsOver)
{
    // Wet and Feedback are set so that the phaser would change the signal clearly if the bypass
    // did not work.
    const SRun run = Render({"--set", "Bypass=On", "--set", "Wet=100", "--set", "Feedback=50"});
    ASSERT_EQ(0, run.status) << run.err;
    // 10 ms at 48 kHz, rounded up to the block.
    EXPECT_TRUE(SameSamples(m_Input, ReadOutput(), 512));
}

TEST_F(PhaserRenderCommandTest, ASavedStateRendersTheSameInAFreshRun)
{
    const std::string chunk = m_Folder / "state.chunk";
    SRun run =
        Render({"--set", "Wet=80", "--set", "Stages=12", "--set", "Shape=Triangle", "--save-state", chunk});
    ASSERT_EQ(0, run.status) << run.err;
    // Read now, because the next render overwrites out.wav.
    const SHostAudio withSettings = ReadOutput();

    run = Render({"--load-state", chunk});
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_TRUE(SameSamples(withSettings, ReadOutput()));
    // Guards the comparison above: if --set were ignored, both renders would be the defaults and
    // match for no good reason.
    EXPECT_FALSE(SameSamples(RunPhaserDirectly(m_Input), withSettings));
}

TEST_F(PhaserRenderCommandTest, AControlChangeMovesAParameterThatAChunkPutUnderMIDIControl)
{
    const std::string saved = m_Folder / "saved.chunk";
    SRun run = Render({"--save-state", saved});
    ASSERT_EQ(0, run.status) << run.err;
    const SHostAudio plain = ReadOutput();

    // "Wet" (the fourth input, "Bypass" first) follows controller 7 on any channel over its whole range.
    const std::string bytes = ReadFile(saved);
    // Reads from byte 56 up to the first null, so the saved file must hold at least 56 bytes.
    std::string text(bytes.c_str() + 56);
    const std::string from = "MIDIInputDefault=\"1\"";
    ASSERT_NE(std::string::npos, text.find(from)) << text;
    text.replace(text.find(from), from.size(), "MIDIInputDefault=\"0\"");
    // setting3 counts from zero, which makes it the fourth input. With this range, controller
    // value 127 stands for 100 and 0 for -100.
    const std::string settings =
        "<MIDIInputSettings count=\"10\"><setting3 version=\"3\" channel=\"0\" number=\"7\" "
        "midiEnabled=\"1\" automationEnabled=\"1\" min=\"-100\" max=\"100\"/>"
        "</MIDIInputSettings>";
    // If the tag were absent, find would return npos and insert would throw std::out_of_range,
    // which also fails the test.
    text.insert(text.find("<inputParams"), settings);
    const std::string controlled = m_Folder / "midi.chunk";
    WriteChunkFile(controlled, bytes, text);

    // 0.25 s in: block 46 (from sample 11776) holds the event, at its offset 224. The block's input
    // changes ramp over the whole block, so the output moves from the block's start on.
    run = Render({"--load-state", controlled, "--cc", "0.25:1:7:127"});
    ASSERT_EQ(0, run.status) << run.err;
    const SHostAudio moved = ReadOutput();
    // Equality up to the event's block also shows that loading the edited chunk changes nothing by
    // itself.
    EXPECT_TRUE(SameSamples(plain, moved, 0, 11776));
    EXPECT_FALSE(SameSamples(plain, moved, 11776, 11776 + 256));

    // Without the chunk's setting the same event changes nothing.
    run = Render({"--cc", "0.25:1:7:127"});
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_TRUE(SameSamples(plain, ReadOutput()));
}

TEST_F(PhaserRenderCommandTest, ErrorsAndWarningsSayWhatIsWrong)
{
    SRun run = Render({"--set", "Rat=1"});
    EXPECT_NE(0, run.status);
    // Position 0 means that the message opens the error output, with nothing printed before it.
    // Rat is also not accepted as a short form of Rate.
    EXPECT_EQ(0u,
              run.err.find("error: unknown parameter 'Rat'; parameters: Bypass, Gain, Dry, Wet, Feedback, "
                           "Stages, Depth, Rate, Shape, Spread"))
        << run.err;
    // This has to be checked before the next render, which succeeds and leaves an out.wav behind.
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "out.wav"));

    run = Render({"--set", "Gain=30"});
    EXPECT_EQ(0, run.status) << run.err;
    // The whole error output is compared, so a second warning would fail the test. The render
    // itself goes on with the limited value.
    EXPECT_EQ("warning: Gain=30 is outside -20..20 dB; using 20\n", run.err);

    run = Render({}, "missing.wav");
    EXPECT_NE(0, run.status);
    EXPECT_EQ(0u, run.err.find("error: cannot read " + (m_Folder / "missing.wav") + ": ")) << run.err;

    WriteInput("three.wav", 3);
    run = Render({}, "three.wav");
    EXPECT_NE(0, run.status);
    // Only the two channel counts, 3 in the file and 2 in the plug-in, must appear; the wording is
    // left open.
    EXPECT_NE(std::string::npos, run.err.find("3")) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("2")) << run.err;

    const std::string damaged = m_Folder / "damaged.chunk";
    // Nine bytes, fewer than the 56 that come before the text in a saved chunk.
    std::ofstream(damaged, std::ios::binary) << "too short";
    run = Render({"--load-state", damaged});
    EXPECT_NE(0, run.status);
    EXPECT_EQ(0u, run.err.find("error: " + damaged + " is not a valid state chunk (")) << run.err;
}

} // namespace

namespace
{

// The value of one attribute in a saved chunk's text.
std::string AttributeOf(const std::string& chunkBytes, const std::string& name)
{
    // A chunk of 56 bytes or fewer has no text, and the lookup then gives "(missing)" instead of
    // reading past the end.
    const std::string text(chunkBytes.size() > 56 ? chunkBytes.c_str() + 56 : "");
    // The leading space and the =" after the name make the match exact, so p1 does not match p10.
    // For p6="50" the key is 5 characters long, and the value is the 2 characters up to the
    // closing quote.
    const std::string key = " " + name + "=\"";
    const size_t start = text.find(key);
    if (start == std::string::npos)
        return "(missing)";
    const size_t end = text.find('"', start + key.size());
    return text.substr(start + key.size(), end - start - key.size());
}

// A signal without channels counts as finite, so this relies on ReadOutput to report a file that
// did not load.
bool AllFinite(const SHostAudio& audio)
{
    for (const std::vector<float>& channel : audio.channels)
        if (!std::all_of(channel.begin(), channel.end(), [](float sample) { return std::isfinite(sample); }))
            return false;
    return true;
}

// A value out of its parameter's range, from a state or from a CC mapping whose range a state gives,
// reaches the filter and the next save limited to the range; a NaN leaves the parameter as it was.
TEST_F(PhaserRenderCommandTest, ValuesFromAStateOrACCMappingAreLimitedToTheParameterRange)
{
    const std::string saved = m_Folder / "saved.chunk";
    SRun run = Render({"--save-state", saved});
    ASSERT_EQ(0, run.status) << run.err;
    const std::string bytes = ReadFile(saved);
    const std::string text(bytes.c_str() + 56);

    // Inputs in host order: Bypass, Gain, Dry, Wet, Feedback, Stages, Depth (p6).
    struct SCase
    {
        // The attribute p followed by the input's zero-based place in host order.
        const char* param;
        const char* stored;
        const char* expected;
    };
    // 1e30 still fits in a float, so these cases test the limiting and not an overflow while
    // parsing. The two nan cases expect the defaults, 0 for Gain and 50 for Depth, because a fresh
    // run starts from them.
    const SCase cases[] = {
        {"p6", "150", "100"}, {"p6", "1e30", "100"},  {"p6", "-1e30", "0"}, {"p2", "1e30", "100"},
        {"p2", "-1e30", "0"}, {"p3", "1e30", "100"},  {"p3", "-1e30", "-100"}, {"p1", "1e30", "20"},
        {"p1", "nan", "0"},   {"p6", "nan", "50"},
    };
    for (const SCase& entry : cases)
    {
        SCOPED_TRACE(std::string(entry.param) + "=" + entry.stored);
        std::string edited = text;
        // Matches the attribute together with its present value, so the replacement swaps the
        // whole of it. If the attribute is absent, the search text contains "(missing)" and the
        // assertion below stops the test.
        const std::string from = std::string(" ") + entry.param + "=\"" + AttributeOf(bytes, entry.param) + "\"";
        ASSERT_NE(std::string::npos, edited.find(from)) << edited;
        edited.replace(edited.find(from), from.size(), std::string(" ") + entry.param + "=\"" + entry.stored + "\"");
        const std::string chunk = m_Folder / "edited.chunk";
        WriteChunkFile(chunk, bytes, edited);
        const std::string resaved = m_Folder / "resaved.chunk";
        // Loading and saving in one run shows the value the plug-in holds after limiting, which
        // the audio alone would not reveal.
        run = Render({"--load-state", chunk, "--save-state", resaved});
        ASSERT_EQ(0, run.status) << run.err;
        EXPECT_EQ(entry.expected, AttributeOf(ReadFile(resaved), entry.param));
        EXPECT_TRUE(AllFinite(ReadOutput()));
    }

    // Depth follows controller 7 over a mapping from -1e30 to 1e30: both ends stay in 0..100.
    std::string mapped = text;
    const std::string defaults = "MIDIInputDefault=\"1\"";
    // If the attribute were absent, replace would get npos and throw, so the test cannot go on
    // with an unedited text.
    mapped.replace(mapped.find(defaults), defaults.size(), "MIDIInputDefault=\"0\"");
    mapped.insert(mapped.find("<inputParams"),
                  "<MIDIInputSettings count=\"10\"><setting6 version=\"3\" channel=\"0\" number=\"7\" "
                  "midiEnabled=\"1\" automationEnabled=\"1\" min=\"-1e30\" max=\"1e30\"/></MIDIInputSettings>");
    const std::string controlled = m_Folder / "midi.chunk";
    WriteChunkFile(controlled, bytes, mapped);
    // The two ends of the controller: 127 maps to 1e30 and is limited to 100, 0 maps to -1e30 and
    // is limited to 0. The --cc fields are time in seconds, channel, controller number and value.
    for (const auto& [ccValue, expected] : {std::pair<const char*, const char*>{"127", "100"}, {"0", "0"}})
    {
        SCOPED_TRACE(ccValue);
        const std::string resaved = m_Folder / "resaved.chunk";
        run = Render({"--load-state", controlled, "--cc", std::string("0.1:1:7:") + ccValue, "--save-state",
                      resaved});
        ASSERT_EQ(0, run.status) << run.err;
        EXPECT_EQ(expected, AttributeOf(ReadFile(resaved), "p6"));
        EXPECT_TRUE(AllFinite(ReadOutput()));
    }
}

} // namespace

namespace
{

// The plug-in's own Bypass change (a restored state, a mapped controller) switches the audio as the
// host's master bypass does.
TEST_F(PhaserRenderCommandTest, ABypassRestoredFromAStateOrSetByAControllerBypassesTheAudio)
{
    const std::string bypassed = m_Folder / "bypassed.chunk";
    SRun run = Render({"--set", "Bypass=On", "--set", "Wet=100", "--save-state", bypassed});
    ASSERT_EQ(0, run.status) << run.err;

    const std::string resaved = m_Folder / "resaved.chunk";
    // No --set here, so the bypass can only come from the loaded chunk.
    run = Render({"--load-state", bypassed, "--save-state", resaved});
    ASSERT_EQ(0, run.status) << run.err;
    // 10 ms of crossfade at 48 kHz, rounded up to the block.
    EXPECT_TRUE(SameSamples(m_Input, ReadOutput(), 512));
    EXPECT_EQ("1", AttributeOf(ReadFile(resaved), "p0"));

    // Bypass (the first input) follows controller 64; the event lands in block 46 (from sample 11776).
    const std::string plain = m_Folder / "plain.chunk";
    // Saved with the bypass off and Wet at 100, so the output differs from the input until the
    // controller switches the bypass on.
    run = Render({"--set", "Wet=100", "--save-state", plain});
    ASSERT_EQ(0, run.status) << run.err;
    const std::string bytes = ReadFile(plain);
    std::string text(bytes.c_str() + 56);
    const std::string defaults = "MIDIInputDefault=\"1\"";
    text.replace(text.find(defaults), defaults.size(), "MIDIInputDefault=\"0\"");
    text.insert(text.find("<inputParams"),
                "<MIDIInputSettings count=\"10\"><setting0 version=\"3\" channel=\"0\" number=\"64\" "
                "midiEnabled=\"1\" automationEnabled=\"1\" min=\"0\" max=\"1\"/></MIDIInputSettings>");
    const std::string controlled = m_Folder / "midi.chunk";
    WriteChunkFile(controlled, bytes, text);
    run = Render({"--load-state", controlled, "--cc", "0.25:1:64:127", "--save-state", resaved});
    ASSERT_EQ(0, run.status) << run.err;
    const SHostAudio output = ReadOutput();
    // Shows that the audio was processed before the event; without this, a bypass active from the
    // start would pass the next check.
    EXPECT_FALSE(SameSamples(m_Input, output, 0, 11776));
    // 768 frames are three blocks, so the comparison starts at 12544. The event is at sample 12000
    // and the fade takes 480 frames; even if it began at the next block, 12032, it would end at
    // 12512.
    EXPECT_TRUE(SameSamples(m_Input, output, 11776 + 768));
    EXPECT_EQ("1", AttributeOf(ReadFile(resaved), "p0"));
}

} // namespace

namespace
{

// The state file is written only once the render and the audio file succeeded, and a save that fails
// leaves the file before it as it was.
TEST_F(PhaserRenderCommandTest, AFailedAudioSaveWritesNoStateAndKeepsThePreviousFiles)
{
    const std::string state = m_Folder / "state.chunk";
    // Known content, so that a file emptied, replaced or removed by the failed run shows up below.
    std::ofstream(state, std::ios::binary) << "the previous state";
    // Written out by hand because Render fixes the output to out.wav, and this case needs one in a
    // folder that does not exist.
    std::string command = std::string("'") + MV_RTAS_HOST + "' render --plugin '" + MV_PHASER_STEREO_LIBRARY +
                          "' -o '" + (m_Folder / "missing/out.wav") + "' --save-state '" + state + "' '" +
                          (m_Folder / "in.wav") + "' > /dev/null 2> '" + (m_Folder / "stderr.txt") + "'";
    // std::system gives 0 only for a command that ended with exit code 0, so the raw status is
    // enough here.
    EXPECT_NE(0, std::system(command.c_str()));
    EXPECT_EQ(0u, ReadFile(m_Folder / "stderr.txt").find("error: cannot write " + (m_Folder / "missing/out.wav")));
    EXPECT_EQ("the previous state", ReadFile(state));

    // A state path in a folder that does not exist fails after the audio file, which is complete.
    const SRun run = Render({"--save-state", m_Folder / "missing/state.chunk"});
    EXPECT_NE(0, run.status);
    EXPECT_EQ(0u, run.err.find("error: cannot write " + (m_Folder / "missing/state.chunk") + ": ")) << run.err;
    // The audio was already written when the state failed, so out.wav must have its full length.
    EXPECT_EQ(kFrames, ReadOutput().GetFrames());
    // The exact list of names also shows that no partial or temporary file stays behind after
    // either failure. in.wav comes from the fixture, state.chunk from this test, and the two text
    // files from the redirected output.
    EXPECT_EQ(std::vector<std::string>({"in.wav", "out.wav", "state.chunk", "stderr.txt", "stdout.txt"}),
              [this]
              {
                  std::vector<std::string> names;
                  for (const auto& entry : std::filesystem::directory_iterator(m_Folder.Path()))
                      names.push_back(entry.path().filename().string());
                  // directory_iterator gives the entries in no specified order, so they are sorted
                  // before the comparison.
                  std::sort(names.begin(), names.end());
                  return names;
              }());
}

} // namespace
