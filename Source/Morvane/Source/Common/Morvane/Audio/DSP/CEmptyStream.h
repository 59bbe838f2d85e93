#pragma once

#include "Morvane/Audio/DSP/IAudioStream.h"
#include "Morvane/Containers/IVector.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

// A silent stream of any length that costs nothing: one zero sample with increment 0.
// Filters get it as input when a block has no input signal; the processor I/O map
// lets unrouted outputs write into it. Its owners set m_SamplesCount directly.
class CEmptyStream : public virtual IAudioStream
{
public:
    explicit CEmptyStream(int32_t samplesCount = 0) : m_Value(0.0f), m_SamplesCount(samplesCount) {}

    const float* GetSamples() const override { return &m_Value; }
    float* GetSamplesForWrite() override { return &m_Value; }
    int32_t GetSamplesCount() const override { return m_SamplesCount; }
    int32_t GetIncrement() const override { return 0; }
    // Silent while the one sample is neither below nor above 0 (0 or NaN): a writer
    // that put a signal into it makes it sound.
    bool IsSilent() const override { return !(m_Value < 0.0f || m_Value > 0.0f); }
    void SetSilent(bool silent) override
    {
        if (silent)
        {
            m_Value = 0.0f;
        }
    }

    float m_Value;
    int32_t m_SamplesCount;
};

// Any number of silent input streams, all of them one embedded CEmptyStream. It lives
// on the caller's stack for one block and frees nothing.
class CEmptyStreams : public Containers::IVector<IAudioStream>
{
public:
    CEmptyStreams(int32_t count, int32_t samplesCount) : m_Count(count), m_Stream(samplesCount) {}

    int GetCount() const override { return m_Count; }
    // Every index answers the embedded stream.
    const IAudioStream& GetItem(int /*index*/) const override { return m_Stream; }
    IAudioStream& GetItem(int /*index*/) override { return m_Stream; }

    void SetSamplesCount(int32_t samplesCount) { m_Stream.m_SamplesCount = samplesCount; }

private:
    int32_t m_Count;
    CEmptyStream m_Stream;
};

} // namespace Morvane::Audio::DSP
