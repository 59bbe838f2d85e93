/*
 * Moves name and value texts between a table and a stream by way of a sorted list of records.
 * Saving collects the pairs and writes the list. Loading fills the records first, then empties the
 * table and sets every pair again. For an incremental stream the records start as the current
 * pairs in saved order, so that a stored item meets the pair at its own position.
 */
#include "Morvane/Serialization/CNamedAttributesSerializer.h"

#include "Morvane/Containers/INamedAttributes.h"
#include "Morvane/Serialization/TSerializableNamedValue.h"
#include "Morvane/Serialization/TStdContainerSerializer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace Morvane::Serialization
{

namespace
{

using Record = TSerializableNamedValue<char*>;
using Records = std::vector<Record>;

// Every pair of the table, sorted by name in strcmp order.
void CollectSorted(const Containers::IConstNamedAttributes& attributes, Records& records)
{
    // Names and values come from two iterators walked in step, so both must give the pairs in the
    // same order. The walk ends with the shorter one, and a missing iterator gives no records.
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(attributes.NewNamesIterator());
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> values(
        attributes.NewValuesIterator());
    if (names != nullptr && values != nullptr)
    {
        names->Start();
        values->Start();
        while (!names->IsEnd() && !values->IsEnd())
        {
            records.emplace_back(names->GetCurrent(), values->GetCurrent());
            names->Next();
            values->Next();
        }
    }
    std::sort(records.begin(), records.end(),
              [](const Record& left, const Record& right)
              { return std::strcmp(left.m_Name, right.m_Name) < 0; });
}

} // namespace

CNamedAttributesSerializer::CNamedAttributesSerializer(const Containers::IConstNamedAttributes& attributes)
    : m_Attributes(attributes)
{
}

bool CNamedAttributesSerializer::Serialize(IWriteDataStream& stream) const
{
    Records records;
    CollectSorted(m_Attributes, records);
    const TStdContainerSerializer<Records> list(&records, kItemPrefix);
    return stream.WriteObject(kListName, list);
}

CNamedAttributesDeSerializer::CNamedAttributesDeSerializer(Containers::INamedAttributes& attributes)
    : m_Attributes(attributes)
{
}

bool CNamedAttributesDeSerializer::DeSerialize(const IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    Records records;
    if (incremental)
    {
        // The stored items update these records in place; what the stream lacks stays.
        CollectSorted(m_Attributes, records);
    }
    TStdContainerDeSerializer<Record, Records> list(&records, CNamedAttributesSerializer::kItemPrefix);
    const bool read = stream.ReadObject(CNamedAttributesSerializer::kListName, list);
    // Cleared only now, because the incremental case collects its pairs from this table. Setting
    // all pairs anew also drops old names: with records a and b, an item that renames b to c
    // leaves a and c.
    m_Attributes.Clear();
    // A failed incremental read goes on, so that the collected pairs return to the table just
    // emptied.
    if (!read && !incremental)
    {
        return false;
    }
    for (const Record& record : records)
    {
        m_Attributes.SetValue(record.m_Name, record.m_Value);
    }
    return true;
}

CSerializableNamedAttributes::CSerializableNamedAttributes(Containers::INamedAttributes& attributes)
    : m_Attributes(attributes)
{
}

bool CSerializableNamedAttributes::Serialize(IWriteDataStream& stream) const
{
    return CNamedAttributesSerializer(m_Attributes).Serialize(stream);
}

bool CSerializableNamedAttributes::DeSerialize(const IReadDataStream& stream)
{
    return CNamedAttributesDeSerializer(m_Attributes).DeSerialize(stream);
}

} // namespace Morvane::Serialization
