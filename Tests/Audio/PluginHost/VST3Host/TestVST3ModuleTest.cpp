/*
 * Drives the test VST 3 module through the interfaces a host uses: its bundle exports, its
 * factory, and the component, processor and controller it creates. Behaviour is steered and
 * observed through one control record inside the module, which holds switches, a call log,
 * counters and the live object count. Constructing a CTestVST3Plugin resets that record, so a test
 * changes settings only after that point, and those that shape new instances go before Create.
 * Query, StateOf and SetState take care of interface lookup and streams for the later tests.
 */
#include "Audio/PluginHost/VST3Host/TestVST3Host.h"

#include "Morvane/System/Bundles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>
#include <string>
#include <vector>

using namespace MvPlatform;

namespace Morvane::Tests
{
namespace
{

TEST(TestVST3Module, ExportsItsEntryPointsAndIdentity)
{
    void* bundle = LoadTestVST3Bundle();
    ASSERT_NE(nullptr, bundle);
    EXPECT_NE(nullptr, System::GetBundleFunction(bundle, kGetPluginFactoryName));
    EXPECT_NE(nullptr, System::GetBundleFunction(bundle, kBundleEntryName));
    EXPECT_NE(nullptr, System::GetBundleFunction(bundle, MvTestVST3::kFakeControlName));
    // This export is data, not a function: the address found is cast to a struct and read, never
    // called.
    const auto* identity =
        static_cast<const VST3ModuleIdentity*>(System::GetBundleFunction(bundle, kVST3ModuleIdentityName));
    ASSERT_NE(nullptr, identity);
    EXPECT_EQ(kVST3ModuleIdentityMagic, identity->magic);
    EXPECT_EQ(kVST3ModuleIdentityVersion, identity->version);
}

TEST(TestVST3Module, FactoryListsTheDelayTheGainAndTheirController)
{
    IPluginFactory* factory = TestVST3Factory();
    ASSERT_NE(nullptr, factory);
    void* face = nullptr;
    ASSERT_EQ(kResultOk, factory->queryInterface(IPluginFactory2::iid, &face));
    auto* factory2 = static_cast<IPluginFactory2*>(face);
    // Asserted before the loop because the table below has exactly three rows. A fourth class
    // appears only when the control record's singleComponentClass is set.
    ASSERT_EQ(3, factory2->countClasses());
    struct Expected
    {
        const char* cid;
        const char* category;
        const char* name;
        const char* subCategories;
    };
    const Expected expected[] = {{MvTestVST3::kDelayClassId, "Audio Module Class", "Test Delay", "Fx|Delay"},
                                 {MvTestVST3::kGainClassId, "Audio Module Class", "Test Gain", "Fx"},
                                 {MvTestVST3::kControllerClassId, "Component Controller Class", "Test Controller", ""}};
    for (int32 i = 0; i < 3; ++i)
    {
        PClassInfo2 info{};
        ASSERT_EQ(kResultOk, factory2->getClassInfo2(i, &info));
        EXPECT_TRUE(IidEqual(expected[i].cid, info.cid)) << i;
        EXPECT_STREQ(expected[i].category, info.category);
        EXPECT_STREQ(expected[i].name, info.name);
        EXPECT_STREQ(expected[i].subCategories, info.subCategories);
    }
    PClassInfo2 none{};
    // Valid indices are 0 to 2, so 3 is the first one past the end.
    EXPECT_NE(kResultOk, factory2->getClassInfo2(3, &none));
    // Only two bytes are given and the rest become zero, which makes an id that matches none of
    // the listed classes.
    const TUID unknown = {'n', 'o'};
    EXPECT_EQ(kNoInterface, factory2->createInstance(unknown, IComponent::iid, &face));
    // face still held the factory interface from the query above, so null here shows that the
    // failed createInstance cleared it.
    EXPECT_EQ(nullptr, face);
}

TEST(TestVST3Module, ControllerListsItsParametersWithTextsAndMidiMapping)
{
    CTestVST3Plugin plugin;
    // The module has five parameters of its own; two extra ones make the seven expected below.
    plugin.Control().AddExtraParameters(2);
    plugin.Create();
    IEditController* controller = plugin.Controller();
    ASSERT_EQ(7, controller->getParameterCount());
    struct Expected
    {
        const char* title;
        int32 stepCount;
        int32 flags;
        double defaultPlain;
    };
    // Rows are in parameter index order. A stepCount of 0 means continuous, and n means n + 1
    // discrete values: Mode has three, Program five, and Bypass is a plain on/off switch.
    const Expected expected[] = {{"Gain L", 0, ParameterInfo::kCanAutomate, 0.5},
                                 {"Gain R", 0, ParameterInfo::kCanAutomate, 0.25},
                                 {"Mode", 2, ParameterInfo::kCanAutomate, 0.0},
                                 {"Program", 4, ParameterInfo::kCanAutomate | ParameterInfo::kIsProgramChange, 0.0},
                                 {"Bypass", 1, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass, 0.0},
                                 {"Extra", 0, 0, 0.0},
                                 {"Extra", 0, 0, 0.0}};
    for (int32 i = 0; i < 7; ++i)
    {
        ParameterInfo info{};
        ASSERT_EQ(kResultOk, controller->getParameterInfo(i, info));
        EXPECT_EQ(expected[i].title, ConvertUTF16ToUTF8(info.title)) << i;
        EXPECT_EQ(expected[i].stepCount, info.stepCount) << i;
        EXPECT_EQ(expected[i].flags, info.flags) << i;
        // The table holds plain values while the module reports normalized ones, so the default is
        // converted first. The gains span twice the normalized range: gain L's 0.5 plain is 0.25
        // normalized.
        EXPECT_EQ(expected[i].defaultPlain, controller->normalizedParamToPlain(info.id, info.defaultNormalizedValue))
            << i;
    }
    EXPECT_EQ(1.5, controller->normalizedParamToPlain(MvTestVST3::kGainLId, 0.75));

    String128 text{};
    // Three modes sit at 0, 0.5 and 1, so 0.5 is the middle one. The resulting text is then parsed
    // back and must give the same normalized value.
    ASSERT_EQ(kResultOk, controller->getParamStringByValue(MvTestVST3::kModeId, 0.5, text));
    EXPECT_EQ("B", ConvertUTF16ToUTF8(text));
    ParamValue normalized = 0.0;
    ASSERT_EQ(kResultOk, controller->getParamValueByString(MvTestVST3::kModeId, text, normalized));
    EXPECT_EQ(0.5, normalized);

    void* face = nullptr;
    ASSERT_EQ(kResultOk, controller->queryInterface(IMidiMapping::iid, &face));
    auto* mapping = static_cast<IMidiMapping*>(face);
    // VST 3 numbers channel pressure and pitch bend just past the 0 to 127 MIDI controllers, so
    // they go through the same lookup as controller 7.
    for (CtrlNumber number : {CtrlNumber(7), CtrlNumber(kAfterTouch), CtrlNumber(kPitchBend)})
    {
        ParamID id = 0;
        EXPECT_EQ(kResultOk, mapping->getMidiControllerAssignment(0, 0, number, id)) << number;
    }
    ParamID id = 0;
    // Controller 8 has no assignment, so the lookup must report failure instead of falling back to
    // some parameter.
    EXPECT_NE(kResultOk, mapping->getMidiControllerAssignment(0, 0, 8, id));
    mapping->release();
}

// Drives the component as a host would: set up, activate, process one block with a parameter change
// and a note, and read what came out and what the log holds.
TEST(TestVST3Module, DelaysAndScalesItsInputAndEchoesNotes)
{
    CTestVST3Plugin plugin;
    plugin.Control().latency = 2;
    plugin.Create();
    IAudioProcessor* processor = plugin.Processor();
    // 8 is the largest block the host may send, not the size of each one; the block processed
    // below has 4 samples. Setup has to come before setActive, since VST 3 does not allow it on an
    // active component.
    ProcessSetup setup{kRealtime, kSample32, 8, 48000.0};
    processor->setupProcessing(setup);
    plugin.Component()->setActive(true);
    processor->setProcessing(true);

    float left[4] = {1, 2, 3, 4};
    float right[4] = {5, 6, 7, 8};
    float outLeft[4] = {};
    float outRight[4] = {};
    float* ins[2] = {left, right};
    float* outs[2] = {outLeft, outRight};
    // The inner braces set the first union member, the 32-bit channel pointers, which matches the
    // kSample32 given in setup.
    AudioBusBuffers input{2, 0, {ins}};
    AudioBusBuffers output{2, 0, {outs}};
    // Reference counted, so the change list and both event lists are made with new and given up
    // with release at the end of the test.
    auto* changes = new ParameterChanges(4);
    int32 index = 0;
    // Gain R to plain 1.0; gain L keeps its default 0.5.
    changes->addParameterData(MvTestVST3::kGainRId, index)->addPoint(0, 0.5, index);
    auto* events = new EventList(4);
    auto* outEvents = new EventList(4);
    Event note{};
    note.type = Event::kNoteOnEvent;
    // Offsets count from the start of the block, so 3 is the last sample of this four-sample one.
    note.sampleOffset = 3;
    note.noteOn.pitch = 64;
    events->addEvent(note);
    // The two nulls among the lists and the context stand for no output parameter changes and no
    // process context; the latter is why hasContext is false in the record.
    ProcessData data{kRealtime, kSample32, 4, 1, 1, &input, &output, changes, nullptr, events, outEvents, nullptr};
    processor->process(data);

    // A latency of 2 makes output n carry input n - 2, after two silent samples. Left is scaled by
    // 0.5, so 1 and 2 become 0.5 and 1; right is scaled by 1.0, so 5 and 6 pass unchanged. These
    // values are exact in binary, which allows plain equality.
    const float expectedLeft[4] = {0, 0, 0.5f, 1.0f};
    const float expectedRight[4] = {0, 0, 5, 6};
    for (int n = 0; n < 4; ++n)
    {
        EXPECT_EQ(expectedLeft[n], outLeft[n]) << n;
        EXPECT_EQ(expectedRight[n], outRight[n]) << n;
    }
    ASSERT_EQ(1, outEvents->getEventCount());
    Event echoed{};
    outEvents->getEvent(0, echoed);
    EXPECT_EQ(64, echoed.noteOn.pitch);

    const MvTestVST3::Control& control = plugin.Control();
    ASSERT_EQ(1u, control.processes.size());
    const MvTestVST3::ProcessRecord& record = control.processes[0];
    EXPECT_EQ(4, record.numSamples);
    ASSERT_EQ(2u, record.inputPointers.size());
    // Comparing addresses, not samples, shows that the module was handed the caller's own buffer.
    EXPECT_EQ(left, record.inputPointers[0]);
    EXPECT_EQ((std::vector<float>{5, 6, 7, 8}), record.inputSamples[1]);
    ASSERT_EQ(1u, record.points.size());
    EXPECT_EQ(MvTestVST3::kGainRId, record.points[0].id);
    ASSERT_EQ(1u, record.events.size());
    EXPECT_FALSE(record.hasContext);
    const std::vector<std::string> expectedLog = {"setupProcessing 0 0 8 48000", "setActive 1", "setProcessing 1",
                                                  "process 4"};
    // Only the last four entries are compared, so anything logged while the instances were being
    // created does not matter.
    EXPECT_EQ(expectedLog, std::vector<std::string>(control.log.end() - 4, control.log.end()));

    changes->release();
    events->release();
    outEvents->release();
}

TEST(TestVST3Module, AcceptsOnlyItsOwnOrTheListedArrangements)
{
    CTestVST3Plugin plugin;
    plugin.Control().accepted = {{SpeakerArr::kMono, SpeakerArr::kMono}};
    plugin.Create();
    SpeakerArrangement in = SpeakerArr::kStereo;
    SpeakerArrangement out = SpeakerArr::kStereo;
    // Stereo to stereo is the module's own arrangement and is accepted although the list names
    // only mono to mono.
    EXPECT_EQ(kResultOk, plugin.Processor()->setBusArrangements(&in, 1, &out, 1));
    in = SpeakerArr::kMono;
    // Mono in with stereo out is neither the module's own pair nor the listed one: input and
    // output are judged together.
    EXPECT_NE(kResultOk, plugin.Processor()->setBusArrangements(&in, 1, &out, 1));
    out = SpeakerArr::kMono;
    EXPECT_EQ(kResultOk, plugin.Processor()->setBusArrangements(&in, 1, &out, 1));
    BusInfo bus{};
    ASSERT_EQ(kResultOk, plugin.Component()->getBusInfo(kAudio, kOutput, 0, bus));
    // The accepted mono pair has to show in the bus description as well, not just in the return
    // code.
    EXPECT_EQ(1, bus.channelCount);
    // The refused call counts too.
    EXPECT_EQ(3, plugin.Control().setBusArrangementsCalls);
}


// Returns null when the object does not offer Face. Otherwise the caller owns the reference that
// queryInterface added and must release it.
template <class Face>
Face* Query(FUnknown* object)
{
    void* face = nullptr;
    return object->queryInterface(Face::iid, &face) == kResultOk ? static_cast<Face*>(face) : nullptr;
}

// Copies the bytes out before the stream is released, since the release frees the stream's buffer.
// A failing getState marks the test as failed, so a test that expects failure has to call getState
// itself.
std::vector<char> StateOf(IComponent* component)
{
    auto* stream = new MemoryStream;
    EXPECT_EQ(kResultOk, component->getState(stream));
    std::vector<char> bytes(stream->getData(), stream->getData() + stream->getSize());
    stream->release();
    return bytes;
}

// The component flag picks setComponentState over setState and matters only for an
// IEditController. The choice is made with if constexpr because IComponent has no
// setComponentState, so an ordinary if would not compile for it.
template <class Object>
tresult SetState(Object* object, const std::vector<char>& bytes, bool component = false)
{
    auto* stream = new MemoryStream(bytes.data(), static_cast<int64>(bytes.size()));
    tresult result = kResultFalse;
    if constexpr (std::is_same_v<Object, IEditController>)
    {
        result = component ? object->setComponentState(stream) : object->setState(stream);
    }
    else
    {
        result = object->setState(stream);
    }
    stream->release();
    return result;
}

TEST(TestVST3Module, FactoryVariantsDropTheSecondInterfaceOrListTheSingleComponent)
{
    CTestVST3Plugin plugin;
    IPluginFactory* factory = TestVST3Factory();
    // The factory pointer was fetched before this switch changed, yet the next query obeys it: the
    // record is consulted at each query.
    plugin.Control().factory2 = false;
    EXPECT_EQ(nullptr, Query<IPluginFactory2>(factory));
    IPluginFactory* plain = Query<IPluginFactory>(factory);
    ASSERT_NE(nullptr, plain);
    plain->release();

    plugin.Control().factory2 = true;
    plugin.Control().singleComponentClass = true;
    plugin.Control().delaySubCategories = "Fx|Delay|Stereo";
    // The single component class is added at the end, at index 3, so the indices of the other
    // three stay as they were.
    ASSERT_EQ(4, factory->countClasses());
    PClassInfo info{};
    ASSERT_EQ(kResultOk, factory->getClassInfo(3, &info));
    EXPECT_TRUE(IidEqual(MvTestVST3::kSingleClassId, info.cid));
    EXPECT_STREQ("Audio Module Class", info.category);
    IPluginFactory2* factory2 = Query<IPluginFactory2>(factory);
    PClassInfo2 info2{};
    ASSERT_EQ(kResultOk, factory2->getClassInfo2(0, &info2));
    EXPECT_STREQ("Fx|Delay|Stereo", info2.subCategories);
    factory2->release();

    // The single component answers the controller's interfaces itself; its controller lives as long
    // as the component.
    const int32 baseline = plugin.Control().liveObjects;
    void* object = nullptr;
    ASSERT_EQ(kResultOk, factory->createInstance(MvTestVST3::kSingleClassId, IComponent::iid, &object));
    auto* component = static_cast<IComponent*>(object);
    // Two new objects: the component and the controller it holds.
    EXPECT_EQ(baseline + 2, plugin.Control().liveObjects);
    IEditController* controller = Query<IEditController>(component);
    ASSERT_NE(nullptr, controller);
    IUnitInfo* units = Query<IUnitInfo>(component);
    EXPECT_NE(nullptr, units);
    units->release();
    controller->release();
    // A count of zero shows that the interfaces queried above shared the component's reference
    // count and were all given back. The live count returning to the baseline shows that the inner
    // controller went with it.
    EXPECT_EQ(0u, component->release());
    EXPECT_EQ(baseline, plugin.Control().liveObjects);
}

TEST(TestVST3Module, RootUnitListsThePrograms)
{
    CTestVST3Plugin plugin;
    plugin.Create();
    IUnitInfo* units = Query<IUnitInfo>(plugin.Controller());
    ASSERT_NE(nullptr, units);
    ASSERT_EQ(1, units->getUnitCount());
    UnitInfo unit{};
    ASSERT_EQ(kResultOk, units->getUnitInfo(0, unit));
    EXPECT_EQ(kRootUnitId, unit.id);
    // The unit refers to its program list by id, not by index: the list is at index 0 but has id
    // 1.
    EXPECT_EQ(1, unit.programListId);
    ProgramListInfo list{};
    ASSERT_EQ(kResultOk, units->getProgramListInfo(0, list));
    EXPECT_EQ(1, list.id);
    // Five programs match the Program parameter's stepCount of 4.
    ASSERT_EQ(5, list.programCount);
    String128 name{};
    ASSERT_EQ(kResultOk, units->getProgramName(1, 4, name));
    EXPECT_EQ("Narrow", ConvertUTF16ToUTF8(name));
    // Program indices run from 0 to 4, so 5 is past the end, and the next call names a list id
    // that does not exist.
    EXPECT_NE(kResultOk, units->getProgramName(1, 5, name));
    EXPECT_NE(kResultOk, units->getProgramName(2, 0, name));

    // Changed on a live controller: the unit information already in hand must follow the record on
    // its next call.
    plugin.Control().rootProgramList = kNoProgramListId;
    ASSERT_EQ(kResultOk, units->getUnitInfo(0, unit));
    EXPECT_EQ(kNoProgramListId, unit.programListId);
    EXPECT_EQ(0, units->getProgramListCount());
    units->release();

    plugin.Control().unitInfo = false;
    EXPECT_EQ(nullptr, Query<IUnitInfo>(plugin.Controller()));
    // A program-change parameter may sit in another unit.
    plugin.Control().parameters[3].unitId = 1;
    ParameterInfo info{};
    ASSERT_EQ(kResultOk, plugin.Controller()->getParameterInfo(3, info));
    EXPECT_EQ(1, info.unitId);
}

TEST(TestVST3Module, StatesRoundTripAndMalformedOnesAreRefused)
{
    CTestVST3Plugin plugin;
    plugin.Create();
    // Names only two of the five parameters, so the checks below can tell a merge from a reset.
    const MvTestVST3::Values values = {{MvTestVST3::kGainLId, 0.75}, {MvTestVST3::kModeId, 1.0}};
    ASSERT_EQ(kResultOk, SetState(plugin.Component(), MvTestVST3::MakeState(MvTestVST3::kComponentStateMagic, values)));
    MvTestVST3::Values read;
    ASSERT_TRUE(MvTestVST3::ParseState(MvTestVST3::kComponentStateMagic, StateOf(plugin.Component()), read));
    ASSERT_EQ(5u, read.size());
    EXPECT_EQ(0.75, read[0].second);
    // 0.125 is gain R's normalized default, the plain 0.25 in the parameter table.
    EXPECT_EQ(0.125, read[1].second) << "ids the state does not name keep their values";
    EXPECT_EQ(1.0, read[2].second);

    // The controller mirrors the component's state and keeps one of its own.
    IEditController* controller = plugin.Controller();
    // The last argument sends the component's bytes to setComponentState. The controller's own
    // state below goes through setState and carries a different magic.
    ASSERT_EQ(kResultOk, SetState(controller, StateOf(plugin.Component()), true));
    EXPECT_EQ(0.75, controller->getParamNormalized(MvTestVST3::kGainLId));
    ASSERT_EQ(kResultOk,
              SetState(controller, MvTestVST3::MakeState(MvTestVST3::kControllerStateMagic, {{MvTestVST3::kGainRId, 0.5}})));
    EXPECT_EQ(0.5, controller->getParamNormalized(MvTestVST3::kGainRId));

    const std::vector<char> before = StateOf(plugin.Component());
    std::vector<char> truncated = before;
    truncated.pop_back();
    // An empty state, one that is a byte short, and one that is well formed but carries the
    // controller's magic.
    const std::vector<std::vector<char>> refused = {
        {}, truncated, MvTestVST3::MakeState(MvTestVST3::kControllerStateMagic, values)};
    for (const std::vector<char>& bytes : refused)
    {
        EXPECT_EQ(kResultFalse, SetState(plugin.Component(), bytes)) << bytes.size();
        // Comparing the whole state after each refusal shows that nothing was applied halfway.
        EXPECT_EQ(before, StateOf(plugin.Component())) << bytes.size();
    }
    plugin.Control().failComponentGetState = true;
    // Uses a stream directly because StateOf expects getState to succeed.
    auto* stream = new MemoryStream;
    EXPECT_EQ(kResultFalse, plugin.Component()->getState(stream));
    stream->release();
    plugin.Control().failControllerSetState = true;
    EXPECT_EQ(kResultFalse,
              SetState(controller, MvTestVST3::MakeState(MvTestVST3::kControllerStateMagic, {{MvTestVST3::kGainRId, 0.1}})));
    // Still the 0.5 set earlier: the refused 0.1 was not applied.
    EXPECT_EQ(0.5, controller->getParamNormalized(MvTestVST3::kGainRId));
}

TEST(TestVST3Module, ConnectsItsPartsAndLogsKnobModeAndMessages)
{
    CTestVST3Plugin plugin;
    plugin.Create();
    // Drops what Create logged, so the whole log can be compared at the end.
    plugin.Control().log.clear();
    IConnectionPoint* component = Query<IConnectionPoint>(plugin.Component());
    IConnectionPoint* controller = Query<IConnectionPoint>(plugin.Controller());
    ASSERT_NE(nullptr, component);
    ASSERT_NE(nullptr, controller);
    EXPECT_EQ(kResultOk, controller->connect(component));
    EXPECT_EQ(kResultOk, component->connect(controller));
    EXPECT_EQ(kResultFalse, component->connect(controller)) << "connected already";
    HostApplication host;
    void* object = nullptr;
    TUID messageId;
    // createInstance takes ids as non-const arrays, and arrays cannot be assigned, so the constant
    // id is copied into a local one.
    std::memcpy(messageId, IMessage::iid, sizeof(TUID));
    ASSERT_EQ(kResultOk, host.createInstance(messageId, messageId, &object));
    auto* message = static_cast<IMessage*>(object);
    message->setMessageID("meter");
    component->notify(message);
    message->release();
    EXPECT_EQ(kResultOk, controller->disconnect(component));
    EXPECT_EQ(kResultOk, component->disconnect(controller));
    EXPECT_EQ(kResultFalse, component->disconnect(controller));
    component->release();
    controller->release();

    IEditController2* controller2 = Query<IEditController2>(plugin.Controller());
    ASSERT_NE(nullptr, controller2);
    controller2->setKnobMode(2);
    controller2->release();
    EXPECT_EQ(2, plugin.Control().knobMode);
    // Refused calls are logged as well, which is why component connect and component disconnect
    // each appear twice.
    const std::vector<std::string> expected = {"controller connect", "component connect",   "component connect",
                                               "component notify meter", "controller disconnect",
                                               "component disconnect", "component disconnect", "setKnobMode 2"};
    EXPECT_EQ(expected, plugin.Control().log);
}

TEST(TestVST3Module, EditorViewIsMadeOnlyForTheEditorAndOnlyForNSView)
{
    CTestVST3Plugin plugin;
    plugin.Create();
    const int32 baseline = plugin.Control().liveObjects;
    EXPECT_EQ(nullptr, plugin.Controller()->createView("other"));
    IPlugView* view = plugin.Controller()->createView("editor");
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(baseline + 1, plugin.Control().liveObjects);
    EXPECT_EQ(kResultOk, view->isPlatformTypeSupported("NSView"));
    EXPECT_NE(kResultOk, view->isPlatformTypeSupported("HWND"));
    ViewRect rect{};
    ASSERT_EQ(kResultOk, view->getSize(&rect));
    EXPECT_EQ(MvTestVST3::kEditorWidth, rect.getWidth());
    EXPECT_EQ(MvTestVST3::kEditorHeight, rect.getHeight());
    // The view has published its resize hook, but no frame has been set for it to ask, so the
    // request fails without a resize.
    EXPECT_EQ(kNotInitialized, plugin.Control().requestResize(10, 10)) << "no frame yet";
    // The existing view must follow this change too, not just views made later.
    plugin.Control().viewNSView = false;
    EXPECT_NE(kResultOk, view->isPlatformTypeSupported("NSView"));
    EXPECT_EQ(0u, view->release());
    EXPECT_EQ(baseline, plugin.Control().liveObjects);
    // Releasing the view also clears the hook it put in the record, so the record does not keep a
    // call into a destroyed view.
    EXPECT_EQ(nullptr, plugin.Control().requestResize);
    // With this switch off even the editor name yields no view, as with a plug-in that has no
    // editor.
    plugin.Control().view = false;
    EXPECT_EQ(nullptr, plugin.Controller()->createView("editor"));
}

} // namespace
} // namespace Morvane::Tests
