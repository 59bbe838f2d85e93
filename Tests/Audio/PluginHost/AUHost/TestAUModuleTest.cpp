/*
 * Plays the host of a test Audio Unit bundle and checks what it answers through the system's
 * component and unit calls. A typical test changes the shared Control() state, makes a unit with
 * NewUnit inside a scoped holder, sets properties, initialises and then renders. During a render
 * the unit pulls its input from CRenderHost and writes its output into a CBufferList, while
 * CMIDIHost collects the MIDI it sends. Control() is also the way back: call logs, host answers
 * and the instance count are read from it, even after the unit is gone.
 */
#include "Audio/PluginHost/AUHost/TestAUHost.h"

#include "Morvane/System/Bundles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace MvPlatform;

namespace Morvane::Tests
{
namespace
{

// A host's side of a render: the input the callback hands out, channel by channel, and buffer lists
// of single-channel buffers.
struct CRenderHost
{
    // One vector per channel. Channels or frames beyond what is given here are read as zero, so an
    // empty input means silence.
    std::vector<std::vector<float>> input;
    int pulls = 0;
    UInt32 lastPulledBus = 99;

    // The unit calls this as a plain C callback, so the object comes back through refCon. It
    // writes one channel per buffer and relies on the unit to supply memory for the given number
    // of frames.
    static OSStatus Pull(void* refCon, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32 bus, UInt32 frames,
                         AudioBufferList* data)
    {
        auto* host = static_cast<CRenderHost*>(refCon);
        ++host->pulls;
        host->lastPulledBus = bus;
        for (UInt32 k = 0; k < data->mNumberBuffers; ++k)
        {
            auto* out = static_cast<float*>(data->mBuffers[k].mData);
            for (UInt32 n = 0; n < frames; ++n)
            {
                // The index starts at 0 on each pull and no position is kept between them. A test
                // that wants a continuous signal has to replace the input before the next render.
                out[n] = k < host->input.size() && n < host->input[k].size() ? host->input[k][n] : 0.0f;
            }
        }
        return noErr;
    }

    // The unit is given the address of this object, so the host must stay where it is for as long
    // as the unit may render. A failed assertion leaves this method only: the calling test runs on
    // with the failure recorded.
    void Install(AudioUnit unit, UInt32 bus = 0)
    {
        AURenderCallbackStruct callback{&CRenderHost::Pull, this};
        ASSERT_EQ(noErr, AudioUnitSetProperty(unit, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, bus,
                                              &callback, sizeof(callback)));
    }
};

struct CBufferList
{
    // Samples start at -9, a value no test expects, so a frame the unit left unwritten shows up in
    // a comparison. AudioBufferList already contains one AudioBuffer, so the byte block has room
    // for one more than is needed. The buffers point into samples, which is why a copy of this
    // object would still refer to the original's memory.
    explicit CBufferList(UInt32 channels, UInt32 frames)
        : samples(channels, std::vector<float>(frames, -9.0f)),
          bytes(sizeof(AudioBufferList) + channels * sizeof(AudioBuffer))
    {
        List()->mNumberBuffers = channels;
        for (UInt32 k = 0; k < channels; ++k)
        {
            // One channel per buffer, with its size in bytes: 100 frames of float give 400.
            List()->mBuffers[k] = {1, UInt32(frames * sizeof(float)), samples[k].data()};
        }
    }
    AudioBufferList* List() { return reinterpret_cast<AudioBufferList*>(bytes.data()); }

