#pragma once

// The shape model of an SVG document and the reader that builds it: the document's size in pixels
// at 96 dpi, and its shapes as cubic paths with fill and stroke paints. The SVG renderer and the
// script converter both walk this model. Documents come from shared skins, so the reader bounds
// everything it reads (text size, nesting, points) and never trusts a number. Any thread; a
// document is read-only once made.

#include <cstdint>
#include <memory>
#include <vector>

namespace Morvane::Graphics
{

enum class ESVGPaintType
{
    kNone,
    kColor,
    kLinearGradient,
    kRadialGradient
};

enum class ESVGSpread
{
    kPad,
    kReflect,
    kRepeat
};

enum class ESVGFillRule
{
    kNonZero,
    kEvenOdd
};

struct SSVGGradientStop
{
    float m_Offset = 0.0f;
    // R, G, B, A from the least significant byte up.
    uint32_t m_Color = 0;
};

struct SSVGGradient
{
    // Maps drawing coordinates to the gradient's unit space: x' = a·x + c·y + e, y' = b·x + d·y + f.
    // All zeros for a degenerate gradient.
    float m_Transform[6] = {0, 0, 0, 0, 0, 0};
    ESVGSpread m_Spread = ESVGSpread::kPad;
    // Radial only: the linear part of the inverted transform maps it to the focal point.
    float m_FocalX = 0.0f;
    float m_FocalY = 0.0f;
    std::vector<SSVGGradientStop> m_Stops;
};

struct SSVGPaint
{
    ESVGPaintType m_Type = ESVGPaintType::kNone;
    uint32_t m_Color = 0;
    // Set for the two gradient types.
    std::shared_ptr<const SSVGGradient> m_Gradient;
};

struct SSVGPath
{
    // x, y pairs: a start point, then three points per cubic segment.
    std::vector<float> m_Points;
    bool m_Closed = false;

    int GetPointCount() const { return int(m_Points.size() / 2); }
};

struct SSVGShape
{
    bool m_Visible = true;
    ESVGFillRule m_FillRule = ESVGFillRule::kNonZero;
    float m_Opacity = 1.0f;
    SSVGPaint m_Fill;
    SSVGPaint m_Stroke;
    float m_StrokeWidth = 1.0f;
    std::vector<SSVGPath> m_Paths;
};

struct SSVGDocument
{
    float m_Width = 0.0f;
    float m_Height = 0.0f;
    std::vector<SSVGShape> m_Shapes;
};

// What the reader accepts at most; beyond these a document is cut off or refused.
inline constexpr size_t kMaxSVGTextBytes = size_t(32) << 20;
inline constexpr int kMaxSVGNesting = 64;
// Points of all paths and gradient stops of all paints together.
inline constexpr size_t kMaxSVGPoints = size_t(4) << 20;

// Null for a null text, text that is not XML, a root other than svg (in the SVG namespace or none)
// and a size that is negative or not finite. A broken path keeps what was read up to the error.
std::unique_ptr<SSVGDocument> ParseSVGText(const char* text);
// As above for a file's content; null for a null path or a file that cannot be read.
std::unique_ptr<SSVGDocument> ParseSVGFile(const char* path);

} // namespace Morvane::Graphics
