#pragma once

#include "Morvane/Math/IBinaryFunction.h"
#include "Morvane/Math/IFunction.h"

// Simple functions for the tests of objects that read curves and surfaces at positions.

namespace FunctionTest
{

// y = slope * x
class CLineFunction : public Morvane::Math::IFunction
{
public:
    explicit CLineFunction(double slope) : m_Slope(slope) {}
    double GetValue(double x) const override { return m_Slope * x; }
    IFunction* Clone() const override { return new CLineFunction(m_Slope); }
    const char* GetClassId() const override { return "{FunctionTest-CLineFunction}"; }
    bool Serialize(Morvane::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Morvane::Serialization::IReadDataStream&) override { return true; }

    double m_Slope;
};

// z = 10 * x + y, so that a value tells both arguments apart.
class CPlaneFunction : public Morvane::Math::IBinaryFunction
{
public:
    double GetValue(double x, double y) const override { return 10.0 * x + y; }
    IBinaryFunction* Clone() const override { return new CPlaneFunction(); }
    const char* GetClassId() const override { return "{FunctionTest-CPlaneFunction}"; }
    bool Serialize(Morvane::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Morvane::Serialization::IReadDataStream&) override { return true; }
};

} // namespace FunctionTest
