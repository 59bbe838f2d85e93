#pragma once

// The boundary between a plug-in image built on the kit and the host program that loads it. The host
// reaches an image only through its three entry points and the abstract interfaces below; this header
// is all the two sides share. It holds declarations, records and constants only: no statics, no
// inline behaviour, nothing that would tie the images to each other. Every call answers a result code
// and never throws; no type information crosses the boundary, and each side frees only what it
// allocated (instances and the plug-in are released through the interface that made them).
//
// Threads: a host calls everything on one thread at a time per instance, and never calls Render
// while Initialize, SetSampleRate or a chunk read of the same instance runs.

#include <cstdint>

namespace MvPlatform
{

// Result codes shared by the kit, the plug-in and the host.
constexpr int32_t kRTASNoError = 0;
constexpr int32_t kRTASBadArgument = -7001;
constexpr int32_t kRTASUnknownChunk = -7002;
// NewMachOPlugIn found no process group.
constexpr int32_t kRTASNoProcessGroup = -7003;
// A call made in the wrong state (an instance not initialised, a plug-in closed with live instances,
// a product that refused an instance).
constexpr int32_t kRTASBadState = -7004;
// A host service that cannot answer: a full or unregistered MIDI node, a failing time service.
constexpr int32_t kRTASServiceUnavailable = -9145;

// The version of this header; PI_GetRoutineDescriptor carries the image's, NewMachOPlugIn checks the
// host's.
constexpr uint32_t kRTASInterfaceVersion = 1;
// 'RTAS', first character in the most significant byte.
constexpr uint32_t kRTASRoutineMagic = 0x52544153u;

// Limits of one instance, the same on both sides.
constexpr int32_t kRTASMaxBlockSize = 8192;
constexpr int32_t kRTASMaxChannels = 64;
constexpr int32_t kRTASMaxMIDIEventsPerBlock = 4096;
constexpr int32_t kRTASMaxTypeOptions = 16;

// The exported data entry point: what marks an image as a plug-in of this interface.
struct SRTASRoutineDescriptor
{
    uint32_t magic;
    uint32_t interfaceVersion;
};

// One effect type as the host sees it. Channel counts follow from the stem formats.
struct SRTASEffectTypeInfo
{
    uint32_t plugInID;
    uint32_t typeCode;
    int32_t category;
    int32_t typeValue;
    int32_t inputStemFormat;
    int32_t outputStemFormat;
    int32_t thirdStemFormat;
    int32_t inputChannels;
    int32_t outputChannels;
    int32_t optionCount;
    int32_t options[kRTASMaxTypeOptions];
};

// The host's state chunk record: a 56-byte header, then the chunk's data. The host allocates the
// record and sets fSize to the bytes it allocated before a write; the writer sets fSize to the bytes
// it used. Only fSize and fChunkID are read by plug-ins; the kit fills the other header fields.
struct SFicPlugInChunk
{
    int32_t fSize;
    int32_t fVersion;
    uint32_t fManufacturerID;
    uint32_t fProductID;
    uint32_t fPlugInID;
    uint32_t fChunkID;
    char fName[32];

    char* Data() { return reinterpret_cast<char*>(this) + sizeof(SFicPlugInChunk); }
    const char* Data() const { return reinterpret_cast<const char*>(this) + sizeof(SFicPlugInChunk); }
};
static_assert(sizeof(SFicPlugInChunk) == 56, "the chunk header is 56 bytes");

// Kinds of entries in an instance's automation log.
constexpr int32_t kRTASAutomationSet = 1;
constexpr int32_t kRTASAutomationBeginGesture = 2;
constexpr int32_t kRTASAutomationEndGesture = 3;

// One change that the plug-in reported to the host: a value set with automation recorded, or the
// start or end of an edit gesture (value 0).
struct SRTASAutomationEntry
{
    int32_t kind;
    int32_t control;
    int32_t value;
};

// A MIDI message of a block: the sample offset within the block, the number of bytes (at most 4) and
// the bytes.
struct SRTASMIDIEvent
{
    uint32_t offset;
    int32_t length;
    uint8_t data[4];
};

// What the host's transport reports to an instance's time service. Positions are in samples, loop
// points in ticks of 960000 per quarter note. While playing, the playing position is the instance's
// block position (samples rendered since initialisation); stopped, it is stoppedPosition. With
// failQueries every time-service query answers kRTASServiceUnavailable.
struct SRTASTransport
{
    double tempo;
    int32_t meterNumerator;
    int32_t meterDenominator;
    bool playing;
    bool looping;
    bool failQueries;
    int64_t loopStartTicks;
    int64_t loopEndTicks;
    int64_t stoppedPosition;
};

// An auxiliary output stem that an instance declared: its stem format, its first output channel
// (1-based, among all output buffers) and its name.
struct SRTASAuxOutputStem
{
    int32_t stemFormat;
    int32_t firstChannel;
    char name[256];
};

// An editor rectangle in 16-bit host coordinates: QuickDraw's, which the Carbon stand-in shares
// (whichever header comes first defines it).
#ifndef MV_PLATFORM_QUICKDRAW_RECT
#define MV_PLATFORM_QUICKDRAW_RECT
struct Rect
{
    short top;
    short left;
    short bottom;
    short right;
};
#endif

// A message the instance sent its host (a resize request of the editor, for one), as raw bytes.
constexpr int32_t kRTASHostMessageCapacity = 64;
struct SRTASHostMessage
{
    int32_t size;
    uint8_t bytes[kRTASHostMessageCapacity];
};

// One plug-in instance. Controls are numbered from 1. Texts are written into buffers of maxChars + 1
// bytes, always terminated.
class IRTASInstance
{
public:
    // Deletes the instance; the pointer is invalid afterwards.
    virtual void Release() = 0;

