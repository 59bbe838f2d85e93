#pragma once

#include "Morvane/Math/IBinaryFunction.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::Math
{

// The function of two variables with the same value everywhere: a surface's default and the form of a
// number inside a formula of x and y. Stored as the double "value".
class CConstantBinaryFunction : public virtual IBinaryFunction
{
public:
    explicit CConstantBinaryFunction(double value = 0.0) : m_Value(value) {}
    CConstantBinaryFunction(const CConstantBinaryFunction& other) : m_Value(other.m_Value) {}
    CConstantBinaryFunction& operator=(const CConstantBinaryFunction& other)
    {
        m_Value = other.m_Value;
        return *this;
    }
    ~CConstantBinaryFunction() override = default;

    void SetValue(double value) { m_Value = value; }

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    const char* GetClassId() const override;
    double GetValue(double /*x*/, double /*y*/) const override { return m_Value; }
    IBinaryFunction* Clone() const override { return new CConstantBinaryFunction(m_Value); }
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    double m_Value;
};

} // namespace Morvane::Math

MV_RUNTIME_TYPE_INFO(Math::CConstantBinaryFunction, Morvane::Math::CConstantBinaryFunction);
