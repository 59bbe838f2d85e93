#pragma once

// The control record of the VST 3 test module "MvTestVST3.vst3": tests reach it through the module's
// exported MvFakeControl, set the module's answers (parameters, buses, accepted arrangements,
// latency, tail, failures) and read the log of every call it received, with a copy of each
// ProcessData. The module and the tests share this header; one record serves every instance.

#include "Platform/VST3/VST3.h"

#include <string>
#include <vector>

namespace MvTestVST3
{

using namespace MvPlatform;

inline constexpr TUID kDelayClassId = {'M', 'v', 'T', 'e', 's', 't', 'V', 'S', 'T', '3', 'D', 'e', 'l', 'a', 'y', 0};
inline constexpr TUID kGainClassId = {'M', 'v', 'T', 'e', 's', 't', 'V', 'S', 'T', '3', 'G', 'a', 'i', 'n', 0, 0};
inline constexpr TUID kControllerClassId = {'M', 'v', 'T', 'e', 's', 't', 'V', 'S', 'T', '3', 'C', 't', 'r', 'l', 0, 0};

// The ids of the parameters every reset gives.
enum : ParamID
{
    kGainLId = 100,
    kGainRId = 101,
    kModeId = 102,
    kProgramId = 103,
    kBypassId = 104,
    kFirstExtraId = 200
};

struct Parameter
{
    ParamID id;
    std::u16string title;
    std::u16string units;
    int32 stepCount;
    double defaultNormalized;
    int32 flags;
    // plain = normalized × scale.
    double scale;
};

struct Bus
{
    std::u16string name;
    SpeakerArrangement arrangement;
    bool defaultActive;
};

struct Point
{
    ParamID id;
    int32 offset;
    ParamValue value;
};

// What one process call received.
struct ProcessRecord
{
    int32 numSamples = 0;
    int32 numInputs = 0;
    int32 numOutputs = 0;
    // Channel pointers over all buses in order, inputs and outputs.
    std::vector<const float*> inputPointers;
    std::vector<const float*> outputPointers;
    // The input samples of each channel (empty for a null pointer).
    std::vector<std::vector<float>> inputSamples;
    bool hasParameterChanges = false;
    std::vector<Point> points;
    std::vector<Event> events;
    bool hasContext = false;
    ProcessContext context{};
};

struct Control
{
    std::vector<Parameter> parameters;
    std::vector<Bus> inputs;
    std::vector<Bus> outputs;
    int32 eventInputs = 1;
    int32 eventOutputs = 1;
    // Arrangement arrays (inputs then outputs) that setBusArrangements accepts besides the buses'
    // current ones.
    std::vector<std::vector<SpeakerArrangement>> accepted;
    uint32 latency = 64;
    uint32 tail = 0;
    bool failBusArrangement = false;
    bool failBusInfo = false;
    bool failStringByValue = false;
    // getParameterInfo fails for these indexes.
    std::vector<int32> failParameterInfo;
    bool midiMapping = true;
    // The controller reports each setParamNormalized back through its component handler.
    bool editInsideSetParam = false;
    bool recordProcess = true;

    std::vector<std::string> log;
    std::vector<ProcessRecord> processes;
    int32 setBusArrangementsCalls = 0;
    // The component handler the last controller was given (not owned).
    IComponentHandler* handler = nullptr;
    // Makes the last controller edit a parameter as its own editor would: beginEdit, its own value,
    // performEdit, endEdit.
    void (*edit)(ParamID id, ParamValue normalized) = nullptr;

    // Appends n non-automatable continuous parameters after the last automatable one.
    void AddExtraParameters(int32 n)
    {
        for (int32 k = 0; k < n; ++k)
        {
            parameters.push_back({ParamID(kFirstExtraId + parameters.size()), u"Extra", u"", 0, 0.0,
                                  ParameterInfo::kNoFlags, 1.0});
        }
    }

    void Reset()
    {
        parameters = {
            {kGainLId, u"Gain L", u"x", 0, 0.25, ParameterInfo::kCanAutomate, 2.0},
            {kGainRId, u"Gain R", u"x", 0, 0.125, ParameterInfo::kCanAutomate, 2.0},
            {kModeId, u"Mode", u"", 2, 0.0, ParameterInfo::kCanAutomate, 2.0},
            {kProgramId, u"Program", u"", 4, 0.0, ParameterInfo::kCanAutomate | ParameterInfo::kIsProgramChange, 4.0},
            {kBypassId, u"Bypass", u"", 1, 0.0, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass, 1.0},
        };
        inputs = {{u"Input", SpeakerArr::kStereo, true}};
        outputs = {{u"Output", SpeakerArr::kStereo, true}};
        eventInputs = 1;
        eventOutputs = 1;
        accepted.clear();
        latency = 64;
        tail = 0;
        failBusArrangement = false;
        failBusInfo = false;
        failStringByValue = false;
        failParameterInfo.clear();
        midiMapping = true;
        editInsideSetParam = false;
        recordProcess = true;
        log.clear();
        processes.clear();
        setBusArrangementsCalls = 0;
        handler = nullptr;
        edit = nullptr;
    }
};

using FakeControlProc = Control* (*)();
inline constexpr const char* kFakeControlName = "MvFakeControl";

} // namespace MvTestVST3
