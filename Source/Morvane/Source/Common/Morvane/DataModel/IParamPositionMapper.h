#pragma once

namespace Morvane::DataModel::Objects
{

// Converts between a parameter's value and the normalised position in [0, 1] by which controls and
// hosts move it: a knob's angle, a slider's travel, a host automation value. Implementations snap
// values to the parameter type in both directions and do not clamp; callers that need a bounded
// position clamp it themselves.
class IParamPositionMapper
{
public:
    virtual double ValueToPosition(double value) const = 0;
    virtual double PositionToValue(double position) const = 0;
    // A new, independent mapper owned by the caller.
    virtual IParamPositionMapper* Clone() const = 0;
    virtual ~IParamPositionMapper() = default;
};

} // namespace Morvane::DataModel::Objects
