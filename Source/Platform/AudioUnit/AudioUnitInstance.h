#pragma once

// The unit behind an Audio Unit instance: a component's factory makes one, and the stand-in's
// Audio Unit calls reach it through these virtual operations. The stand-in keeps for every instance
// what the platform's host-side plumbing keeps: the render callback of each input bus, the MIDI
// output callback, the host callbacks and the property listeners. Those properties
// (kAudioUnitProperty_SetRenderCallback, _MIDIOutputCallback, _HostCallbacks) never reach the
// virtual operations; a unit reaches them through PullInput, EmitMIDI and GetHostCallbacks, and
// reports its own property changes with PropertyChanged.
//
// Threads: the operations run on whichever thread the host calls from (rendering and MIDI on the
// audio thread). PullInput and GetHostCallbacks belong inside Render; EmitMIDI and PropertyChanged
// may be called from any thread. Installing callbacks while the unit renders is the caller's race,
// as on the platform.

#include "Platform/AudioUnit/AUTypes.h"
#include "Platform/Carbon/HIView.h"

#include <atomic>

namespace MvPlatform
{

class MV_PLATFORM_API AudioUnitInstance
{
public:
    AudioUnitInstance() = default;
    AudioUnitInstance(const AudioUnitInstance&) = delete;
    AudioUnitInstance& operator=(const AudioUnitInstance&) = delete;
    virtual ~AudioUnitInstance();

    virtual OSStatus Initialize() { return noErr; }
    virtual OSStatus Uninitialize() { return noErr; }
    virtual OSStatus Reset(AudioUnitScope, AudioUnitElement) { return noErr; }

    // outDataSize and outWritable may be null.
    virtual OSStatus GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                     UInt32* outDataSize, Boolean* outWritable) = 0;
    // ioDataSize holds the room of outData and receives the size written.
    virtual OSStatus GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                 void* outData, UInt32* ioDataSize) = 0;
    // inData null with size 0 clears a property, as on the platform.
    virtual OSStatus SetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                 const void* inData, UInt32 inDataSize) = 0;

    virtual OSStatus GetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                                  AudioUnitParameterValue* outValue) = 0;
    virtual OSStatus SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                                  AudioUnitParameterValue value, UInt32 bufferOffsetInFrames) = 0;

    virtual OSStatus Render(AudioUnitRenderActionFlags* ioActionFlags, const AudioTimeStamp* inTimeStamp,
                            UInt32 inOutputBusNumber, UInt32 inNumberFrames, AudioBufferList* ioData) = 0;

    virtual OSStatus MIDIEvent(UInt32, UInt32, UInt32, UInt32) { return kAudioUnitErr_InvalidProperty; }
    virtual OSStatus SysEx(const UInt8*, UInt32) { return kAudioUnitErr_InvalidProperty; }

    // A view component's unit (type kAudioUnitCarbonViewComponentType) makes the Carbon view of the
    // unit in the window, as a subview of the parent at the location with the size, and gives it in
    // *outControl (the tree holds it). Any other unit answers kAudioUnitErr_NoViewComponent.
    virtual OSStatus CreateCarbonView(AudioUnit, WindowRef, ControlRef, const Float32Point&, const Float32Point&,
                                      ControlRef*)
    {
        return kAudioUnitErr_NoViewComponent;
    }

    // The instance this unit serves (null until AudioComponentInstanceNew has made it).
    AudioUnit Unit() const { return m_Unit; }

    // Calls the render callback installed for the input bus; kAudioUnitErr_NoConnection without one.
    OSStatus PullInput(AudioUnitRenderActionFlags* ioActionFlags, const AudioTimeStamp* inTimeStamp, UInt32 inBusNumber,
                       UInt32 inNumberFrames, AudioBufferList* ioData);
    // Calls the MIDI output callback; kAudioUnitErr_NoConnection without one.
    OSStatus EmitMIDI(const AudioTimeStamp* timeStamp, UInt32 midiOutNum, const MIDIPacketList* packetList);
    // The host callbacks last installed, all null when none were.
    HostCallbackInfo GetHostCallbacks() const;
    // Calls the property listeners of the property, in order of registration, on the calling thread.
    void PropertyChanged(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element);

private:
    friend class ComponentInstanceRecord;
    AudioUnit m_Unit = nullptr;
};

// What a component's factory answers: a new unit, owned by the instance from then on, or null.
typedef AudioUnitInstance* (*AudioComponentFactoryFunction)(const AudioComponentDescription* inDesc);

} // namespace MvPlatform
