#pragma once

#include "Morvane/Core/CGrowthStrategy.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

// The framework's dynamic vectors. TNCDynamicVector loses its items when it
// reallocates; TDynamicVector keeps them through a copier policy. Both own every
// allocated item (the whole capacity) and never lock: a vector shared between
// threads is guarded by its owner's lock.

namespace Morvane::Core
{

// Copies items as raw bytes: characters, numbers, pointers, plain records.
struct TMemoryCopier
{
    template <class T>
    static void Copy(T* destination, const T* source, int count)
    {
        static_assert(std::is_trivially_copyable_v<T>, "TMemoryCopier copies plain data only");
        if (count > 0)
        {
            std::memcpy(static_cast<void*>(destination), static_cast<const void*>(source),
                        sizeof(T) * static_cast<std::size_t>(count));
        }
    }
};

// Copies items one by one with their assignment operator: class items.
struct TEqualOperatorCopier
{
    template <class T>
    static void Copy(T* destination, const T* source, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            destination[i] = source[i];
        }
    }
};

// A vector whose reallocation discards the previous items; it has no copy operations.
template <class T, class Strategy = CStepGrowthStrategy>
class TNCDynamicVector
{
public:
    explicit TNCDynamicVector(int count = 0)
        : m_Items(count > 0 ? new T[count] : nullptr), m_Count(count > 0 ? count : 0),
          m_Capacity(count > 0 ? count : 0)
    {
    }

    TNCDynamicVector(const TNCDynamicVector&) = delete;
    TNCDynamicVector& operator=(const TNCDynamicVector&) = delete;

    virtual ~TNCDynamicVector()
    {
        delete[] m_Items;
        m_Items = nullptr;
        m_Count = 0;
        m_Capacity = 0;
    }

    // Sets the number of items; the capacity follows the strategy, and a smaller
    // target capacity is applied only when shrink is true. After a reallocation
    // the vector holds fresh default-constructed items only.
    virtual void Resize(int count, bool shrink) { ResizeDiscarding(count, shrink); }

    int GetCount() const { return m_Count; }
    int GetCapacity() const { return m_Capacity; }
    T* GetItems() { return m_Items; }
    const T* GetItems() const { return m_Items; }

    // No bounds check: callers keep 0 <= index < GetCount().
    T& operator[](int index) { return m_Items[index]; }
    const T& operator[](int index) const { return m_Items[index]; }

    Strategy& GetStrategy() { return m_Strategy; }
    const Strategy& GetStrategy() const { return m_Strategy; }

    // The raw fields are reachable on purpose: code that hands the array to readers
    // of contiguous items (audio buffers, zero-terminated texts) or adopts an
    // array-new buffer works on them directly.
    T* m_Items;
    int m_Count;
    int m_Capacity;
    Strategy m_Strategy;

protected:
    // Returns the new capacity when the array has to be reallocated, -1 otherwise.
    // The count is stored first and always, even when nothing is reallocated.
    int PrepareResize(int count, bool shrink)
    {
        if (count < 0)
        {
            count = 0;
        }
        m_Count = count;
        const int target = m_Strategy.ComputeCapacity(m_Capacity, count);
        if (target == m_Capacity || (target < m_Capacity && !shrink))
        {
            return -1;
        }
        return target;
    }

    void ResizeDiscarding(int count, bool shrink)
    {
        const int target = PrepareResize(count, shrink);
        if (target < 0)
        {
            return;
        }
        delete[] m_Items;
        m_Items = target > 0 ? new T[target] : nullptr;
        m_Capacity = target;
    }
};

// A vector that keeps min(old count, new capacity) items across a reallocation,
// copied with the Copier policy.
template <class T, class Strategy = CStepGrowthStrategy, class Copier = TEqualOperatorCopier>
class TDynamicVector : public TNCDynamicVector<T, Strategy>
{
    using Base = TNCDynamicVector<T, Strategy>;

public:
    explicit TDynamicVector(int count = 0) : Base(count) {}

    // Builds count items, each assigned from the given items when they are given.
    TDynamicVector(int count, const T* items) : Base(count)
    {
        if (items != nullptr)
        {
            Copier::Copy(this->m_Items, items, this->m_Count);
        }
    }

    TDynamicVector(const TDynamicVector& other) : TDynamicVector(other.m_Count, other.m_Items) {}

    TDynamicVector& operator=(const TDynamicVector& other)
    {
        Assign(other, true);
        return *this;
    }

    ~TDynamicVector() override = default;

    void Resize(int count, bool shrink) override
    {
        const int oldCount = this->m_Count;
        const int target = this->PrepareResize(count, shrink);
        if (target < 0)
        {
            return;
        }
        T* items = target > 0 ? new T[target] : nullptr;
        Copier::Copy(items, this->m_Items, oldCount < target ? oldCount : target);
        delete[] this->m_Items;
        this->m_Items = items;
        this->m_Capacity = target;
    }

    // A non-keeping resize to the other vector's count followed by a copy of its items.
    void Assign(const TDynamicVector& other, bool shrink)
    {
        if (&other == this)
        {
            return;
        }
        this->ResizeDiscarding(other.m_Count, shrink);
        Copier::Copy(this->m_Items, other.m_Items, other.m_Count);
    }
};

} // namespace Morvane::Core
