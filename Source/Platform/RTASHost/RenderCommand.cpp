#include "Platform/RTASHost/CPlugInLibrary.h"
#include "Platform/RTASHost/HostAudio.h"
#include "Platform/RTASHost/HostCommands.h"
#include "Platform/RTASHost/HostInstanceSetup.h"
#include "Platform/RTASHost/HostPreferences.h"
#include "Platform/RTASHost/HostUsage.h"
#include "Platform/RTASHost/PresetFolders.h"
#include "Platform/RTASHost/RenderOptions.h"
#include "Platform/RTASHost/StateChunkFile.h"

#include "Morvane/Core/AtomicFileSave.h"
#include "Morvane/Core/RegularFile.h"

#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <thread>

namespace MvPlatform
{

namespace
{

// The host knows the master bypass as control 1, switched with its value texts.
constexpr int32_t kMasterBypassControl = 1;
constexpr const char* kBypassOnText = "On";
constexpr const char* kBypassOffText = "Off";
constexpr int32_t kMIDIOutputCapacity = 4096;
constexpr uint8_t kControlChangeStatus = 0xB0;
constexpr uint8_t kProgramChangeStatus = 0xC0;
constexpr uint8_t kBankSelectMSB = 0;
constexpr uint8_t kBankSelectLSB = 32;
// The plug-in applies a program change on a timer of its own thread, within a few of its 50 ms
// periods, and sets the preset's values one by one. The render waits, before the next block, until
// the state has changed and then read the same for the settle time, so that no block is rendered
// with half a preset however slow the machine is. The bound only keeps a plug-in that never
// answers from hanging the render; a loaded machine is far inside it.
constexpr double kProgramChangeTimeoutSeconds = 10.0;
constexpr double kProgramChangeSettleSeconds = 0.25;
constexpr int kProgramChangePollMilliseconds = 5;
// The exit status of a render whose output, written all the same, holds NaN or infinite samples.
constexpr int kNonFiniteOutputStatus = 3;
// A render shows its progress on a terminal once it has run this long.
constexpr double kProgressDelaySeconds = 1.0;
constexpr double kProgressIntervalSeconds = 0.1;
// The state fields that a preset file leaves out, as the presets manager writes one.
constexpr const char* kInstanceOnlyFields[] = {"progName", "currentPresetFilePath", "currentPresetFileRoot"};

std::string FormatNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

std::string FormatDecibels(double value)
{
    if (std::isinf(value))
    {
        return "-inf";
    }
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", value);
    return text;
}

// The leading number of a text and the unit after it: "+20.0 dB" gives 20 and "dB".
bool SplitValueText(const std::string& text, double& number, std::string& unit)
{
    const char* start = text.c_str();
    char* end = nullptr;
    number = std::strtod(start, &end);
    if (end == start)
    {
        return false;
    }
    unit = end;
    unit.erase(0, unit.find_first_not_of(" \t"));
    unit.erase(unit.find_last_not_of(" \t") + 1);
    return true;
}

// One MIDI message of the command line at its time.
struct STimedMessage
{
    double time;
    int32_t length;
    uint8_t data[3];
};

// The --cc and --program messages in time order, each program change after its bank select, as a
// controller sends them; messages at the same time keep the command line's order.
std::vector<STimedMessage> MIDISchedule(const SRenderOptions& options)
{
    std::vector<STimedMessage> messages;
    const auto channelByte = [](uint8_t status, int channel)
    { return static_cast<uint8_t>(status | (channel - 1)); };
    for (const SControlChange& change : options.controlChanges)
    {
        messages.push_back(
            STimedMessage{change.time,
                          3,
                          {channelByte(kControlChangeStatus, change.channel),
                           static_cast<uint8_t>(change.controller), static_cast<uint8_t>(change.value)}});
    }
    for (const SProgramChange& change : options.programChanges)
    {
        const uint8_t control = channelByte(kControlChangeStatus, change.channel);
        if (change.bankMSB >= 0)
        {
            messages.push_back(STimedMessage{
                change.time, 3, {control, kBankSelectMSB, static_cast<uint8_t>(change.bankMSB)}});
        }
        if (change.bankLSB >= 0)
        {
            messages.push_back(STimedMessage{
                change.time, 3, {control, kBankSelectLSB, static_cast<uint8_t>(change.bankLSB)}});
        }
        messages.push_back(STimedMessage{
            change.time,
            2,
            {channelByte(kProgramChangeStatus, change.channel), static_cast<uint8_t>(change.program), 0}});
    }
    std::stable_sort(messages.begin(), messages.end(),
                     [](const STimedMessage& a, const STimedMessage& b) { return a.time < b.time; });
    return messages;
}

// A parameter as the host knows it: its control, name and the range its extreme value texts show.
struct SHostParameter
{
    int32_t control = 0;
    std::string name;
    bool hasRange = false;
    double minimum = 0.0;
    double maximum = 0.0;
    std::string unit;
    int32_t minimumHostValue = INT32_MIN;
    int32_t maximumHostValue = INT32_MAX;
};

SHostParameter DescribeParameter(CHostInstance& instance, int32_t control)
{
    SHostParameter parameter;
    parameter.control = control;
    parameter.name = instance.ControlName(control);
    double low = 0.0;
    double high = 0.0;
    std::string lowUnit;
    std::string highUnit;
    if (SplitValueText(instance.ValueText(control, INT32_MIN), low, lowUnit) &&
        SplitValueText(instance.ValueText(control, INT32_MAX), high, highUnit) && lowUnit == highUnit)
    {
        parameter.hasRange = true;
        parameter.minimum = std::min(low, high);
        parameter.maximum = std::max(low, high);
        parameter.unit = highUnit;
        parameter.minimumHostValue = low <= high ? INT32_MIN : INT32_MAX;
        parameter.maximumHostValue = low <= high ? INT32_MAX : INT32_MIN;
    }
    return parameter;
}

std::string ParameterList(CHostInstance& instance)
{
    std::string list;
    for (int32_t control = 1; control <= instance->GetControlCount(); ++control)
    {
        list += (control > 1 ? ", " : "") + instance.ControlName(control);
    }
    return list;
}

// The host value of a value given in the parameter's units or as one of its value texts. A number
// outside the range is clamped, with a warning when warnings is given; a text the control does not
// understand is an error.
bool HostValueFor(CHostInstance& instance, const SHostParameter& parameter, const std::string& value,
                  std::ostream* warnings, int32_t& hostValue, std::string& error)
{
    double number = 0.0;
    std::string unit;
    const bool numeric = SplitValueText(value, number, unit) && (unit.empty() || unit == parameter.unit);
    // A NaN or an infinity is no value of any parameter, whatever the plug-in's text parser makes of it.
    if (numeric && !std::isfinite(number))
    {
        error = "error: '" + value + "' is not a value of " + parameter.name;
        return false;
    }
    if (numeric && parameter.hasRange && (number < parameter.minimum || number > parameter.maximum))
    {
        const bool low = number < parameter.minimum;
        if (warnings != nullptr)
        {
            *warnings << "warning: " << parameter.name << "=" << value << " is outside "
                      << FormatNumber(parameter.minimum) << ".." << FormatNumber(parameter.maximum)
                      << (parameter.unit.empty() ? "" : " " + parameter.unit) << "; using "
                      << FormatNumber(low ? parameter.minimum : parameter.maximum) << "\n";
        }
        hostValue = low ? parameter.minimumHostValue : parameter.maximumHostValue;
        return true;
    }
    int32_t current = 0;
    instance->GetControlValue(parameter.control, &current);
    if (instance->GetControlValueFromText(parameter.control, value.c_str(), &hostValue) != kRTASNoError ||
        (!numeric && hostValue == current && instance.ValueText(parameter.control, current) != value))
    {
        error = "error: '" + value + "' is not a value of " + parameter.name;
        return false;
    }
    return true;
}

struct SScheduledAutomation
{
    SHostParameter parameter;
    const SAutomation* automation;
    int32_t lastHostValue;
};

class CRenderJob
{
public:
    CRenderJob(const SRenderOptions& options, std::ostream& out, std::ostream& err)
        : m_Options(options), m_Out(out), m_Err(err)
    {
    }

