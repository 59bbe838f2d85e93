#include "Morvane/Math/CFunctionsCombination.h"

#include "Morvane/Math/FactoryRegistration.h"
#include "Morvane/Math/TFunction.h"

namespace Morvane::Math
{

CFunctionsCombination::CFunctionsCombination()
    : TNFunctionsCombination<IFunction>(TFunction<&FunctionsLibrary::Identity>::Instance(),
                                        TFunction<&FunctionsLibrary::Identity>::Instance(),
                                        TBinaryFunction<&FunctionsLibrary::Average>::Instance(), false)
{
}

const char* CFunctionsCombination::GetClassId() const
{
    return Runtime::TTypeInfo<CFunctionsCombination>::GetInstance().GetGUID();
}

IFunction* CFunctionsCombination::CreateDefaultFunction() const
{
    return TFunction<&FunctionsLibrary::Identity>::Instance()->Clone();
}

} // namespace Morvane::Math

namespace
{

[[maybe_unused]] const bool s_CFunctionsCombinationRegistered =
    Morvane::Math::RegisterFactories<Morvane::Math::IFunction, Morvane::Math::CFunctionsCombination>();

} // namespace
