/*
 * Gives the g(k) node its defaults, its stored form and its registration as an IConstant. Both
 * members go through the type-tagged helpers, and each has its own fallback when it cannot be
 * read.
 */
#include "Morvane/Math/CConstantComposition.h"

#include "Morvane/Math/CConstant.h"
#include "Morvane/Math/FactoryRegistration.h"
#include "Morvane/Math/MemberSerialization.h"
#include "Morvane/Math/TFunction.h"

namespace Morvane::Math
{

// Both members are owned here, so Identity has to be cloned: owning the shared instance itself
// would delete it with this node.
CConstantComposition::CConstantComposition()
    : m_Function(TFunction<&FunctionsLibrary::Identity>::Instance()->Clone(), true),
      m_ConstFunction(new CConstant(0.0), true)
{
}

bool CConstantComposition::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = WriteTypedMember(stream, "function", m_Function.Get());
    ok = WriteTypedMember(stream, "constFunction", m_ConstFunction.Get()) && ok;
    return ok;
}

const char* CConstantComposition::GetClassId() const
{
    return Runtime::TTypeInfo<CConstantComposition>::GetInstance().GetGUID();
}

bool CConstantComposition::DeSerialize(const Serialization::IReadDataStream& stream)
{
    bool ok = ReadHeldMember<IFunction>(
        stream, "function", m_Function,
        [](auto& holder) { holder.Set(TFunction<&FunctionsLibrary::Identity>::Instance(), false); });
    // This fallback is a new object and is handed over with true for the holder to delete, whereas
    // the shared Identity above is passed with false.
    ok = ReadHeldMember<IConstant>(stream, "constFunction", m_ConstFunction,
                                   [](auto& holder) { holder.Set(new CConstant(0.0), true); }) &&
         ok;
    // There is no incremental allowance: a stream that carries only "function" updates it, keeps
    // the old constant and returns false, so false does not mean that nothing changed.
    return ok;
}

} // namespace Morvane::Math

namespace
{

[[maybe_unused]] const bool s_CConstantCompositionRegistered =
    Morvane::Math::RegisterFactories<Morvane::Math::IConstant, Morvane::Math::CConstantComposition>();

} // namespace
