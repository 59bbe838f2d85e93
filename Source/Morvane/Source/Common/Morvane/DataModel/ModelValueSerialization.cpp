#include "Morvane/DataModel/ModelValueSerialization.h"

#include "Morvane/DataModel/CEmptyDynamicPropertyValue.h"
#include "Morvane/DataModel/IConstCustomPropertyInfo.h"
#include "Morvane/DataModel/IDataModelPersistencyPolicy.h"
#include "Morvane/DataModel/IObjectInfo.h"
#include "Morvane/DataModel/IObjectsGroup.h"
#include "Morvane/DataModel/IParamInfo.h"
#include "Morvane/DataModel/IStringInfo.h"
#include "Morvane/DataModel/TICaptureObject.h"
#include "Morvane/Runtime/TTypeInfo.h"
#include "Morvane/Serialization/CEmptyDataObject.h"
#include "Morvane/Serialization/CReadDataStreamAttribute.h"
#include "Morvane/Serialization/CWriteDataStreamAttribute.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IValueSerializable.h"
#include "Morvane/Serialization/IWriteDataStream.h"

#include <memory>
#include <utility>

namespace Morvane::DataModel
{
namespace
{
namespace Ids = Runtime::TypeIds::DataModel;

using ConstParamCapture = TIConstCaptureObject<double, Objects::IConstParamInfo>;
using ConstStringCapture = TIConstCaptureObject<const char*, Objects::IConstStringInfo>;
using ParamCapture = TICaptureObject<double, Objects::IConstParamInfo>;
using StringCapture = TICaptureObject<const char*, Objects::IConstStringInfo>;
using CustomPropertyCapture =
    TICaptureObject<const Objects::IDynamicPropertyValue&, Objects::IConstCustomPropertyInfo>;
using NamesIterator = Containers::IConstValueIterator<const char*>;

constexpr const char* kMetadataSuffix = ".meta";
constexpr const char* kReadOnlyItem = "read_only";
constexpr const char* kIsReferenceItem = "is_reference";

template <class I>
const char* GuidOf()
{
    return Runtime::TTypeInfo<I>::GetInstance().GetGUID();
}

// A metadata item seen through one interface: a new object that belongs to the caller and goes away
// through its virtual destructor.
template <class I>
std::unique_ptr<I> CreateItem(const Runtime::INamedObjectsFactory& metadata, const char* itemName,
                              const char* interfaceId)
{
    return std::unique_ptr<I>(static_cast<I*>(metadata.Create(itemName, interfaceId)));
}

std::unique_ptr<IConstObjectInfo> CreateItemInfo(const Runtime::INamedObjectsFactory& metadata,
                                                 const char* itemName)
{
    return CreateItem<IConstObjectInfo>(metadata, itemName, Ids::IConstObjectInfo::GUID);
}

Core::CCharString MetadataName(const char* name)
{
    Core::CCharString metadataName(name);
    metadataName.Append(kMetadataSuffix);
    return metadataName;
}

template <class I>
const I* FindInterface(const Runtime::IDynamicObject& object, const char* interfaceId)
{
    return static_cast<const I*>(object.GetInterface(interfaceId));
}

template <class I>
I* FindInterface(Runtime::IDynamicObject& object, const char* interfaceId)
{
    return static_cast<I*>(object.GetInterface(interfaceId));
}

// The first item of a metadata record to write: it passes the policy and offers a value serializer.
// The metadata record is written only when there is one, and the first item's result is the record's.
std::unique_ptr<Serialization::IValueSerializable>
FindFirstItemToSave(const Containers::IConstNamedAttributes* attributes,
                    const Runtime::INamedObjectsFactory& metadata, NamesIterator& names,
                    const IDataModelPersistencyPolicy* policy)
{
    for (; !names.IsEnd(); names.Next())
    {
        const char* itemName = names.GetCurrent();
        if (policy != nullptr && !policy->ShouldSaveMetadataItem(attributes, &metadata, itemName))
        {
            continue;
        }
        auto serializer = CreateItem<Serialization::IValueSerializable>(
            metadata, itemName, GuidOf<Serialization::IValueSerializable>());
        if (serializer == nullptr)
        {
            continue;
        }
        if (policy != nullptr && !policy->ShouldSave(attributes, CreateItemInfo(metadata, itemName).get()))
        {
            continue;
        }
        return serializer;
    }
    return nullptr;
}

std::unique_ptr<Serialization::IValueDeSerialize>
FindItemToLoad(const Containers::IConstNamedAttributes* attributes,
               const Runtime::INamedObjectsFactory& metadata, NamesIterator& names,
               const IDataModelPersistencyPolicy* policy)
{
    for (; !names.IsEnd(); names.Next())
    {
        const char* itemName = names.GetCurrent();
        if (policy != nullptr && !policy->ShouldLoadMetadataItem(attributes, &metadata, itemName))
        {
            continue;
        }
        auto deserializer = CreateItem<Serialization::IValueDeSerialize>(
            metadata, itemName, GuidOf<Serialization::IValueDeSerialize>());
        if (deserializer != nullptr)
        {
            return deserializer;
        }
    }
    return nullptr;
}

// Writes the metadata record: the first item (already found), then every later item the policy lets
// through; each item's own metadata goes first, one level deeper.
class CMetaDataValueSerializer : public virtual Serialization::ISerialize
{
public:
    CMetaDataValueSerializer(const Runtime::INamedObjectsFactory& metadata, NamesIterator& names,
                             std::unique_ptr<Serialization::IValueSerializable> first,
                             const IDataModelPersistencyPolicy* policy)
        : m_Metadata(metadata), m_Names(names), m_First(std::move(first)), m_Policy(policy)
    {
    }

    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        // One run only: the names iterator has moved on.
        if (m_First == nullptr)
        {
            return true;
        }
        const bool result = WriteItem(stream, m_Names.GetCurrent(), *m_First);
        m_First.reset();
        const Containers::IConstNamedAttributes* attributes = stream.GetNamedAttributes();
        for (m_Names.Next(); !m_Names.IsEnd(); m_Names.Next())
        {
            const char* itemName = m_Names.GetCurrent();
            if (m_Policy != nullptr && !m_Policy->ShouldSaveMetadataItem(attributes, &m_Metadata, itemName))
            {
                continue;
            }
            auto serializer = CreateItem<Serialization::IValueSerializable>(
                m_Metadata, itemName, GuidOf<Serialization::IValueSerializable>());
            if (serializer != nullptr)
            {
                // Only the first item's result counts.
                WriteItem(stream, itemName, *serializer);
            }
        }
        return result;
    }

private:
    bool WriteItem(Serialization::IWriteDataStream& stream, const char* itemName,
                   const Serialization::IValueSerialize& serializer) const
    {
        const auto info = CreateItemInfo(m_Metadata, itemName);
        if (!SerializeObjectMetadata(stream, itemName, info.get(), m_Policy))
        {
            return true;
        }
        Serialization::CWriteDataStreamAttribute holder(stream, itemName);
        return serializer.Serialize(holder);
    }

