#pragma once

#include "Morvane/Math/IConstant.h"
#include "Morvane/Math/TNFunctionsCombination.h"

namespace Morvane::Math
{

// Two constants merged by a function of two variables, c(a, b): a constant formula with an operator.
// The factory's object holds one process-wide constant 0 twice and the shared Average instance, none of
// them owned (value 0).
class CConstantsCombination : public TNFunctionsCombination<IConstant>
{
public:
    CConstantsCombination();
    CConstantsCombination(const IConstant* a, const IConstant* b, const IBinaryFunction* c, bool owned)
        : TNFunctionsCombination<IConstant>(a, b, c, owned)
    {
    }
    CConstantsCombination(const CConstantsCombination& other) = default;
    ~CConstantsCombination() override = default;

    const char* GetClassId() const override;
    double GetValue() const override
    {
        const double a = m_Func1->GetValue();
        const double b = m_Func2->GetValue();
        return m_CombineFunction->GetValue(a, b);
    }
    IConstant* Clone() const override { return new CConstantsCombination(*this); }
    // A new CConstant of 0.
    IConstant* CreateDefaultFunction() const override;
};

} // namespace Morvane::Math

MV_RUNTIME_TYPE_INFO(Math::CConstantsCombination, Morvane::Math::CConstantsCombination);
