#pragma once

// Builders of audio data for the audio-data and audio-file tests: channels in separate owned
// buffers or interleaved in one buffer owned by channel 0, and a read of every channel back.

#include "Morvane/Audio/DSP/CAudioData.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace Morvane::Tests
{

// One owned contiguous buffer per channel; every channel must have the same length.
inline std::unique_ptr<Audio::DSP::CAudioData>
MakeSeparateData(const std::vector<std::vector<float>>& channels, double sampleRate)
{
    auto data = std::make_unique<Audio::DSP::CAudioData>();
    data->m_SampleRate = sampleRate;
    data->m_SamplesCount = channels.empty() ? 0 : static_cast<int64_t>(channels[0].size());
    data->m_Channels.SetCount(static_cast<int>(channels.size()));
    for (size_t k = 0; k < channels.size(); ++k)
    {
        const auto count = static_cast<int32_t>(channels[k].size());
        auto* buffer = new float[channels[k].size()];
        data->SetChannel(static_cast<int>(k), buffer, count, 0, 1, true);
        std::copy(channels[k].begin(), channels[k].end(), buffer);
    }
    return data;
}

// One buffer of frames × channels floats, owned by channel 0 and viewed by the others.
inline std::unique_ptr<Audio::DSP::CAudioData>
MakeInterleavedData(const std::vector<std::vector<float>>& channels, double sampleRate)
{
    auto data = std::make_unique<Audio::DSP::CAudioData>();
    const auto count = static_cast<int32_t>(channels.size());
    const auto frames = static_cast<int32_t>(channels[0].size());
    data->m_SampleRate = sampleRate;
    data->m_SamplesCount = frames;
    data->m_Channels.SetCount(count);
    auto* buffer = new float[static_cast<size_t>(count) * static_cast<size_t>(frames)];
    for (int32_t k = 0; k < count; ++k)
    {
        data->SetChannel(k, buffer, frames, k, count, k == 0);
        for (int32_t i = 0; i < frames; ++i)
        {
            buffer[i * count + k] = channels[static_cast<size_t>(k)][static_cast<size_t>(i)];
        }
    }
    return data;
}

// Channel k's samples as a vector, stepping by its increment.
inline std::vector<float> ChannelSamples(const Audio::DSP::IAudioData& data, int channel)
{
    const Audio::DSP::IAudioStream& stream = data.GetStreams().GetItem(channel);
    std::vector<float> samples;
    const float* first = stream.GetSamples();
    for (int32_t i = 0; first != nullptr && i < stream.GetSamplesCount(); ++i)
    {
        samples.push_back(first[static_cast<int64_t>(i) * stream.GetIncrement()]);
    }
    return samples;
}

inline std::vector<std::vector<float>> AllChannelSamples(const Audio::DSP::IAudioData& data)
{
    std::vector<std::vector<float>> channels;
    for (int k = 0; k < data.GetStreams().GetCount(); ++k)
    {
        channels.push_back(ChannelSamples(data, k));
    }
    return channels;
}

} // namespace Morvane::Tests
