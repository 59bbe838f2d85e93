#pragma once

#include "Morvane/Math/IFunction.h"
#include "Morvane/Math/TNFunctionsCombination.h"

namespace Morvane::Math
{

// Two functions of one variable merged by a function of two variables, f(x) = c(f1(x), f2(x)): the form
// the formula builders give to an operator between two sub-expressions. The factory's object averages
// two shared Identity instances (value x), none of them owned.
class CFunctionsCombination : public TNFunctionsCombination<IFunction>
{
public:
    CFunctionsCombination();
    CFunctionsCombination(const IFunction* func1, const IFunction* func2,
                          const IBinaryFunction* combineFunction, bool owned)
        : TNFunctionsCombination<IFunction>(func1, func2, combineFunction, owned)
    {
    }
    CFunctionsCombination(const CFunctionsCombination& other) = default;
    ~CFunctionsCombination() override = default;

    const char* GetClassId() const override;
    double GetValue(double x) const override
    {
        const double a = m_Func1->GetValue(x);
        const double b = m_Func2->GetValue(x);
        return m_CombineFunction->GetValue(a, b);
    }
    IFunction* Clone() const override { return new CFunctionsCombination(*this); }
    // A clone of the shared Identity instance.
    IFunction* CreateDefaultFunction() const override;
};

} // namespace Morvane::Math

MV_RUNTIME_TYPE_INFO(Math::CFunctionsCombination, Morvane::Math::CFunctionsCombination);
