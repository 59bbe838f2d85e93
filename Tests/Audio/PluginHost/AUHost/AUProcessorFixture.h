#pragma once

// The Audio Unit processor's tests: a processor made over a new instance of the test module's units
// after the test set their answers, and blocks of host streams.

#include "Audio/PluginHost/AUHost/TestAUHost.h"
#include "Morvane/Audio/DSP/CAudioStream.h"
#include "Morvane/Audio/MIDI/CBufferMIDITarget.h"
#include "Morvane/Audio/MIDI/CMIDIEvent.h"
#include "Morvane/Audio/PluginHost/AUHost/CAUAudioProcessor.h"
#include "Support/ManualTimerProvider.h"
#include "Support/SettableTransport.h"
#include "Support/TestAudioStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace Morvane::Tests::AUProcessor
{

using Audio::AUHost::CAUAudioProcessor;
using Audio::DSP::CAudioStream;
using Audio::DSP::CProcessContext;
using Audio::DSP::CProcessSetup;
using Audio::MIDI::CBufferMIDITarget;
using Audio::MIDI::CMIDIEvent;

using CTestTransport = CSettableTransport;

// A MIDI target that counts the lists it is handed.
class CCountingMIDITarget : public CBufferMIDITarget
{
public:
    using CBufferMIDITarget::CBufferMIDITarget;
    bool ReceiveEvents(const Containers::IConstVector<Audio::MIDI::IConstMIDIEvent>& events) override
    {
        ++m_Lists;
        return CBufferMIDITarget::ReceiveEvents(events);
    }
    int m_Lists = 0;
};

inline CMIDIEvent Event(double time, std::initializer_list<unsigned char> bytes, int length)
{
    CMIDIEvent event;
    int index = 0;
    for (unsigned char byte : bytes)
    {
        event.GetData()[index++] = byte;
    }
    event.SetLength(length);
    event.SetTime(time);
    return event;
}

class CStreams : public Containers::IVector<Audio::DSP::IAudioStream>
{
public:
    int GetCount() const override { return static_cast<int>(m_Streams.size()); }
    const Audio::DSP::IAudioStream& GetItem(int index) const override { return *m_Streams[static_cast<size_t>(index)]; }
    Audio::DSP::IAudioStream& GetItem(int index) override { return *m_Streams[static_cast<size_t>(index)]; }
    std::vector<std::unique_ptr<CAudioStream>> m_Streams;
};

// Channels of one block: buffers, streams over them (increment 1 unless asked) and the block record.
// Outputs start at -7, a value no render writes.
class CBlock
{
public:
    static constexpr float kUnwritten = -7.0f;

    CBlock(int inputs, int outputs, std::int32_t frames, std::int32_t increment = 1)
        : m_Frames(frames), m_Increment(increment)
    {
        for (int c = 0; c < inputs; ++c)
        {
            m_InputBuffers.push_back(std::make_unique<CTestBuffer>(frames * increment, 0.0f));
            m_Inputs.m_Streams.push_back(
                std::make_unique<CAudioStream>(m_InputBuffers.back()->Stream(frames, 0, increment)));
        }
        for (int c = 0; c < outputs; ++c)
        {
            m_OutputBuffers.push_back(std::make_unique<CTestBuffer>(frames * increment, kUnwritten));
            m_Outputs.m_Streams.push_back(
                std::make_unique<CAudioStream>(m_OutputBuffers.back()->Stream(frames, 0, increment)));
        }
        context.inputs = inputs > 0 ? &m_Inputs : nullptr;
        context.outputs = &m_Outputs;
        context.samplesCount = frames;
    }
    void SetInput(int c, std::int32_t n, float value) { (*m_InputBuffers[c])[n * m_Increment] = value; }
    // Input c counts up from start, one per sample.
    void FillInput(int c, float start)
    {
        for (std::int32_t n = 0; n < m_Frames; ++n)
        {
            SetInput(c, n, start + static_cast<float>(n));
        }
    }
    float Output(int c, std::int32_t n) const
    {
        return m_OutputBuffers[c]->Values()[static_cast<size_t>(n * m_Increment)];
    }
    std::vector<float> Outputs(int c) const
    {
        std::vector<float> values;
        for (std::int32_t n = 0; n < m_Frames; ++n)
        {
            values.push_back(Output(c, n));
        }
        return values;
    }
    // The floats between an interleaved stream's samples.
    float Between(int c, std::int32_t n) const
    {
        return m_OutputBuffers[c]->Values()[static_cast<size_t>(n * m_Increment + 1)];
    }
    void ScrubOutputs()
    {
        for (auto& buffer : m_OutputBuffers)
        {
            std::fill(buffer->Data(), buffer->Data() + buffer->Size(), kUnwritten);
        }
    }

    CProcessContext context;

private:
    std::int32_t m_Frames;
    std::int32_t m_Increment;
    std::vector<std::unique_ptr<CTestBuffer>> m_InputBuffers;
    std::vector<std::unique_ptr<CTestBuffer>> m_OutputBuffers;
    CStreams m_Inputs;
    CStreams m_Outputs;
};

// The expected output of the delay unit: gain times the ramp from start, delayed by latency samples
// (zeros before), over frames samples from sample first of the run on.
inline std::vector<float> DelayedRamp(float gain, float start, std::int32_t latency, std::int32_t first,
                                      std::int32_t frames)
{
    std::vector<float> values;
    for (std::int32_t n = first; n < first + frames; ++n)
    {
        values.push_back(n < latency ? 0.0f : gain * (start + static_cast<float>(n - latency)));
    }
    return values;
}

class AUProcessorTest : public TestAUFixture
{
protected:
    void TearDown() override
    {
        m_Processor.reset();
        TestAUFixture::TearDown();
    }

    MvTestAU::Unit& Delay() { return Control().delay; }

    // A processor over a new delay unit (or the unit of that description), made after the test set
    // the units' answers; the units' log starts empty.
    CAUAudioProcessor& Make(const MvPlatform::AudioComponentDescription& description = MvTestAU::kDelayDescription)
    {
        m_Processor.reset();
        m_Unit = NewUnit(description);
        EXPECT_NE(m_Unit, nullptr);
        m_Processor = std::make_unique<CAUAudioProcessor>(m_Unit, &m_Timers);
        Control().ClearLog();
        return *m_Processor;
    }
    // Also initialised at 48 kHz with that block size and configuration.
    CAUAudioProcessor& Init(std::int32_t blockSize, std::int32_t configuration = -1)
    {
        Make();
        m_Processor->Init(48000.0, CProcessSetup{.maxBlockSize = blockSize, .ioConfigurationIndex = configuration});
        Control().ClearLog();
        return *m_Processor;
    }

    std::vector<MvTestAU::CallRecord> Calls(MvTestAU::Call call) { return Control().Calls(call); }
    // The frames of every render, in order.
    std::vector<double> RenderFrames()
    {
        std::vector<double> frames;
        for (const MvTestAU::CallRecord& record : Calls(MvTestAU::Call::Render))
        {
            frames.push_back(record.number);
        }
        return frames;
    }
    std::vector<double> RenderTimes()
    {
        std::vector<double> times;
        for (const MvTestAU::CallRecord& record : Calls(MvTestAU::Call::Render))
        {
            times.push_back(record.sampleTime);
        }
        return times;
    }
    template <typename T>
    T ReadProperty(MvPlatform::AudioUnitPropertyID property, MvPlatform::AudioUnitScope scope,
                   MvPlatform::AudioUnitElement element)
    {
        T value{};
        MvPlatform::UInt32 size = sizeof(value);
        EXPECT_EQ(MvPlatform::AudioUnitGetProperty(m_Unit, property, scope, element, &value, &size), MvPlatform::noErr);
        return value;
    }

    MvPlatform::AudioUnit m_Unit = nullptr;
    // Carries the delay lines' timer, ticked by hand.
    CManualTimerProvider m_Timers;
    std::unique_ptr<CAUAudioProcessor> m_Processor;
};

} // namespace Morvane::Tests::AUProcessor
