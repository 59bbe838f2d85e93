#pragma once

#include "Morvane/SkinEngine/Model/ISkinModelElementBuilder.h"

namespace Morvane::AppEngine
{

// Parameter: its information, value and on-change script.
class CParamBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// A read-only parameter computed by a formula.
class CFormulaParamBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// A parameter that animates another one over time.
class CParamAnimatorBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// A writable curve with its two axes.
class CCurveBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// A read-only curve computed by a formula.
class CFormulaCurveBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// A curve recording a parameter over time.
class CCurveFromParamOverTimeBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// A parameter sampling a curve at a position.
class CCurveValueParamBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// A writable surface with its three axes.
class CSurfaceBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// A read-only surface computed by a formula.
class CFormulaSurfaceBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// A surface recording a curve over time.
class CSurfaceFromCurveOverTimeBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// A parameter sampling a surface at a position.
class CSurfaceValueParamBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// A writable string.
class CStringBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// A custom property.
class CPropertyBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// A read-only property that shows one of its candidates.
class CPropertySelectorBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// The declaration of persistent objects (PERSISTENT_PARAMS and PERSISTENT_OBJECTS).
class CPersistentObjectsBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// The declaration of objects exposed to scripts.
class CExposedObjectsBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// The declaration of objects the skin needs; it only marks them in the pre-parse.
class CRequiredObjectsBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.begin = false, .preParse = true}; }
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace Morvane::AppEngine
