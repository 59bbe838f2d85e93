#pragma once

#include "Morvane/Core/TDynamicVector.h"
#include "Morvane/Math/CSweptTimeRing.h"
#include "Morvane/Math/IFunction.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::Math
{

// The recent history of a number, recorded as (time, value) points in a power-of-two ring and read
// as a function of the time offset x in seconds from the newest point (x <= 0 is the past),
// interpolated linearly between points. Where no point applies it gives the default value. The
// capture objects that show a parameter's recent history as a curve embed one.
//
// Threads: no lock. Recording, resizing and reading from a stream must not overlap GetValue; the
// owner serialises them.
class CSweptValues : public virtual IFunction
{
public:
    CSweptValues() = default;
    CSweptValues(const CSweptValues& other) = default;
    CSweptValues& operator=(const CSweptValues&) = delete;
    ~CSweptValues() override = default;

    // Sizes the ring (1 for 0, 2 for 1, otherwise the next power of two of at least count) and forgets
    // every point; call it before recording.
    void SetPointsCount(unsigned count);
    void SetDuration(double seconds) { m_Ring.m_Duration = seconds; }
    void SetDefaultValue(double value) { m_DefaultValue = value; }
    // Records value at time: false, and nothing changes, without a ring or when the time does not follow
    // the newest point's.
    bool AddValue(double time, double value);
    // Shifts all times so that the newest point lies at time.
    void SetLatestTime(double time) { m_Ring.SetLatestTime(time); }

    int GetRingSize() const { return m_Ring.GetRingSize(); }
    int GetPointsCount() const { return m_Ring.GetPointsCount(); }
    double GetDuration() const { return m_Ring.m_Duration; }
    double GetPointsPerSecond() const { return m_Ring.m_PointsPerSecond; }
    double GetDefaultValue() const { return m_DefaultValue; }

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    const char* GetClassId() const override;
    double GetValue(double x) const override;
    IFunction* Clone() const override { return new CSweptValues(*this); }
    // A stored history whose rings, mask and indices disagree is discarded as a whole: the object is
    // left with no ring and a default of 0, and the result is the stream's incremental flag.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    double m_DefaultValue = 0.0;
    Core::TDynamicVector<double> m_Values;
    CSweptTimeRing m_Ring;
};

} // namespace Morvane::Math

MV_RUNTIME_TYPE_INFO(Math::CSweptValues, Morvane::Math::CSweptValues);
