/*
 * Turns the text of a skin attribute into a small number by walking a short table of pairs. Each
 * reader fetches its attribute and passes the text, its own table and its own fallback to one
 * shared lookup; nothing is kept between calls.
 */
#include "Morvane/SkinEngine/AttributeValueSets.h"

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
    // strcmp must not be given null, so an absent attribute goes straight to the fallback.
    if (text != nullptr)
    {
        for (const auto& value : values)
        {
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
    // The fallback is 2 because 0 already means "points"; "Points" differs in case and so gives 2
    // as well.
    return Lookup(attributes.GetValue("draw_style"), {{"points", 0}, {"wireframe", 1}}, 2);
}

} // namespace Morvane::AppEngine
