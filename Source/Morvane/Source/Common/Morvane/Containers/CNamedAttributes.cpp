/*
 * Stores texts in a chained hash table: an array of buckets, each heading a linked list of entries
 * that the table owns. Lookup, insertion and removal hash the name and take it modulo the bucket
 * count, so the array and its count must change together. Insertion enlarges the array first when
 * entries would outnumber buckets. Copying goes through the shared prefix helper, which stores
 * each pair with SetValue.
 */
#include "Morvane/Containers/CNamedAttributes.h"

#include "Morvane/Containers/NamedAttributeLookups.h"

#include <cstring>
#include <memory>

namespace Morvane::Containers
{

namespace
{

// Bucket counts, each about twice the one before; the last one is the largest 32-bit prime.
constexpr uint32_t kBucketPrimes[] = {
    11u,        23u,        47u,         97u,         199u,       409u,      823u,      1741u,
    3469u,      6949u,      14033u,      28411u,      57557u,     116731u,   236897u,   480881u,
    976369u,    1982627u,   4026031u,    8175383u,    16601593u,  33712729u, 68460391u, 139022417u,
    282312799u, 573292817u, 1164186217u, 2364114217u, 4294967291u};

// Bytes are read as unsigned so that a name with bytes above 127 hashes the same whether char is
// signed or not. The multiplication wraps modulo 2^32.
uint32_t HashName(const char* name)
{
    uint32_t hash = 2166136261u;
    for (const unsigned char* byte = reinterpret_cast<const unsigned char*>(name); *byte != 0; ++byte)
    {
        hash ^= *byte;
        hash *= 16777619u;
    }
    return hash;
}

// Returns the first listed prime not below the request, so 12 entries give 23 buckets; a request
// above the last prime gets that prime.
uint32_t BucketCountFor(uint32_t entries)
{
    for (uint32_t prime : kBucketPrimes)
    {
        if (prime >= entries)
            return prime;
    }
    return kBucketPrimes[std::size(kBucketPrimes) - 1];
}

} // namespace

// Walks the entries bucket by bucket; the names and the values iterators differ only in what
// GetCurrent reads, so they visit the entries in the same order.
class CNamedAttributes::Iterator : public IConstValueIterator<const char*>
{
public:
    // A new iterator already reads as ended, because m_Current is null until Start is called.
    Iterator(const CNamedAttributes& table, bool names) : m_Table(table), m_Names(names) {}

    bool IsEnd() const override { return m_Current == nullptr; }

    IConstValueIterator<const char*>& Finish() override
    {
        m_Current = nullptr;
        m_Bucket = m_Table.m_BucketCount;
        return *this;
    }

    IConstValueIterator<const char*>& Start() override
    {
        m_Current = nullptr;
        m_Bucket = 0;
        SkipEmptyBuckets();
        return *this;
    }

    IConstValueIterator<const char*>& Next() override
    {
        if (m_Current == nullptr)
            return *this;
        m_Current = m_Current->m_Next;
        if (m_Current == nullptr)
        {
            // This chain is used up. Without the step, SkipEmptyBuckets would find the same head
            // again and the walk would never end.
            ++m_Bucket;
            SkipEmptyBuckets();
        }
        return *this;
    }

    const char* GetCurrent() const override
    {
        if (m_Current == nullptr)
            return nullptr;
        return m_Names ? m_Current->m_Name.get() : m_Current->m_Value.GetString();
    }

private:
    // Leaves m_Current on the first entry at or after m_Bucket, or null when none is left. A table
    // that never held an entry has no buckets, so its null array is not read.
    void SkipEmptyBuckets()
    {
        while (m_Current == nullptr && m_Bucket < m_Table.m_BucketCount)
        {
            m_Current = m_Table.m_Buckets[m_Bucket];
            if (m_Current == nullptr)
                ++m_Bucket;
        }
    }

