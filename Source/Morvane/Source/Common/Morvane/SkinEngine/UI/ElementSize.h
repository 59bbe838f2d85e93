#pragma once

#include "Morvane/Containers/INamedAttributes.h"
#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Layout/ILayoutCell.h"

#include <algorithm>
#include <cmath>

// The "width" and "height" of the elements that take their size in skin units, and the conversions
// between skin units and pixels. In SElementSize an absent dimension is free, left to the layout, and
// counts as 0, as does a negative one; in SAreaSize a dimension given as -1 (the default) is free.

namespace Morvane::AppEngine
{

// A size, position, offset, margin or spacing as a skin gives it: the integer text limited to what the
// layout adds without overflow, so that "2147483647" is a very large size and not undefined behaviour.
inline int LimitExtent(double value)
{
    if (std::isnan(value))
    {
        return 0;
    }
    return static_cast<int>(
        std::clamp(value, -double(Layout::kMaxLayoutExtent), double(Layout::kMaxLayoutExtent)));
}

// A length rounded half away from zero, within the range of LimitExtent.
inline int RoundExtent(double value)
{
    return LimitExtent(std::round(value));
}

inline int GetExtentAttribute(const Containers::IConstNamedAttributes& attributes, const char* name,
                              int defaultValue)
{
    return LimitExtent(Containers::GetIntAttribute(attributes, name, defaultValue));
}

struct SElementSize
{
    int m_Width = 0;
    int m_Height = 0;
    bool m_WidthFree = true;
    bool m_HeightFree = true;
};

inline SElementSize ReadElementSize(const Containers::IConstNamedAttributes& attributes)
{
    SElementSize size;
    size.m_WidthFree = attributes.GetValue("width") == nullptr;
    size.m_HeightFree = attributes.GetValue("height") == nullptr;
    size.m_Width = std::max(0, GetExtentAttribute(attributes, "width", 0));
    size.m_Height = std::max(0, GetExtentAttribute(attributes, "height", 0));
    return size;
}

// "width" and "height" of an invisible area: -1 (the default) leaves the direction to the layout cell.
struct SAreaSize
{
    int m_Width;
    int m_Height;

    Core::C2DSize GetSize() const { return Core::C2DSize(std::max(0, m_Width), std::max(0, m_Height)); }
    bool IsWidthFree() const { return m_Width == -1; }
    bool IsHeightFree() const { return m_Height == -1; }
};

inline SAreaSize ReadAreaSize(const Containers::IConstNamedAttributes& attributes)
{
    return {GetExtentAttribute(attributes, "width", -1), GetExtentAttribute(attributes, "height", -1)};
}

// Skin units to pixels, rounded half away from zero.
inline int ToPixels(double value, double scale)
{
    return LimitExtent(std::round(value * scale));
}

// An image widget's size in skin units, which the widget attributes scale back to its pixels; nothing
// for a scale that is not positive.
inline Core::C2DSize ToSkinUnits(const Core::C2DSize& pixels, double scale)
{
    if (!(scale > 0.0))
    {
        return Core::C2DSize(0, 0);
    }
    return Core::C2DSize(LimitExtent(std::round(pixels.GetWidth() / scale)),
                         LimitExtent(std::round(pixels.GetHeight() / scale)));
}

} // namespace Morvane::AppEngine