    std::vector<std::vector<float>> samples;
    std::vector<unsigned char> bytes;
};

// Renders one slice with a stamp in which only the sample time is marked valid. The action flags
// are local, so whatever the unit reports in them is dropped and the status is the whole result.
OSStatus Render(AudioUnit unit, CBufferList& buffers, UInt32 frames, Float64 sampleTime, UInt32 bus = 0)
{
    AudioTimeStamp stamp{};
    stamp.mSampleTime = sampleTime;
    stamp.mFlags = kAudioTimeStampSampleTimeValid;
    AudioUnitRenderActionFlags flags = 0;
    return AudioUnitRender(unit, &flags, &stamp, bus, frames, buffers.List());
}

// Each value tells its own position: Ramp(100, 1) runs from 1 to 100. Whole numbers of this size
// are exact in float, as are their products with 0.5 and 0.25, so the tests can compare without a
// tolerance.
std::vector<float> Ramp(UInt32 frames, float start)
{
    std::vector<float> ramp(frames);
    for (UInt32 n = 0; n < frames; ++n)
    {
        ramp[n] = start + float(n);
    }
    return ramp;
}

// Fits properties of a fixed size, since it passes sizeof(T) and drops the size that comes back.
// Lists of varying length are read with AudioUnitGetProperty directly, because there the returned
// size gives the number of entries.
template <typename T>
OSStatus Read(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, T& value)
{
    UInt32 size = sizeof(T);
    return AudioUnitGetProperty(unit, id, scope, element, &value, &size);
}

using TestAUModule = TestAUFixture;

TEST_F(TestAUModule, ExportsItsFactoriesControlAndIdentity)
{
    void* bundle = LoadTestAUBundle();
    ASSERT_NE(nullptr, bundle);
    for (const char* name : {MvTestAU::kDelayFactoryName, MvTestAU::kGainFactoryName, MvTestAU::kFakeControlName})
    {
        EXPECT_NE(nullptr, System::GetBundleFunction(bundle, name)) << name;
    }
    const auto* identity =
        static_cast<const AudioUnitModuleIdentity*>(System::GetBundleFunction(bundle, kAudioUnitModuleIdentityName));
    // Stops the test here when the symbol is missing, because the next lines read through the
    // pointer.
    ASSERT_NE(nullptr, identity);
    EXPECT_EQ(kAudioUnitModuleIdentityMagic, identity->magic);
    EXPECT_EQ(kAudioUnitModuleIdentityVersion, identity->version);
}

TEST_F(TestAUModule, RegistersBothUnitsUnderTheirIdentities)
{
    // A zero subtype matches every subtype, so the search is narrowed by type and manufacturer
    // alone.
    const AudioComponentDescription any{kAudioUnitType_Effect, 0, MvFourCC("MvTs"), 0, 0};
    AudioComponent first = AudioComponentFindNext(nullptr, &any);
    AudioComponent second = AudioComponentFindNext(first, &any);
    // Covers both searches: had the first found nothing, the second would have started again from
    // the top and found nothing as well.
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(nullptr, AudioComponentFindNext(second, &any));

    AudioComponentDescription description{};
    ASSERT_EQ(noErr, AudioComponentGetDescription(first, &description));
    EXPECT_EQ(MvFourCC("Tdly"), description.componentSubType);
    ASSERT_EQ(noErr, AudioComponentGetDescription(second, &description));
    EXPECT_EQ(MvFourCC("Tgan"), description.componentSubType);
    // The name is copied out and belongs to the caller, hence the release below.
    CFStringRef name = nullptr;
    ASSERT_EQ(noErr, AudioComponentCopyName(first, &name));
    EXPECT_STREQ("Morvane Tests: Test Delay", CFStringGetCStringPtr(name, kCFStringEncodingUTF8));
    CFRelease(name);
}

TEST_F(TestAUModule, DelayListsItsSixParametersWithUnitsAndDefaults)
{
    CScopedAudioUnit unit(NewUnit());
    // The list is read in two steps, first its size in bytes and then its content. Six identifiers
    // of four bytes give 24.
    UInt32 size = 0;
    ASSERT_EQ(noErr, AudioUnitGetPropertyInfo(unit, kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0,
                                              &size, nullptr));
    std::vector<AudioUnitParameterID> ids(size / sizeof(AudioUnitParameterID));
    ASSERT_EQ(noErr, AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0,
                                          ids.data(), &size));
    struct Expected
    {
        const char* name;
        AudioUnitParameterUnit unit;
        float minimum, maximum, value;
    };
    // In the order in which the unit lists its parameters, so a changed order fails as well as a
    // changed value.
    const Expected expected[] = {
        {"Gain L", kAudioUnitParameterUnit_LinearGain, 0, 2, 0.5f},
        {"Gain R", kAudioUnitParameterUnit_LinearGain, 0, 2, 0.25f},
        {"Tone", kAudioUnitParameterUnit_Indexed, 0, 2, 1},
        {"Freq", kAudioUnitParameterUnit_Hertz, 20, 20000, 1000},
        {"Level", kAudioUnitParameterUnit_Decibels, -60, 12, 0},
        {"Custom", kAudioUnitParameterUnit_CustomUnit, 0, 10, 5},
    };
    // Has to stop the test on a mismatch: the loop runs over ids and would read past the end of
    // expected if the unit listed more.
    ASSERT_EQ(std::size(expected), ids.size());
    for (std::size_t index = 0; index < ids.size(); ++index)
    {
        SCOPED_TRACE(expected[index].name);
        AudioUnitParameterInfo info{};
        // For this property the element is the parameter's identifier, not a bus number.
        ASSERT_EQ(noErr, Read(unit, kAudioUnitProperty_ParameterInfo, kAudioUnitScope_Global, ids[index], info));
        EXPECT_STREQ(expected[index].name, info.name);
        EXPECT_EQ(expected[index].unit, info.unit);
        EXPECT_EQ(expected[index].minimum, info.minValue);
        EXPECT_EQ(expected[index].maximum, info.maxValue);
        // None of the defaults is -1, so a value that was never written cannot pass.
        AudioUnitParameterValue value = -1;
        ASSERT_EQ(noErr, AudioUnitGetParameter(unit, ids[index], kAudioUnitScope_Global, 0, &value));
        EXPECT_EQ(expected[index].value, value);
    }
    AudioUnitParameterInfo freq{};
    ASSERT_EQ(noErr, Read(unit, kAudioUnitProperty_ParameterInfo, kAudioUnitScope_Global, MvTestAU::kFreqId, freq));
    EXPECT_NE(0u, freq.flags & kAudioUnitParameterFlag_DisplayLogarithmic);

