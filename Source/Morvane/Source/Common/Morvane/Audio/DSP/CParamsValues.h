#pragma once

#include "Morvane/Containers/IValueVector.h"
#include "Morvane/Core/Array.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

// A fixed-length array of parameter values behind the writable value-vector interface.
// Filters hand their output parameter values to the plug-in core through it, and the
// parameter ramps hold their per-sample steps in it. Indexes outside the array read 0.0
// and are ignored on write.
class CParamsValues : public Containers::IValueVector<double>
{
public:
    // A count of 0 or less allocates nothing (a negative count is kept as given and
    // answered by GetCount); otherwise the values are copied from values, or 0.0 when
    // it is null.
    explicit CParamsValues(int32_t count = 0, const double* values = nullptr);
    CParamsValues(const CParamsValues& other);
    explicit CParamsValues(const Containers::IConstValueVector<double>& other);
    CParamsValues& operator=(const CParamsValues& other);
    ~CParamsValues() override;

    int GetCount() const override;
    double GetValue(int index) const override;
    void SetValue(int index, double value) override;

    // False when the counts differ; else true when no value is below or above the
    // other's at the same index, so that a NaN matches anything.
    bool HasSameValues(const Containers::IConstValueVector<double>& other) const;
    // For equal, non-zero counts every value v becomes (v - other value) / samplesCount,
    // the per-sample step from the other's values to these; 0 samples gives 0.0 (NaN
    // for an infinite or NaN difference). Other counts change nothing.
    void ComputeIncrement(const Containers::IConstValueVector<double>& other, int32_t samplesCount);
    // Copies every value of other when the counts are equal; otherwise changes nothing.
    void CopyValues(const Containers::IConstValueVector<double>& other);

private:
    bool HasIndex(int index) const { return index >= 0 && index < m_Count; }

    int32_t m_Count;
    Core::Array<double> m_Values;
};

} // namespace Morvane::Audio::DSP
