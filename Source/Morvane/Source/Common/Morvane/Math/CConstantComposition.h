#pragma once

#include "Morvane/Core/TOwnership.h"
#include "Morvane/Math/IConstant.h"
#include "Morvane/Math/IFunction.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::Math
{

// A function of one variable applied to a constant, g(k): a named function called on a number in a
// constant formula. The factory's object owns a clone of Identity and a CConstant of 0 (value 0).
// Stored as the type-tagged members "function" and "constFunction".
class CConstantComposition : public virtual IConstant
{
public:
    CConstantComposition();
    CConstantComposition(const IFunction* function, const IConstant* constFunction, bool owned)
        : m_Function(function, owned), m_ConstFunction(constFunction, owned)
    {
    }
    // Owns clones of the other's members.
    CConstantComposition(const CConstantComposition& other)
        : m_Function(other.m_Function), m_ConstFunction(other.m_ConstFunction)
    {
    }
    CConstantComposition& operator=(const CConstantComposition&) = delete;
    ~CConstantComposition() override = default;

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    const char* GetClassId() const override;
    double GetValue() const override { return m_Function->GetValue(m_ConstFunction->GetValue()); }
    IConstant* Clone() const override { return new CConstantComposition(*this); }
    // A member missing from a complete stream, or stored as null, takes its default: the shared
    // Identity instance, a new CConstant of 0. True only when both members were read: a member missing
    // from an incremental stream is kept but still counts as a failure.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    Core::TOwnershipWithClone<const IFunction> m_Function;
    Core::TOwnershipWithClone<const IConstant> m_ConstFunction;
};

} // namespace Morvane::Math

MV_RUNTIME_TYPE_INFO(Math::CConstantComposition, Morvane::Math::CConstantComposition);
