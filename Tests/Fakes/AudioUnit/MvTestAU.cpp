// The Audio Unit test module: two effect units over one control record (MvTestAUControl.h).

#include "Fakes/AudioUnit/MvTestAUControl.h"
#include "Fakes/AudioUnit/MvTestAUViews.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

using namespace MvPlatform;
using namespace MvTestAU;

namespace
{

// Builds the one control record on first use and resets it before anyone sees it. The static
// initializer runs once even when threads race for it. The record is never deleted, so a unit
// destroyed late, during process exit, can still log and lower its instance count.
Control& TheControl()
{
    static Control* control = [] {
        auto* made = new Control();
        made->Reset();
        return made;
    }();
    return *control;
}

// The delay lines hold this many samples per channel; longer latencies are cut to fit.
constexpr UInt32 kDelayCapacity = 1u << 17;
// The highest channel count a stream format may have when it is set, and the figure behind the
// size of m_InputList. Raise both together through this constant.
constexpr UInt32 kMaxChannels = 16;
// Caps the bus counts taken from the settings: a request for 12 input buses gives 8.
constexpr UInt32 kMaxBuses = 8;
// Applies until the host sets kAudioUnitProperty_MaximumFramesPerSlice.
constexpr UInt32 kDefaultMaxFrames = 1156;
// The MIDI a unit sends in one list.
constexpr std::size_t kMIDIBufferBytes = 1u << 16;

// Non-interleaved float: each channel has its own buffer, so the packet and frame sizes stay at 4
// bytes, one 32-bit sample, whatever the channel count. Set() accepts only this same combination
// of flags and bit depth.
AudioStreamBasicDescription DefaultFormat(UInt32 channels)
{
    AudioStreamBasicDescription format{};
    format.mSampleRate = 44100;
    format.mFormatID = kAudioFormatLinearPCM;
    format.mFormatFlags = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked | kAudioFormatFlagIsNonInterleaved;
    format.mBytesPerPacket = 4;
    format.mFramesPerPacket = 1;
    format.mBytesPerFrame = 4;
    format.mChannelsPerFrame = channels;
    format.mBitsPerChannel = 32;
    return format;
}

// Returns a new reference. Whoever calls this must release it, hand it to the host, or give it to
// Keep().
CFStringRef MakeString(const std::string& text)
{
    return CFStringCreateWithCString(nullptr, text.c_str(), kCFStringEncodingUTF8);
}

// A null reference gives an empty string, so a preset that arrives without a name can be stored
// like one with an empty name.
std::string StringOf(CFStringRef string)
{
    if (string == nullptr)
    {
        return {};
    }
    const char* bytes = CFStringGetCStringPtr(string, kCFStringEncodingUTF8);
    return bytes != nullptr ? bytes : std::string();
}

// One effect unit, steered by the settings record that m_Kind selects. Host calls come in through
// the overrides, which do the work in a private helper and then append a record with the result to
// the control log. Property calls pass through Info() first, which decides whether the property
// exists for that scope and element; Get() and Set() rely on that check. Audio runs from
// PullInputs() through Advance() into ring buffers, and RenderBus() reads it back late by the
// latency and scaled by the gain.
class CTestUnit final : public AudioUnitInstance
{
public:
    // Parameter values and bus counts are copied from the settings here and keep their shape for
    // the life of the instance. Other settings, such as the failure switches, are read again on
    // each call, so a test can change them while the unit lives.
    explicit CTestUnit(MvTestAU::Unit Control::*kind) : m_Kind(kind)
    {
        const MvTestAU::Unit& unit = Settings();
        for (const Parameter& parameter : unit.parameters)
        {
            m_Values.push_back({parameter.id, parameter.defaultValue});
        }
        m_Inputs.assign(std::min(unit.inputBuses, kMaxBuses), DefaultFormat(unit.defaultChannels));
        m_Outputs.assign(std::min(unit.outputBuses, kMaxBuses), DefaultFormat(unit.defaultChannels));
        // Sized once, so that Emit() can build its packet list during a render without allocating.
        m_MIDIBuffer.resize(kMIDIBufferBytes);
        std::lock_guard<std::mutex> guard(TheControl().lock);
        ++TheControl().liveInstances;
    }

    ~CTestUnit() override
    {
        // These are the strings given out without a transfer of ownership. A host may use them
        // only as long as the instance lives.
        for (CFTypeRef string : m_Strings)
        {
            CFRelease(string);
        }
        // Log() takes the control lock itself, and std::mutex is not recursive, so this must come
        // before the guard below; the other order would deadlock.
        Log(Call::Destroy, 0, 0, 0, 0, noErr);
        std::lock_guard<std::mutex> guard(TheControl().lock);
        --TheControl().liveInstances;
    }

    OSStatus Initialize() override
    {
        // On a simulated failure nothing is allocated and the initialized flag keeps its value,
        // but the call is still logged with its error.
        OSStatus result = Settings().failInitialize ? kAudioUnitErr_FailedInitialization : noErr;
        if (result == noErr)
        {
            // The buffers must exist before the flag is set, because RenderBus() takes the flag as
            // proof that they do. Each successful call allocates afresh, so the delay lines start
            // silent and the write position returns to 0.
            Allocate();
            m_Initialized = true;
        }
        Log(Call::Initialize, 0, 0, 0, 0, result);
        return result;
    }

    OSStatus Uninitialize() override
    {
        // Only the flag changes. The buffers stay until the next Initialize() replaces them; with
        // the flag down, rendering is refused while formats and the frame limit can be set again.
        m_Initialized = false;
        Log(Call::Uninitialize, 0, 0, 0, 0, noErr);
        return noErr;
    }

    OSStatus Reset(AudioUnitScope scope, AudioUnitElement element) override
    {
        // A reset of another scope is logged and reports success but leaves the audio alone. The
        // write position need not move here: with the whole ring at zero, each position reads as
        // silence.
        if (scope == kAudioUnitScope_Global)
        {
            for (auto& line : m_Delay)
            {
                std::fill(line.begin(), line.end(), 0.0f);
            }
        }
        Log(Call::Reset, 0, scope, element, 0, noErr);
        return noErr;
    }

    OSStatus GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                             UInt32* outDataSize, Boolean* outWritable) override
    {
        UInt32 size = 0;
        bool writable = false;
        // The same check that Get() and Set() use, so the size and access reported here agree with
        // what they do. Either output pointer may be null when the host wants only the other
        // answer.
        const OSStatus result = Info(id, scope, element, size, writable);
        if (result == noErr)
        {
            if (outDataSize != nullptr)
            {
                *outDataSize = size;
            }
            if (outWritable != nullptr)
            {
                *outWritable = writable;
            }
        }
        Log(Call::GetPropertyInfo, id, scope, element, size, result);
        return result;
    }

