#pragma once

#include "Morvane/Containers/IIterator.h"
#include "Morvane/Containers/TIdentityConverter.h"

namespace Morvane::Containers
{

// A value iterator over a plain array of items (for CCharString items the texts). It is at its end
// when the array is null or the position lies outside 0..count - 1; Finish parks it at -1, where Next
// leaves it. The array is not owned. A new adapter stands at its end until Start.
template <class T, class Item, class Converter = TValueIdentityConverter<T>>
class TConstValueIteratorCArrayAdapter : public virtual IConstValueIterator<T>
{
public:
    TConstValueIteratorCArrayAdapter(const Item* items, int count) : m_Items(items), m_Count(count) {}

    bool IsEnd() const override { return m_Items == nullptr || m_Position < 0 || m_Position >= m_Count; }

    TConstValueIteratorCArrayAdapter& Finish() override
    {
        m_Position = -1;
        return *this;
    }

    TConstValueIteratorCArrayAdapter& Start() override
    {
        m_Position = 0;
        return *this;
    }

    TConstValueIteratorCArrayAdapter& Next() override
    {
        if (m_Position >= 0 && m_Position < m_Count)
        {
            ++m_Position;
        }
        return *this;
    }

    T GetCurrent() const override { return Converter::Convert(m_Items[m_Position]); }

private:
    const Item* m_Items;
    int m_Position = -1;
    int m_Count;
};

} // namespace Morvane::Containers
