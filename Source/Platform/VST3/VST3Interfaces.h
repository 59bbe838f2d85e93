/*
 * Declares the calls through which a host and a plug-in module drive each other, without
 * implementing any. A host gets the factory from the module's entry point, creates a component and
 * a controller from it, and asks those objects for their further interfaces. Audio, events and
 * parameter changes then travel in ProcessData, edits go back through IComponentHandler, and
 * states pass as IBStream. The calls are virtual, so adding, removing or reordering one changes
 * the table that callers index: host and modules have to be built from the same declarations.
 */
#pragma once

// The VST 3 interfaces of the stand-in, in the published shape: each derives from FUnknown alone (or
// from one interface that does), declares only its own calls and has no virtual destructor. An
// implementation may combine several of them; a caller reaches the other faces with queryInterface.

#include "Platform/VST3/VST3Records.h"

namespace MvPlatform
{

// Named ahead because interfaces further up take pointers to ones defined further down; a pointer
// needs no complete type.
class IBStream;
class IComponentHandler;
class IPlugView;
class IMessage;
class IAttributeList;
class IParameterChanges;
class IEventList;

class IPluginBase : public FUnknown
{
public:
    // Each interface's iid hides the one it inherits, so the name always means the most derived
    // interface. No two may share a number, or queryInterface could hand out a pointer of the
    // wrong type.
    static constexpr TUID iid = MV_VST3_INTERFACE_ID(2);
    // context is the host's IHostApplication face; the plug-in may keep it.
    virtual tresult initialize(FUnknown* context) = 0;
    // The counterpart of initialize. References to the context or to other host objects should be
    // given up here, before the last release.
    virtual tresult terminate() = 0;
};

class IPluginFactory : public FUnknown
{
public:
    // The number lands in the last two bytes of the identifier, high byte first: 3 ends in 00 03.
    static constexpr TUID iid = MV_VST3_INTERFACE_ID(3);
    virtual tresult getFactoryInfo(PFactoryInfo* info) = 0;
    virtual int32 countClasses() = 0;
    // Indices run from 0 to countClasses() - 1, and the class id found here is what createInstance
    // takes.
    virtual tresult getClassInfo(int32 index, PClassInfo* info) = 0;
    // cid and iid point at 16-byte identifiers.
    virtual tresult createInstance(FIDString cid, FIDString iid, void** object) = 0;
};

class IPluginFactory2 : public IPluginFactory
{
public:
    // An object with this face should also answer for IPluginFactory's identifier, as the derived
    // iid does not cover the base. Callers holding only the base ask for this one and fall back to
    // getClassInfo.
    static constexpr TUID iid = MV_VST3_INTERFACE_ID(4);
    virtual tresult getClassInfo2(int32 index, PClassInfo2* info) = 0;
};

// The processing half of a plug-in. A class that also derives from IEditController has two
// FUnknown bases, so a plain cast to FUnknown is ambiguous, and its queryInterface has to pick one
// base and keep to it.
class IComponent : public IPluginBase
{
public:
    static constexpr TUID iid = MV_VST3_INTERFACE_ID(5);
    // Fills the caller's 16 bytes; the host passes them to the factory to create the matching
    // controller.
    virtual tresult getControllerClassId(TUID classId) = 0;
    virtual tresult setIoMode(IoMode mode) = 0;
    virtual int32 getBusCount(MediaType type, BusDirection direction) = 0;
    // The index counts within one media type and direction, not over all buses.
    virtual tresult getBusInfo(MediaType type, BusDirection direction, int32 index, BusInfo& bus) = 0;
    virtual tresult getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
    virtual tresult activateBus(MediaType type, BusDirection direction, int32 index, TBool state) = 0;
    virtual tresult setActive(TBool state) = 0;
    // Reads from the stream's current position, so a caller that reuses a stream rewinds it first,
    // as loadPreset does. IEditController declares setState and getState with the same signatures,
    // so in a class deriving from both, one override serves both faces.
    virtual tresult setState(IBStream* state) = 0;
    virtual tresult getState(IBStream* state) = 0;
};

// One block of work for IAudioProcessor::process. No field has a default, so a local made without
// {} holds indeterminate pointers and counts.
struct ProcessData
{
    int32 processMode;
    int32 symbolicSampleSize;
    // Can be 0 when a host only wants parameter changes delivered, so process must not assume any
    // audio.
    int32 numSamples;
    int32 numInputs;
    int32 numOutputs;
    // Points at numInputs entries, as outputs points at numOutputs.
    AudioBusBuffers* inputs;
    AudioBusBuffers* outputs;
    // The four list pointers and processContext may be null, so each is tested before use.
    IParameterChanges* inputParameterChanges;
    IParameterChanges* outputParameterChanges;
    IEventList* inputEvents;
    IEventList* outputEvents;
    ProcessContext* processContext;
};

class IAudioProcessor : public FUnknown
{
public:
    static constexpr TUID iid = MV_VST3_INTERFACE_ID(6);
    // Belongs to the inactive state. A processor may refuse the layout, after which the host reads
    // what it has with getBusArrangement.
    virtual tresult setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                       int32 numOuts) = 0;
    virtual tresult getBusArrangement(BusDirection direction, int32 index, SpeakerArrangement& arrangement) = 0;
    virtual tresult canProcessSampleSize(int32 symbolicSampleSize) = 0;
    virtual uint32 getLatencySamples() = 0;
    // Comes before setActive(1), so that buffers can be sized for the largest block; process must
    // then not need to allocate.
    virtual tresult setupProcessing(ProcessSetup& setup) = 0;
    // Brackets the run of process calls, inside the active state of IComponent: activate, start,
    // process, stop, deactivate.
    virtual tresult setProcessing(TBool state) = 0;
    virtual tresult process(ProcessData& data) = 0;
    virtual uint32 getTailSamples() = 0;
};

