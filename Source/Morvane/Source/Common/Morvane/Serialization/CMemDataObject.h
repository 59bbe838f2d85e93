#pragma once

// The in-memory stream: a table of named typed values that any serializable object writes itself into
// and reads itself back from, and that saves itself into any other stream. It keeps a state aside and
// hands it on later (a hosted plug-in's state, sub-skin data, the per-preset skin state, every Object
// value of a typed data buffer). The table's order carries no meaning: whatever must be ordered sorts
// the names first. Used by one thread at a time; owners lock around it where their state needs it.

#include "Morvane/Core/CCharString.h"
#include "Morvane/CoreUtilities/CCharStringHash.h"
#include "Morvane/Serialization/IReadWriteDataStream.h"
#include "Morvane/Serialization/ISerializable.h"

#include <memory>
#include <unordered_map>

namespace Morvane::Serialization
{
class CDataBuffer;

class CMemDataObject : public virtual IReadWriteDataStream, public virtual ISerializable
{
public:
    // The named attributes are not owned; every buffer and nested object this object writes carries
    // them.
    explicit CMemDataObject(const Containers::IConstNamedAttributes* namedAttributes = nullptr);
    // Takes the other's named attributes and replays its entries, level by level: the copy shares
    // nothing with its source.
    CMemDataObject(const CMemDataObject& other);
    CMemDataObject& operator=(const CMemDataObject& other);
    ~CMemDataObject() override;

    // Writes every entry into the target under its own name with the operation of its kind. Every entry
    // is written even after a failure; an entry holding nothing (None) or a null string writes nothing
    // and counts as a failure. True for an empty object.
    bool WriteTo(IWriteDataStream& target) const;

    // Reads answer only for the kind stored under the name (scalars also check their size); absent names
    // and other kinds give false and leave the out values untouched.
    bool IsIncremental() const override;
    bool ReadBool(const char* name, bool& value) const override;
    bool ReadInt(const char* name, std::int32_t& value) const override;
    bool ReadInt64(const char* name, std::int64_t& value) const override;
    bool ReadFloat(const char* name, float& value) const override;
    bool ReadDouble(const char* name, double& value) const override;
    bool ReadString(const char* name, char*& value) const override;
    bool ReadBytes(const char* name, void*& data, std::uint32_t& size) const override;
    bool ReadBytes(const char* name, void*& data, std::int32_t& size) const override;
    bool ReadObject(const char* name, IDeSerialize& object) const override;
    bool ReadBytesInto(const char* name, void* buffer, std::uint32_t& size) const override;
    const Containers::IConstNamedAttributes* GetNamedAttributes() const override;

    bool Exists(const char* name) const;

    // Each write replaces the entry of that name. A null or empty name stores nothing; the result is
    // still that of storing the value. WriteObject reports true even when the object's Serialize fails,
    // and what it wrote stays.
    bool WriteBool(const char* name, bool value) override;
    bool WriteInt(const char* name, std::int32_t value) override;
    bool WriteInt64(const char* name, std::int64_t value) override;
    bool WriteFloat(const char* name, float value) override;
    bool WriteDouble(const char* name, double value) override;
    bool WriteString(const char* name, const char* text) override;
    bool WriteBytes(const char* name, const void* data, std::int32_t size) override;
    bool WriteObject(const char* name, const ISerialize& object) override;

    // Always true, also for a null or absent name.
    bool Remove(const char* name);
    void Clear();

    // The saved form: "ids", the names in ascending byte order as the list of "id" items, and "data",
    // one sub-object per entry holding the entry's "type" and "value".
    bool Serialize(IWriteDataStream& stream) const override;
    // Reads the names from "ids" and merges: entries not named are removed (on an incremental stream a
    // position the list misses keeps the current name there), the named ones are read from "data". The
    // result is that of reading "ids"; without "ids" it is false.
    bool DeSerialize(const IReadDataStream& stream) override;

private:
    class CMemDataSerializer;
    class CMemDataDeSerializer;

    using Table = std::unordered_map<Core::CCharString, std::unique_ptr<CDataBuffer>,
                                     CoreUtilities::CCharStringHash, CoreUtilities::CCharStringEquals>;

    const CDataBuffer* Find(const char* name) const;
    // Steps 2 to 4 of every write: a new buffer, the value stored by the given write, the entry kept
    // when that succeeded and the name is usable.
    template <class Write>
    bool Store(const char* name, Write write);

    Table m_Values;
    const Containers::IConstNamedAttributes* m_NamedAttributes;
};

// Replays a memory data object into a stream (its WriteTo): how an Object value is copied into another
// stream. False for a null object.
class CMemDataObjectWriter : public virtual ISerialize
{
public:
    explicit CMemDataObjectWriter(const CMemDataObject* object);
    bool Serialize(IWriteDataStream& stream) const override;

private:
    const CMemDataObject* m_Object;
};

} // namespace Morvane::Serialization
