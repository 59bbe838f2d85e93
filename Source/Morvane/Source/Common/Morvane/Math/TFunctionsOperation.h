#pragma once

#include "Morvane/Math/FunctionsLibrary.h"
#include "Morvane/Math/IFunction.h"
#include "Morvane/Math/TNFunctionsAggregate.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::Math
{

// The results of the functions of the list folded with one library operation of two variables, in
// index order: ((f0(x) op f1(x)) op f2(x)) ... Null entries are skipped, a null first entry starts the
// fold from 0, and an empty list gives 0 (also for the product). The data model and the skin model
// build sums; the formula builders build all four.
template <FunctionsLibrary::BinaryFunction Op>
class TFunctionsOperation : public TNFunctionsAggregate<IFunction>
{
public:
    explicit TFunctionsOperation(int count = 0, bool owned = false)
        : TNFunctionsAggregate<IFunction>(count, owned)
    {
    }
    TFunctionsOperation(const TFunctionsOperation& other) = default;
    ~TFunctionsOperation() override = default;

    const char* GetClassId() const override
    {
        return Runtime::TTypeInfo<TFunctionsOperation>::GetInstance().GetGUID();
    }
    double GetValue(double x) const override
    {
        const int count = m_Functions.GetCount();
        if (count == 0)
        {
            return 0.0;
        }
        double result = m_Functions[0] != nullptr ? m_Functions[0]->GetValue(x) : 0.0;
        for (int i = 1; i < count; ++i)
        {
            if (m_Functions[i] != nullptr)
            {
                result = Op(result, m_Functions[i]->GetValue(x));
            }
        }
        return result;
    }
    TFunctionsOperation* CloneAggregate() const override { return new TFunctionsOperation(*this); }
};

using CFunctionsSum = TFunctionsOperation<&FunctionsLibrary::Sum>;
using CFunctionsDiff = TFunctionsOperation<&FunctionsLibrary::Difference>;
using CFunctionsProduct = TFunctionsOperation<&FunctionsLibrary::Product>;
using CFunctionsRatio = TFunctionsOperation<&FunctionsLibrary::Division>;

} // namespace Morvane::Math

MV_RUNTIME_TYPE_INFO(Math::CFunctionsSum,
                     Morvane::Math::TFunctionsOperation<&Morvane::Math::FunctionsLibrary::Sum>);
MV_RUNTIME_TYPE_INFO(Math::CFunctionsDiff,
                     Morvane::Math::TFunctionsOperation<&Morvane::Math::FunctionsLibrary::Difference>);
MV_RUNTIME_TYPE_INFO(Math::CFunctionsProduct,
                     Morvane::Math::TFunctionsOperation<&Morvane::Math::FunctionsLibrary::Product>);
MV_RUNTIME_TYPE_INFO(Math::CFunctionsRatio,
                     Morvane::Math::TFunctionsOperation<&Morvane::Math::FunctionsLibrary::Division>);

// Instantiated once, in the file that registers the factories.
extern template class Morvane::Math::TFunctionsOperation<&Morvane::Math::FunctionsLibrary::Sum>;
extern template class Morvane::Math::TFunctionsOperation<&Morvane::Math::FunctionsLibrary::Difference>;
extern template class Morvane::Math::TFunctionsOperation<&Morvane::Math::FunctionsLibrary::Product>;
extern template class Morvane::Math::TFunctionsOperation<&Morvane::Math::FunctionsLibrary::Division>;