class IEditController : public IPluginBase
{
public:
    // Usually reached by creating a separate object from getControllerClassId, or by asking the
    // component itself when one object plays both parts.
    static constexpr TUID iid = MV_VST3_INTERFACE_ID(7);
    // Receives the component's state, not the controller's own, so that the parameters shown match
    // the processor. loadPreset calls it before setState.
    virtual tresult setComponentState(IBStream* state) = 0;
    virtual tresult setState(IBStream* state) = 0;
    virtual tresult getState(IBStream* state) = 0;
    virtual int32 getParameterCount() = 0;
    // paramIndex is a position from 0 to getParameterCount() - 1, while the calls below take the
    // ParamID found in info; the two need not be equal.
    virtual tresult getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;
    virtual tresult getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) = 0;
    virtual tresult getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) = 0;
    // Normalized values run from 0 to 1. For a linear range of -60 to 0, 0.5 is plain -30, and
    // plainParamToNormalized has to lead back to 0.5.
    virtual ParamValue normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
    virtual ParamValue plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
    virtual ParamValue getParamNormalized(ParamID id) = 0;
    // The host's way of updating the controller. It must not be answered with performEdit, or the
    // change would come back as a new edit.
    virtual tresult setParamNormalized(ParamID id, ParamValue value) = 0;
    virtual tresult setComponentHandler(IComponentHandler* handler) = 0;
    // A new view with one reference, or null.
    virtual IPlugView* createView(FIDString name) = 0;
};

class IEditController2 : public FUnknown
{
public:
    static constexpr TUID iid = MV_VST3_INTERFACE_ID(8);
    virtual tresult setKnobMode(int32 mode) = 0;
    virtual tresult openHelp(TBool onlyCheck) = 0;
    virtual tresult openAboutBox(TBool onlyCheck) = 0;
};

class IConnectionPoint : public FUnknown
{
public:
    static constexpr TUID iid = MV_VST3_INTERFACE_ID(9);
    // The host links component and controller in both directions; each side drops its pointer in
    // disconnect.
    virtual tresult connect(IConnectionPoint* other) = 0;
    virtual tresult disconnect(IConnectionPoint* other) = 0;
    virtual tresult notify(IMessage* message) = 0;
};

