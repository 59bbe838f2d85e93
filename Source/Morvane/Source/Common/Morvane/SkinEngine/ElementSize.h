#pragma once

#include "Morvane/Containers/INamedAttributes.h"
#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/Core/C2DRectangle.h"

#include <algorithm>

// The "width" and "height" of the elements that take their size in skin units: an absent dimension is
// free, left to the layout, and counts as 0, as does a negative one.

namespace Morvane::AppEngine
{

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
    size.m_Width = std::max(0, Containers::GetIntAttribute(attributes, "width", 0));
    size.m_Height = std::max(0, Containers::GetIntAttribute(attributes, "height", 0));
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
    return {Containers::GetIntAttribute(attributes, "width", -1),
            Containers::GetIntAttribute(attributes, "height", -1)};
}

} // namespace Morvane::AppEngine
