/*
 * Takes both end values once in PrepareTransition, then has Step write a linear mix of them to the
 * target. A source that moves during the glide therefore does not bend it.
 */
#include "Morvane/DataModel/CCaptureParamTimeLink.h"

#include "Morvane/DataModel/EqualityPolicies.h"

namespace Morvane::DataModel::Objects
{

CCaptureParamTimeLink::CCaptureParamTimeLink(System::ITimerProvider* timerProvider, ISource* source,
                                             ITarget* target)
    : TCaptureObjectTimeLink<ISource, ITarget>(timerProvider, source, target)
{
}

bool CCaptureParamTimeLink::PrepareTransition()
{
    ISource* source = GetSource();
    ITarget* target = GetTarget();
    if (source == nullptr || target == nullptr)
    {
        return false;
    }
    m_StartValue = target->GetValue();
    m_EndValue = source->GetValue();
    return !ParamFloatEquals::IsEqual(m_StartValue, m_EndValue);
}

bool CCaptureParamTimeLink::Step(double progress)
{
    ITarget* target = GetTarget();
    if (target == nullptr)
    {
        return true;
    }
    if (ParamFloatEquals::IsEqual(target->GetValue(), m_EndValue))
    {
        return false;
    }
    // Starting from the stored value rather than the target's current one keeps steps from
    // compounding: from 2 to 10 at progress 0.25 this writes 2 + 8 * 0.25 = 4.
    target->SetValue(m_StartValue + (m_EndValue - m_StartValue) * progress);
    return !ParamFloatEquals::IsEqual(target->GetValue(), m_EndValue);
}

} // namespace Morvane::DataModel::Objects
