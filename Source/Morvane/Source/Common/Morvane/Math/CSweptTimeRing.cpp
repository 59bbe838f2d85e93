#include "Morvane/Math/CSweptTimeRing.h"

#include "Morvane/Math/MemberSerialization.h"
#include "Morvane/Serialization/TVectorSerializer.h"

#include <cstdint>

namespace Morvane::Math
{

namespace
{

// The largest ring: a count above it would overflow the signed slot arithmetic.
constexpr std::uint64_t kMaxRingSize = std::uint64_t{1} << 30;

// A 32-bit field; missing from a complete stream it becomes 0.
bool ReadIntField(const Serialization::IReadDataStream& stream, const char* name, int& value)
{
    std::int32_t read = 0;
    if (stream.ReadInt(name, read))
    {
        value = read;
        return true;
    }
    if (!stream.IsIncremental())
    {
        value = 0;
    }
    return stream.IsIncremental();
}

} // namespace

int CSweptTimeRing::SetPointsCount(unsigned count)
{
    std::uint64_t size = 2;
    if (count == 0)
    {
        size = 1;
    }
    while (size < count && size < kMaxRingSize)
    {
        size *= 2;
    }
    const int ringSize = static_cast<int>(size);
    m_Times.Resize(0, true);
    m_Times.Resize(ringSize, true);
    for (int i = 0; i < ringSize; ++i)
    {
        m_Times[i] = 0.0;
    }
    m_Mask = ringSize - 1;
    m_CurrentIndex = -1;
    m_PointsCount = 0;
    return ringSize;
}

void CSweptTimeRing::Clear()
{
    m_Times.Resize(0, true);
    m_Mask = 0;
    m_CurrentIndex = -1;
    m_PointsCount = 0;
}

bool CSweptTimeRing::Advance(double time, int& slot)
{
    if (m_Times.GetCount() == 0)
    {
        return false;
    }
    if (m_CurrentIndex != -1 && !(time > m_Times[m_CurrentIndex]))
    {
        return false;
    }
    const int newest = (m_CurrentIndex + 1) & m_Mask;
    m_CurrentIndex = newest;
    if (m_PointsCount < m_Mask + 1)
    {
        ++m_PointsCount;
    }
    m_Times[newest] = time;
    const int count = m_PointsCount;
    if (count >= 2)
    {
        // Intervals over the span from the oldest to the newest valid point.
        m_PointsPerSecond = (count - 1) / (time - TimeAt(newest - count + 1));
    }
    slot = newest;
    return true;
}

CSweptTimeRing::Lookup CSweptTimeRing::Find(double x, int& lowSlot, int& highSlot, double& ratio) const
{
    const int count = m_PointsCount;
    if (count == 0)
    {
        return Lookup::Default;
    }
    if (x >= 0.0)
    {
        lowSlot = m_CurrentIndex;
        return Lookup::Newest;
    }
    if (count == 1)
    {
        return Lookup::Default;
    }
    const int newest = m_CurrentIndex;
    const double target = TimeAt(newest) + x;

    // The rate only estimates where to start: the estimate is kept inside the valid window before it
    // becomes an integer (a long offset, -inf or a NaN rate from a stream), which leaves every result
    // unchanged.
    const double earliest = -static_cast<double>(count - 1);
    double offset = m_PointsPerSecond * x + 0.5;
    if (!(offset >= earliest))
    {
        offset = earliest;
    }
    if (offset > 0.0)
    {
        offset = 0.0;
    }
    int position = newest + static_cast<int>(offset);

    while (position < newest - 1 && target > TimeAt(position))
    {
        ++position;
    }
    while (position > newest - count)
    {
        if (target >= TimeAt(position))
        {
            lowSlot = position & m_Mask;
            highSlot = (position + 1) & m_Mask;
            ratio = (target - m_Times[lowSlot]) / (m_Times[highSlot] - m_Times[lowSlot]);
            return Lookup::Interpolate;
        }
        --position;
    }
    return Lookup::Default;
}

void CSweptTimeRing::SetLatestTime(double time)
{
    if (m_Times.GetCount() == 0 || m_CurrentIndex < 0)
    {
        return;
    }
    const double shift = time - m_Times[m_CurrentIndex];
    for (int i = 0; i < m_Times.GetCount(); ++i)
    {
        m_Times[i] += shift;
    }
}

bool CSweptTimeRing::Serialize(Serialization::IWriteDataStream& stream) const
{
    const Serialization::TVectorSerializer<Core::TDynamicVector<double>> times(&m_Times, "time");
    bool ok = stream.WriteObject("times", times);
    ok = stream.WriteInt("currentIndex", m_CurrentIndex) && ok;
    ok = stream.WriteInt("mask", m_Mask) && ok;
    ok = stream.WriteInt("pointsCount", m_PointsCount) && ok;
    ok = stream.WriteDouble("duration", m_Duration) && ok;
    ok = stream.WriteDouble("pointsPerSecond", m_PointsPerSecond) && ok;
    return ok;
}

bool CSweptTimeRing::DeSerialize(const Serialization::IReadDataStream& stream, bool emptyTimesOnFailure)
{
    Serialization::TDynamicVectorDeSerializer<Core::TDynamicVector<double>> times(&m_Times, "time");
    bool ok = stream.ReadObject("times", times);
    if (!ok && emptyTimesOnFailure && !stream.IsIncremental())
    {
        m_Times.Resize(0, true);
    }
    ok = ReadIntField(stream, "currentIndex", m_CurrentIndex) && ok;
    ok = ReadIntField(stream, "mask", m_Mask) && ok;
    ok = ReadIntField(stream, "pointsCount", m_PointsCount) && ok;
    ok = ReadDoubleField(stream, "duration", m_Duration) && ok;
    ok = ReadDoubleField(stream, "pointsPerSecond", m_PointsPerSecond) && ok;
    return ok;
}

bool CSweptTimeRing::IsConsistent(int entryCount) const
{
    const std::int64_t size = m_Times.GetCount();
    if (entryCount != size || size != std::int64_t{m_Mask} + 1 || size < 2 || (size & (size - 1)) != 0)
    {
        return false;
    }
    // Stored indices are checked too: they address the rings directly.
    if (m_CurrentIndex < -1 || m_CurrentIndex > m_Mask || m_PointsCount < 0 || m_PointsCount > size)
    {
        return false;
    }
    return !(m_PointsCount > 0 && m_CurrentIndex == -1);
}

} // namespace Morvane::Math
