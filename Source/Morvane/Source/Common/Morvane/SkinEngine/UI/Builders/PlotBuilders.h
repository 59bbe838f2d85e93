/*
 * Declares one builder for each plot element of a skin, with two steps apiece. PreParse, inline
 * here, passes CollectElement the names of the attributes through which the element refers to
 * parameters or curves. Begin, const like PreParse, builds the element from the same attributes.
 * The builders declare no fields, so what one step leaves for the other has to live in the build
 * context. An id attribute that an element gains must be added to the list in its PreParse, or it
 * is not passed on for collecting.
 */
#pragma once

#include "Morvane/SkinEngine/UI/BuilderSupport.h"
#include "Morvane/SkinEngine/UI/PreParse.h"

// The plot elements: grids, graphs, rulers, curve scales and the colour scale.

namespace Morvane::AppEngine::UIBuilders
{

// The plot elements, closed by EndWidgetElement: GRID and CURVE_GRID, CURVE_GRAPH,
// XY_CURVES_GRAPH, RULER, CURVE_XSCALE and CURVE_YSCALE, and COLOR_SCALE.
class CGridBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        // Three names go in one call because a grid can refer to a different parameter info for
        // each of x, y and z.
        return CollectElement(build, attributes, {"x_param_info_id", "y_param_info_id", "z_param_info_id"},
                              ECollect::kIdsThenDragDrop);
    }
};

class CCurveGridBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        // The one id names a curve, not a parameter info, so the list shares no name with that of
        // the plain grid.
        return CollectElement(build, attributes, {"curve_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CCurveGraphBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"curve_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CXYCurvesGraphBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        // Each axis has its own curve, so plain "curve_id" is not among the names passed on for
        // this element.
        return CollectElement(build, attributes, {"x_curve_id", "y_curve_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CRulerBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"param_info_id"}, ECollect::kIdsThenDragDrop);
    }
};

// The horizontal and vertical scales pre-parse alike, both through "curve_id"; what sets them
// apart is left to their Begin.
class CCurveXScaleBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"curve_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CCurveYScaleBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"curve_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CColorScaleBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        // The same single name as for the ruler: the scale refers to one parameter info, without
        // an axis prefix.
        return CollectElement(build, attributes, {"param_info_id"}, ECollect::kIdsThenDragDrop);
    }
};

} // namespace Morvane::AppEngine::UIBuilders
