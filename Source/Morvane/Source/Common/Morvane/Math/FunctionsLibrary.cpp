/*
 * Computes the elementary functions as stateless calls on doubles. Those of one and two variables
 * serve as template arguments of TFunction and TBinaryFunction, and four of them also fold lists
 * in TFunctionsOperation. A stored library function carries no content besides its type, so
 * changing a formula here changes what existing data evaluates to. Logical results pass through
 * Truth, and the sign-symmetric curves take their sign from SignOf.
 */
#include "Morvane/Math/FunctionsLibrary.h"

#include <cmath>
#include <cstdint>

// Every formula is evaluated in double precision in the order written: stored curves and response
// curves depend on the exact results, so multiplications by 0.1, 0.01, 0.001 and 0.05 stay
// multiplications and the constants keep their literal values.

namespace Morvane::Math::FunctionsLibrary
{

namespace
{

// The natural logarithms of 2, 11, 101 and 1001 and their reciprocals.
constexpr double kLn2 = 0.6931471805599453;
// Multiplying by the reciprocal replaces a division in the logarithms; each pair must belong to
// the same base, or NormExp and NormLog stop being inverses.
constexpr double kInvLn2 = 1.4426950408889634;
constexpr double kLn11 = 2.3978952727983707;
constexpr double kInvLn11 = 0.4170323914242463;
constexpr double kLn101 = 4.61512051684126;
constexpr double kInvLn101 = 0.21667906533553166;
constexpr double kLn1001 = 6.90875477931522;
constexpr double kInvLn1001 = 0.1447438839476537;

// The centre takes the positive branch.
double SignOf(double x)
{
    // -0 compares equal to 0 and gives 1; NaN fails the comparison and gives -1.
    return x >= 0.0 ? 1.0 : -1.0;
}

double Truth(bool value)
{
    return value ? 1.0 : 0.0;
}

} // namespace

double Identity(double x)
{
    return x;
}

double Negate(double x)
{
    return -x;
}

double Square(double x)
{
    return x * x;
}

double SquareRoot(double x)
{
    // The comparison is false for NaN as well, so SquareRoot(NaN) is 0, not NaN.
    return std::sqrt(x > 0.0 ? x : 0.0);
}

double SignedSquare(double x)
{
    const double s = SignOf(x);
    // The square loses the sign and s restores it: -3 gives 9 * -1 = -9.
    return x * x * s;
}

double SignedSquareRoot(double x)
{
    const double s = SignOf(x);
    // s * x is the magnitude of x, so the root never sees a negative number: -4 gives -1 * sqrt(4)
    // = -2.
    return s * std::sqrt(s * x);
}

double NormSymSquare(double x)
{
    const double d = x - 0.5;
    const double s = SignOf(d);
    // Two half parabolas meet at (0.5, 0.5). The factor 2 keeps the ends at 0 and 1; 0.25 gives -2
    // * 0.0625 + 0.5 = 0.375.
    return (s + s) * d * d + 0.5;
}

double NormSymSquareRoot(double x)
{
    // Halving the offset undoes the factor 2 of NormSymSquare: 0.375 gives d = -0.0625, then
    // -sqrt(0.0625) + 0.5 = 0.25.
    const double d = (x - 0.5) * 0.5;
    const double s = SignOf(d);
    return s * std::sqrt(s * d) + 0.5;
}

double Exp(double x)
{
    return std::exp(x);
}

double Log(double x)
{
    return std::log(x);
}

double NormExp(double x)
{
    return std::exp(x * kLn2) - 1.0;
}

double NormLog(double x)
{
    return std::log(x + 1.0) * kInvLn2;
}

double NormExp1(double x)
{
    // Since exp(kLn11) is 11, x = 1 gives (11 - 1) * 0.1 = 1; x = 0.5 gives about 0.23. The two
    // variants below bend more strongly with 101 and 1001.
    return (std::exp(x * kLn11) - 1.0) * 0.1;
}

double NormLog1(double x)
{
    // At x = 1 this is log(11) / log(11) = 1. Arguments below -0.1 make the logarithm's operand
    // negative and the result NaN.
    return std::log(x * 10.0 + 1.0) * kInvLn11;
}

double NormExp2(double x)
{
    return (std::exp(x * kLn101) - 1.0) * 0.01;
}

double NormLog2(double x)
{
    return std::log(x * 100.0 + 1.0) * kInvLn101;
}

double NormExp3(double x)
{
    return (std::exp(x * kLn1001) - 1.0) * 0.001;
}

double NormLog3(double x)
{
    return std::log(x * 1000.0 + 1.0) * kInvLn1001;
}

double TodB(double x)
{
    // Amplitude convention: 0.1 gives -20, 0 gives minus infinity and a negative x gives NaN.
    return 20.0 * std::log10(x);
}

double FromdB(double x)
{
    return std::pow(10.0, x * 0.05);
}

double Not(double x)
{
    return Truth(x == 0.0);
}

double Cos(double x)
{
    return std::cos(x);
}

double Sin(double x)
{
    return std::sin(x);
}

double Tan(double x)
{
    return std::tan(x);
}

double Cosh(double x)
{
    return std::cosh(x);
}

double Sinh(double x)
{
    return std::sinh(x);
}

double Tanh(double x)
{
    return std::tanh(x);
}

double Floor(double x)
{
    return std::floor(x);
}

double Ceil(double x)
{
    return std::ceil(x);
}

double Round(double x)
{
    // The sum is rounded to double first, so Round(0.49999999999999994) is 1.
    const double shifted = x > 0.0 ? x + 0.5 : x - 0.5;
    // The cast truncates toward zero, so 2.5 becomes 3.0 and then 3. Both bounds are exclusive and
    // one beyond the integer limits, because -2147483648.5 still truncates to a value that fits.
    // NaN fails both tests and skips the cast, which would be undefined for it.
    if (shifted > -2147483649.0 && shifted < 2147483648.0)
    {
        // Through a 32-bit integer, so that Round(-0.2) is +0 rather than -0.
        return static_cast<double>(static_cast<std::int32_t>(shifted));
    }
    // Beyond the integer range the truncated value itself; NaN stays NaN.
    return std::trunc(shifted);
}

double Abs(double x)
{
    return std::fabs(x);
}

double Average(double x, double y)
{
    return (x + y) * 0.5;
}

double Max(double x, double y)
{
    // Operand order matters with NaN: Max(1, NaN) is 1, but Max(NaN, 1) is NaN.
    return y > x ? y : x;
}

double Min(double x, double y)
{
    return y < x ? y : x;
}

double Sum(double x, double y)
{
    return x + y;
}

double Difference(double x, double y)
{
    return x - y;
}

double Product(double x, double y)
{
    return x * y;
}

double Power(double x, double y)
{
    return std::pow(x, y);
}

double Division(double x, double y)
{
    return x / y;
}

double Module(double x, double y)
{
    // Deliberately without the overflow scaling of hypot.
    return std::sqrt(x * x + y * y);
}

double Distance(double x, double y)
{
    return std::fabs(x - y);
}

double Equality(double x, double y)
{
    // Exact comparison without a tolerance; NaN is unequal even to itself.
    return Truth(x == y);
}

double NotEqual(double x, double y)
{
    return Truth(x != y);
}

double LowerThan(double x, double y)
{
    return Truth(x < y);
}

double LowerThanEqual(double x, double y)
{
    return Truth(x <= y);
}

double GreaterThan(double x, double y)
{
    return Truth(x > y);
}

double GreaterThanEqual(double x, double y)
{
    return Truth(x >= y);
}

double And(double x, double y)
{
    return Truth(x != 0.0 && y != 0.0);
}

double Or(double x, double y)
{
    return Truth(x != 0.0 || y != 0.0);
}

double Modulo(double x, double y)
{
    // The quotient is truncated, so Modulo(-5, 3) is -2, not 1.
    return std::fmod(x, y);
}

double X(double x, double /*y*/)
{
    return x;
}

double Y(double /*x*/, double y)
{
    return y;
}

double NormalizeToRange(double value, double min, double max)
{
    // Avoids dividing by zero; value 7 in the range 5 to 5 gives 2. A reversed range needs no
    // special case: 2 from 10 to 0 gives -8 / -10 = 0.8.
    if (max == min)
    {
        return value - min;
    }
    return (value - min) / (max - min);
}

double DenormalizeFromRange(double normalized, double min, double max)
{
    // 0.25 in the range 10 to 20 gives 12.5. An empty range gives min for every finite input, so
    // this inverts NormalizeToRange only when max differs from min.
    return (max - min) * normalized + min;
}

} // namespace Morvane::Math::FunctionsLibrary
