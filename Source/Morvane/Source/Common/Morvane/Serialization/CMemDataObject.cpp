/*
 * Holds named values as typed buffers in an unordered table. Writes go through Store, which builds
 * a fresh buffer and enters it; reads go through Find, which lends the buffer that then checks the
 * kind and converts. Copying replays the entries through WriteTo into the other object's own write
 * methods, so a copy takes the same road as any other write. Saving splits the table into a sorted
 * name list and a block of sub-objects. Loading reads the name list first, because it decides
 * which entries are dropped, and the data after that.
 */
#include "Morvane/Serialization/CMemDataObject.h"

#include "Morvane/Serialization/CDataBuffer.h"
#include "Morvane/Serialization/TStdContainerSerializer.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Morvane::Serialization
{
namespace
{
constexpr const char* kIdsField = "ids";
constexpr const char* kDataField = "data";
constexpr const char* kIdPrefix = "id";

// One position of the name list read from "ids": the text read there, or none when the stream does not
// hold that item. It owns the text, so a list the reader gives up on frees what it had read.
struct ReadName
{
    std::unique_ptr<char[]> text;
};

// Compares the texts; std::sort without it would order the pointers by address. Upper case comes
// before lower case: "Zoom" goes before "gain", since 'Z' is 90 and 'g' is 103.
bool ByteOrder(const char* a, const char* b)
{
    return std::strcmp(a, b) < 0;
}
} // namespace

// Lets the list reader fill a ReadName. It must stand ahead of the first use of
// TStdContainerDeSerializer with ReadName, because a specialization has to be declared before it
// would be instantiated.
template <>
struct TStreamItem<ReadName>
{
    static bool Read(const IReadDataStream& stream, const char* name, ReadName& item)
    {
        char* text = nullptr;
        if (!stream.ReadString(name, text))
        {
            return false;
        }
        // ReadString hands over an array the caller must free. When the read fails the item is not
        // touched, so its position stays empty.
        item.text.reset(text);
        return true;
    }
};

// Writes one sub-object per entry, named after its key, holding the entry's saved form.
class CMemDataObject::CMemDataSerializer : public virtual ISerialize
{
public:
    explicit CMemDataSerializer(const CMemDataObject* object) : m_Object(object) {}

    bool Serialize(IWriteDataStream& stream) const override
    {
        bool ok = true;
        for (const auto& [name, buffer] : m_Object->m_Values)
        {
            // The call stands to the left of && so that one failed entry does not keep the later
            // ones from being written.
            ok = stream.WriteObject(name, *buffer) && ok;
        }
        return ok;
    }

private:
    const CMemDataObject* m_Object;
};

// Reads the sub-objects of the wanted names: an existing entry reads in place, any other name becomes a
// new entry unless its read failed.
class CMemDataObject::CMemDataDeSerializer : public virtual IDeSerialize
{
public:
    CMemDataDeSerializer(CMemDataObject* object, const std::vector<Core::CCharString>* names)
        : m_Object(object), m_Names(names)
    {
    }

    // A buffer whose read failed and left it empty is not kept: an empty entry writes nothing, and
    // WriteTo would fail for ever after.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        for (const Core::CCharString& name : *m_Names)
        {
            auto entry = m_Object->m_Values.find(name);
            if (entry != m_Object->m_Values.end())
            {
                // A failed read alone does not cost the entry: as long as the buffer still has a
                // kind, it holds a value worth keeping.
                if (!stream.ReadObject(name, *entry->second) &&
                    entry->second->GetType() == CDataBuffer::kNone)
                {
                    // Erasing is possible here because the loop runs over the list of names and
                    // not over the table; the iterator is not used again.
                    m_Object->m_Values.erase(entry);
                }
                continue;
            }
            auto buffer = std::make_unique<CDataBuffer>();
            // A name listed twice finds on its second turn the entry made here and reads in place,
            // so it never gives two entries.
            if (stream.ReadObject(name, *buffer) || buffer->GetType() != CDataBuffer::kNone)
            {
                m_Object->m_Values.emplace(name, std::move(buffer));
            }
        }
        return true;
    }

private:
    CMemDataObject* m_Object;
    const std::vector<Core::CCharString>* m_Names;
};

CMemDataObject::CMemDataObject(const Containers::IConstNamedAttributes* namedAttributes)
    : m_NamedAttributes(namedAttributes)
{
}

CMemDataObject::CMemDataObject(const CMemDataObject& other) : m_NamedAttributes(other.m_NamedAttributes)
{
    // The result is ignored: an entry that writes nothing is just absent from the copy.
    other.WriteTo(*this);
}