    CFArrayRef strings = nullptr;
    ASSERT_EQ(noErr,
              Read(unit, kAudioUnitProperty_ParameterValueStrings, kAudioUnitScope_Global, MvTestAU::kToneId, strings));
    // The count matches the range 0 to 2 of Tone, with one string for each value, so index 2 below
    // names the highest one. It is asserted because that index is read next.
    ASSERT_EQ(3, CFArrayGetCount(strings));
    EXPECT_STREQ("High", CFStringGetCStringPtr(static_cast<CFStringRef>(CFArrayGetValueAtIndex(strings, 2)),
                                               kCFStringEncodingUTF8));
    CFRelease(strings);
}

// y_c[n] = gain_c * x_c[n - 64], across two renders so that the delay line carries over.
TEST_F(TestAUModule, RendersTheDelayedInputTimesEachChannelsGain)
{
    // No parameter is set in this test, so the gains are the defaults, 0.5 on the left and 0.25 on
    // the right.
    CScopedAudioUnit unit(NewUnit());
    CRenderHost host;
    host.Install(unit);
    ASSERT_EQ(noErr, AudioUnitInitialize(unit));
    const UInt32 frames = 100;
    CBufferList first(2, frames);
    host.input = {Ramp(frames, 1), Ramp(frames, 1001)};
    ASSERT_EQ(noErr, Render(unit, first, frames, 0));
    // One pull serves both channels.
    EXPECT_EQ(1, host.pulls);
    // Index 63 is the last sample that comes from the still empty delay line. Index 64 carries
    // input sample 0, and index 99 carries input sample 35, which is 36 in the left ramp.
    EXPECT_EQ(0.0f, first.samples[0][63]);
    EXPECT_EQ(0.5f * 1, first.samples[0][64]);
    EXPECT_EQ(0.25f * 1001, first.samples[1][64]);
    EXPECT_EQ(0.5f * 36, first.samples[0][99]);

    CBufferList second(2, frames);
    host.input = {Ramp(frames, 101), Ramp(frames, 1101)};
    // The sample time goes on at 100, where the first render ended, so the unit sees one unbroken
    // timeline.
    ASSERT_EQ(noErr, Render(unit, second, frames, frames));
    // Sample 100 + n - 64 of the input.
    EXPECT_EQ(0.5f * 37, second.samples[0][0]);
    // This is sample 163 of the stream and takes input sample 99, the last of the first block. The
    // next index takes input sample 100, the first of the second block, so the two checks sit on
    // either side of the seam.
    EXPECT_EQ(0.25f * 1100, second.samples[1][63]);
    EXPECT_EQ(0.5f * 101, second.samples[0][64]);
    ASSERT_EQ(noErr, AudioUnitUninitialize(unit));
}

TEST_F(TestAUModule, LatencyTailAndBypassFollowTheControl)
{
    // The control is set before the unit is made, so the unit starts out with these values.
    Control().delay.latencySamples = 10;
    Control().delay.tailSeconds = 1.5;
    Control().delay.hasBypass = true;
    CScopedAudioUnit unit(NewUnit());
    Float64 rate = 48000;
    ASSERT_EQ(noErr, AudioUnitSetProperty(unit, kAudioUnitProperty_SampleRate, kAudioUnitScope_Output, 0, &rate,
                                          sizeof(rate)));
    Float64 seconds = 0;
    ASSERT_EQ(noErr, Read(unit, kAudioUnitProperty_Latency, kAudioUnitScope_Global, 0, seconds));
    // Latency is answered in seconds at the rate set above, so 10 samples become 10 / 48000.
    EXPECT_DOUBLE_EQ(10.0 / 48000, seconds);
    ASSERT_EQ(noErr, Read(unit, kAudioUnitProperty_TailTime, kAudioUnitScope_Global, 0, seconds));
    EXPECT_EQ(1.5, seconds);

    CRenderHost host;
    host.Install(unit);
    ASSERT_EQ(noErr, AudioUnitInitialize(unit));
    UInt32 on = 1;
    ASSERT_EQ(noErr,
              AudioUnitSetProperty(unit, kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, &on, sizeof(on)));
    host.input = {Ramp(20, 1), Ramp(20, 1)};
    CBufferList out(2, 20);
    ASSERT_EQ(noErr, Render(unit, out, 20, 0));
    // Bypassed: gain 1, the latency kept.
    EXPECT_EQ(0.0f, out.samples[0][9]);
    // With the default gains this would be 0.5 on the left and 0.25 on the right. A value of 1 on
    // both channels shows that the gains were left out.
    EXPECT_EQ(1.0f, out.samples[0][10]);
    EXPECT_EQ(1.0f, out.samples[1][10]);

    // Changed under a live, initialised unit: the next calls must follow the control instead of
    // values kept from creation.
    Control().delay.failLatency = true;
    Control().delay.hasBypass = false;
    EXPECT_NE(noErr, Read(unit, kAudioUnitProperty_Latency, kAudioUnitScope_Global, 0, seconds));
    UInt32 size = 0;
    // A unit without bypass does not have the property at all, so the question about its size
    // already fails.
    EXPECT_NE(noErr, AudioUnitGetPropertyInfo(unit, kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, &size,
                                              nullptr));
    AudioUnitUninitialize(unit);
}

TEST_F(TestAUModule, AnswersBusCountsChannelEntriesAndStreamFormats)
{
    Control().delay.inputBuses = 2;
    // By the Audio Unit convention -1 for both sides means any channel count as long as input and
    // output are equal. The second entry means exactly 2 in and 6 out.
    Control().delay.channelInfos = {{-1, -1}, {2, 6}};
    CScopedAudioUnit unit(NewUnit());
    UInt32 count = 0;
    ASSERT_EQ(noErr, Read(unit, kAudioUnitProperty_ElementCount, kAudioUnitScope_Input, 0, count));
    EXPECT_EQ(2u, count);
    ASSERT_EQ(noErr, Read(unit, kAudioUnitProperty_ElementCount, kAudioUnitScope_Output, 0, count));
    EXPECT_EQ(1u, count);

    // Size goes in as the capacity of the array and comes back as the bytes written, here those of
    // two entries.
    AUChannelInfo entries[128]{};
    UInt32 size = sizeof(entries);
    ASSERT_EQ(noErr, AudioUnitGetProperty(unit, kAudioUnitProperty_SupportedNumChannels, kAudioUnitScope_Global, 0,
                                          entries, &size));
    ASSERT_EQ(2 * sizeof(AUChannelInfo), size);
    EXPECT_EQ(-1, entries[0].inChannels);
    EXPECT_EQ(6, entries[1].outChannels);

    AudioStreamBasicDescription format{};
    // Bus 1 is there because the control asked for two input buses.
    ASSERT_EQ(noErr, Read(unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 1, format));
    EXPECT_EQ(2u, format.mChannelsPerFrame);
    // The rest of the format stays as the unit gave it, so the set below tests the channel count
    // alone.
    format.mChannelsPerFrame = 1;
    EXPECT_EQ(noErr, AudioUnitSetProperty(unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 1, &format,
                                          sizeof(format)));
    Control().delay.refuseStreamFormats = true;
    // The same format was accepted a moment ago, so this status comes from the control's refusal.
    EXPECT_EQ(-10868, AudioUnitSetProperty(unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 1, &format,
                                           sizeof(format)));
    Control().delay.failChannelInfo = true;
    Control().delay.failStreamFormatRead = true;
    EXPECT_NE(noErr, AudioUnitGetProperty(unit, kAudioUnitProperty_SupportedNumChannels, kAudioUnitScope_Global, 0,
                                          entries, &size));
    EXPECT_NE(noErr, Read(unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0, format));
}

TEST_F(TestAUModule, RefusesSlicesLongerThanItsMaximumFrames)
{
    CScopedAudioUnit unit(NewUnit());
    UInt32 frames = 256;
    ASSERT_EQ(noErr, AudioUnitSetProperty(unit, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0,
                                          &frames, sizeof(frames)));
    ASSERT_EQ(noErr, AudioUnitInitialize(unit));
    // Has room for 512 frames, so the refusal of 257 cannot be put down to a short buffer.
    CBufferList out(2, 512);
    // Exactly the maximum is still accepted, and 257 is the first length refused. No input
    // callback is installed, so the unit must also render without one.
    EXPECT_EQ(noErr, Render(unit, out, 256, 0));
    EXPECT_NE(noErr, Render(unit, out, 257, 256));
    AudioUnitUninitialize(unit);
}

// MIDI out during a render (time stamped with the render's sample time plus the offset) and on
// request; host callbacks asked during a render.
struct CMIDIHost
{
    struct Received
    {
        AudioTimeStamp stamp;
        std::vector<std::vector<Byte>> packets;
    };
    std::vector<Received> received;

