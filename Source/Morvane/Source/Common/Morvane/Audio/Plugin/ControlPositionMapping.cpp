#include "Morvane/Audio/Plugin/ControlPositionMapping.h"

#include "Morvane/DataModel/CLinearPositionMapper.h"
#include "Morvane/DataModel/ResponseCurve.h"
#include "Morvane/Math/IFunction.h"

#include <cmath>

namespace Morvane::Audio::Plugin
{

namespace
{

using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IParamPositionMapper;

// What both directions need: the setting's curve pair and the positions of its ends under the
// parameter's own mapper. A parameter without a mapper is mapped linearly over its range, like the
// default mapper of every parameter description.
class CControlRange
{
public:
    CControlRange(const IConstParamInfo& paramInfo, const IMIDICCSetting& setting)
        : m_Fallback(paramInfo.GetType(), paramInfo.GetMin(), paramInfo.GetMax()),
          m_Mapper(paramInfo.GetPositionMapper() != nullptr ? *paramInfo.GetPositionMapper() : m_Fallback)
    {
        DataModel::Objects::GetResponseCurveFunctions(setting.GetCurve(), m_Curve, m_Inverse);
        m_MinPosition = m_Mapper.ValueToPosition(setting.GetMin());
        m_MaxPosition = m_Mapper.ValueToPosition(setting.GetMax());
    }

    const DataModel::Objects::CLinearPositionMapper m_Fallback;
    const IParamPositionMapper& m_Mapper;
    const Math::IFunction* m_Curve = nullptr;
    const Math::IFunction* m_Inverse = nullptr;
    double m_MinPosition = 0.0;
    double m_MaxPosition = 0.0;
};

} // namespace

double NormalizedToParamValue(const IConstParamInfo& paramInfo, const IMIDICCSetting& setting,
                              double position)
{
    const CControlRange range(paramInfo, setting);
    const double curved = range.m_Curve->GetValue(position);
    return range.m_Mapper.PositionToValue(range.m_MinPosition +
                                          (range.m_MaxPosition - range.m_MinPosition) * curved);
}

double ParamValueToNormalized(const IConstParamInfo& paramInfo, const IMIDICCSetting& setting, double value)
{
    const CControlRange range(paramInfo, setting);
    double fraction = range.m_Mapper.ValueToPosition(value) - range.m_MinPosition;
    if (range.m_MaxPosition != range.m_MinPosition)
    {
        fraction /= range.m_MaxPosition - range.m_MinPosition;
    }
    // Tested first: a comparison with a NaN is false both ways, so a clamp alone would let it through.
    if (std::isnan(fraction))
    {
        fraction = 1.0;
    }
    else
    {
        fraction = fraction < 1.0 ? fraction : 1.0;
        fraction = fraction > 0.0 ? fraction : 0.0;
    }
    return range.m_Inverse->GetValue(fraction);
}

double LimitToParamRange(const IConstParamInfo& paramInfo, double value, double previous)
{
    if (std::isnan(value))
    {
        return previous;
    }
    // Max first and min last, so that an inverted range still gives a value of the description.
    value = std::fmin(value, paramInfo.GetMax());
    return std::fmax(value, paramInfo.GetMin());
}

} // namespace Morvane::Audio::Plugin