CMemDataObject& CMemDataObject::operator=(const CMemDataObject& other)
{
    // Clearing first would empty the source of a self-assignment.
    if (this != &other)
    {
        Clear();
        // Must be set before the replay, since Store hands the attributes to each buffer at the
        // moment it makes it.
        m_NamedAttributes = other.m_NamedAttributes;
        other.WriteTo(*this);
    }
    return *this;
}

// Defined here because the header only declares CDataBuffer, and unique_ptr needs the complete
// type to delete one.
CMemDataObject::~CMemDataObject()
{
    Clear();
}

bool CMemDataObject::WriteTo(IWriteDataStream& target) const
{
    bool ok = true;
    for (const auto& [name, buffer] : m_Values)
    {
        ok = buffer->WriteTo(target, name) && ok;
    }
    return ok;
}

// The gate of all reads. The buffer is only lent: the pointer is good until the entry of that name
// is written again or removed, or the table is cleared.
const CDataBuffer* CMemDataObject::Find(const char* name) const
{
    if (name == nullptr)
    {
        return nullptr;
    }
    auto entry = m_Values.find(Core::CCharString(name));
    return entry != m_Values.end() ? entry->second.get() : nullptr;
}

bool CMemDataObject::IsIncremental() const
{
    // The table is a complete state, so when DeSerialize reads from such an object a position
    // missing in "ids" names nothing, instead of keeping the current name.
    return false;
}

bool CMemDataObject::ReadBool(const char* name, bool& value) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->ReadBool(value);
}

bool CMemDataObject::ReadInt(const char* name, std::int32_t& value) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->ReadInt(value);
}

bool CMemDataObject::ReadInt64(const char* name, std::int64_t& value) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->ReadInt64(value);
}

bool CMemDataObject::ReadFloat(const char* name, float& value) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->ReadFloat(value);
}

bool CMemDataObject::ReadDouble(const char* name, double& value) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->ReadDouble(value);
}

bool CMemDataObject::ReadString(const char* name, char*& value) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->ReadString(value);
}

bool CMemDataObject::ReadBytes(const char* name, void*& data, std::uint32_t& size) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->ReadBytes(data, size);
}

bool CMemDataObject::ReadBytes(const char* name, void*& data, std::int32_t& size) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->ReadBytes(data, size);
}

bool CMemDataObject::ReadObject(const char* name, IDeSerialize& object) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->ReadObject(object);
}

bool CMemDataObject::ReadBytesInto(const char* name, void* data, std::uint32_t& size) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->ReadBytesInto(data, size);
}

const Containers::IConstNamedAttributes* CMemDataObject::GetNamedAttributes() const
{
    return m_NamedAttributes;
}

bool CMemDataObject::Exists(const char* name) const
{
    return Find(name) != nullptr;
}

// The kind-specific part comes in as a callable that runs once, before Store returns, so it may
// hold references to the caller's arguments.
template <class Write>
bool CMemDataObject::Store(const char* name, Write write)
{
    // Has to come first: emplace leaves an existing key as it is, so the old value would win. It
    // also means that a failed write leaves the name absent rather than with its former value.
    Remove(name);
    auto buffer = std::make_unique<CDataBuffer>(0, m_NamedAttributes);
    const bool stored = write(*buffer);
    // The name is tested only after the value was stored in the buffer, which is why a write
    // without a usable name can still report success while its buffer is dropped.
    if (stored && name != nullptr && *name != 0)
    {
        m_Values.emplace(Core::CCharString(name), std::move(buffer));
    }
    return stored;
}

bool CMemDataObject::WriteBool(const char* name, bool value)
{
    return Store(name, [value](CDataBuffer& buffer) { return buffer.WriteBool(value); });
}

bool CMemDataObject::WriteInt(const char* name, std::int32_t value)
{
    return Store(name, [value](CDataBuffer& buffer) { return buffer.WriteInt(value); });
}

bool CMemDataObject::WriteInt64(const char* name, std::int64_t value)
{
    return Store(name, [value](CDataBuffer& buffer) { return buffer.WriteInt64(value); });
}

bool CMemDataObject::WriteFloat(const char* name, float value)
{
    return Store(name, [value](CDataBuffer& buffer) { return buffer.WriteFloat(value); });
}

bool CMemDataObject::WriteDouble(const char* name, double value)
{
    return Store(name, [value](CDataBuffer& buffer) { return buffer.WriteDouble(value); });
}

