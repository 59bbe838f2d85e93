/*
 * Stores a constant as one double, reads it back and registers the class as an IConstant.
 */
#include "Morvane/Math/CConstant.h"

#include "Morvane/Math/FactoryRegistration.h"
#include "Morvane/Math/MemberSerialization.h"

namespace Morvane::Math
{

bool CConstant::Serialize(Serialization::IWriteDataStream& stream) const
{
    // The name must stay the one DeSerialize reads; otherwise a stored 2.5 would come back from a
    // complete stream as 0.
    return stream.WriteDouble("value", m_Value);
}

const char* CConstant::GetClassId() const
{
    return Runtime::TTypeInfo<CConstant>::GetInstance().GetGUID();
}

bool CConstant::DeSerialize(const Serialization::IReadDataStream& stream)
{
    return ReadDoubleField(stream, "value", m_Value);
}

} // namespace Morvane::Math

namespace
{

// The factory makes a constant of 0.
[[maybe_unused]] const bool s_CConstantRegistered =
    Morvane::Math::RegisterFactories<Morvane::Math::IConstant, Morvane::Math::CConstant>();

} // namespace
