#pragma once

#include "Morvane/Math/IBinaryFunction.h"
#include "Morvane/Math/MemberSerialization.h"
#include "Morvane/Math/TBinaryFunction.h"
#include "Morvane/Serialization/TRuntimeDeSerializer.h"

namespace Morvane::Math
{

// Two objects of interface I (functions of one or two variables, or constants) whose results are
// merged by a function of two variables: the base of CFunctionsCombination, CBinaryFunctionsCombination
// and CConstantsCombination. One flag tells whether the three members are owned; a shared library
// instance is only ever held not owned. Stored as the type-tagged members "func1", "func2" and
// "combineFunction". The derived class gives the evaluation and the default of "func1" and "func2".
//
// Threads: evaluation may run on several threads while nothing reads, changes or destroys the object.
template <class I>
class TNFunctionsCombination : public virtual I
{
public:
    TNFunctionsCombination(const I* func1, const I* func2, const IBinaryFunction* combineFunction, bool owned)
        : m_Func1(func1), m_Func2(func2), m_CombineFunction(combineFunction), m_Owned(owned)
    {
    }

    // The copy owns clones of the three members.
    TNFunctionsCombination(const TNFunctionsCombination& other)
        : m_Func1(CloneOrNull(other.m_Func1)), m_Func2(CloneOrNull(other.m_Func2)),
          m_CombineFunction(CloneOrNull(other.m_CombineFunction)), m_Owned(true)
    {
    }

    TNFunctionsCombination& operator=(const TNFunctionsCombination&) = delete;

    ~TNFunctionsCombination() override
    {
        if (!m_Owned)
        {
            return;
        }
        // A formula's chain such as '1+1+...+1' nests its combinations through their first members,
        // one level per operator. Each owned combination of that chain is detached from its first
        // member before it is deleted, so that deleting a long chain takes a loop, not a recursion
        // per operator.
        const I* first = m_Func1;
        while (const auto* chained = dynamic_cast<const TNFunctionsCombination*>(first))
        {
            if (!chained->m_Owned)
            {
                break;
            }
            first = chained->m_Func1;
            const_cast<TNFunctionsCombination*>(chained)->m_Func1 = nullptr;
            delete chained;
        }
        delete first;
        delete m_Func2;
        delete m_CombineFunction;
    }

    // All three members are written, also after a failure.
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        bool ok = WriteTypedMember(stream, "func1", m_Func1);
        ok = WriteTypedMember(stream, "func2", m_Func2) && ok;
        ok = WriteTypedMember(stream, "combineFunction", m_CombineFunction) && ok;
        return ok;
    }

    // A member missing from a complete stream, or stored as null, takes its default; a member missing
    // from an incremental stream stays. Afterwards the combination owns its members. True when the
    // three members were read, otherwise the stream's incremental flag.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        const bool incremental = stream.IsIncremental();
        // Shared objects are never changed: an incremental difference applies to copies.
        if (!m_Owned && incremental)
        {
            m_Func1 = CloneOrNull(m_Func1);
            m_Func2 = CloneOrNull(m_Func2);
            m_CombineFunction = CloneOrNull(m_CombineFunction);
            m_Owned = true;
        }

        // Owned members are read into in place when the stored class is theirs.
        I* target1 = m_Owned ? const_cast<I*>(m_Func1) : nullptr;
        I* target2 = m_Owned ? const_cast<I*>(m_Func2) : nullptr;
        IBinaryFunction* target3 = m_Owned ? const_cast<IBinaryFunction*>(m_CombineFunction) : nullptr;

        bool ok = ReadTarget(stream, "func1", target1, [this] { return CreateDefaultFunction(); });
        ok = ReadTarget(stream, "func2", target2, [this] { return CreateDefaultFunction(); }) && ok;
        ok = ReadTarget(stream, "combineFunction", target3,
                        [] { return TBinaryFunction<&FunctionsLibrary::Average>::Instance()->Clone(); }) &&
             ok;

        Adopt(m_Func1, target1);
        Adopt(m_Func2, target2);
        Adopt(m_CombineFunction, target3);
        m_Owned = true;
        return ok || incremental;
    }

    // A new default for a missing "func1" or "func2", owned by the caller.
    virtual I* CreateDefaultFunction() const = 0;

    const I* m_Func1;
    const I* m_Func2;
    const IBinaryFunction* m_CombineFunction;
    bool m_Owned;

private:
    template <class M, class MakeDefault>
    static bool ReadTarget(const Serialization::IReadDataStream& stream, const char* name, M*& target,
                           MakeDefault makeDefault)
    {
        Serialization::TRuntimeDeSerializer<M> reader(&target);
        const bool read = stream.ReadObject(name, reader);
        // A stored null is replaced too, so that evaluation never meets an empty member.
        if ((!read && !stream.IsIncremental()) || (read && target == nullptr))
        {
            target = makeDefault();
        }
        return read;
    }

    // An empty target keeps the member; a member kept while it is still borrowed is copied, since the
    // combination owns all three members afterwards.
    template <class M>
    void Adopt(const M*& member, M* target)
    {
        if (target == nullptr)
        {
            if (!m_Owned)
            {
                member = CloneOrNull(member);
            }
            return;
        }
        if (m_Owned && member != target)
        {
            delete member;
        }
        member = target;
    }
};

} // namespace Morvane::Math
