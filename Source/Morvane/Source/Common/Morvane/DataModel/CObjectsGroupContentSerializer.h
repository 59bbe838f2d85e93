#pragma once

#include "Morvane/Serialization/IDeSerialize.h"
#include "Morvane/Serialization/ISerialize.h"

// The content of an objects group as the fields of one stream level: for every member, in the
// dictionary's order, its metadata record "<alias>.meta" when it has metadata, then its value under
// the alias; nothing else (no count, no version). The group's value serializers make one of these for
// each call.

namespace Morvane::DataModel
{
class IConstObjectsGroup;
class IObjectsGroup;
class IDataModelPersistencyPolicy;

class CObjectsGroupContentSerializer : public virtual Serialization::ISerialize
{
public:
    // Neither is owned; a null policy saves everything.
    CObjectsGroupContentSerializer(const IConstObjectsGroup& group,
                                   const IDataModelPersistencyPolicy* policy);

    // False when a member offers no value serializer or its value could not be written.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;

private:
    const IConstObjectsGroup& m_Group;
    const IDataModelPersistencyPolicy* m_Policy;
};

class CObjectsGroupContentDeSerializer : public virtual Serialization::IDeSerialize
{
public:
    // Neither is owned; a null policy loads everything.
    CObjectsGroupContentDeSerializer(IObjectsGroup& group, const IDataModelPersistencyPolicy* policy);

    // Reads every member; true whatever the members did, since each member handles its own missing or
    // unreadable value.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Whether DeSerialize ran, that is whether the stream held the group's content at all.
    bool WasCalled() const { return m_Called; }

private:
    IObjectsGroup& m_Group;
    const IDataModelPersistencyPolicy* m_Policy;
    bool m_Called = false;
};

} // namespace Morvane::DataModel
