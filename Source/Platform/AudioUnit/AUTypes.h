#pragma once

// The records, numbers and callback types of the Audio Unit interface as the hosting code uses them.
// Property identifiers, scopes, the parameter flag bits, the unit codes, the event types, the
// render action flag "output is silence" and kAudioUnitErr_FormatNotSupported have the platform's
// numbers; every other error code is our own. Record layouts are ours: callers take their sizes
// with sizeof.

#include "Platform/AudioToolbox/AudioToolbox.h"
#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/PlatformAPI.h"

#include <cstdint>

namespace MvPlatform
{

typedef uint8_t Byte;
typedef int16_t SInt16;
typedef uint16_t UInt16;
typedef uint64_t UInt64;
typedef float Float32;
typedef uint32_t OSType;

class ComponentInstanceRecord;
class AudioComponentRecord;
// A registered component, and an instance of one. An instance is a runtime object: live instances
// show in World::LiveObjects under "ComponentInstanceRecord".
typedef AudioComponentRecord* AudioComponent;
typedef ComponentInstanceRecord* AudioComponentInstance;
typedef AudioComponentInstance AudioUnit;

typedef UInt32 AudioUnitPropertyID;
typedef UInt32 AudioUnitScope;
typedef UInt32 AudioUnitElement;
typedef UInt32 AudioUnitParameterID;
typedef Float32 AudioUnitParameterValue;
typedef UInt32 AudioUnitParameterUnit;
typedef UInt32 AudioUnitParameterOptions;
typedef UInt32 AudioUnitRenderActionFlags;
typedef UInt32 AudioTimeStampFlags;
typedef UInt64 MIDITimeStamp;

// A four-character code, as 'aufx' is written on the platform.
constexpr OSType MvFourCC(const char (&code)[5])
{
    return (OSType(uint8_t(code[0])) << 24) | (OSType(uint8_t(code[1])) << 16) | (OSType(uint8_t(code[2])) << 8) |
           OSType(uint8_t(code[3]));
}

struct AudioComponentDescription
{
    OSType componentType;
    OSType componentSubType;
    OSType componentManufacturer;
    UInt32 componentFlags;
    UInt32 componentFlagsMask;
};

enum : OSType
{
    kAudioUnitType_Effect = 0x61756678,      // 'aufx'
    kAudioUnitType_MusicEffect = 0x61756D66, // 'aumf'
    kAudioUnitType_MusicDevice = 0x61756D75, // 'aumu'
    kAudioUnitType_Generator = 0x6175676E,   // 'augn'
    kAudioUnitType_MIDIProcessor = 0x61756D69, // 'aumi'
    kAudioUnitType_Panner = 0x6175706E,      // 'aupn'
    kAudioUnitType_Output = 0x61756F75,      // 'auou'
    // The type of Carbon view components, whose instances make a unit's Carbon view.
    kAudioUnitCarbonViewComponentType = 0x61757677 // 'auvw'
};

enum : AudioUnitScope
{
    kAudioUnitScope_Global = 0,
    kAudioUnitScope_Input = 1,
    kAudioUnitScope_Output = 2
};

enum : AudioUnitPropertyID
{
    kAudioUnitProperty_ClassInfo = 0,
    kAudioUnitProperty_SampleRate = 2,
    kAudioUnitProperty_ParameterList = 3,
    kAudioUnitProperty_ParameterInfo = 4,
    kAudioUnitProperty_StreamFormat = 8,
    kAudioUnitProperty_ElementCount = 11,
    kAudioUnitProperty_Latency = 12,
    kAudioUnitProperty_SupportedNumChannels = 13,
    kAudioUnitProperty_MaximumFramesPerSlice = 14,
    kAudioUnitProperty_ParameterValueStrings = 16,
    kAudioUnitProperty_GetUIComponentList = 18,
    kAudioUnitProperty_TailTime = 20,
    kAudioUnitProperty_BypassEffect = 21,
    kAudioUnitProperty_SetRenderCallback = 23,
    kAudioUnitProperty_FactoryPresets = 24,
    kAudioUnitProperty_HostCallbacks = 27,
    kAudioUnitProperty_CocoaUI = 31,
    kAudioUnitProperty_ParameterStringFromValue = 33,
    kAudioUnitProperty_PresentPreset = 36,
    kAudioUnitProperty_ParameterValueFromString = 38,
    kAudioUnitProperty_MIDIOutputCallback = 48
};

// Results are plain constants, so that they mix with noErr in any expression.
// The platform's: a stream format the unit does not take.
inline constexpr OSStatus kAudioUnitErr_FormatNotSupported = -10868;
// Our own.
inline constexpr OSStatus kAudioUnitErr_InvalidProperty = -66701;
inline constexpr OSStatus kAudioUnitErr_InvalidParameter = -66702;
inline constexpr OSStatus kAudioUnitErr_InvalidScope = -66703;
inline constexpr OSStatus kAudioUnitErr_InvalidElement = -66704;
inline constexpr OSStatus kAudioUnitErr_InvalidPropertyValue = -66705;
inline constexpr OSStatus kAudioUnitErr_PropertyNotWritable = -66706;
inline constexpr OSStatus kAudioUnitErr_CannotDoInCurrentContext = -66707;
inline constexpr OSStatus kAudioUnitErr_Uninitialized = -66708;
inline constexpr OSStatus kAudioUnitErr_TooManyFramesToProcess = -66709;
inline constexpr OSStatus kAudioUnitErr_NoConnection = -66710;
inline constexpr OSStatus kAudioUnitErr_InvalidComponent = -66711;
inline constexpr OSStatus kAudioUnitErr_FailedInitialization = -66712;
// A component that is no view component was asked for a view.
inline constexpr OSStatus kAudioUnitErr_NoViewComponent = -66713;

enum : AudioUnitRenderActionFlags
{
    kAudioUnitRenderAction_OutputIsSilence = 0x10
};

struct SMPTETime
{
    SInt16 mSubframes;
    SInt16 mSubframeDivisor;
    UInt32 mCounter;
    UInt32 mType;
    UInt32 mFlags;
    SInt16 mHours;
    SInt16 mMinutes;
    SInt16 mSeconds;
    SInt16 mFrames;
};

enum : AudioTimeStampFlags
{
    kAudioTimeStampSampleTimeValid = 1u << 0,
    kAudioTimeStampHostTimeValid = 1u << 1,
    kAudioTimeStampRateScalarValid = 1u << 2,
    kAudioTimeStampWordClockTimeValid = 1u << 3,
    kAudioTimeStampSMPTETimeValid = 1u << 4
};

struct AudioTimeStamp
{
    Float64 mSampleTime;
    UInt64 mHostTime;
    Float64 mRateScalar;
    UInt64 mWordClockTime;
    SMPTETime mSMPTETime;
    AudioTimeStampFlags mFlags;
    UInt32 mReserved;
};

// The pull of a unit's input: the host fills ioData's buffers with inNumberFrames frames of bus
// inBusNumber.
typedef OSStatus (*AURenderCallback)(void* inRefCon, AudioUnitRenderActionFlags* ioActionFlags,
                                     const AudioTimeStamp* inTimeStamp, UInt32 inBusNumber, UInt32 inNumberFrames,
                                     AudioBufferList* ioData);

struct AURenderCallbackStruct
{
    AURenderCallback inputProc;
    void* inputProcRefCon;
};

// MIDI packets: a 64-bit time stamp, a 16-bit length and the data bytes; the next packet starts
// right after the data, so packets are byte-aligned records.
struct __attribute__((packed)) MIDIPacket
{
    MIDITimeStamp timeStamp;
    UInt16 length;
    Byte data[256];
};

struct __attribute__((packed)) MIDIPacketList
{
    UInt32 numPackets;
    MIDIPacket packet[1];
};

inline MIDIPacket* MIDIPacketNext(const MIDIPacket* packet)
{
    return reinterpret_cast<MIDIPacket*>(const_cast<Byte*>(packet->data) + packet->length);
}

// Empties the list and answers where its first packet goes.
MV_PLATFORM_API MIDIPacket* MIDIPacketListInit(MIDIPacketList* packetList);
// Appends a packet of nData bytes after current, within the buffer of listSize bytes; answers the new
// packet, or null when it does not fit (the list is unchanged then).
MV_PLATFORM_API MIDIPacket* MIDIPacketListAdd(MIDIPacketList* packetList, UInt32 listSize, MIDIPacket* current,
                                              MIDITimeStamp time, UInt32 nData, const Byte* data);

typedef OSStatus (*AUMIDIOutputCallback)(void* userData, const AudioTimeStamp* timeStamp, UInt32 midiOutNum,
                                         const MIDIPacketList* pktlist);

struct AUMIDIOutputCallbackStruct
{
    AUMIDIOutputCallback midiOutputCallback;
    void* userData;
};

typedef OSStatus (*HostCallback_GetBeatAndTempo)(void* inHostUserData, Float64* outCurrentBeat,
                                                 Float64* outCurrentTempo);
typedef OSStatus (*HostCallback_GetMusicalTimeLocation)(void* inHostUserData, UInt32* outDeltaSampleOffsetToNextBeat,
                                                        Float32* outTimeSig_Numerator,
                                                        UInt32* outTimeSig_Denominator,
                                                        Float64* outCurrentMeasureDownBeat);
typedef OSStatus (*HostCallback_GetTransportState)(void* inHostUserData, Boolean* outIsPlaying,
                                                   Boolean* outTransportStateChanged,
                                                   Float64* outCurrentSampleInTimeLine, Boolean* outIsCycling,
                                                   Float64* outCycleStartBeat, Float64* outCycleEndBeat);

struct HostCallbackInfo
{
    void* hostUserData;
    HostCallback_GetBeatAndTempo beatAndTempoProc;
    HostCallback_GetMusicalTimeLocation musicalTimeLocationProc;
    HostCallback_GetTransportState transportStateProc;
};

// One supported channel configuration; negative values are the platform's wildcards.
struct AUChannelInfo
{
    SInt16 inChannels;
    SInt16 outChannels;
};

enum : AudioUnitParameterUnit
{
    kAudioUnitParameterUnit_Generic = 0,
    kAudioUnitParameterUnit_Indexed = 1,
    kAudioUnitParameterUnit_Boolean = 2,
    kAudioUnitParameterUnit_Percent = 3,
    kAudioUnitParameterUnit_Seconds = 4,
    kAudioUnitParameterUnit_SampleFrames = 5,
    kAudioUnitParameterUnit_Phase = 6,
    kAudioUnitParameterUnit_Rate = 7,
    kAudioUnitParameterUnit_Hertz = 8,
    kAudioUnitParameterUnit_Cents = 9,
    kAudioUnitParameterUnit_RelativeSemiTones = 10,
    kAudioUnitParameterUnit_MIDINoteNumber = 11,
    kAudioUnitParameterUnit_MIDIController = 12,
    kAudioUnitParameterUnit_Decibels = 13,
    kAudioUnitParameterUnit_LinearGain = 14,
    kAudioUnitParameterUnit_Degrees = 15,
    kAudioUnitParameterUnit_EqualPowerCrossfade = 16,
    kAudioUnitParameterUnit_MixerFaderCurve1 = 17,
    kAudioUnitParameterUnit_Pan = 18,
    kAudioUnitParameterUnit_Meters = 19,
    kAudioUnitParameterUnit_AbsoluteCents = 20,
    kAudioUnitParameterUnit_Octaves = 21,
    kAudioUnitParameterUnit_BPM = 22,
    kAudioUnitParameterUnit_Beats = 23,
    kAudioUnitParameterUnit_Milliseconds = 24,
    kAudioUnitParameterUnit_Ratio = 25,
    kAudioUnitParameterUnit_CustomUnit = 26
};

enum : AudioUnitParameterOptions
{
    // The platform's bits.
    kAudioUnitParameterFlag_CFNameRelease = 1u << 4,
    kAudioUnitParameterFlag_DisplayLogarithmic = 1u << 22,
    kAudioUnitParameterFlag_HasCFNameString = 1u << 27,
    // Our own.
    kAudioUnitParameterFlag_IsReadable = 1u << 30,
    kAudioUnitParameterFlag_IsWritable = 1u << 31
};

struct AudioUnitParameterInfo
{
    char name[52];
    CFStringRef unitName;
    UInt32 clumpID;
    CFStringRef cfNameString;
    AudioUnitParameterUnit unit;
    AudioUnitParameterValue minValue;
    AudioUnitParameterValue maxValue;
    AudioUnitParameterValue defaultValue;
    AudioUnitParameterOptions flags;
};

// kAudioUnitProperty_ParameterStringFromValue: the unit answers a new string (+1) in outString.
struct AudioUnitParameterStringFromValue
{
    AudioUnitParameterID inParamID;
    const AudioUnitParameterValue* inValue;
    CFStringRef outString;
};

// kAudioUnitProperty_ParameterValueFromString.
struct AudioUnitParameterValueFromString
{
    AudioUnitParameterID inParamID;
    CFStringRef inString;
    AudioUnitParameterValue outValue;
};

// kAudioUnitProperty_PresentPreset takes and gives one record. kAudioUnitProperty_FactoryPresets gives
// a CFArray of them: arrays hold runtime objects here, so each element is an AUPresetObject
// (AUPresets.h) and AUPresetFromArrayValue gives its record.
struct AUPreset
{
    SInt32 presetNumber;
    CFStringRef presetName;
};

// kAudioUnitProperty_CocoaUI: the bundle of the view factory, then as many factory class names as
// the property's size holds after the URL ((size - sizeof(CFURLRef)) / sizeof(CFStringRef)). The
// reader owns one reference to the URL and to each name.
struct AudioUnitCocoaViewInfo
{
    CFURLRef mCocoaAUViewBundleLocation;
    CFStringRef mCocoaAUViewClass[1];
};

struct Float32Point
{
    Float32 x;
    Float32 y;
};

typedef void (*AudioUnitPropertyListenerProc)(void* inRefCon, AudioUnit inUnit, AudioUnitPropertyID inID,
                                              AudioUnitScope inScope, AudioUnitElement inElement);

} // namespace MvPlatform
