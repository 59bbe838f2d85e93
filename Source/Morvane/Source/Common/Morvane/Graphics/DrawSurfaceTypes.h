#pragma once

// The enumerations of the draw surface. Their values are cairo's own numbering and pass to cairo
// unchanged (the surface checks this at compile time); scripts see them under the same names.

namespace Morvane::Graphics
{

enum PatternExtend : int
{
    kExtendNone = 0,
    kExtendRepeat = 1,
    kExtendReflect = 2,
    kExtendPad = 3
};

enum PatternFilter : int
{
    kFilterFast = 0,
    kFilterGood = 1,
    kFilterBest = 2,
    kFilterNearest = 3,
    kFilterBilinear = 4,
    kFilterGaussian = 5
};

enum FontSlant : int
{
    kFontSlantNormal = 0,
    kFontSlantItalic = 1
};

enum FontWeight : int
{
    kFontWeightNormal = 0,
    kFontWeightBold = 1
};

// How shapes are antialiased (texts follow their font's quality instead).
enum AntialiasMode : int
{
    kAntialiasDefault = 0,
    kAntialiasNone = 1,
    kAntialiasGray = 2,
    kAntialiasSubpixel = 3,
    kAntialiasFast = 4,
    kAntialiasGood = 5,
    kAntialiasBest = 6
};

enum FillRule : int
{
    kFillRuleWinding = 0,
    kFillRuleEvenOdd = 1
};

enum LineCap : int
{
    kLineCapButt = 0,
    kLineCapRound = 1,
    kLineCapSquare = 2
};

enum LineJoin : int
{
    kLineJoinMiter = 0,
    kLineJoinRound = 1,
    kLineJoinBevel = 2
};

// The named operators; every other cairo operator value is accepted as well, which the fixed
// underlying type makes a valid value of the enumeration.
enum CompositingOperator : int
{
    kDrawOpOver = 2,
    kDrawOpXor = 11,
    kDrawOpAdd = 12,
    kDrawOpMultiply = 14,
    kDrawOpDifference = 23
};

} // namespace Morvane::Graphics
