#pragma once

#include "Morvane/Containers/ICount.h"
#include "Morvane/Core/TDynamicVector.h"
#include "Morvane/Math/MemberSerialization.h"
#include "Morvane/Serialization/CTypeSerializer.h"
#include "Morvane/Serialization/TRuntimeDeSerializer.h"
#include "Morvane/Serialization/TVectorSerializer.h"

namespace Morvane::Math
{

// An ordered list of functions with one ownership flag: the base of CFunctionsComposition and of the
// folded operations (TFunctionsOperation). Entries may be null; every evaluation skips them. When the
// list owns its entries it deletes them when they are replaced, cut off or destroyed. Stored as
// "functions", a list with the item prefix "item" of type-tagged members (null entries included).
//
// Threads: evaluation may run on several threads while nothing reads, resizes or destroys the list.
template <class I>
class TNFunctionsAggregate : public virtual I, public virtual Containers::ICount
{
public:
    using FunctionsVector =
        Core::TDynamicVector<const I*, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>;

    // count null entries.
    TNFunctionsAggregate(int count, bool owned) : m_Functions(count), m_Owned(owned) { ClearFrom(0); }

    // The copy owns clones of the entries; null stays null.
    TNFunctionsAggregate(const TNFunctionsAggregate& other)
        : m_Functions(other.m_Functions.GetCount()), m_Owned(true)
    {
        for (int i = 0; i < m_Functions.GetCount(); ++i)
        {
            m_Functions[i] = CloneOrNull(other.m_Functions[i]);
        }
    }

    TNFunctionsAggregate& operator=(const TNFunctionsAggregate&) = delete;

    ~TNFunctionsAggregate() override { DeleteFrom(0); }

    // The same list as the derived class.
    virtual TNFunctionsAggregate* CloneAggregate() const = 0;

    I* Clone() const override { return CloneAggregate(); }

    int GetCount() const override { return m_Functions.GetCount(); }

    // Cuts off (deleting owned entries) or adds null entries.
    void SetCount(int count) override
    {
        if (count < 0)
        {
            count = 0;
        }
        const int oldCount = m_Functions.GetCount();
        DeleteFrom(count);
        m_Functions.Resize(count, true);
        ClearFrom(oldCount);
    }

    const I* GetFunction(int index) const
    {
        return index >= 0 && index < m_Functions.GetCount() ? m_Functions[index] : nullptr;
    }

    // Replaces an entry (deleting an owned predecessor); an index outside the list changes nothing.
    void SetFunction(int index, const I* function)
    {
        if (index < 0 || index >= m_Functions.GetCount())
        {
            return;
        }
        if (m_Owned && m_Functions[index] != function)
        {
            delete m_Functions[index];
        }
        m_Functions[index] = function;
    }

    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        Core::TDynamicVector<Serialization::CTypeSerializer> writers(m_Functions.GetCount());
        for (int i = 0; i < m_Functions.GetCount(); ++i)
        {
            writers[i] = Serialization::CTypeSerializer(m_Functions[i]);
        }
        const Serialization::TVectorSerializer<Core::TDynamicVector<Serialization::CTypeSerializer>> list(
            &writers, "item");
        return stream.WriteObject("functions", list);
    }

    // A stored entry of the class of the current owned entry is read into it, another class is created
    // through the objects factory; a stored null leaves the entry as it was. A complete stream without
    // a readable list empties the list. Afterwards the list owns its entries. True on success,
    // otherwise the stream's incremental flag.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        const bool incremental = stream.IsIncremental();
        // Shared functions are never changed: an incremental difference applies to copies.
        if (!m_Owned && incremental)
        {
            for (int i = 0; i < m_Functions.GetCount(); ++i)
            {
                m_Functions[i] = CloneOrNull(m_Functions[i]);
            }
            m_Owned = true;
        }

        TargetsVector targets(m_Functions.GetCount());
        for (int i = 0; i < m_Functions.GetCount(); ++i)
        {
            targets[i].SetObject(m_Owned ? const_cast<I*>(m_Functions[i]) : nullptr);
        }
        Serialization::TDynamicVectorDeSerializer<TargetsVector> list(&targets, "item");
        if (!stream.ReadObject("functions", list))
        {
            for (int i = 0; i < targets.GetCount(); ++i)
            {
                if (targets[i].GetObject() != GetFunction(i))
                {
                    delete targets[i].GetObject();
                }
            }
            if (!incremental)
            {
                SetCount(0);
            }
            return incremental;
        }

        const int count = targets.GetCount();
        SetCount(count);
        for (int i = 0; i < count; ++i)
        {
            I* target = targets[i].GetObject();
            if (target != nullptr)
            {
                SetFunction(i, target);
            }
            else if (!m_Owned)
            {
                // A borrowed entry that stays must become a copy before the list owns it.
                m_Functions[i] = CloneOrNull(m_Functions[i]);
            }
        }
        m_Owned = true;
        return true;
    }

    FunctionsVector m_Functions;
    bool m_Owned;

private:
    using TargetsVector = Core::TDynamicVector<Serialization::TRuntimeDeSerializer<I>>;

    void ClearFrom(int index)
    {
        for (int i = index; i < m_Functions.GetCount(); ++i)
        {
            m_Functions[i] = nullptr;
        }
    }

    // Deletes the owned entries from the index on and clears them.
    void DeleteFrom(int index)
    {
        for (int i = index; i < m_Functions.GetCount(); ++i)
        {
            if (m_Owned)
            {
                delete m_Functions[i];
            }
            m_Functions[i] = nullptr;
        }
    }
};

} // namespace Morvane::Math
