#pragma once

// Writes a polymorphic member as a type-tagged record: "isNull", then the class identifier as
// "type", then the object's own fields in a child named by the content key. Readers re-create the
// object through the objects factory (TRuntimeDeSerializer). Copyable, so that a vector of type
// serializers written by the list writer saves a list of polymorphic members.

#include "Morvane/Core/CCharString.h"
#include "Morvane/Serialization/ISerialize.h"

namespace Morvane::Serialization
{
class ITypeSerializable;

class CTypeSerializer : public virtual ISerialize
{
public:
    static constexpr const char* kIsNullName = "isNull";
    static constexpr const char* kTypeName = "type";
    // The name under which older writers stored the content, read when the content key is absent.
    static constexpr const char* kContentName = "content";

    // The object is not owned and may be null.
    explicit CTypeSerializer(const ITypeSerializable* object = nullptr);

    bool Serialize(IWriteDataStream& stream) const override;

    // The content key of a class identifier: "content" followed by the identifier in name-safe
    // Base64 (letters, digits, "." and "_", no padding), so that it is an XML name.
    static void MakeContentKey(const char* classId, Core::CCharString& key);

    const ITypeSerializable* m_Object;
};

} // namespace Morvane::Serialization
