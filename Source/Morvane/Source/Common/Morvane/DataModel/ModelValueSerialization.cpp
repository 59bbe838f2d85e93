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

// The two directions of a metadata record. Saving asks for the item's value serializer, loading for its
// deserializer; each item's own metadata goes first, one level deeper, and decides whether the item's
// value follows.
struct CSaving
{
    using Stream = Serialization::IWriteDataStream;
    using Codec = Serialization::IValueSerializable;

    static bool PassesPolicy(const IDataModelPersistencyPolicy* policy,
                             const Containers::IConstNamedAttributes* attributes,
                             const Runtime::INamedObjectsFactory& metadata, const char* itemName)
    {
        return policy == nullptr || policy->ShouldSaveMetadataItem(attributes, &metadata, itemName);
    }

    // Only the first item is asked about its own persistence here: it decides whether the record is
    // written at all. The later ones answer through their own metadata.
    static bool QualifiesFirst(const IDataModelPersistencyPolicy* policy,
                               const Containers::IConstNamedAttributes* attributes,
                               const Runtime::INamedObjectsFactory& metadata, const char* itemName)
    {
        return policy == nullptr || policy->ShouldSave(attributes, CreateItemInfo(metadata, itemName).get());
    }

    static bool ShouldTransferValue(const IDataModelPersistencyPolicy& policy,
                                    const Containers::IConstNamedAttributes* attributes,
                                    const IConstObjectInfo* info)
    {
        return policy.ShouldSave(attributes, info);
    }

    static bool Transfer(Stream& stream, const char* itemName, const IConstObjectInfo* info, Codec& codec,
                         const IDataModelPersistencyPolicy* policy)
    {
        if (!SerializeObjectMetadata(stream, itemName, info, policy))
        {
            return true;
        }
        Serialization::CWriteDataStreamAttribute holder(stream, itemName);
        return codec.Serialize(holder);
    }
};

struct CLoading
{
    using Stream = const Serialization::IReadDataStream;
    using Codec = Serialization::IValueDeSerialize;

    static bool PassesPolicy(const IDataModelPersistencyPolicy* policy,
                             const Containers::IConstNamedAttributes* attributes,
                             const Runtime::INamedObjectsFactory& metadata, const char* itemName)
    {
        return policy == nullptr || policy->ShouldLoadMetadataItem(attributes, &metadata, itemName);
    }

    static bool QualifiesFirst(const IDataModelPersistencyPolicy*, const Containers::IConstNamedAttributes*,
                               const Runtime::INamedObjectsFactory&, const char*)
    {
        return true;
    }

    static bool ShouldTransferValue(const IDataModelPersistencyPolicy& policy,
                                    const Containers::IConstNamedAttributes* attributes,
                                    const IConstObjectInfo* info)
    {
        return policy.ShouldLoad(attributes, info);
    }

    static bool Transfer(Stream& stream, const char* itemName, const IConstObjectInfo* info, Codec& codec,
                         const IDataModelPersistencyPolicy* policy)
    {
        if (!DeSerializeObjectMetadata(stream, itemName, info, policy))
        {
            return true;
        }
        Serialization::CReadDataStreamAttribute holder(stream, itemName);
        return codec.DeSerialize(holder);
    }
};

// Moves the names iterator to the next item that passes the policy and offers the direction's codec, and
// returns that codec; null at the end.
template <class Direction>
std::unique_ptr<typename Direction::Codec>
FindItem(const Containers::IConstNamedAttributes* attributes, const Runtime::INamedObjectsFactory& metadata,
         NamesIterator& names, const IDataModelPersistencyPolicy* policy, bool first)
{
    using Codec = typename Direction::Codec;
    for (; !names.IsEnd(); names.Next())
    {
        const char* itemName = names.GetCurrent();
        if (!Direction::PassesPolicy(policy, attributes, metadata, itemName))
        {
            continue;
        }
        auto codec = CreateItem<Codec>(metadata, itemName, GuidOf<Codec>());
        if (codec != nullptr && (!first || Direction::QualifiesFirst(policy, attributes, metadata, itemName)))
        {
            return codec;
        }
    }
    return nullptr;
}

// One run over a metadata record: the first item (already found, the iterator standing on it), then
// every later item that qualifies. Only the first item's result counts.
template <class Direction>
class TMetadataRecord
{
public:
    using Codec = typename Direction::Codec;

    TMetadataRecord(const Runtime::INamedObjectsFactory& metadata, NamesIterator& names,
                    std::unique_ptr<Codec> first, const IDataModelPersistencyPolicy* policy)
        : m_Metadata(metadata), m_Names(names), m_First(std::move(first)), m_Policy(policy)
    {
    }

