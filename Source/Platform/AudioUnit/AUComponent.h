#pragma once

// Components and their instances. A component is registered with World::AU().Register, or found in
// a ".component" bundle of the MV_PLATFORM_AU_PATH folders (BundleScan.h says what a bundle must
// hold; a refused bundle registers nothing and none of its code runs). The folders are scanned at the
// registry's first use (AudioComponentFindNext, Registrations, RefusedBundles) and again at each
// Rescan; World::Reset forgets the scan. AudioComponentFindNext walks the registrations in order, a
// zero field of the description matching anything. An instance is a
// runtime object holding the unit its component's factory made; AudioComponentInstanceDispose
// destroys both, its call log included (unless a test asked to keep the logs of disposed instances).
// Every call below is recorded in the instance's call log (World::AU().CallLog), which is sized when
// the instance is made, so recording never allocates (calls beyond its capacity are counted, not kept).
//
// Threads: the registry calls belong to the main thread; the instance calls forward to the unit
// on the calling thread (AudioUnitRender and the MIDI calls on the audio thread), and the stand-in
// adds no lock of its own around them beyond the property listeners' list.

#include "Platform/AudioUnit/AudioUnitInstance.h"

#include <cstddef>
#include <string>
#include <vector>

namespace MvPlatform
{

MV_PLATFORM_API AudioComponent AudioComponentFindNext(AudioComponent inComponent,
                                                      const AudioComponentDescription* inDesc);
MV_PLATFORM_API OSStatus AudioComponentGetDescription(AudioComponent inComponent,
                                                      AudioComponentDescription* outDesc);
// A new string (+1) with the registered name.
MV_PLATFORM_API OSStatus AudioComponentCopyName(AudioComponent inComponent, CFStringRef* outName);
// kAudioUnitErr_FailedInitialization, with a null instance, when the factory answers none.
MV_PLATFORM_API OSStatus AudioComponentInstanceNew(AudioComponent inComponent, AudioComponentInstance* outInstance);
MV_PLATFORM_API OSStatus AudioComponentInstanceDispose(AudioComponentInstance inInstance);
// The component an instance was made from.
MV_PLATFORM_API AudioComponent AudioComponentInstanceGetComponent(AudioComponentInstance inInstance);
// The unit behind an instance, for the module that made it (the stand-in's own call).
MV_PLATFORM_API AudioUnitInstance* AudioUnitInstanceOf(AudioComponentInstance inInstance);

MV_PLATFORM_API OSStatus AudioUnitInitialize(AudioUnit inUnit);
MV_PLATFORM_API OSStatus AudioUnitUninitialize(AudioUnit inUnit);
MV_PLATFORM_API OSStatus AudioUnitReset(AudioUnit inUnit, AudioUnitScope inScope, AudioUnitElement inElement);

MV_PLATFORM_API OSStatus AudioUnitGetPropertyInfo(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                                                  AudioUnitElement inElement, UInt32* outDataSize,
                                                  Boolean* outWritable);
MV_PLATFORM_API OSStatus AudioUnitGetProperty(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                                              AudioUnitElement inElement, void* outData, UInt32* ioDataSize);
MV_PLATFORM_API OSStatus AudioUnitSetProperty(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                                              AudioUnitElement inElement, const void* inData, UInt32 inDataSize);
// Listeners of a property of any scope and element; the same proc and user data twice are kept twice.
MV_PLATFORM_API OSStatus AudioUnitAddPropertyListener(AudioUnit inUnit, AudioUnitPropertyID inID,
                                                      AudioUnitPropertyListenerProc inProc, void* inProcUserData);
// Removes every registration of the property with that proc and user data.
MV_PLATFORM_API OSStatus AudioUnitRemovePropertyListenerWithUserData(AudioUnit inUnit, AudioUnitPropertyID inID,
                                                                     AudioUnitPropertyListenerProc inProc,
                                                                     void* inProcUserData);

MV_PLATFORM_API OSStatus AudioUnitGetParameter(AudioUnit inUnit, AudioUnitParameterID inID, AudioUnitScope inScope,
                                               AudioUnitElement inElement, AudioUnitParameterValue* outValue);
// Sets the value only: listeners hear of it through AUEventListenerNotify, as on the platform.
MV_PLATFORM_API OSStatus AudioUnitSetParameter(AudioUnit inUnit, AudioUnitParameterID inID, AudioUnitScope inScope,
                                               AudioUnitElement inElement, AudioUnitParameterValue inValue,
                                               UInt32 inBufferOffsetInFrames);

MV_PLATFORM_API OSStatus AudioUnitRender(AudioUnit inUnit, AudioUnitRenderActionFlags* ioActionFlags,
                                         const AudioTimeStamp* inTimeStamp, UInt32 inOutputBusNumber,
                                         UInt32 inNumberFrames, AudioBufferList* ioData);

MV_PLATFORM_API OSStatus MusicDeviceMIDIEvent(AudioUnit inUnit, UInt32 inStatus, UInt32 inData1, UInt32 inData2,
                                              UInt32 inOffsetSampleFrame);
MV_PLATFORM_API OSStatus MusicDeviceSysEx(AudioUnit inUnit, const UInt8* inData, UInt32 inLength);

namespace World
{

// One recorded call of an instance: the function, its property or parameter identifier (the MIDI
// status byte, or the SysEx length), scope, element (the output bus for renders), a number (frames
// for renders, the value for parameters, the data size for properties) and the result.
enum class AUCall : uint8_t
{
    Initialize,
    Uninitialize,
    Reset,
    GetPropertyInfo,
    GetProperty,
    SetProperty,
    AddPropertyListener,
    RemovePropertyListener,
    GetParameter,
    SetParameter,
    Render,
    MIDIEvent,
    SysEx,
    Dispose
};
MV_PLATFORM_API const char* AUCallName(AUCall call);

struct AUCallRecord
{
    AUCall call;
    UInt32 id;
    UInt32 scope;
    UInt32 element;
    double number;
    OSStatus result;
};

struct AURegistration
{
    AudioComponentDescription description;
    std::string name;
    AudioComponent component;
    AudioComponentFactoryFunction factory;
    // The bundle the component came from; empty for one registered directly.
    std::string bundle;
};

// A bundle of the MV_PLATFORM_AU_PATH folders that registered nothing, and why, in one line that
// names it.
struct AURefusedBundle
{
    std::string path;
    std::string reason;
};

// The Audio Unit state of the world. World::Reset forgets the registrations, the logs of disposed
// instances, the keeping of those logs and the scripted failures. Instances and listeners alive at a reset
// stay alive, for the test fixture to report; an instance's component stays valid until the instance is
// disposed.
class MV_PLATFORM_API AURegistry
{
public:
    // Registers a component; the component lives until the next reset.
    AudioComponent Register(const AudioComponentDescription& description, const std::string& name,
                            AudioComponentFactoryFunction factory);
    std::vector<AURegistration> Registrations() const;
    // Forgets what earlier scans found and scans the MV_PLATFORM_AU_PATH folders (World::AudioUnitPath,
    // colon-separated, empty parts skipped) again; directly
    // registered components stay. Components found before keep working for instances made from them.
    void Rescan();
    // The bundles the last scan refused, in scan order.
    std::vector<AURefusedBundle> RefusedBundles() const;
    // The calls of an instance, in order; after it was disposed only while disposed instances' logs
    // are kept (until the next reset or a new instance at the same address); empty for an unknown one.
    std::vector<AUCallRecord> CallLog(AudioUnit unit) const;
    // While set, a disposed instance's call log stays readable through CallLog; otherwise disposing
    // gives it back with the rest of the instance. A host session makes and disposes instances
    // without end, and each log takes kAUCallLogCapacity records.
    void KeepDisposedCallLogs(bool keep);
    // The call logs the registry holds: one per live instance, plus the kept ones of disposed ones.
    std::size_t CallLogsCount() const;
    // The calls of an instance beyond its log's capacity.
    std::size_t DroppedCalls(AudioUnit unit) const;
    void ClearCallLog(AudioUnit unit);
    // The instances alive, in order of creation.
    std::vector<AudioUnit> Instances() const;
    // The property listeners registered on an instance.
    std::size_t PropertyListenerCount(AudioUnit unit) const;
    // The event listeners alive.
    std::size_t EventListenerCount() const;
    // While set, AUEventListenerCreate fails (kAudioUnitErr_CannotDoInCurrentContext, no listener).
    void FailEventListenerCreation(bool fail);
};

MV_PLATFORM_API AURegistry& AU();

// The capacity of each instance's call log.
inline constexpr std::size_t kAUCallLogCapacity = 1u << 14;

} // namespace World

} // namespace MvPlatform
