#pragma once

#include "Morvane/DataModel/CRangePositionMapper.h"

namespace Morvane::DataModel::Objects
{

// Maps a value logarithmically between min and max to a position (the geometric mean lies at 0.5),
// snapping values to the parameter type; it does not clamp. The hosted-plug-in adapters install it for
// parameters marked as logarithmic. A zero minimum has no logarithmic scale: only max maps to 1 and
// only position 1 maps back to max.
class CLogPositionMapper : public CRangePositionMapper
{
public:
    CLogPositionMapper(ParamType type, double min, double max);
    CLogPositionMapper(const CLogPositionMapper& other) = default;
    CLogPositionMapper& operator=(const CLogPositionMapper& other) = default;
    ~CLogPositionMapper() override = default;

    double ValueToPosition(double value) const override;
    double PositionToValue(double position) const override;
    IParamPositionMapper* Clone() const override;
};

} // namespace Morvane::DataModel::Objects
