#pragma once

// Read access to a table of texts keyed by name: the attributes of a skin element, the context a
// data stream carries, the defines of the skin parser.

#include "Morvane/Containers/IIterator.h"

namespace Morvane::Containers
{

class IConstNamedAttributes
{
public:
    // Null for a null or absent name; otherwise the stored text, never null. The pointer stays
    // valid until that entry is changed or removed.
    virtual const char* GetValue(const char* name) const = 0;
    // The caller deletes the iterators. Both walk the entries in the same order, so the i-th name
    // and the i-th value form one pair.
    virtual IConstValueIterator<const char*>* NewNamesIterator() const = 0;
    virtual IConstValueIterator<const char*>* NewValuesIterator() const = 0;
    virtual ~IConstNamedAttributes() = default;
};

} // namespace Morvane::Containers
