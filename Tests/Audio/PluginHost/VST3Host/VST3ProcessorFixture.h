/*
 * Drives one VST 3 processor block by block over a live instance of the test module. A test sets
 * up the module's control record, calls Build, then Init, then Process with channels, MIDI and
 * transport that it owns itself. A block carries plain pointers to those objects, so they have to
 * outlive the Process call. Afterwards the test reads the control record and the output buffers.
 */
#pragma once

// The fixture of the VST 3 processor tests: the test module's instances under a CVST3AudioProcessor
// whose idle timer the test ticks by hand, host streams, a test transport and MIDI input.

#include "Audio/PluginHost/VST3Host/TestVST3Host.h"
#include "Morvane/Audio/DSP/CAudioStream.h"
#include "Morvane/Audio/DSP/ITransportInfo.h"
#include "Morvane/Audio/MIDI/CMIDIEvent.h"
#include "Morvane/Audio/MIDI/MIDIEventAccessors.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3AudioProcessor.h"
#include "Support/ManualTimerProvider.h"
#include "Support/TestAudioStreams.h"

#include <memory>
#include <vector>

namespace Morvane::Tests
{

// The answers fit together at 48000 Hz: sample 48000 is 1.0 second, which at 120 beats per minute
// is quarter note 2.0, inside the first 3/4 bar that starts at 0. Change one and the others need
// to follow.
class CTestTransport final : public Audio::DSP::ITransportInfo
{
public:
    double GetTempo() override { return 120.0; }
    int32_t GetTimeSigNumerator() override { return 3; }
    int32_t GetTimeSigDenominator() override { return 4; }
    bool IsPlaying() override { return true; }
    bool IsLooping() override { return true; }
    bool IsRecording() override { return true; }
    int64_t GetSamplePosition() override { return 48000; }
    double GetTimeInSeconds() override { return 1.0; }
    double GetPPQPosition() override { return m_PPQPosition; }
    double GetBarStartPosition() override { return 0.0; }
    double GetLoopStart() override { return 4.0; }
    double GetLoopEnd() override { return 8.0; }
    int32_t GetSMPTEFrameRate() override { return 0; }
    double GetSMPTEOffset() override { return 0.0; }

    // Writable so that a test can move the musical position between blocks; the sample position
    // and the seconds stay where they are.
    double m_PPQPosition = 2.0;
};

class CTestMIDIInput final : public Containers::IConstVector<Audio::MIDI::IConstMIDIEvent>
{
public:
    int GetCount() const override { return static_cast<int>(m_Events.size()); }
    // The index is not checked, so callers stay below GetCount.
    const Audio::MIDI::IConstMIDIEvent& GetItem(int index) const override { return m_Events[size_t(index)]; }

    // A three-byte message of that type on channel 1 to 16 at time (samples).
    Audio::MIDI::CMIDIEvent& Add(int32_t type, int32_t channel, double time)
    {
        // Growing the vector can move the events, so a reference returned by an earlier Add is
        // good only until the next one. Finish each event before adding another.
        m_Events.emplace_back();
        Audio::MIDI::CMIDIEvent& event = m_Events.back();
        Audio::MIDI::SetMIDIEventType(event, type);
        Audio::MIDI::SetMIDIEventChannel(event, channel);
        event.SetTime(time);
        return event;
    }

private:
    std::vector<Audio::MIDI::CMIDIEvent> m_Events;
};

// n host channels of size samples each, contiguous, and the stream list over them.
class CHostChannels
{
public:
    CHostChannels(int channels, int32_t samples, float value = 0.0f)
    {
        for (int c = 0; c < channels; ++c)
        {
            m_Buffers.emplace_back(samples, value);
        }
        for (int c = 0; c < channels; ++c)
        {
            m_Streams.push_back(m_Buffers[size_t(c)].Stream());
        }
        // The pointers are taken in a loop of their own, once m_Streams has its final size; taken
        // while it was still growing, they would dangle after a reallocation.
        for (auto& stream : m_Streams)
        {
            m_Vector.Add(&stream);
        }
    }
    CTestBuffer& Buffer(int channel) { return m_Buffers[size_t(channel)]; }
    Containers::IVector<Audio::DSP::IAudioStream>* Streams() { return &m_Vector; }

private:
    class CVector : public Containers::IVector<Audio::DSP::IAudioStream>
    {
    public:
        void Add(Audio::DSP::IAudioStream* stream) { m_Streams.push_back(stream); }
        int GetCount() const override { return static_cast<int>(m_Streams.size()); }
        const Audio::DSP::IAudioStream& GetItem(int index) const override { return *m_Streams[size_t(index)]; }
        Audio::DSP::IAudioStream& GetItem(int index) override { return *m_Streams[size_t(index)]; }

    private:
        // Borrowed pointers into the m_Streams of the enclosing object, which owns the streams.
        std::vector<Audio::DSP::IAudioStream*> m_Streams;
    };
    std::vector<CTestBuffer> m_Buffers;
    std::vector<Audio::DSP::CAudioStream> m_Streams;
    CVector m_Vector;
};

class VST3AudioProcessorTest : public testing::Test
{
protected:
    MvTestVST3::Control& Control() { return m_Plugin.Control(); }

    // Settings that the module reads while its instances are created must be in the control record
    // before this call.
    Audio::VST3Host::CVST3AudioProcessor& Build()
    {
        m_Plugin.Create();
        m_Processor = std::make_unique<Audio::VST3Host::CVST3AudioProcessor>(
            m_Plugin.Processor(), m_Plugin.Component(), m_Plugin.Controller(), &m_Timers);
        // Drops what creation and construction recorded, so that a test sees the calls it causes
        // itself.
        Control().log.clear();
        Control().processes.clear();
        return *m_Processor;
    }

    // Needs Build first, since m_Processor is null until then.
    void Init(int32_t blockSize, int32_t configuration = -1, double sampleRate = 48000.0)
    {
        Audio::DSP::CProcessSetup setup;
        setup.maxBlockSize = blockSize;
        setup.ioConfigurationIndex = configuration;
        m_Processor->Init(sampleRate, setup);
    }

    void Process(CHostChannels* inputs, CHostChannels* outputs, int32_t samples,
                 const CTestMIDIInput* midi = nullptr, Audio::MIDI::IMIDITarget* midiOutput = nullptr,
                 Audio::DSP::ITransportInfo* transport = nullptr)
    {
        Audio::DSP::CProcessContext block;
        // A null argument becomes a null list, which is a different case from a list with no
        // channels.
        block.inputs = inputs ? inputs->Streams() : nullptr;
        block.outputs = outputs ? outputs->Streams() : nullptr;
        // The count is independent of the buffers' length, so a test may process less than they
        // hold, but never more.
        block.samplesCount = samples;
        block.midiInput = midi;
        block.midiOutput = midiOutput;
        block.transportInfo = transport;
        m_Processor->Process(block);
    }

    // Null while no timer is registered, otherwise the first in the provider's list.
    Core::ICommand* IdleTimer() const { return m_Timers.GetTimers().empty() ? nullptr : m_Timers.GetTimers()[0].m_Command; }

    void TearDown() override
    {
        // The processor was given the instances' interfaces, so it goes before the plug-in
        // releases them.
        m_Processor.reset();
        m_Plugin.Release();
    }

    CTestVST3Plugin m_Plugin;
    CManualTimerProvider m_Timers;
    std::unique_ptr<Audio::VST3Host::CVST3AudioProcessor> m_Processor;
};

} // namespace Morvane::Tests
