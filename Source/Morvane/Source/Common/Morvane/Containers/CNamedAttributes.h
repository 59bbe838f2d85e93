#pragma once

// A hash table of texts keyed by case-sensitive names. Names are hashed with 32-bit FNV-1a; the
// bucket count is a prime that keeps the load factor at or below 1.0, grows on insertion and never
// shrinks. Iteration follows the table's own order. One thread at a time uses a table and its
// iterators; an iterator stays valid while no name is added or removed.

#include "Morvane/Containers/INamedAttributes.h"
#include "Morvane/Core/CCharString.h"

#include <cstdint>
#include <memory>

namespace Morvane::Containers
{

class CNamedAttributes : public INamedAttributes
{
public:
    CNamedAttributes() = default;
    explicit CNamedAttributes(const IConstNamedAttributes& source);
    CNamedAttributes(const CNamedAttributes& source);
    CNamedAttributes& operator=(const CNamedAttributes& source);
    ~CNamedAttributes() override;

    const char* GetValue(const char* name) const override;
    IConstValueIterator<const char*>* NewNamesIterator() const override;
    IConstValueIterator<const char*>* NewValuesIterator() const override;

    void SetValue(const char* name, const char* value) override;
    void Remove(const char* name) override;
    void Clear() override;

    int32_t GetCount() const;

    // Clears the table, then copies every pair of the source.
    CNamedAttributes& Assign(const IConstNamedAttributes& source);

private:
    struct Entry
    {
        std::unique_ptr<char[]> m_Name;
        Core::CCharString m_Value;
        Entry* m_Next = nullptr;
    };
    class Iterator;

    void CopyFrom(const IConstNamedAttributes& source);
    Entry* FindEntry(const char* name, uint32_t hash) const;
    void Grow(uint32_t minimumBuckets);

    Entry** m_Buckets = nullptr;
    uint32_t m_BucketCount = 0;
    int32_t m_Count = 0;
};

} // namespace Morvane::Containers
