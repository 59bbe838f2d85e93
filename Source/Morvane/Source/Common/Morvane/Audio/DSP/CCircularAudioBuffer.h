#pragma once

#include <cstdint>
#include <memory>

namespace Morvane::Audio::DSP::Algorithm
{

// A power-of-two ring of floats: users wrap an index with a bitwise and of the mask.
// The phaser's oscillator keeps its wavetable in one. Sizing allocates; Clear,
// ClearNext and the accessors do not.
class CCircularAudioBuffer
{
public:
    // n <= 0 gives no storage; otherwise the size is the smallest power of two that is
    // at least n and at least 2, and the storage is zeroed. A size beyond the 32-bit
    // range gives no storage.
    explicit CCircularAudioBuffer(int32_t n = 0);
    CCircularAudioBuffer(const CCircularAudioBuffer& other);
    CCircularAudioBuffer& operator=(const CCircularAudioBuffer&) = delete;
    virtual ~CCircularAudioBuffer();

    // Grows the storage to hold at least n floats, discarding its contents (the new
    // storage is not zeroed); never shrinks; keeps the position. Answers false when
    // it succeeds and true only when no storage results.
    bool Reserve(int32_t n);
    // Sizes the buffer anew for n floats, without zeroing, replacing any storage and
    // resetting the position. Answers true only when no storage results.
    bool Allocate(int32_t n);
    // Zeroes all floats.
    void Clear();
    // Zeroes n floats from the position on, wrapping, and moves the position past them;
    // n above the size zeroes everything and sets the position to 0.
    void ClearNext(int32_t n);

    float* GetSamples() { return m_Samples.get(); }
    const float* GetSamples() const { return m_Samples.get(); }
    int32_t GetSize() const { return m_Size; }
    int32_t GetMask() const { return m_Mask; }
    int32_t GetPosition() const { return m_Position; }

private:
    // Replaces the storage by an unzeroed one sized for n; false when none results.
    bool AllocateStorage(int32_t n);

    std::unique_ptr<float[]> m_Samples;
    int32_t m_Size;
    int32_t m_Mask;
    int32_t m_Position;
};

} // namespace Morvane::Audio::DSP::Algorithm