class IAttributeList : public FUnknown
{
public:
    static constexpr TUID iid = MV_VST3_INTERFACE_ID(10);
    using AttrID = const char*;
    virtual tresult setInt(AttrID id, int64 value) = 0;
    virtual tresult getInt(AttrID id, int64& value) = 0;
    virtual tresult setFloat(AttrID id, double value) = 0;
    virtual tresult getFloat(AttrID id, double& value) = 0;
    virtual tresult setString(AttrID id, const TChar* string) = 0;
    // The size is in bytes, not characters: a buffer of 128 TChar is 256.
    virtual tresult getString(AttrID id, TChar* string, uint32 sizeInBytes) = 0;
    virtual tresult setBinary(AttrID id, const void* data, uint32 sizeInBytes) = 0;
    // Hands back a pointer instead of filling a buffer, so a caller copies what it needs to keep
    // and does not free it.
    virtual tresult getBinary(AttrID id, const void*& data, uint32& sizeInBytes) = 0;
};

class IMessage : public FUnknown
{
public:
    static constexpr TUID iid = MV_VST3_INTERFACE_ID(11);
    virtual FIDString getMessageID() = 0;
    virtual void setMessageID(FIDString id) = 0;
    virtual IAttributeList* getAttributes() = 0;
};

class IUnitInfo : public FUnknown
{
public:
    static constexpr TUID iid = MV_VST3_INTERFACE_ID(12);
    virtual int32 getUnitCount() = 0;
    virtual tresult getUnitInfo(int32 unitIndex, UnitInfo& info) = 0;
    virtual int32 getProgramListCount() = 0;
    virtual tresult getProgramListInfo(int32 listIndex, ProgramListInfo& info) = 0;
    virtual tresult getProgramName(ProgramListID listId, int32 programIndex, String128 name) = 0;
    virtual tresult getProgramInfo(ProgramListID listId, int32 programIndex, CString attributeId,
                                   String128 attributeValue) = 0;
    virtual tresult hasProgramPitchNames(ProgramListID listId, int32 programIndex) = 0;
    virtual tresult getProgramPitchName(ProgramListID listId, int32 programIndex, int16 midiPitch,
                                        String128 name) = 0;
    virtual UnitID getSelectedUnit() = 0;
    virtual tresult selectUnit(UnitID unitId) = 0;
    // The answer comes in unitId, which means something only when the call succeeds.
    virtual tresult getUnitByBus(MediaType type, BusDirection direction, int32 busIndex, int32 channel,
                                 UnitID& unitId) = 0;
    virtual tresult setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data) = 0;
};

class IMidiMapping : public FUnknown
{
public:
    static constexpr TUID iid = MV_VST3_INTERFACE_ID(13);
    // A failing result says that the controller has no parameter; id is then not to be used.
    virtual tresult getMidiControllerAssignment(int32 busIndex, int16 channel, CtrlNumber midiControllerNumber,
                                                ParamID& id) = 0;
};

class IComponentHandler : public FUnknown
{
public:
    static constexpr TUID iid = MV_VST3_INTERFACE_ID(14);
    // An edit is beginEdit, any number of performEdit calls, then endEdit with the same id, so
    // that the host can record one gesture.
    virtual tresult beginEdit(ParamID id) = 0;
    virtual tresult performEdit(ParamID id, ParamValue valueNormalized) = 0;
    virtual tresult endEdit(ParamID id) = 0;
    virtual tresult restartComponent(int32 flags) = 0;
};

class IComponentHandler2 : public FUnknown
{
public:
    static constexpr TUID iid = MV_VST3_INTERFACE_ID(15);
    virtual tresult setDirty(TBool state) = 0;
    virtual tresult requestOpenEditor(FIDString name) = 0;
    // Parameters edited between this and finishGroupEdit belong together; each still needs its own
    // beginEdit and endEdit.
    virtual tresult startGroupEdit() = 0;
    virtual tresult finishGroupEdit() = 0;
};

class IUnitHandler : public FUnknown
{
public:
    static constexpr TUID iid = MV_VST3_INTERFACE_ID(16);
    virtual tresult notifyUnitSelection(UnitID unitId) = 0;
    virtual tresult notifyProgramListChange(ProgramListID listId, int32 programIndex) = 0;
};

// The view takes its frame and the frame takes the view, so one of the two has to be named first.
class IPlugFrame;

// Compare the text, not the pointer: host and module can hold separate copies of the literal.
inline constexpr FIDString kPlatformTypeNSView = "NSView";

