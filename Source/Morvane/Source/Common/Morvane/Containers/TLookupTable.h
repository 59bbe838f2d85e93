#pragma once

// The table keeps its Core name but lives with the containers: it is a counted list (ICount), and
// the containers build on the core, not the other way round.

#include "Morvane/Containers/ICount.h"
#include "Morvane/Core/CGrowthStrategy.h"
#include "Morvane/Core/TDynamicVector.h"

#include <cmath>
#include <cstdint>

namespace Morvane::Core
{

// Linear interpolation between two neighbouring points of a sampled function; the position is in
// points and not negative, so truncation finds the lower point.
template <class TArgument, class TValue>
struct TLinearInterpolator
{
    static TValue Interpolate(const TValue* values, TArgument position)
    {
        const int32_t j = static_cast<int32_t>(position);
        const TArgument fraction = position - static_cast<TArgument>(j);
        return (values[j + 1] - values[j]) * fraction + values[j];
    }
};

// A function sampled at N evenly spaced points between a minimum and a maximum argument, read back
// with an interpolator policy instead of computing the function. The storage holds one guard point
// after the last so that the interpolation at the top end reads a valid neighbour. The owner fills
// the values; after that the table is only read and can be shared between threads.
template <class T, class Interpolator>
class TLookupTable : public virtual Containers::ICount
{
public:
    using CValues = TDynamicVector<T, CStepGrowthStrategy, TMemoryCopier>;

    TLookupTable(int32_t count, T minimum, T maximum)
        : m_Count(count), m_Values(count + 1), m_Data(m_Values.GetItems()), m_Minimum(minimum),
          m_Maximum(maximum), m_Scale(0)
    {
        if (maximum != minimum)
        {
            m_Scale = static_cast<T>(count - 1) / (maximum - minimum);
        }
    }

    TLookupTable(const TLookupTable&) = delete;
    TLookupTable& operator=(const TLookupTable&) = delete;
    ~TLookupTable() override = default;

    // The number of sampled points, without the guard point.
    int32_t GetCount() const override { return m_Count; }

    // Resizes the storage to count + 1 values (keeping the leading ones when it reallocates) and
    // recomputes the scale; the values themselves are left for the owner to fill.
    void SetCount(int32_t count) override
    {
        m_Count = count;
        m_Values.Resize(count + 1, true);
        m_Data = m_Values.GetItems();
        if (m_Maximum != m_Minimum)
        {
            m_Scale = static_cast<T>(count - 1) / (m_Maximum - m_Minimum);
        }
    }

    // The N + 1 stored values, for filling.
    T* GetValues() { return m_Data; }
    const T* GetValues() const { return m_Data; }
    const CValues& GetStorage() const { return m_Values; }
    T GetMinimum() const { return m_Minimum; }
    T GetMaximum() const { return m_Maximum; }
    // Points per argument unit.
    T GetScale() const { return m_Scale; }

    // The interpolated value at x; a NaN reads as the minimum and x is clamped to the table's range.
    T Lookup(T x) const
    {
        if (std::isnan(x))
        {
            x = m_Minimum;
        }
        if (x > m_Maximum)
        {
            x = m_Maximum;
        }
        if (x < m_Minimum)
        {
            x = m_Minimum;
        }
        return Interpolator::Interpolate(m_Data, (x - m_Minimum) * m_Scale);
    }

private:
    int32_t m_Count;
    CValues m_Values;
    T* m_Data;
    T m_Minimum;
    T m_Maximum;
    T m_Scale;
};

} // namespace Morvane::Core