    int Run();

private:
    bool Fail(const std::string& line)
    {
        m_Err << line << "\n";
        return false;
    }
    bool LoadInput();
    bool PrepareInstance();
    bool LoadState();
    bool ApplySettings();
    bool PrepareAutomation();
    void RenderBlocks();
    void ApplySchedules(int64_t blockStart);
    bool SaveState();
    // Every --automate and --cc time lies within the input.
    bool CheckTimes();
    bool WriteOutput(int64_t& clipped);
    void PrintSummary(int64_t clipped);
    bool FindStateChunk();
    // The control of a parameter named on the command line, or 0 after printing the error.
    int32_t FindParameter(const std::string& name);
    // The plug-in's state text, or false after printing the error.
    bool ReadStateText(std::string& text);
    // The plug-in's state as a document, or null after printing the error.
    std::unique_ptr<tinyxml2::XMLDocument> ReadStateDocument();
    // Hands a state text to the plug-in's state reader, as a host restores a chunk.
    bool WriteStateText(const std::string& text);
    bool LoadPreset();
    bool ApplyMIDIMappings();
    bool SavePreset();
    void ShowProgress(int64_t done, double seconds, bool final);
    // The state text, or empty when the plug-in gives none; prints nothing.
    std::string CurrentStateText();
    // Waits until the plug-in's state differs from before, which a program change's preset load
    // makes it, and then until the load has finished (the state holds still); reports the preset.
    void AwaitProgramChange(const std::string& before, int64_t blockStart);
    bool PreparePreferences();

