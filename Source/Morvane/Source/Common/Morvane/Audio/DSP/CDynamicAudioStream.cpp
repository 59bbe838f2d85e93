#include "Morvane/Audio/DSP/CDynamicAudioStream.h"

#include <cstring>

namespace Morvane::Audio::DSP
{

CDynamicAudioStream::CDynamicAudioStream() : m_Samples(), m_Silent(false) {}

CDynamicAudioStream::CDynamicAudioStream(const CDynamicAudioStream& other)
    : m_Samples(other.m_Samples), m_Silent(other.m_Silent)
{
}

CDynamicAudioStream& CDynamicAudioStream::operator=(const CDynamicAudioStream& other)
{
    if (&other != this)
    {
        m_Samples = other.m_Samples;
        m_Silent = other.m_Silent;
    }
    return *this;
}

CDynamicAudioStream::~CDynamicAudioStream() = default;

const float* CDynamicAudioStream::GetSamples() const
{
    return m_Samples.GetItems();
}

float* CDynamicAudioStream::GetSamplesForWrite()
{
    m_Silent = false;
    return m_Samples.GetItems();
}

int32_t CDynamicAudioStream::GetSamplesCount() const
{
    return m_Samples.GetCount();
}

int32_t CDynamicAudioStream::GetIncrement() const
{
    return 1;
}

bool CDynamicAudioStream::IsSilent() const
{
    return m_Silent;
}

void CDynamicAudioStream::SetSilent(bool silent)
{
    if (silent == m_Silent)
    {
        return;
    }
    m_Silent = silent;
    ZeroSamples();
}

void CDynamicAudioStream::SetCount(int32_t count, bool shrink)
{
    const int32_t oldCount = m_Samples.GetCount();
    if (count < 0)
    {
        count = 0;
    }
    if (count > oldCount)
    {
        SetSilent(false);
    }
    m_Samples.Resize(count, shrink);
    // Samples added by growing are zeroed: a filter or a cross-fade may read them
    // before anything writes them.
    if (count > oldCount)
    {
        std::memset(m_Samples.GetItems() + oldCount, 0,
                    sizeof(float) * static_cast<size_t>(count - oldCount));
    }
}

void CDynamicAudioStream::ZeroSamples()
{
    const int32_t count = m_Samples.GetCount();
    if (count > 0)
    {
        std::memset(m_Samples.GetItems(), 0, sizeof(float) * static_cast<size_t>(count));
    }
}

int32_t CDynamicAudioStream::GetCapacity() const
{
    return m_Samples.GetCapacity();
}

} // namespace Morvane::Audio::DSP
