#pragma once

#include "Morvane/Audio/DSP/CCircularAudioBuffer.h"

#include <cmath>
#include <cstdint>

namespace Morvane::Audio::DSP::Algorithm
{

// A wavetable low-frequency oscillator: one cycle of a waveform in a power-of-two table, a phase
// accumulator in table points, a per-sample increment and a fixed phase offset. Its owner fills the
// table outside the audio path and reads it per sample with linear interpolation (Read). Used from
// the thread that drives its owner; it keeps no lock.
class CLFO
{
public:
    struct Params
    {
        // Hz.
        double frequency = 0.0;
        // In cycles: 0.25 is a quarter of the table.
        double phase = 0.0;
    };

    // A zeroed table of the smallest power of two not below tableSize (at least 2 points).
    explicit CLFO(int32_t tableSize);
    CLFO(const CLFO&) = delete;
    CLFO& operator=(const CLFO&) = delete;
    virtual ~CLFO();

    // Sets increment and phase offset; a sample rate of 0 or NaN changes nothing. Inline: ramps set
    // the parameters at every sample.
    void SetParams(const Params& params, double sampleRate)
    {
        if (sampleRate == 0.0 || std::isnan(sampleRate))
        {
            return;
        }
        const double size = static_cast<double>(m_Table.GetSize());
        m_Increment = (params.frequency * size) / sampleRate;
        m_PhaseOffset = size * params.phase;
    }

    // The fills leave the table unchanged when it is too small for the shape.
    void FillSine(float minimum, float maximum);
    void FillTriangle();
    void FillSquare();
    // Resamples count values as one cycle that wraps back to its first value.
    void FillResampled(const float* values, int32_t count);
    // Samples the function over [0, 1).
    void FillFromFunction(float (*function)(float));
    void FillFromFunction(double (*function)(double));

    // Folds the position into [0, N).
    void Wrap() { m_Position = std::fmod(m_Position, static_cast<double>(m_Table.GetSize())); }
    // The position that index samples at the current increment reach from 0.
    void SetPosition(int64_t index) { m_Position = m_Increment * static_cast<double>(index); }
    // Moves the position by count samples, folded into [0, N).
    void Advance(int32_t count);
    // Samples since the start of the current cycle; 0 while the increment is not positive.
    double GetPosition() const;

    // One interpolated table value at phase offset + position, then the position advances by the
    // increment. The index truncates toward zero, so a negative phase reads the pair j, j + 1 with a
    // negative fraction (the table is extended linearly). Only values that cannot be truncated to a
    // 32-bit index are treated apart: a non-finite phase reads as 0 and a huge one is folded first.
    float Read()
    {
        double t = m_PhaseOffset + m_Position;
        m_Position += m_Increment;
        if (!(std::fabs(t) < kFoldLimit))
        {
            t = std::isfinite(t) ? std::fmod(t, static_cast<double>(m_Table.GetSize())) : 0.0;
        }
        const int32_t j = static_cast<int32_t>(t);
        const int32_t mask = m_Table.GetMask();
        const float* table = m_Table.GetSamples();
        const float a = table[j & mask];
        const float b = table[(j + 1) & mask];
        const float fraction = static_cast<float>(t - j);
        return (b - a) * fraction + a;
    }

    double GetIncrement() const { return m_Increment; }
    double GetPhaseOffset() const { return m_PhaseOffset; }
    // The raw phase accumulator in table points (not folded during a block).
    double GetPhase() const { return m_Position; }
    void SetPhase(double position) { m_Position = position; }
    const float* GetTable() const { return m_Table.GetSamples(); }
    int32_t GetTableSize() const { return m_Table.GetSize(); }
    int32_t GetMask() const { return m_Table.GetMask(); }

private:
    static constexpr double kFoldLimit = 1073741824.0;

    double m_Increment;
    double m_PhaseOffset;
    CCircularAudioBuffer m_Table;
    double m_Position;
};

} // namespace Morvane::Audio::DSP::Algorithm
