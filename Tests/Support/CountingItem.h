#pragma once

// An item that counts its constructions, copies, assignments and destructions in
// process-wide counters, to show what a container builds and destroys. Call
// CCountingItem::ResetCounts() at the start of each test. It has a virtual
// destructor and a Clone, so ownership holders can hold it too.

namespace Morvane::Tests
{

class CCountingItem
{
public:
    static inline int s_DefaultBuilt = 0;
    static inline int s_ValueBuilt = 0;
    static inline int s_CopyBuilt = 0;
    static inline int s_MoveBuilt = 0;
    static inline int s_Assigned = 0;
    static inline int s_Destroyed = 0;

    static void ResetCounts()
    {
        s_DefaultBuilt = s_ValueBuilt = s_CopyBuilt = s_MoveBuilt = s_Assigned = s_Destroyed = 0;
    }

    static int Built() { return s_DefaultBuilt + s_ValueBuilt + s_CopyBuilt + s_MoveBuilt; }
    static int Alive() { return Built() - s_Destroyed; }

    CCountingItem() { ++s_DefaultBuilt; }
    explicit CCountingItem(int value) : m_Value(value) { ++s_ValueBuilt; }
    CCountingItem(const CCountingItem& other) : m_Value(other.m_Value) { ++s_CopyBuilt; }
    CCountingItem(CCountingItem&& other) noexcept : m_Value(other.m_Value) { ++s_MoveBuilt; }

    CCountingItem& operator=(const CCountingItem& other)
    {
        m_Value = other.m_Value;
        ++s_Assigned;
        return *this;
    }

    CCountingItem& operator=(CCountingItem&& other) noexcept
    {
        m_Value = other.m_Value;
        ++s_Assigned;
        return *this;
    }

    virtual ~CCountingItem() { ++s_Destroyed; }

    virtual CCountingItem* Clone() const { return new CCountingItem(*this); }

    int m_Value = 0;
};

} // namespace Morvane::Tests
