#pragma once

#include "Morvane/SkinEngine/Model/ISkinModelElementBuilder.h"

namespace Morvane::AppEngine::ModelBuilders
{

// What the one-way links share: the pre-parse that makes both ends referenced.
class COneWayLinkBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// What the multiple links share: the pre-parse that makes every id of both lists referenced.
class CMultiLinkBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// A parameter link with its transfer, mode and reverse state.
class CParamLinkBuilder : public COneWayLinkBuilder
{
public:
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
};

// A connection that keeps two parameters in step.
class CParamConnectionBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// A link copying a curve.
class CCurveLinkBuilder : public COneWayLinkBuilder
{
public:
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
};

// A link copying a surface.
class CSurfaceLinkBuilder : public COneWayLinkBuilder
{
public:
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
};

// A link copying a string.
class CStringLinkBuilder : public COneWayLinkBuilder
{
public:
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
};

// A link copying a custom property.
class CPropertyLinkBuilder : public COneWayLinkBuilder
{
public:
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
};

// A link writing a parameter's text into a string.
class CParamToStringLinkBuilder : public COneWayLinkBuilder
{
public:
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
};

// A link that moves its target over a duration.
class CParamAnimatedLinkBuilder : public COneWayLinkBuilder
{
public:
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
};

// A link combining several parameters into several.
class CParamMultiLinkBuilder : public CMultiLinkBuilder
{
public:
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
};

// A link combining several curves into several.
class CCurveMultiLinkBuilder : public CMultiLinkBuilder
{
public:
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
};

// A link joining several strings into several.
class CStringMultiLinkBuilder : public CMultiLinkBuilder
{
public:
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace Morvane::AppEngine::ModelBuilders
