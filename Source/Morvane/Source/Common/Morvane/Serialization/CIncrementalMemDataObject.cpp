/*
 * Stores named values in reference-counted entries, so that a snapshot can share an entry with its
 * predecessor instead of copying an equal value. A write compares the value with the predecessor's
 * entry of that name, then either shares that entry or creates one and marks the snapshot changed.
 * Each snapshot maps all the values it was written with, so reads look only in its own map and the
 * predecessor serves comparisons alone. Sharing also makes differences cheap: two neighbours hold
 * the same buffer for a value that did not change, and only the rest goes into the difference.
 */
#include "Morvane/Serialization/CIncrementalMemDataObject.h"

#include "Morvane/Serialization/CIncrementalDataBuffer.h"

namespace Morvane::Serialization
{

// A snapshot with a predecessor starts as unchanged and the first differing write ends that;
// without one it counts as changed from the start, even if nothing is written. The predecessor is
// not owned.
CIncrementalMemDataObject::CIncrementalMemDataObject(CIncrementalMemDataObject* previous, bool incremental,
                                                     const Containers::IConstNamedAttributes* namedAttributes)
    : m_Previous(previous), m_Unchanged(previous != nullptr), m_Incremental(incremental),
      m_NamedAttributes(namedAttributes)
{
}

CIncrementalMemDataObject::CIncrementalMemDataObject(const Containers::IConstNamedAttributes* namedAttributes)
    : CIncrementalMemDataObject(nullptr, false, namedAttributes)
{
}

CIncrementalMemDataObject::~CIncrementalMemDataObject()
{
    // Gives up only this snapshot's references; entries that a neighbour or a difference still
    // shares live on.
    for (const auto& [name, entry] : m_Values)
    {
        Release(entry);
    }
}

CIncrementalMemDataObject::CSharedValueEntry*
CIncrementalMemDataObject::NewEntry(CIncrementalDataBuffer* buffer)
{
    // The count starts at 1 for the creator, who must either put the entry into a map or release
    // it.
    return new CSharedValueEntry{buffer, 1};
}

void CIncrementalMemDataObject::Release(CSharedValueEntry* entry)
{
    // The last reference deletes the buffer together with its entry. The count is a plain integer,
    // so snapshots that share entries must stay on one thread at a time.
    if (--entry->m_RefCount == 0)
    {
        delete entry->m_Buffer;
        delete entry;
    }
}

void CIncrementalMemDataObject::Share(const char* name, CSharedValueEntry* entry)
{
    // The name must not be in the map yet: emplace keeps an existing entry, and the reference
    // counted here would then never be released. Callers remove the name first.
    ++entry->m_RefCount;
    m_Values.emplace(Core::CCharString(name), entry);
}

CIncrementalMemDataObject::CSharedValueEntry* CIncrementalMemDataObject::FindEntry(const char* name) const
{
    // A null name finds nothing, which makes the reads and Exists return false for it. The
    // returned entry carries no extra reference and is valid only while a map holds it.
    if (name == nullptr)
    {
        return nullptr;
    }
    const auto found = m_Values.find(Core::CCharString(name));
    return found == m_Values.end() ? nullptr : found->second;
}

const CIncrementalDataBuffer* CIncrementalMemDataObject::FindBuffer(const char* name) const
{
    const CSharedValueEntry* entry = FindEntry(name);
    return entry == nullptr ? nullptr : entry->m_Buffer;
}

bool CIncrementalMemDataObject::IsIncremental() const
{
    return m_Incremental;
}

const Containers::IConstNamedAttributes* CIncrementalMemDataObject::GetNamedAttributes() const
{
    return m_NamedAttributes;
}

bool CIncrementalMemDataObject::ReadBool(const char* name, bool& value) const
{
    // The reads share this pattern: an absent name gives false without touching the output, and
    // the buffer itself checks that the stored type fits.
    const CIncrementalDataBuffer* buffer = FindBuffer(name);
    return buffer != nullptr && buffer->ReadBool(value);
}

bool CIncrementalMemDataObject::ReadInt(const char* name, std::int32_t& value) const
{
    const CIncrementalDataBuffer* buffer = FindBuffer(name);
    return buffer != nullptr && buffer->ReadInt(value);
}

bool CIncrementalMemDataObject::ReadInt64(const char* name, std::int64_t& value) const
{
    const CIncrementalDataBuffer* buffer = FindBuffer(name);
    return buffer != nullptr && buffer->ReadInt64(value);
}

bool CIncrementalMemDataObject::ReadFloat(const char* name, float& value) const
{
    const CIncrementalDataBuffer* buffer = FindBuffer(name);
    return buffer != nullptr && buffer->ReadFloat(value);
}

bool CIncrementalMemDataObject::ReadDouble(const char* name, double& value) const
{
    const CIncrementalDataBuffer* buffer = FindBuffer(name);
    return buffer != nullptr && buffer->ReadDouble(value);
}

bool CIncrementalMemDataObject::ReadString(const char* name, char*& value) const
{
    const CIncrementalDataBuffer* buffer = FindBuffer(name);
    return buffer != nullptr && buffer->ReadString(value);
}

bool CIncrementalMemDataObject::ReadBytes(const char* name, void*& data, std::uint32_t& size) const
{
    const CIncrementalDataBuffer* buffer = FindBuffer(name);
    return buffer != nullptr && buffer->ReadBytes(data, size);
}

bool CIncrementalMemDataObject::ReadBytes(const char* name, void*& data, std::int32_t& size) const
{
    const CIncrementalDataBuffer* buffer = FindBuffer(name);
    return buffer != nullptr && buffer->ReadBytes(data, size);
}

bool CIncrementalMemDataObject::ReadObject(const char* name, IDeSerialize& object) const
{
    const CIncrementalDataBuffer* buffer = FindBuffer(name);
    return buffer != nullptr && buffer->ReadObject(object);
}

bool CIncrementalMemDataObject::ReadBytesInto(const char* name, void* buffer, std::uint32_t& size) const
{
    const CIncrementalDataBuffer* found = FindBuffer(name);
    return found != nullptr && found->ReadBytesInto(buffer, size);
}

bool CIncrementalMemDataObject::Exists(const char* name) const
{
    return FindEntry(name) != nullptr;
}

// Common path of all writes except objects. If the predecessor holds 5 under the name, writing 5
// raises that entry's count from 1 to 2 and leaves the unchanged flag alone; writing 6 clears the
// flag and stores a new entry.
template <class Equals, class Write>
bool CIncrementalMemDataObject::WritePlain(const char* name, Equals equals, Write write)
{
    if (name == nullptr)
    {
        return false;
    }
    // Drops an earlier value of the same name, so the last write wins. A failed write therefore
    // leaves the name absent rather than with its old value.
    Remove(name);
    CSharedValueEntry* previous = m_Previous != nullptr ? m_Previous->FindEntry(name) : nullptr;
    if (previous != nullptr && equals(*previous->m_Buffer))
    {
        Share(name, previous);
        return true;
    }
    // Cleared for good until ResetUnchanged: writing 6 and then 5 over a predecessor's 5 shares
    // the entry in the end, yet the snapshot still counts as changed.
    m_Unchanged = false;
    auto* buffer = new CIncrementalDataBuffer(0, m_NamedAttributes);
    CSharedValueEntry* entry = NewEntry(buffer);
    if (!write(*buffer))
    {
        // The entry is not in the map yet, so this frees it and its buffer.
        Release(entry);
        return false;
    }
    m_Values.emplace(Core::CCharString(name), entry);
    return true;
}

bool CIncrementalMemDataObject::WriteBool(const char* name, bool value)
{
    // Both lambdas run before WritePlain returns, so capturing the parameters by reference is
    // enough.
    return WritePlain(
        name, [&](const CIncrementalDataBuffer& buffer) { return buffer.EqualsBool(value); },
        [&](CIncrementalDataBuffer& buffer) { return buffer.WriteBool(value); });
}

bool CIncrementalMemDataObject::WriteInt(const char* name, std::int32_t value)
{
    return WritePlain(
        name, [&](const CIncrementalDataBuffer& buffer) { return buffer.EqualsInt(value); },
        [&](CIncrementalDataBuffer& buffer) { return buffer.WriteInt(value); });
}

bool CIncrementalMemDataObject::WriteInt64(const char* name, std::int64_t value)
{
    return WritePlain(
        name, [&](const CIncrementalDataBuffer& buffer) { return buffer.EqualsInt64(value); },
        [&](CIncrementalDataBuffer& buffer) { return buffer.WriteInt64(value); });
}

bool CIncrementalMemDataObject::WriteFloat(const char* name, float value)
{
    // The comparison treats NaN as equal to NaN, so a field that stays NaN does not make each
    // recording a new step.
    return WritePlain(
        name, [&](const CIncrementalDataBuffer& buffer) { return buffer.EqualsFloat(value); },
        [&](CIncrementalDataBuffer& buffer) { return buffer.WriteFloat(value); });
}

bool CIncrementalMemDataObject::WriteDouble(const char* name, double value)
{
    return WritePlain(
        name, [&](const CIncrementalDataBuffer& buffer) { return buffer.EqualsDouble(value); },
        [&](CIncrementalDataBuffer& buffer) { return buffer.WriteDouble(value); });
}

bool CIncrementalMemDataObject::WriteString(const char* name, const char* text)
{
    return WritePlain(
        name, [&](const CIncrementalDataBuffer& buffer) { return buffer.EqualsString(text); },
        [&](CIncrementalDataBuffer& buffer) { return buffer.WriteString(text); });
}

bool CIncrementalMemDataObject::WriteBytes(const char* name, const void* data, std::int32_t size)
{
    return WritePlain(
        name, [&](const CIncrementalDataBuffer& buffer) { return buffer.EqualsBytes(data, size); },
        [&](CIncrementalDataBuffer& buffer) { return buffer.WriteBytes(data, size); });
}

bool CIncrementalMemDataObject::WriteObject(const char* name, const ISerialize& object)
{
    if (name == nullptr)
    {
        return false;
    }
    // An object can be compared only by letting it write itself, so unlike a plain value it always
    // gets a new buffer first, which is kept only if something in it differs.
    Remove(name);
    CSharedValueEntry* previous = m_Previous != nullptr ? m_Previous->FindEntry(name) : nullptr;
    auto* buffer = new CIncrementalDataBuffer(0, m_NamedAttributes);
    CSharedValueEntry* entry = NewEntry(buffer);
    bool unchanged = false;
    const bool written =
        buffer->WriteObject(object, previous != nullptr ? previous->m_Buffer : nullptr, unchanged);
    // One changed object marks the whole snapshot changed, and a later unchanged one cannot undo
    // that.
    m_Unchanged = m_Unchanged && unchanged;
    if (!written)
    {
        Release(entry);
        return false;
    }
    if (unchanged && previous != nullptr)
    {
        // The nested snapshot was only needed for the comparison: the unchanged object costs one
        // shared entry.
        Release(entry);
        // Sharing the old entry, not keeping an equal copy, lets FillDifference recognise the
        // object as unchanged by its buffer.
        Share(name, previous);
    }
    else
    {
        m_Values.emplace(Core::CCharString(name), entry);
    }
    return true;
}

void CIncrementalMemDataObject::Clear()
{
    for (const auto& [name, entry] : m_Values)
    {
        Release(entry);
    }
    m_Values.clear();
    // An emptied snapshot counts as changed; before writing it anew, call ResetUnchanged to have
    // it compared again.
    m_Unchanged = false;
}

bool CIncrementalMemDataObject::Remove(const char* name)
{
    if (name == nullptr)
    {
        // Removing a null or absent name counts as success.
        return true;
    }
    const auto found = m_Values.find(Core::CCharString(name));
    if (found != m_Values.end())
    {
        Release(found->second);
        m_Values.erase(found);
    }
    return true;
}

void CIncrementalMemDataObject::SetPrevious(CIncrementalMemDataObject* previous)
{
    // Entries already shared with the old predecessor stay, since their counts do not depend on
    // this link. The old predecessor is not accessed here, so it may already be deleted.
    m_Previous = previous;
    m_Unchanged = false;
}

void CIncrementalMemDataObject::ResetUnchanged()
{
    m_Unchanged = m_Previous != nullptr;
}

bool CIncrementalMemDataObject::ComputeDifference(const CIncrementalMemDataObject& leaving,
                                                  const CIncrementalMemDataObject& arriving,
                                                  CIncrementalMemDataObject& difference)
{
    // Only direct neighbours are accepted: on undo the state being left points at the arriving
    // one, on redo the other way round. Otherwise the difference is left untouched and the caller
    // must use the full state.
    if (leaving.m_Previous != &arriving && arriving.m_Previous != &leaving)
    {
        return false;
    }
    FillDifference(leaving, arriving, difference);
    return true;
}

void CIncrementalMemDataObject::FillDifference(const CIncrementalMemDataObject& leaving,
                                               const CIncrementalMemDataObject& arriving,
                                               CIncrementalMemDataObject& difference)
{
    // Stays true only while nothing is left out. From a=1, b=2 to a=1, b=3 with a shared, the
    // difference holds b alone and is incremental; if no entry is shared, it holds every arriving
    // value and is not.
    bool complete = true;
    for (const auto& [name, arrivingEntry] : arriving.m_Values)
    {
        const CSharedValueEntry* leavingEntry = leaving.FindEntry(name.GetString());
        // Compares buffer identity, not values. Equal values held in separate buffers are treated
        // as changed, which only adds a value to the difference.
        if (leavingEntry != nullptr && leavingEntry->m_Buffer == arrivingEntry->m_Buffer)
        {
            complete = false;
            continue;
        }
        difference.Remove(name.GetString());
        const CIncrementalMemDataObject* leavingChild =
            leavingEntry != nullptr ? leavingEntry->m_Buffer->GetObject() : nullptr;
        const CIncrementalMemDataObject* arrivingChild = arrivingEntry->m_Buffer->GetObject();
        // Objects on both sides are compared value by value, so one changed field does not bring
        // the whole object along. If either side is not an object, the arriving entry is shared
        // whole.
        if (leavingChild != nullptr && arrivingChild != nullptr)
        {
            auto* childDifference = new CIncrementalMemDataObject(difference.m_NamedAttributes);
            auto* buffer = new CIncrementalDataBuffer(0, difference.m_NamedAttributes);
            // The buffer owns the nested difference from here on, and releasing its entry frees
            // both.
            buffer->Attach(childDifference, CDataBuffer::kObjectSize, CDataBuffer::kObject);
            difference.m_Values.emplace(name, NewEntry(buffer));
            FillDifference(*leavingChild, *arrivingChild, *childDifference);
            // A nested difference that leaves something out makes its parent incremental too, up
            // to the outermost one.
            complete = complete && !childDifference->IsIncremental();
        }
        else
        {
            difference.Share(name.GetString(), arrivingEntry);
        }
    }
    difference.m_Incremental = !complete;
}

} // namespace Morvane::Serialization
