#pragma once

#include "Morvane/Math/IBinaryFunction.h"
#include "Morvane/Math/IFunction.h"

#include <functional>
#include <memory>
#include <vector>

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

// y = a test's function of x. Every evaluation, by the function or by any of its clones, appends its
// argument to one shared list, so that tests see how often and where a curve was read.
class CRecordingFunction : public Morvane::Math::IFunction
{
public:
    using Arguments = std::shared_ptr<std::vector<double>>;

    explicit CRecordingFunction(std::function<double(double)> function,
                                Arguments arguments = std::make_shared<std::vector<double>>())
        : m_Function(std::move(function)), m_Arguments(std::move(arguments))
    {
    }
    double GetValue(double x) const override
    {
        m_Arguments->push_back(x);
        return m_Function(x);
    }
    IFunction* Clone() const override { return new CRecordingFunction(m_Function, m_Arguments); }
    const char* GetClassId() const override { return "{FunctionTest-CRecordingFunction}"; }
    bool Serialize(Morvane::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Morvane::Serialization::IReadDataStream&) override { return true; }

    std::function<double(double)> m_Function;
    Arguments m_Arguments;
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

// z = a test's function of x and y. Every evaluation, by the function or by any of its clones, appends
// its arguments to one shared list, so that tests see how often and where a surface was read.
class CRecordingBinaryFunction : public Morvane::Math::IBinaryFunction
{
public:
    struct Point
    {
        double x;
        double y;
    };
    using Arguments = std::shared_ptr<std::vector<Point>>;

    explicit CRecordingBinaryFunction(std::function<double(double, double)> function,
                                      Arguments arguments = std::make_shared<std::vector<Point>>())
        : m_Function(std::move(function)), m_Arguments(std::move(arguments))
    {
    }
    double GetValue(double x, double y) const override
    {
        m_Arguments->push_back(Point{x, y});
        return m_Function(x, y);
    }
    IBinaryFunction* Clone() const override { return new CRecordingBinaryFunction(m_Function, m_Arguments); }
    const char* GetClassId() const override { return "{FunctionTest-CRecordingBinaryFunction}"; }
    bool Serialize(Morvane::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Morvane::Serialization::IReadDataStream&) override { return true; }

    std::function<double(double, double)> m_Function;
    Arguments m_Arguments;
};

} // namespace FunctionTest
