#pragma once

#include "Morvane/SkinEngine/UI/BuilderSupport.h"
#include "Morvane/SkinEngine/UI/PreParse.h"

// The colour maps: CURVE_OVER_TIME_COLOR_MAP and SURFACE_COLORMAP_2DPLOT.

namespace Morvane::AppEngine::UIBuilders
{

// The size, scaled, of a colour map's drawer, and its placement; the AND with ok.
bool PlaceColorMap(CSkinUIBuildContext& build, GUI::ILightWidget* widget,
                   DataModel::GUIWidgets::CColorMapDrawerBase& drawer,
                   const Containers::IConstNamedAttributes& attributes, bool ok);

// The colour maps: CURVE_OVER_TIME_COLOR_MAP (a curve's history, ticked by the skin model's
// timers) and SURFACE_COLORMAP_2DPLOT, each bound by identifier, with its axes, colours,
// orientation and sample rate, the published extra pixels (and, for the history, the writable
// paused switch), placed as a light widget the skin owns. Both end with EndWidgetElement.
class CCurveOverTimeColorMapBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"curve_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CSurfaceColorMapBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"surface_id"}, ECollect::kIdsThenDragDrop);
    }
};

} // namespace Morvane::AppEngine::UIBuilders
