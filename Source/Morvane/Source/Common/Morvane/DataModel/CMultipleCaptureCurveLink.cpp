#include "Morvane/DataModel/CMultipleCaptureCurveLink.h"

#include "Morvane/Math/TFunctionsOperation.h"

namespace Morvane::DataModel::Objects
{

CMultipleCaptureCurveLink::CMultipleCaptureCurveLink() : m_Operation(new Math::CFunctionsSum(0, true), true)
{
}

CMultipleCaptureCurveLink::~CMultipleCaptureCurveLink() = default;

void CMultipleCaptureCurveLink::SetOperation(const IOperation& prototype)
{
    IOperation* operation = prototype.CloneAggregate();
    m_Operation.Set(operation, true);
    operation->SetCount(0);
    operation->m_Owned = true;
    if (IsEnabled() && !m_ModifyOnly)
    {
        UpdateTargets(nullptr);
    }
}

void CMultipleCaptureCurveLink::UpdateTargets(ISource* origin)
{
    IOperation* operation = m_Operation.Get();
    const int count = static_cast<int>(GetSourceCount());
    operation->SetCount(count);
    for (int i = 0; i < count; ++i)
    {
        operation->SetFunction(i, GetSource(static_cast<std::size_t>(i))->GetValue().Clone());
    }
    for (std::size_t i = 0; i < GetTargetCount(); ++i)
    {
        ITarget* target = GetTarget(i);
        if (!IsOrigin(target, origin))
        {
            target->SetValue(*operation);
        }
    }
    operation->SetCount(0);
}

} // namespace Morvane::DataModel::Objects
