/*
 * Converts through the logarithm of the ratio to the minimum, scaled by a factor that makes the
 * maximum land on 1.
 */
#include "Morvane/DataModel/CLogPositionMapper.h"

#include <cmath>

namespace Morvane::DataModel::Objects
{

namespace
{

double LogFactor(double min, double max)
{
    // Equal limits would give log(1) = 0 and a division by zero.
    return (min != 0.0 && min != max) ? 1.0 / std::log(max / min) : 1.0;
}

} // namespace

CLogPositionMapper::CLogPositionMapper(ParamType type, double min, double max)
    : CRangePositionMapper(type, min, max, &LogFactor)
{
}

double CLogPositionMapper::ValueToPosition(double value) const
{
    if (m_Min == 0.0 || m_Min != m_Min)
    {
        return value == m_Max ? 1.0 : 0.0;
    }
    // From 20 to 20000, the value 200 gives log(10) / log(1000), a third.
    return m_Factor * std::log(SnapValueToParamType(value, m_Min, m_Max, m_Type) / m_Min);
}

double CLogPositionMapper::PositionToValue(double position) const
{
    // With a zero minimum the first power is 0 below position 1 and 1 at it.
    return SnapValueToParamType(std::pow(m_Min, 1.0 - position) * std::pow(m_Max, position), m_Min, m_Max,
                                m_Type);
}

IParamPositionMapper* CLogPositionMapper::Clone() const
{
    return new CLogPositionMapper(*this);
}

} // namespace Morvane::DataModel::Objects
