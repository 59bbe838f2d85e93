#pragma once

// The control record of the Audio Unit test module "MvTestAU.component": tests reach it through the
// module's exported MvFakeControl, set the units' answers (parameters, bus counts, supported channel
// entries, latency, tail, the bypass property, refusals and text conversions) before or after
// making an instance, make a unit do what its own editor or engine would (change a parameter, start
// and end a gesture, switch its bypass, emit MIDI), and read the log of every call the units
// received. The module and the tests share this header; one record serves every instance, and each
// instance keeps its own parameter values, stream formats and delay lines.
//
// Both units render y_c[n] = gain_c * x_c[n - L]: x is the input they pull through the installed
// render callback, gain_c is "Gain L" for channel 0 and "Gain R" for every later channel, and L the
// latency in samples. With their bypass property on they render x_c[n - L]. They refuse renders of
// more frames than their maximum frames per slice (1156 until set).
//
// Threads: set the record while no unit renders. The log and the host-callback answers are taken
// under the record's lock and never allocate: they hold at most their capacity (calls beyond it are
// counted in dropped).

#include "Platform/AudioUnit/AudioUnit.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace MvTestAU
{

using namespace MvPlatform;

inline constexpr AudioComponentDescription kDelayDescription = {kAudioUnitType_Effect, MvFourCC("Tdly"),
                                                                MvFourCC("MvTs"), 0, 0};
inline constexpr AudioComponentDescription kGainDescription = {kAudioUnitType_Effect, MvFourCC("Tgan"),
                                                               MvFourCC("MvTs"), 0, 0};
inline constexpr const char* kDelayName = "Morvane Tests: Test Delay";
inline constexpr const char* kGainName = "Morvane Tests: Test Gain";
// The factory functions the module exports, one per unit.
inline constexpr const char* kDelayFactoryName = "MvTestAUDelayFactory";
inline constexpr const char* kGainFactoryName = "MvTestAUGainFactory";

// The parameters every reset gives the delay unit, in list order.
enum : AudioUnitParameterID
{
    kGainLId = 0,
    kGainRId = 1,
    kToneId = 2,
    kFreqId = 3,
    kLevelId = 4,
    kCustomId = 5
};

struct Parameter
{
    AudioUnitParameterID id;
    std::string name;
    AudioUnitParameterUnit unit;
    // The label of a custom unit (kAudioUnitParameterUnit_CustomUnit).
    std::string unitName;
    AudioUnitParameterValue minimum;
    AudioUnitParameterValue maximum;
    AudioUnitParameterValue defaultValue;
    // kAudioUnitParameterFlag_HasCFNameString gives the name as a CF string as well (the 52-byte field
    // then holds cName when it is not empty); _CFNameRelease hands the CF strings over (+1) to the
    // caller, who releases them; without it the instance keeps them.
    AudioUnitParameterOptions flags;
    // The names of an indexed parameter's values.
    std::vector<std::string> valueStrings;
    // What the 52-byte name field holds when it should differ from the name.
    std::string cName;
};

// Factory presets, class information and the present preset.
//
// A unit lists its factory presets (kAudioUnitProperty_FactoryPresets; none: the property fails) and
// loading factory preset k through kAudioUnitProperty_PresentPreset sets "Gain L" to
// FactoryPresetGain(k). Its class information (kAudioUnitProperty_ClassInfo) is a new dictionary
// {"presetNumber": the present preset's number, "name": its name, "data": the parameter values in list
// order as 32-bit floats}; setting one takes a dictionary whose "data" holds exactly that many values
// and restores the values and the present preset, anything else is refused
// (kAudioUnitErr_InvalidPropertyValue) and changes nothing.
struct FactoryPreset
{
    SInt32 number;
    std::string name;
};
inline constexpr const char* kClassInfoPresetNumberKey = "presetNumber";
inline constexpr const char* kClassInfoNameKey = "name";
inline constexpr const char* kClassInfoDataKey = "data";
inline constexpr AudioUnitParameterValue FactoryPresetGain(SInt32 number)
{
    return 0.25f * AudioUnitParameterValue(number + 1);
}
inline std::vector<FactoryPreset> DelayFactoryPresets()
{
    return {{0, "Clean"}, {1, "Warm"}, {2, "Bright"}};
}
// The present preset of a new instance: no factory preset.
inline constexpr SInt32 kNoPresetNumber = -1;

// What each unit kind answers; instances read it at every call.
struct Unit
{
    // Factory presets and class information (above): the delay unit lists DelayFactoryPresets, the gain
    // unit none. failClassInfo fails reading the class information, refuseClassInfo setting it.
    std::vector<FactoryPreset> factoryPresets;
    bool failClassInfo = false;
    bool refuseClassInfo = false;

    std::vector<Parameter> parameters;
    UInt32 inputBuses = 1;
    UInt32 outputBuses = 1;
    // kAudioUnitProperty_SupportedNumChannels; as many entries as the caller's buffer holds are copied.
    std::vector<AUChannelInfo> channelInfos;
    // The channels of every bus's stream format until a host sets it.
    UInt32 defaultChannels = 2;
    UInt32 latencySamples = 64;
    Float64 tailSeconds = 0;
    bool hasBypass = false;

    // Failures of single answers.
    bool failElementCount = false;
    bool failChannelInfo = false;
    bool failStreamFormatRead = false;
    // kAudioUnitErr_FormatNotSupported (-10868) for every stream format set.
    bool refuseStreamFormats = false;
    bool failInitialize = false;
    bool failLatency = false;
    bool failTail = false;
    bool failParameterList = false;
    // kAudioUnitProperty_ParameterInfo fails for these ids.
    std::vector<AudioUnitParameterID> failParameterInfo;
};

// One MIDI packet a unit emits.
struct Packet
{
    MIDITimeStamp timeStamp;
    std::vector<Byte> data;
};

enum class Call : uint8_t
{
    Initialize,
    Uninitialize,
    Reset,
    GetPropertyInfo,
    GetProperty,
    SetProperty,
    GetParameter,
    SetParameter,
    Render,
    MIDIEvent,
    SysEx,
    Destroy
};

// One call a unit received. id is the property or parameter (the status byte for MIDI); number is the
// data size, the value, or the frames of a render; sampleTime the render's time stamp; bytes the
// data bytes of MIDI and the first bytes of SysEx, length their count.
struct CallRecord
{
    Call call;
    // The instance (its AudioUnit) that received it.
    AudioUnit unit;
    UInt32 id;
    UInt32 scope;
    UInt32 element;
    double number;
    Float64 sampleTime;
    UInt32 length;
    Byte bytes[8];
    OSStatus result;
};

// The host callbacks' answers during one render.
struct HostAnswers
{
    OSStatus beatResult, musicalResult, transportResult;
    Float64 beat, tempo;
    UInt32 samplesToNextBeat;
    Float32 numerator;
    UInt32 denominator;
    Float64 downBeat;
    Boolean playing, changed;
    Float64 sampleInTimeLine;
    Boolean cycling;
    Float64 cycleStart, cycleEnd;
};

struct Control
{
    Unit delay;
    Unit gain;

    // Answers of kAudioUnitProperty_ParameterStringFromValue and _ParameterValueFromString; none
    // (the property fails) when empty or when they answer nothing.
    std::function<std::optional<std::string>(AudioUnitParameterID id, AudioUnitParameterValue value)> stringFromValue;
    std::function<std::optional<AudioUnitParameterValue>(AudioUnitParameterID id, const std::string& text)>
        valueFromString;

    // Emitted through the MIDI output callback in every render of output bus 0, as one list with a
    // time stamp whose sample time is the render's plus renderMIDIOffset (sample time valid).
    std::vector<Packet> renderMIDI;
    Float64 renderMIDIOffset = 0;
    // Every render of output bus 0 calls the three host callbacks and keeps their answers.
    bool callHostCallbacks = false;

    // Made by the module: what a unit does on its own. changeParameter sets the value and notifies
    // every listener; gesture notifies a begin (true) or end (false) gesture; setBypass switches the
    // unit's bypass and tells its property listeners; emitMIDI sends the packets as one list through
    // the MIDI output callback (null stamp: none) and answers the callback's result.
    void (*changeParameter)(AudioUnit unit, AudioUnitParameterID id, AudioUnitParameterValue value) = nullptr;
    void (*gesture)(AudioUnit unit, AudioUnitParameterID id, bool begin) = nullptr;
    void (*setBypass)(AudioUnit unit, bool bypass) = nullptr;
    OSStatus (*emitMIDI)(AudioUnit unit, const std::vector<Packet>& packets, const AudioTimeStamp* stamp) = nullptr;

    // Guards the log, the answers and dropped.
    std::mutex lock;
    std::vector<CallRecord> log;
    std::vector<HostAnswers> hostAnswers;
    std::size_t dropped = 0;
    // Instances alive.
    int liveInstances = 0;

    static constexpr std::size_t kLogCapacity = 1u << 14;

    // The calls of one kind, in order.
    std::vector<CallRecord> Calls(Call call)
    {
        std::lock_guard<std::mutex> guard(lock);
        std::vector<CallRecord> calls;
        for (const CallRecord& record : log)
        {
            if (record.call == call)
            {
                calls.push_back(record);
            }
        }
        return calls;
    }

    void ClearLog()
    {
        std::lock_guard<std::mutex> guard(lock);
        log.clear();
        hostAnswers.clear();
        dropped = 0;
    }

    static std::vector<Parameter> DelayParameters()
    {
        return {
            {kGainLId, "Gain L", kAudioUnitParameterUnit_LinearGain, "", 0.0f, 2.0f, 0.5f,
             kAudioUnitParameterFlag_IsReadable | kAudioUnitParameterFlag_IsWritable, {}, ""},
            {kGainRId, "Gain R", kAudioUnitParameterUnit_LinearGain, "", 0.0f, 2.0f, 0.25f,
             kAudioUnitParameterFlag_IsReadable | kAudioUnitParameterFlag_IsWritable, {}, ""},
            {kToneId, "Tone", kAudioUnitParameterUnit_Indexed, "", 0.0f, 2.0f, 1.0f,
             kAudioUnitParameterFlag_IsReadable | kAudioUnitParameterFlag_IsWritable, {"Low", "Mid", "High"}, ""},
            {kFreqId, "Freq", kAudioUnitParameterUnit_Hertz, "", 20.0f, 20000.0f, 1000.0f,
             kAudioUnitParameterFlag_IsReadable | kAudioUnitParameterFlag_IsWritable |
                 kAudioUnitParameterFlag_DisplayLogarithmic,
             {}, ""},
            {kLevelId, "Level", kAudioUnitParameterUnit_Decibels, "", -60.0f, 12.0f, 0.0f,
             kAudioUnitParameterFlag_IsReadable | kAudioUnitParameterFlag_IsWritable, {}, ""},
            {kCustomId, "Custom", kAudioUnitParameterUnit_CustomUnit, "Widgets", 0.0f, 10.0f, 5.0f,
             kAudioUnitParameterFlag_IsReadable | kAudioUnitParameterFlag_IsWritable, {}, ""},
        };
    }

    void Reset()
    {
        delay = Unit{};
        delay.parameters = DelayParameters();
        delay.channelInfos = {{1, 1}, {2, 2}};
        delay.factoryPresets = DelayFactoryPresets();
        gain = Unit{};
        gain.parameters = {DelayParameters()[0], DelayParameters()[1]};
        gain.channelInfos = {{1, 1}, {2, 2}};
        gain.latencySamples = 0;
        stringFromValue = nullptr;
        valueFromString = nullptr;
        renderMIDI.clear();
        renderMIDIOffset = 0;
        callHostCallbacks = false;
        std::lock_guard<std::mutex> guard(lock);
        log.clear();
        log.reserve(kLogCapacity);
        hostAnswers.clear();
        hostAnswers.reserve(kLogCapacity);
        dropped = 0;
    }
};

using FakeControlProc = Control* (*)();
inline constexpr const char* kFakeControlName = "MvFakeControl";

} // namespace MvTestAU