    const SRenderOptions& m_Options;
    std::ostream& m_Out;
    std::ostream& m_Err;
    // Outlives the library: the plug-in may touch its preferences until it is closed.
    CRunPreferences m_Preferences;
    // The channel whose program changes the plug-in takes for this run: 0 every channel, -1 none.
    // A program change the plug-in ignores is not waited for.
    int m_ProgramChannel = 0;
    std::unique_ptr<CPlugInLibrary> m_Library;
    std::unique_ptr<CHostInstance> m_Instance;
    SRTASEffectTypeInfo m_Type{};
    SHostAudio m_Input;
    SHostAudio m_Output;
    uint32_t m_StateChunkType = 0;
    std::vector<SScheduledAutomation> m_Automations;
    size_t m_NextBypass = 0;
    int64_t m_Blocks = 0;
    int64_t m_MidiOut = 0;
    int64_t m_NonFinite = 0;
    double m_RenderSeconds = 0.0;
    std::string m_PresetName;
    bool m_ProgressShown = false;
    std::vector<std::string> m_ProgramReports;
};

// A tinyxml2 document of a state text, or null with the reason.
std::unique_ptr<tinyxml2::XMLDocument> ParseState(const std::string& text, std::string& reason)
{
    auto document = std::make_unique<tinyxml2::XMLDocument>();
    if (document->Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS ||
        document->RootElement() == nullptr)
    {
        reason = document->ErrorStr() != nullptr ? document->ErrorStr() : "not XML";
        return nullptr;
    }
    return document;
}

std::string PrintState(const tinyxml2::XMLDocument& document)
{
    tinyxml2::XMLPrinter printer(nullptr, true);
    document.Print(&printer);
    return printer.CStr();
}

bool CRenderJob::LoadInput()
{
    if (m_Options.input.empty())
    {
        m_Input = MakeTestSignal(std::max(m_Type.inputChannels, 1));
        return true;
    }
    std::string reason;
    if (!ReadAudioFile(m_Options.input, m_Input, reason))
    {
        return Fail("error: cannot read " + m_Options.input + ": " + reason);
    }
    const int channels = static_cast<int>(m_Input.channels.size());
    if (channels != 1 && channels != m_Type.inputChannels)
    {
        return Fail("error: " + m_Options.input + " has " + std::to_string(channels) + " channels; " +
                    m_Options.plugIn + " takes 1 or " + std::to_string(m_Type.inputChannels));
    }
    if (m_Input.sampleRate < 1.0 || m_Input.sampleRate > INT32_MAX)
    {
        return Fail("error: cannot read " + m_Options.input + ": unsupported sample rate");
    }
    return true;
}

bool CRenderJob::PrepareInstance()
{
    std::string error;
    m_Library = CPlugInLibrary::Open(m_Options.plugIn, error);
    if (m_Library == nullptr)
    {
        return Fail(error);
    }
    if (m_Library->PlugIn().GetEffectTypeCount() < 1 ||
        m_Library->PlugIn().GetEffectTypeInfo(0, &m_Type) != kRTASNoError)
    {
        return Fail("error: " + m_Options.plugIn + " declares no effect type");
    }
    return true;
}

bool CRenderJob::FindStateChunk()
{
    const uint32_t type = m_Library->PlugIn().GetManufacturerCode();
    for (int32_t index = 0; index < (*m_Instance)->GetChunkCount(); ++index)
    {
        uint32_t chunkType = 0;
        (*m_Instance)->GetChunkInfo(index, &chunkType, nullptr, 0);
        if (chunkType == type)
        {
            m_StateChunkType = type;
            return true;
        }
    }
    return false;
}

bool CRenderJob::LoadState()
{
    if (m_Options.loadState.empty())
    {
        return true;
    }
    if (!FindStateChunk())
    {
        return Fail("error: " + m_Options.plugIn + " has no state chunk");
    }
    CChunkRecord record;
    std::string reason;
    switch (ReadStateChunkFile(m_Options.loadState, m_StateChunkType, record, reason))
    {
        case EChunkFileResult::kUnreadable:
            return Fail("error: cannot read " + m_Options.loadState + ": " + reason);
        case EChunkFileResult::kInvalid:
            return Fail("error: " + m_Options.loadState + " is not a valid state chunk (" + reason + ")");
        case EChunkFileResult::kRead:
            break;
    }
    if ((*m_Instance)->ReadChunk(m_StateChunkType, record.Get()) != kRTASNoError)
    {
        return Fail("error: " + m_Options.plugIn + " did not read " + m_Options.loadState);
    }
    return true;
}

int32_t CRenderJob::FindParameter(const std::string& name)
{
    const int32_t control = m_Instance->FindControl(name);
    if (control == 0)
    {
        Fail("error: unknown parameter '" + name + "'; parameters: " + ParameterList(*m_Instance));
    }
    return control;
}

bool CRenderJob::ApplySettings()
{
    std::string error;
    return ApplyParameterSettings(*m_Instance, m_Options.settings, &m_Err, error) || Fail(error);
}

bool CRenderJob::CheckTimes()
{
    const int64_t frames = m_Input.GetFrames();
    const double duration = static_cast<double>(frames) / m_Input.sampleRate;
    const auto beyond = [this, duration](const std::string& option, double time)
    {
        return Fail("error: " + option + " time " + FormatNumber(time) + " is beyond the end of the input (" +
                    FormatNumber(duration) + " s)");
    };
    for (const SAutomation& automation : m_Options.automations)
    {
        for (const SAutomationPoint& point : automation.points)
        {
            if (point.time > duration)
            {
                return beyond("--automate", point.time);
            }
        }
    }
    for (const SProgramChange& change : m_Options.programChanges)
    {
        if (std::floor(change.time * m_Input.sampleRate) >= static_cast<double>(frames))
        {
            return beyond("--program", change.time);
        }
    }
    for (const SControlChange& change : m_Options.controlChanges)
    {
        // The event needs a sample of the input to land on.
        if (std::floor(change.time * m_Input.sampleRate) >= static_cast<double>(frames))
        {
            return beyond("--cc", change.time);
        }
    }
    return true;
}

bool CRenderJob::PrepareAutomation()
{
    if (!CheckTimes())
    {
        return false;
    }
    for (const SAutomation& automation : m_Options.automations)
    {
        const int32_t control = FindParameter(automation.name);
        if (control == 0)
        {
            return false;
        }
        SScheduledAutomation scheduled{DescribeParameter(*m_Instance, control), &automation, 0};
        // Every point is checked (and warned about) once, before anything is rendered.
        for (const SAutomationPoint& point : automation.points)
        {
            int32_t hostValue = 0;
            std::string error;
            if (!HostValueFor(*m_Instance, scheduled.parameter, point.value, &m_Err, hostValue, error))
            {
                return Fail(error);
            }
        }
        (*m_Instance)->GetControlValue(control, &scheduled.lastHostValue);
        m_Automations.push_back(scheduled);
    }
    return true;
}

void CRenderJob::ApplySchedules(int64_t blockStart)
{
    const double time = static_cast<double>(blockStart) / m_Input.sampleRate;
    for (SScheduledAutomation& scheduled : m_Automations)
    {
        int32_t hostValue = 0;
        std::string error;
        if (HostValueFor(*m_Instance, scheduled.parameter, AutomationValueAt(*scheduled.automation, time),
                         nullptr, hostValue, error) &&
            hostValue != scheduled.lastHostValue)
        {
            (*m_Instance)->SetControlValue(scheduled.parameter.control, hostValue);
            scheduled.lastHostValue = hostValue;
        }
    }
    // A switch takes effect at the first block that starts at or after its time.
    while (m_NextBypass < m_Options.bypass.size() &&
           std::ceil(m_Options.bypass[m_NextBypass].time * m_Input.sampleRate) <=
               static_cast<double>(blockStart))
    {
        int32_t hostValue = 0;
        const char* text = m_Options.bypass[m_NextBypass].on ? kBypassOnText : kBypassOffText;
        if ((*m_Instance)->GetControlValueFromText(kMasterBypassControl, text, &hostValue) == kRTASNoError)
        {
            (*m_Instance)->SetControlValue(kMasterBypassControl, hostValue);
        }
        ++m_NextBypass;
    }
}

void CRenderJob::RenderBlocks()
{
    IRTASInstance& instance = m_Instance->Get();
    const int64_t frames = m_Input.GetFrames();
    const int32_t block = m_Options.blockSize;
    const int32_t inputCount = instance.GetInputBufferCount();
    const int32_t outputCount = instance.GetOutputBufferCount();
    std::vector<std::vector<float>> inputs(static_cast<size_t>(inputCount),
                                           std::vector<float>(static_cast<size_t>(block)));
    std::vector<std::vector<float>> outputs(static_cast<size_t>(outputCount),
                                            std::vector<float>(static_cast<size_t>(block)));
    std::vector<const float*> inputPointers;
    std::vector<float*> outputPointers;
    for (std::vector<float>& buffer : inputs)
    {
        inputPointers.push_back(buffer.data());
    }
    for (std::vector<float>& buffer : outputs)
    {
        outputPointers.push_back(buffer.data());
    }

    m_Output.sampleRate = m_Input.sampleRate;
    m_Output.channels.assign(static_cast<size_t>(std::min(m_Type.outputChannels, outputCount)),
                             std::vector<float>(static_cast<size_t>(frames)));

    const std::vector<STimedMessage> messages = MIDISchedule(m_Options);
    size_t nextMessage = 0;
    std::vector<SRTASMIDIEvent> events;
    std::vector<SRTASMIDIEvent> midiOut(static_cast<size_t>(kMIDIOutputCapacity));

    const auto started = std::chrono::steady_clock::now();
    // Only a person watching a terminal wants the progress line; a file or a pipe gets none.
    const bool showProgress = &m_Err == &std::cerr && isatty(STDERR_FILENO) == 1;
    double lastProgress = 0.0;
    for (int64_t start = 0; start < frames; start += block)
    {
        if (showProgress)
        {
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            if (seconds >= kProgressDelaySeconds && seconds - lastProgress >= kProgressIntervalSeconds)
            {
                ShowProgress(start, seconds, false);
                lastProgress = seconds;
            }
        }
        const int32_t samples = static_cast<int32_t>(std::min<int64_t>(block, frames - start));
        ApplySchedules(start);
        for (int32_t channel = 0; channel < inputCount; ++channel)
        {
            const size_t source = m_Input.channels.size() == 1 ? 0 : static_cast<size_t>(channel);
            std::vector<float>& buffer = inputs[static_cast<size_t>(channel)];
            if (source < m_Input.channels.size())
            {
                std::copy_n(m_Input.channels[source].begin() + start, samples, buffer.begin());
            }
            else
            {
                std::fill(buffer.begin(), buffer.end(), 0.0f);
            }
        }
        events.clear();
        bool programChange = false;
        while (nextMessage < messages.size())
        {
            const STimedMessage& message = messages[nextMessage];
            const int64_t at = static_cast<int64_t>(std::floor(message.time * m_Input.sampleRate));
            if (at >= start + samples)
            {
                break;
            }
            ++nextMessage;
            if (at < start || static_cast<int32_t>(events.size()) >= kRTASMaxMIDIEventsPerBlock)
            {
                continue;
            }
            SRTASMIDIEvent event{static_cast<uint32_t>(at - start), message.length, {0, 0, 0, 0}};
            std::copy_n(message.data, 3, event.data);
            events.push_back(event);
            const int channel = (message.data[0] & 0x0F) + 1;
            programChange = programChange || ((message.data[0] & 0xF0) == kProgramChangeStatus &&
                                              m_ProgramChannel >= 0 &&
                                              (m_ProgramChannel == 0 || m_ProgramChannel == channel));
        }
        const std::string before = programChange ? CurrentStateText() : std::string();
        instance.Render(inputPointers.data(), inputCount, outputPointers.data(), outputCount, samples,
                        events.data(), static_cast<int32_t>(events.size()));
        m_MidiOut += instance.ReadMIDIOutput(midiOut.data(), kMIDIOutputCapacity);
        for (size_t channel = 0; channel < m_Output.channels.size(); ++channel)
        {
            std::copy_n(outputs[channel].begin(), samples, m_Output.channels[channel].begin() + start);
            m_NonFinite += std::count_if(outputs[channel].begin(), outputs[channel].begin() + samples,
                                         [](float sample) { return !std::isfinite(sample); });
        }
        ++m_Blocks;
        if (programChange)
        {
            AwaitProgramChange(before, start);
        }
    }
    m_RenderSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (m_ProgressShown)
    {
        ShowProgress(frames, m_RenderSeconds, true);
    }
}

void CRenderJob::ShowProgress(int64_t done, double seconds, bool final)
{
    if (final)
    {
        // Clears the line, so that the summary and any error start on a clean one.
        m_Err << "\r\033[K" << std::flush;
        return;
    }
    const double percent =
        100.0 * static_cast<double>(done) / static_cast<double>(std::max<int64_t>(m_Input.GetFrames(), 1));
    const double factor = static_cast<double>(done) / m_Input.sampleRate / seconds;
    char line[80];
    std::snprintf(line, sizeof(line), "\r\033[Krendering %3.0f%%, %.1fx real time", percent, factor);
    m_Err << line << std::flush;
    m_ProgressShown = true;
}

bool CRenderJob::ReadStateText(std::string& text)
{
    if (m_StateChunkType == 0 && !FindStateChunk())
    {
        return Fail("error: " + m_Options.plugIn + " has no state chunk");
    }
    text = CurrentStateText();
    if (text.empty())
    {
        return Fail("error: " + m_Options.plugIn + " gave no state");
    }
    return true;
}

std::unique_ptr<tinyxml2::XMLDocument> CRenderJob::ReadStateDocument()
{
    std::string text;
    if (!ReadStateText(text))
    {
        return nullptr;
    }
    std::string reason;
    std::unique_ptr<tinyxml2::XMLDocument> document = ParseState(text, reason);
    if (document == nullptr)
    {
        Fail("error: " + m_Options.plugIn + " wrote a state that is not XML (" + reason + ")");
    }
    return document;
}

bool CRenderJob::WriteStateText(const std::string& text)
{
    if (m_StateChunkType == 0 && !FindStateChunk())
    {
        return Fail("error: " + m_Options.plugIn + " has no state chunk");
    }
    CChunkRecord record(static_cast<int32_t>(sizeof(SFicPlugInChunk) + text.size() + 1));
    record.Get()->fSize = record.GetCapacity();
    record.Get()->fChunkID = m_StateChunkType;
    std::memcpy(record.Get()->Data(), text.c_str(), text.size() + 1);
    if ((*m_Instance)->ReadChunk(m_StateChunkType, record.Get()) != kRTASNoError)
    {
        return Fail("error: " + m_Options.plugIn + " did not read the state");
    }
    return true;
}

// A preset is a state document without the instance's program name and preset path. It reaches the
// plug-in's state reader with its own path as the current preset file, so that the plug-in finds it
// in its lists and names the program after it, as its presets manager does on a load.
bool CRenderJob::LoadPreset()
{
    if (m_Options.preset.empty())
    {
        return true;
    }
    namespace fs = std::filesystem;
    std::string path = m_Options.preset;
    std::error_code fileError;
    if (!fs::is_regular_file(path, fileError))
    {
        const SPresetList list = ListPresets(FindPlugInFolders(*m_Library));
        path.clear();
        std::string names;
        for (const SPresetEntry& entry : list.presets)
        {
            if (path.empty() && entry.name == m_Options.preset)
            {
                path = entry.path;
            }
            names += (names.empty() ? "" : ", ") + entry.name;
        }
        if (path.empty())
        {
            return Fail("error: unknown preset '" + m_Options.preset +
                        "'; presets: " + (names.empty() ? std::string("none") : names));
        }
    }
    // Read as a regular file only: a FIFO swapped in after the check above would block the render.
    std::string text;
    std::string reason;
    if (!Morvane::Core::ReadRegularFile(path.c_str(), text, reason))
    {
        return Fail("error: cannot read " + path + ": " + reason);
    }
    std::unique_ptr<tinyxml2::XMLDocument> document = ParseState(text, reason);
    if (document == nullptr || std::strcmp(document->RootElement()->Name(), "Preset") != 0)
    {
        return Fail("error: " + path + " is not a preset file" + (reason.empty() ? "" : " (" + reason + ")"));
    }
    tinyxml2::XMLElement* root = document->RootElement();
    root->DeleteAttribute("progName");
    root->SetAttribute("currentPresetFilePath", fs::absolute(path).lexically_normal().string().c_str());
    root->SetAttribute("currentPresetFileRoot", -1);
    if (!WriteStateText(PrintState(*document)))
    {
        return false;
    }
    m_PresetName = fs::path(path).stem().string() + " (" + path + ")";
    return true;
}

// Each mapping sets the parameter's input CC setting as MIDI learn does: MIDI enabled, on the channel
// and controller given. The settings leave the global defaults first, by a state whose settings
// follow them no more, so that the plug-in writes every setting out in full; then the mapped ones are
// changed in that state and read back.
bool CRenderJob::ApplyMIDIMappings()
{
    if (m_Options.midiMappings.empty())
    {
        return true;
    }
    std::vector<int32_t> controls;
    for (const SMIDIMapping& mapping : m_Options.midiMappings)
    {
        const int32_t control = FindParameter(mapping.name);
        if (control == 0)
        {
            return false;
        }
        controls.push_back(control);
    }
    std::unique_ptr<tinyxml2::XMLDocument> document = ReadStateDocument();
    if (document == nullptr)
    {
        return false;
    }
    if (document->RootElement()->BoolAttribute("MIDIInputDefault", false))
    {
        // The plug-in's XML spells a boolean 0 or 1.
        document->RootElement()->SetAttribute("MIDIInputDefault", 0);
        if (!WriteStateText(PrintState(*document)))
        {
            return false;
        }
        document = ReadStateDocument();
        if (document == nullptr)
        {
            return false;
        }
    }
    tinyxml2::XMLElement* settings = document->RootElement()->FirstChildElement("MIDIInputSettings");
    if (settings == nullptr)
    {
        return Fail("error: " + m_Options.plugIn + " wrote no MIDI input settings");
    }
    for (size_t i = 0; i < m_Options.midiMappings.size(); ++i)
    {
        // Input i of the plug-in is control i + 1: "Bypass" is both the first input and control 1.
        const std::string name = "setting" + std::to_string(controls[i] - 1);
        tinyxml2::XMLElement* setting = settings->FirstChildElement(name.c_str());
        if (setting == nullptr)
        {
            return Fail("error: " + m_Options.plugIn + " has no MIDI setting for " +
                        m_Options.midiMappings[i].name);
        }
        setting->SetAttribute("channel", m_Options.midiMappings[i].channel);
        setting->SetAttribute("number", m_Options.midiMappings[i].controller);
        setting->SetAttribute("midiEnabled", 1);
    }
    return WriteStateText(PrintState(*document));
}

bool CRenderJob::SavePreset()
{
    if (m_Options.savePreset.empty())
    {
        return true;
    }
    std::unique_ptr<tinyxml2::XMLDocument> document = ReadStateDocument();
    if (document == nullptr)
    {
        return false;
    }
    for (const char* field : kInstanceOnlyFields)
    {
        document->RootElement()->DeleteAttribute(field);
    }
    tinyxml2::XMLPrinter printer; // a preset file is for people too: indented
    document->Print(&printer);
    const std::string preset = printer.CStr();
    std::string reason;
    if (!Morvane::Core::SaveFileAtomically(m_Options.savePreset.c_str(), preset.data(), preset.size(),
                                           reason))
    {
        return Fail("error: cannot write " + m_Options.savePreset + ": " + reason);
    }
    return true;
}

std::string CRenderJob::CurrentStateText()
{
    if (m_StateChunkType == 0 && !FindStateChunk())
    {
        return std::string();
    }
    int32_t size = 0;
    if ((*m_Instance)->QueryChunkSize(m_StateChunkType, &size) != kRTASNoError ||
        size <= static_cast<int32_t>(sizeof(SFicPlugInChunk)))
    {
        return std::string();
    }
    CChunkRecord record(size);
    if ((*m_Instance)->WriteChunk(m_StateChunkType, record.Get()) != kRTASNoError)
    {
        return std::string();
    }
    return std::string(
        record.Get()->Data(),
        strnlen(record.Get()->Data(), static_cast<size_t>(record.Get()->fSize) - sizeof(SFicPlugInChunk)));
}

void CRenderJob::AwaitProgramChange(const std::string& before, int64_t blockStart)
{
    using Clock = std::chrono::steady_clock;
    const double time = static_cast<double>(blockStart) / m_Input.sampleRate;
    const auto started = Clock::now();
    const auto elapsed = [](Clock::time_point since)
    { return std::chrono::duration<double>(Clock::now() - since).count(); };
    std::string now = before;
    // Set at each read that differs from the one before: a load still under way moves it on.
    auto lastMove = started;
    while (elapsed(started) < kProgramChangeTimeoutSeconds &&
           (now == before || elapsed(lastMove) < kProgramChangeSettleSeconds))
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(kProgramChangePollMilliseconds));
        std::string next = CurrentStateText();
        if (next != now)
        {
            now = std::move(next);
            lastMove = Clock::now();
        }
    }
    std::string reason;
    std::unique_ptr<tinyxml2::XMLDocument> document = ParseState(now, reason);
    const char* name = document != nullptr ? document->RootElement()->Attribute("progName") : nullptr;
    if (now == before)
    {
        m_Err << "warning: the program change in the block at " << FormatNumber(time)
              << " s loaded no other preset\n";
        return;
    }
    m_ProgramReports.push_back("program change: " + FormatNumber(time) + " s, preset " +
                               (name != nullptr ? name : "(unnamed)"));
}

