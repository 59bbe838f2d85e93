#pragma once

#include <cmath>
#include <cstring>

#include "Morvane/DataModel/IDynamicPropertyValue.h"
#include "Morvane/Math/IBinaryFunction.h"
#include "Morvane/Math/IFunction.h"

// The equality policies of the five value kinds: a capture object fires value-changed only when its
// policy finds the new value different from the held one. IsEqual(held, new).

namespace Morvane::DataModel::Objects
{

// Neither value is below the other. Exact for numbers; a NaN on either side counts as equal, so a NaN
// never starts a change of its own and never ping-pongs between linked values.
struct ParamFloatEquals
{
    static bool IsEqual(double held, double value) { return !(held < value) && !(value < held); }
};

// The change test of a cache of another thread's number: a NaN differs from every number and equals
// another NaN, so that a cache that once read a NaN still takes the next number, and a NaN read twice
// is no change. Otherwise exact, as ParamFloatEquals.
struct ParamFloatCacheEquals
{
    static bool IsEqual(double held, double value)
    {
        if (std::isnan(held) || std::isnan(value))
        {
            return std::isnan(held) && std::isnan(value);
        }
        return held == value;
    }
};

// Both null, or both non-null with the same bytes; null and "" differ.
struct StringEquals
{
    static bool IsEqual(const char* held, const char* value)
    {
        if (held == nullptr || value == nullptr)
        {
            return held == value;
        }
        return std::strcmp(held, value) == 0;
    }
};

// Identity: another function object is a change even when it computes the same values.
struct MathFunctionEquals
{
    static bool IsEqual(const Math::IFunction& held, const Math::IFunction& value) { return &held == &value; }
};

struct MathBinaryFunctionEquals
{
    static bool IsEqual(const Math::IBinaryFunction& held, const Math::IBinaryFunction& value)
    {
        return &held == &value;
    }
};

// The held value's own test decides.
struct DynamicPropertyValueEquals
{
    static bool IsEqual(const IDynamicPropertyValue& held, const IDynamicPropertyValue& value)
    {
        return held.IsEqual(value);
    }
};

} // namespace Morvane::DataModel::Objects
