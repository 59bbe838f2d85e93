#pragma once

#include "Morvane/Containers/IValueVector.h"
#include "Morvane/Core/CGrowthStrategy.h"
#include "Morvane/Core/TDynamicVector.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

// A growable vector of parameter values: the parameters of a filter properties object and the ramp
// entries of its variations. Storage follows the step rule (grow by at least one, shrink only below
// capacity - 1), so a vector once sized is rewritten in place. No index is checked.
class CDynamicParamsValues : public virtual Containers::IValueVector<double>
{
public:
    // count values copied from values, or 0.0 when values is null.
    explicit CDynamicParamsValues(int32_t count = 0, const double* values = nullptr);
    CDynamicParamsValues(const CDynamicParamsValues& other);
    explicit CDynamicParamsValues(const Containers::IConstValueVector<double>& other);
    ~CDynamicParamsValues() override = default;

    // Count and values; the storage is replaced only when the step rule asks for another capacity.
    CDynamicParamsValues& operator=(const CDynamicParamsValues& other);
    // Count and values; the storage only grows, keeping the values while it reallocates, so a vector
    // that has been large once takes smaller sources without allocating.
    CDynamicParamsValues& operator=(const Containers::IConstValueVector<double>& other);

    int GetCount() const override { return m_Values.GetCount(); }
    double GetValue(int index) const override { return m_Values[index]; }
    void SetValue(int index, double value) override { m_Values[index] = value; }

    // Keeps the leading values; values added read 0.0. With shrink the storage follows the step rule
    // down as well; without it a smaller count never reallocates.
    void SetCount(int32_t count, bool shrink = true);
    // Allocated values, for callers that check a vector is sized before the audio thread uses it.
    int32_t GetCapacity() const { return m_Values.GetCapacity(); }

private:
    Core::TDynamicVector<double, Core::CStepGrowthStrategy, Core::TMemoryCopier> m_Values;
};

} // namespace Morvane::Audio::DSP
