#include "Morvane/DataModel/CMultipleCaptureParamLink.h"

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Math/FunctionsLibrary.h"

#include <algorithm>
#include <cstring>

namespace Morvane::DataModel::Objects
{

using Math::FunctionsLibrary::DenormalizeFromRange;
using Math::FunctionsLibrary::NormalizeToRange;

namespace
{

constexpr ResponseCurve kLinearCurve = 6;

using Values = std::vector<const Core::TIConstValue<double>*>;
using IValues = CMultipleCaptureParamLink::IValues;

// Hands out the values of a list of pointers.
class CValuesIterator : public IValues
{
public:
    explicit CValuesIterator(const Values& values) : m_Values(values), m_Index(values.size()) {}

    bool IsEnd() const override { return m_Index >= m_Values.size(); }
    IValues& Finish() override
    {
        m_Index = m_Values.size();
        return *this;
    }
    IValues& Start() override
    {
        m_Index = 0;
        return *this;
    }
    IValues& Next() override
    {
        if (!IsEnd())
        {
            ++m_Index;
        }
        return *this;
    }
    const Core::TIConstValue<double>& GetCurrent() const override { return *m_Values[m_Index]; }

private:
    const Values& m_Values;
    std::size_t m_Index;
};

// A source's value normalized into its own range, for the combine operations.
class CNormalizedValue : public Core::TIConstValue<double>
{
public:
    explicit CNormalizedValue(double value) : m_Value(value) {}
    double GetValue() const override { return m_Value; }
    Core::IEventProvider& GetValueChangedEvent() const override { return m_ValueChangedEvent; }

private:
    double m_Value;
    mutable Core::CEventProvider m_ValueChangedEvent;
};

template <class Better>
double Extreme(CMultipleCaptureParamLink::IValues& values, Better better)
{
    values.Start();
    if (values.IsEnd())
    {
        return 0.0;
    }
    double result = values.GetCurrent().GetValue();
    for (values.Next(); !values.IsEnd(); values.Next())
    {
        const double value = values.GetCurrent().GetValue();
        if (better(value, result))
        {
            result = value;
        }
    }
    return result;
}

// Stops at the first pair of neighbours that fails the relation.
template <class Relation>
double InOrder(CMultipleCaptureParamLink::IValues& values, Relation holds)
{
    values.Start();
    if (values.IsEnd())
    {
        return 1.0;
    }
    double previous = values.GetCurrent().GetValue();
    for (values.Next(); !values.IsEnd(); values.Next())
    {
        const double value = values.GetCurrent().GetValue();
        if (!holds(previous, value))
        {
            return 0.0;
        }
        previous = value;
    }
    return 1.0;
}

struct NamedOperation
{
    const char* m_Name;
    CMultipleCaptureParamLink::CombineOperation m_Operation;
};

const NamedOperation kOperations[] = {
    {"max", &CMultipleCaptureParamLink::CombineMax},
    {"min", &CMultipleCaptureParamLink::CombineMin},
    {"mean", &CMultipleCaptureParamLink::CombineMean},
    {"-max", &CMultipleCaptureParamLink::CombineNegMax},
    {"-min", &CMultipleCaptureParamLink::CombineNegMin},
    {"-mean", &CMultipleCaptureParamLink::CombineNegMean},
    {"<", &CMultipleCaptureParamLink::CombineIncreasing},
    {"<=", &CMultipleCaptureParamLink::CombineNonDecreasing},
    {">", &CMultipleCaptureParamLink::CombineDecreasing},
    {">=", &CMultipleCaptureParamLink::CombineNonIncreasing},
    {"=", &CMultipleCaptureParamLink::CombineEqual},
};

} // namespace

double CMultipleCaptureParamLink::CombineMax(IValues& values)
{
    return Extreme(values, [](double value, double best) { return value > best; });
}

double CMultipleCaptureParamLink::CombineMin(IValues& values)
{
    return Extreme(values, [](double value, double best) { return value < best; });
}

double CMultipleCaptureParamLink::CombineMean(IValues& values)
{
    double sum = 0.0;
    int count = 0;
    for (values.Start(); !values.IsEnd(); values.Next())
    {
        sum += values.GetCurrent().GetValue();
        ++count;
    }
    return count > 0 ? sum / count : 0.0;
}

double CMultipleCaptureParamLink::CombineNegMax(IValues& values)
{
    return -CombineMax(values);
}

double CMultipleCaptureParamLink::CombineNegMin(IValues& values)
{
    return -CombineMin(values);
}

double CMultipleCaptureParamLink::CombineNegMean(IValues& values)
{
    return -CombineMean(values);
}

double CMultipleCaptureParamLink::CombineIncreasing(IValues& values)
{
    return InOrder(values, [](double previous, double value) { return value > previous; });
}

double CMultipleCaptureParamLink::CombineNonDecreasing(IValues& values)
{
    // Negated, so that a NaN passes as it does for "=".
    return InOrder(values, [](double previous, double value) { return !(previous > value); });
}

double CMultipleCaptureParamLink::CombineDecreasing(IValues& values)
{
    return InOrder(values, [](double previous, double value) { return value < previous; });
}

double CMultipleCaptureParamLink::CombineNonIncreasing(IValues& values)
{
    return InOrder(values, [](double previous, double value) { return value <= previous; });
}

double CMultipleCaptureParamLink::CombineEqual(IValues& values)
{
    // Neither smaller nor greater: a NaN counts as equal to its neighbours.
    return InOrder(values, [](double previous, double value) { return !(previous < value) && !(previous > value); });
}

CMultipleCaptureParamLink::CombineOperation CMultipleCaptureParamLink::GetCombineOperation(const char* name)
{
    if (name != nullptr)
    {
        for (const NamedOperation& operation : kOperations)
        {
            if (std::strcmp(operation.m_Name, name) == 0)
            {
                return operation.m_Operation;
            }
        }
    }
    return &CombineMean;
}

CMultipleCaptureParamLink::CMultipleCaptureParamLink()
{
    const Math::IFunction* curve = nullptr;
    const Math::IFunction* inverse = nullptr;
    GetResponseCurveFunctions(kLinearCurve, curve, inverse);
    m_TransferFunction.Set(curve, false);
}

CMultipleCaptureParamLink::~CMultipleCaptureParamLink() = default;

void CMultipleCaptureParamLink::SetReverse(bool reverse)
{
    if (reverse == m_Reverse)
    {
        return;
    }
    m_Reverse = reverse;
    UpdateIfEnabled();
    m_ReverseChangedEvent.Notify();
}

void CMultipleCaptureParamLink::SetCombineOperation(CombineOperation operation)
{
    m_CombineOperation = operation;
    UpdateIfEnabled();
}

void CMultipleCaptureParamLink::SetResponseCurve(ResponseCurve code)
{
    const Math::IFunction* curve = nullptr;
    const Math::IFunction* inverse = nullptr;
    GetResponseCurveFunctions(code, curve, inverse);
    m_TransferFunction.Set(curve, false);
    UpdateIfEnabled();
}

void CMultipleCaptureParamLink::SetTransferFunction(const Math::IFunction* function, bool owned)
{
    m_TransferFunction.Set(function, owned);
    if (!m_ModifyOnly)
    {
        UpdateTargets(nullptr);
    }
}

void CMultipleCaptureParamLink::SetNormalized(bool normalized)
{
    if (normalized == m_Normalized)
    {
        return;
    }
    m_Normalized = normalized;
    UpdateIfEnabled();
}

void CMultipleCaptureParamLink::UpdateTargets(ISource* origin)
{
    if (!IsInTriggerRange(origin))
    {
        return;
    }
    if (GetSourceCount() > 0 && m_CombineOperation != nullptr)
    {
        const double y = ComputeValue();
        const bool triggerBounded = m_TriggerMinEnabled || m_TriggerMaxEnabled;
        for (std::size_t i = 0; i < GetTargetCount(); ++i)
        {
            ITarget* target = GetTarget(i);
            if (origin != nullptr ? IsOrigin(target, origin) : (triggerBounded && IsInTriggerRange(target)))
            {
                continue;
            }
            const IConstParamInfo& info = target->GetInfo();
            target->SetValue(m_Normalized ? DenormalizeFromRange(y, info.GetMin(), info.GetMax()) : y);
        }
    }
    SetPropagating(false);
}

bool CMultipleCaptureParamLink::IsInTriggerRange(const ISource* object) const
{
    if (object == nullptr)
    {
        return true;
    }
    double value = object->GetValue();
    if (m_Normalized)
    {
        const IConstParamInfo& info = object->GetInfo();
        value = NormalizeToRange(value, info.GetMin(), info.GetMax());
    }
    return !(m_TriggerMinEnabled && value < m_TriggerMin) && !(m_TriggerMaxEnabled && value > m_TriggerMax);
}

double CMultipleCaptureParamLink::ComputeValue() const
{
    const std::size_t count = GetSourceCount();
    Values values;
    values.reserve(count);
    std::vector<CNormalizedValue> normalized;
    if (m_Normalized)
    {
        normalized.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
        {
            const ISource* source = GetSource(i);
            const IConstParamInfo& info = source->GetInfo();
            normalized.emplace_back(NormalizeToRange(source->GetValue(), info.GetMin(), info.GetMax()));
        }
        for (const CNormalizedValue& value : normalized)
        {
            values.push_back(&value);
        }
    }
    else
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            values.push_back(GetSource(i));
        }
    }
    CValuesIterator iterator(values);
    const double combined = m_CombineOperation(iterator);

    const Math::IFunction* function = m_TransferFunction.Get();
    double y = function != nullptr ? function->GetValue(combined) : combined;
    if (m_Normalized)
    {
        y = std::clamp(y, 0.0, 1.0);
    }
    // Unlike the single parameter link, the mirror is 1 - y in both modes.
    if (m_Reverse)
    {
        y = 1.0 - y;
    }
    return y;
}

void CMultipleCaptureParamLink::UpdateIfEnabled()
{
    if (IsEnabled() && !m_ModifyOnly)
    {
        UpdateTargets(nullptr);
    }
}

} // namespace Morvane::DataModel::Objects
