#pragma once

// The colour lookup of skin attribute texts. It sits with the graphics layer, whose colour value it
// answers, and keeps the Containers name of the other typed attribute lookups
// (Containers/NamedAttributeLookups.h) so that element handlers call them all alike.

#include "Morvane/Containers/INamedAttributes.h"
#include "Morvane/Graphics/RGBColor.h"

namespace Morvane::Containers
{

// The hexadecimal digits after the first "#" of the text, of which the low 24 bits give R, G and B
// ("#FF8000" is (255, 128, 0)); the default when the attribute is absent or holds no "#".
Graphics::RGBColor GetColorAttribute(const IConstNamedAttributes& attributes, const char* name,
                                     Graphics::RGBColor defaultColor);

} // namespace Morvane::Containers
