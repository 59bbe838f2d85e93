/*
 * Maps attribute texts to integer codes through one linear search, Lookup, to which each reader
 * passes its own table and fallback. The readers differ only in where the text comes from: most
 * fetch it from the attributes, while the blend mode reader is given it directly.
 */
#include "Morvane/SkinEngine/UI/AttributeValueSets.h"

#include <cstring>
#include <initializer_list>
#include <utility>

namespace Morvane::AppEngine
{

namespace
{
// The value of the text in the set, or the fallback.
int Lookup(const char* text, std::initializer_list<std::pair<const char*, int>> values, int fallback)
{
    // An absent attribute arrives as null, which strcmp must not be given.
    if (text != nullptr)
    {
        for (const auto& value : values)
        {
            // The whole text must match, case included: "dash_dot" is not taken for "dash" and
            // gives 3, while "Dash" matches nothing and gives the fallback.
            if (std::strcmp(text, value.first) == 0)
            {
                return value.second;
            }
        }
    }
    return fallback;
}
} // namespace

int GetPenStyleAttribute(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    return Lookup(attributes.GetValue(name), {{"dash", 1}, {"dot", 2}, {"dash_dot", 3}, {"dash_dot_dot", 4}}, 0);
}

int GetGraphStyleAttribute(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    return Lookup(attributes.GetValue(name), {{"bargraph", 1}, {"filled", 2}}, 0);
}

bool IsCurveAttribute(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    return Lookup(attributes.GetValue(name), {{"curve", 1}}, 0) == 1;
}

int GetResetModifierKeyAttribute(const Containers::IConstNamedAttributes& attributes)
{
    return Lookup(attributes.GetValue("reset_modifier_key"), {{"ctrl", 3}}, 0);
}

int Get3DDrawStyleAttribute(const Containers::IConstNamedAttributes& attributes)
{
    // The fallback must be 2 here, because 0 already means "points"; an absent attribute would
    // otherwise draw points.
    return Lookup(attributes.GetValue("draw_style"), {{"points", 0}, {"wireframe", 1}}, 2);
}

int GetBlendModeCode(const char* name)
{
    // The codes are written out rather than derived from the position, because the numbering jumps
    // from 12 to 14. "plus" gives 12 and "multiply" 14; a new name needs its explicit code too.
    return Lookup(name,
                  {{"clear", 0},         {"src", 1},         {"src_over", 2},    {"src_in", 3},      {"src_out", 4},
                   {"src_atop", 5},      {"dst", 6},         {"dst_over", 7},    {"dst_in", 8},      {"dst_out", 9},
                   {"dst_atop", 10},     {"xor", 11},        {"plus", 12},       {"multiply", 14},   {"screen", 15},
                   {"overlay", 16},      {"darken", 17},     {"lighten", 18},    {"color_dodge", 19}, {"color_burn", 20},
                   {"hard_light", 21},   {"soft_light", 22}, {"difference", 23}, {"exclusion", 24},  {"hue", 25},
                   {"saturation", 26},   {"color", 27},      {"value", 28}},
                  2);
}

} // namespace Morvane::AppEngine