class IPlugView : public FUnknown
{
public:
    static constexpr TUID iid = MV_VST3_INTERFACE_ID(17);
    virtual tresult isPlatformTypeSupported(FIDString type) = 0;
    // parent is an untyped pointer whose real type follows from type: for "NSView" it is an
    // NSView. It is borrowed until removed.
    virtual tresult attached(void* parent, FIDString type) = 0;
    virtual tresult removed() = 0;
    virtual tresult onWheel(float distance) = 0;
    virtual tresult onKeyDown(char16 key, int16 keyCode, int16 modifiers) = 0;
    virtual tresult onKeyUp(char16 key, int16 keyCode, int16 modifiers) = 0;
    virtual tresult getSize(ViewRect* size) = 0;
    virtual tresult onSize(ViewRect* newSize) = 0;
    virtual tresult onFocus(TBool state) = 0;
    virtual tresult setFrame(IPlugFrame* frame) = 0;
    virtual tresult canResize() = 0;
    // Adjusts rect in place to the nearest size the view accepts; it does not resize anything.
    virtual tresult checkSizeConstraint(ViewRect* rect) = 0;
};

class IPlugFrame : public FUnknown
{
public:
    static constexpr TUID iid = MV_VST3_INTERFACE_ID(18);
    // The plug-in's request for a new size. The host changes its window and then tells the view
    // through onSize.
    virtual tresult resizeView(IPlugView* view, ViewRect* newSize) = 0;
};

class IBStream : public FUnknown
{
public:
    static constexpr TUID iid = MV_VST3_INTERFACE_ID(19);
    // Modes travel as int32, so other values can arrive; MemoryStream answers them with
    // kInvalidArgument.
    enum IStreamSeekMode : int32
    {
        kIBSeekSet = 0,
        kIBSeekCur = 1,
        kIBSeekEnd = 2
    };
    virtual tresult read(void* buffer, int32 numBytes, int32* numBytesRead) = 0;
    // buffer is not const although it is only read from, so constant data needs a cast.
    virtual tresult write(void* buffer, int32 numBytes, int32* numBytesWritten) = 0;
    virtual tresult seek(int64 position, int32 mode, int64* result) = 0;
    virtual tresult tell(int64* position) = 0;
};

class IHostApplication : public FUnknown
{
public:
    static constexpr TUID iid = MV_VST3_INTERFACE_ID(20);
    virtual tresult getName(String128 name) = 0;
    // Both identifiers are non-const char arrays, so a class's constexpr iid has to be copied into
    // a local TUID first.
    virtual tresult createInstance(TUID cid, TUID iid, void** object) = 0;
};

class IEventList : public FUnknown
{
public:
    static constexpr TUID iid = MV_VST3_INTERFACE_ID(21);
    virtual int32 getEventCount() = 0;
    virtual tresult getEvent(int32 index, Event& event) = 0;
    virtual tresult addEvent(Event& event) = 0;
};

class IParamValueQueue : public FUnknown
{
public:
    static constexpr TUID iid = MV_VST3_INTERFACE_ID(22);
    virtual ParamID getParameterId() = 0;
    virtual int32 getPointCount() = 0;
    // sampleOffset counts from the start of the block, and points are kept in rising order of it.
    virtual tresult getPoint(int32 index, int32& sampleOffset, ParamValue& value) = 0;
    virtual tresult addPoint(int32 sampleOffset, ParamValue value, int32& index) = 0;
};

class IParameterChanges : public FUnknown
{
public:
    static constexpr TUID iid = MV_VST3_INTERFACE_ID(23);
    virtual int32 getParameterCount() = 0;
    virtual IParamValueQueue* getParameterData(int32 index) = 0;
    // The queue of that parameter, made when there is none yet and room is left; null otherwise.
    virtual IParamValueQueue* addParameterData(const ParamID& id, int32& index) = 0;
};

// The module's entry point "GetPluginFactory": the factory with one reference for the caller.
using GetFactoryProc = IPluginFactory* (*)();
// Looked up by name at run time: a spelling that differs from the module's export still compiles
// but is not found.
inline constexpr const char* kGetPluginFactoryName = "GetPluginFactory";
// The optional "bundleEntry", given the module's bundle at every load.
using BundleEntryFunc = bool (*)(void* bundle);
inline constexpr const char* kBundleEntryName = "bundleEntry";

} // namespace MvPlatform
