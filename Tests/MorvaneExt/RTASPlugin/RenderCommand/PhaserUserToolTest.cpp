#include "Support/TemporaryFolder.h"
#include "Support/TestPaths.h"

#include "Morvane/Audio/DSP/AudioFiles.h"
#include "Morvane/Audio/DSP/CAudioStream.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// rtas-host as a user's tool, run through the phaser deliverables in a home of the test's own: help,
// factory and user presets, program changes with bank select, MIDI mappings, and the results it
// reports honestly.

namespace
{

using Channels = std::vector<std::vector<float>>;

using Morvane::Tests::ReadFile;

Channels LoadChannels(const std::string& path)
{
    std::unique_ptr<Morvane::Audio::DSP::CAudioData> data(
        Morvane::Audio::DSP::LoadAudioFile(path.c_str(), 0.0));
    Channels channels;
    if (data == nullptr)
        return channels;
    for (int channel = 0; channel < data->m_Channels.GetCount(); ++channel)
    {
        const Morvane::Audio::DSP::CAudioStream& stream = data->m_Channels[channel];
        std::vector<float> samples(static_cast<size_t>(data->GetSamplesCount()));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = stream.GetSamples()[static_cast<int64_t>(i) * stream.GetIncrement()];
        channels.push_back(std::move(samples));
    }
    return channels;
}

// The frames [first, last) of both renders are the same in every channel.
bool Same(const Channels& a, const Channels& b, size_t first, size_t last)
{
    if (a.size() != b.size() || a.empty())
        return false;
    for (size_t channel = 0; channel < a.size(); ++channel)
        if (a[channel].size() < last || b[channel].size() < last ||
            !std::equal(a[channel].begin() + first, a[channel].begin() + last, b[channel].begin() + first))
            return false;
    return true;
}

// A 32-bit float stereo WAV file at 48 kHz of the frames given, written byte by byte so that a file
// without frames can be made too.
void WriteFloatWav(const std::string& path, const std::vector<float>& interleaved)
{
    const auto u32 = [](uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    const auto u16 = [](uint16_t value) { return std::string(reinterpret_cast<const char*>(&value), 2); };
    const uint32_t bytes = static_cast<uint32_t>(interleaved.size() * sizeof(float));
    std::string file = "RIFF" + u32(36 + bytes) + "WAVEfmt " + u32(16) + u16(3) + u16(2) + u32(48000) +
                       u32(48000 * 8) + u16(8) + u16(32) + "data" + u32(bytes);
    file.append(reinterpret_cast<const char*>(interleaved.data()), bytes);
    std::ofstream(path, std::ios::binary) << file;
}

// The value of an attribute of a saved state chunk's text, or "(missing)".
std::string StateAttribute(const std::string& chunkBytes, const std::string& name,
                           const std::string& element = "")
{
    std::string text(chunkBytes.size() > 56 ? chunkBytes.c_str() + 56 : "");
    if (!element.empty())
    {
        const size_t start = text.find("<" + element + " ");
        if (start == std::string::npos)
            return "(missing)";
        text = text.substr(start, text.find('>', start) - start);
    }
    const std::string key = " " + name + "=\"";
    const size_t start = text.find(key);
    if (start == std::string::npos)
        return "(missing)";
    const size_t end = text.find('"', start + key.size());
    return text.substr(start + key.size(), end - start - key.size());
}

constexpr const char* kUserPresets = "home/Documents/Quendrix Audio/Quendrix's Phaser 3/Stereo/Presets";
constexpr const char* kPreferences = "home/.config/Preferences/Quendrix Audio/phaser-stereo/global.pref";

class PhaserUserToolTest : public ::testing::Test
{
protected:
    struct SRun
    {
        int status;
        std::string out;
        std::string err;
    };

    // Runs rtas-host with the arguments as they stand, in the test's home.
    SRun Run(const std::vector<std::string>& arguments)
    {
        std::string command = "MV_PLATFORM_HOME='" + (m_Folder / "home") + "' '" + MV_RTAS_HOST + "'";
        for (const std::string& argument : arguments)
            command += " '" + argument + "'";
        command += " > '" + (m_Folder / "stdout.txt") + "' 2> '" + (m_Folder / "stderr.txt") + "'";
        const int status = std::system(command.c_str());
        return SRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(m_Folder / "stdout.txt"),
                    ReadFile(m_Folder / "stderr.txt")};
    }

    // rtas-host render of the test signal through phaser-stereo into out.wav, with the options.
    SRun Render(std::vector<std::string> options, const std::string& output = "out.wav")
    {
        options.insert(options.begin(),
                       {"render", "--plugin", MV_PHASER_STEREO_LIBRARY, "-o", m_Folder / output});
        return Run(options);
    }

    Morvane::Tests::TemporaryFolder m_Folder;
};

TEST_F(PhaserUserToolTest, HelpExplainsEveryOptionAndUsageErrorsNameThemselves)
{
    struct SCase
    {
        std::vector<std::string> arguments;
        int status;
        const char* expected; // in the standard output for status 0, else in the error output
    };
    const SCase cases[] = {
        {{"--help"}, 0, "commands:"},
        {{"help"}, 0, "commands:"},
        {{"list", "--help"}, 0, "--presets"},
        {{"render", "--help"}, 0, "--program-channel N"},
        {{"--help"}, 0, "snapshot [options] -o FILE.png"},
        {{"snapshot", "--help"}, 0, "script lines:"},
        {{"frobnicate"}, 2, "error: unknown command frobnicate\nusage: rtas-host list"},
        {{"--frobnicate"}, 2, "error: unknown option --frobnicate\nusage: rtas-host list"},
        {{"render", "--frobnicate"}, 2, "error: unknown option --frobnicate\nusage: rtas-host list"},
        {{"list", "--frobnicate"}, 2, "error: unknown option --frobnicate\nusage: rtas-host list"},
        {{}, 2, "usage: rtas-host list"},
    };
    for (const SCase& entry : cases)
    {
        SCOPED_TRACE(entry.arguments.empty() ? "(none)" : entry.arguments.back());
        const SRun run = Run(entry.arguments);
        EXPECT_EQ(entry.status, run.status);
        EXPECT_NE(std::string::npos, (entry.status == 0 ? run.out : run.err).find(entry.expected))
            << run.out << run.err;
    }
    const std::string help = Run({"render", "--help"}).out;
    for (const char* option : {"--plugin", "--block", "--preset", "--no-preset", "--load-state", "--set",
                               "--automate", "--bypass", "--midi-map", "--cc", "--program ", "--save-global",
                               "--save-state", "--save-preset", "-o OUTPUT", "--help"})
        EXPECT_NE(std::string::npos, help.find(option)) << option;
}

TEST_F(PhaserUserToolTest, APresetLoadedByNameChangesTheOutputAndTheSavedState)
{
    SRun run = Render({}, "plain.wav");
    ASSERT_EQ(0, run.status) << run.err;
    run = Render({"--preset", "Fast Jet", "--save-state", m_Folder / "jet.chunk", "--save-preset",
                  m_Folder / "mine.preset"});
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.out.find("preset: Fast Jet (")) << run.out;
    const Channels plain = LoadChannels(m_Folder / "plain.wav");
    const Channels jet = LoadChannels(m_Folder / "out.wav");
    ASSERT_EQ(2u, jet.size());
    EXPECT_FALSE(Same(plain, jet, 0, jet[0].size()));
    const std::string chunk = ReadFile(m_Folder / "jet.chunk");
    EXPECT_EQ("Fast Jet", StateAttribute(chunk, "progName"));
    EXPECT_EQ("Fast Jet.preset", StateAttribute(chunk, "currentPresetFilePath"));
    EXPECT_EQ("0", StateAttribute(chunk, "currentPresetFileRoot")); // found among the factory presets
    EXPECT_EQ("75", StateAttribute(chunk, "p4"));                   // its Feedback

