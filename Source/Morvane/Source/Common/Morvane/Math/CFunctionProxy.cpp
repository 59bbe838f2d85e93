/*
 * Stores the one-variable proxy's target as a type-tagged member and keeps it from being null: an
 * absent function, whether in the constructor or in a complete stream, becomes Identity, so the
 * proxy then returns what Identity gives for x.
 */
#include "Morvane/Math/CFunctionProxy.h"

#include "Morvane/Math/FactoryRegistration.h"
#include "Morvane/Math/MemberSerialization.h"
#include "Morvane/Math/TFunction.h"

namespace Morvane::Math
{

namespace
{

void SetIdentity(Core::TOwnershipWithClone<const IFunction>& holder)
{
    // The instance is shared by every proxy that falls back to it, so the holder takes it without
    // ownership.
    holder.Set(TFunction<&FunctionsLibrary::Identity>::Instance(), false);
}

} // namespace

CFunctionProxy::CFunctionProxy(const IFunction* function, bool owned) : m_Value(function, owned)
{
    if (function == nullptr)
    {
        // This also drops an owned flag of true that came with the null pointer.
        SetIdentity(m_Value);
    }
}

bool CFunctionProxy::Serialize(Serialization::IWriteDataStream& stream) const
{
    return WriteTypedMember(stream, "value", m_Value.Get());
}

const char* CFunctionProxy::GetClassId() const
{
    return Runtime::TTypeInfo<CFunctionProxy>::GetInstance().GetGUID();
}

bool CFunctionProxy::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // SetIdentity is only the fallback for the read; when an incremental stream lacks "value", the
    // bound function stays and the result is true.
    return ReadHeldMember<IFunction>(stream, "value", m_Value, SetIdentity) || stream.IsIncremental();
}

} // namespace Morvane::Math

namespace
{

[[maybe_unused]] const bool s_CFunctionProxyRegistered =
    Morvane::Math::RegisterFactories<Morvane::Math::IFunction, Morvane::Math::CFunctionProxy>();

} // namespace
