#pragma once

#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

namespace Morvane::Core
{

// A ring of samples whose size is a power of two, so that positions wrap with a mask: the delay lines of
// a bypassed hosted plug-in keep one per channel. The ring only holds the data and the write index; the
// reading and writing steps are its user's. Resizing allocates, so its users resize off the audio thread.
// No lock: one thread at a time.
template <class T>
class TCircularBuffer
{
    static_assert(std::is_trivially_copyable_v<T>, "the ring copies and clears its items as bytes");

public:
    // One zeroed item, mask 0, write index 0.
    TCircularBuffer() : m_Data(new T[1]()), m_Size(1) {}
    TCircularBuffer(const TCircularBuffer& other)
        : m_Data(new T[other.m_Size]), m_WriteIndex(other.m_WriteIndex), m_Size(other.m_Size)
    {
        std::memcpy(m_Data.get(), other.m_Data.get(), sizeof(T) * m_Size);
    }
    TCircularBuffer& operator=(const TCircularBuffer& other)
    {
        if (&other != this)
        {
            TCircularBuffer copy(other);
            std::swap(m_Data, copy.m_Data);
            std::swap(m_WriteIndex, copy.m_WriteIndex);
            std::swap(m_Size, copy.m_Size);
        }
        return *this;
    }
    ~TCircularBuffer() = default;

    // The power of two that SetSize makes of n: 0 gives 1, 1 gives 2, a power of two from 2 up stays, any
    // other value gives the next power of two above it. n above the largest power of two of an unsigned
    // gives that power.
    static unsigned RoundSize(unsigned n)
    {
        if (n <= 1)
        {
            return n + 1;
        }
        constexpr unsigned largest = ~(~0u >> 1);
        if (n > largest)
        {
            return largest;
        }
        unsigned size = 2;
        while (size < n)
        {
            size <<= 1;
        }
        return size;
    }

    unsigned GetSize() const { return m_Size; }
    unsigned GetMask() const { return m_Size - 1; }

    // Rounds n with RoundSize; when that differs from the size, the ring is reallocated, zeroed, and its
    // write index set to 0. Otherwise nothing changes.
    void SetSize(unsigned n)
    {
        const unsigned size = RoundSize(n);
        if (size == m_Size)
        {
            return;
        }
        m_Data.reset(new T[size]());
        m_Size = size;
        m_WriteIndex = 0;
    }

    // Zeroes every item; the write index becomes 0.
    void Clear()
    {
        std::memset(m_Data.get(), 0, sizeof(T) * m_Size);
        m_WriteIndex = 0;
    }

    // Exchanges the two rings' items, sizes and write indexes; allocates nothing.
    void Swap(TCircularBuffer& other) noexcept
    {
        std::swap(m_Data, other.m_Data);
        std::swap(m_WriteIndex, other.m_WriteIndex);
        std::swap(m_Size, other.m_Size);
    }

    // The slot that received the latest item.
    unsigned GetWriteIndex() const { return m_WriteIndex; }
    void SetWriteIndex(unsigned index) { m_WriteIndex = index & GetMask(); }

    T* GetData() { return m_Data.get(); }
    const T* GetData() const { return m_Data.get(); }

private:
    std::unique_ptr<T[]> m_Data;
    unsigned m_WriteIndex = 0;
    unsigned m_Size;
};

} // namespace Morvane::Core