    OSStatus GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, void* outData,
                         UInt32* ioDataSize) override
    {
        // Get() receives the size by reference: on entry it is the room the caller has, on success
        // the bytes written. The log line below therefore records the size after the call.
        const OSStatus result = Get(id, scope, element, outData, *ioDataSize);
        Log(Call::GetProperty, id, scope, element, *ioDataSize, result);
        return result;
    }

    OSStatus SetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, const void* inData,
                         UInt32 inDataSize) override
    {
        const OSStatus result = Set(id, scope, element, inData, inDataSize);
        Log(Call::SetProperty, id, scope, element, inDataSize, result);
        return result;
    }

    OSStatus GetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                          AudioUnitParameterValue* outValue) override
    {
        // Parameters exist only in the global scope. The element takes no part in the lookup and
        // is only logged.
        AudioUnitParameterValue* value = scope == kAudioUnitScope_Global ? Value(id) : nullptr;
        const OSStatus result = value != nullptr ? noErr : kAudioUnitErr_InvalidParameter;
        if (value != nullptr)
        {
            *outValue = *value;
        }
        // An unknown parameter is logged with the value 0, so the result must be read along with
        // the number.
        Log(Call::GetParameter, id, scope, element, value != nullptr ? *value : 0, result);
        return result;
    }

    OSStatus SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                          AudioUnitParameterValue value, UInt32) override
    {
        // Stores the value as given, with no clamping to the parameter's minimum and maximum. The
        // buffer offset is ignored: a new value applies to whole blocks, since RenderBus() reads
        // the gain once per channel and block. No event is sent from here, unlike in
        // ChangeParameter().
        AudioUnitParameterValue* stored = scope == kAudioUnitScope_Global ? Value(id) : nullptr;
        const OSStatus result = stored != nullptr ? noErr : kAudioUnitErr_InvalidParameter;
        if (stored != nullptr)
        {
            *stored = value;
        }
        Log(Call::SetParameter, id, scope, element, value, result);
        return result;
    }

    OSStatus Render(AudioUnitRenderActionFlags* ioActionFlags, const AudioTimeStamp* inTimeStamp, UInt32 bus,
                    UInt32 frames, AudioBufferList* ioData) override
    {
        const OSStatus result = RenderBus(ioActionFlags, inTimeStamp, bus, frames, ioData);
        // The record is made after the render, so that it carries the result. Its element is the
        // output bus and its number the frame count; the sample time has a field of its own.
        CallRecord record = MakeRecord(Call::Render, 0, kAudioUnitScope_Output, bus, frames, result);
        record.sampleTime = inTimeStamp->mSampleTime;
        Append(record);
        return result;
    }

    OSStatus MIDIEvent(UInt32 status, UInt32 data1, UInt32 data2, UInt32 offset) override
    {
        // The status byte takes the place of the id and the sample offset goes into the number.
        // The three message bytes follow, narrowed to a byte each.
        CallRecord record = MakeRecord(Call::MIDIEvent, status, 0, 0, offset, noErr);
        record.length = 3;
        record.bytes[0] = Byte(status);
        record.bytes[1] = Byte(data1);
        record.bytes[2] = Byte(data2);
        Append(record);
        return noErr;
    }

    OSStatus SysEx(const UInt8* data, UInt32 length) override
    {
        CallRecord record = MakeRecord(Call::SysEx, length, 0, 0, length, noErr);
        // The full length is recorded even if the message is longer than the record's byte array.
        // A length above the size of that array therefore tells the reader that only the beginning
        // was kept.
        record.length = length;
        std::memcpy(record.bytes, data, std::min<std::size_t>(length, sizeof(record.bytes)));
        Append(record);
        return noErr;
    }

    // What the unit does on its own.
    void ChangeParameter(AudioUnitParameterID id, AudioUnitParameterValue value)
    {
        // The value is stored before the notification, so a listener that reads the parameter in
        // response sees the new one. An id the unit doesn't have stores nothing, yet the event
        // still goes out.
        if (AudioUnitParameterValue* stored = Value(id))
        {
            *stored = value;
        }
        Notify(kAudioUnitEvent_ParameterValueChange, id);
    }

    void Gesture(AudioUnitParameterID id, bool begin)
    {
        Notify(begin ? kAudioUnitEvent_BeginParameterChangeGesture : kAudioUnitEvent_EndParameterChangeGesture, id);
    }

    void SwitchBypass(bool bypass)
    {
        // Changes the state first and then announces it, so a host that reads the property on the
        // notification gets the new state. The host's own route, through Set(), only stores the
        // flag.
        m_Bypassed = bypass;
        PropertyChanged(kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0);
    }

    // Builds one packet list in the preallocated buffer and sends it. The packets keep their own
    // time stamps; the stamp argument goes along with the list as a whole.
    OSStatus Emit(const std::vector<Packet>& packets, const AudioTimeStamp* stamp)
    {
        auto* list = reinterpret_cast<MIDIPacketList*>(m_MIDIBuffer.data());
        MIDIPacket* packet = MIDIPacketListInit(list);
        for (const Packet& source : packets)
        {
            packet = MIDIPacketListAdd(list, UInt32(m_MIDIBuffer.size()), packet, source.timeStamp,
                                       UInt32(source.data.size()), source.data.data());
            // MIDIPacketListAdd returns null when the next packet doesn't fit. The packets added
            // so far form a valid list, which is still sent; the rest are left out.
            if (packet == nullptr)
            {
                break;
            }
        }
        return EmitMIDI(stamp, 0, list);
    }

