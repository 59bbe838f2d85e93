#pragma once

#include "Morvane/SkinEngine/Model/ISkinModelElementBuilder.h"

namespace Morvane::AppEngine::ModelBuilders
{

// A periodic event id + ".elapsed", built whether referenced or not.
class CTimerBuilder : public ISkinModelElementBuilder
{
public:
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
};

// One trigger per event id, all sharing the action and the condition.
class CActionTriggerBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// A group of existing objects under aliases.
class CGroupBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace Morvane::AppEngine::ModelBuilders
