/*
 * Turns a list of command-line words into an SRenderOptions and computes the value of an
 * automation at a given time. ParseRenderOptions walks the words once, hands each structured value
 * to a small parser that cuts it up with Split or SplitAssignment and checks the numbers through
 * ParseNumber, then tests rules that span several options. The parsers report failure only by
 * returning false; ParseRenderOptions alone words the error. AutomationValueAt relies on the time
 * order that ParseAutomation gives the points.
 */
#include "Platform/RTASHost/RenderOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <strings.h>

namespace MvPlatform
{

namespace
{

// Keeps empty fields, so callers can count parts and refuse a missing one: "1::7" gives "1", ""
// and "7". Empty text gives no parts at all.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator))
    {
        parts.push_back(part);
    }
    // getline reports no field after a final separator, so "1:2:" would pass for two parts. The
    // empty third part is added by hand.
    if (!text.empty() && text.back() == separator)
    {
        parts.emplace_back();
    }
    return parts;
}

// Also refuses "nan" and "inf", which strtod reads as numbers. The time is overwritten even when
// the result is false.
bool ParseTime(const std::string& text, double& time)
{
    // An infinite time would never come, and later breaks the conversion to a sample position.
    return ParseNumber(text, time) && std::isfinite(time) && time >= 0.0;
}

// Reads through a double, so "16.0" and "1e1" count as whole numbers while "1.5" is refused. Both
// bounds are inclusive, and value is left alone on failure.
bool ParseInteger(const std::string& text, int minimum, int maximum, int& value)
{
    double number = 0.0;
    if (!ParseNumber(text, number) || number != static_cast<double>(static_cast<long long>(number)) ||
        number < minimum || number > maximum)
    {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

// "Name=rest" into its two sides; false without a name or an "=".
bool SplitAssignment(const std::string& text, std::string& name, std::string& rest)
{
    // Only the first "=" divides, so "A=b=c" gives the name "A" and the rest "b=c". The rest may
    // be empty; a caller that needs it must check.
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
    {
        return false;
    }
    name = text.substr(0, equals);
    rest = text.substr(equals + 1);
    return true;
}

// Reads "Name=time:value,time:value". A single bad point, including the empty one after a trailing
// comma, rejects the whole text, but points read before it stay in the automation.
bool ParseAutomation(const std::string& text, SAutomation& automation)
{
    std::string points;
    if (!SplitAssignment(text, automation.name, points) || points.empty())
    {
        return false;
    }
    for (const std::string& point : Split(points, ','))
    {
        const size_t colon = point.find(':');
        SAutomationPoint parsed{0.0, ""};
        // The first colon ends the time, so a value may itself contain colons, though not commas.
        // The last test refuses an empty value such as "2:".
        if (colon == std::string::npos || !ParseTime(point.substr(0, colon), parsed.time) ||
            colon + 1 == point.size())
        {
            return false;
        }
        parsed.value = point.substr(colon + 1);
        automation.points.push_back(parsed);
    }
    // AutomationValueAt needs ascending times, whatever order was typed. The stable sort keeps
    // points with equal times in typed order, which decides the value that holds after a jump.
    std::stable_sort(automation.points.begin(), automation.points.end(),
                     [](const SAutomationPoint& a, const SAutomationPoint& b) { return a.time < b.time; });
    return true;
}

// Reads "time:on,time:off" and appends to the list, so a repeated option adds to earlier switches.
// The sort below covers the earlier ones too.
bool ParseBypass(const std::string& text, std::vector<SBypassSwitch>& switches)
{
    for (const std::string& item : Split(text, ','))
    {
        const size_t colon = item.find(':');
        SBypassSwitch parsed{0.0, false};
        if (colon == std::string::npos || !ParseTime(item.substr(0, colon), parsed.time))
        {
            return false;
        }
        const std::string state = item.substr(colon + 1);
        if (state != "on" && state != "off")
        {
            return false;
        }
        parsed.on = state == "on";
        switches.push_back(parsed);
    }
    std::stable_sort(switches.begin(), switches.end(),
                     [](const SBypassSwitch& a, const SBypassSwitch& b) { return a.time < b.time; });
    return !switches.empty();
}

// Reads "time:channel:controller:value", such as "1.5:1:7:100", with channels counted from 1. The
// size test comes first because the indexing after it depends on it.
bool ParseControlChange(const std::string& text, SControlChange& change)
{
    const std::vector<std::string> parts = Split(text, ':');
    return parts.size() == 4 && ParseTime(parts[0], change.time) &&
           ParseInteger(parts[1], 1, 16, change.channel) &&
           ParseInteger(parts[2], 0, 127, change.controller) && ParseInteger(parts[3], 0, 127, change.value);
}

// Reads "Name=channel:controller". Cutting at "=" first lets the name contain colons. Unlike in
// ParseControlChange, channel 0 is accepted here.
bool ParseMIDIMapping(const std::string& text, SMIDIMapping& mapping)
{
    std::string rest;
    if (!SplitAssignment(text, mapping.name, rest))
    {
        return false;
    }
    const std::vector<std::string> parts = Split(rest, ':');
    return parts.size() == 2 && ParseInteger(parts[0], 0, 16, mapping.channel) &&
           ParseInteger(parts[1], 0, 127, mapping.controller);
}

bool ParseProgramChange(const std::string& text, SProgramChange& change)
{
    const std::vector<std::string> parts = Split(text, ':');
    // A bank part that is not given stays at -1, outside the valid 0 to 127: "0:1:5" leaves both
    // at -1, and "0:1:5:2" sets only bankMSB. The size tests below skip the absent parts.
    change.bankMSB = -1;
    change.bankLSB = -1;
    return parts.size() >= 3 && parts.size() <= 5 && ParseTime(parts[0], change.time) &&
           ParseInteger(parts[1], 1, 16, change.channel) && ParseInteger(parts[2], 0, 127, change.program) &&
           (parts.size() < 4 || ParseInteger(parts[3], 0, 127, change.bankMSB)) &&
           (parts.size() < 5 || ParseInteger(parts[4], 0, 127, change.bankLSB));
}

// Ignores case, so "Take.WAV" matches ".wav". The length test keeps the pointer from landing
// before the start of a shorter text.
bool EndsWith(const std::string& text, const char* suffix)
{
    const size_t length = std::strlen(suffix);
    return text.size() >= length && strcasecmp(text.c_str() + text.size() - length, suffix) == 0;
}

} // namespace

bool IsWritableAudioName(const std::string& path)
{
    return EndsWith(path, ".wav") || EndsWith(path, ".flac");
}

// Accepts text only if all of it is a number, apart from leading white space and trailing spaces
// or tabs: "3 " passes, "3 dB" does not. Value is overwritten even on failure.
bool ParseNumber(const std::string& text, double& value)
{
    const char* start = text.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old ERANGE would make a good
    // number fail.
    errno = 0;
    value = std::strtod(start, &end);
    // strtod leaves end at start when it finds no number, which also catches empty text. ERANGE
    // catches overflow such as "1e999".
    if (end == start || errno == ERANGE)
    {
        return false;
    }
    while (*end == ' ' || *end == '\t')
    {
        ++end;
    }
    return *end == '\0';
}

// Holds the first value before the first point and the last value after the last one. Between two
// points it interpolates if both values are numbers, and otherwise keeps the earlier value until
// the next point. Points must be in time order; without points the result is empty.
std::string AutomationValueAt(const SAutomation& automation, double time)
{
    const std::vector<SAutomationPoint>& points = automation.points;
    if (points.empty())
    {
        return std::string();
    }
    if (time <= points.front().time)
    {
        return points.front().value;
    }
    for (size_t i = 0; i + 1 < points.size(); ++i)
    {
        const SAutomationPoint& from = points[i];
        const SAutomationPoint& to = points[i + 1];
        // A time exactly on a point moves on to the next segment. So with "0:1,2:3,2:5" the value
        // at time 2 is 5, the later of the two equal points.
        if (time >= to.time)
        {
            continue;
        }
        double a = 0.0;
        double b = 0.0;
        if (!ParseNumber(from.value, a) || !ParseNumber(to.value, b) || to.time <= from.time)
        {
            return from.value;
        }
        char text[32];
        // Halfway along a quarter: from 0 at time 0 to 1 at time 2, time 0.5 gives 0 + 1 * 0.5 / 2
        // = 0.25. Nine significant digits with sign and exponent fit easily in the buffer.
        std::snprintf(text, sizeof(text), "%.9g", a + (b - a) * (time - from.time) / (to.time - from.time));
        return text;
    }
    return points.back().value;
}

// Stops at the first error and returns false with error set; options may then be partly filled,
// even with the malformed entry, and should not be used. Repeated list options such as --set
// accumulate, while for single values the last one wins.
bool ParseRenderOptions(const std::vector<std::string>& arguments, SRenderOptions& options,
                        std::string& error)
{
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        // An option that reads value below must also be listed here; otherwise it gets an empty
        // value and its real one is taken as the next argument.
        const bool takesValue = argument == "--plugin" || argument == "--block" || argument == "--set" ||
                                argument == "--automate" || argument == "--bypass" || argument == "--cc" ||
                                argument == "--load-state" || argument == "--save-state" ||
                                argument == "-o" || argument == "--midi-map" || argument == "--program" ||
                                argument == "--program-channel" || argument == "--preset" ||
                                argument == "--save-preset";
        if (takesValue && i + 1 >= arguments.size())
        {
            error = "error: " + argument + " needs a value";
            return false;
        }
        // Steps over the value so that the loop does not see it as an argument. This is why
        // "--program-channel -1" works although the value starts with a dash.
        const std::string value = takesValue ? arguments[++i] : std::string();
        bool valid = true;
        if (argument == "--help" || argument == "-h")
        {
            options.help = true;
        }
        else if (argument == "--no-preset")
        {
            // Order matters: this drops a preset named earlier, but a later --preset sets one
            // again.
            options.preset.clear();
        }
        else if (argument == "--save-global")
        {
            options.saveGlobal = true;
        }
        else if (argument == "--midi-map")
        {
            SMIDIMapping mapping{"", 0, 0};
            valid = ParseMIDIMapping(value, mapping);
            options.midiMappings.push_back(mapping);
        }
        else if (argument == "--program")
        {
            SProgramChange change{0.0, 0, 0, -1, -1};
            valid = ParseProgramChange(value, change);
            options.programChanges.push_back(change);
        }
        else if (argument == "--program-channel")
        {
            valid = ParseInteger(value, -1, 16, options.programChannel);
        }
        else if (argument == "--preset")
        {
            options.preset = value;
            valid = !value.empty();
        }
        else if (argument == "--save-preset")
        {
            options.savePreset = value;
            valid = !value.empty();
        }
        else if (argument == "--plugin")
        {
            options.plugIn = value;
        }
        else if (argument == "--block")
        {
            int blockSize = 0;
            valid = ParseInteger(value, 1, 8192, blockSize);
            options.blockSize = blockSize;
        }
        else if (argument == "--set")
        {
            SParameterSetting setting;
            valid = SplitAssignment(value, setting.name, setting.value);
            options.settings.push_back(setting);
        }
        else if (argument == "--automate")
        {
            SAutomation automation;
            valid = ParseAutomation(value, automation);
            options.automations.push_back(automation);
        }
        else if (argument == "--bypass")
        {
            valid = ParseBypass(value, options.bypass);
        }
        else if (argument == "--cc")
        {
            SControlChange change{0.0, 0, 0, 0};
            valid = ParseControlChange(value, change);
            options.controlChanges.push_back(change);
        }
        else if (argument == "--load-state")
        {
            options.loadState = value;
        }
        else if (argument == "--save-state")
        {
            options.saveState = value;
        }
        else if (argument == "-o")
        {
            options.output = value;
        }
        else if (!argument.empty() && argument[0] == '-')
        {
            // Reached only by words that no branch above took, so an input file whose name starts
            // with a dash needs a path in front, such as "./-a.wav".
            error = "error: unknown option " + argument;
            return false;
        }
        else if (options.input.empty())
        {
            options.input = argument;
        }
        else
        {
            error = "error: more than one input file: " + argument;
            return false;
        }
        if (!valid)
        {
            error = "error: malformed " + argument + " value '" + value + "'";
            return false;
        }
    }
    std::stable_sort(options.bypass.begin(), options.bypass.end(),
                     [](const SBypassSwitch& a, const SBypassSwitch& b) { return a.time < b.time; });
    // Help needs no output name, so it returns before the checks below. A bad argument anywhere on
    // the line has already failed in the loop.
    if (options.help)
    {
        return true;
    }
    // Checked before anything is loaded, so that a render that could not be saved never runs.
    if (!IsWritableAudioName(options.output))
    {
        error = "error: cannot write " + options.output + ": the output must be a .wav or .flac file";
        return false;
    }
    // The presets manager lists only names ending in ".preset" exactly.
    const std::string presetExtension = ".preset";
    // The size must exceed the extension's, which refuses a bare ".preset" and keeps the
    // subtraction from wrapping below zero. The comparison is case-sensitive, so "A.PRESET" is
    // refused, unlike with audio names.
    if (!options.savePreset.empty() &&
        (options.savePreset.size() <= presetExtension.size() ||
         options.savePreset.compare(options.savePreset.size() - presetExtension.size(),
                                    presetExtension.size(), presetExtension) != 0))
    {
        error = "error: cannot write " + options.savePreset + ": a preset file name ends in .preset";
        return false;
    }
    // Tested after the loop so that the two options may come in either order.
    if (options.saveGlobal && options.programChannel == kKeepProgramChannel)
    {
        error = "error: --save-global needs --program-channel";
        return false;
    }
    return true;
}

} // namespace MvPlatform
