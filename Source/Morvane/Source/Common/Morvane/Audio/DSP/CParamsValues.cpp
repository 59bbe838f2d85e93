/*
 * Stores parameter values in an array whose length is kept separately in a count, and bounds its
 * loops by that count, so a negative count behaves as an empty array. A ramp takes its end values
 * in one object and turns them in place into per-sample steps from a vector of start values.
 */
#include "Morvane/Audio/DSP/CParamsValues.h"

namespace Morvane::Audio::DSP
{

CParamsValues::CParamsValues(int32_t count, const double* values) : m_Count(count), m_Values()
{
    if (count <= 0)
    {
        return;
    }
    m_Values.SetCount(count);
    if (values != nullptr)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            m_Values[i] = values[i];
        }
    }
}

CParamsValues::CParamsValues(const CParamsValues& other) : m_Count(other.m_Count), m_Values(other.m_Values) {}

CParamsValues::CParamsValues(const Containers::IConstValueVector<double>& other)
    : CParamsValues(other.GetCount(), nullptr)
{
    for (int32_t i = 0; i < m_Count; ++i)
    {
        m_Values[i] = other.GetValue(i);
    }
}

// Takes over the other's count as well, unlike CopyValues, which keeps the length and refuses a
// different one.
CParamsValues& CParamsValues::operator=(const CParamsValues& other)
{
    m_Count = other.m_Count;
    m_Values = other.m_Values;
    return *this;
}

CParamsValues::~CParamsValues() = default;

int CParamsValues::GetCount() const
{
    return m_Count;
}

double CParamsValues::GetValue(int index) const
{
    return HasIndex(index) ? m_Values[index] : 0.0;
}

void CParamsValues::SetValue(int index, double value)
{
    if (HasIndex(index))
    {
        m_Values[index] = value;
    }
}

bool CParamsValues::HasSameValues(const Containers::IConstValueVector<double>& other) const
{
    if (other.GetCount() != m_Count)
    {
        return false;
    }
    for (int32_t i = 0; i < m_Count; ++i)
    {
        const double value = m_Values[i];
        const double otherValue = other.GetValue(i);
        // A test with != would report a NaN as a change at every comparison, even against itself.
        if (value < otherValue || value > otherValue)
        {
            return false;
        }
    }
    return true;
}

void CParamsValues::ComputeIncrement(const Containers::IConstValueVector<double>& other, int32_t samplesCount)
{
    if (other.GetCount() != m_Count || m_Count == 0)
    {
        return;
    }
    const double factor = samplesCount != 0 ? 1.0 / samplesCount : 0.0;
    for (int32_t i = 0; i < m_Count; ++i)
    {
        // The end values are overwritten by the steps: 1.0 here against 0.2 in other over 4
        // samples becomes 0.8 * 0.25 = 0.2.
        m_Values[i] = (m_Values[i] - other.GetValue(i)) * factor;
    }
}

void CParamsValues::CopyValues(const Containers::IConstValueVector<double>& other)
{
    if (other.GetCount() != m_Count)
    {
        return;
    }
    for (int32_t i = 0; i < m_Count; ++i)
    {
        m_Values[i] = other.GetValue(i);
    }
}

} // namespace Morvane::Audio::DSP
