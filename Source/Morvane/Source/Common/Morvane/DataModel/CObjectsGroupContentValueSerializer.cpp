#include "Morvane/DataModel/CObjectsGroupContentValueSerializer.h"

#include "Morvane/DataModel/CObjectsGroupContentSerializer.h"
#include "Morvane/DataModel/IObjectsGroup.h"
#include "Morvane/Serialization/CEmptyDataObject.h"
#include "Morvane/Serialization/IReadDataHolder.h"
#include "Morvane/Serialization/IWriteDataHolder.h"

using namespace Morvane;

CObjectsGroupContentValueSerializer::CObjectsGroupContentValueSerializer(
    const DataModel::IConstObjectsGroup* group, const DataModel::IDataModelPersistencyPolicy* policy)
    : m_Group(group), m_Policy(policy)
{
}

bool CObjectsGroupContentValueSerializer::Serialize(Serialization::IWriteDataHolder& holder) const
{
    const DataModel::CObjectsGroupContentSerializer content(*m_Group, m_Policy);
    return holder.WriteObject(content);
}

CObjectsGroupContentValueDeSerializer::CObjectsGroupContentValueDeSerializer(
    DataModel::IObjectsGroup* group, const DataModel::IDataModelPersistencyPolicy* policy)
    : CObjectsGroupContentValueSerializer(group, policy), m_WritableGroup(group)
{
}

bool CObjectsGroupContentValueDeSerializer::DeSerialize(const Serialization::IReadDataHolder& holder)
{
    DataModel::CObjectsGroupContentDeSerializer content(*m_WritableGroup, m_Policy);
    const bool result = holder.ReadObject(content);
    if (content.WasCalled())
    {
        return result;
    }
    const Serialization::CEmptyDataObject empty(holder.IsIncremental(), holder.GetNamedAttributes());
    content.DeSerialize(empty);
    return holder.IsIncremental();
}
