/*
 * Declares the two builders of action elements. They hold no state of their own: the const methods
 * work on the build context they are given, where PreParse notes referenced identifiers that Begin
 * relies on later.
 */
#pragma once

#include "Morvane/SkinEngine/Model/ISkinModelElementBuilder.h"

namespace Morvane::AppEngine::ModelBuilders
{

// An action calling a built-in function ("OpenUrl").
class CFunctionInvokeActionBuilder : public ISkinModelElementBuilder
{
public:
    // Requests the pre-parse step; the other steps keep their default values.
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// A script action, or one of a registered action type.
class CActionBuilder : public ISkinModelElementBuilder
{
public:
    // Pre-parsing is needed here for the ids listed in "requires".
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace Morvane::AppEngine::ModelBuilders
