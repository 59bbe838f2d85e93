#pragma once

#include "Morvane/Audio/DSP/CAudioStream.h"
#include "Morvane/Audio/DSP/CProcessContext.h"
#include "Morvane/Audio/DSP/IAudioStream.h"
#include "Morvane/Containers/IVector.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

// Test doubles for code that takes audio streams: a stream vector over streams of
// any class, a float buffer that hands out streams over itself, and a stereo block over such buffers.
namespace Morvane::Tests
{

// A vector of streams the test keeps elsewhere (not owned).
class CTestStreamVector : public Containers::IVector<Audio::DSP::IAudioStream>
{
public:
    CTestStreamVector(std::initializer_list<Audio::DSP::IAudioStream*> streams) : m_Streams(streams) {}

    int GetCount() const override { return static_cast<int>(m_Streams.size()); }
    const Audio::DSP::IAudioStream& GetItem(int index) const override { return *m_Streams[index]; }
    Audio::DSP::IAudioStream& GetItem(int index) override { return *m_Streams[index]; }

private:
    std::vector<Audio::DSP::IAudioStream*> m_Streams;
};

// A float buffer with streams over it; the buffer outlives the streams it hands out.
class CTestBuffer
{
public:
    CTestBuffer(std::initializer_list<float> values) : m_Values(values) {}
    explicit CTestBuffer(int32_t size, float value = 0.0f) : m_Values(static_cast<size_t>(size), value) {}

    float* Data() { return m_Values.data(); }
    float& operator[](int32_t index) { return m_Values[static_cast<size_t>(index)]; }
    const std::vector<float>& Values() const { return m_Values; }
    int32_t Size() const { return static_cast<int32_t>(m_Values.size()); }

    // A stream over the buffer, not owning it; the whole buffer by default.
    Audio::DSP::CAudioStream Stream(int32_t samplesCount = -1, int32_t offset = 0, int32_t increment = 1)
    {
        return Audio::DSP::CAudioStream(Data(), samplesCount < 0 ? Size() : samplesCount, offset, increment,
                                        false);
    }

private:
    std::vector<float> m_Values;
};

// A block of two input and two output buffers of one length, with the streams and the process context
// over them; the inputs hold one value at first, the outputs 0.
class CStereoTestBlock
{
public:
    explicit CStereoTestBlock(int32_t frames, float input = 0.0f)
        : in{CTestBuffer(frames, input), CTestBuffer(frames, input)},
          out{CTestBuffer(frames), CTestBuffer(frames)},
          m_Streams{in[0].Stream(), in[1].Stream(), out[0].Stream(), out[1].Stream()},
          m_Inputs{&m_Streams[0], &m_Streams[1]}, m_Outputs{&m_Streams[2], &m_Streams[3]}
    {
        context.inputs = &m_Inputs;
        context.outputs = &m_Outputs;
        context.samplesCount = frames;
    }
    CStereoTestBlock(const CStereoTestBlock&) = delete;
    CStereoTestBlock& operator=(const CStereoTestBlock&) = delete;

    CTestBuffer in[2];
    CTestBuffer out[2];
    Audio::DSP::CProcessContext context;

private:
    Audio::DSP::CAudioStream m_Streams[4];
    CTestStreamVector m_Inputs;
    CTestStreamVector m_Outputs;
};

} // namespace Morvane::Tests