bool CRenderJob::SaveState()
{
    if (m_Options.saveState.empty())
    {
        return true;
    }
    std::string error;
    if (!SaveStateChunkFile(m_Instance->Get(), m_Library->PlugIn().GetManufacturerCode(), m_Options.plugIn,
                            m_Options.saveState, error))
    {
        return Fail(error);
    }
    return true;
}

bool CRenderJob::WriteOutput(int64_t& clipped)
{
    std::string reason;
    if (!WriteAudioFile(m_Options.output, m_Output, clipped, reason))
    {
        return Fail("error: cannot write " + m_Options.output + ": " + reason);
    }
    return true;
}

void CRenderJob::PrintSummary(int64_t clipped)
{
    const double duration = static_cast<double>(m_Input.GetFrames()) / m_Input.sampleRate;
    m_Out << "input: " << (m_Options.input.empty() ? "test signal" : m_Options.input) << "\n";
    m_Out << "output: " << m_Options.output << "\n";
    m_Out << "plug-in: " << m_Library->GetPath() << "\n";
    if (!m_PresetName.empty())
    {
        m_Out << "preset: " << m_PresetName << "\n";
    }
    m_Out << "sample rate: " << FormatNumber(m_Input.sampleRate) << " Hz\n";
    m_Out << "channels: " << m_Input.channels.size() << " in, " << m_Output.channels.size() << " out\n";
    m_Out << "block size: " << m_Options.blockSize << "\n";
    m_Out << "blocks: " << m_Blocks << "\n";
    for (size_t channel = 0; channel < m_Output.channels.size(); ++channel)
    {
        m_Out << "channel " << channel + 1 << ": peak "
              << FormatDecibels(PeakDecibels(m_Output.channels[channel])) << " dBFS, RMS "
              << FormatDecibels(RMSDecibels(m_Output.channels[channel])) << " dBFS\n";
    }
    for (const std::string& report : m_ProgramReports)
    {
        m_Out << report << "\n";
    }
    if (m_MidiOut > 0)
    {
        m_Out << "MIDI out: " << m_MidiOut << " events\n";
    }
    if (clipped > 0)
    {
        m_Out << "clipped: " << clipped << " samples\n";
    }
    m_Out << "non-finite: " << m_NonFinite << " samples\n";
    if (m_RenderSeconds > 0.0 && duration > 0.0)
    {
        m_Out << "real-time factor: " << std::fixed << std::setprecision(1) << duration / m_RenderSeconds
              << "x\n";
    }
    else
    {
        m_Out << "real-time factor: unmeasured\n";
    }
}

