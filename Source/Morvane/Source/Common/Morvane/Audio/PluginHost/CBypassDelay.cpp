#include "Morvane/Audio/PluginHost/CBypassDelay.h"

#include "Morvane/Audio/DSP/AudioStreamUtils.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

namespace Morvane::Audio::PluginHost
{

namespace
{

// One sample through a ring with delay d (1 to the ring's size): the slot d - 1 places behind the next
// write is read before it is written, so a delay equal to the size reads the slot about to be
// overwritten, and input and output may share one buffer.
inline float Step(Core::TCircularBuffer<float>& line, unsigned delay, float input)
{
    float* data = line.GetData();
    const unsigned mask = line.GetMask();
    const unsigned write = line.GetWriteIndex();
    const float output = data[(write + 1u - delay) & mask];
    const unsigned next = (write + 1u) & mask;
    data[next] = input;
    line.SetWriteIndex(next);
    return output;
}

// Writes the samples into the ring as one step each would, but only the last ring's worth of them (the
// earlier ones would be overwritten), and a contiguous stream as at most two copies.
void FeedLine(Core::TCircularBuffer<float>& line, const float* samples, std::int32_t increment, std::int32_t count)
{
    if (count <= 0)
    {
        return;
    }
    float* data = line.GetData();
    const unsigned mask = line.GetMask();
    const unsigned size = mask + 1u;
    unsigned write = line.GetWriteIndex();
    unsigned taken = static_cast<unsigned>(count);
    if (taken > size)
    {
        samples += static_cast<std::ptrdiff_t>(taken - size) * increment;
        write = (write + (taken - size)) & mask;
        taken = size;
    }
    if (increment == 1 && taken == size)
    {
        // The whole ring is rewritten, and every read counts back from the write index: laid out from
        // slot 0 instead of after the old write index, it holds the same samples at the same distances
        // in one copy (a block longer than the delay, the usual case, always comes here).
        std::memcpy(data, samples, size * sizeof(float));
        line.SetWriteIndex(mask);
        return;
    }
    if (increment == 1)
    {
        const unsigned start = (write + 1u) & mask;
        const unsigned first = std::min(taken, size - start);
        std::memcpy(data + start, samples, first * sizeof(float));
        std::memcpy(data, samples + first, (taken - first) * sizeof(float));
        line.SetWriteIndex(write + taken);
        return;
    }
    for (unsigned k = 0; k < taken; ++k)
    {
        write = (write + 1u) & mask;
        data[write] = samples[static_cast<std::ptrdiff_t>(k) * increment];
    }
    line.SetWriteIndex(write);
}

std::int32_t Smallest(std::int32_t a, std::int32_t b, std::int32_t c)
{
    return std::min(a, std::min(b, c));
}

} // namespace

CBypassDelay::CBypassDelay(std::int32_t channels)
{
    Resize(std::max(channels, 0));
}

CBypassDelay::~CBypassDelay()
{
    ForgetGrowth();
}

void CBypassDelay::ForgetGrowth()
{
    delete m_Made.exchange(nullptr, std::memory_order_acquire);
    delete m_GivenBack.exchange(nullptr, std::memory_order_acquire);
    m_Requested.store(0, std::memory_order_relaxed);
}

void CBypassDelay::RequestLongerLines()
{
    std::int32_t longest = 0;
    for (std::int32_t i = 0; i < m_Lines.GetCount(); ++i)
    {
        if (static_cast<unsigned>(m_Delays[i]) > m_Lines[i].GetSize())
        {
            longest = std::max(longest, m_Delays[i]);
        }
    }
    if (longest > 0)
    {
        m_Requested.store(std::min(longest, kMaxDelay), std::memory_order_relaxed);
    }
}

bool CBypassDelay::MakeRequestedLines()
{
    const std::lock_guard<std::mutex> guard(m_GrowthLock);
    delete m_GivenBack.exchange(nullptr, std::memory_order_acquire);
    // One set at a time: a request that comes while a set waits is served after the set was taken, since
    // taking it asks again when a delay still exceeds its ring.
    if (m_Made.load(std::memory_order_acquire) != nullptr)
    {
        return false;
    }
    const std::int32_t size = m_Requested.exchange(0, std::memory_order_relaxed);
    if (size <= 0)
    {
        return false;
    }
    auto made = std::make_unique<CLineSet>();
    made->lines.SetCount(m_Lines.GetCount());
    for (std::int32_t i = 0; i < made->lines.GetCount(); ++i)
    {
        made->lines[i].SetSize(static_cast<unsigned>(size));
    }
    m_Made.store(made.release(), std::memory_order_release);
    return true;
}

void CBypassDelay::TakeMadeLinesNow()
{
    // The rings given back last time must be freed before others can be given back.
    if (m_GivenBack.load(std::memory_order_acquire) != nullptr)
    {
        return;
    }
    CLineSet* made = m_Made.exchange(nullptr, std::memory_order_acquire);
    if (made == nullptr)
    {
        return;
    }
    const std::int32_t channels = std::min(made->lines.GetCount(), m_Lines.GetCount());
    for (std::int32_t i = 0; i < channels; ++i)
    {
        Line& old = m_Lines[i];
        Line& grown = made->lines[i];
        if (grown.GetSize() <= old.GetSize())
        {
            continue;
        }
        // The old ring's samples, oldest first, go to the start of the longer ring, so every sample keeps
        // its distance from the write index; the longer delays read the zeros before them.
        const float* data = old.GetData();
        const unsigned size = old.GetSize();
        const unsigned oldest = (old.GetWriteIndex() + 1u) & old.GetMask();
        std::memcpy(grown.GetData(), data + oldest, (size - oldest) * sizeof(float));
        std::memcpy(grown.GetData() + (size - oldest), data, oldest * sizeof(float));
        grown.SetWriteIndex(size - 1u);
        old.Swap(grown);
    }
    m_GivenBack.store(made, std::memory_order_release);
    RequestLongerLines();
}

void CBypassDelay::Resize(std::int32_t channels)
{
    // Growing an array copies the existing rings: this runs off the audio thread only.
    const std::int32_t old = m_Delays.GetCount();
    m_Lines.SetCount(channels);
    m_Delays.SetCount(channels);
    for (std::int32_t i = old; i < channels; ++i)
    {
        m_Delays[i] = 0;
    }
}

void CBypassDelay::SetUp(std::int32_t latency, std::int32_t channels)
{
    const std::lock_guard<std::mutex> guard(m_GrowthLock);
    ForgetGrowth();
    if (channels >= 0)
    {
        Resize(channels);
    }
    m_SetUpLatency = std::clamp(latency, 0, kMaxDelay);
    for (std::int32_t i = 0; i < m_Lines.GetCount(); ++i)
    {
        m_Lines[i].SetSize(static_cast<unsigned>(m_SetUpLatency));
        m_Lines[i].Clear();
    }
}

void CBypassDelay::SetLatency(std::int32_t latency)
{
    TakeMadeLines();
    const std::int32_t delay = std::max(latency, 0);
    for (std::int32_t i = 0; i < m_Delays.GetCount(); ++i)
    {
        m_Delays[i] = delay;
    }
    RequestLongerLines();
}

void CBypassDelay::SetChannelLatency(std::int32_t channel, std::int32_t latency)
{
    if (channel >= 0 && channel < m_Delays.GetCount())
    {
        m_Delays[channel] = std::max(latency, 0);
        RequestLongerLines();
    }
}

void CBypassDelay::ClearLines()
{
    for (std::int32_t i = 0; i < m_Lines.GetCount(); ++i)
    {
        m_Lines[i].Clear();
    }
}

std::int32_t CBypassDelay::GetChannelLatency(std::int32_t channel) const
{
    return channel >= 0 && channel < m_Delays.GetCount() ? m_Delays[channel] : 0;
}

unsigned CBypassDelay::GetLineSize(std::int32_t channel) const
{
    return channel >= 0 && channel < m_Lines.GetCount() ? m_Lines[channel].GetSize() : 0;
}

std::int32_t CBypassDelay::EffectiveDelay(std::int32_t channel) const
{
    return static_cast<std::int32_t>(
        std::min<unsigned>(static_cast<unsigned>(m_Delays[channel]), m_Lines[channel].GetSize()));
}

void CBypassDelay::Feed(const DSP::CProcessContext& block)
{
    if (block.inputs == nullptr || block.outputs == nullptr)
    {
        return;
    }
    TakeMadeLines();
    m_TailCount = 0;
    const std::int32_t channels =
        Smallest(block.inputs->GetCount(), block.outputs->GetCount(), m_Lines.GetCount());
    for (std::int32_t i = 0; i < channels; ++i)
    {
        const DSP::IAudioStream& input = block.inputs->GetItem(i);
        const float* samples = input.GetSamples();
        const std::int32_t increment = input.GetIncrement();
        FeedLine(m_Lines[i], samples, increment, block.samplesCount);
    }
}

void CBypassDelay::FeedChannel(std::int32_t channel, const float* samples, std::int32_t count)
{
    if (channel < 0 || channel >= m_Lines.GetCount() || samples == nullptr)
    {
        return;
    }
    TakeMadeLines();
    m_TailCount = 0;
    FeedLine(m_Lines[channel], samples, 1, count);
}

void CBypassDelay::FeedChannels(const float* const* samples, std::int32_t channels, std::int32_t count)
{
    const std::int32_t fed = std::min(channels, m_Lines.GetCount());
    if (samples == nullptr || fed <= 0)
    {
        return;
    }
    TakeMadeLines();
    m_TailCount = 0;
    for (std::int32_t channel = 0; channel < fed; ++channel)
    {
        if (samples[channel] != nullptr)
        {
            FeedLine(m_Lines[channel], samples[channel], 1, count);
        }
    }
}

void CBypassDelay::Process(const DSP::CProcessContext& block)
{
    if (block.inputs == nullptr)
    {
        ProcessWithoutInput(block);
        return;
    }
    if (block.outputs == nullptr)
    {
        return;
    }
    TakeMadeLines();
    m_TailCount = 0;
    const std::int32_t outputs = block.outputs->GetCount();
    const std::int32_t channels = Smallest(block.inputs->GetCount(), outputs, m_Lines.GetCount());
    for (std::int32_t i = 0; i < channels; ++i)
    {
        const DSP::IAudioStream& input = block.inputs->GetItem(i);
        DSP::IAudioStream& output = block.outputs->GetItem(i);
        const std::int32_t delay = EffectiveDelay(i);
        if (delay < 1)
        {
            m_Lines[i].Clear();
            DSP::CopyAudioStream(input, output, block.samplesCount);
            continue;
        }
        const float* in = input.GetSamples();
        const std::int32_t inStep = input.GetIncrement();
        float* out = output.GetSamplesForWrite();
        const std::int32_t outStep = output.GetIncrement();
        for (std::int32_t k = 0; k < block.samplesCount; ++k)
        {
            // Read before write: the host may hand the same buffer as input and output.
            const float x = in[k * inStep];
            out[k * outStep] = Step(m_Lines[i], static_cast<unsigned>(delay), x);
        }
    }
    for (std::int32_t i = channels; i < std::min(outputs, m_Lines.GetCount()); ++i)
    {
        block.outputs->GetItem(i).SetSilent(true);
    }
}

bool CBypassDelay::ProcessWithoutInput(const DSP::CProcessContext& block)
{
    if (block.outputs == nullptr)
    {
        return false;
    }
    TakeMadeLines();
    bool running = false;
    const std::int32_t channels = std::min(block.outputs->GetCount(), m_Lines.GetCount());
    for (std::int32_t i = 0; i < channels; ++i)
    {
        DSP::IAudioStream& output = block.outputs->GetItem(i);
        const std::int32_t delay = EffectiveDelay(i);
        if (delay <= 0)
        {
            DSP::ClearAudioStream(output, block.samplesCount);
            continue;
        }
        float* out = output.GetSamplesForWrite();
        const std::int32_t step = output.GetIncrement();
        for (std::int32_t k = 0; k < block.samplesCount; ++k)
        {
            out[k * step] = Step(m_Lines[i], static_cast<unsigned>(delay), 0.0f);
        }
        if (m_TailCount < delay)
        {
            running = true;
        }
    }
    if (running)
    {
        // Counting stops once the longest delay is covered, so the counter stays below twice it.
        m_TailCount += std::max(block.samplesCount, 0);
    }
    return running;
}

} // namespace Morvane::Audio::PluginHost
