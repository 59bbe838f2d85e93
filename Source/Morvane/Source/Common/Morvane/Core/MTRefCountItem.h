#pragma once

#include "Morvane/Core/RefCountItem.h"

#include <atomic>

namespace Morvane::Core
{

// The reference-counted item that may be referenced and released from any thread. The count changes
// only by atomic read-modify-write, and deletion is decided on the value the decrement returns, so
// exactly one releasing thread deletes. The held item must not change after publication: a new value
// is a new item.
template <class T, class Storage>
class MTRefCountItem : public virtual IRefCountItem<T>, private TRefCountStorage<T, Storage>
{
public:
    template <class... Args>
    requires std::is_constructible_v<Storage, Args...>
    explicit MTRefCountItem(Args&&... args) : TRefCountStorage<T, Storage>(std::forward<Args>(args)...) {}

    MTRefCountItem(const MTRefCountItem&) = delete;
    MTRefCountItem& operator=(const MTRefCountItem&) = delete;

    int AddRef() override { return m_RefCount.fetch_add(1, std::memory_order_acq_rel) + 1; }

    int Release() override
    {
        // Acquire-release: the deleting thread sees every write made by the threads that released before.
        const int count = m_RefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (count == 0)
        {
            delete this;
        }
        return count;
    }

    int GetRefCount() const override { return m_RefCount.load(std::memory_order_relaxed); }
    T Get() const override { return this->GetStored(); }

private:
    std::atomic<int> m_RefCount{1};
};

} // namespace Morvane::Core
