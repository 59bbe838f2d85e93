#pragma once

// The sizes the widget elements hand to the layout: pixels of their graphics in skin units, and the
// "width" and "height" of invisible areas.

#include "Morvane/Containers/IConstNamedAttributes.h"
#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/Core/C2DRectangle.h"

#include <algorithm>
#include <cmath>

namespace Morvane::AppEngine::SkinUISizes
{

// Pixels at the scale in skin units, each rounded half away from zero; 0,0 for a scale that is not
// positive.
inline Core::C2DSize ToSkinUnits(const Core::C2DSize& pixels, double scale)
{
    if (!(scale > 0.0))
    {
        return Core::C2DSize(0, 0);
    }
    return Core::C2DSize(static_cast<int>(std::lround(pixels.GetWidth() / scale)),
                         static_cast<int>(std::lround(pixels.GetHeight() / scale)));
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

} // namespace Morvane::AppEngine::SkinUISizes
