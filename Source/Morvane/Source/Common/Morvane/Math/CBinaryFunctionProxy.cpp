/*
 * Stores the proxy's target as one type-tagged member and keeps it from being null: the
 * constructor and DeSerialize share SetAverage as their fallback, so GetValue can forward without
 * a test.
 */
#include "Morvane/Math/CBinaryFunctionProxy.h"

#include "Morvane/Math/FactoryRegistration.h"
#include "Morvane/Math/MemberSerialization.h"
#include "Morvane/Math/TBinaryFunction.h"

namespace Morvane::Math
{

namespace
{

void SetAverage(Core::TOwnershipWithClone<const IBinaryFunction>& holder)
{
    // Passing false keeps one proxy's destruction from deleting the instance that the others
    // share.
    holder.Set(TBinaryFunction<&FunctionsLibrary::Average>::Instance(), false);
}

} // namespace

CBinaryFunctionProxy::CBinaryFunctionProxy(const IBinaryFunction* function, bool owned)
    : m_Value(function, owned)
{
    // A null function may arrive with owned set to true; SetAverage replaces the flag together
    // with the pointer.
    if (function == nullptr)
    {
        SetAverage(m_Value);
    }
}

bool CBinaryFunctionProxy::Serialize(Serialization::IWriteDataStream& stream) const
{
    return WriteTypedMember(stream, "value", m_Value.Get());
}

const char* CBinaryFunctionProxy::GetClassId() const
{
    return Runtime::TTypeInfo<CBinaryFunctionProxy>::GetInstance().GetGUID();
}

bool CBinaryFunctionProxy::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // An incremental stream without "value" counts as success, while a complete one still reports
    // false after the fallback is set.
    return ReadHeldMember<IBinaryFunction>(stream, "value", m_Value, SetAverage) || stream.IsIncremental();
}

} // namespace Morvane::Math

namespace
{

[[maybe_unused]] const bool s_CBinaryFunctionProxyRegistered =
    Morvane::Math::RegisterFactories<Morvane::Math::IBinaryFunction, Morvane::Math::CBinaryFunctionProxy>();

} // namespace
