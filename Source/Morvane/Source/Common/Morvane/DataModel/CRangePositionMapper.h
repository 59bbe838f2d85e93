#pragma once

#include "Morvane/DataModel/IParamPositionMapper.h"
#include "Morvane/DataModel/ParamType.h"

namespace Morvane::DataModel::Objects
{

// The parameter type and range that the linear and logarithmic mappers share, with the factor each
// derives from the range and recomputes whenever a bound changes. Mappers have no events: the
// parameter information that owns one fires its own.
class CRangePositionMapper : public virtual IParamPositionMapper
{
public:
    void SetType(ParamType type) { m_Type = type; }
    void SetMin(double min)
    {
        m_Min = min;
        m_Factor = m_ComputeFactor(m_Min, m_Max);
    }
    void SetMax(double max)
    {
        m_Max = max;
        m_Factor = m_ComputeFactor(m_Min, m_Max);
    }
    ParamType GetType() const { return m_Type; }
    double GetMin() const { return m_Min; }
    double GetMax() const { return m_Max; }

protected:
    using FactorFunction = double (*)(double min, double max);

    CRangePositionMapper(ParamType type, double min, double max, FactorFunction computeFactor)
        : m_Type(type), m_Min(min), m_Max(max), m_Factor(computeFactor(min, max)),
          m_ComputeFactor(computeFactor)
    {
    }
    CRangePositionMapper(const CRangePositionMapper& other) = default;
    CRangePositionMapper& operator=(const CRangePositionMapper& other) = default;

    ParamType m_Type;
    double m_Min;
    double m_Max;
    double m_Factor;

private:
    FactorFunction m_ComputeFactor;
};

} // namespace Morvane::DataModel::Objects
