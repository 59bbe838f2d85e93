#pragma once

#include "Morvane/DataModel/CRangePositionMapper.h"

namespace Morvane::DataModel::Objects
{

// Maps a value linearly between min and max to a position, snapping values to the parameter type in
// both directions; it does not clamp. Every parameter information embeds one, kept in step with its
// type and range.
class CLinearPositionMapper : public CRangePositionMapper
{
public:
    CLinearPositionMapper(ParamType type, double min, double max);
    CLinearPositionMapper(const CLinearPositionMapper& other) = default;
    CLinearPositionMapper& operator=(const CLinearPositionMapper& other) = default;
    ~CLinearPositionMapper() override = default;

    double ValueToPosition(double value) const override;
    double PositionToValue(double position) const override;
    IParamPositionMapper* Clone() const override;
};

} // namespace Morvane::DataModel::Objects
