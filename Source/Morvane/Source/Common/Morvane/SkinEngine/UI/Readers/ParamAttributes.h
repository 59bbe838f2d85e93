#pragma once

#include "Morvane/SkinEngine/UI/BuilderSupport.h"

// The parameter viewer and control attributes.

namespace Morvane::AppEngine
{

// Publishes *id*.pushed, read-only ("Pushed", "up;down"), following the state's pushed flag; the
// skin cannot press a widget through it. True also when nothing is published.
bool PublishPushedState(CSkinUIBuildContext& build, DataModel::GUIWidgets::CPushableWidgetState& state,
                        const Containers::IConstNamedAttributes& attributes);

// Parameter widgets. Every reader takes a prefix (null or "" for none; "x_", "y_" and "z_" for
// the axes of graphs) put before each attribute it reads, and publishes, for an element with an
// "id", the values the skin refers to under *id* "." prefix and the value's name. Each answers the
// AND of its publications; a refused one leaves every setting applied. Connecting the viewer or
// control to its parameter (ConnectById, "param_id") is the element's; it runs when the model is
// built, after these readers, so a discrete parameter's own count of positions replaces the
// "positions_count" read here.
//
// The display configuration, in this order: "positions_count" (when not -1), "response_curve"
// (linear when absent), "reverse" ("true"; publishes reverse), "zoom" (below 1 gives 1), "offset",
// "enable_positions_zoom", "positions_zoom_base_factor", "max_positions_zoom", "scale" ("log"),
// "use_parameter_curve" (anything but "false" keeps the parameter's curve) and, with an "id",
// "max_zoom" (10 by default, the top of the published zoom); then publishes positions_count,
// zoom and offset.
bool ReadViewerConfigAttributes(CSkinUIBuildContext& build, DataModel::Controls::IParamViewerConfig& config,
                                const Containers::IConstNamedAttributes& attributes,
                                const char* prefix = nullptr);

// The configuration, "fine_ratio" (10 by default), the writable value (the control's position,
// with the control's capture mirror as capture state), and the control's capture state handed to
// the skin UI, which follows its gestures.
bool ReadParamControlAttributes(CSkinUIBuildContext& build, DataModel::Controls::CParamControl& control,
                                const Containers::IConstNamedAttributes& attributes,
                                const char* prefix = nullptr);

// The configuration without prefix and the read-only value (the viewer's position).
bool ReadParamViewerAttributes(CSkinUIBuildContext& build, DataModel::Controls::IParamViewer& viewer,
                               const Containers::IConstNamedAttributes& attributes);

// The X and Y configurations from prefix + "x_" and prefix + "y_" attributes, then "orientation"
// ("vertical", without prefix) and the published orientation.
bool ReadCurveViewerAxesAttributes(CSkinUIBuildContext& build, DataModel::Controls::ICurveViewer& viewer,
                                   const Containers::IConstNamedAttributes& attributes,
                                   const char* prefix = nullptr);

// The X, Y and Z configurations from prefix + "x_", "y_" and "z_" attributes.
bool ReadSurfaceViewerAxesAttributes(CSkinUIBuildContext& build, DataModel::Controls::ISurfaceViewer& viewer,
                                     const Containers::IConstNamedAttributes& attributes,
                                     const char* prefix = nullptr);

} // namespace Morvane::AppEngine
