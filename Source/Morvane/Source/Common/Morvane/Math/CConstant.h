#pragma once

#include "Morvane/Math/IConstant.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::Math
{

// A constant that holds a value: the leaf of a constant formula and the way parametrized functions set
// a parameter without rebuilding their function tree (SetValue). Stored as the double "value".
//
// Threads: SetValue is not synchronised with GetValue; the owner serialises them.
class CConstant : public virtual IConstant
{
public:
    explicit CConstant(double value = 0.0) : m_Value(value) {}
    ~CConstant() override = default;

    void SetValue(double value) { m_Value = value; }

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    const char* GetClassId() const override;
    double GetValue() const override { return m_Value; }
    IConstant* Clone() const override { return new CConstant(m_Value); }
    // A complete stream without "value" gives 0 and false; an incremental one keeps the value.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    double m_Value;
};

} // namespace Morvane::Math

MV_RUNTIME_TYPE_INFO(Math::CConstant, Morvane::Math::CConstant);