    const Runtime::INamedObjectsFactory& m_Metadata;
    NamesIterator& m_Names;
    mutable std::unique_ptr<Serialization::IValueSerializable> m_First;
    const IDataModelPersistencyPolicy* m_Policy;
};

// Reads the metadata record back, item by item, as the serializer wrote it. m_Ran tells whether the
// stream held the record at all.
class CMetaDataValueDeserializer : public virtual Serialization::IDeSerialize
{
public:
    CMetaDataValueDeserializer(const Runtime::INamedObjectsFactory& metadata, NamesIterator& names,
                               std::unique_ptr<Serialization::IValueDeSerialize> first,
                               const IDataModelPersistencyPolicy* policy)
        : m_Metadata(metadata), m_Names(names), m_First(std::move(first)), m_Policy(policy)
    {
    }

    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        if (m_First == nullptr)
        {
            return true;
        }
        m_Ran = true;
        const bool result = ReadItem(stream, m_Names.GetCurrent(), *m_First);
        m_First.reset();
        const Containers::IConstNamedAttributes* attributes = stream.GetNamedAttributes();
        for (m_Names.Next(); !m_Names.IsEnd(); m_Names.Next())
        {
            auto deserializer = FindItemToLoad(attributes, m_Metadata, m_Names, m_Policy);
            if (deserializer == nullptr)
            {
                break;
            }
            // Only the first item's result counts.
            ReadItem(stream, m_Names.GetCurrent(), *deserializer);
        }
        return result;
    }

    bool m_Ran = false;

private:
    bool ReadItem(const Serialization::IReadDataStream& stream, const char* itemName,
                  Serialization::IValueDeSerialize& deserializer) const
    {
        const auto info = CreateItemInfo(m_Metadata, itemName);
        if (!DeSerializeObjectMetadata(stream, itemName, info.get(), m_Policy))
        {
            return true;
        }
        Serialization::CReadDataStreamAttribute holder(stream, itemName);
        return deserializer.DeSerialize(holder);
    }

