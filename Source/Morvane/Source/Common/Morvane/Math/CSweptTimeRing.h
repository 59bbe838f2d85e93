#pragma once

#include "Morvane/Core/TDynamicVector.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"

namespace Morvane::Math
{

// The time half of a swept history (CSweptValues, CSweptCurvesFunction): a power-of-two ring of point
// times with the newest position, the number of valid points and the measured recording rate. Points
// are addressed by logical positions; the k valid points occupy positions n - k + 1 to n (n the newest)
// and position p lives in slot p AND mask, so positions may run negative. The owner keeps a ring of
// entries (values or curves) slot for slot with this one.
class CSweptTimeRing
{
public:
    // How a time offset is answered.
    enum class Lookup
    {
        // No recorded point applies.
        Default,
        // The newest entry, in the low slot.
        Newest,
        // Interpolate linearly from the low slot to the high slot by the ratio.
        Interpolate,
    };

    // Sizes the ring for count points (1 for 0, 2 for 1, otherwise the next power of two) and forgets
    // every point; every time slot reads 0 until written. Returns the ring size.
    int SetPointsCount(unsigned count);
    // The state of a new object: no ring, no points. The duration and the rate stay.
    void Clear();

    int GetRingSize() const { return m_Times.GetCount(); }
    int GetPointsCount() const { return m_PointsCount; }

    // Takes a point at time: false, and nothing changes, when there is no ring or the time does not
    // follow the newest point's (equal, earlier or NaN). Otherwise returns true with the slot that the
    // caller's entry goes to.
    bool Advance(double time, int& slot);

    // Finds the entries for a time offset x from the newest point (x <= 0 is the past).
    Lookup Find(double x, int& lowSlot, int& highSlot, double& ratio) const;

    // Shifts every time slot so that the newest point's time becomes time; nothing without a point.
    void SetLatestTime(double time);

    // "times", "currentIndex", "mask", "pointsCount", "duration", "pointsPerSecond", in this order.
    bool Serialize(Serialization::IWriteDataStream& stream) const;
    // The same fields; a field missing from a complete stream becomes 0 (the time ring is emptied when
    // emptyTimesOnFailure). True when every field was read, or the stream is incremental.
    bool DeSerialize(const Serialization::IReadDataStream& stream, bool emptyTimesOnFailure);
    // True when entryCount entries and the times form a ring of a power of two of at least 2 whose
    // indices and point count lie inside it.
    bool IsConsistent(int entryCount) const;

    Core::TDynamicVector<double> m_Times;
    int m_CurrentIndex = -1;
    int m_Mask = 0;
    int m_PointsCount = 0;
    double m_Duration = 0.0;
    double m_PointsPerSecond = 0.0;

private:
    double TimeAt(int position) const { return m_Times[position & m_Mask]; }
};

} // namespace Morvane::Math