    const CNamedAttributes& m_Table;
    bool m_Names;
    uint32_t m_Bucket = 0;
    const Entry* m_Current = nullptr;
};

CNamedAttributes::CNamedAttributes(const IConstNamedAttributes& source)
{
    CopyFrom(source);
}

CNamedAttributes::CNamedAttributes(const CNamedAttributes& source)
    : IConstNamedAttributes(), INamedAttributes()
{
    CopyFrom(source);
}

CNamedAttributes& CNamedAttributes::operator=(const CNamedAttributes& source)
{
    if (&source != this)
        Assign(source);
    return *this;
}

CNamedAttributes::~CNamedAttributes()
{
    Clear();
    delete[] m_Buckets;
}

const char* CNamedAttributes::GetValue(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    const Entry* entry = FindEntry(name, HashName(name));
    return entry != nullptr ? entry->m_Value.GetString() : nullptr;
}

IConstValueIterator<const char*>* CNamedAttributes::NewNamesIterator() const
{
    return new Iterator(*this, true);
}

IConstValueIterator<const char*>* CNamedAttributes::NewValuesIterator() const
{
    return new Iterator(*this, false);
}

void CNamedAttributes::SetValue(const char* name, const char* value)
{
    if (name == nullptr)
        return;
    uint32_t hash = HashName(name);
    if (Entry* entry = FindEntry(name, hash))
    {
        // Replacing in place keeps the entry where it is, so running iterators stay valid. A value
        // that is the entry's own text is already stored.
        if (value != entry->m_Value.GetString())
            entry->m_Value = value != nullptr ? value : "";
        return;
    }
    if (name[0] == '\0')
        return;
    // The first entry allocates 11 buckets; the twelfth finds 12 > 11 and moves the table to 23.
    if (static_cast<uint32_t>(m_Count) + 1 > m_BucketCount)
        Grow(static_cast<uint32_t>(m_Count) + 1);

    // The entry stays owned here until it is linked, so an exception while its name or value is
    // copied leaves the stored pairs untouched.
    auto entry = std::make_unique<Entry>();
    size_t length = std::strlen(name);
    entry->m_Name = std::make_unique<char[]>(length + 1);
    std::memcpy(entry->m_Name.get(), name, length + 1);
    entry->m_Value = value != nullptr ? value : "";
    // The modulo is taken after Grow, since a new bucket count can send the same hash to another
    // bucket.
    uint32_t bucket = hash % m_BucketCount;
    entry->m_Next = m_Buckets[bucket];
    m_Buckets[bucket] = entry.release();
    ++m_Count;
}

void CNamedAttributes::Remove(const char* name)
{
    if (name == nullptr || m_BucketCount == 0)
        return;
    // link addresses the pointer that leads to the current entry, either the bucket head or the
    // previous m_Next, so unlinking needs no special case for the first entry.
    Entry** link = &m_Buckets[HashName(name) % m_BucketCount];
    while (*link != nullptr)
    {
        Entry* entry = *link;
        if (std::strcmp(entry->m_Name.get(), name) == 0)
        {
            *link = entry->m_Next;
            delete entry;
            --m_Count;
            return;
        }
        link = &entry->m_Next;
    }
}

// Keeps the bucket array, so refilling up to the same size does not grow the table again.
void CNamedAttributes::Clear()
{
    for (uint32_t bucket = 0; bucket < m_BucketCount; ++bucket)
    {
        Entry* entry = m_Buckets[bucket];
        while (entry != nullptr)
        {
            Entry* next = entry->m_Next;
            delete entry;
            entry = next;
        }
        m_Buckets[bucket] = nullptr;
    }
    m_Count = 0;
}

int32_t CNamedAttributes::GetCount() const
{
    return m_Count;
}

CNamedAttributes& CNamedAttributes::Assign(const IConstNamedAttributes& source)
{
    if (&source == static_cast<const IConstNamedAttributes*>(this))
        return *this;
    Clear();
    CopyFrom(source);
    return *this;
}

// Each new pair goes to the head of its chain, so a copy may iterate in a different order from its
// source.
void CNamedAttributes::CopyFrom(const IConstNamedAttributes& source)
{
    // Without a prefix every pair is stored under its own name.
    CopyAttributesWithPrefix(source, *this, nullptr);
}

CNamedAttributes::Entry* CNamedAttributes::FindEntry(const char* name, uint32_t hash) const
{
    // Without buckets the modulo below would divide by zero.
    if (m_BucketCount == 0)
        return nullptr;
    for (Entry* entry = m_Buckets[hash % m_BucketCount]; entry != nullptr; entry = entry->m_Next)
    {
        if (std::strcmp(entry->m_Name.get(), name) == 0)
            return entry;
    }
    return nullptr;
}

// Allocates the new array before touching the old one, so a failed allocation leaves the table as
// it was. Entries are relinked, not copied: pointers obtained from GetValue stay valid, but the
// iteration order may change.
void CNamedAttributes::Grow(uint32_t minimumBuckets)
{
    uint32_t bucketCount = BucketCountFor(minimumBuckets);
    if (bucketCount <= m_BucketCount)
        return;
    auto buckets = std::make_unique<Entry*[]>(bucketCount);
    for (uint32_t bucket = 0; bucket < m_BucketCount; ++bucket)
    {
        Entry* entry = m_Buckets[bucket];
        while (entry != nullptr)
        {
            Entry* next = entry->m_Next;
            uint32_t target = HashName(entry->m_Name.get()) % bucketCount;
            entry->m_Next = buckets[target];
            buckets[target] = entry;
            entry = next;
        }
    }
    delete[] m_Buckets;
    m_Buckets = buckets.release();
    m_BucketCount = bucketCount;
}

} // namespace Morvane::Containers