    static OSStatus Take(void* userData, const AudioTimeStamp* stamp, UInt32, const MIDIPacketList* list)
    {
        auto* host = static_cast<CMIDIHost*>(userData);
        // The stamp is copied because the pointer is good only during the call. A missing stamp
        // becomes an all-zero one, whose flags mark no field as valid.
        Received entry{stamp != nullptr ? *stamp : AudioTimeStamp{}, {}};
        const MIDIPacket* packet = list->packet;
        // Packets differ in length, so the next one is found with MIDIPacketNext and not by
        // indexing.
        for (UInt32 index = 0; index < list->numPackets; ++index, packet = MIDIPacketNext(packet))
        {
            entry.packets.emplace_back(packet->data, packet->data + packet->length);
        }
        host->received.push_back(entry);
        return noErr;
    }

    // Fixed answers that the test later looks for in the control's hostAnswers.
    static OSStatus Beat(void*, Float64* beat, Float64* tempo)
    {
        *beat = 3.5;
        *tempo = 90;
        return noErr;
    }
};

TEST_F(TestAUModule, EmitsMIDIDuringRendersAndOnRequestAndAsksTheHost)
{
    CScopedAudioUnit unit(NewUnit());
    CMIDIHost midi;
    AUMIDIOutputCallbackStruct output{&CMIDIHost::Take, &midi};
    ASSERT_EQ(noErr, AudioUnitSetProperty(unit, kAudioUnitProperty_MIDIOutputCallback, kAudioUnitScope_Global, 0,
                                          &output, sizeof(output)));
    // Gives the beat callback alone. The two null entries are what the failed transport result
    // below depends on.
    HostCallbackInfo callbacks{&midi, &CMIDIHost::Beat, nullptr, nullptr};
    ASSERT_EQ(noErr, AudioUnitSetProperty(unit, kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 0,
                                          &callbacks, sizeof(callbacks)));
    CRenderHost host;
    host.Install(unit);
    // A short message and a system exclusive one. Both are expected in a single list, so one
    // render leads to one call of Take with two packets.
    Control().renderMIDI = {{0, {0x90, 60, 100}}, {0, {0xF0, 1, 2, 3, 4, 0xF7}}};
    Control().renderMIDIOffset = 5;
    Control().callHostCallbacks = true;
    ASSERT_EQ(noErr, AudioUnitInitialize(unit));
    CBufferList out(2, 64);
    ASSERT_EQ(noErr, Render(unit, out, 64, 128));

    ASSERT_EQ(1u, midi.received.size());
    // The render starts at sample time 128 and the control adds an offset of 5.
    EXPECT_EQ(133, midi.received[0].stamp.mSampleTime);
    EXPECT_NE(0u, midi.received[0].stamp.mFlags & kAudioTimeStampSampleTimeValid);
    ASSERT_EQ(2u, midi.received[0].packets.size());
    EXPECT_EQ((std::vector<Byte>{0x90, 60, 100}), midi.received[0].packets[0]);
    // The system exclusive message arrives whole, with its start and end bytes, and not cut into
    // three-byte pieces.
    EXPECT_EQ(6u, midi.received[0].packets[1].size());
    ASSERT_EQ(1u, Control().hostAnswers.size());
    EXPECT_EQ(3.5, Control().hostAnswers[0].beat);
    EXPECT_EQ(90, Control().hostAnswers[0].tempo);
    // Missing callbacks are reported as such, not called.
    EXPECT_NE(noErr, Control().hostAnswers[0].transportResult);

    // Sent outside a render, so it reaches the same callback as a second entry of its own.
    EXPECT_EQ(noErr, Control().emitMIDI(unit, {{7, {0xB0, 1, 2}}}, nullptr));
    ASSERT_EQ(2u, midi.received.size());
    EXPECT_EQ((std::vector<Byte>{0xB0, 1, 2}), midi.received[1].packets[0]);
    AudioUnitUninitialize(unit);
}

TEST_F(TestAUModule, LogsTheCallsItReceives)
{
    {
        // The inner scope ends the unit's life before the log is read, so that its destruction can
        // be checked too. The log belongs to the control and outlives the unit.
        CScopedAudioUnit unit(NewUnit());
        MusicDeviceMIDIEvent(unit, 0x90, 64, 127, 17);
        const UInt8 sysex[] = {0xF0, 0x7E, 0x01, 0xF7};
        MusicDeviceSysEx(unit, sysex, 4);
        AudioUnitSetParameter(unit, MvTestAU::kGainLId, kAudioUnitScope_Global, 0, 1.5f, 0);
    }
    const auto midi = Control().Calls(MvTestAU::Call::MIDIEvent);
    ASSERT_EQ(1u, midi.size());
    // The log keeps the frame offset of a MIDI event in number, where a parameter call keeps its
    // value, as 1.5 below.
    EXPECT_EQ(17, midi[0].number);
    EXPECT_EQ(64, midi[0].bytes[1]);
    const auto sysex = Control().Calls(MvTestAU::Call::SysEx);
    ASSERT_EQ(1u, sysex.size());
    EXPECT_EQ(4u, sysex[0].length);
    EXPECT_EQ(0xF7, sysex[0].bytes[3]);
    const auto set = Control().Calls(MvTestAU::Call::SetParameter);
    ASSERT_EQ(1u, set.size());
    EXPECT_EQ(1.5, set[0].number);
    EXPECT_EQ(1u, Control().Calls(MvTestAU::Call::Destroy).size());
    // Together with the single Destroy entry this shows that the holder released the unit once and
    // that nothing else kept an instance.
    EXPECT_EQ(0, Control().liveInstances);
}

} // namespace
} // namespace Morvane::Tests
