/*
 * Writes a target parameter from a source parameter in one direction, on top of the base link that
 * tracks the two ends. Source changes and setting changes meet in UpdateTarget, which maps the
 * value with TransferValue and keeps the last source value for relative steps. A listener on the
 * target's information, moved along by the OnTargetChanging and OnTargetChanged pair, brings range
 * changes into the same path. With m_ModifyOnly set, the target is written only when the source
 * value differs from the last one seen.
 */
#include "Morvane/DataModel/CCaptureParamLink.h"

#include "Morvane/DataModel/EqualityPolicies.h"
#include "Morvane/Math/FunctionsLibrary.h"
#include "Morvane/Math/TFunction.h"

#include <algorithm>

namespace Morvane::DataModel::Objects
{

using Math::FunctionsLibrary::DenormalizeFromRange;
using Math::FunctionsLibrary::NormalizeToRange;

CCaptureParamLink::CCaptureParamLink(ISource* source, ITarget* target)
    : TCaptureObjectLink<ISource, ITarget>(source, target),
      m_TransferFunction(Math::TFunction<&Math::FunctionsLibrary::Identity>::Instance(), false),
      m_TargetInfoListener(this, &CCaptureParamLink::OnTargetInfoChanged)
{
    // The template attached the target before this part existed.
    OnTargetChanged();
}

CCaptureParamLink::~CCaptureParamLink()
{
    // Done here because the base destructor can no longer reach this class's override, and the
    // listener is a member that is about to go.
    OnTargetChanging();
}

void CCaptureParamLink::SetReverse(bool reverse)
{
    if (reverse == m_Reverse)
    {
        return;
    }
    m_Reverse = reverse;
    UpdateUnlessModifyOnly();
    m_ReverseChangedEvent.Notify();
}

void CCaptureParamLink::SetRelative(bool relative)
{
    if (relative == m_Relative)
    {
        return;
    }
    m_Relative = relative;
    if (!relative)
    {
        UpdateUnlessModifyOnly();
    }
}

void CCaptureParamLink::SetNormalized(bool normalized)
{
    if (normalized == m_Normalized)
    {
        return;
    }
    m_Normalized = normalized;
    UpdateUnlessModifyOnly();
}

void CCaptureParamLink::SetResponseCurve(ResponseCurve code)
{
    const Math::IFunction* curve = nullptr;
    const Math::IFunction* inverse = nullptr;
    // The inverse is dropped, as the link does not write back to its source.
    GetResponseCurveFunctions(code, curve, inverse);
    SetTransferFunction(curve, false);
}

void CCaptureParamLink::SetTransferFunction(const Math::IFunction* function, bool owned)
{
    m_TransferFunction.Set(function, owned);
    // There is no check for an equal function, so setting the same one writes the target again.
    // Null is allowed and maps each value to itself.
    UpdateUnlessModifyOnly();
}

double CCaptureParamLink::TransferValue(double x) const
{
    const ISource* source = GetSource();
    const ITarget* target = GetTarget();
    const double sourceMin = source != nullptr ? source->GetInfo().GetMin() : 0.0;
    const double sourceMax = source != nullptr ? source->GetInfo().GetMax() : 0.0;
    const double targetMin = target != nullptr ? target->GetInfo().GetMin() : 0.0;
    const double targetMax = target != nullptr ? target->GetInfo().GetMax() : 0.0;
    const Math::IFunction* function = m_TransferFunction.Get();
    auto apply = [function](double value) { return function != nullptr ? function->GetValue(value) : value; };

    // Example with reverse and the identity: 0.5 in a source range of -1 to 1 gives 0.75, then
    // 0.25, and so 25 in a target range of 0 to 100.
    if (m_Normalized)
    {
        double y = apply(NormalizeToRange(x, sourceMin, sourceMax));
        if (m_Reverse)
        {
            y = 1.0 - y;
        }
        return DenormalizeFromRange(y, targetMin, targetMax);
    }
    double y = apply(x);
    if (m_Reverse)
    {
        // Without normalizing, the source's range plays no part: a result of 3 in a target range
        // of 0 to 10 becomes 7.
        y = targetMax - y + targetMin;
    }
    return y;
}

void CCaptureParamLink::UpdateTarget()
{
    ISource* source = GetSource();
    if (source == nullptr)
    {
        return;
    }
    const double value = source->GetValue();
    ITarget* target = GetTarget();
    if ((!m_ModifyOnly || !ParamFloatEquals::IsEqual(m_LastSourceValue, value)) && target != nullptr)
    {
        if (!m_Relative)
        {
            target->SetValue(TransferValue(value));
        }
        else
        {
            const IConstParamInfo& info = target->GetInfo();
            // Both transfers use the present settings, so a setting changed while the source
            // stands still adds nothing. What the clamp cuts off is lost: with a maximum of 10, a
            // target at 9.8 moved by 0.5 stops at 10, and moving the source back by 0.5 leaves it
            // at 9.5.
            double moved = TransferValue(value) - TransferValue(m_LastSourceValue) + target->GetValue();
            moved = std::min(moved, info.GetMax());
            moved = std::max(moved, info.GetMin());
            target->SetValue(moved);
        }
    }
    // Recorded even without a target, so one attached later does not receive earlier source
    // changes as a jump.
    m_LastSourceValue = value;
}

void CCaptureParamLink::OnEnabled()
{
    // The first relative update after enabling starts from the source's current value.
    if (ISource* source = GetSource())
    {
        // With m_ModifyOnly, this also makes the current value count as already sent.
        m_LastSourceValue = source->GetValue();
    }
}

void CCaptureParamLink::OnTargetChanging()
{
    // Must run while GetTarget still returns the old target, or the listener would stay on its
    // event.
    if (ITarget* target = GetTarget())
    {
        target->GetInfo().GetChangedEvent().DisconnectAll(&m_TargetInfoListener);
    }
}

void CCaptureParamLink::OnTargetChanged()
{
    if (ITarget* target = GetTarget())
    {
        target->GetInfo().GetChangedEvent().Connect(&m_TargetInfoListener);
    }
}

void CCaptureParamLink::OnTargetInfoChanged()
{
    if (!m_ModifyOnly)
    {
        // Takes the path of a source change, so the base link's gating applies, unlike the
        // setters, which call UpdateTarget directly.
        OnSourceValueChanged();
    }
}

void CCaptureParamLink::UpdateUnlessModifyOnly()
{
    // A changed setting is no source change, so in that mode the target keeps its value until the
    // source moves.
    if (!m_ModifyOnly)
    {
        UpdateTarget();
    }
}

} // namespace Morvane::DataModel::Objects