    // The preset saved after the render holds no instance's name or path, and renders the same.
    const std::string preset = ReadFile(m_Folder / "mine.preset");
    EXPECT_EQ(std::string::npos, preset.find("progName")) << preset;
    EXPECT_EQ(std::string::npos, preset.find("currentPresetFilePath")) << preset;
    run = Render({"--preset", m_Folder / "mine.preset"}, "again.wav");
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_TRUE(Same(jet, LoadChannels(m_Folder / "again.wav"), 0, jet[0].size()));

    run = Render({"--preset", "Fast Jett"}, "unknown.wav");
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(
        "error: unknown preset 'Fast Jett'; presets: Deep Slow Sweep, Fast Jet, Gentle Sweep, Stereo Swirl, "
        "Through-Zero Blend\n",
        run.err);
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "unknown.wav"));
}

TEST_F(PhaserUserToolTest, ListShowsTheFactoryAndUserPresetsAndTheFolders)
{
    m_Folder.WriteFile(std::string(kUserPresets) + "/Mine/Loud.preset", "<Preset version=\"4\"/>");
    SRun run = Run({"list", "--presets", MV_PHASER_STEREO_LIBRARY});
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos,
              run.out.find("  bank 0 program 3: Stereo Swirl\n  bank 0 program 4: Through-Zero Blend\n"
                           "user presets, 1 bank, in " +
                           (m_Folder / kUserPresets) + ":\n  bank 1 program 0: Loud\ndefault preset: none"))
        << run.out;

    run = Run({"list", MV_PHASER_MONO_LIBRARY});
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos,
              run.out.find("preferences: " + (m_Folder / "home/.config/Preferences/Quendrix Audio/"
                                                         "phaser-mono/global.pref")))
        << run.out;
}

