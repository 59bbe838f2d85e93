#pragma once

#include "Morvane/SkinEngine/UI/BuilderSupport.h"
#include "Morvane/SkinEngine/UI/PreParse.h"

// COLLECTION and FOREACH among widgets.

namespace Morvane::AppEngine::UIBuilders
{

// The ends of COLLECTION and FOREACH: the content the model factory recorded is bound to an item
// factory that builds each item's widgets where the element stands.
bool EndCollection(CSkinUIBuildContext& build);

bool EndForEach(CSkinUIBuildContext& build);

// The shared step of both ends.
bool BindCollectionItems(CSkinUIBuildContext& build, bool forEach);

// COLLECTION and FOREACH among widgets: the model factory's begin records the content, the end
// binds it to an item factory that builds each item's widgets where the element stands.
class CCollectionBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool End(CSkinUIBuildContext& build) const override { return EndCollection(build); }
};

class CForEachBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool End(CSkinUIBuildContext& build) const override { return EndForEach(build); }
};

} // namespace Morvane::AppEngine::UIBuilders
