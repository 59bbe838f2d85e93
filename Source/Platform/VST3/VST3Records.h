/*
 * These are plain data records that host and plug-in fill and read through shared memory, with no
 * constructors to set a start value. Several records are read in pairs: a tag, flag or count in
 * one field or record decides which part of another may be read. Event.type picks a member of its
 * union, ProcessSetup.symbolicSampleSize picks the pointer type in AudioBusBuffers, and the valid
 * bits in ProcessContext.state tell which of its times hold a value. Text sits in fixed arrays
 * inside the records, so a writer must cut it to the array's size, terminator included.
 */
#pragma once

// The records that cross the VST 3 stand-in's interfaces: class and parameter descriptions, buses,
// processing set-up and data, the process context, events, units and view rectangles, and the
// 64-bit speaker arrangements. Flags and enumerations that callers rely on keep the values the
// hosting code tests against; the layouts are our own.

#include "Platform/VST3/VST3Base.h"

namespace MvPlatform
{

using String128 = TChar[128];
using ParamID = uint32;
using ParamValue = double;
using UnitID = int32;
using ProgramListID = int32;
using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;
using CtrlNumber = int16;
using Sample32 = float;
using Sample64 = double;
using SampleRate = double;
using TSamples = int64;
using TQuarterNotes = double;
using SpeakerArrangement = uint64;
using Speaker = uint64;

// These enums are unscoped, so their values convert to the int32 fields without a cast. Their
// names land directly in MvPlatform, where a new enumerator must not clash with another.
enum MediaTypes : MediaType
{
    kAudio = 0,
    kEvent = 1
};

enum BusDirections : BusDirection
{
    kInput = 0,
    kOutput = 1
};

enum BusTypes : BusType
{
    kMain = 0,
    kAux = 1
};

enum ProcessModes : int32
{
    kRealtime = 0,
    kPrefetch = 1,
    kOffline = 2
};

// The value chosen in ProcessSetup tells both sides which pointer of AudioBusBuffers is in use.
enum SymbolicSampleSizes : int32
{
    kSample32 = 0,
    kSample64 = 1
};

// MIDI controller numbers beyond the 128 control changes, as IMidiMapping is asked for them.
enum ControllerNumbers : CtrlNumber
{
    // The control changes take 0 to 127, so these continue at 128. The count is one past the last
    // number: a table of 130 entries covers 0 to 129.
    kAfterTouch = 128,
    kPitchBend = 129,
    kCountCtrlNumber = 130
};

struct PFactoryInfo
{
    // Nested in the record because ParameterInfo has a kNoFlags of its own.
    enum : int32
    {
        kNoFlags = 0,
        kUnicode = 1 << 4
    };
    char8 vendor[64];
    char8 url[256];
    char8 email[128];
    int32 flags;
};

struct PClassInfo
{
    enum : int32
    {
        // The largest int32, which stands for no practical limit on instances.
        kManyInstances = 0x7FFFFFFF
    };
    TUID cid;
    int32 cardinality;
    char8 category[32];
    char8 name[64];
};

// Starts with the same four fields as PClassInfo but does not derive from it, so a reader that
// accepts both must copy field by field.
struct PClassInfo2
{
    TUID cid;
    int32 cardinality;
    char8 category[32];
    char8 name[64];
    uint32 classFlags;
    char8 subCategories[128];
    char8 vendor[64];
    char8 version[64];
    char8 sdkVersion[64];
};

// The category arrives in a char array, so compare the text and not the pointers. The longer of
// these two names has 26 characters and fits category[32] with its terminator.
inline constexpr const char8* kVstAudioEffectClass = "Audio Module Class";
inline constexpr const char8* kVstComponentControllerClass = "Component Controller Class";

struct ParameterInfo
{
    // Bits to be combined and tested with a mask: an automatable bypass parameter has flags 1 +
    // 65536 = 65537.
    enum ParameterFlags : int32
    {
        kNoFlags = 0,
        kCanAutomate = 1 << 0,
        kIsReadOnly = 1 << 1,
        kIsWrapAround = 1 << 2,
        kIsList = 1 << 3,
        kIsProgramChange = 1 << 15,
        kIsBypass = 1 << 16
    };
    ParamID id;
    String128 title;
    String128 shortTitle;
    String128 units;
    // Counts the steps between values, not the values: 0 is continuous, 1 is a switch, and 3 gives
    // four values, at 0, 1/3, 2/3 and 1 in normalized form.
    int32 stepCount;
    ParamValue defaultNormalizedValue;
    UnitID unitId;
    int32 flags;
};

struct BusInfo
{
    enum BusFlags : uint32
    {
        kDefaultActive = 1 << 0
    };
    MediaType mediaType;
    BusDirection direction;
    int32 channelCount;
    String128 name;
    BusType busType;
    uint32 flags;
};

struct RoutingInfo
{
    MediaType mediaType;
    int32 busIndex;
    int32 channel;
};

struct ProcessSetup
{
    int32 processMode;
    int32 symbolicSampleSize;
    int32 maxSamplesPerBlock;
    SampleRate sampleRate;
};

struct AudioBusBuffers
{
    int32 numChannels;
    // One bit for each channel, the lowest for channel 0: a silent stereo bus has the value 3.
    uint64 silenceFlags;
    // Both pointers share the same storage and the record has no tag of its own. Reading the one
    // that does not match the set-up's sample size would treat floats as doubles or the reverse.
    union
    {
        Sample32** channelBuffers32;
        Sample64** channelBuffers64;
    };
};

struct Chord
{
    uint8 keyNote;
    uint8 rootNote;
    int16 chordMask;
};

struct FrameRate
{
    uint32 framesPerSecond;
    uint32 flags;
};

struct ProcessContext
{
    // The valid bits are not listed in the order of their values, so take the bit from the name.
    // Playing with a valid tempo is 2 + 1024 = 1026.
    enum StatesAndFlags : uint32
    {
        kPlaying = 1 << 1,
        kCycleActive = 1 << 2,
        kRecording = 1 << 3,
        kSystemTimeValid = 1 << 8,
        kProjectTimeMusicValid = 1 << 9,
        kTempoValid = 1 << 10,
        kBarPositionValid = 1 << 11,
        kCycleValid = 1 << 12,
        kTimeSigValid = 1 << 13,
        kChordValid = 1 << 18,
        kSmpteValid = 1 << 14,
        kClockValid = 1 << 15,
        kContTimeValid = 1 << 17
    };
    uint32 state;
    double sampleRate;
    TSamples projectTimeSamples;
    int64 systemTime;
    TSamples continousTimeSamples;
    TQuarterNotes projectTimeMusic;
    TQuarterNotes barPositionMusic;
    TQuarterNotes cycleStartMusic;
    TQuarterNotes cycleEndMusic;
    double tempo;
    int32 timeSigNumerator;
    int32 timeSigDenominator;
    Chord chord;
    int32 smpteOffsetSubframes;
    FrameRate frameRate;
    int32 samplesToNextClock;
};

struct NoteOnEvent
{
    int16 channel;
    int16 pitch;
    float tuning;
    float velocity;
    int32 length;
    int32 noteId;
};

struct NoteOffEvent
{
    int16 channel;
    int16 pitch;
    float velocity;
    int32 noteId;
    float tuning;
};

struct PolyPressureEvent
{
    int16 channel;
    int16 pitch;
    float pressure;
    int32 noteId;
};

struct Event
{
    enum EventFlags : uint16
    {
        kIsLive = 1 << 0
    };
    // The type selects the union member below. kDataEvent has no member there, so none of the
    // three may be read for it.
    enum EventTypes : uint16
    {
        kNoteOnEvent = 0,
        kNoteOffEvent = 1,
        kDataEvent = 2,
        kPolyPressureEvent = 3
    };
    int32 busIndex;
    int32 sampleOffset;
    TQuarterNotes ppqPosition;
    uint16 flags;
    uint16 type;
    union
    {
        NoteOnEvent noteOn;
        NoteOffEvent noteOff;
        PolyPressureEvent polyPressure;
    };
};

// Units form a tree through parentUnitId, with kRootUnitId at the top and kNoParentUnitId as the
// root's parent.
struct UnitInfo
{
    UnitID id;
    UnitID parentUnitId;
    String128 name;
    ProgramListID programListId;
};

inline constexpr UnitID kRootUnitId = 0;
inline constexpr UnitID kNoParentUnitId = -1;
inline constexpr ProgramListID kNoProgramListId = -1;

struct ProgramListInfo
{
    ProgramListID id;
    String128 name;
    int32 programCount;
};

struct ViewRect
{
    int32 left;
    int32 top;
    int32 right;
    int32 bottom;
    // The right and bottom edges are exclusive: left 10 and right 110 give a width of 100. Swapped
    // edges give a negative size.
    int32 getWidth() const { return right - left; }
    int32 getHeight() const { return bottom - top; }
};

// The speakers, one bit each, and the arrangements the hosting code names.
namespace SpeakerArr
{
inline constexpr Speaker kSpeakerL = 1ull << 0;
inline constexpr Speaker kSpeakerR = 1ull << 1;
inline constexpr Speaker kSpeakerC = 1ull << 2;
inline constexpr Speaker kSpeakerLfe = 1ull << 3;
inline constexpr Speaker kSpeakerLs = 1ull << 4;
inline constexpr Speaker kSpeakerRs = 1ull << 5;
inline constexpr Speaker kSpeakerLc = 1ull << 6;
inline constexpr Speaker kSpeakerRc = 1ull << 7;
inline constexpr Speaker kSpeakerCs = 1ull << 8;
inline constexpr Speaker kSpeakerSl = 1ull << 9;
inline constexpr Speaker kSpeakerSr = 1ull << 10;
inline constexpr Speaker kSpeakerTc = 1ull << 11;
inline constexpr Speaker kSpeakerTfl = 1ull << 12;
inline constexpr Speaker kSpeakerTfc = 1ull << 13;
inline constexpr Speaker kSpeakerTfr = 1ull << 14;
inline constexpr Speaker kSpeakerTrl = 1ull << 15;
inline constexpr Speaker kSpeakerTrc = 1ull << 16;
inline constexpr Speaker kSpeakerTrr = 1ull << 17;
// Mono has a bit of its own, apart from left, right and centre, so kMono shares no bit with
// kStereo.
inline constexpr Speaker kSpeakerM = 1ull << 19;

inline constexpr SpeakerArrangement kEmpty = 0;
inline constexpr SpeakerArrangement kMono = kSpeakerM;
inline constexpr SpeakerArrangement kStereo = kSpeakerL | kSpeakerR;
inline constexpr SpeakerArrangement k51 = kSpeakerL | kSpeakerR | kSpeakerC | kSpeakerLfe | kSpeakerLs | kSpeakerRs;

// The number of speakers of an arrangement.
inline int32 getChannelCount(SpeakerArrangement arrangement)
{
    // Counts the set bits, wherever they stand: kStereo is 3 and gives 2, k51 is 63 and gives 6,
    // kMono has bit 19 alone and gives 1, and kEmpty gives 0.
    return __builtin_popcountll(arrangement);
}
} // namespace SpeakerArr

} // namespace MvPlatform