// The program change reaches the plug-in at its sample, inside the block; the plug-in loads the preset
// on its own thread, and the host waits for it before the next block.
TEST_F(PhaserUserToolTest, AProgramChangeWithBankSelectLoadsThePresetFromTheNextBlock)
{
    m_Folder.WriteFile(
        std::string(kUserPresets) + "/Mine/Loud.preset",
        "<Preset version=\"4\" MIDIInputDefault=\"1\" MIDIOutputDefault=\"1\"><inputParams count=\"10\" "
        "p0=\"0\" p1=\"12\" p2=\"100\" p3=\"100\" p4=\"50\" p5=\"8\" p6=\"100\" p7=\"3\" p8=\"0\" "
        "p9=\"100\"/></Preset>");
    const std::string user = "<GlobalSettings version=\"4\" programChangeChannel=\"-1\"/>";
    m_Folder.WriteFile(kPreferences, user);
    SRun run = Render({"--block", "512"}, "plain.wav");
    ASSERT_EQ(0, run.status) << run.err;

    // 0.5 s in: the block from sample 23552 holds the event, at its offset 448.
    run = Render({"--block", "512", "--program-channel", "0", "--program", "0.5:3:0:0:1", "--save-state",
                  m_Folder / "state.chunk"});
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.out.find("program change: 0.490667 s, preset Loud")) << run.out;
    const Channels plain = LoadChannels(m_Folder / "plain.wav");
    const Channels loud = LoadChannels(m_Folder / "out.wav");
    EXPECT_TRUE(Same(plain, loud, 0, 24064));
    EXPECT_FALSE(Same(plain, loud, 24064, 24064 + 512));
    const std::string chunk = ReadFile(m_Folder / "state.chunk");
    EXPECT_EQ("Loud", StateAttribute(chunk, "progName"));
    EXPECT_EQ("12", StateAttribute(chunk, "p1"));
    // The channel held for the run only.
    EXPECT_EQ(user, ReadFile(m_Folder / kPreferences));

    // Without a channel the plug-in ignores program changes, as the user's preferences say.
    run = Render({"--block", "512", "--program", "0.5:3:0:0:1"});
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("warning: the plug-in takes program changes on no channel"))
        << run.err;
    EXPECT_TRUE(Same(plain, LoadChannels(m_Folder / "out.wav"), 0, plain[0].size()));

    // --save-global keeps the channel in the user's preferences.
    run = Render({"--program-channel", "5", "--save-global"});
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos, ReadFile(m_Folder / kPreferences).find("programChangeChannel=\"5\""));
}

