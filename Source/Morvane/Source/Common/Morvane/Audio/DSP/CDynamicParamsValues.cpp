#include "Morvane/Audio/DSP/CDynamicParamsValues.h"

namespace Morvane::Audio::DSP
{

CDynamicParamsValues::CDynamicParamsValues(int32_t count, const double* values) : m_Values(count)
{
    for (int index = 0; index < m_Values.GetCount(); ++index)
    {
        m_Values[index] = values != nullptr ? values[index] : 0.0;
    }
}

CDynamicParamsValues::CDynamicParamsValues(const CDynamicParamsValues& other)
    : Containers::IConstCount(), Containers::IConstValueVector<double>(), Containers::IValueVector<double>(),
      m_Values(other.m_Values)
{
}

CDynamicParamsValues::CDynamicParamsValues(const Containers::IConstValueVector<double>& other)
    : m_Values(other.GetCount())
{
    for (int index = 0; index < m_Values.GetCount(); ++index)
    {
        m_Values[index] = other.GetValue(index);
    }
}

CDynamicParamsValues& CDynamicParamsValues::operator=(const CDynamicParamsValues& other)
{
    m_Values.Assign(other.m_Values, true);
    return *this;
}

CDynamicParamsValues& CDynamicParamsValues::operator=(const Containers::IConstValueVector<double>& other)
{
    const int count = other.GetCount();
    m_Values.Resize(count, false);
    for (int index = 0; index < count; ++index)
    {
        m_Values[index] = other.GetValue(index);
    }
    return *this;
}

void CDynamicParamsValues::SetCount(int32_t count, bool shrink)
{
    const int oldCount = m_Values.GetCount();
    m_Values.Resize(count, shrink);
    // Storage kept from an earlier, larger count still holds old values.
    for (int index = oldCount; index < m_Values.GetCount(); ++index)
    {
        m_Values[index] = 0.0;
    }
}

} // namespace Morvane::Audio::DSP
