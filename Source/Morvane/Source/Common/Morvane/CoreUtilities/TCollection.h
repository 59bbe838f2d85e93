#pragma once

#include "Morvane/Containers/IVector.h"
#include "Morvane/CoreUtilities/TWritableItem.h"

namespace Morvane::CoreUtilities
{

// An owning collection over an array of item pointers handed out through the item interface I. It takes
// over the array (created with array new) and every item in it: the destructor deletes each non-null
// item through its virtual destructor and frees the array. A default-built collection is empty.
template <class T, class I, class Interface = Containers::IVector<I>>
class TCollection : public TWritableItem<TCollection<T, I, Interface>, I, Interface>
{
public:
    TCollection() = default;
    TCollection(int count, T** items) : m_Items(items), m_Count(items != nullptr && count > 0 ? count : 0) {}
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    ~TCollection() override
    {
        for (int index = 0; index < m_Count; ++index)
        {
            delete m_Items[index];
        }
        delete[] m_Items;
    }

    int GetCount() const override { return m_Count; }
    const I& GetItem(int index) const override { return *m_Items[index]; }
    using TWritableItem<TCollection, I, Interface>::GetItem;

private:
    friend class TWritableItem<TCollection, I, Interface>;
    I& ItemAt(int index) { return *m_Items[index]; }

    T** m_Items = nullptr;
    int m_Count = 0;
};

} // namespace Morvane::CoreUtilities
