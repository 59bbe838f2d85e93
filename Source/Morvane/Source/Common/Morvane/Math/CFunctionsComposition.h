#pragma once

#include "Morvane/Math/IFunction.h"
#include "Morvane/Math/TNFunctionsAggregate.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::Math
{

// The functions of the list applied one after the other in index order, f(x) = fn-1(... f1(f0(x)) ...).
// The formula builders make one of two owned entries for a named function called on a sub-expression:
// entry 0 the argument, entry 1 the function. An empty list, or one of null entries, is the identity.
class CFunctionsComposition : public TNFunctionsAggregate<IFunction>
{
public:
    explicit CFunctionsComposition(int count = 0, bool owned = false)
        : TNFunctionsAggregate<IFunction>(count, owned)
    {
    }
    CFunctionsComposition(const CFunctionsComposition& other) = default;
    ~CFunctionsComposition() override = default;

    const char* GetClassId() const override;
    double GetValue(double x) const override
    {
        double value = x;
        for (int i = 0; i < m_Functions.GetCount(); ++i)
        {
            if (m_Functions[i] != nullptr)
            {
                value = m_Functions[i]->GetValue(value);
            }
        }
        return value;
    }
    CFunctionsComposition* CloneAggregate() const override { return new CFunctionsComposition(*this); }
};

} // namespace Morvane::Math

MV_RUNTIME_TYPE_INFO(Math::CFunctionsComposition, Morvane::Math::CFunctionsComposition);
