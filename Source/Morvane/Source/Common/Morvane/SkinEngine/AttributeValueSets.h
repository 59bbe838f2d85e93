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

} // namespace Morvane::AppEngine