    // Stores the rate and the largest block the host will render, then runs the instance's
    // initialise (which re-creates the controls). May be called again.
    virtual int32_t Initialize(int32_t sampleRate, int32_t maxBlockSize) = 0;
    // A rate change after initialisation, as the host reports it.
    virtual int32_t SetSampleRate(int32_t sampleRate) = 0;
    // The buffers Render expects: the stem's inputs (or up to a connected side-chain input), the
    // stem's outputs and those of the auxiliary output stems.
    virtual int32_t GetInputBufferCount() = 0;
    virtual int32_t GetOutputBufferCount() = 0;
    virtual int32_t GetAuxOutputStemCount() = 0;
    virtual int32_t GetAuxOutputStem(int32_t index, SRTASAuxOutputStem* stem) = 0;
    virtual int32_t GetLatency(int32_t* samples) = 0;

    virtual int32_t GetControlCount() = 0;
    virtual int32_t GetControlName(int32_t control, char* buffer, int32_t maxChars) = 0;
    virtual int32_t GetControlSteps(int32_t control, int32_t* steps) = 0;
    virtual int32_t GetControlValue(int32_t control, int32_t* value) = 0;
    virtual int32_t GetControlValueText(int32_t control, int32_t value, char* buffer, int32_t maxChars) = 0;
    virtual int32_t GetControlValueFromText(int32_t control, const char* text, int32_t* value) = 0;
    // The host changes a control (a user move, automation playback).
    virtual int32_t SetControlValue(int32_t control, int32_t value) = 0;
    virtual int32_t GetMasterBypass(bool* bypassed) = 0;

    // What the plug-in reported: changes with automation and gestures, in order, and the count of
    // state changes without a control change.
    virtual int32_t GetAutomationLogSize() = 0;
    virtual int32_t GetAutomationEntry(int32_t index, SRTASAutomationEntry* entry) = 0;
    virtual void ClearAutomationLog() = 0;
    virtual int32_t GetChangeCounter() = 0;

    // Side-chain input (1-based index among the input buffers; 0 for none) and transport.
    virtual int32_t SetSideChain(int32_t inputIndex, bool connected) = 0;
    virtual int32_t SetTransport(const SRTASTransport& transport) = 0;

    // Renders one block of at most the maximum block size. The events are the block's incoming MIDI,
    // their offsets below samples. Outgoing MIDI is read afterwards with ReadMIDIOutput, which answers
    // the number of events moved into the array and removes them.
    virtual int32_t Render(const float* const* inputs, int32_t inputCount, float* const* outputs,
                           int32_t outputCount, int32_t samples, const SRTASMIDIEvent* events,
                           int32_t eventCount) = 0;
    virtual int32_t ReadMIDIOutput(SRTASMIDIEvent* events, int32_t capacity) = 0;

    // The instance's chunks: the kit's own and those the plug-in registered.
    virtual int32_t GetChunkCount() = 0;
    virtual int32_t GetChunkInfo(int32_t index, uint32_t* type, char* name, int32_t maxChars) = 0;
    virtual int32_t QueryChunkSize(uint32_t type, int32_t* size) = 0;
    // chunk->fSize is the record's allocated size on entry and the size used on return.
    virtual int32_t WriteChunk(uint32_t type, SFicPlugInChunk* chunk) = 0;
    virtual int32_t ReadChunk(uint32_t type, const SFicPlugInChunk* chunk) = 0;
    virtual int32_t CompareChunk(uint32_t type, const SFicPlugInChunk* chunk, bool* equal) = 0;

    // The editor: its size (an empty rectangle for none), and the host's graphics port of the window
    // it is to show in (null takes it out of its window again).
    virtual int32_t GetEditorSize(Rect* size) = 0;
    virtual void AttachEditorWindow(void* port) = 0;
    // The messages the instance sent its host, oldest first.
    virtual int32_t GetHostLogSize() = 0;
    virtual int32_t GetHostLogEntry(int32_t index, SRTASHostMessage* message) = 0;

protected:
    ~IRTASInstance() = default;
};

// A loaded plug-in: its manufacturer and its effect types, and the factory of instances.
class IRTASPlugIn
{
public:
    virtual int32_t GetManufacturerName(char* buffer, int32_t maxChars) = 0;
    virtual uint32_t GetManufacturerCode() = 0;
    virtual int32_t GetEffectTypeCount() = 0;
    virtual int32_t GetEffectTypeInfo(int32_t index, SRTASEffectTypeInfo* info) = 0;
    // The type's name lines, longest first, separated by line feeds.
    virtual int32_t GetEffectTypeName(int32_t index, char* buffer, int32_t maxChars) = 0;
    // A new instance of the type, released by the host; kRTASBadState when the product refuses.
    virtual int32_t CreateInstance(int32_t typeIndex, IRTASInstance** instance) = 0;

protected:
    ~IRTASPlugIn() = default;
};

// The function entry points, looked up by name. NewMachOPlugIn answers kRTASNoProcessGroup when the
// product gives no group; CloseMachOPlugIn answers kRTASBadState while instances are alive and
// deletes the plug-in otherwise.
using NewMachOPlugInProc = int32_t (*)(uint32_t hostInterfaceVersion, IRTASPlugIn** plugIn);
using CloseMachOPlugInProc = int32_t (*)(IRTASPlugIn* plugIn);

} // namespace MvPlatform
