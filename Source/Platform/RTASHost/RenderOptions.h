#pragma once

// The command line of rtas-host render and the schedules built from it:
//   render [--plugin phaser-stereo|phaser-mono|PATH] [--block N] [--preset NAME|PATH | --no-preset]
//          [--set Name=value]... [--automate Name=t:v[,t:v...]]... [--bypass t:on|off[,...]]
//          [--midi-map Name=channel:controller]... [--cc t:channel:controller:value]...
//          [--program t:channel:program[:msb[:lsb]]]... [--program-channel N [--save-global]]
//          [--load-state FILE] [--save-state FILE] [--save-preset FILE] [-o OUTPUT] [INPUT]
// Times are in seconds from the start of the file; MIDI channels of events run from 1 to 16.

#include <cstdint>
#include <string>
#include <vector>

namespace MvPlatform
{

struct SParameterSetting
{
    std::string name;
    std::string value;
};

struct SAutomationPoint
{
    double time;
    std::string value;
};

struct SAutomation
{
    std::string name;
    std::vector<SAutomationPoint> points; // in time order
};

struct SBypassSwitch
{
    double time;
    bool on;
};

struct SControlChange
{
    double time;
    int channel;
    int controller;
    int value;
};

// A parameter put under control of a controller; channel 0 is any channel.
struct SMIDIMapping
{
    std::string name;
    int channel;
    int controller;
};

// A program change, after a bank select of the MSB and LSB given (-1 for none).
struct SProgramChange
{
    double time;
    int channel;
    int program;
    int bankMSB;
    int bankLSB;
};

// No --program-channel given: the user's own preference holds.
constexpr int kKeepProgramChannel = -2;

struct SRenderOptions
{
    bool help = false;
    std::string plugIn = "phaser-stereo";
    int32_t blockSize = 512;
    std::vector<SParameterSetting> settings;
    std::vector<SAutomation> automations;
    std::vector<SBypassSwitch> bypass; // in time order
    std::vector<SControlChange> controlChanges;
    std::vector<SMIDIMapping> midiMappings;
    std::vector<SProgramChange> programChanges;
    int programChannel = kKeepProgramChannel;
    bool saveGlobal = false;
    std::string preset; // the last --preset, unless a --no-preset follows it
    std::string loadState;
    std::string saveState;
    std::string savePreset;
    std::string output = "out.wav";
    std::string input; // empty: the test signal
};

// Fills options from the arguments; false with error set to the line to print on a malformed one,
// an unknown option, or an output or preset name with an extension the host cannot write.
bool ParseRenderOptions(const std::vector<std::string>& arguments, SRenderOptions& options,
                        std::string& error);

// The value of a schedule at a time, as a text: between two points whose values are both numbers,
// the linear interpolation (printed with 9 significant digits); elsewhere the value of the point in
// force (the earlier one), the first point's before it and the last point's after it.
std::string AutomationValueAt(const SAutomation& automation, double time);

// True when the path ends in ".wav" or ".flac", in any letter case.
bool IsWritableAudioName(const std::string& path);

// Parses a whole number text as a double; false when anything but blanks follows the number.
bool ParseNumber(const std::string& text, double& value);

} // namespace MvPlatform
