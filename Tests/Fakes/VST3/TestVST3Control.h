#pragma once

// The control record of the VST 3 test module "MvTestVST3.vst3": tests reach it through the module's
// exported MvFakeControl, set the module's answers (parameters, buses, accepted arrangements,
// latency, tail, programs, states, the editor view, failures) and read the log of every call it
// received, with a copy of each ProcessData, and the count of its live objects. The module and the
// tests share this header; one record serves every instance.

#include "Platform/VST3/VST3.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace MvTestVST3
{

using namespace MvPlatform;

inline constexpr TUID kDelayClassId = {'M', 'v', 'T', 'e', 's', 't', 'V', 'S', 'T', '3', 'D', 'e', 'l', 'a', 'y', 0};
inline constexpr TUID kGainClassId = {'M', 'v', 'T', 'e', 's', 't', 'V', 'S', 'T', '3', 'G', 'a', 'i', 'n', 0, 0};
inline constexpr TUID kControllerClassId = {'M', 'v', 'T', 'e', 's', 't', 'V', 'S', 'T', '3', 'C', 't', 'r', 'l', 0, 0};
// A component that is its own edit controller; listed only when Control::singleComponentClass is set.
inline constexpr TUID kSingleClassId = {'M', 'v', 'T', 'e', 's', 't', 'V', 'S', 'T', '3', 'S', 'n', 'g', 'l', 0, 0};
// A second controller class, listed last only when Control::secondControllerClass is set.
inline constexpr TUID kSecondControllerClassId = {'M', 'v', 'T', 'e', 's', 't', 'V', 'S', 'T', '3', 'C', 't', 'r', 'l', '2', 0};

// The colour the editor view paints (0xRRGGBB), and its size until a resize request is granted.
inline constexpr uint32 kEditorColor = 0x3366CC;
inline constexpr int32 kEditorWidth = 300;
inline constexpr int32 kEditorHeight = 200;

// The states of components ('MvS1') and controllers ('MvE1'): magic, count, then (id, value)
// pairs, little-endian as the machine stores them. A record that does not parse is refused whole.
inline constexpr uint32 kComponentStateMagic = 0x3153764D;
inline constexpr uint32 kControllerStateMagic = 0x3145764D;
using Values = std::vector<std::pair<ParamID, double>>;

inline std::vector<char> MakeState(uint32 magic, const Values& values)
{
    std::vector<char> bytes(8 + values.size() * 12);
    const auto count = static_cast<uint32>(values.size());
    std::memcpy(bytes.data(), &magic, 4);
    std::memcpy(bytes.data() + 4, &count, 4);
    for (size_t i = 0; i < values.size(); ++i)
    {
        std::memcpy(bytes.data() + 8 + 12 * i, &values[i].first, 4);
        std::memcpy(bytes.data() + 12 + 12 * i, &values[i].second, 8);
    }
    return bytes;
}

inline bool ParseState(uint32 magic, const std::vector<char>& bytes, Values& values)
{
    uint32 read = 0;
    uint32 count = 0;
    if (bytes.size() < 8 || (std::memcpy(&read, bytes.data(), 4), read != magic) ||
        (std::memcpy(&count, bytes.data() + 4, 4), bytes.size() != 8 + size_t{count} * 12))
    {
        return false;
    }
    values.assign(count, {});
    for (size_t i = 0; i < count; ++i)
    {
        std::memcpy(&values[i].first, bytes.data() + 8 + 12 * i, 4);
        std::memcpy(&values[i].second, bytes.data() + 12 + 12 * i, 8);
    }
    return true;
}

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
    UnitID unitId = kRootUnitId;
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
    // With declareParameterCount, getParameterCount answers declaredParameters, whatever the list holds.
    bool declareParameterCount = false;
    int32 declaredParameters = 0;
    bool midiMapping = true;
    // The controller reports each setParamNormalized back through its component handler.
    bool editInsideSetParam = false;
    // Gain L of each program: a controller given the program parameter, and a component given it in a
    // process call, set gain L to the program's value, as plug-ins apply their programs. Empty: programs
    // change nothing else.
    std::vector<double> programGains;
    // Added to the offset of every note the component echoes to its event output.
    int32 echoOffsetShift = 0;
    bool recordProcess = true;

    std::vector<std::string> log;
    std::vector<ProcessRecord> processes;
    int32 setBusArrangementsCalls = 0;
    // The component handler the last controller was given (not owned).
    IComponentHandler* handler = nullptr;
    // Makes the last controller edit a parameter as its own editor would: beginEdit, its own value,
    // performEdit, endEdit.
    void (*edit)(ParamID id, ParamValue normalized) = nullptr;

    // The factory answers IPluginFactory2; without it only the plain class information is there.
    bool factory2 = true;
    // Lists kSingleClassId after the controller class.
    bool singleComponentClass = false;
    // The sub-categories of the delay class.
    std::string delaySubCategories = "Fx|Delay";
    // The controller answers IUnitInfo: one root unit whose program list (id 1, "Factory") holds
    // these programs, or none when rootProgramList is kNoProgramListId.
    bool unitInfo = true;
    ProgramListID rootProgramList = 1;
    std::vector<std::u16string> programs;
    bool failComponentGetState = false;
    bool failComponentSetState = false;
    bool failControllerGetState = false;
    bool failControllerSetState = false;
    // The last knob mode a controller was given; -1 before any.
    int32 knobMode = -1;
    // createView("editor") gives a view (supporting "NSView" when viewNSView), whose attached fails
    // when failAttached; with viewHoldsFrame the view keeps a reference on its frame, as a plug-in
    // may, and gives it back when the frame changes or the view goes.
    bool view = true;
    bool viewNSView = true;
    bool failAttached = false;
    bool viewHoldsFrame = false;
    // Makes the last view ask its frame for a new size; granted, the view takes that size. The
    // frame's answer, or kNotInitialized without a view or a frame.
    tresult (*requestResize)(int32 width, int32 height) = nullptr;

    // The entry sequence: "bundleEntry" answers false; "GetPluginFactory" gives null.
    bool failBundleEntry = false;
    bool nullFactory = false;
    // The component classes refuse IComponent (createInstance then fails), or the processor face,
    // or fail initialize.
    bool noComponentInterface = false;
    bool noAudioProcessor = false;
    bool failComponentInitialize = false;
    // getControllerClassId names the controller class; without it a host walks the factory's classes.
    bool namesController = true;
    // Lists kSecondControllerClassId after every other class.
    bool secondControllerClass = false;
    // The name the last component's context gave through IHostApplication::getName.
    std::string hostName;
    // Adds "GetPluginFactory", "component deleted", "controller deleted" ("second controller deleted")
    // and "view deleted" to the log, for the tests of loading and tear-down.
    bool logLoading = false;

    // Components, controllers and views alive now; Reset leaves it, as instances may outlive it.
    int32 liveObjects = 0;
    // References on the factory handed out and not given back: one per "GetPluginFactory" call and
    // per queryInterface or addRef. Reset leaves it too.
    int32 factoryReferences = 0;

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
        declareParameterCount = false;
        declaredParameters = 0;
        midiMapping = true;
        editInsideSetParam = false;
        programGains.clear();
        echoOffsetShift = 0;
        recordProcess = true;
        log.clear();
        processes.clear();
        setBusArrangementsCalls = 0;
        handler = nullptr;
        edit = nullptr;
        requestResize = nullptr;
        factory2 = true;
        singleComponentClass = false;
        delaySubCategories = "Fx|Delay";
        unitInfo = true;
        rootProgramList = 1;
        programs = {u"Init", u"Soft", u"Hard", u"Wide", u"Narrow"};
        failComponentGetState = false;
        failComponentSetState = false;
        failControllerGetState = false;
        failControllerSetState = false;
        knobMode = -1;
        view = true;
        viewNSView = true;
        failAttached = false;
        viewHoldsFrame = false;
        failBundleEntry = false;
        nullFactory = false;
        noComponentInterface = false;
        noAudioProcessor = false;
        failComponentInitialize = false;
        namesController = true;
        secondControllerClass = false;
        hostName.clear();
        logLoading = false;
    }
};

using FakeControlProc = Control* (*)();
inline constexpr const char* kFakeControlName = "MvFakeControl";
// The module's other builds: one exporting no "bundleEntry", one exporting no "GetPluginFactory". Each
// has a control record of its own.
inline constexpr const char* kNoEntryModuleName = "MvTestVST3NoEntry";
inline constexpr const char* kNoFactoryModuleName = "MvTestVST3NoFactory";

} // namespace MvTestVST3
