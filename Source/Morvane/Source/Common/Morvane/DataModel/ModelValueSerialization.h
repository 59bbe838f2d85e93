#pragma once

// How a model value is written to and read from a stream together with its metadata: the record
// N + ".meta" (the metadata items that the persistency policy lets through, each item's own metadata one
// level deeper) followed by the value N, when the policy saves it in the stream's context. Presets, the
// host chunk, undo and the skins' copy, paste, load and save all store model values through these
// functions. A null policy saves and loads everything; callers normally pass
// CDataModelPersistencyPolicy::GetInstance(). No locking: callers hold whatever lock protects the values.

#include "Morvane/Core/CCharString.h"
#include "Morvane/Runtime/IDynamicObjectsDictionary.h"
#include "Morvane/Runtime/INamedObjectsFactory.h"

namespace Morvane::Serialization
{
class IReadDataStream;
class IWriteDataStream;
} // namespace Morvane::Serialization

namespace Morvane::DataModel
{
class IConstObjectInfo;
class IDataModelPersistencyPolicy;

// False when the object offers no IValueSerialize; true when the policy does not save the value;
// otherwise the result of writing the value under the name.
bool SerializeModelValue(Serialization::IWriteDataStream& stream, const char* name,
                         const Runtime::IDynamicObject& object, const IDataModelPersistencyPolicy* policy);
// False when the object offers no IValueDeSerialize; true when the policy does not load the value;
// otherwise the result of reading the value under the name.
bool DeSerializeModelValue(const Serialization::IReadDataStream& stream, const char* name,
                           Runtime::IDynamicObject& object, const IDataModelPersistencyPolicy* policy);

// Writes name + ".meta" when the information has metadata and at least one item qualifies; returns
// whether the value itself is to be saved.
bool SerializeObjectMetadata(Serialization::IWriteDataStream& stream, const char* name,
                             const IConstObjectInfo* info, const IDataModelPersistencyPolicy* policy);
// Reads name + ".meta" into the metadata items; on a complete stream without it every item resets to its
// default, on an incremental one nothing changes. Returns whether the value itself is to be loaded.
bool DeSerializeObjectMetadata(const Serialization::IReadDataStream& stream, const char* name,
                               const IConstObjectInfo* info, const IDataModelPersistencyPolicy* policy);

// Every entry under its own name, even after a failure; the and of the entries' results.
bool SerializeDictionaryValues(Serialization::IWriteDataStream& stream,
                               const Runtime::IConstDynamicObjectsDictionary& dictionary,
                               const IDataModelPersistencyPolicy* policy);
bool DeSerializeDictionaryValues(const Serialization::IReadDataStream& stream,
                                 Runtime::IDynamicObjectsDictionary& dictionary,
                                 const IDataModelPersistencyPolicy* policy);

// The identifier of the first read-only interface the object offers, in the order parameter, string,
// curve, surface, custom property, objects group; null when it offers none.
const char* GetModelValueTypeInfo(const Runtime::IDynamicObject& object);

// Sets a writable parameter to its default, a writable string to "", a writable custom property to an
// empty value, and every member of an objects group the same way; curves and surfaces stay as they
// are. True when one of these interfaces applied.
bool ResetModelValue(Runtime::IDynamicObject& object);

// Whether the item "read_only" (respectively "is_reference") exists and is above 0.
bool IsReadOnlyObject(const IConstObjectInfo& info);
bool IsReferenceTypeObject(const IConstObjectInfo& info);

// The value of a parameter or string metadata item, read through its read-only capture; false, and the
// out value untouched, when the metadata is null or has no such item.
bool GetMetadataParamValue(const Runtime::INamedObjectsFactory* metadata, const char* itemName,
                           double& value);
bool GetMetadataStringValue(const Runtime::INamedObjectsFactory* metadata, const char* itemName,
                            Core::CCharString& value);

} // namespace Morvane::DataModel