private:
    // Reads through the member pointer on each call instead of keeping a copy, so later changes to
    // the control record take effect.
    const MvTestAU::Unit& Settings() const { return TheControl().*m_Kind; }

    // Returns a pointer into m_Values, or null for an unknown id. The pointer stays valid because
    // the vector grows only in the constructor. If an id occurs twice, the first entry wins.
    AudioUnitParameterValue* Value(AudioUnitParameterID id)
    {
        for (auto& value : m_Values)
        {
            if (value.first == id)
            {
                return &value.second;
            }
        }
        return nullptr;
    }

    // Looks up the description in the live settings, whereas Value() searches the values captured
    // at construction.
    const Parameter* FindParameter(AudioUnitParameterID id) const
    {
        for (const Parameter& parameter : Settings().parameters)
        {
            if (parameter.id == id)
            {
                return &parameter;
            }
        }
        return nullptr;
    }

    // Gives null for any scope but input and output. Info() turns that into
    // kAudioUnitErr_InvalidScope, which is why Get() and Set() may dereference the result once
    // Info() has let the call through.
    std::vector<AudioStreamBasicDescription>* Formats(AudioUnitScope scope)
    {
        return scope == kAudioUnitScope_Input ? &m_Inputs : scope == kAudioUnitScope_Output ? &m_Outputs : nullptr;
    }

    // The rate of the first output bus stands for the whole unit; without outputs it is 44100. It
    // serves to turn the latency from samples into seconds.
    Float64 SampleRate() const { return m_Outputs.empty() ? 44100 : m_Outputs[0].mSampleRate; }

    // The reported latency and the delay applied in RenderBus() both come from here, so they
    // agree. A setting of 200000 samples gives 131071, the capacity less one.
    UInt32 Latency() const { return std::min(Settings().latencySamples, kDelayCapacity - 1); }

    // Decides for each property whether the call is valid, how many bytes the value takes and
    // whether it can be set. Get() and Set() call this first and then index buses and parameters
    // without checking again, so a case added there needs its checks here. The size and the
    // writable flag mean something only with noErr.
    OSStatus Info(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, UInt32& size,
                  bool& writable)
    {
        const MvTestAU::Unit& unit = Settings();
        switch (id)
        {
            case kAudioUnitProperty_SampleRate:
            case kAudioUnitProperty_StreamFormat:
            {
                auto* formats = Formats(scope);
                if (formats == nullptr || element >= formats->size())
                {
                    return formats == nullptr ? kAudioUnitErr_InvalidScope : kAudioUnitErr_InvalidElement;
                }
                // This switch must come after the scope and element checks. Set() lets the
                // resulting kAudioUnitErr_InvalidProperty pass, so that a format can be set
                // although it can't be read, and then uses the bus without another check.
                if (id == kAudioUnitProperty_StreamFormat && unit.failStreamFormatRead)
                {
                    return kAudioUnitErr_InvalidProperty;
                }
                size = id == kAudioUnitProperty_SampleRate ? sizeof(Float64) : sizeof(AudioStreamBasicDescription);
                writable = true;
                return noErr;
            }
            case kAudioUnitProperty_ElementCount:
                if (unit.failElementCount)
                {
                    return kAudioUnitErr_InvalidProperty;
                }
                size = sizeof(UInt32);
                return noErr;
            case kAudioUnitProperty_ParameterList:
                if (unit.failParameterList)
                {
                    return kAudioUnitErr_InvalidProperty;
                }
                // Other scopes have an empty list, not an error. In the global scope three
                // parameters give 12 bytes, 4 for each id.
                size = scope == kAudioUnitScope_Global ? UInt32(unit.parameters.size() * sizeof(AudioUnitParameterID))
                                                       : 0;
                return noErr;
            case kAudioUnitProperty_ParameterInfo:
                // For parameter properties the element argument carries the parameter id, not a
                // bus number.
                if (FindParameter(element) == nullptr || scope != kAudioUnitScope_Global)
                {
                    return kAudioUnitErr_InvalidParameter;
                }
                size = sizeof(AudioUnitParameterInfo);
                return noErr;
            case kAudioUnitProperty_ParameterValueStrings:
            {
                const Parameter* parameter = FindParameter(element);
                // A parameter without named values answers as if the property didn't exist.
                if (parameter == nullptr || parameter->valueStrings.empty())
                {
                    return kAudioUnitErr_InvalidProperty;
                }
                size = sizeof(CFArrayRef);
                return noErr;
            }
            case kAudioUnitProperty_Latency:
            case kAudioUnitProperty_TailTime:
                if ((id == kAudioUnitProperty_Latency && unit.failLatency) ||
                    (id == kAudioUnitProperty_TailTime && unit.failTail))
                {
                    return kAudioUnitErr_InvalidProperty;
                }
                size = sizeof(Float64);
                return noErr;
            case kAudioUnitProperty_SupportedNumChannels:
                if (unit.failChannelInfo)
                {
                    return kAudioUnitErr_InvalidProperty;
                }
                // May be 0 bytes with noErr when the settings list no channel configurations. That
                // differs from the failure switch above, which makes the property itself missing.
                size = UInt32(unit.channelInfos.size() * sizeof(AUChannelInfo));
                return noErr;
            case kAudioUnitProperty_MaximumFramesPerSlice:
                size = sizeof(UInt32);
                writable = true;
                return noErr;
            case kAudioUnitProperty_BypassEffect:
                // A unit without bypass refuses both reading and setting the property, as Set()
                // asks here too.
                if (!unit.hasBypass)
                {
                    return kAudioUnitErr_InvalidProperty;
                }
                size = sizeof(UInt32);
                writable = true;
                return noErr;
            // The two conversions are always reported as present. Whether the test has installed a
            // function for them shows only when the value is requested, in StringFromValue() and
            // ValueFromString().
            case kAudioUnitProperty_ParameterStringFromValue:
                size = sizeof(AudioUnitParameterStringFromValue);
                return noErr;
            case kAudioUnitProperty_ParameterValueFromString:
                size = sizeof(AudioUnitParameterValueFromString);
                return noErr;
            case kAudioUnitProperty_FactoryPresets:
            case kAudioUnitProperty_PresentPreset:
            case kAudioUnitProperty_ClassInfo:
                return PresetInfo(id, scope, size, writable);
            default:
                return ViewPropertyInfo(id, size, writable);
        }
    }

    // Copies one fixed-size value out. The size is the caller's room on entry and the bytes
    // written on success. On failure neither the buffer nor the size is touched, and a caller that
    // made a CF object for the answer must release it.
    template <typename T>
    static OSStatus Answer(const T& value, void* data, UInt32& size)
    {
        if (data == nullptr || size < sizeof(T))
        {
            return kAudioUnitErr_InvalidPropertyValue;
        }
        std::memcpy(data, &value, sizeof(T));
        size = sizeof(T);
        return noErr;
    }

    OSStatus Get(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, void* data, UInt32& size)
    {
        UInt32 needed = 0;
        bool writable = false;
        const OSStatus valid = Info(id, scope, element, needed, writable);
        if (valid != noErr)
        {
            return valid;
        }
        const MvTestAU::Unit& unit = Settings();
        switch (id)
        {
            case kAudioUnitProperty_SampleRate:
                return Answer((*Formats(scope))[element].mSampleRate, data, size);
            case kAudioUnitProperty_StreamFormat:
                return Answer((*Formats(scope))[element], data, size);
            case kAudioUnitProperty_ElementCount:
                // A scope other than input or output has one element.
                return Answer(UInt32(scope == kAudioUnitScope_Input    ? m_Inputs.size()
                                     : scope == kAudioUnitScope_Output ? m_Outputs.size()
                                                                       : 1),
                              data, size);
            case kAudioUnitProperty_ParameterList:
            {
                // A short buffer gets as many whole ids as fit instead of an error. With three
                // parameters, 12 bytes are needed; room for 10 gives 10 / 4 = 2 ids and a returned
                // size of 8.
                const UInt32 count = std::min<UInt32>(needed, size) / sizeof(AudioUnitParameterID);
                auto* ids = static_cast<AudioUnitParameterID*>(data);
                for (UInt32 index = 0; index < count && data != nullptr; ++index)
                {
                    ids[index] = unit.parameters[index].id;
                }
                size = count * sizeof(AudioUnitParameterID);
                return noErr;
            }
            case kAudioUnitProperty_ParameterInfo:
                return ParameterInfo(element, data, size);
            case kAudioUnitProperty_ParameterValueStrings:
            {
                // Can't be null here, because Info() has already found the parameter and seen that
                // it has value strings.
                const Parameter* parameter = FindParameter(element);
                std::vector<CFStringRef> strings;
                for (const std::string& text : parameter->valueStrings)
                {
                    strings.push_back(MakeString(text));
                }
                CFArrayRef array = CFArrayCreate(nullptr, reinterpret_cast<const void**>(strings.data()),
                                                 CFIndex(strings.size()), &kCFTypeArrayCallBacks);
                // The array retains its elements through kCFTypeArrayCallBacks, so the references
                // made above are dropped and the array alone keeps the strings alive.
                for (CFStringRef string : strings)
                {
                    CFRelease(string);
                }
                const OSStatus result = Answer(array, data, size);
                // On success the array's reference passes to the host, which releases it. If the
                // answer didn't fit, nobody has received the array and it must be released here.
                if (result != noErr)
                {
                    CFRelease(array);
                }
                return result;
            }
            case kAudioUnitProperty_Latency:
                // The property is in seconds: 441 samples at 44100 Hz are reported as 0.01.
                return Answer(Float64(Latency()) / SampleRate(), data, size);
            case kAudioUnitProperty_TailTime:
                return Answer(unit.tailSeconds, data, size);
            case kAudioUnitProperty_SupportedNumChannels:
            {
                // Cut to whole entries like the parameter list: a buffer too small for all
                // configurations receives the first ones, and the size tells how many bytes were
                // filled.
                const UInt32 count = std::min<UInt32>(needed, size) / sizeof(AUChannelInfo);
                if (data != nullptr && count > 0)
                {
                    std::memcpy(data, unit.channelInfos.data(), count * sizeof(AUChannelInfo));
                }
                size = count * sizeof(AUChannelInfo);
                return noErr;
            }
            case kAudioUnitProperty_MaximumFramesPerSlice:
                return Answer(m_MaxFrames, data, size);
            case kAudioUnitProperty_BypassEffect:
                return Answer(UInt32(m_Bypassed ? 1 : 0), data, size);
            case kAudioUnitProperty_ParameterStringFromValue:
                return StringFromValue(data, size);
            case kAudioUnitProperty_ParameterValueFromString:
                return ValueFromString(data, size);
            case kAudioUnitProperty_FactoryPresets:
            case kAudioUnitProperty_PresentPreset:
            case kAudioUnitProperty_ClassInfo:
                return PresetGet(id, data, size);
            default:
                return ViewProperty(id, data, size);
        }
    }

    OSStatus ParameterInfo(AudioUnitParameterID id, void* data, UInt32& size)
    {
        const MvTestAU::Unit& unit = Settings();
        // Lets a test make the description of single parameters fail while they still appear in
        // the parameter list.
        if (std::find(unit.failParameterInfo.begin(), unit.failParameterInfo.end(), id) !=
            unit.failParameterInfo.end())
        {
            return kAudioUnitErr_InvalidParameter;
        }
        // Info() has confirmed the id before Get() comes here, so the lookup succeeds.
        const Parameter& parameter = *FindParameter(id);
        AudioUnitParameterInfo info{};
        // The C name can differ from the CF name, so a test can tell which of the two a host
        // shows. Without one of its own, the parameter's name serves for both.
        const std::string& cName = parameter.cName.empty() ? parameter.name : parameter.cName;
        std::strncpy(info.name, cName.c_str(), sizeof(info.name));
        info.unit = parameter.unit;
        info.minValue = parameter.minimum;
        info.maxValue = parameter.maximum;
        info.defaultValue = parameter.defaultValue;
        info.flags = parameter.flags;
        // The flag decides who owns the strings. With it, the host must release the name and the
        // unit name; without it, they go into m_Strings and live as long as the instance.
        const bool handOver = (parameter.flags & kAudioUnitParameterFlag_CFNameRelease) != 0;
        if ((parameter.flags & kAudioUnitParameterFlag_HasCFNameString) != 0)
        {
            info.cfNameString = Keep(MakeString(parameter.name), handOver);
        }
        // Only a custom unit carries a unit name; for others the field stays null from the
        // initialization above.
        if (parameter.unit == kAudioUnitParameterUnit_CustomUnit)
        {
            info.unitName = Keep(MakeString(parameter.unitName), handOver);
        }
        const OSStatus result = Answer(info, data, size);
        // The host never received the strings, so the references meant for it are released here.
        // Strings that weren't handed over already belong to m_Strings, and releasing them here
        // would release them twice. Either field may be null, depending on the flags and the unit.
        if (result != noErr && handOver)
        {
            for (CFStringRef string : {info.cfNameString, info.unitName})
            {
                if (string != nullptr)
                {
                    CFRelease(string);
                }
            }
        }
        return result;
    }

    // A string the caller receives: handed over, or kept by the instance until it is destroyed.
    CFStringRef Keep(CFStringRef string, bool handOver)
    {
        if (!handOver)
        {
            m_Strings.push_back(string);
        }
        return string;
    }

    // The buffer is both request and answer: it brings the parameter id and a pointer to the value
    // and takes the string back.
    OSStatus StringFromValue(void* data, UInt32& size)
    {
        if (data == nullptr || size < sizeof(AudioUnitParameterStringFromValue))
        {
            return kAudioUnitErr_InvalidPropertyValue;
        }
        auto* request = static_cast<AudioUnitParameterStringFromValue*>(data);
        // Works on a copy of the function, so the object being called stays alive even if the
        // control record gets another one during the call.
        const std::function answer = TheControl().stringFromValue;
        if (!answer || request->inValue == nullptr || FindParameter(request->inParamID) == nullptr)
        {
            return kAudioUnitErr_InvalidProperty;
        }
        const std::optional<std::string> text = answer(request->inParamID, *request->inValue);
        // Separates two failures: above, the conversion isn't available at all; here the test's
        // function was asked and declined this value.
        if (!text)
        {
            return kAudioUnitErr_InvalidPropertyValue;
        }
        // The new string belongs to the host from here on. It isn't put into m_Strings, as the
        // host releases it.
        request->outString = MakeString(*text);
        size = sizeof(AudioUnitParameterStringFromValue);
        return noErr;
    }

    // The counterpart of StringFromValue(), with the same order of checks and the same errors. The
    // incoming string is only borrowed: its text is copied for the test's function and the
    // reference is not released.
    OSStatus ValueFromString(void* data, UInt32& size)
    {
        if (data == nullptr || size < sizeof(AudioUnitParameterValueFromString))
        {
            return kAudioUnitErr_InvalidPropertyValue;
        }
        auto* request = static_cast<AudioUnitParameterValueFromString*>(data);
        const std::function answer = TheControl().valueFromString;
        if (!answer || request->inString == nullptr || FindParameter(request->inParamID) == nullptr)
        {
            return kAudioUnitErr_InvalidProperty;
        }
        const std::optional<AudioUnitParameterValue> value = answer(request->inParamID, StringOf(request->inString));
        if (!value)
        {
            return kAudioUnitErr_InvalidPropertyValue;
        }
        request->outValue = *value;
        size = sizeof(AudioUnitParameterValueFromString);
        return noErr;
    }

    // The counterpart of Answer() for incoming data. A larger buffer is accepted and only its
    // first sizeof(T) bytes are read. Copying with memcpy puts no demand on the alignment of the
    // host's data.
    template <typename T>
    static bool Read(const void* data, UInt32 size, T& value)
    {
        if (data == nullptr || size < sizeof(T))
        {
            return false;
        }
        std::memcpy(&value, data, sizeof(T));
        return true;
    }

    OSStatus Set(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, const void* data, UInt32 size)
    {
        UInt32 needed = 0;
        bool writable = false;
        const OSStatus valid = Info(id, scope, element, needed, writable);
        // Lets one refusal through: a stream format whose reading is made to fail can still be
        // set. Info() reports kAudioUnitErr_InvalidProperty for it only after it has checked scope
        // and element, so the bus index is valid.
        if (valid != noErr && !(id == kAudioUnitProperty_StreamFormat && valid == kAudioUnitErr_InvalidProperty))
        {
            return valid;
        }
        // In the case let through above, Info() returned before it set the writable flag, so the
        // flag counts only together with noErr.
        if (!writable && valid == noErr)
        {
            return kAudioUnitErr_PropertyNotWritable;
        }
        switch (id)
        {
            case kAudioUnitProperty_SampleRate:
            {
                Float64 rate = 0;
                // Written as a negated comparison so that NaN is refused along with zero and
                // negative rates.
                if (!Read(data, size, rate) || !(rate > 0))
                {
                    return kAudioUnitErr_InvalidPropertyValue;
                }
                (*Formats(scope))[element].mSampleRate = rate;
                return noErr;
            }
            case kAudioUnitProperty_StreamFormat:
            {
                AudioStreamBasicDescription format{};
                if (!Read(data, size, format))
                {
                    return kAudioUnitErr_InvalidPropertyValue;
                }
                const UInt32 wantedFlags =
                    kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked | kAudioFormatFlagIsNonInterleaved;
                // Tested before the initialized state, so an unsupported format always gets
                // kAudioUnitErr_FormatNotSupported, even while the unit is initialized.
                if (Settings().refuseStreamFormats || format.mFormatID != kAudioFormatLinearPCM ||
                    format.mFormatFlags != wantedFlags || format.mBitsPerChannel != 32 ||
                    format.mChannelsPerFrame == 0 || format.mChannelsPerFrame > kMaxChannels ||
                    !(format.mSampleRate > 0))
                {
                    return kAudioUnitErr_FormatNotSupported;
                }
                // Allocate() has sized the input buffers and delay lines from the channel counts.
                // The host must uninitialize the unit before it can change them.
                if (m_Initialized)
                {
                    return kAudioUnitErr_CannotDoInCurrentContext;
                }
                (*Formats(scope))[element] = format;
                return noErr;
            }
            case kAudioUnitProperty_MaximumFramesPerSlice:
            {
                UInt32 frames = 0;
                // The upper limit keeps a block from being longer than the ring. RenderBus()
                // subtracts the frame count from the capacity in unsigned arithmetic, which would
                // wrap around for a longer block.
                if (!Read(data, size, frames) || frames == 0 || frames > kDelayCapacity)
                {
                    return kAudioUnitErr_InvalidPropertyValue;
                }
                // The input buffers hold exactly m_MaxFrames samples each, so the limit can't move
                // while they are in use.
                if (m_Initialized)
                {
                    return kAudioUnitErr_CannotDoInCurrentContext;
                }
                m_MaxFrames = frames;
                return noErr;
            }
            case kAudioUnitProperty_BypassEffect:
            {
                UInt32 bypass = 0;
                if (!Read(data, size, bypass))
                {
                    return kAudioUnitErr_InvalidPropertyValue;
                }
                m_Bypassed = bypass != 0;
                return noErr;
            }
            case kAudioUnitProperty_PresentPreset:
            case kAudioUnitProperty_ClassInfo:
                return PresetSet(id, data, size);
            default:
                return kAudioUnitErr_PropertyNotWritable;
        }
    }

    // Factory presets, class information and the present preset (MvTestAUControl.h).
    OSStatus PresetInfo(AudioUnitPropertyID id, AudioUnitScope scope, UInt32& size, bool& writable) const
    {
        if (scope != kAudioUnitScope_Global)
        {
            return kAudioUnitErr_InvalidScope;
        }
        switch (id)
        {
            case kAudioUnitProperty_FactoryPresets:
                // Without factory presets the property is missing, not an empty array. It is also
                // never marked writable, so Set() refuses it with
                // kAudioUnitErr_PropertyNotWritable.
                if (Settings().factoryPresets.empty())
                {
                    return kAudioUnitErr_InvalidProperty;
                }
                size = sizeof(CFArrayRef);
                return noErr;
            case kAudioUnitProperty_PresentPreset:
                size = sizeof(AUPreset);
                writable = true;
                return noErr;
            default:
                // This switch blocks reading and setting alike, since both ask here first. The
                // refuseClassInfo setting, tested in PresetSet(), blocks only the setting.
                if (Settings().failClassInfo)
                {
                    return kAudioUnitErr_InvalidProperty;
                }
                size = sizeof(CFPropertyListRef);
                writable = true;
                return noErr;
        }
    }

    // Each answer holds a newly made object whose reference passes to the host on success. If the
    // copy fails, the object is released before returning.
    OSStatus PresetGet(AudioUnitPropertyID id, void* data, UInt32& size)
    {
        CFTypeRef made = nullptr;
        if (id == kAudioUnitProperty_FactoryPresets)
        {
            made = MakeFactoryPresets();
        }
        else if (id == kAudioUnitProperty_ClassInfo)
        {
            made = MakeClassInfo();
        }
        else
        {
            const AUPreset preset = {m_PresetNumber, MakeString(m_PresetName)};
            const OSStatus result = Answer(preset, data, size);
            if (result != noErr)
            {
                CFRelease(preset.presetName);
            }
            return result;
        }
        const OSStatus result = Answer(made, data, size);
        if (result != noErr)
        {
            CFRelease(made);
        }
        return result;
    }

    OSStatus PresetSet(AudioUnitPropertyID id, const void* data, UInt32 size)
    {
        if (id == kAudioUnitProperty_PresentPreset)
        {
            AUPreset preset{};
            if (!Read(data, size, preset))
            {
                return kAudioUnitErr_InvalidPropertyValue;
            }
            // A factory preset is recognized by its number alone. The name stored is the one from
            // the settings, whatever the host sent along, and of the parameters only the gain
            // kGainLId changes.
            for (const FactoryPreset& factory : Settings().factoryPresets)
            {
                if (factory.number == preset.presetNumber)
                {
                    if (AudioUnitParameterValue* gain = Value(kGainLId))
                    {
                        *gain = FactoryPresetGain(factory.number);
                    }
                    m_PresetNumber = factory.number;
                    m_PresetName = factory.name;
                    return noErr;
                }
            }
            // A user preset: kept by its number and name, values unchanged.
            m_PresetNumber = preset.presetNumber;
            m_PresetName = StringOf(preset.presetName);
            return noErr;
        }
        CFPropertyListRef list = nullptr;
        // The data is a pointer to the property list reference, not the list itself. The reference
        // remains the host's and isn't released here.
        if (Settings().refuseClassInfo || !Read(data, size, list))
        {
            return kAudioUnitErr_InvalidPropertyValue;
        }
        return ApplyClassInfo(list) ? noErr : kAudioUnitErr_InvalidPropertyValue;
    }

    CFArrayRef MakeFactoryPresets() const
    {
        std::vector<const void*> elements;
        for (const FactoryPreset& preset : Settings().factoryPresets)
        {
            CFStringRef name = MakeString(preset.name);
            elements.push_back(AUPresetObject::Make(preset.number, name));
            // The preset object has been made with the name, so the local reference is no longer
            // needed.
            CFRelease(name);
        }
        CFArrayRef array = CFArrayCreate(nullptr, elements.data(), CFIndex(elements.size()), &kCFTypeArrayCallBacks);
        // The array has retained the preset objects, so the references from their creation are
        // given up here and the array becomes their owner.
        for (const void* element : elements)
        {
            CFRelease(element);
        }
        return array;
    }

    // Saves the state as a dictionary with the preset number, the preset name and the parameter
    // values. The values are plain floats in the order of m_Values, without ids: three parameters
    // give 12 bytes. ApplyClassInfo() depends on this layout, so the two must change together. The
    // caller owns the result.
    CFDictionaryRef MakeClassInfo() const
    {
        CFMutableDictionaryRef info =
            CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
        CFStringRef numberKey = MakeString(kClassInfoPresetNumberKey);
        CFStringRef nameKey = MakeString(kClassInfoNameKey);
        CFStringRef dataKey = MakeString(kClassInfoDataKey);
        CFNumberRef number = CFNumberCreate(nullptr, kCFNumberSInt32Type, &m_PresetNumber);
        CFStringRef name = MakeString(m_PresetName);
        std::vector<float> values;
        for (const auto& value : m_Values)
        {
            values.push_back(value.second);
        }
        CFDataRef bytes = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(values.data()),
                                       CFIndex(values.size() * sizeof(float)));
        CFDictionarySetValue(info, numberKey, number);
        CFDictionarySetValue(info, nameKey, name);
        CFDictionarySetValue(info, dataKey, bytes);
        // The dictionary has retained its keys and values, so all six local references can go.
        for (CFTypeRef made : {CFTypeRef(numberKey), CFTypeRef(nameKey), CFTypeRef(dataKey), CFTypeRef(number),
                               CFTypeRef(name), CFTypeRef(bytes)})
        {
            CFRelease(made);
        }
        return info;
    }

    // Restores what MakeClassInfo() wrote. The values are required and checked before anything is
    // changed, so a refused list leaves the unit as it was. The preset number and name are
    // optional.
    bool ApplyClassInfo(CFPropertyListRef list)
    {
        if (list == nullptr || CFGetTypeID(list) != CFDictionaryGetTypeID())
        {
            return false;
        }
        auto info = static_cast<CFDictionaryRef>(list);
        CFStringRef numberKey = MakeString(kClassInfoPresetNumberKey);
        CFStringRef nameKey = MakeString(kClassInfoNameKey);
        CFStringRef dataKey = MakeString(kClassInfoDataKey);
        // CFDictionaryGetValue returns borrowed references. The three values belong to the
        // dictionary and must not be released here; only the keys made above are.
        auto number = static_cast<CFTypeRef>(CFDictionaryGetValue(info, numberKey));
        auto name = static_cast<CFTypeRef>(CFDictionaryGetValue(info, nameKey));
        auto bytes = static_cast<CFTypeRef>(CFDictionaryGetValue(info, dataKey));
        for (CFTypeRef key : {CFTypeRef(numberKey), CFTypeRef(nameKey), CFTypeRef(dataKey)})
        {
            CFRelease(key);
        }
        // The length must match the parameter count exactly, because the values carry no ids and
        // could not otherwise be assigned. With three parameters, 8 or 16 bytes are refused.
        if (bytes == nullptr || CFGetTypeID(bytes) != CFDataGetTypeID() ||
            std::size_t(CFDataGetLength(static_cast<CFDataRef>(bytes))) != m_Values.size() * sizeof(float))
        {
            return false;
        }
        const UInt8* data = CFDataGetBytePtr(static_cast<CFDataRef>(bytes));
        for (std::size_t index = 0; index < m_Values.size(); ++index)
        {
            // Copied as bytes, since the data pointer isn't guaranteed to be aligned for float. No
            // change events are sent for the restored values.
            std::memcpy(&m_Values[index].second, data + index * sizeof(float), sizeof(float));
        }
        // Remains in place when the dictionary has no number or an object of another type under
        // that key.
        SInt32 presetNumber = kNoPresetNumber;
        if (number != nullptr && CFGetTypeID(number) == CFNumberGetTypeID())
        {
            CFNumberGetValue(static_cast<CFNumberRef>(number), kCFNumberSInt32Type, &presetNumber);
        }
        m_PresetNumber = presetNumber;
        m_PresetName = name != nullptr && CFGetTypeID(name) == CFStringGetTypeID()
                           ? StringOf(static_cast<CFStringRef>(name))
                           : std::string();
        return true;
    }

    // Channels are numbered straight through all buses of one direction. Two stereo buses have 4
    // channels, and the second bus begins at channel 2; m_InputData and m_Delay are indexed this
    // way.
    UInt32 Channels(const std::vector<AudioStreamBasicDescription>& formats) const
    {
        UInt32 channels = 0;
        for (const auto& format : formats)
        {
            channels += format.mChannelsPerFrame;
        }
        return channels;
    }

    // Buffers for every input channel and a delay line for every output channel, sized for the
    // maximum frames per slice: rendering never allocates.
    void Allocate()
    {
        m_InputData.assign(Channels(m_Inputs), std::vector<float>(m_MaxFrames));
        // Each output channel gets the full ring whatever the latency setting, so a test can
        // change the latency later without a new allocation.
        m_Delay.assign(Channels(m_Outputs), std::vector<float>(kDelayCapacity, 0.0f));
        m_Write = 0;
        // Room for a variable-length buffer list: AudioBufferList already contains one
        // AudioBuffer, and 17 more follow, which covers the 16 channels that PullInputs() may
        // describe.
        const std::size_t buffers = 1 + kMaxChannels;
        m_InputList.assign(sizeof(AudioBufferList) + buffers * sizeof(AudioBuffer), 0);
    }

    // Renders one output bus. The host must ask for bus 0 first in each block and use the same
    // frame count for the other buses, because their read position is computed back from the write
    // position that bus 0 left behind.
    OSStatus RenderBus(AudioUnitRenderActionFlags* flags, const AudioTimeStamp* stamp, UInt32 bus, UInt32 frames,
                       AudioBufferList* ioData)
    {
        if (!m_Initialized)
        {
            return kAudioUnitErr_Uninitialized;
        }
        if (bus >= m_Outputs.size())
        {
            return kAudioUnitErr_InvalidElement;
        }
        if (frames > m_MaxFrames)
        {
            return kAudioUnitErr_TooManyFramesToProcess;
        }
        // Bus 0 pulls every input bus and moves the delay lines; later buses read what it left.
        if (bus == 0)
        {
            // The input must be in m_InputData before Advance() copies it into the delay lines.
            // With a latency of 0, the output of this very block is read from there.
            PullInputs(stamp, frames);
            if (TheControl().callHostCallbacks)
            {
                AskHost();
            }
            Advance(frames);
            if (!TheControl().renderMIDI.empty())
            {
                // The list gets the block's sample time plus the test's offset, and only the
                // sample time is marked valid.
                AudioTimeStamp midiStamp{};
                midiStamp.mSampleTime = stamp->mSampleTime + TheControl().renderMIDIOffset;
                midiStamp.mFlags = kAudioTimeStampSampleTimeValid;
                Emit(TheControl().renderMIDI, &midiStamp);
            }
        }
        // Finds the first channel of this bus in the numbering across all buses: after two stereo
        // buses, bus 2 begins at channel 4.
        UInt32 first = 0;
        for (UInt32 before = 0; before < bus; ++before)
        {
            first += m_Outputs[before].mChannelsPerFrame;
        }
        const UInt32 latency = Latency();
        for (UInt32 k = 0; k < ioData->mNumberBuffers; ++k)
        {
            auto* out = static_cast<float*>(ioData->mBuffers[k].mData);
            const UInt32 channel = first + k;
            // The host must supply the output memory: 512 frames need 2048 bytes per buffer. When
            // this fails for bus 0, the delay lines have already moved on by the block.
            if (out == nullptr || ioData->mBuffers[k].mDataByteSize < frames * sizeof(float))
            {
                return kAudioUnitErr_InvalidPropertyValue;
            }
            // Bypass removes the gain but not the delay, so the reported latency holds in both
            // states.
            const float gain = m_Bypassed ? 1.0f : GainOf(channel);
            for (UInt32 n = 0; n < frames; ++n)
            {
                // A host may pass more buffers than the unit has output channels; the surplus ones
                // are filled with silence.
                if (channel >= m_Delay.size())
                {
                    out[n] = 0.0f;
                    continue;
                }
                // The sample written at position (end of block - frames + n) - latency.
                const UInt32 position = (m_Write + kDelayCapacity - frames + n + kDelayCapacity - latency) % kDelayCapacity;
                // Example for the position above: in the first block of 512 frames m_Write is
                // already 512, and with a latency of 100 sample 0 reads position 130972, which is
                // still silent. Sample 100 reads position 0, the first input sample. Adding the
                // capacity twice keeps the unsigned sum from going below zero.
                out[n] = gain * m_Delay[channel][position];
            }
        }
        // Samples were written, so a silence flag the host may have left set is cleared; otherwise
        // the output could be skipped as silent.
        if (flags != nullptr)
        {
            *flags &= ~kAudioUnitRenderAction_OutputIsSilence;
        }
        return noErr;
    }

    // Channel 0 uses kGainLId and each later one kGainRId. The number runs across buses, so the
    // first channel of a second bus also uses kGainRId. A unit without the parameter passes audio
    // at gain 1.
    float GainOf(UInt32 channel)
    {
        const AudioUnitParameterValue* gain = Value(channel == 0 ? kGainLId : kGainRId);
        return gain != nullptr ? *gain : 1.0f;
    }

    // Fetches each input bus into the unit's own buffers, one per channel, through a single buffer
    // list that is filled in again for each bus.
    void PullInputs(const AudioTimeStamp* stamp, UInt32 frames)
    {
        auto* list = reinterpret_cast<AudioBufferList*>(m_InputList.data());
        UInt32 channel = 0;
        for (UInt32 bus = 0; bus < m_Inputs.size(); ++bus)
        {
            // Keeps the entries written below within the memory that Allocate() reserved for the
            // list.
            const UInt32 channels = std::min(m_Inputs[bus].mChannelsPerFrame, kMaxChannels);
            list->mNumberBuffers = channels;
            for (UInt32 k = 0; k < channels; ++k)
            {
                list->mBuffers[k].mNumberChannels = 1;
                list->mBuffers[k].mDataByteSize = frames * sizeof(float);
                list->mBuffers[k].mData =
                    channel + k < m_InputData.size() ? m_InputData[channel + k].data() : nullptr;
                // Cleared before the pull, so that a source which reports success without writing
                // gives silence and not the previous block.
                if (list->mBuffers[k].mData != nullptr)
                {
                    std::fill_n(m_InputData[channel + k].data(), frames, 0.0f);
                }
            }
            AudioUnitRenderActionFlags flags = 0;
            const OSStatus result = PullInput(&flags, stamp, bus, frames, list);
            // A source may have written part of the block before it failed. Clearing again makes a
            // failed input silent as a whole, and the render goes on with the other buses.
            if (result != noErr)
            {
                for (UInt32 k = 0; k < channels && channel + k < m_InputData.size(); ++k)
                {
                    std::fill_n(m_InputData[channel + k].data(), frames, 0.0f);
                }
            }
            channel += channels;
        }
    }

    // Writes the pulled input into the delay lines, channel by channel.
    void Advance(UInt32 frames)
    {
        for (UInt32 channel = 0; channel < m_Delay.size(); ++channel)
        {
            // Output channel n takes input channel n. With one input and two output channels, the
            // second delay line has no source and receives zeros, which also overwrite whatever
            // the ring held there.
            const float* in = channel < m_InputData.size() ? m_InputData[channel].data() : nullptr;
            for (UInt32 n = 0; n < frames; ++n)
            {
                m_Delay[channel][(m_Write + n) % kDelayCapacity] = in != nullptr ? in[n] : 0.0f;
            }
        }
        // Moved once, after all channels, since they share one position. From 131000, a block of
        // 512 fills the last 72 places and then the first 440, and the position becomes 440.
        m_Write = (m_Write + frames) % kDelayCapacity;
    }

    // Calls the three host callbacks during a render and keeps their results and values for the
    // test. A callback the host didn't install is recorded as kAudioUnitErr_NoConnection.
    void AskHost()
    {
        const HostCallbackInfo callbacks = GetHostCallbacks();
        HostAnswers answers{};
        answers.beatResult = callbacks.beatAndTempoProc != nullptr
                                 ? callbacks.beatAndTempoProc(callbacks.hostUserData, &answers.beat, &answers.tempo)
                                 : kAudioUnitErr_NoConnection;
        answers.musicalResult = callbacks.musicalTimeLocationProc != nullptr
                                    ? callbacks.musicalTimeLocationProc(callbacks.hostUserData,
                                                                        &answers.samplesToNextBeat, &answers.numerator,
                                                                        &answers.denominator, &answers.downBeat)
                                    : kAudioUnitErr_NoConnection;
        answers.transportResult =
            callbacks.transportStateProc != nullptr
                ? callbacks.transportStateProc(callbacks.hostUserData, &answers.playing, &answers.changed,
                                               &answers.sampleInTimeLine, &answers.cycling, &answers.cycleStart,
                                               &answers.cycleEnd)
                : kAudioUnitErr_NoConnection;
        Control& control = TheControl();
        // Taken only after the host's callbacks have returned, so no host code runs while the lock
        // is held.
        std::lock_guard<std::mutex> guard(control.lock);
        // Adds only within the reserved capacity, so the render thread doesn't allocate. Once it
        // is full, further answers are left out, and unlike log records they aren't counted.
        if (control.hostAnswers.size() < control.hostAnswers.capacity())
        {
            control.hostAnswers.push_back(answers);
        }
    }

    void Notify(AudioUnitEventType type, AudioUnitParameterID id)
    {
        AudioUnitEvent event{};
        event.mEventType = type;
        event.mArgument.mParameter = {Unit(), id, kAudioUnitScope_Global, 0};
        // No sending listener is named, so none is excluded from the event.
        AUEventListenerNotify(nullptr, nullptr, &event);
    }

    // The meaning of the number depends on the call: a property size, a parameter value, a frame
    // count or a sample offset. Length, bytes and sample time start out empty, and the callers
    // that have them fill them in.
    CallRecord MakeRecord(Call call, UInt32 id, UInt32 scope, UInt32 element, double number, OSStatus result)
    {
        CallRecord record{};
        record.call = call;
        record.unit = Unit();
        record.id = id;
        record.scope = scope;
        record.element = element;
        record.number = number;
        record.result = result;
        return record;
    }

    void Log(Call call, UInt32 id, UInt32 scope, UInt32 element, double number, OSStatus result)
    {
        Append(MakeRecord(call, id, scope, element, number, result));
    }

    // Takes the control lock, so it must not be called by code that already holds it. Records are
    // added only while they fit the reserved capacity, because growing the vector would allocate
    // during a render. Those beyond it are only counted, which tells a test that its log is
    // incomplete.
    static void Append(const CallRecord& record)
    {
        Control& control = TheControl();
        std::lock_guard<std::mutex> guard(control.lock);
        if (control.log.size() < control.log.capacity())
        {
            control.log.push_back(record);
        }
        else
        {
            ++control.dropped;
        }
    }

    // Selects which of the control record's unit settings this instance follows.
    MvTestAU::Unit Control::*m_Kind;
    // Current values in the order the parameters had at construction. The saved class information
    // relies on that order.
    std::vector<std::pair<AudioUnitParameterID, AudioUnitParameterValue>> m_Values;
    // One entry per bus. The number of buses is fixed at construction; only the formats change.
    std::vector<AudioStreamBasicDescription> m_Inputs;
    std::vector<AudioStreamBasicDescription> m_Outputs;
    UInt32 m_MaxFrames = kDefaultMaxFrames;
    // While set, the buffers match the formats and the frame limit, so Set() refuses changes to
    // either.
    bool m_Initialized = false;
    bool m_Bypassed = false;
    // The present preset (MvTestAUControl.h).
    SInt32 m_PresetNumber = kNoPresetNumber;
    // Holds text, not a CF reference; PresetGet() makes a new string for each request.
    std::string m_PresetName;
    // One buffer of m_MaxFrames samples per input channel, numbered across all buses.
    std::vector<std::vector<float>> m_InputData;
    // One ring of kDelayCapacity samples per output channel, numbered across all buses.
    std::vector<std::vector<float>> m_Delay;
    // The ring position for the next input sample, shared by all delay lines and always below
    // kDelayCapacity.
    UInt32 m_Write = 0;
    // Raw memory for an AudioBufferList, whose buffer array has a variable length.
    std::vector<Byte> m_InputList;
    std::vector<Byte> m_MIDIBuffer;
    // References owned by the instance and released in the destructor. Each parameter description
    // given out without a handover adds to them.
    std::vector<CFTypeRef> m_Strings;
};

