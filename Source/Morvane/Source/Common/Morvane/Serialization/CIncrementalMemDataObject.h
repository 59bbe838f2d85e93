#pragma once

// An undo snapshot: an in-memory stream that reads back as the complete state it was written with,
// while every value equal to the same name's value in the previous snapshot shares that snapshot's
// reference-counted entry instead of a copy. A nested object is a nested snapshot compared level by
// level with its counterpart. While it is written the snapshot notes whether anything differs from
// its predecessor, and two adjacent snapshots give their difference as an incremental stream. The
// history makes, reads and drops snapshots on one thread; nothing here locks.

#include "Morvane/Core/CCharString.h"
#include "Morvane/CoreUtilities/CCharStringHash.h"
#include "Morvane/Serialization/IReadWriteDataStream.h"

#include <unordered_map>

namespace Morvane::Serialization
{
class CIncrementalDataBuffer;

class CIncrementalMemDataObject : public virtual IReadWriteDataStream
{
public:
    // previous is not owned and may be null; the snapshot starts unchanged exactly when it has one.
    // The named attributes are not owned and reach every buffer and nested snapshot.
    CIncrementalMemDataObject(CIncrementalMemDataObject* previous, bool incremental,
                              const Containers::IConstNamedAttributes* namedAttributes);
    // A stream without predecessor, not incremental: the form of difference streams.
    explicit CIncrementalMemDataObject(const Containers::IConstNamedAttributes* namedAttributes);
    CIncrementalMemDataObject(const CIncrementalMemDataObject&) = delete;
    CIncrementalMemDataObject& operator=(const CIncrementalMemDataObject&) = delete;
    ~CIncrementalMemDataObject() override;

    // Reads look only at this snapshot's own entries; an absent name, a null name or another kind
    // give false.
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

    // A value equal to the previous snapshot's value of that name shares its entry; any other value
    // gets a new entry and marks the snapshot changed. A null name stores nothing and gives false.
    bool WriteBool(const char* name, bool value) override;
    bool WriteInt(const char* name, std::int32_t value) override;
    bool WriteInt64(const char* name, std::int64_t value) override;
    bool WriteFloat(const char* name, float value) override;
    bool WriteDouble(const char* name, double value) override;
    bool WriteString(const char* name, const char* text) override;
    bool WriteBytes(const char* name, const void* data, std::int32_t size) override;
    // The object writes itself into a nested snapshot; when that is unchanged the previous entry is
    // shared. When the object's Serialize fails nothing is stored under the name and the result is false.
    bool WriteObject(const char* name, const ISerialize& object) override;

    // Releases every entry; the snapshot then counts as changed.
    void Clear();
    // True, also for an absent name.
    bool Remove(const char* name);

    CIncrementalMemDataObject* GetPrevious() const { return m_Previous; }
    // Also marks the snapshot changed. A snapshot stays a complete state without its predecessor.
    void SetPrevious(CIncrementalMemDataObject* previous);
    // Unchanged again exactly when there is a previous snapshot: before the snapshot is written anew.
    void ResetUnchanged();
    bool IsUnchanged() const { return m_Unchanged; }
    void SetIncremental(bool incremental) { m_Incremental = incremental; }

    // The buffer under the name, shared or not; null when absent. Lets callers see which values two
    // snapshots share.
    const CIncrementalDataBuffer* FindBuffer(const char* name) const;

    // Fills the empty stream difference with every value of arriving that differs from leaving; a value
    // the two share is left out, and the stream is incremental whenever something was left out. Nested
    // snapshots give nested differences. False, and difference untouched, unless one snapshot is the
    // other's previous snapshot.
    static bool ComputeDifference(const CIncrementalMemDataObject& leaving,
                                  const CIncrementalMemDataObject& arriving,
                                  CIncrementalMemDataObject& difference);

private:
    // One value shared by every snapshot and difference stream that maps a name to it.
    struct CSharedValueEntry
    {
        CIncrementalDataBuffer* m_Buffer;
        int m_RefCount;
    };
    using Table = std::unordered_map<Core::CCharString, CSharedValueEntry*, CoreUtilities::CCharStringHash,
                                     CoreUtilities::CCharStringEquals>;

    static CSharedValueEntry* NewEntry(CIncrementalDataBuffer* buffer);
    static void Release(CSharedValueEntry* entry);
    // Maps the name to the entry, taking one reference.
    void Share(const char* name, CSharedValueEntry* entry);
    CSharedValueEntry* FindEntry(const char* name) const;
    // The common road of the plain writes: share the previous entry when equals says so, else store a
    // new buffer filled by write.
    template <class Equals, class Write>
    bool WritePlain(const char* name, Equals equals, Write write);
    // The difference without the adjacency test: nested snapshots are compared by their shared entries
    // whatever their predecessors.
    static void FillDifference(const CIncrementalMemDataObject& leaving,
                               const CIncrementalMemDataObject& arriving,
                               CIncrementalMemDataObject& difference);

    CIncrementalMemDataObject* m_Previous;
    Table m_Values;
    bool m_Unchanged;
    bool m_Incremental;
    const Containers::IConstNamedAttributes* m_NamedAttributes;
};

} // namespace Morvane::Serialization