TEST_F(PhaserUserToolTest, AMappedControllerMovesItsParameterAndTheMappingIsSaved)
{
    SRun run =
        Render({"--midi-map", "Wet=0:7", "--cc", "0.5:9:7:127", "--save-state", m_Folder / "mapped.chunk"});
    ASSERT_EQ(0, run.status) << run.err;
    const std::string chunk = ReadFile(m_Folder / "mapped.chunk");
    EXPECT_EQ("100", StateAttribute(chunk, "p3"));
    EXPECT_EQ("7", StateAttribute(chunk, "number", "setting3"));
    EXPECT_EQ("1", StateAttribute(chunk, "midiEnabled", "setting3"));
    EXPECT_EQ("0", StateAttribute(chunk, "midiEnabled", "setting4")); // the others stay as they were

    // The saved mapping follows the controller in a fresh run; CC value 0 is the bottom of the range.
    run = Render({"--load-state", m_Folder / "mapped.chunk", "--cc", "0.1:1:7:0", "--save-state",
                  m_Folder / "moved.chunk"});
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_EQ("-100", StateAttribute(ReadFile(m_Folder / "moved.chunk"), "p3"));

    // A mapping on one channel ignores the others.
    run = Render({"--midi-map", "Wet=2:7", "--cc", "0.5:1:7:127", "--save-state", m_Folder / "other.chunk"});
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_EQ("0", StateAttribute(ReadFile(m_Folder / "other.chunk"), "p3"));

    run = Render({"--midi-map", "Wett=0:7"});
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(0u, run.err.find("error: unknown parameter 'Wett'")) << run.err;
}

// A copy of a saved state chunk whose editor follows its own skin, the one at skinPath: the text
// changed, and the size field with it.
void WriteStateNamingSkin(const std::string& saved, const std::string& skinPath, const std::string& target)
{
    const std::string bytes = ReadFile(saved);
    ASSERT_GT(bytes.size(), 57u);
    std::string text(bytes.c_str() + 56);
    const std::string useDefault = "useDefault=\"1\"";
    const size_t at = text.find(useDefault);
    ASSERT_NE(std::string::npos, at) << text;
    text.replace(at, useDefault.size(), "useDefault=\"0\" skinFile=\"" + skinPath + "\"");
    std::string chunk = bytes.substr(0, 56) + text + '\0';
    const int32_t size = static_cast<int32_t>(chunk.size());
    std::memcpy(chunk.data(), &size, sizeof(size));
    std::ofstream(target, std::ios::binary) << chunk;
}