    const Runtime::INamedObjectsFactory& m_Metadata;
    NamesIterator& m_Names;
    std::unique_ptr<Serialization::IValueDeSerialize> m_First;
    const IDataModelPersistencyPolicy* m_Policy;
};

bool IsItemAboveZero(const IConstObjectInfo& info, const char* itemName)
{
    double value = 0;
    return GetMetadataParamValue(info.GetMetadata(), itemName, value) && value > 0;
}
} // namespace

bool GetMetadataParamValue(const Runtime::INamedObjectsFactory* metadata, const char* itemName, double& value)
{
    if (metadata == nullptr)
    {
        return false;
    }
    const auto item = CreateItem<ConstParamCapture>(*metadata, itemName, Ids::IConstCaptureParam::GUID);
    if (item == nullptr)
    {
        return false;
    }
    value = item->GetValue();
    return true;
}

bool GetMetadataStringValue(const Runtime::INamedObjectsFactory* metadata, const char* itemName,
                            Core::CCharString& value)
{
    if (metadata == nullptr)
    {
        return false;
    }
    const auto item = CreateItem<ConstStringCapture>(*metadata, itemName, Ids::IConstCaptureString::GUID);
    if (item == nullptr)
    {
        return false;
    }
    value = item->GetValue();
    return true;
}

bool SerializeObjectMetadata(Serialization::IWriteDataStream& stream, const char* name,
                             const IConstObjectInfo* info, const IDataModelPersistencyPolicy* policy)
{
    const Runtime::INamedObjectsFactory* metadata = info != nullptr ? info->GetMetadata() : nullptr;
    if (metadata == nullptr)
    {
        return true;
    }
    const Containers::IConstNamedAttributes* attributes = stream.GetNamedAttributes();
    const std::unique_ptr<NamesIterator> names(metadata->CreateNamesIterator());
    if (names != nullptr)
    {
        names->Start();
        auto first = FindFirstItemToSave(attributes, *metadata, *names, policy);
        if (first != nullptr)
        {
            const CMetaDataValueSerializer serializer(*metadata, *names, std::move(first), policy);
            stream.WriteObject(MetadataName(name), serializer);
        }
    }
    return policy == nullptr || policy->ShouldSave(attributes, info);
}

bool DeSerializeObjectMetadata(const Serialization::IReadDataStream& stream, const char* name,
                               const IConstObjectInfo* info, const IDataModelPersistencyPolicy* policy)
{
    const Runtime::INamedObjectsFactory* metadata = info != nullptr ? info->GetMetadata() : nullptr;
    if (metadata == nullptr)
    {
        return true;
    }
    const Containers::IConstNamedAttributes* attributes = stream.GetNamedAttributes();
    const std::unique_ptr<NamesIterator> names(metadata->CreateNamesIterator());
    if (names != nullptr)
    {
        names->Start();
        auto first = FindItemToLoad(attributes, *metadata, *names, policy);
        if (first != nullptr)
        {
            CMetaDataValueDeserializer deserializer(*metadata, *names, std::move(first), policy);
            stream.ReadObject(MetadataName(name), deserializer);
            if (!deserializer.m_Ran && !stream.IsIncremental())
            {
                // A complete stream without the record: every item sees its value missing and resets.
                Serialization::CEmptyDataObject empty(stream.IsIncremental(), attributes);
                deserializer.DeSerialize(empty);
            }
        }
    }
    return policy == nullptr || policy->ShouldLoad(attributes, info);
}

bool SerializeModelValue(Serialization::IWriteDataStream& stream, const char* name,
                         const Runtime::IDynamicObject& object, const IDataModelPersistencyPolicy* policy)
{
    const auto* serializer =
        FindInterface<Serialization::IValueSerialize>(object, GuidOf<Serialization::IValueSerialize>());
    if (serializer == nullptr)
    {
        return false;
    }
    const auto* info = FindInterface<IConstObjectInfo>(object, Ids::IConstObjectInfo::GUID);
    if (!SerializeObjectMetadata(stream, name, info, policy))
    {
        return true;
    }
    Serialization::CWriteDataStreamAttribute holder(stream, name);
    return serializer->Serialize(holder);
}