    bool Run(typename Direction::Stream& stream)
    {
        // One run only: the names iterator has moved on.
        if (m_First == nullptr)
        {
            return true;
        }
        const bool result = TransferCurrent(stream, *m_First);
        m_First.reset();
        const Containers::IConstNamedAttributes* attributes = stream.GetNamedAttributes();
        for (m_Names.Next();; m_Names.Next())
        {
            auto codec = FindItem<Direction>(attributes, m_Metadata, m_Names, m_Policy, false);
            if (codec == nullptr)
            {
                break;
            }
            TransferCurrent(stream, *codec);
        }
        return result;
    }

private:
    bool TransferCurrent(typename Direction::Stream& stream, Codec& codec)
    {
        const char* itemName = m_Names.GetCurrent();
        return Direction::Transfer(stream, itemName, CreateItemInfo(m_Metadata, itemName).get(), codec,
                                   m_Policy);
    }

    const Runtime::INamedObjectsFactory& m_Metadata;
    NamesIterator& m_Names;
    std::unique_ptr<Codec> m_First;
    const IDataModelPersistencyPolicy* m_Policy;
};

class CMetaDataValueSerializer : public virtual Serialization::ISerialize
{
public:
    explicit CMetaDataValueSerializer(TMetadataRecord<CSaving>& record) : m_Record(record) {}
    bool Serialize(Serialization::IWriteDataStream& stream) const override { return m_Record.Run(stream); }

private:
    TMetadataRecord<CSaving>& m_Record;
};

// m_Ran tells whether the stream held the record at all.
class CMetaDataValueDeserializer : public virtual Serialization::IDeSerialize
{
public:
    explicit CMetaDataValueDeserializer(TMetadataRecord<CLoading>& record) : m_Record(record) {}
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        m_Ran = true;
        return m_Record.Run(stream);
    }

    bool m_Ran = false;

private:
    TMetadataRecord<CLoading>& m_Record;
};

void RunRecord(Serialization::IWriteDataStream& stream, const char* recordName,
               TMetadataRecord<CSaving>& record)
{
    const CMetaDataValueSerializer serializer(record);
    stream.WriteObject(recordName, serializer);
}

void RunRecord(const Serialization::IReadDataStream& stream, const char* recordName,
               TMetadataRecord<CLoading>& record)
{
    CMetaDataValueDeserializer deserializer(record);
    stream.ReadObject(recordName, deserializer);
    if (!deserializer.m_Ran && !stream.IsIncremental())
    {
        // A complete stream without the record: every item sees its value missing and resets.
        Serialization::CEmptyDataObject empty(stream.IsIncremental(), stream.GetNamedAttributes());
        deserializer.DeSerialize(empty);
    }
}

// The record name + ".meta" is written or read when the information has metadata and an item
// qualifies; the result says whether the value itself follows.
template <class Direction>
bool TransferObjectMetadata(typename Direction::Stream& stream, const char* name,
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
        auto first = FindItem<Direction>(attributes, *metadata, *names, policy, true);
        if (first != nullptr)
        {
            TMetadataRecord<Direction> record(*metadata, *names, std::move(first), policy);
            RunRecord(stream, MetadataName(name), record);
        }
    }
    return policy == nullptr || Direction::ShouldTransferValue(*policy, attributes, info);
}

// Walks the objects and the names of a dictionary side by side until either ends, handling every entry
// even after a failure; both iterators are deleted afterwards.
template <class Objects, class Handle>
bool ForEachEntry(Objects* objectsIterator, NamesIterator* namesIterator, Handle handle)
{
    const std::unique_ptr<Objects> objects(objectsIterator);
    const std::unique_ptr<NamesIterator> names(namesIterator);
    bool ok = true;
    if (objects == nullptr || names == nullptr)
    {
        return ok;
    }
    for (objects->Start(), names->Start(); !objects->IsEnd() && !names->IsEnd();
         objects->Next(), names->Next())
    {
        ok = handle(names->GetCurrent(), objects->GetCurrent()) && ok;
    }
    return ok;
}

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
    return TransferObjectMetadata<CSaving>(stream, name, info, policy);
}

bool DeSerializeObjectMetadata(const Serialization::IReadDataStream& stream, const char* name,
                               const IConstObjectInfo* info, const IDataModelPersistencyPolicy* policy)
{
    return TransferObjectMetadata<CLoading>(stream, name, info, policy);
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
    return ForEachEntry(dictionary.CreateConstIterator(), dictionary.CreateNamesIterator(),
                        [&](const char* name, const Runtime::IDynamicObject& object)
                        { return SerializeModelValue(stream, name, object, policy); });
}

bool DeSerializeDictionaryValues(const Serialization::IReadDataStream& stream,
                                 Runtime::IDynamicObjectsDictionary& dictionary,
                                 const IDataModelPersistencyPolicy* policy)
{
    return ForEachEntry(dictionary.CreateIterator(), dictionary.CreateNamesIterator(),
                        [&](const char* name, Runtime::IDynamicObject& object)
                        { return DeSerializeModelValue(stream, name, object, policy); });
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