bool CRenderJob::PreparePreferences()
{
    if (m_Options.programChannel == kKeepProgramChannel && m_Options.programChanges.empty())
    {
        return true;
    }
    const SPlugInFolders folders = FindPlugInFolders(*m_Library);
    if (m_Options.programChannel == kKeepProgramChannel)
    {
        const int channel = UserProgramChannel(folders);
        m_ProgramChannel = channel;
        for (const SProgramChange& change : m_Options.programChanges)
        {
            if (channel < 0 || (channel > 0 && channel != change.channel))
            {
                m_Err << "warning: the plug-in takes program changes "
                      << (channel < 0 ? std::string("on no channel")
                                      : "on channel " + std::to_string(channel))
                      << ", so the one on channel " << change.channel << " at " << FormatNumber(change.time)
                      << " s does nothing; --program-channel sets the channel\n";
            }
        }
        return true;
    }
    m_ProgramChannel = m_Options.programChannel;
    std::string reason;
    if (!m_Preferences.Begin(folders, m_Options.programChannel, reason))
    {
        return Fail("error: cannot prepare the plug-in's preferences for the run: " + reason);
    }
    return true;
}

int CRenderJob::Run()
{
    // The preferences are ready before the plug-in's first instance, which reads them.
    if (!PrepareInstance() || !PreparePreferences() || !LoadInput())
    {
        return 1;
    }
    m_Instance = m_Library->CreateInstance(0);
    if (m_Instance == nullptr)
    {
        Fail("error: " + m_Options.plugIn + " refused an instance");
        return 1;
    }
    const SRTASTransport transport{120.0, 4, 4, true, false, false, 0, 0, 0};
    if ((*m_Instance)->SetTransport(transport) != kRTASNoError ||
        (*m_Instance)->Initialize(static_cast<int32_t>(m_Input.sampleRate), m_Options.blockSize) !=
            kRTASNoError)
    {
        Fail("error: " + m_Options.plugIn + " did not initialise");
        return 1;
    }
    // The preset and the state are loaded after the initialise, which loads the defaults, and before
    // the settings and mappings, which override them.
    if (!LoadPreset() || !LoadState() || !ApplySettings() || !ApplyMIDIMappings() || !PrepareAutomation())
    {
        return 1;
    }
    RenderBlocks();
    int64_t clipped = 0;
    if (!WriteOutput(clipped) || !SaveState() || !SavePreset())
    {
        return 1;
    }
    std::string reason;
    if (m_Options.saveGlobal && !m_Preferences.SaveToUser(reason))
    {
        Fail("error: cannot save the program-change channel in the user's preferences: " + reason);
        return 1;
    }
    PrintSummary(clipped);
    if (m_NonFinite > 0)
    {
        m_Err << "error: the output holds " << m_NonFinite << " NaN or infinite samples\n";
        return kNonFiniteOutputStatus;
    }
    return 0;
}

} // namespace

