/*
 * Holds one cycle of a waveform in a table and tracks a fractional position measured in table
 * entries. The Fill methods rewrite the table in place at its current size and do nothing when it
 * has no samples. Advance moves the position by m_Increment per step and wraps it at the table
 * size, and GetPosition turns it back into a number of steps.
 */
#include "Morvane/Audio/DSP/CLFO.h"

namespace Morvane::Audio::DSP::Algorithm
{

namespace
{

// Entry i := f(i / N), the argument passed in the function's own precision.
template <class Argument>
void FillFrom(CCircularAudioBuffer& buffer, Argument (*function)(Argument))
{
    float* table = buffer.GetSamples();
    const int32_t size = buffer.GetSize();
    if (function == nullptr || table == nullptr || size <= 0)
    {
        return;
    }
    const double step = 1.0 / size;
    for (int32_t i = 0; i < size; ++i)
    {
        // A table of 4 is sampled at 0, 0.25, 0.5 and 0.75; the argument 1 is left out, as the
        // cycle starts over at entry 0 there.
        table[i] = static_cast<float>(function(static_cast<Argument>(i * step)));
    }
}

} // namespace

CLFO::CLFO(int32_t tableSize) : m_Increment(0.0), m_PhaseOffset(0.0), m_Table(0), m_Position(0.0)
{
    m_Table.Reserve(tableSize);
    m_Table.Clear();
}

CLFO::~CLFO() = default;

void CLFO::FillSine(float minimum, float maximum)
{
    float* table = m_Table.GetSamples();
    const int32_t size = m_Table.GetSize();
    if (table == nullptr || size <= 0)
    {
        return;
    }
    // The difference is formed in single precision and the offset added in single precision, so
    // entries near zero carry the rounding of values near the top of the range.
    const double half = static_cast<double>(maximum - minimum) * 0.5;
    const double step = 6.283185307179586 / size;
    for (int32_t i = 0; i < size; ++i)
    {
        table[i] = static_cast<float>((std::sin(i * step) + 1.0) * half) + minimum;
    }
}

void CLFO::FillTriangle()
{
    float* table = m_Table.GetSamples();
    const int32_t size = m_Table.GetSize();
    if (table == nullptr || size < 4)
    {
        return;
    }
    // Size 8 gives quarter 2 and the entries 0, 0.5, 1, 0.5, 0, -0.5, -1, -0.5.
    const int32_t quarter = size / 4;
    const double step = 1.0 / quarter;
    for (int32_t i = 0; i < quarter; ++i)
    {
        table[i] = static_cast<float>(i * step);
    }
    for (int32_t k = 0; k < 2 * quarter; ++k)
    {
        table[quarter + k] = static_cast<float>(1.0 - k * step);
    }
    for (int32_t k = 0; k < quarter; ++k)
    {
        table[3 * quarter + k] = static_cast<float>(k * step - 1.0);
    }
}

void CLFO::FillSquare()
{
    float* table = m_Table.GetSamples();
    const int32_t size = m_Table.GetSize();
    if (table == nullptr || size < 2)
    {
        return;
    }
    const int32_t half = size / 2;
    for (int32_t i = 0; i < size; ++i)
    {
        // An odd size puts the extra entry in the low part: 5 entries are 2 high and 3 low.
        table[i] = i < half ? 1.0f : -1.0f;
    }
}

void CLFO::FillResampled(const float* values, int32_t count)
{
    float* table = m_Table.GetSamples();
    const int32_t size = m_Table.GetSize();
    if (values == nullptr || count <= 0 || table == nullptr || size <= 0)
    {
        return;
    }
    const double ratio = static_cast<double>(count) / size;
    for (int32_t i = 0; i < size; ++i)
    {
        const double p = static_cast<double>(i) * ratio;
        int32_t j = static_cast<int32_t>(p);
        const float fraction = static_cast<float>(p - j);
        // Rounding in the product could lift p to count itself; the clamp keeps the reads below
        // inside values.
        if (j == count)
        {
            j = count - 1;
        }
        // The last value blends towards the first, which closes the cycle: 0 and 1 spread over 4
        // entries become 0, 0.5, 1, 0.5.
        const float next = j < count - 1 ? values[j + 1] : values[0];
        table[i] = fraction * next + (1.0f - fraction) * values[j];
    }
}

void CLFO::FillFromFunction(float (*function)(float))
{
    FillFrom(m_Table, function);
}

void CLFO::FillFromFunction(double (*function)(double))
{
    FillFrom(m_Table, function);
}

void CLFO::Advance(int32_t count)
{
    // One fmod removes any number of whole cycles: from position 6 in a table of 8, 8 steps of 0.5
    // reach 10 and leave 2.
    m_Position = std::fmod(static_cast<double>(count) * m_Increment + m_Position,
                           static_cast<double>(m_Table.GetSize()));
}

double CLFO::GetPosition() const
{
    // Keeps a zero increment out of the division below; negative ones answer 0 as well.
    if (m_Increment <= 0.0)
    {
        return 0.0;
    }
    return std::fmod(m_Position, static_cast<double>(m_Table.GetSize())) / m_Increment;
}

} // namespace Morvane::Audio::DSP::Algorithm
