#pragma once

// The saved form of a named attributes table: an object "namedValues" holding the list of
// "item<i>" records, each with the strings "name" and "value", sorted by name so that the same table
// always gives the same text. Used wherever a record keeps a set of texts by name.

#include "Morvane/Serialization/ISerializable.h"

namespace Morvane::Containers
{
class IConstNamedAttributes;
class INamedAttributes;
} // namespace Morvane::Containers

namespace Morvane::Serialization
{

class CNamedAttributesSerializer : public virtual ISerialize
{
public:
    static constexpr const char* kListName = "namedValues";
    static constexpr const char* kItemPrefix = "item";

    // The attributes are neither copied nor owned; they must outlive the serializer.
    explicit CNamedAttributesSerializer(const Containers::IConstNamedAttributes& attributes);

    // The result of writing "namedValues".
    bool Serialize(IWriteDataStream& stream) const override;

    const Containers::IConstNamedAttributes& m_Attributes;
};

class CNamedAttributesDeSerializer : public virtual IDeSerialize
{
public:
    explicit CNamedAttributesDeSerializer(Containers::INamedAttributes& attributes);

    // A complete stream replaces the table by the stored pairs (and leaves it empty, with false,
    // when they cannot be read); an incremental stream updates the current pairs and keeps them all
    // when "namedValues" is absent.
    bool DeSerialize(const IReadDataStream& stream) override;

    Containers::INamedAttributes& m_Attributes;
};

// A table serializable as a whole, through the two classes above.
class CSerializableNamedAttributes : public virtual ISerializable
{
public:
    explicit CSerializableNamedAttributes(Containers::INamedAttributes& attributes);

    bool Serialize(IWriteDataStream& stream) const override;
    bool DeSerialize(const IReadDataStream& stream) override;

    Containers::INamedAttributes& m_Attributes;
};

} // namespace Morvane::Serialization
