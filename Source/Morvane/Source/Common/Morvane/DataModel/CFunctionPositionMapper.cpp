/*
 * Converts between values and positions in two stages: a linear scaling between the range and its
 * normalised form, and a curve applied on the position side. The inverse of the range width is
 * cached for one direction, while the other uses the limits directly, so each change of a limit
 * must refresh the cache. Both functions must be non-null before a conversion runs.
 */
#include "Morvane/DataModel/CFunctionPositionMapper.h"

#include "Morvane/DataModel/ParamType.h"
#include "Morvane/Math/IFunction.h"

namespace Morvane::DataModel::Objects
{

CFunctionPositionMapper::CFunctionPositionMapper(int type, double min, double max,
                                                 Math::IFunction* positionToNormalized,
                                                 Math::IFunction* normalizedToPosition)
    : m_Type(type), m_Min(min), m_Max(max), m_InvRange(1.0), m_PositionToNormalized(positionToNormalized),
      m_NormalizedToPosition(normalizedToPosition)
{
    UpdateInvRange();
}

// Clones are needed because each mapper deletes its functions; shared pointers would be deleted
// twice.
CFunctionPositionMapper::CFunctionPositionMapper(const CFunctionPositionMapper& other)
    : m_Type(other.m_Type), m_Min(other.m_Min), m_Max(other.m_Max), m_InvRange(other.m_InvRange),
      m_PositionToNormalized(other.m_PositionToNormalized != nullptr ? other.m_PositionToNormalized->Clone()
                                                                     : nullptr),
      m_NormalizedToPosition(other.m_NormalizedToPosition != nullptr ? other.m_NormalizedToPosition->Clone()
                                                                     : nullptr)
{
}

CFunctionPositionMapper::~CFunctionPositionMapper()
{
    delete m_PositionToNormalized;
    delete m_NormalizedToPosition;
}

double CFunctionPositionMapper::ValueToPosition(double value) const
{
    const double snapped = SnapValueToParamType(value, m_Min, m_Max, m_Type);
    // For the range 20 to 220, the value 70 gives 50 / 200 = 0.25, which the curve then turns into
    // a position.
    const double normalized = (snapped - m_Min) * m_InvRange;
    return m_NormalizedToPosition->GetValue(normalized);
}

double CFunctionPositionMapper::PositionToValue(double position) const
{
    const double normalized = m_PositionToNormalized->GetValue(position);
    // Undoes the scaling: 0.25 gives 200 * 0.25 + 20 = 70.
    const double value = (m_Max - m_Min) * normalized + m_Min;
    return SnapValueToParamType(value, m_Min, m_Max, m_Type);
}

void CFunctionPositionMapper::SetMin(double min)
{
    m_Min = min;
    UpdateInvRange();
}

void CFunctionPositionMapper::SetMax(double max)
{
    m_Max = max;
    UpdateInvRange();
}

void CFunctionPositionMapper::UpdateInvRange()
{
    const double range = m_Max - m_Min;
    // A reversed range keeps its sign: from 10 to 0 the factor is -0.1, so 10 maps to 0 and 0 maps
    // to 1.
    m_InvRange = (range < 0.0 || range > 0.0) ? 1.0 / range : 1.0;
}

} // namespace Morvane::DataModel::Objects
