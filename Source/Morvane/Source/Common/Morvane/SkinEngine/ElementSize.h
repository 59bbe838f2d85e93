#pragma once

#include "Morvane/Containers/INamedAttributes.h"
#include "Morvane/Containers/NamedAttributeLookups.h"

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

} // namespace Morvane::AppEngine
