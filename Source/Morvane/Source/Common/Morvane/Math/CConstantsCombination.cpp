/*
 * Adds to TNFunctionsCombination what two constants need: a shared zero for default operands, a
 * default function and the registration as an IConstant.
 */
#include "Morvane/Math/CConstantsCombination.h"

#include "Morvane/Math/CConstant.h"
#include "Morvane/Math/FactoryRegistration.h"
#include "Morvane/Math/TSharedInstance.h"

namespace Morvane::Math
{

namespace
{

// The constant 0 that every factory-made combination points to; built on first use, never deleted.
IConstant* SharedZero()
{
    // C++ initialises a local static once even when threads race to the first call, so all callers
    // get the same pointer.
    static TSharedInstance<CConstant> zero(0.0);
    return zero.Get();
}

} // namespace

// The same zero is passed for both operands, so ownership must be false: two owning holders would
// delete it twice.
CConstantsCombination::CConstantsCombination()
    : TNFunctionsCombination<IConstant>(SharedZero(), SharedZero(),
                                        TBinaryFunction<&FunctionsLibrary::Average>::Instance(), false)
{
}

const char* CConstantsCombination::GetClassId() const
{
    return Runtime::TTypeInfo<CConstantsCombination>::GetInstance().GetGUID();
}

IConstant* CConstantsCombination::CreateDefaultFunction() const
{
    // A fresh object rather than SharedZero, so that it can be owned and deleted apart from the
    // other combinations.
    return new CConstant(0.0);
}

} // namespace Morvane::Math

namespace
{

[[maybe_unused]] const bool s_CConstantsCombinationRegistered =
    Morvane::Math::RegisterFactories<Morvane::Math::IConstant, Morvane::Math::CConstantsCombination>();

} // namespace
