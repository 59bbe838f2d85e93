#pragma once

#include "Morvane/Serialization/IValueSerializable.h"

namespace Morvane::DataModel
{
class IConstObjectsGroup;
class IObjectsGroup;
class IDataModelPersistencyPolicy;
} // namespace Morvane::DataModel

// The value serializers of an objects group: the group's whole content as one child object of the
// holder (see CObjectsGroupContentSerializer). Neither the group nor the policy is owned; a null policy
// saves and loads everything. They run on the group's thread.
class CObjectsGroupContentValueSerializer : public virtual Morvane::Serialization::IValueSerialize
{
public:
    CObjectsGroupContentValueSerializer(const Morvane::DataModel::IConstObjectsGroup* group,
                                        const Morvane::DataModel::IDataModelPersistencyPolicy* policy);

    bool Serialize(Morvane::Serialization::IWriteDataHolder& holder) const override;

protected:
    const Morvane::DataModel::IConstObjectsGroup* m_Group;
    const Morvane::DataModel::IDataModelPersistencyPolicy* m_Policy;
};

class CObjectsGroupContentValueDeSerializer : public CObjectsGroupContentValueSerializer,
                                              public virtual Morvane::Serialization::IValueSerializable
{
public:
    CObjectsGroupContentValueDeSerializer(Morvane::DataModel::IObjectsGroup* group,
                                          const Morvane::DataModel::IDataModelPersistencyPolicy* policy);

    // When the holder has no child for the group, the content is read from an empty stream with the
    // holder's incremental flag and named attributes, so that every member gets its missing-value
    // handling; the result is then the holder's incremental flag. Otherwise it is the child's read.
    bool DeSerialize(const Morvane::Serialization::IReadDataHolder& holder) override;

private:
    Morvane::DataModel::IObjectsGroup* m_WritableGroup;
};
