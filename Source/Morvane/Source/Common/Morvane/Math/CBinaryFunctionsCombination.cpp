/*
 * Supplies what the two-variable case adds to TNFunctionsCombination: default members, class id,
 * default function and registration. Reading and writing the three members is inherited from that
 * base.
 */
#include "Morvane/Math/CBinaryFunctionsCombination.h"

#include "Morvane/Math/FactoryRegistration.h"

namespace Morvane::Math
{

CBinaryFunctionsCombination::CBinaryFunctionsCombination()
    : TNFunctionsCombination<IBinaryFunction>(TBinaryFunction<&FunctionsLibrary::Average>::Instance(),
                                              TBinaryFunction<&FunctionsLibrary::Average>::Instance(),
                                              TBinaryFunction<&FunctionsLibrary::Average>::Instance(), false)
{
}

const char* CBinaryFunctionsCombination::GetClassId() const
{
    return Runtime::TTypeInfo<CBinaryFunctionsCombination>::GetInstance().GetGUID();
}

IBinaryFunction* CBinaryFunctionsCombination::CreateDefaultFunction() const
{
    // Unlike the constructor, which points at the shared instance without owning it, this returns
    // a separate object, so whoever receives it can own and delete it without affecting other
    // combinations.
    return TBinaryFunction<&FunctionsLibrary::Average>::Instance()->Clone();
}

} // namespace Morvane::Math

namespace
{

[[maybe_unused]] const bool s_CBinaryFunctionsCombinationRegistered =
    Morvane::Math::RegisterFactories<Morvane::Math::IBinaryFunction,
                                     Morvane::Math::CBinaryFunctionsCombination>();

} // namespace
