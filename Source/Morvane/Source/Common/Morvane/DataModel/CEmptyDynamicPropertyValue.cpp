/*
 * Gives the empty property value its identity and its do-nothing storage. Interface queries and
 * equality both rest on the class identifier, since there is no content to compare.
 */
#include "Morvane/DataModel/CEmptyDynamicPropertyValue.h"

#include <cstring>

#include "Morvane/Runtime/TStaticFactory.h"

// Explicit instantiation: the factory template's members are emitted here although nothing else in
// these sources names them.
template struct Morvane::Runtime::TStaticFactory<Morvane::DataModel::Objects::CEmptyDynamicPropertyValue,
                                                 Morvane::DataModel::Objects::IDynamicPropertyValue>;

namespace Morvane::DataModel::Objects
{

namespace
{
bool IsOwnClassId(const char* interfaceId)
{
    // Compares the identifier's text, not its address, so a caller may pass its own copy of the
    // string; null matches nothing.
    return interfaceId != nullptr &&
           std::strcmp(interfaceId,
                       Runtime::TTypeInfo<CEmptyDynamicPropertyValue>::GetInstance().GetGUID()) == 0;
}
} // namespace

void* CEmptyDynamicPropertyValue::GetInterface(const char* interfaceId)
{
    return IsOwnClassId(interfaceId) ? this : nullptr;
}

const void* CEmptyDynamicPropertyValue::GetInterface(const char* interfaceId) const
{
    return IsOwnClassId(interfaceId) ? this : nullptr;
}

bool CEmptyDynamicPropertyValue::IsEqual(const IDynamicPropertyValue& other) const
{
    // Only an object that answers to this class identifier counts as equal.
    return other.GetInterface(GetClassId()) != nullptr;
}

const char* CEmptyDynamicPropertyValue::GetClassId() const
{
    return Runtime::TTypeInfo<CEmptyDynamicPropertyValue>::GetInstance().GetGUID();
}

bool CEmptyDynamicPropertyValue::Serialize(Serialization::IWriteDataStream& /*stream*/) const
{
    // Having nothing to write is a success, not a failure.
    return true;
}

bool CEmptyDynamicPropertyValue::DeSerialize(const Serialization::IReadDataStream& /*stream*/)
{
    return true;
}

} // namespace Morvane::DataModel::Objects
