#pragma once

#include "Morvane/Containers/IValueVector.h"
#include "Morvane/Core/CGrowthStrategy.h"
#include "Morvane/Core/TDynamicVector.h"

namespace Morvane::Containers
{

// A value vector over pointers to objects it does not own: value i is the object pointer i designates.
// The owner fills the pointer vector directly and keeps the objects alive.
template <class T, class R = const T&>
class TPointersValueVector : public virtual IConstValueVector<R>
{
public:
    using Vector = Core::TDynamicVector<T*, Core::CStepGrowthStrategy, Core::TMemoryCopier>;

    int GetCount() const override { return m_Pointers.GetCount(); }
    R GetValue(int index) const override { return *m_Pointers[index]; }

    Vector& GetVector() { return m_Pointers; }
    const Vector& GetVector() const { return m_Pointers; }

private:
    Vector m_Pointers;
};

} // namespace Morvane::Containers
