#pragma once

#include "Morvane/Containers/IValueVector.h"
#include "Morvane/Core/CGrowthStrategy.h"
#include "Morvane/Core/TDynamicVector.h"

namespace Morvane::Containers
{

// A value vector that stores each value in a Holder:
// - over RefCountItemPtr holders each entry keeps one reference to a counted item: SetValue takes the
//   new reference before releasing the old one (so storing the item already held keeps it alive), and
//   entries removed by SetCount or the destructor release theirs;
// - over CCharString holders each value reads as the string's text and SetValue assigns a text.
// SetCount keeps the leading entries; entries it adds start empty (null or "").
template <class T, class Holder>
class ValueVector : public virtual IValueVector<T>
{
public:
    using Vector = Core::TDynamicVector<Holder, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>;

    ValueVector() = default;
    explicit ValueVector(int count) : m_Values(count) {}

    int GetCount() const override { return m_Values.GetCount(); }
    T GetValue(int index) const override { return m_Values[index]; }
    void SetValue(int index, T value) override { m_Values[index] = value; }

    virtual void SetCount(int count)
    {
        // The vector keeps the storage of removed entries when it does not reallocate: empty them so
        // that they release what they hold now and read empty if the count grows again.
        for (int index = count < 0 ? 0 : count; index < m_Values.GetCount(); ++index)
        {
            m_Values[index] = Holder();
        }
        m_Values.Resize(count, true);
    }

    Vector& GetVector() { return m_Values; }
    const Vector& GetVector() const { return m_Values; }

private:
    Vector m_Values;
};

} // namespace Morvane::Containers
