#pragma once

#include "Morvane/Math/IFunction.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::Math
{

// The function of one variable with the same value everywhere (also at NaN and the infinities): a
// curve's default and the form of a number inside a formula of x. Stored as the double "value".
class CConstantFunction : public virtual IFunction
{
public:
    explicit CConstantFunction(double value = 0.0) : m_Value(value) {}
    CConstantFunction(const CConstantFunction& other) : m_Value(other.m_Value) {}
    CConstantFunction& operator=(const CConstantFunction& other)
    {
        m_Value = other.m_Value;
        return *this;
    }
    ~CConstantFunction() override = default;

    bool operator==(const CConstantFunction& other) const { return m_Value == other.m_Value; }
    bool operator!=(const CConstantFunction& other) const { return m_Value != other.m_Value; }

    void SetValue(double value) { m_Value = value; }

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    const char* GetClassId() const override;
    double GetValue(double /*x*/) const override { return m_Value; }
    IFunction* Clone() const override { return new CConstantFunction(m_Value); }
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    double m_Value;
};

} // namespace Morvane::Math

MV_RUNTIME_TYPE_INFO(Math::CConstantFunction, Morvane::Math::CConstantFunction);