// The cast isn't checked at run time, so a unit from another module would be undefined behavior
// here. A null unit gives null, which the functions below test for.
CTestUnit* UnitOf(AudioUnit unit)
{
    // Only this module's units are handed to its control functions.
    return unit != nullptr ? static_cast<CTestUnit*>(AudioUnitInstanceOf(unit)) : nullptr;
}

// This and the next three functions are what a test reaches through the control record. They make
// a unit act on its own, as if its view or its processing had caused the change, and they add no
// entry to the call log. A null unit is ignored.
void ChangeParameter(AudioUnit unit, AudioUnitParameterID id, AudioUnitParameterValue value)
{
    if (CTestUnit* test = UnitOf(unit))
    {
        test->ChangeParameter(id, value);
    }
}

void Gesture(AudioUnit unit, AudioUnitParameterID id, bool begin)
{
    if (CTestUnit* test = UnitOf(unit))
    {
        test->Gesture(id, begin);
    }
}

void SetBypass(AudioUnit unit, bool bypass)
{
    if (CTestUnit* test = UnitOf(unit))
    {
        test->SwitchBypass(bypass);
    }
}

// The only one of the four that reports a result, so a null unit is answered with paramErr.
OSStatus EmitMIDI(AudioUnit unit, const std::vector<Packet>& packets, const AudioTimeStamp* stamp)
{
    CTestUnit* test = UnitOf(unit);
    return test != nullptr ? test->Emit(packets, stamp) : paramErr;
}

} // namespace

MV_AU_EXPORT_MODULE_IDENTITY();

// The entry point for tests. C linkage keeps the exported name plain, so it can be looked up by
// that name. Each call installs the same four functions again and returns the same record, which
// stays owned by the module.
extern "C" __attribute__((visibility("default"))) Control* MvFakeControl()
{
    Control& control = TheControl();
    control.changeParameter = &ChangeParameter;
    control.gesture = &Gesture;
    control.setBypass = &SetBypass;
    control.emitMIDI = &EmitMIDI;
    return &control;
}

// Makes a unit that follows the delay settings. The component description isn't used, and the new
// instance belongs to the caller.
extern "C" __attribute__((visibility("default"))) AudioUnitInstance* MvTestAUDelayFactory(
    const AudioComponentDescription*)
{
    return new CTestUnit(&Control::delay);
}

// The same class as above, bound to the gain settings; the two kinds of unit differ only in the
// record they read.
extern "C" __attribute__((visibility("default"))) AudioUnitInstance* MvTestAUGainFactory(
    const AudioComponentDescription*)
{
    return new CTestUnit(&Control::gain);
}
