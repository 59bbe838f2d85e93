#pragma once

#include "Morvane/DataModel/IParamPositionMapper.h"
#include "Morvane/DataModel/ParamType.h"

namespace Morvane::DataModel::Objects
{

// Maps a value linearly between min and max to a position, snapping values to the parameter type in
// both directions; it does not clamp. Every parameter information embeds one, kept in step with its
// type and range; mappers have no events.
class CLinearPositionMapper : public virtual IParamPositionMapper
{
public:
    CLinearPositionMapper(ParamType type, double min, double max);
    CLinearPositionMapper(const CLinearPositionMapper& other) = default;
    CLinearPositionMapper& operator=(const CLinearPositionMapper& other) = default;
    ~CLinearPositionMapper() override = default;

    double ValueToPosition(double value) const override;
    double PositionToValue(double position) const override;
    IParamPositionMapper* Clone() const override;

    void SetType(ParamType type) { m_Type = type; }
    void SetMin(double min);
    void SetMax(double max);
    ParamType GetType() const { return m_Type; }
    double GetMin() const { return m_Min; }
    double GetMax() const { return m_Max; }

private:
    void UpdateFactor();

    ParamType m_Type;
    double m_Min;
    double m_Max;
    double m_Factor;
};

} // namespace Morvane::DataModel::Objects
