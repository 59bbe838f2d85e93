#include "Morvane/DataModel/CLinearPositionMapper.h"

namespace Morvane::DataModel::Objects
{

CLinearPositionMapper::CLinearPositionMapper(ParamType type, double min, double max)
    : m_Type(type), m_Min(min), m_Max(max), m_Factor(1.0)
{
    UpdateFactor();
}

double CLinearPositionMapper::ValueToPosition(double value) const
{
    return (SnapValueToParamType(value, m_Min, m_Max, m_Type) - m_Min) * m_Factor;
}

double CLinearPositionMapper::PositionToValue(double position) const
{
    return SnapValueToParamType((m_Max - m_Min) * position + m_Min, m_Min, m_Max, m_Type);
}

IParamPositionMapper* CLinearPositionMapper::Clone() const
{
    return new CLinearPositionMapper(*this);
}

void CLinearPositionMapper::SetMin(double min)
{
    m_Min = min;
    UpdateFactor();
}

void CLinearPositionMapper::SetMax(double max)
{
    m_Max = max;
    UpdateFactor();
}

void CLinearPositionMapper::UpdateFactor()
{
    const double span = m_Max - m_Min;
    // An empty or undefined range maps value - min directly.
    m_Factor = (span == 0.0 || span != span) ? 1.0 : 1.0 / span;
}

} // namespace Morvane::DataModel::Objects