bool CMemDataObject::WriteString(const char* name, const char* text)
{
    return Store(name, [text](CDataBuffer& buffer) { return buffer.WriteString(text); });
}

bool CMemDataObject::WriteBytes(const char* name, const void* data, std::int32_t size)
{
    return Store(name, [data, size](CDataBuffer& buffer) { return buffer.WriteBytes(data, size); });
}

bool CMemDataObject::WriteObject(const char* name, const ISerialize& object)
{
    return Store(name, [&object](CDataBuffer& buffer) { return buffer.WriteObject(object); });
}

bool CMemDataObject::Remove(const char* name)
{
    if (name != nullptr)
    {
        m_Values.erase(Core::CCharString(name));
    }
    return true;
}

void CMemDataObject::Clear()
{
    m_Values.clear();
}

bool CMemDataObject::Serialize(IWriteDataStream& stream) const
{
    // Borrowed pointers to the table's keys, so the table must not change until the list is
    // written.
    std::vector<const char*> names;
    names.reserve(m_Values.size());
    for (const auto& entry : m_Values)
    {
        names.push_back(entry.first.GetString());
    }
    // The table's own order must not reach the saved form.
    std::sort(names.begin(), names.end(), ByteOrder);

    const TStdContainerSerializer<std::vector<const char*>> ids(&names, kIdPrefix);
    const bool idsWritten = stream.WriteObject(kIdsField, ids);
    // This block may go out in table order, because its sub-objects are found by name and not by
    // position.
    const CMemDataSerializer data(this);
    const bool dataWritten = stream.WriteObject(kDataField, data);
    // The results are joined only here, so "data" is written even when "ids" failed.
    return idsWritten && dataWritten;
}

bool CMemDataObject::DeSerialize(const IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();

    // One empty position per current entry: the list reader fills the positions the stream holds, and
    // a missing, negative or implausible count leaves them all empty.
    std::vector<ReadName> read(m_Values.size());
    TStdContainerDeSerializer<ReadName, std::vector<ReadName>> ids(&read, kIdPrefix);
    const bool idsRead = stream.ReadObject(kIdsField, ids);

    // Copies, not pointers into the keys: the names are still needed while entries are erased
    // below. They are sorted because the saved list is, so that a position means the same name on
    // both sides.
    std::vector<Core::CCharString> current;
    current.reserve(m_Values.size());
    for (const auto& entry : m_Values)
    {
        current.push_back(entry.first);
    }
    std::sort(current.begin(), current.end());

    // Empty positions name nothing (an empty name is never an entry), so only texts are kept.
    std::vector<Core::CCharString> wanted;
    wanted.reserve(read.size());
    for (std::size_t index = 0; index < read.size(); ++index)
    {
        const char* name = read[index].text.get();
        // Example with the entries a, b and c: an incremental stream that holds only the middle
        // position, with the text x, gives the wanted names a, x and c. Then b is removed and x is
        // made from "data". A complete stream with the same content gives x alone, and a, b and c
        // all go. The index test covers a list longer than the current table.
        if (name == nullptr && incremental && index < current.size())
        {
            name = current[index];
        }
        if (name != nullptr && *name != 0)
        {
            wanted.emplace_back(name);
        }
    }

    // The sorted difference needs both sides in order; a hand-written "ids" list may not be.
    std::vector<Core::CCharString> sortedWanted(wanted);
    // Sorted in a copy, so that the data is read in the order of the list.
    std::sort(sortedWanted.begin(), sortedWanted.end());
    std::vector<Core::CCharString> unwanted;
    std::set_difference(current.begin(), current.end(), sortedWanted.begin(), sortedWanted.end(),
                        std::back_inserter(unwanted));
    for (const Core::CCharString& name : unwanted)
    {
        m_Values.erase(name);
    }

    CMemDataDeSerializer data(this, &wanted);
    // The result is not used, since a named entry may be missing from "data". Without "ids" a
    // complete stream has emptied the table by now, while an incremental one still updates all
    // current entries, though the method returns false.
    stream.ReadObject(kDataField, data);
    return idsRead;
}

// The object is borrowed and has to outlive the writer.
CMemDataObjectWriter::CMemDataObjectWriter(const CMemDataObject* object) : m_Object(object) {}

bool CMemDataObjectWriter::Serialize(IWriteDataStream& stream) const
{
    return m_Object != nullptr && m_Object->WriteTo(stream);
}

} // namespace Morvane::Serialization
