#pragma once

#include "Morvane/SkinEngine/Model/ISkinModelElementBuilder.h"

namespace Morvane::AppEngine::ModelBuilders
{

// A collection whose items are copies of the element's content; its end hands the recorded content to it as
// its item factory.
class CCollectionBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.end = true, .preParse = true, .preParseEnd = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool End(CSkinModelBuildContext& context) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParseEnd(CSkinModelBuildContext& context) const override;
};

// A collection following other collections, one item per item of theirs.
class CForEachBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.end = true, .preParse = true, .preParseEnd = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool End(CSkinModelBuildContext& context) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParseEnd(CSkinModelBuildContext& context) const override;
};

} // namespace Morvane::AppEngine::ModelBuilders
