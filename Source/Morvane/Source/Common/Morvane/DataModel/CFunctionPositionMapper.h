#pragma once

#include "Morvane/DataModel/IParamPositionMapper.h"

namespace Morvane::Math
{
class IFunction;
}

namespace Morvane::DataModel::Objects
{

// A position mapper that follows a response curve: positionToNormalized maps a position in [0, 1] to a
// normalised value in [0, 1] and normalizedToPosition maps it back (the two are inverse, for example
// NormExp2 and NormLog2 for the phaser's "Rate"). The range [min, max] scales the normalised value;
// both directions snap to the parameter type and neither clamps. The mapper owns both functions:
// callers hand it clones of the shared library instances, never the instances themselves.
//
// Threads: the conversions read only the mapper and its stateless functions and may run on several
// threads at once; the setters are for setting the parameter up, before other threads see it.
class CFunctionPositionMapper : public virtual IParamPositionMapper
{
public:
    CFunctionPositionMapper(int type, double min, double max, Math::IFunction* positionToNormalized,
                            Math::IFunction* normalizedToPosition);
    // Holds clones of the other's functions.
    CFunctionPositionMapper(const CFunctionPositionMapper& other);
    CFunctionPositionMapper& operator=(const CFunctionPositionMapper&) = delete;
    ~CFunctionPositionMapper() override;

    double ValueToPosition(double value) const override;
    double PositionToValue(double position) const override;
    IParamPositionMapper* Clone() const override { return new CFunctionPositionMapper(*this); }

    void SetType(int type) { m_Type = type; }
    void SetMin(double min);
    void SetMax(double max);
    double GetMin() const { return m_Min; }
    double GetMax() const { return m_Max; }

private:
    void UpdateInvRange();

    int m_Type;
    double m_Min;
    double m_Max;
    // 1 / (max - min), or 1 for a range of zero width (or NaN).
    double m_InvRange;
    Math::IFunction* m_PositionToNormalized;
    Math::IFunction* m_NormalizedToPosition;
};

} // namespace Morvane::DataModel::Objects
