/*
 * Converts by one subtraction and one multiplication with a factor that LinearFactor derives from
 * the range and the base class holds.
 */
#include "Morvane/DataModel/CLinearPositionMapper.h"

namespace Morvane::DataModel::Objects
{

namespace
{

double LinearFactor(double min, double max)
{
    const double span = max - min;
    // An empty or undefined range maps value - min directly.
    return (span == 0.0 || span != span) ? 1.0 : 1.0 / span;
}

} // namespace

CLinearPositionMapper::CLinearPositionMapper(ParamType type, double min, double max)
    : CRangePositionMapper(type, min, max, &LinearFactor)
{
}

double CLinearPositionMapper::ValueToPosition(double value) const
{
    // From -10 to 30 the factor is 0.025, so the value 0 gives 10 * 0.025 = 0.25.
    return (SnapValueToParamType(value, m_Min, m_Max, m_Type) - m_Min) * m_Factor;
}

double CLinearPositionMapper::PositionToValue(double position) const
{
    // The position 0.25 gives 40 * 0.25 - 10 = 0 again.
    return SnapValueToParamType((m_Max - m_Min) * position + m_Min, m_Min, m_Max, m_Type);
}

IParamPositionMapper* CLinearPositionMapper::Clone() const
{
    return new CLinearPositionMapper(*this);
}

} // namespace Morvane::DataModel::Objects
