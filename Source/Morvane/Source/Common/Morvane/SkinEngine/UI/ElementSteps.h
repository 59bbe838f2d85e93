#pragma once

#include "Morvane/SkinEngine/UI/BuilderSupport.h"

// The common begin and end of the UI elements, and the end of a build.

namespace Morvane::AppEngine
{

// The common begin and end of widget and layout elements. BeginElement evaluates "scaling",
// defines PIXEL_SCALE_FACTOR and pushes the element's style: the enclosing font (the default one
// with resetFont, for windows) scaled by the element and changed by its font attributes,
// "text_color" and "font_escapement". False when "scaling" is no valid formula.
bool BeginModelRoot(CSkinUIBuildContext& build, const Containers::IConstNamedAttributes& attributes,
                    bool modelOnly);

bool BeginElement(CSkinUIBuildContext& build, const Containers::IConstNamedAttributes& attributes,
                  bool resetFont);

// Pops the style and the cell an element pushed; true.
bool EndElement(CSkinUIBuildContext& build);

// Pops the widget context, then what EndElement pops; true.
bool EndWidgetElement(CSkinUIBuildContext& build);

// Pops what the matching begin recorded; true.
bool EndRecordedElement(CSkinUIBuildContext& build);

// Builds the model, runs the post-open commands and shows the root cell and the windows (unless
// held or not shown on build); the AND of the model build and the commands.
bool EndBuild(CSkinUIBuildContext& build);

// Hides a cell's widget until the end of the build shows it, without a layout pass.
void HideRootCell(Layout::ILayoutCell* cell);

} // namespace Morvane::AppEngine
