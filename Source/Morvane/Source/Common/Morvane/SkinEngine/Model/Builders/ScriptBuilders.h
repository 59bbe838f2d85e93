#pragma once

#include "Morvane/SkinEngine/Model/ISkinModelElementBuilder.h"

namespace Morvane::AppEngine::ModelBuilders
{

// A script section, inline or from a file, for the model's script engine.
class CScriptBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// The script class of one model object.
class CScriptObjectClassBuilder : public ISkinModelElementBuilder
{
public:
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace Morvane::AppEngine::ModelBuilders
