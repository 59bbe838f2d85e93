#pragma once

// The record pieces shared by the function objects of this layer: a type-tagged member written
// through the type serializer, a member read into an owning holder with its default, and a single
// double field with the missing-value rule.

#include "Morvane/Core/TOwnership.h"
#include "Morvane/Serialization/CTypeSerializer.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/ITypeSerializable.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Morvane/Serialization/TOwnershipWithCloneTypeDeSerializer.h"

namespace Morvane::Math
{

// Writes the object (null allowed) as a type-tagged member under the name.
inline bool WriteTypedMember(Serialization::IWriteDataStream& stream, const char* name,
                             const Serialization::ITypeSerializable* object)
{
    const Serialization::CTypeSerializer writer(object);
    return stream.WriteObject(name, writer);
}

// A new copy of the object, or null for null.
template <class I>
I* CloneOrNull(const I* object)
{
    return object != nullptr ? object->Clone() : nullptr;
}

// Reads the named type-tagged member into a holder of a const object. A borrowed object is never
// modified: the reader works on a clone or a new object and the holder owns the result. When the
// member cannot be read from a complete stream, or was stored as null (evaluation must never meet an
// empty member), setDefault(holder) installs the member's default. True when the member was read (an
// incremental stream counts a member that failed inside as read, since the difference left it out).
template <class I, class SetDefault>
bool ReadHeldMember(const Serialization::IReadDataStream& stream, const char* name,
                    Core::TOwnershipWithClone<const I>& holder, SetDefault setDefault)
{
    Serialization::TOwnershipWithCloneTypeDeSerializer<const I> reader(&holder);
    const bool read = stream.ReadObject(name, reader);

    if ((!read && !stream.IsIncremental()) || holder.Get() == nullptr)
    {
        setDefault(holder);
    }
    return read;
}

// Reads a double field; a value missing from a complete stream becomes 0. The result follows the
// missing-value rule: false only for a value missing from a complete stream.
inline bool ReadDoubleField(const Serialization::IReadDataStream& stream, const char* name, double& value)
{
    if (stream.ReadDouble(name, value))
    {
        return true;
    }
    if (!stream.IsIncremental())
    {
        value = 0.0;
    }
    return stream.IsIncremental();
}

} // namespace Morvane::Math
