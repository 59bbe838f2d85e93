/*
 * Gives the g(h(x, y)) node its defaults, its stored form and its factory registration. The
 * default constructor and the fallbacks in DeSerialize use the same shared instances, so a node
 * read without its members evaluates like a newly made one. Both pass false for ownership, because
 * a holder must not delete an object that other nodes point to.
 */
#include "Morvane/Math/CBinaryFunctionComposition.h"

#include "Morvane/Math/FactoryRegistration.h"
#include "Morvane/Math/MemberSerialization.h"
#include "Morvane/Math/TBinaryFunction.h"
#include "Morvane/Math/TFunction.h"

namespace Morvane::Math
{

CBinaryFunctionComposition::CBinaryFunctionComposition()
    : m_Function(TFunction<&FunctionsLibrary::Identity>::Instance(), false),
      m_BinaryFunction(TBinaryFunction<&FunctionsLibrary::Average>::Instance(), false)
{
}

bool CBinaryFunctionComposition::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = WriteTypedMember(stream, "function", m_Function.Get());
    // The write stands before && ok so that it runs even after the first one failed; the result is
    // true only if both succeeded.
    ok = WriteTypedMember(stream, "binaryFunction", m_BinaryFunction.Get()) && ok;
    return ok;
}

const char* CBinaryFunctionComposition::GetClassId() const
{
    return Runtime::TTypeInfo<CBinaryFunctionComposition>::GetInstance().GetGUID();
}

bool CBinaryFunctionComposition::DeSerialize(const Serialization::IReadDataStream& stream)
{
    bool ok = ReadHeldMember<IFunction>(
        stream, "function", m_Function,
        [](auto& holder) { holder.Set(TFunction<&FunctionsLibrary::Identity>::Instance(), false); });
    ok = ReadHeldMember<IBinaryFunction>(
             stream, "binaryFunction", m_BinaryFunction,
             [](auto& holder)
             { holder.Set(TBinaryFunction<&FunctionsLibrary::Average>::Instance(), false); }) &&
         ok;
    // With one member missing, a complete stream gives false and an incremental one true, since ok
    // no longer matters there.
    return ok || stream.IsIncremental();
}

} // namespace Morvane::Math

namespace
{

// The flag exists for its initialiser, which registers the class during static initialisation;
// nothing here reads it.
[[maybe_unused]] const bool s_CBinaryFunctionCompositionRegistered =
    Morvane::Math::RegisterFactories<Morvane::Math::IBinaryFunction,
                                     Morvane::Math::CBinaryFunctionComposition>();

} // namespace
