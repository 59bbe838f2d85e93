#include "Morvane/DataModel/CLogPositionMapper.h"

#include <cmath>

namespace Morvane::DataModel::Objects
{

CLogPositionMapper::CLogPositionMapper(ParamType type, double min, double max)
    : m_Type(type), m_Min(min), m_Max(max), m_Factor(1.0)
{
    UpdateFactor();
}

double CLogPositionMapper::ValueToPosition(double value) const
{
    if (m_Min == 0.0 || m_Min != m_Min)
    {
        return value == m_Max ? 1.0 : 0.0;
    }
    return m_Factor * std::log(SnapValueToParamType(value, m_Min, m_Max, m_Type) / m_Min);
}

double CLogPositionMapper::PositionToValue(double position) const
{
    return SnapValueToParamType(std::pow(m_Min, 1.0 - position) * std::pow(m_Max, position), m_Min, m_Max,
                                m_Type);
}

IParamPositionMapper* CLogPositionMapper::Clone() const
{
    return new CLogPositionMapper(*this);
}

void CLogPositionMapper::SetMin(double min)
{
    m_Min = min;
    UpdateFactor();
}

void CLogPositionMapper::SetMax(double max)
{
    m_Max = max;
    UpdateFactor();
}

void CLogPositionMapper::UpdateFactor()
{
    m_Factor = (m_Min != 0.0 && m_Min != m_Max) ? 1.0 / std::log(m_Max / m_Min) : 1.0;
}

} // namespace Morvane::DataModel::Objects
