#pragma once

#include <span>

// The UI vocabulary: every QSML element the skin builds widgets and cells from, each with its
// builder, in registration order (after the model factory's MODEL vocabulary). The only place that
// lists the element names.

namespace Morvane::AppEngine
{

class ISkinUIElementBuilder;

struct SSkinUIElementRow
{
    const char* m_Element;
    const ISkinUIElementBuilder* m_Builder;
};

std::span<const SSkinUIElementRow> GetSkinUIElementTable();

} // namespace Morvane::AppEngine
