/*
 * Manages the storage of a power-of-two ring whose mask is size minus one. Construction, Reserve
 * and Allocate size it through AllocateStorage, which leaves the floats uninitialised and the
 * position untouched, so each caller settles both. ClearNext then moves the position around the
 * ring.
 */
#include "Morvane/Audio/DSP/CCircularAudioBuffer.h"

#include <cstring>

namespace Morvane::Audio::DSP::Algorithm
{

namespace
{

// The smallest power of two that is at least n and at least 2; 0 when n <= 0 or the
// size would not fit a signed 32-bit count.
int32_t RoundedSize(int32_t n)
{
    constexpr int32_t largest = int32_t{1} << 30;
    if (n <= 0 || n > largest)
    {
        return 0;
    }
    // Doubling from 2 takes n = 5 through 2 and 4 to 8; the bound above keeps the shift from
    // overflowing.
    int32_t size = 2;
    while (size < n)
    {
        size <<= 1;
    }
    return size;
}

} // namespace

CCircularAudioBuffer::CCircularAudioBuffer(int32_t n) : m_Samples(), m_Size(0), m_Mask(0), m_Position(0)
{
    if (AllocateStorage(n))
    {
        Clear();
    }
}

CCircularAudioBuffer::CCircularAudioBuffer(const CCircularAudioBuffer& other)
    : m_Samples(), m_Size(other.m_Size), m_Mask(other.m_Mask), m_Position(other.m_Position)
{
    if (other.m_Samples != nullptr && m_Size > 0)
    {
        m_Samples = std::make_unique_for_overwrite<float[]>(static_cast<size_t>(m_Size));
        std::memcpy(m_Samples.get(), other.m_Samples.get(), sizeof(float) * static_cast<size_t>(m_Size));
    }
}

CCircularAudioBuffer::~CCircularAudioBuffer() = default;

bool CCircularAudioBuffer::AllocateStorage(int32_t n)
{
    const int32_t size = RoundedSize(n);
    m_Samples.reset();
    m_Size = size;
    m_Mask = size > 0 ? size - 1 : 0;
    if (size == 0)
    {
        return false;
    }
    m_Samples = std::make_unique_for_overwrite<float[]>(static_cast<size_t>(size));
    return true;
}

bool CCircularAudioBuffer::Reserve(int32_t n)
{
    if (m_Size >= n)
    {
        return m_Samples == nullptr;
    }
    const int32_t position = m_Position;
    const bool allocated = AllocateStorage(n);
    // The old position stays a valid index because the ring only grows here; without storage only
    // 0 fits the zero mask.
    m_Position = allocated ? position : 0;
    return !allocated;
}

bool CCircularAudioBuffer::Allocate(int32_t n)
{
    m_Position = 0;
    return !AllocateStorage(n);
}

void CCircularAudioBuffer::Clear()
{
    if (m_Samples != nullptr)
    {
        std::memset(m_Samples.get(), 0, sizeof(float) * static_cast<size_t>(m_Size));
    }
}

void CCircularAudioBuffer::ClearNext(int32_t n)
{
    if (m_Samples == nullptr || n <= 0)
    {
        return;
    }
    if (n > m_Size)
    {
        Clear();
        m_Position = 0;
        return;
    }
    // The run is split at the end of the storage. With size 8, position 6 and n = 5, two floats
    // are zeroed at 6 and 7, three at 0 to 2, and the position becomes 11 & 7 = 3. When n equals
    // the size, the position ends where it began.
    const int32_t first = m_Size - m_Position < n ? m_Size - m_Position : n;
    std::memset(m_Samples.get() + m_Position, 0, sizeof(float) * static_cast<size_t>(first));
    std::memset(m_Samples.get(), 0, sizeof(float) * static_cast<size_t>(n - first));
    m_Position = (m_Position + n) & m_Mask;
}

} // namespace Morvane::Audio::DSP::Algorithm
