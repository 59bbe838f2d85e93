#pragma once

#include "Morvane/Core/TDynamicVector.h"
#include "Morvane/Math/CSweptTimeRing.h"
#include "Morvane/Math/IBinaryFunction.h"
#include "Morvane/Math/IFunction.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::Math
{

// The recent history of a curve, recorded as (time, curve) points in a power-of-two ring and read as a
// function of two variables: x is the time offset in seconds from the newest point (x <= 0 is the
// past), y the argument of the recorded curves, interpolated linearly in time. Where no point applies
// it gives the default function at y. The object owns a clone of every recorded curve and of the
// default. The capture objects that show a curve's recent history as a surface embed one.
//
// Threads: no lock. Recording, resizing and reading from a stream must not overlap GetValue; the
// owner serialises them.
class CSweptCurvesFunction : public virtual IBinaryFunction
{
public:
    // No ring; the default is a constant 0.
    CSweptCurvesFunction();
    // Owns clones of the other's default and curves.
    CSweptCurvesFunction(const CSweptCurvesFunction& other);
    CSweptCurvesFunction& operator=(const CSweptCurvesFunction&) = delete;
    ~CSweptCurvesFunction() override;

    // Sizes the ring (1 for 0, 2 for 1, otherwise the next power of two of at least count) and deletes
    // every recorded curve; call it before recording.
    void SetPointsCount(unsigned count);
    void SetDuration(double seconds) { m_Ring.m_Duration = seconds; }
    // Replaces the default by a clone of function.
    void SetDefaultFunction(const IFunction& function);
    // Records a clone of curve at time: false, and nothing changes, without a ring or when the time
    // does not follow the newest point's. The caller may change or reuse its curve afterwards.
    bool AddCurve(double time, const IFunction& curve);
    // Shifts all times so that the newest point lies at time.
    void SetLatestTime(double time) { m_Ring.SetLatestTime(time); }

    int GetRingSize() const { return m_Ring.GetRingSize(); }
    int GetPointsCount() const { return m_Ring.GetPointsCount(); }
    double GetDuration() const { return m_Ring.m_Duration; }
    double GetPointsPerSecond() const { return m_Ring.m_PointsPerSecond; }
    const IFunction& GetDefaultFunction() const { return *m_DefaultFunction; }

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    const char* GetClassId() const override;
    double GetValue(double x, double y) const override;
    IBinaryFunction* Clone() const override { return new CSweptCurvesFunction(*this); }
    // A stored history whose rings, mask and indices disagree is discarded as a whole: the object is
    // left with no ring and a constant 0 as default, and the result is the stream's incremental flag.
    // Null curves of the valid points and a null default read from a stream become constant 0 curves.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    using CurvesVector = Core::TDynamicVector<IFunction*, Core::CStepGrowthStrategy, Core::TMemoryCopier>;

    double Entry(int slot, double y) const;
    void DeleteCurvesFrom(int index);
    bool ReadCurves(const Serialization::IReadDataStream& stream);
    bool ReadDefault(const Serialization::IReadDataStream& stream);
    void ReplaceDefault(IFunction* function);
    void Reset();

    IFunction* m_DefaultFunction;
    CurvesVector m_Curves;
    CSweptTimeRing m_Ring;
};

} // namespace Morvane::Math

MV_RUNTIME_TYPE_INFO(Math::CSweptCurvesFunction, Morvane::Math::CSweptCurvesFunction);
