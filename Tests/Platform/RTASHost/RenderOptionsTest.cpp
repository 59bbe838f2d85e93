/*
 * Parses argument lists without running the host and checks the options that come out. A good list
 * fills SRenderOptions and returns true; a bad one returns false with a message that starts with
 * "error: ". The last test covers the step after parsing, where AutomationValueAt turns the points
 * of an automation into the value text for a given time.
 */
#include "Platform/RTASHost/RenderOptions.h"

#include <gtest/gtest.h>

using namespace MvPlatform;

TEST(RTASHostRenderOptions, ReadsEveryOption)
{
    SRenderOptions options;
    std::string error;
    // The points 1:5,0:-5 and the switches 2:off,1:on stand in reverse here. The parser puts both
    // lists in order of time, while the --set entries stay as given.
    ASSERT_TRUE(ParseRenderOptions(
        {"--plugin", "phaser-mono",    "--block",      "256",           "--set",        "Gain=-3",
         "--set",    "Shape=Triangle", "--automate",   "Gain=1:5,0:-5", "--bypass",     "2:off,1:on",
         "--cc",     "0.5:16:7:127",   "--load-state", "in.chunk",      "--save-state", "out.chunk",
         "-o",       "x.flac",         "in.wav"},
        options, error))
        << error;
    EXPECT_EQ(options.plugIn, "phaser-mono");
    EXPECT_EQ(options.blockSize, 256);
    ASSERT_EQ(options.settings.size(), 2u);
    EXPECT_EQ(options.settings[1].name, "Shape");
    EXPECT_EQ(options.settings[1].value, "Triangle");
    ASSERT_EQ(options.automations.size(), 1u);
    EXPECT_EQ(options.automations[0].points[0].time, 0.0); // sorted by time
    // Values remain text, since a point may hold a name such as Triangle as well as a number.
    EXPECT_EQ(options.automations[0].points[0].value, "-5");
    ASSERT_EQ(options.bypass.size(), 2u);
    EXPECT_TRUE(options.bypass[0].on);
    EXPECT_EQ(options.bypass[1].time, 2.0);
    ASSERT_EQ(options.controlChanges.size(), 1u);
    EXPECT_EQ(options.controlChanges[0].channel, 16);
    EXPECT_EQ(options.controlChanges[0].value, 127);
    EXPECT_EQ(options.loadState, "in.chunk");
    EXPECT_EQ(options.saveState, "out.chunk");
    EXPECT_EQ(options.output, "x.flac");
    EXPECT_EQ(options.input, "in.wav");

    SRenderOptions defaults;
    // An empty argument list is valid and leaves the defaults. The empty input name means that no
    // file was given.
    ASSERT_TRUE(ParseRenderOptions({}, defaults, error));
    EXPECT_EQ(defaults.plugIn, "phaser-stereo");
    EXPECT_EQ(defaults.blockSize, 512);
    EXPECT_EQ(defaults.output, "out.wav");
    EXPECT_EQ(defaults.input, "");
}

TEST(RTASHostRenderOptions, RejectsMalformedValues)
{
    // --cc and --program refuse channel 0, while --midi-map takes 0 and refuses 17. Controllers
    // and programs end at 127, and times must be finite; a negative automation time is refused as
    // well. The preset ending depends on case, so mine.PRESET fails, although the output name
    // OUT.WAV is accepted in the next test. An output of plain "wav" has no ending at all.
    const std::vector<std::vector<std::string>> cases = {
        {"--block", "0"},        {"--block", "9000"},
        {"--block", "12x"},      {"--set", "Gain"},
        {"--set", "=3"},         {"--automate", "Gain=1"},
        {"--automate", "Gain="}, {"--automate", "Gain=-1:3"},
        {"--bypass", "1:maybe"}, {"--bypass", "x:on"},
        {"--cc", "0:0:7:1"},     {"--cc", "0:1:128:1"},
        {"--cc", "0:1:7"},       {"--block"},
        {"--frobnicate"},        {"a.wav", "b.wav"},
        {"--cc", "inf:1:7:1"},   {"--cc", "nan:1:7:1"},
        {"--automate", "Gain=inf:3"}, {"--automate", "Gain=0:1,nan:3"},
        {"--midi-map", "Wet=17:7"},   {"--midi-map", "Wet=1"},
        {"--midi-map", "=1:7"},       {"--midi-map", "Wet=1:128"},
        {"--program", "1:1"},         {"--program", "1:0:3"},
        {"--program", "1:1:128"},     {"--program", "1:1:3:0:0:0"},
        {"--program", "1:1:3:128"},   {"--program-channel", "17"},
        {"--program-channel", "-2"},  {"--save-global"},
        {"--preset", ""},             {"--save-preset", "mine.xml"},
        {"--save-preset", "mine.PRESET"},
        // Outputs the host cannot write are refused before anything runs.
        {"-o", "out.mp3"},            {"-o", "out"},
        {"-o", "wav"},
    };
    for (const std::vector<std::string>& arguments : cases)
    {
        SRenderOptions options;
        std::string error;
        // Each case needs at least one argument, because arguments[0] labels a failure.
        EXPECT_FALSE(ParseRenderOptions(arguments, options, error)) << arguments[0];
        EXPECT_EQ(error.rfind("error: ", 0), 0u) << error;
    }
}

