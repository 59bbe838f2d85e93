#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace Morvane::Core
{

// The framework's plain array: not polymorphic, storage of exactly the size asked
// for when it grows. With m_BuildOnCountChange set (the default), only the first
// GetCount() items are built, and moving the count within the capacity builds and
// destroys items. With it clear, every item of the capacity stays built and moving
// the count within the capacity only stores the count, so a real-time user (the
// MIDI event buffer) never builds or destroys an item while it stays in capacity.
template <class T>
class Array
{
public:
    explicit Array(bool buildOnCountChange = true) : m_BuildOnCountChange(buildOnCountChange) {}

    Array(const Array& other) : m_BuildOnCountChange(other.m_BuildOnCountChange) { CopyFrom(other); }

    // Copies the count and the items; the target keeps its own flag.
    Array& operator=(const Array& other)
    {
        if (&other != this)
        {
            Release();
            CopyFrom(other);
        }
        return *this;
    }

    ~Array() { Release(); }

    // New entries are default-built (value-initialised: numbers are 0).
    void SetCount(int count) { ChangeCount(count, nullptr); }

    // As SetCount, the entries from the old count up to the new one get the value.
    void SetCountFilled(int count, const T& value) { ChangeCount(count, &value); }

    // Reallocates to exactly capacity items, moving the kept items; the count is
    // cut to the capacity when it is larger.
    void SetCapacity(int capacity)
    {
        if (capacity < 0)
        {
            capacity = 0;
        }
        if (capacity == m_Capacity)
        {
            return;
        }
        const int kept = m_Count < capacity ? m_Count : capacity;
        T* data = Allocate(capacity);
        for (int i = 0; i < kept; ++i)
        {
            new (data + i) T(std::move(m_Data[i]));
        }
        const int built = m_BuildOnCountChange ? kept : capacity;
        for (int i = kept; i < built; ++i)
        {
            new (data + i) T();
        }
        Release();
        m_Data = data;
        m_Capacity = capacity;
        m_Count = kept;
    }

    int GetCount() const { return m_Count; }
    int GetCapacity() const { return m_Capacity; }
    bool GetBuildOnCountChange() const { return m_BuildOnCountChange; }

    T* GetData() { return m_Data; }
    const T* GetData() const { return m_Data; }

    // No bounds check: callers keep 0 <= index < GetCount().
    T& operator[](int index) { return m_Data[index]; }
    const T& operator[](int index) const { return m_Data[index]; }

private:
    static T* Allocate(int count)
    {
        if (count <= 0)
        {
            return nullptr;
        }
        return static_cast<T*>(
            ::operator new(sizeof(T) * static_cast<std::size_t>(count), std::align_val_t(alignof(T))));
    }

    int BuiltCount() const { return m_BuildOnCountChange ? m_Count : m_Capacity; }

    void Release()
    {
        const int built = BuiltCount();
        for (int i = 0; i < built; ++i)
        {
            m_Data[i].~T();
        }
        if (m_Data != nullptr)
        {
            ::operator delete(m_Data, std::align_val_t(alignof(T)));
        }
        m_Data = nullptr;
        m_Capacity = 0;
        m_Count = 0;
    }

    void CopyFrom(const Array& other)
    {
        m_Data = Allocate(other.m_Count);
        for (int i = 0; i < other.m_Count; ++i)
        {
            new (m_Data + i) T(other.m_Data[i]);
        }
        m_Capacity = other.m_Count;
        m_Count = other.m_Count;
    }

    void BuildNew(T* item, const T* fill)
    {
        if (fill != nullptr)
        {
            new (item) T(*fill);
        }
        else
        {
            new (item) T();
        }
    }

    void ChangeCount(int count, const T* fill)
    {
        if (count < 0)
        {
            count = 0;
        }
        if (count == m_Count)
        {
            return;
        }
        if (count > m_Capacity)
        {
            // Grow to exactly the count: the kept items are copied, the new ones built.
            T* data = Allocate(count);
            for (int i = 0; i < m_Count; ++i)
            {
                new (data + i) T(m_Data[i]);
            }
            for (int i = m_Count; i < count; ++i)
            {
                BuildNew(data + i, fill);
            }
            Release();
            m_Data = data;
            m_Capacity = count;
            m_Count = count;
            return;
        }
        if (m_BuildOnCountChange)
        {
            for (int i = count; i < m_Count; ++i)
            {
                m_Data[i].~T();
            }
            for (int i = m_Count; i < count; ++i)
            {
                BuildNew(m_Data + i, fill);
            }
        }
        else if (fill != nullptr)
        {
            for (int i = m_Count; i < count; ++i)
            {
                m_Data[i] = *fill;
            }
        }
        m_Count = count;
    }

    int m_Capacity = 0;
    int m_Count = 0;
    bool m_BuildOnCountChange;
    T* m_Data = nullptr;
};

} // namespace Morvane::Core
