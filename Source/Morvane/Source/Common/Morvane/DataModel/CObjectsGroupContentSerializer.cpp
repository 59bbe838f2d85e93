#include "Morvane/DataModel/CObjectsGroupContentSerializer.h"

#include "Morvane/DataModel/IObjectsGroup.h"
#include "Morvane/DataModel/ModelValueSerialization.h"

namespace Morvane::DataModel
{

CObjectsGroupContentSerializer::CObjectsGroupContentSerializer(const IConstObjectsGroup& group,
                                                               const IDataModelPersistencyPolicy* policy)
    : m_Group(group), m_Policy(policy)
{
}

bool CObjectsGroupContentSerializer::Serialize(Serialization::IWriteDataStream& stream) const
{
    return SerializeDictionaryValues(stream, m_Group.GetObjects(), m_Policy);
}

CObjectsGroupContentDeSerializer::CObjectsGroupContentDeSerializer(IObjectsGroup& group,
                                                                   const IDataModelPersistencyPolicy* policy)
    : m_Group(group), m_Policy(policy)
{
}

bool CObjectsGroupContentDeSerializer::DeSerialize(const Serialization::IReadDataStream& stream)
{
    m_Called = true;
    DeSerializeDictionaryValues(stream, m_Group.GetObjects(), m_Policy);
    return true;
}

} // namespace Morvane::DataModel