// A state names the editor's skin by its path, and a skin is a file users share: its scripts reach
// its own folder, and nothing of the user's beside it.
TEST_F(PhaserUserToolTest, ASnapshotOfAStateNamingASkinKeepsTheSkinsScriptsInItsFolder)
{
    ASSERT_EQ(0, Render({"--save-state", m_Folder / "saved.chunk"}).status);
    m_Folder.WriteFile("downloads/victim.txt", "victim\n");
    m_Folder.WriteFile("downloads/other.txt", "other\n");
    const auto skinWith = [&](const std::string& name, const std::string& code)
    {
        return m_Folder.WriteFile("downloads/skin/" + name,
                                  "<SKIN width='200' height='100'><SCRIPT script='int run() { " + code +
                                      " return 1; } int done = run();'/>"
                                      "<ROW><TEXT text='shared' width='100' height='14'/></ROW></SKIN>");
    };
    const auto snapshot = [&](const std::string& skin)
    {
        WriteStateNamingSkin(m_Folder / "saved.chunk", skin, m_Folder / "state.chunk");
        return Run({"snapshot", "--plugin", MV_PHASER_STEREO_LIBRARY, "--load-state",
                    m_Folder / "state.chunk", "-o", m_Folder / "shot.png"});
    };

    SRun run =
        snapshot(skinWith("kind.xml", "file f; f.open(\"notes.txt\", \"w\"); f.writeString(\"own\");"));
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ(std::string::npos, (run.out + run.err).find("alert")) << run.out << run.err;
    EXPECT_EQ("own", ReadFile(m_Folder / "downloads/skin/notes.txt"));

    run = snapshot(skinWith("hostile.xml", "filesystem fs; fs.deleteFile(\"../other.txt\"); file f;"
                                           "f.open(\"../victim.txt\", \"w\"); f.writeString(\"owned\");"));
    // The skin's loading report names the refused path; the editor goes on without the skin.
    EXPECT_NE(std::string::npos,
              (run.out + run.err).find("File access refused, outside the skin's folders: \"../other.txt\""))
        << run.out << run.err;
    EXPECT_EQ("victim\n", ReadFile(m_Folder / "downloads/victim.txt"));
    EXPECT_EQ("other\n", ReadFile(m_Folder / "downloads/other.txt"));
}

TEST_F(PhaserUserToolTest, NonFiniteOutputFailsTheRenderAfterWritingTheFile)
{
    std::vector<float> frames(4800 * 2, 0.1f);
    frames[200] = std::numeric_limits<float>::quiet_NaN();
    frames[3001] = std::numeric_limits<float>::infinity();
    WriteFloatWav(m_Folder / "bad.wav", frames);
    const SRun run = Render({m_Folder / "bad.wav"});
    EXPECT_EQ(3, run.status);
    EXPECT_NE(std::string::npos, run.out.find("non-finite: 2 samples")) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("channel 1: peak -20.00 dBFS")) << run.out;
    EXPECT_EQ("error: the output holds 2 NaN or infinite samples\n", run.err);
    const Channels output = LoadChannels(m_Folder / "out.wav");
    ASSERT_EQ(2u, output.size());
    EXPECT_EQ(4800u, output[0].size());
}

TEST_F(PhaserUserToolTest, OutputsTheHostCannotWriteAreRefusedBeforeRendering)
{
    for (const char* name : {"out.mp3", "out", "out.wav.txt"})
    {
        SCOPED_TRACE(name);
        const SRun run = Render({"--save-state", m_Folder / "state.chunk"}, name);
        EXPECT_EQ(2, run.status);
        EXPECT_EQ(0u, run.err.find("error: cannot write " + (m_Folder / name) +
                                   ": the output must be a .wav or .flac file"))
            << run.err;
        EXPECT_FALSE(std::filesystem::exists(m_Folder / name));
        EXPECT_FALSE(std::filesystem::exists(m_Folder / "state.chunk"));
    }
}

TEST_F(PhaserUserToolTest, AnInputWithoutFramesRendersAnOutputWithoutFrames)
{
    WriteFloatWav(m_Folder / "empty.wav", {});
    for (const char* output : {"out.wav", "out.flac"})
    {
        SCOPED_TRACE(output);
        const SRun run = Render({m_Folder / "empty.wav"}, output);
        ASSERT_EQ(0, run.status) << run.err;
        EXPECT_NE(std::string::npos, run.out.find("blocks: 0")) << run.out;
        // The output is a valid file in its turn.
        const SRun again = Render({m_Folder / output}, "again.wav");
        EXPECT_EQ(0, again.status) << again.err;
    }
}

} // namespace
