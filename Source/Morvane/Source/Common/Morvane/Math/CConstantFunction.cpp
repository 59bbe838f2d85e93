/*
 * Stores the one-variable constant as one double, reads it back and registers the class as an
 * IFunction.
 */
#include "Morvane/Math/CConstantFunction.h"

#include "Morvane/Math/FactoryRegistration.h"
#include "Morvane/Math/MemberSerialization.h"

namespace Morvane::Math
{

bool CConstantFunction::Serialize(Serialization::IWriteDataStream& stream) const
{
    return stream.WriteDouble("value", m_Value);
}

const char* CConstantFunction::GetClassId() const
{
    return Runtime::TTypeInfo<CConstantFunction>::GetInstance().GetGUID();
}

bool CConstantFunction::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // The result of the field read is passed on as it is; unlike CFunctionProxy, this method adds
    // no check of its own for an incremental stream.
    return ReadDoubleField(stream, "value", m_Value);
}

} // namespace Morvane::Math

namespace
{

// The factory makes a constant of 0.
[[maybe_unused]] const bool s_CConstantFunctionRegistered =
    Morvane::Math::RegisterFactories<Morvane::Math::IFunction, Morvane::Math::CConstantFunction>();

} // namespace
