#pragma once

// The elementary functions behind the library classes TFunction (one variable) and TBinaryFunction
// (two variables), callable directly as plain functions. Results are the IEEE results of the standard
// library; only SquareRoot guards its domain. Every function reads no state and may run on any thread.

namespace Morvane::Math::FunctionsLibrary
{

using UnaryFunction = double (*)(double);
using BinaryFunction = double (*)(double, double);

// Functions of one variable
double Identity(double x);
// Flips the sign bit: Negate(0) is -0.
double Negate(double x);
double Square(double x);
// 0 for every argument below 0.
double SquareRoot(double x);
double SignedSquare(double x);
double SignedSquareRoot(double x);
double NormSymSquare(double x);
double NormSymSquareRoot(double x);
double Exp(double x);
double Log(double x);
// The normalised exponentials and logarithms map [0, 1] onto [0, 1] and are inverse pairs; they do
// not clamp their argument.
double NormExp(double x);
double NormLog(double x);
double NormExp1(double x);
double NormLog1(double x);
double NormExp2(double x);
double NormLog2(double x);
double NormExp3(double x);
double NormLog3(double x);
double TodB(double x);
double FromdB(double x);
// 1 for either zero, else 0 (also for NaN).
double Not(double x);
double Cos(double x);
double Sin(double x);
double Tan(double x);
double Cosh(double x);
double Sinh(double x);
double Tanh(double x);
double Floor(double x);
double Ceil(double x);
// Halves away from zero; Round(-0.2) is +0.
double Round(double x);
// Clears the sign bit: Abs(-0) is +0.
double Abs(double x);

// Functions of two variables
double Average(double x, double y);
// Max and Min return x on ties (also +0 against -0) and when either operand is NaN.
double Max(double x, double y);
double Min(double x, double y);
double Sum(double x, double y);
double Difference(double x, double y);
double Product(double x, double y);
double Power(double x, double y);
double Division(double x, double y);
// The magnitude of the vector (x, y).
double Module(double x, double y);
// The absolute value of x - y.
double Distance(double x, double y);
// The comparisons and logical functions return exactly 1 or 0; a NaN operand counts as true in And and
// Or, since it is not zero.
double Equality(double x, double y);
double NotEqual(double x, double y);
double LowerThan(double x, double y);
double LowerThanEqual(double x, double y);
double GreaterThan(double x, double y);
double GreaterThanEqual(double x, double y);
double And(double x, double y);
double Or(double x, double y);
// fmod: the sign of x, NaN for y = 0.
double Modulo(double x, double y);
double X(double x, double y);
double Y(double x, double y);

// Range functions
// (value - min) / (max - min); value - min when max equals min.
double NormalizeToRange(double value, double min, double max);
double DenormalizeFromRange(double normalized, double min, double max);

} // namespace Morvane::Math::FunctionsLibrary
