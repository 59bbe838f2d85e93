#pragma once

#include "Morvane/Containers/IVector.h"
#include "Morvane/Core/CGrowthStrategy.h"
#include "Morvane/Core/TDynamicVector.h"
#include "Morvane/CoreUtilities/TWritableItem.h"

namespace Morvane::CoreUtilities
{

// An owning collection of items stored by value, handed out through the item interface I as an
// IConstVector or IVector (the Interface argument). Its owner resizes and fills the vector directly;
// copying the collection copies the items.
template <class T, class I, class Interface = Containers::IVector<I>,
          class Vector = Core::TDynamicVector<T, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>>
class TDynamicCollection : public TWritableItem<TDynamicCollection<T, I, Interface, Vector>, I, Interface>
{
public:
    TDynamicCollection() = default;
    TDynamicCollection(const TDynamicCollection& other)
        : Interface(other), TWritableItem<TDynamicCollection, I, Interface>(other), m_Vector(other.m_Vector)
    {
    }

    // Builds the items from another list of the interface: each item is assigned from the source item.
    explicit TDynamicCollection(const Containers::IConstVector<I>& source)
    {
        m_Vector.Resize(source.GetCount(), true);
        for (int index = 0; index < source.GetCount(); ++index)
        {
            m_Vector[index] = source.GetItem(index);
        }
    }

    TDynamicCollection& operator=(const TDynamicCollection& other)
    {
        m_Vector = other.m_Vector;
        return *this;
    }

    int GetCount() const override { return m_Vector.GetCount(); }
    const I& GetItem(int index) const override { return m_Vector[index]; }
    using TWritableItem<TDynamicCollection, I, Interface>::GetItem;

    Vector& GetVector() { return m_Vector; }
    const Vector& GetVector() const { return m_Vector; }

    Vector m_Vector;

private:
    friend class TWritableItem<TDynamicCollection, I, Interface>;
    I& ItemAt(int index) { return m_Vector[index]; }
};

} // namespace Morvane::CoreUtilities