bool DeSerializeModelValue(const Serialization::IReadDataStream& stream, const char* name,
                           Runtime::IDynamicObject& object, const IDataModelPersistencyPolicy* policy)
{
    auto* deserializer =
        FindInterface<Serialization::IValueDeSerialize>(object, GuidOf<Serialization::IValueDeSerialize>());
    if (deserializer == nullptr)
    {
        return false;
    }
    const IConstObjectInfo* info = FindInterface<IConstObjectInfo>(object, Ids::IConstObjectInfo::GUID);
    if (!DeSerializeObjectMetadata(stream, name, info, policy))
    {
        return true;
    }
    Serialization::CReadDataStreamAttribute holder(stream, name);
    return deserializer->DeSerialize(holder);
}

bool SerializeDictionaryValues(Serialization::IWriteDataStream& stream,
                               const Runtime::IConstDynamicObjectsDictionary& dictionary,
                               const IDataModelPersistencyPolicy* policy)
{
    const std::unique_ptr<Containers::IConstIterator<Runtime::IDynamicObject>> objects(
        dictionary.CreateConstIterator());
    const std::unique_ptr<NamesIterator> names(dictionary.CreateNamesIterator());
    bool ok = true;
    if (objects == nullptr || names == nullptr)
    {
        return ok;
    }
    for (objects->Start(), names->Start(); !objects->IsEnd() && !names->IsEnd();
         objects->Next(), names->Next())
    {
        ok = SerializeModelValue(stream, names->GetCurrent(), objects->GetCurrent(), policy) && ok;
    }
    return ok;
}

bool DeSerializeDictionaryValues(const Serialization::IReadDataStream& stream,
                                 Runtime::IDynamicObjectsDictionary& dictionary,
                                 const IDataModelPersistencyPolicy* policy)
{
    const std::unique_ptr<Containers::IIterator<Runtime::IDynamicObject>> objects(
        dictionary.CreateIterator());
    const std::unique_ptr<NamesIterator> names(dictionary.CreateNamesIterator());
    bool ok = true;
    if (objects == nullptr || names == nullptr)
    {
        return ok;
    }
    for (objects->Start(), names->Start(); !objects->IsEnd() && !names->IsEnd();
         objects->Next(), names->Next())
    {
        ok = DeSerializeModelValue(stream, names->GetCurrent(), objects->GetCurrent(), policy) && ok;
    }
    return ok;
}

const char* GetModelValueTypeInfo(const Runtime::IDynamicObject& object)
{
    static constexpr const char* kKinds[] = {
        Ids::IConstCaptureParam::GUID,          Ids::IConstCaptureString::GUID,
        Ids::IConstCaptureCurve::GUID,          Ids::IConstCaptureSurface::GUID,
        Ids::IConstCaptureCustomProperty::GUID, Ids::IConstObjectsGroup::GUID,
    };
    for (const char* kind : kKinds)
    {
        if (object.GetInterface(kind) != nullptr)
        {
            return kind;
        }
    }
    return nullptr;
}

bool ResetModelValue(Runtime::IDynamicObject& object)
{
    if (auto* param = FindInterface<ParamCapture>(object, Ids::ICaptureParam::GUID))
    {
        param->SetValue(param->GetInfo().GetDefault());
        return true;
    }
    if (auto* text = FindInterface<StringCapture>(object, Ids::ICaptureString::GUID))
    {
        text->SetValue("");
        return true;
    }
    if (auto* property = FindInterface<CustomPropertyCapture>(object, Ids::ICaptureCustomProperty::GUID))
    {
        const Objects::CEmptyDynamicPropertyValue empty;
        property->SetValue(empty);
        return true;
    }
    if (auto* group = FindInterface<IObjectsGroup>(object, GuidOf<IObjectsGroup>()))
    {
        const std::unique_ptr<Containers::IIterator<Runtime::IDynamicObject>> members(
            group->GetObjects().CreateIterator());
        if (members != nullptr)
        {
            for (members->Start(); !members->IsEnd(); members->Next())
            {
                ResetModelValue(members->GetCurrent());
            }
        }
        return true;
    }
    return false;
}

bool IsReadOnlyObject(const IConstObjectInfo& info)
{
    return IsItemAboveZero(info, kReadOnlyItem);
}

bool IsReferenceTypeObject(const IConstObjectInfo& info)
{
    return IsItemAboveZero(info, kIsReferenceItem);
}

} // namespace Morvane::DataModel