bool LoadStateFile(CPlugInLibrary& library, CHostInstance& instance, const std::string& plugIn,
                   const std::string& path, std::string& error)
{
    if (path.empty())
    {
        return true;
    }
    const uint32_t type = library.PlugIn().GetManufacturerCode();
    bool found = false;
    for (int32_t index = 0; index < instance->GetChunkCount() && !found; ++index)
    {
        uint32_t chunkType = 0;
        instance->GetChunkInfo(index, &chunkType, nullptr, 0);
        found = chunkType == type;
    }
    if (!found)
    {
        error = "error: " + plugIn + " has no state chunk";
        return false;
    }
    CChunkRecord record;
    std::string reason;
    switch (ReadStateChunkFile(path, type, record, reason))
    {
        case EChunkFileResult::kUnreadable:
            error = "error: cannot read " + path + ": " + reason;
            return false;
        case EChunkFileResult::kInvalid:
            error = "error: " + path + " is not a valid state chunk (" + reason + ")";
            return false;
        case EChunkFileResult::kRead:
            break;
    }
    if (instance->ReadChunk(type, record.Get()) != kRTASNoError)
    {
        error = "error: " + plugIn + " did not read " + path;
        return false;
    }
    return true;
}

bool ApplyParameterSettings(CHostInstance& instance, const std::vector<SParameterSetting>& settings,
                            std::ostream* warnings, std::string& error)
{
    for (const SParameterSetting& setting : settings)
    {
        const int32_t control = instance.FindControl(setting.name);
        if (control == 0)
        {
            error = "error: unknown parameter '" + setting.name + "'; parameters: " + ParameterList(instance);
            return false;
        }
        int32_t hostValue = 0;
        if (!HostValueFor(instance, DescribeParameter(instance, control), setting.value, warnings, hostValue,
                          error))
        {
            return false;
        }
        instance->SetControlValue(control, hostValue);
    }
    return true;
}

int RunRender(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    SRenderOptions options;
    std::string error;
    if (!ParseRenderOptions(arguments, options, error))
    {
        err << error << "\n" << ShortUsage();
        return 2;
    }
    if (options.help)
    {
        out << RenderHelp();
        return 0;
    }
    CRenderJob job(options, out, err);
    return job.Run();
}

} // namespace MvPlatform