TEST(RTASHostRenderOptions, ReadsPresetsMIDIMappingsAndProgramChanges)
{
    SRenderOptions options;
    std::string error;
    ASSERT_TRUE(ParseRenderOptions({"--preset", "Fast Jet", "--midi-map", "Wet=0:7", "--midi-map", "Rate=16:1",
                                    "--program", "2:3:5", "--program", "1:1:0:1:2", "--program-channel", "0",
                                    "--save-global", "--save-preset", "mine.preset", "-o", "OUT.WAV"},
                                   options, error))
        << error;
    EXPECT_EQ(options.preset, "Fast Jet");
    ASSERT_EQ(options.midiMappings.size(), 2u);
    EXPECT_EQ(options.midiMappings[0].name, "Wet");
    EXPECT_EQ(options.midiMappings[0].channel, 0);
    EXPECT_EQ(options.midiMappings[1].channel, 16);
    EXPECT_EQ(options.midiMappings[1].controller, 1);
    // The changes stay in the order of the command line, even though their first fields, 2 and 1,
    // descend. The third field is the program, 5 in 2:3:5. The fourth and fifth are the bank
    // bytes; left out, they read -1, which keeps "none" apart from a real bank 0.
    ASSERT_EQ(options.programChanges.size(), 2u);
    EXPECT_EQ(options.programChanges[0].program, 5);
    EXPECT_EQ(options.programChanges[0].bankMSB, -1); // no bank select
    EXPECT_EQ(options.programChanges[0].bankLSB, -1);
    EXPECT_EQ(options.programChanges[1].bankMSB, 1);
    EXPECT_EQ(options.programChanges[1].bankLSB, 2);
    EXPECT_EQ(options.programChannel, 0);
    EXPECT_TRUE(options.saveGlobal);
    EXPECT_EQ(options.savePreset, "mine.preset");

    SRenderOptions plain;
    // --no-preset after --preset wipes the name again. Without --program-channel the option holds
    // kKeepProgramChannel, whereas the 0 given above is a setting of its own.
    ASSERT_TRUE(ParseRenderOptions({"--preset", "Fast Jet", "--no-preset"}, plain, error)) << error;
    EXPECT_EQ(plain.preset, "");
    EXPECT_EQ(plain.programChannel, kKeepProgramChannel);

    // Help wins over whatever else is wrong on the line.
    SRenderOptions help;
    ASSERT_TRUE(ParseRenderOptions({"-o", "out.mp3", "--help"}, help, error)) << error;
    EXPECT_TRUE(help.help);
}

TEST(RTASHostRenderOptions, AutomationInterpolatesNumbersAndHoldsTexts)
{
    SAutomation numbers{"Gain", {{1.0, "0"}, {3.0, "10"}}};
    // At 2.5 s the line from 0 at 1 s to 10 at 3 s gives 10 * 1.5 / 2 = 7.5. Outside the points
    // the nearest end value holds. Results come back as text without spare decimals, "5" and not
    // "5.0".
    const struct
    {
        double time;
        const char* value;
    } cases[] = {{0.0, "0"}, {1.0, "0"}, {2.0, "5"}, {2.5, "7.5"}, {3.0, "10"}, {9.0, "10"}};
    for (const auto& c : cases)
        EXPECT_EQ(AutomationValueAt(numbers, c.time), c.value) << c.time;

    // Texts cannot be mixed, so Sine lasts until the next point, which takes over at exactly 1.0.
    // An automation without points gives an empty text.
    SAutomation texts{"Shape", {{0.0, "Sine"}, {1.0, "Triangle"}}};
    EXPECT_EQ(AutomationValueAt(texts, 0.5), "Sine");
    EXPECT_EQ(AutomationValueAt(texts, 1.0), "Triangle");
    EXPECT_EQ(AutomationValueAt(SAutomation{"None", {}}, 1.0), "");
}
