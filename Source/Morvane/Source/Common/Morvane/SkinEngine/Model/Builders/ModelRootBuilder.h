#pragma once

#include "Morvane/SkinEngine/Model/ISkinModelElementBuilder.h"

namespace Morvane::AppEngine::ModelBuilders
{

// The MODEL element: its begin sets the model's root up for an ordinary build, its end runs the build
// phases, and its pre-parse names the model.
class CModelRootBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.end = true, .preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool End(CSkinModelBuildContext& context) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace Morvane::AppEngine::ModelBuilders
