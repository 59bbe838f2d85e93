/*
 * Stores the two-variable constant as one double, reads it back and registers the class as an
 * IBinaryFunction.
 */
#include "Morvane/Math/CConstantBinaryFunction.h"

#include "Morvane/Math/FactoryRegistration.h"
#include "Morvane/Math/MemberSerialization.h"

namespace Morvane::Math
{

bool CConstantBinaryFunction::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Here "value" is a plain double, while CBinaryFunctionProxy writes a type-tagged object under
    // the same name, so the two stored forms are not interchangeable.
    return stream.WriteDouble("value", m_Value);
}

const char* CConstantBinaryFunction::GetClassId() const
{
    return Runtime::TTypeInfo<CConstantBinaryFunction>::GetInstance().GetGUID();
}

bool CConstantBinaryFunction::DeSerialize(const Serialization::IReadDataStream& stream)
{
    return ReadDoubleField(stream, "value", m_Value);
}

} // namespace Morvane::Math

namespace
{

// The factory makes a constant of 0.
[[maybe_unused]] const bool s_CConstantBinaryFunctionRegistered =
    Morvane::Math::RegisterFactories<Morvane::Math::IBinaryFunction,
                                     Morvane::Math::CConstantBinaryFunction>();

} // namespace
