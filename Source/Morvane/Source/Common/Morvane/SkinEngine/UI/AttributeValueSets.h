#pragma once

#include "Morvane/Containers/IConstNamedAttributes.h"

// The small value sets several elements read: texts are compared exactly, and an absent attribute or
// any other text gives the first value of each set.

namespace Morvane::AppEngine
{

// 0 solid, 1 "dash", 2 "dot", 3 "dash_dot", 4 "dash_dot_dot".
int GetPenStyleAttribute(const Containers::IConstNamedAttributes& attributes, const char* name);
// 0 curve, 1 "bargraph", 2 "filled".
int GetGraphStyleAttribute(const Containers::IConstNamedAttributes& attributes, const char* name);
// True only for "curve".
bool IsCurveAttribute(const Containers::IConstNamedAttributes& attributes, const char* name);
// "reset_modifier_key": 0 the Option key, 3 the Control key for "ctrl".
int GetResetModifierKeyAttribute(const Containers::IConstNamedAttributes& attributes);
// "draw_style": 2 solid, 0 "points", 1 "wireframe".
int Get3DDrawStyleAttribute(const Containers::IConstNamedAttributes& attributes);
// The compositing operator of a blend mode name, numbered as the draw surface numbers them: "clear" 0,
// "src" 1, "src_over" 2, "src_in", "src_out", "src_atop", "dst", "dst_over", "dst_in", "dst_out",
// "dst_atop", "xor", "plus" 12, then (13 has no name) "multiply" 14, "screen", "overlay", "darken",
// "lighten", "color_dodge", "color_burn", "hard_light", "soft_light", "difference", "exclusion",
// "hue", "saturation", "color" and "value" 28; any other text (and null) gives 2, drawing over.
int GetBlendModeCode(const char* name);

} // namespace Morvane::AppEngine
