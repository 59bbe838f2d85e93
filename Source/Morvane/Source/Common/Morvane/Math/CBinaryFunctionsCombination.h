#pragma once

#include "Morvane/Math/IBinaryFunction.h"
#include "Morvane/Math/TNFunctionsCombination.h"

namespace Morvane::Math
{

// Two functions of two variables merged by a third, f(x, y) = c(f1(x, y), f2(x, y)): the form the
// formula builders give to an operator in a formula of x and y. The factory's object holds the shared
// Average instance in all three members, not owned.
class CBinaryFunctionsCombination : public TNFunctionsCombination<IBinaryFunction>
{
public:
    CBinaryFunctionsCombination();
    CBinaryFunctionsCombination(const IBinaryFunction* func1, const IBinaryFunction* func2,
                                const IBinaryFunction* combineFunction, bool owned)
        : TNFunctionsCombination<IBinaryFunction>(func1, func2, combineFunction, owned)
    {
    }
    CBinaryFunctionsCombination(const CBinaryFunctionsCombination& other) = default;
    ~CBinaryFunctionsCombination() override = default;

    const char* GetClassId() const override;
    double GetValue(double x, double y) const override
    {
        const double a = m_Func1->GetValue(x, y);
        const double b = m_Func2->GetValue(x, y);
        return m_CombineFunction->GetValue(a, b);
    }
    IBinaryFunction* Clone() const override { return new CBinaryFunctionsCombination(*this); }
    // A clone of the shared Average instance.
    IBinaryFunction* CreateDefaultFunction() const override;
};

} // namespace Morvane::Math

MV_RUNTIME_TYPE_INFO(Math::CBinaryFunctionsCombination, Morvane::Math::CBinaryFunctionsCombination);
