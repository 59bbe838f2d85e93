#pragma once

#include <cmath>
#include <cstdint>

// The parameter type codes and the free functions that apply a type to a value. Creators use 0, 1 and
// 2; code 3 behaves like 0, and any other code like 2 in formatting and parsing while snapping leaves
// it unchanged. Snapping and rounding are inline so that mappers of lower layers (the function
// position mapper of the math layer) can use them without linking the data model.

namespace Morvane::DataModel::Objects
{

using ParamType = std::int32_t;

inline constexpr ParamType Boolean = 0;
inline constexpr ParamType Integer = 1;
inline constexpr ParamType Real = 2;
inline constexpr ParamType TwoState = 3;

// Rounds to the number of significant digits; digits <= 0 rounds to the nearest integer, halves away
// from zero. Zero, NaN and infinities come back unchanged. The digit count of x truncates
// log10(x) + 1 toward zero, so values below 0.1 keep one significant digit fewer than asked:
// (0.0123, 2) gives 0.01.
inline double RoundToSignificantDigits(double x, int digits)
{
    if (x == -x || !std::isfinite(x))
    {
        return x;
    }
    if (x < 0.0)
    {
        return -RoundToSignificantDigits(-x, digits);
    }
    if (digits <= 0)
    {
        return std::floor(x + 0.5);
    }
    // Kept in double: no digit count from a skin can overflow the shift.
    const double shift = digits - std::trunc(std::log10(x) + 1.0);
    const double factor = std::pow(10.0, shift);
    return std::floor(x * factor + 0.5) / factor;
}

// Boolean and TwoState give max when the value lies strictly above the middle of the range, else min;
// Integer gives the nearest integer, halves away from zero; every other type keeps the value. The
// value is never clamped.
inline double SnapValueToParamType(double value, double min, double max, ParamType type)
{
    if (type == Boolean || type == TwoState)
    {
        return (max - min) * 0.5 < value - min ? max : min;
    }
    if (type == Integer)
    {
        return RoundToSignificantDigits(value, -1);
    }
    return value;
}

// The plain parse of a typed value: Boolean and TwoState read a base-10 integer or exactly "true",
// "yes" (1), "false", "no" (0); Integer reads a base-10 integer ("3.7" gives 3); every other type reads
// a double from the start of the text ("1.5 dB" gives 1.5). The C locale applies; value is written
// only when true is returned.
bool ParseParamValueText(const char* text, double& value, ParamType type);

// Formats the value with "%.0f" for Boolean, Integer and TwoState and "%.2f" otherwise, and sets text to
// a new array that the caller frees with delete[]. Always returns 0.
int FormatParamValueText(double value, char*& text, ParamType type);

} // namespace Morvane::DataModel::Objects
