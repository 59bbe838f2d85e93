// The VST 3 test module: a factory of a delay, a gain and their controller, and on request a
// component that is its own controller. The component delays every output channel by its latency and
// scales it by a gain parameter, and keeps its parameter values as its state; the controller lists
// the parameters of the control record, converts their values, maps MIDI controllers, lists the root
// unit's programs, keeps a state of its own, reports edits through its component handler and opens an
// editor view that paints one colour. Component and controller are connection points of each other.
// Every call lands in the control record's log.

#include "Fakes/VST3/TestVST3Control.h"
#include "Platform/AppKit/AppKit.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace MvPlatform;
using namespace MvTestVST3;

#ifdef MV_TEST_VST3_OTHER_VERSION
// The build whose identity is of a version the host does not know, which the host refuses unloaded.
extern "C" __attribute__((visibility("default"), used))
const VST3ModuleIdentity MV_VST3_MODULE_IDENTITY_SYMBOL = {kVST3ModuleIdentityMagic,
                                                           kVST3ModuleIdentityVersion + 1};
#else
MV_VST3_EXPORT_MODULE_IDENTITY();
#endif

namespace
{

// Built on the first call, so code that runs while the module is still loading gets a record that
// Reset has already filled. Component, controller, view and factory share this one record, and a
// setting changed in it reaches objects that already exist wherever they read it on each call.
Control& TheControl()
{
    static Control control = []
    {
        Control made;
        made.Reset();
        return made;
    }();
    return control;
}

// Takes the entry by value and moves it into the log, so a caller can hand over a string it has
// just built without a second copy. Entries stay in the order of the calls, which is what makes
// the order itself testable.
void Log(std::string entry)
{
    TheControl().log.push_back(std::move(entry));
}

// The attribute makes the compiler check the arguments against the format string, which matters
// because a wrong type passed through the ellipsis is undefined behaviour. It stands on a separate
// declaration because GCC does not take it on a definition.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    // vsnprintf ends the text within the buffer, so an entry longer than 255 characters is cut
    // rather than written past the end.
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

// String128 holds 128 units, so at most 127 are copied and one is left for the closing zero. A
// text of 200 units arrives as its first 127, and an empty text as a lone zero.
void CopyUTF16(String128 out, const std::u16string& text)
{
    const size_t count = std::min<size_t>(text.size(), 127);
    std::copy_n(text.data(), count, out);
    out[count] = 0;
}

// The gain L that program parameter value normalized selects, when the control record lists programs.
bool ProgramGain(ParamID id, double normalized, double& gain)
{
    const Control& control = TheControl();
    const Parameter* program = nullptr;
    for (const Parameter& parameter : control.parameters)
    {
        // The loop does not stop at a match, so if several parameters carry the id and the program
        // flag, the last one counts.
        program =
            parameter.id == id && (parameter.flags & ParameterInfo::kIsProgramChange) ? &parameter : program;
    }
    if (!program || control.programGains.empty())
    {
        return false;
    }
    // Adding 0.5 before the cast rounds to the nearest step: with a stepCount of 3, a value of
    // 0.34 gives 1.02 + 0.5 and so index 1. Values outside 0 to 1 are clamped first, as a negative
    // product must not reach the cast to size_t.
    const auto index = static_cast<size_t>(std::clamp(normalized, 0.0, 1.0) * program->stepCount + 0.5);
    // The parameter may have more steps than there are gains. Index 3 with two gains falls back to
    // the last one, index 1; the empty list, for which size() - 1 would wrap round, has already
    // returned above.
    gain = control.programGains[std::min(index, control.programGains.size() - 1)];
    return true;
}

// Returns a pointer into the control record's own vector, so it holds only until that vector
// changes; callers use it within one call and do not store it. Null means the id is not listed.
const Parameter* FindParameter(ParamID id)
{
    for (const Parameter& parameter : TheControl().parameters)
    {
        if (parameter.id == id)
        {
            return &parameter;
        }
    }
    return nullptr;
}

// The whole stream, read in pieces as a plug-in reads a host's stream of unknown length.
bool ReadAll(IBStream* stream, std::vector<char>& bytes)
{
    bytes.clear();
    if (!stream)
    {
        return false;
    }
    char piece[256];
    int32 read = 0;
    // A piece that comes back shorter than the buffer marks the end. A stream of 600 bytes is read
    // as 256, 256 and 88; one of exactly 512 needs a third read that returns 0 bytes, which must
    // still answer kResultOk.
    do
    {
        if (stream->read(piece, sizeof piece, &read) != kResultOk || read < 0)
        {
            return false;
        }
        bytes.insert(bytes.end(), piece, piece + read);
    } while (read == static_cast<int32>(sizeof piece));
    return true;
}

// Writes the record in one call and counts a short write as a failure, so kResultOk means that the
// stream reported taking every byte. A null stream also gives kResultFalse.
tresult WriteState(IBStream* stream, uint32 magic, const Values& values)
{
    std::vector<char> bytes = MakeState(magic, values);
    int32 written = 0;
    if (!stream || stream->write(bytes.data(), static_cast<int32>(bytes.size()), &written) != kResultOk ||
        written != static_cast<int32>(bytes.size()))
    {
        return kResultFalse;
    }
    return kResultOk;
}

// Takes the values of a state record into values, for the ids values has; false leaves them.
bool ReadState(IBStream* stream, uint32 magic, Values& values)
{
    std::vector<char> bytes;
    // The record is parsed into a list of its own, so a stream that breaks off or does not parse
    // leaves the caller's values as they were.
    Values read;
    if (!ReadAll(stream, bytes) || !ParseState(magic, bytes, read))
    {
        return false;
    }
    // Only ids that values already holds are taken. With values {1: 0.2, 2: 0.5} and a record {2:
    // 0.9, 7: 0.1} the result is {1: 0.2, 2: 0.9}: id 7 is dropped and id 1 keeps its value. If
    // the record repeats an id, its last value stays.
    for (const auto& [id, value] : read)
    {
        for (auto& [known, normalized] : values)
        {
            if (known == id)
            {
                normalized = value;
            }
        }
    }
    return true;
}

// The editor's view: a run-time NSView subclass that paints its bounds in the editor colour.
void DrawEditorView(id self, SEL, NSRect)
{
    // The colour is packed as 0xRRGGBB. The shift binds tighter than the mask, so each byte is
    // moved down first and then cut out; a byte of 0x80 becomes 128 / 255, about 0.502. setFill
    // sets the current context's fill colour and must therefore come before NSRectFill.
    NSColor::colorWithDeviceRed_green_blue_alpha((kEditorColor >> 16 & 0xFF) / 255.0,
                                                 (kEditorColor >> 8 & 0xFF) / 255.0,
                                                 (kEditorColor & 0xFF) / 255.0, 1.0)
        ->setFill();
    NSRectFill(static_cast<NSView*>(self)->bounds());
}

// Class names are unique in an Objective-C process and objc_allocateClassPair returns Nil for a
// taken one, so a class already registered under this name is reused. The static keeps the answer,
// so the lookup runs once.
Class EditorViewClass()
{
    static const Class cls = []
    {
        const char* name = "MvTestVST3_EditorView";
        if (Class found = objc_getClass(name))
        {
            return found;
        }
        Class made = objc_allocateClassPair(NSView::class_(), name, 0);
        // The encoding string spells out the signature of DrawEditorView: void return, self,
        // selector, then an NSRect of two pairs of doubles. It has to change together with that
        // function's parameters.
        class_addMethod(made, sel_registerName("drawRect:"), &DrawEditorView,
                        "v@:{NSRect={NSPoint=dd}{NSSize=dd}}");
        // A class must be registered before instances of it are made, so attached relies on this
        // having run.
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

// Counts one object of the module for as long as it lives.
struct LiveObject
{
    // Held as a member by Component, View and Controller, so the count follows their construction
    // and destruction with no code of their own. Copying is deleted because a copy would count
    // down without having counted up. A single component adds two, itself and the controller it
    // owns.
    LiveObject() { ++TheControl().liveObjects; }
    LiveObject(const LiveObject&) = delete;
    LiveObject& operator=(const LiveObject&) = delete;
    ~LiveObject() { --TheControl().liveObjects; }
};

// Compares the id with that of Face and, on a match, takes a reference for the caller. The pointer
// stored is the one to the Face base: in a class with several interface bases each has its own
// address, and the caller will cast the void pointer straight back to Face.
template <class Face>
bool Answer(const TUID asked, Face* face, void** object)
{
    if (IidEqual(asked, Face::iid))
    {
        face->addRef();
        *object = face;
        return true;
    }
    return false;
}

// A new controller with one reference.
IEditController* MakeController();

// The component's and the controller's connection point: takes one peer and logs each call under the
// side's name.
class LoggedConnectionPoint : public IConnectionPoint
{
public:
    explicit LoggedConnectionPoint(const char* side) : m_Side(side) {}

    tresult connect(IConnectionPoint* other) override
    {
        Log(m_Side + (other ? " connect" : " connect null"));
        // One peer at a time: a second connect is refused and the first peer stays until it is
        // disconnected. The log entry is written before this check, so refused calls show up as
        // well.
        if (!other || m_Peer)
        {
            return kResultFalse;
        }
        m_Peer = other;
        return kResultOk;
    }
    tresult disconnect(IConnectionPoint* other) override
    {
        Log(m_Side + " disconnect");
        // Only the present peer can be disconnected; null or another object is refused and the
        // connection stays.
        if (!other || other != m_Peer)
        {
            return kResultFalse;
        }
        m_Peer = nullptr;
        return kResultOk;
    }
    tresult notify(IMessage* message) override
    {
        Log(m_Side + " notify " + (message ? message->getMessageID() : "null"));
        return kResultOk;
    }

protected:
    // Protected and not virtual: the concrete class deletes itself in its own release, and nobody
    // may delete it through this base.
    ~LoggedConnectionPoint() = default;

private:
    std::string m_Side;
    // Not counted: the host disconnects the two before it releases them.
    IConnectionPoint* m_Peer = nullptr;
};

// Each of the three bases derives from FUnknown, and the single set of queryInterface, addRef and
// release overrides all of them, so every interface shares one reference count. Values arrive
// through setState and through the parameter changes of process; Render reads them, and setActive
// must have sized its rings before there is any output.
class Component final : public IComponent, public IAudioProcessor, public LoggedConnectionPoint
{
public:
    // A single component carries a controller of its own and answers its interfaces.
    explicit Component(bool single)
        : LoggedConnectionPoint("component"), m_Own(single ? MakeController() : nullptr)
    {
        // The parameter ids are fixed here. A parameter added to the control record later has no
        // entry in m_Values, so ReadState and SetValue pass over it and Normalized answers 0 for
        // it.
        for (const Parameter& parameter : TheControl().parameters)
        {
            m_Values.push_back({parameter.id, parameter.defaultNormalized});
        }
        m_InputActive.assign(TheControl().inputs.size(), true);
        m_OutputActive.assign(TheControl().outputs.size(), true);
    }

    tresult queryInterface(const TUID iid, void** object) override
    {
        const Control& control = TheControl();
        // The control's flags hide single interfaces to imitate a component that lacks them. The
        // chain stops at the first match, so exactly one reference is taken for an answered query.
        if ((!control.noComponentInterface && Answer<IComponent>(iid, this, object)) ||
            Answer<IPluginBase>(iid, this, object) ||
            (!control.noAudioProcessor && Answer<IAudioProcessor>(iid, this, object)) ||
            Answer<IConnectionPoint>(iid, this, object))
        {
            return kResultOk;
        }
        // Controller interfaces are answered by the owned controller, so the reference is counted
        // there and not on the component. IConnectionPoint never gets this far: the component has
        // already answered it with its own.
        if (m_Own && (IidEqual(iid, IEditController::iid) || IidEqual(iid, IEditController2::iid) ||
                      IidEqual(iid, IUnitInfo::iid) || IidEqual(iid, IMidiMapping::iid)))
        {
            return m_Own->queryInterface(iid, object);
        }
        // FUnknown is a base three times over, so a direct conversion from this would be
        // ambiguous. Going through IComponent settles it and yields the same address on every
        // query, which COM-style hosts compare to tell objects apart.
        if (IidEqual(iid, FUnknown::iid))
        {
            addRef();
            *object = static_cast<IComponent*>(this);
            return kResultOk;
        }
        *object = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return ++m_References; }
    uint32 release() override
    {
        // The count is copied to a local because m_References no longer exists once delete has
        // run.
        const uint32 count = --m_References;
        if (count == 0)
        {
            delete this;
        }
        return count;
    }

    tresult initialize(FUnknown* context) override
    {
        Log(context ? "component initialize" : "component initialize null");
        void* host = nullptr;
        // A successful queryInterface hands over a reference, which is given back below as soon as
        // the name has been copied; the component keeps no pointer to the host.
        if (context && context->queryInterface(IHostApplication::iid, &host) == kResultOk && host)
        {
            String128 name{};
            if (static_cast<IHostApplication*>(host)->getName(name) == kResultOk)
            {
                // The last unit is left zero, so a host that fills all 128 still reads as text here.
                name[127] = 0;
                TheControl().hostName = ConvertUTF16ToUTF8(name);
            }
            static_cast<IHostApplication*>(host)->release();
        }
        // The forced failure comes last, so the log entry and the host's name are recorded even
        // when initialize is told to fail.
        return TheControl().failComponentInitialize ? kResultFalse : kResultOk;
    }
    tresult terminate() override
    {
        Log("component terminate");
        return kResultOk;
    }
    tresult getControllerClassId(TUID classId) override
    {
        Log("getControllerClassId");
        if (!TheControl().namesController)
        {
            return kNotImplemented;
        }
        std::memcpy(classId, kControllerClassId, sizeof(TUID));
        return kResultOk;
    }
    tresult setIoMode(IoMode) override { return kNotImplemented; }
    // Every type other than audio is counted as an event bus. Event buses are bare numbers in the
    // control record, and getBusInfo describes audio buses only.
    int32 getBusCount(MediaType type, BusDirection direction) override
    {
        const Control& control = TheControl();
        if (type == kAudio)
        {
            return static_cast<int32>(direction == kInput ? control.inputs.size() : control.outputs.size());
        }
        return direction == kInput ? control.eventInputs : control.eventOutputs;
    }
    tresult getBusInfo(MediaType type, BusDirection direction, int32 index, BusInfo& bus) override
    {
        Control& control = TheControl();
        if (control.failBusInfo || type != kAudio)
        {
            return kResultFalse;
        }
        const std::vector<Bus>& buses = direction == kInput ? control.inputs : control.outputs;
        if (index < 0 || index >= static_cast<int32>(buses.size()))
        {
            return kInvalidArgument;
        }
        bus = BusInfo{};
        bus.mediaType = type;
        bus.direction = direction;
        // The channel count is worked out from the arrangement in the control record, so it
        // follows at once when setBusArrangements changes that record.
        bus.channelCount = SpeakerArr::getChannelCount(buses[size_t(index)].arrangement);
        CopyUTF16(bus.name, buses[size_t(index)].name);
        bus.busType = index == 0 ? kMain : kAux;
        bus.flags = buses[size_t(index)].defaultActive ? uint32(BusInfo::kDefaultActive) : 0u;
        return kResultOk;
    }
    tresult getRoutingInfo(RoutingInfo&, RoutingInfo&) override { return kNotImplemented; }
    // An unknown index or an event bus is logged and answered with kResultOk, and nothing is
    // stored for it.
    tresult activateBus(MediaType type, BusDirection direction, int32 index, TBool state) override
    {
        Log(Format("activateBus %d %d %d %d", type, direction, index, state));
        std::vector<bool>& active = direction == kInput ? m_InputActive : m_OutputActive;
        if (type == kAudio && index >= 0 && index < static_cast<int32>(active.size()))
        {
            active[size_t(index)] = state != 0;
        }
        return kResultOk;
    }
    tresult setActive(TBool state) override
    {
        Log(Format("setActive %d", state));
        if (state)
        {
            // The rings are sized here, as a plug-in allocates outside process.
            m_Latency = TheControl().latency;
            // One ring for each of up to 64 output channels, with one slot more than the latency
            // so that the newest sample and the one latency steps older fit together. Assigning
            // zeros also clears what an earlier run left behind, so each activation starts from
            // silence.
            m_Rings.assign(64, std::vector<float>(m_Latency + 1, 0.0f));
            m_Position = 0;
        }
        return kResultOk;
    }
    tresult setState(IBStream* state) override
    {
        Log("component setState");
        return !TheControl().failComponentSetState && ReadState(state, kComponentStateMagic, m_Values)
                   ? kResultOk
                   : kResultFalse;
    }
    tresult getState(IBStream* state) override
    {
        Log("component getState");
        return TheControl().failComponentGetState ? kResultFalse
                                                  : WriteState(state, kComponentStateMagic, m_Values);
    }

    // A proposal is treated as one list, inputs first and then outputs, and the entries of
    // control.accepted have the same form. One input and one output of 0x3 are logged as
    // "setBusArrangements 0x3 0x3" and match the accepted entry {0x3, 0x3}. A refused proposal
    // changes nothing.
    tresult setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                               int32 numOuts) override
    {
        Control& control = TheControl();
        ++control.setBusArrangementsCalls;
        std::string entry = "setBusArrangements";
        for (int32 i = 0; i < numIns + numOuts; ++i)
        {
            entry += Format(" 0x%llx",
                            static_cast<unsigned long long>(i < numIns ? inputs[i] : outputs[i - numIns]));
        }
        Log(std::move(entry));
        // The bus counts must agree before the loops below index the control's vectors with the
        // host's numbers.
        if (numIns != static_cast<int32>(control.inputs.size()) ||
            numOuts != static_cast<int32>(control.outputs.size()))
        {
            return kInvalidArgument;
        }
        std::vector<SpeakerArrangement> proposed(inputs, inputs + numIns);
        proposed.insert(proposed.end(), outputs, outputs + numOuts);
        bool same = true;
        for (int32 i = 0; i < numIns + numOuts; ++i)
        {
            const Bus& bus = i < numIns ? control.inputs[size_t(i)] : control.outputs[size_t(i - numIns)];
            same = same && bus.arrangement == proposed[size_t(i)];
        }
        // The arrangement already in force is accepted without being listed. A zero for an
        // inactive bus differs from that bus's layout, so such a proposal needs an accepted entry
        // with the zero in the same place.
        if (!same &&
            std::find(control.accepted.begin(), control.accepted.end(), proposed) == control.accepted.end())
        {
            return kResultFalse;
        }
        // The accepted layout is written to the shared control record and not to this component,
        // which is how getBusInfo, getBusArrangement and a test come to see it. With one input and
        // two outputs, i = 0 is the input and i = 1 and 2 are outputs 0 and 1.
        for (int32 i = 0; i < numIns + numOuts; ++i)
        {
            Bus& bus = i < numIns ? control.inputs[size_t(i)] : control.outputs[size_t(i - numIns)];
            // An inactive bus keeps its layout.
            if (proposed[size_t(i)] != 0)
            {
                bus.arrangement = proposed[size_t(i)];
            }
        }
        return kResultOk;
    }
    tresult getBusArrangement(BusDirection direction, int32 index, SpeakerArrangement& arrangement) override
    {
        const Control& control = TheControl();
        const std::vector<Bus>& buses = direction == kInput ? control.inputs : control.outputs;
        if (control.failBusArrangement || index < 0 || index >= static_cast<int32>(buses.size()))
        {
            return kResultFalse;
        }
        arrangement = buses[size_t(index)].arrangement;
        return kResultOk;
    }
    tresult canProcessSampleSize(int32 size) override { return size == kSample32 ? kResultOk : kResultFalse; }
    // Reports the control's present latency, while Render delays by the value that setActive took.
    // A change in between is therefore reported at once but heard only after the next activation.
    uint32 getLatencySamples() override { return TheControl().latency; }
    tresult setupProcessing(ProcessSetup& setup) override
    {
        Log(Format("setupProcessing %d %d %d %g", setup.processMode, setup.symbolicSampleSize,
                   setup.maxSamplesPerBlock, setup.sampleRate));
        return kResultOk;
    }
    tresult setProcessing(TBool state) override
    {
        Log(Format("setProcessing %d", state));
        return kResultOk;
    }
    tresult process(ProcessData& data) override
    {
        Control& control = TheControl();
        // Recording comes first because a host may pass the same buffers as input and output, and
        // Render would then have overwritten the input samples. It also allocates, so it runs only
        // when asked for.
        if (control.recordProcess)
        {
            Log(Format("process %d", data.numSamples));
            Record(data);
        }
        // Parameters are applied before rendering, so a change takes effect in the block that
        // brings it. This runs for a block of zero samples too, which is how a host passes
        // parameter changes without audio.
        ApplyParameterChanges(data.inputParameterChanges);
        EchoNotes(data);
        Render(data);
        return kResultOk;
    }
    uint32 getTailSamples() override { return TheControl().tail; }

private:
    ~Component()
    {
        if (TheControl().logLoading)
        {
            Log("component deleted");
        }
        if (m_Own)
        {
            m_Own->release();
        }
    }

    void Record(const ProcessData& data)
    {
        ProcessRecord record;
        record.numSamples = data.numSamples;
        record.numInputs = data.numInputs;
        record.numOutputs = data.numOutputs;
        for (int32 b = 0; data.inputs && b < data.numInputs; ++b)
        {
            for (int32 c = 0; c < data.inputs[b].numChannels; ++c)
            {
                // A bus without buffers still adds a null pointer and an empty vector per channel,
                // so inputPointers and inputSamples stay index for index in step. The pointers are
                // kept for comparison; the samples are copied because the host reuses its buffers.
                const float* channel =
                    data.inputs[b].channelBuffers32 ? data.inputs[b].channelBuffers32[c] : nullptr;
                record.inputPointers.push_back(channel);
                record.inputSamples.emplace_back(
                    channel ? std::vector<float>(channel, channel + data.numSamples) : std::vector<float>());
            }
        }
        for (int32 b = 0; data.outputs && b < data.numOutputs; ++b)
        {
            for (int32 c = 0; c < data.outputs[b].numChannels; ++c)
            {
                record.outputPointers.push_back(
                    data.outputs[b].channelBuffers32 ? data.outputs[b].channelBuffers32[c] : nullptr);
            }
        }
        if (IParameterChanges* changes = data.inputParameterChanges)
        {
            record.hasParameterChanges = true;
            for (int32 q = 0; q < changes->getParameterCount(); ++q)
            {
                IParamValueQueue* queue = changes->getParameterData(q);
                for (int32 p = 0; queue && p < queue->getPointCount(); ++p)
                {
                    // The point starts as offset 0 and value 0, and the result of getPoint is not
                    // looked at, so a point the queue fails to deliver still appears in the record
                    // with those values.
                    Point point{queue->getParameterId(), 0, 0.0};
                    queue->getPoint(p, point.offset, point.value);
                    record.points.push_back(point);
                }
            }
        }
        if (IEventList* events = data.inputEvents)
        {
            for (int32 e = 0; e < events->getEventCount(); ++e)
            {
                Event event{};
                events->getEvent(e, event);
                record.events.push_back(event);
            }
        }
        if (data.processContext)
        {
            record.hasContext = true;
            record.context = *data.processContext;
        }
        control().processes.push_back(std::move(record));
    }

    static Control& control() { return TheControl(); }

    // Only the last point of each queue counts, and it holds for the whole block whatever its
    // offset. Points of 0.2 at sample 0 and 0.8 at sample 32 give 0.8 from sample 0 on.
    void ApplyParameterChanges(IParameterChanges* changes)
    {
        for (int32 q = 0; changes && q < changes->getParameterCount(); ++q)
        {
            IParamValueQueue* queue = changes->getParameterData(q);
            int32 offset = 0;
            ParamValue value = 0.0;
            if (queue && queue->getPointCount() > 0 &&
                queue->getPoint(queue->getPointCount() - 1, offset, value) == kResultOk)
            {
                for (auto& [id, normalized] : m_Values)
                {
                    if (id == queue->getParameterId())
                    {
                        normalized = value;
                    }
                }
                double gain = 0.0;
                // A program change also sets gain L, as setParamNormalized does on the
                // controller's side. Queues are handled in order, so if one block carries both a
                // program and a gain L, the later queue decides.
                if (ProgramGain(queue->getParameterId(), value, gain))
                {
                    SetValue(kGainLId, gain);
                }
            }
        }
    }

    void SetValue(ParamID id, double value)
    {
        for (auto& [known, normalized] : m_Values)
        {
            if (known == id)
            {
                normalized = value;
            }
        }
    }

    // An id that is not listed reads as 0. For Render this means that a missing bypass parameter
    // counts as off and a missing gain parameter as silence.
    double Normalized(ParamID id) const
    {
        for (const auto& [known, normalized] : m_Values)
        {
            if (known == id)
            {
                return normalized;
            }
        }
        return 0.0;
    }

    // Copies note-on, note-off and poly pressure events to the output and drops all others. The
    // offset is moved by the control's shift and not held within the block: offset 5 with a shift
    // of 10 goes out as 15.
    void EchoNotes(ProcessData& data)
    {
        if (!data.inputEvents || !data.outputEvents)
        {
            return;
        }
        for (int32 e = 0; e < data.inputEvents->getEventCount(); ++e)
        {
            Event event{};
            if (data.inputEvents->getEvent(e, event) == kResultOk &&
                (event.type == Event::kNoteOnEvent || event.type == Event::kNoteOffEvent ||
                 event.type == Event::kPolyPressureEvent))
            {
                event.sampleOffset += TheControl().echoOffsetShift;
                data.outputEvents->addEvent(event);
            }
        }
    }

    // y_c[n] = gain_c · x_c[n − latency], gain L on even and gain R on odd output channels; a mono
    // input feeds every output. The bypass parameter passes the delayed input unscaled.
    void Render(ProcessData& data)
    {
        if (data.numSamples <= 0 || !data.outputs)
        {
            return;
        }
        // A fixed array, so that processing allocates nothing.
        float* in[64] = {};
        size_t inputs = 0;
        for (int32 b = 0; data.inputs && b < data.numInputs; ++b)
        {
            for (int32 c = 0; c < data.inputs[b].numChannels && inputs < 64; ++c)
            {
                // The channels of all input buses form one flat list, so channel numbers run on
                // from bus to bus. A bus without buffers adds nulls, which keeps the channels
                // after it at their places; Render reads a null source as silence.
                in[inputs++] = data.inputs[b].channelBuffers32 ? data.inputs[b].channelBuffers32[c] : nullptr;
            }
        }
        const bool bypassed = Normalized(kBypassId) > 0.5;
        // The normalized range 0 to 1 stands for a gain of 0 to 2, so 0.5 leaves the signal as it
        // is.
        const double gains[2] = {bypassed ? 1.0 : Normalized(kGainLId) * 2.0,
                                 bypassed ? 1.0 : Normalized(kGainRId) * 2.0};
        int32 k = 0;
        const size_t size = m_Latency + 1;
        size_t position = m_Position;
        for (int32 b = 0; b < data.numOutputs; ++b)
        {
            // k counts output channels across buses and goes up even when a channel is skipped.
            // After a mono bus, the first channel of the next bus is k = 1 and so takes gain R.
            for (int32 c = 0; c < data.outputs[b].numChannels; ++c, ++k)
            {
                float* out = data.outputs[b].channelBuffers32 ? data.outputs[b].channelBuffers32[c] : nullptr;
                // There are 64 rings after an activation and none before the first one. A channel
                // without a ring is left untouched, so process writes no audio until setActive has
                // run.
                if (!out || k >= static_cast<int32>(m_Rings.size()))
                {
                    continue;
                }
                // Output k takes input k, and outputs beyond the last input repeat the last one:
                // with two inputs and four outputs, outputs 2 and 3 both play input 1.
                const float* source = inputs == 0 ? nullptr : in[std::min<size_t>(size_t(k), inputs - 1)];
                std::vector<float>& ring = m_Rings[size_t(k)];
                // Each channel starts again from the block's first position, since all rings
                // advance in step. m_Position is moved on only once, after the last channel.
                position = m_Position;
                for (int32 n = 0; n < data.numSamples; ++n)
                {
                    // The input sample is read before out[n] is written, so a channel may be
                    // processed in place. With a latency of 2 the ring has 3 slots: the sample
                    // written to slot 0 at n = 0 is read at n = 2, when the position has come
                    // round to 0. With a latency of 0 the single slot returns the sample just
                    // written.
                    ring[position] = source ? source[n] : 0.0f;
                    position = (position + 1) % size;
                    // The slot after the newest holds the sample of latency steps ago.
                    out[n] = static_cast<float>(gains[k & 1] * ring[position]);
                }
            }
        }
        m_Position = position;
    }

    LiveObject m_Live;
    // Starts at 1 for the reference of whoever creates the object, which createInstance gives back
    // after its query.
    std::atomic<uint32> m_References{1};
    // Null unless the component is single. The component owns one reference and releases it in its
    // destructor; the controller keeps parameter values of its own, separate from m_Values.
    IEditController* m_Own;
    Values m_Values;
    std::vector<bool> m_InputActive;
    std::vector<bool> m_OutputActive;
    std::vector<std::vector<float>> m_Rings;
    uint32 m_Latency = 0;
    size_t m_Position = 0;
};

class View;
// The view made last, which the control's requestResize hook acts on. The destructor clears both
// only if they still belong to the dying view, so deleting an older view leaves the newer one
// reachable.
View* g_LastView = nullptr;

// The editor view: "NSView" only, kEditorWidth × kEditorHeight until a resize is granted; attached
// adds a view of the run-time class to the parent, removed takes it away again.
class View final : public IPlugView
{
public:
    View()
    {
        g_LastView = this;
        TheControl().requestResize = &View::RequestResize;
    }

    tresult queryInterface(const TUID iid, void** object) override
    {
        if (Answer<IPlugView>(iid, this, object) || Answer<FUnknown>(iid, this, object))
        {
            return kResultOk;
        }
        *object = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return ++m_References; }
    uint32 release() override
    {
        const uint32 count = --m_References;
        if (count == 0)
        {
            delete this;
        }
        return count;
    }

    tresult isPlatformTypeSupported(FIDString type) override
    {
        Log(std::string("view isPlatformTypeSupported ") + (type ? type : "null"));
        return TheControl().viewNSView && type && std::strcmp(type, kPlatformTypeNSView) == 0 ? kResultOk
                                                                                              : kResultFalse;
    }
    tresult attached(void* parent, FIDString type) override
    {
        Log(Format("view attached %s %s", parent ? "parent" : "null", type ? type : "null"));
        // A second attach is refused until removed has cleared m_NativeView, so one view never has
        // two native views.
        if (TheControl().failAttached || !parent || !type || std::strcmp(type, kPlatformTypeNSView) != 0 ||
            m_NativeView)
        {
            return kResultFalse;
        }
        auto* view = static_cast<NSView*>(class_createInstance(EditorViewClass(), 0));
        // The native view is created with one reference owned here, and addSubview adds the
        // parent's. It takes the current size, so a view attached after a granted resize opens at
        // the new size and not at the initial one.
        m_NativeView = view->initWithFrame(NSMakeRect(0, 0, m_Width, m_Height));
        static_cast<NSView*>(parent)->addSubview(m_NativeView);
        return kResultOk;
    }
    tresult removed() override
    {
        Log("view removed");
        RemoveNativeView();
        return kResultOk;
    }
    tresult onWheel(float) override { return kResultFalse; }
    tresult onKeyDown(char16, int16, int16) override { return kResultFalse; }
    tresult onKeyUp(char16, int16, int16) override { return kResultFalse; }
    tresult getSize(ViewRect* size) override
    {
        Log("view getSize");
        if (!size)
        {
            return kInvalidArgument;
        }
        *size = ViewRect{0, 0, m_Width, m_Height};
        return kResultOk;
    }
    // Only logs. The size that getSize reports changes solely through a resize granted in
    // RequestResize.
    tresult onSize(ViewRect* size) override
    {
        Log(size ? Format("view onSize %d %d", size->getWidth(), size->getHeight()) : "view onSize null");
        return kResultOk;
    }
    tresult onFocus(TBool) override { return kResultOk; }
    tresult setFrame(IPlugFrame* frame) override
    {
        Log(frame ? "view setFrame" : "view setFrame null");
        // The new frame's reference is taken before the old one is released, so setting the same
        // frame again cannot drop its last reference in between.
        if (TheControl().viewHoldsFrame && frame)
        {
            frame->addRef();
        }
        ReleaseFrame();
        m_Frame = frame;
        // Remembers whether this particular frame was counted. ReleaseFrame goes by this and not
        // by the control's flag, so switching viewHoldsFrame later does not upset the frame's
        // count. It is set after ReleaseFrame, which clears it.
        m_HoldsFrame = TheControl().viewHoldsFrame && frame;
        return kResultOk;
    }
    tresult canResize() override { return kResultFalse; }
    tresult checkSizeConstraint(ViewRect*) override { return kResultFalse; }

private:
    ~View()
    {
        if (TheControl().logLoading)
        {
            Log("view deleted");
        }
        // Covers a host that lets the view go without calling removed or setFrame with null. Both
        // helpers do nothing when their work is already done.
        RemoveNativeView();
        ReleaseFrame();
        if (g_LastView == this)
        {
            g_LastView = nullptr;
            TheControl().requestResize = nullptr;
        }
    }

    // Static, because the control record holds it as a plain function pointer; it finds its view
    // through g_LastView. Without a view or a frame it answers kNotInitialized and logs nothing.
    static tresult RequestResize(int32 width, int32 height)
    {
        View* view = g_LastView;
        if (!view || !view->m_Frame)
        {
            return kNotInitialized;
        }
        ViewRect rect{0, 0, width, height};
        // The new size is stored only after the frame has agreed. A host that calls getSize from
        // within resizeView still gets the old size, and after a refusal the view keeps it.
        const tresult result = view->m_Frame->resizeView(view, &rect);
        Log(Format("view resizeView %d %d %d", width, height, result));
        if (result == kResultOk)
        {
            view->m_Width = width;
            view->m_Height = height;
            if (view->m_NativeView)
            {
                view->m_NativeView->setFrameSize(NSSize{double(width), double(height)});
            }
        }
        return result;
    }

    void RemoveNativeView()
    {
        if (m_NativeView)
        {
            // Taking the view out of its parent gives up the parent's reference, and release gives
            // up the one held since attached. Clearing the pointer allows a new attach and makes a
            // second call harmless.
            m_NativeView->removeFromSuperview();
            m_NativeView->release();
            m_NativeView = nullptr;
        }
    }

    // The frame's answer to the release is logged, so that a test sees whether it was the last.
    void ReleaseFrame()
    {
        if (m_HoldsFrame && m_Frame)
        {
            Log(Format("view releases frame %u", m_Frame->release()));
        }
        m_HoldsFrame = false;
        m_Frame = nullptr;
    }

    LiveObject m_Live;
    std::atomic<uint32> m_References{1};
    IPlugFrame* m_Frame = nullptr;
    bool m_HoldsFrame = false;
    NSView* m_NativeView = nullptr;
    int32 m_Width = kEditorWidth;
    int32 m_Height = kEditorHeight;
};

class Controller;
Controller* g_LastController = nullptr;

// Parameter descriptions are read from the control record on each call, while the values are a
// copy made at construction. A parameter added to the record later is therefore listed, but
// getParamNormalized answers 0 for it and setParamNormalized refuses it.
class Controller final : public IEditController,
                         public IEditController2,
                         public IMidiMapping,
                         public IUnitInfo,
                         public LoggedConnectionPoint
{
public:
    explicit Controller(bool second = false) : LoggedConnectionPoint("controller"), m_Second(second)
    {
        for (const Parameter& parameter : TheControl().parameters)
        {
            m_Values.push_back({parameter.id, parameter.defaultNormalized});
        }
        // The newest controller is the one the control's edit hook drives. The controller a single
        // component owns registers here as well.
        g_LastController = this;
        TheControl().edit = &Controller::Edit;
    }

    tresult queryInterface(const TUID iid, void** object) override
    {
        if (Answer<IEditController>(iid, this, object) || Answer<IPluginBase>(iid, this, object) ||
            Answer<IEditController2>(iid, this, object) || Answer<IConnectionPoint>(iid, this, object))
        {
            return kResultOk;
        }
        // The two optional interfaces can be switched off in the control record; the query then
        // falls through to kNoInterface as if the controller lacked them.
        if (TheControl().midiMapping && Answer<IMidiMapping>(iid, this, object))
        {
            return kResultOk;
        }
        if (TheControl().unitInfo && Answer<IUnitInfo>(iid, this, object))
        {
            return kResultOk;
        }
        if (IidEqual(iid, FUnknown::iid))
        {
            addRef();
            *object = static_cast<IEditController*>(this);
            return kResultOk;
        }
        *object = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return ++m_References; }
    uint32 release() override
    {
        const uint32 count = --m_References;
        if (count == 0)
        {
            delete this;
        }
        return count;
    }

    tresult initialize(FUnknown*) override
    {
        Log(Name() + " initialize");
        return kResultOk;
    }
    tresult terminate() override
    {
        Log(Name() + " terminate");
        // Lets go of the host's handler here, so that the reference does not last until the
        // controller is deleted.
        setComponentHandler(nullptr);
        return kResultOk;
    }
    // The component's values become the controller's, as a controller mirrors its component.
    tresult setComponentState(IBStream* state) override
    {
        Log("controller setComponentState");
        return ReadState(state, kComponentStateMagic, m_Values) ? kResultOk : kResultFalse;
    }
    // Component and controller state fill the same m_Values and differ in their magic number and
    // in the flags that make them fail. For an id that both records hold, the later call wins.
    tresult setState(IBStream* state) override
    {
        Log("controller setState");
        return !TheControl().failControllerSetState && ReadState(state, kControllerStateMagic, m_Values)
                   ? kResultOk
                   : kResultFalse;
    }
    tresult getState(IBStream* state) override
    {
        Log("controller getState");
        return TheControl().failControllerGetState ? kResultFalse
                                                   : WriteState(state, kControllerStateMagic, m_Values);
    }
    int32 getParameterCount() override
    {
        // The declared count can be set apart from the real list. With 5 declared and 3 listed,
        // getParameterInfo refuses indexes 3 and 4.
        const Control& control = TheControl();
        return control.declareParameterCount ? control.declaredParameters
                                             : static_cast<int32>(control.parameters.size());
    }
    tresult getParameterInfo(int32 index, ParameterInfo& info) override
    {
        const Control& control = TheControl();
        if (index < 0 || index >= static_cast<int32>(control.parameters.size()) ||
            std::find(control.failParameterInfo.begin(), control.failParameterInfo.end(), index) !=
                control.failParameterInfo.end())
        {
            return kInvalidArgument;
        }
        const Parameter& parameter = control.parameters[size_t(index)];
        info = ParameterInfo{};
        info.id = parameter.id;
        CopyUTF16(info.title, parameter.title);
        CopyUTF16(info.shortTitle, parameter.title);
        CopyUTF16(info.units, parameter.units);
        info.stepCount = parameter.stepCount;
        info.defaultNormalizedValue = parameter.defaultNormalized;
        info.unitId = parameter.unitId;
        info.flags = parameter.flags;
        return kResultOk;
    }
    // "Mode" reads "A", "B" or "C"; the others their plain value, which the reverse call reads back.
    tresult getParamStringByValue(ParamID id, ParamValue normalized, String128 string) override
    {
        const Parameter* parameter = FindParameter(id);
        if (!parameter || TheControl().failStringByValue)
        {
            return kResultFalse;
        }
        const double plain = normalized * parameter->scale;
        std::u16string text;
        if (id == kModeId)
        {
            // The limits lie halfway between the whole numbers, so the nearest one decides. With a
            // scale of 2, a normalized 0.5 gives plain 1 and reads "B", and 0.8 gives 1.6 and
            // reads "C".
            text = plain < 0.5 ? u"A" : plain < 1.5 ? u"B" : u"C";
        }
        else
        {
            char digits[64];
            // Seventeen significant digits are enough to bring a double back exactly, so the plain
            // value survives the way through text: 0.1 is written as 0.10000000000000001.
            std::snprintf(digits, sizeof digits, "%.17g", plain);
            text = ConvertUTF8ToUTF16(digits);
        }
        CopyUTF16(string, text);
        return kResultOk;
    }
    tresult getParamValueByString(ParamID id, TChar* string, ParamValue& normalized) override
    {
        const Parameter* parameter = FindParameter(id);
        if (!parameter || !string)
        {
            return kResultFalse;
        }
        const std::string text = ConvertUTF16ToUTF8(string);
        if (id == kModeId)
        {
            if (text != "A" && text != "B" && text != "C")
            {
                return kResultFalse;
            }
            normalized = (text[0] - 'A') / parameter->scale;
            return kResultOk;
        }
        char* end = nullptr;
        const double plain = std::strtod(text.c_str(), &end);
        // The whole text must be a number: "1.5" passes, while "1.5 dB" stops at the space and is
        // refused. Empty text is tested on its own, since strtod reads nothing from it and leaves
        // end on the closing zero, just as after a complete number.
        if (text.empty() || *end != 0)
        {
            return kResultFalse;
        }
        normalized = plain / parameter->scale;
        return kResultOk;
    }
    ParamValue normalizedParamToPlain(ParamID id, ParamValue normalized) override
    {
        const Parameter* parameter = FindParameter(id);
        return parameter ? normalized * parameter->scale : normalized;
    }
    ParamValue plainParamToNormalized(ParamID id, ParamValue plain) override
    {
        const Parameter* parameter = FindParameter(id);
        // An unknown id or a scale of 0 returns the plain value unchanged, which also avoids
        // dividing by zero.
        return parameter && parameter->scale != 0.0 ? plain / parameter->scale : plain;
    }
    ParamValue getParamNormalized(ParamID id) override
    {
        double* value = Value(id);
        return value ? *value : 0.0;
    }
    // The value is stored as given, without clamping. An id the controller does not hold is
    // refused after the call has been logged.
    tresult setParamNormalized(ParamID id, ParamValue normalized) override
    {
        Log(Format("setParamNormalized %u %g", id, normalized));
        double* value = Value(id);
        if (!value)
        {
            return kInvalidArgument;
        }
        *value = normalized;
        double gain = 0.0;
        double* gainL = Value(kGainLId);
        // Choosing a program also moves gain L, which keeps the controller in step with what the
        // component does in ApplyParameterChanges.
        if (gainL && ProgramGain(id, normalized, gain))
        {
            *gainL = gain;
        }
        // Imitates a plug-in that reports an edit while the host is still setting the value. Both
        // values are stored by now, so a host that reads back from inside performEdit finds the
        // new ones.
        if (TheControl().editInsideSetParam && m_Handler)
        {
            m_Handler->performEdit(id, normalized);
        }
        return kResultOk;
    }
    tresult setComponentHandler(IComponentHandler* handler) override
    {
        if (handler)
        {
            // The new handler is counted before the old one is released, so passing the same
            // handler twice cannot destroy it. Null only drops the old one.
            handler->addRef();
        }
        if (m_Handler)
        {
            m_Handler->release();
        }
        m_Handler = handler;
        TheControl().handler = handler;
        return kResultOk;
    }
    IPlugView* createView(FIDString name) override
    {
        Log(std::string("createView ") + (name ? name : "null"));
        if (!TheControl().view || !name || std::strcmp(name, "editor") != 0)
        {
            return nullptr;
        }
        // The view starts with one reference, which passes to the caller; the controller keeps no
        // pointer to it.
        return new View;
    }

    tresult setKnobMode(int32 mode) override
    {
        Log(Format("setKnobMode %d", mode));
        TheControl().knobMode = mode;
        return kResultOk;
    }
    tresult openHelp(TBool) override { return kResultFalse; }
    tresult openAboutBox(TBool) override { return kResultFalse; }

    // One root unit, whose program list is the control record's; no other unit.
    int32 getUnitCount() override { return 1; }
    tresult getUnitInfo(int32 index, UnitInfo& info) override
    {
        if (index != 0)
        {
            return kInvalidArgument;
        }
        info = UnitInfo{};
        info.id = kRootUnitId;
        info.parentUnitId = kNoParentUnitId;
        CopyUTF16(info.name, u"Root");
        info.programListId = TheControl().rootProgramList;
        return kResultOk;
    }
    // A root unit without a program list makes this 0, and getProgramListInfo relies on it to
    // refuse index 0 in that case.
    int32 getProgramListCount() override { return TheControl().rootProgramList == kNoProgramListId ? 0 : 1; }
    tresult getProgramListInfo(int32 index, ProgramListInfo& info) override
    {
        if (index != 0 || index >= getProgramListCount())
        {
            return kInvalidArgument;
        }
        info = ProgramListInfo{};
        info.id = TheControl().rootProgramList;
        CopyUTF16(info.name, u"Factory");
        info.programCount = static_cast<int32>(TheControl().programs.size());
        return kResultOk;
    }
    tresult getProgramName(ProgramListID listId, int32 index, String128 name) override
    {
        const Control& control = TheControl();
        // The check for kNoProgramListId is needed because rootProgramList has that same value
        // when there is no list, and comparing the two would then succeed.
        if (listId == kNoProgramListId || listId != control.rootProgramList || index < 0 ||
            index >= static_cast<int32>(control.programs.size()))
        {
            return kInvalidArgument;
        }
        CopyUTF16(name, control.programs[size_t(index)]);
        return kResultOk;
    }
    tresult getProgramInfo(ProgramListID, int32, CString, String128) override { return kResultFalse; }
    tresult hasProgramPitchNames(ProgramListID, int32) override { return kResultFalse; }
    tresult getProgramPitchName(ProgramListID, int32, int16, String128) override { return kResultFalse; }
    UnitID getSelectedUnit() override { return kRootUnitId; }
    tresult selectUnit(UnitID) override { return kResultOk; }
    tresult getUnitByBus(MediaType, BusDirection, int32, int32, UnitID& unitId) override
    {
        unitId = kRootUnitId;
        return kResultOk;
    }
    tresult setUnitProgramData(int32, int32, IBStream*) override { return kResultFalse; }

    // The mapping is the same for every MIDI channel and exists on event bus 0 only. Aftertouch
    // and pitch bend are not control changes in MIDI, but VST 3 gives them numbers after the real
    // controllers, so one switch handles all three. An unmapped number leaves id untouched.
    tresult getMidiControllerAssignment(int32 busIndex, int16, CtrlNumber number, ParamID& id) override
    {
        if (busIndex != 0)
        {
            return kResultFalse;
        }
        switch (number)
        {
            case 7:
                id = kGainLId;
                return kResultOk;
            case kAfterTouch:
                id = kModeId;
                return kResultOk;
            case kPitchBend:
                id = kGainRId;
                return kResultOk;
            default:
                return kResultFalse;
        }
    }

private:
    ~Controller()
    {
        if (TheControl().logLoading)
        {
            Log(Name() + " deleted");
        }
        if (g_LastController == this)
        {
            g_LastController = nullptr;
            TheControl().edit = nullptr;
        }
        if (m_Handler)
        {
            // Another controller may have put its own handler in the control record since, so the
            // record is cleared only if it still names this one's.
            if (TheControl().handler == m_Handler)
            {
                TheControl().handler = nullptr;
            }
            m_Handler->release();
        }
    }

    // Reached through the control's edit function pointer, it plays the user moving a knob: the
    // value is stored first, so a handler that reads it back sees the new one, and the edit is
    // then reported as a full gesture of begin, perform and end. Without a handler only the value
    // changes.
    static void Edit(ParamID id, ParamValue normalized)
    {
        Controller* controller = g_LastController;
        if (!controller)
        {
            return;
        }
        if (double* value = controller->Value(id))
        {
            *value = normalized;
        }
        if (IComponentHandler* handler = controller->m_Handler)
        {
            handler->beginEdit(id);
            handler->performEdit(id, normalized);
            handler->endEdit(id);
        }
    }

    // The pointer leads into m_Values and stays good for the controller's life, because entries
    // are added in the constructor only and later calls just assign to them. setParamNormalized
    // depends on this when it holds two such pointers at once.
    double* Value(ParamID id)
    {
        for (auto& [known, normalized] : m_Values)
        {
            if (known == id)
            {
                return &normalized;
            }
        }
        return nullptr;
    }

    // Used for the log entries of initialize, terminate and deletion. The state and connection
    // calls of a second controller are logged as plain "controller".
    std::string Name() const { return m_Second ? "second controller" : "controller"; }

    LiveObject m_Live;
    std::atomic<uint32> m_References{1};
    bool m_Second;
    Values m_Values;
    IComponentHandler* m_Handler = nullptr;
};

// Stands after Controller because the class must be complete here; Component is defined earlier
// and knows only the declaration.
IEditController* MakeController()
{
    return new Controller;
}

class Factory final : public IPluginFactory2
{
public:
    tresult queryInterface(const TUID iid, void** object) override
    {
        // With factory2 off, the same object answers only the older interface, so a host has to
        // make do with getClassInfo.
        if ((IidEqual(iid, IPluginFactory2::iid) && TheControl().factory2) ||
            IidEqual(iid, IPluginFactory::iid) || IidEqual(iid, FUnknown::iid))
        {
            addRef();
            *object = this;
            return kResultOk;
        }
        *object = nullptr;
        return kNoInterface;
    }
    // The factory lives as long as the module; its references are only counted.
    uint32 addRef() override { return static_cast<uint32>(++TheControl().factoryReferences); }
    uint32 release() override { return static_cast<uint32>(--TheControl().factoryReferences); }

    tresult getFactoryInfo(PFactoryInfo* info) override
    {
        if (!info)
        {
            return kInvalidArgument;
        }
        *info = PFactoryInfo{};
        std::strcpy(info->vendor, "Morvane Tests");
        std::strcpy(info->url, "");
        std::strcpy(info->email, "");
        info->flags = PFactoryInfo::kUnicode;
        return kResultOk;
    }
    // The delay, the gain, the controller, then the single component and the second controller when
    // they are listed.
    int32 countClasses() override { return int32(Classes().size()); }
    tresult getClassInfo(int32 index, PClassInfo* info) override
    {
        // Built on getClassInfo2, so both calls agree on order, index range and contents; only the
        // fields that PClassInfo has are carried over.
        PClassInfo2 full{};
        if (!info || getClassInfo2(index, &full) != kResultOk)
        {
            return kInvalidArgument;
        }
        *info = PClassInfo{};
        std::memcpy(info->cid, full.cid, sizeof(TUID));
        info->cardinality = full.cardinality;
        std::strcpy(info->category, full.category);
        std::strcpy(info->name, full.name);
        return kResultOk;
    }
    tresult getClassInfo2(int32 index, PClassInfo2* info) override
    {
        const std::vector<ClassEntry> classes = Classes();
        if (!info || index < 0 || index >= int32(classes.size()))
        {
            return kInvalidArgument;
        }
        const ClassEntry& entry = classes[size_t(index)];
        *info = PClassInfo2{};
        // A class id is 16 raw bytes that may include zeros, so it is copied by size and not as a
        // string.
        std::memcpy(info->cid, entry.cid, sizeof(TUID));
        info->cardinality = PClassInfo::kManyInstances;
        std::strcpy(info->category, entry.category);
        std::strcpy(info->name, entry.name);
        // The delay's sub-categories come from the control record and may have any length, so this
        // field is cut to fit, unlike the fixed texts around it.
        std::snprintf(info->subCategories, sizeof info->subCategories, "%s", entry.subCategories);
        std::strcpy(info->vendor, "Morvane Tests");
        std::strcpy(info->version, "1.0.0");
        std::strcpy(info->sdkVersion, "MvPlatform VST3");
        return kResultOk;
    }
    tresult createInstance(FIDString cid, FIDString iid, void** object) override
    {
        // The out pointer is cleared before anything else can fail, so the caller never finds a
        // stale value in it after an unknown class id.
        if (!object)
        {
            return kInvalidArgument;
        }
        *object = nullptr;
        FUnknown* made = nullptr;
        if (IidEqual(cid, kDelayClassId) || IidEqual(cid, kGainClassId) || IidEqual(cid, kSingleClassId))
        {
            // The cast goes through IComponent because Component has FUnknown as a base more than
            // once. Whether the single component or the second controller is listed plays no part
            // here: both can be made by id at any time.
            made = static_cast<IComponent*>(new Component(IidEqual(cid, kSingleClassId)));
        }
        else if (IidEqual(cid, kControllerClassId) || IidEqual(cid, kSecondControllerClassId))
        {
            made = static_cast<IEditController*>(new Controller(IidEqual(cid, kSecondControllerClassId)));
        }
        else
        {
            return kNoInterface;
        }
        // A new object holds 1 reference, a successful query makes it 2 and the release brings it
        // back to 1, which is the caller's. If the interface is refused, the release goes from 1
        // to 0 and deletes the object.
        const tresult result = made->queryInterface(iid, object);
        made->release();
        return result;
    }

private:
    // Holds plain pointers. The delay's subCategories points into the control record's string, so
    // an entry is good only until that string changes; getClassInfo2 copies the text out at once.
    struct ClassEntry
    {
        const char* cid;
        const char* category;
        const char* name;
        const char* subCategories;
    };

    // Built anew on each call, so the control's switches act at once. Optional classes are
    // appended, so the first three keep indexes 0 to 2, while the second controller has index 3
    // alone or 4 after the single component.
    static std::vector<ClassEntry> Classes()
    {
        const Control& control = TheControl();
        std::vector<ClassEntry> classes = {
            {kDelayClassId, kVstAudioEffectClass, "Test Delay", control.delaySubCategories.c_str()},
            {kGainClassId, kVstAudioEffectClass, "Test Gain", "Fx"},
            {kControllerClassId, kVstComponentControllerClass, "Test Controller", ""}};
        if (control.singleComponentClass)
        {
            classes.push_back({kSingleClassId, kVstAudioEffectClass, "Test Single", "Fx"});
        }
        if (control.secondControllerClass)
        {
            classes.push_back(
                {kSecondControllerClassId, kVstComponentControllerClass, "Test Controller 2", ""});
        }
        return classes;
    }
};

Factory g_Factory;

} // namespace

// Exported or not by the build's export map: the module's other builds leave out one of the entries.
extern "C" __attribute__((visibility("default"))) IPluginFactory* GetPluginFactory()
{
    if (TheControl().logLoading)
    {
        Log("GetPluginFactory");
    }
    // A refused request returns before the reference is counted, so factoryReferences counts only
    // factories actually handed out.
    if (TheControl().nullFactory)
    {
        return nullptr;
    }
    // The caller owns this reference and is expected to release it, which a test can follow in
    // factoryReferences.
    g_Factory.addRef();
    return &g_Factory;
}

extern "C" __attribute__((visibility("default"))) bool bundleEntry(void*)
{
    Log("bundleEntry");
    return !TheControl().failBundleEntry;
}

// Gives the test the module's own record, through which it sets up behaviour and reads the log. C
// linkage keeps the name unmangled, so it can be looked up by name in the loaded module; the
// pointer is good only while the module stays loaded.
extern "C" __attribute__((visibility("default"))) Control* MvFakeControl()
{
    return &TheControl();
}
