/*
 * Declares the element builders that turn curve and surface elements of a skin model into capture
 * objects. Each works in two steps: PreParse marks the ids an element depends on, and Begin later
 * creates the object if its own id is referenced, registers it with the target model and queues
 * commands that link it to its inputs. The classes hold no data of their own and their methods are
 * const, so what passes between the steps lives in the build context. Begin therefore relies on
 * the pre-parse having gone over the elements first.
 */
#pragma once

#include "Morvane/SkinEngine/Model/ISkinModelElementBuilder.h"

namespace Morvane::AppEngine::ModelBuilders
{

// A writable curve with its two axes.
class CCurveBuilder : public ISkinModelElementBuilder
{
public:
    // Names only preParse, so the other steps keep their defaults.
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    // Returns true without creating a curve when nothing refers to the id.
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
    // Returns false for an empty id or an invalid formula, even if the curve is unused.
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
    // A false result does not mean that nothing was added: an unreadable refresh time is reported
    // after the recorder is registered.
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
    // Needs both curve_id and x_param_id; the parameter is registered before they are checked.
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
    // Can fail, unlike the pre-parse of the writable surface, because the formula's references
    // have to be registered.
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
    // Marks the surface and both position parameters, so that they count as referenced when their
    // own builders run.
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace Morvane::AppEngine::ModelBuilders
