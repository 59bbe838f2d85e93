#pragma once

#include "Morvane/SkinEngine/UI/BuilderSupport.h"

// The drag and drop attributes of widgets.

namespace Morvane::AppEngine
{

// The drag image of a native widget that is a drag source: the widget with its subviews, owned by
// the skin model; null for a widget that is no drag source.
Graphics::I2DGraphics* MakeNativeDragImage(CSkinUIBuildContext& build, GUI::IWidget& widget,
                                           const Containers::IConstNamedAttributes& attributes);

// Drag and drop: "drag_source_ids" (not empty) makes the widget a drag source of those model
// objects, with "drag_operations" (';'-separated "copy", "move", "link", any case; when present
// it replaces copy and move), "drag_context" and "drag_applicative_types"; "drop_target_ids"
// (present, even empty) makes it a drop target, with "drop_context", "drop_applicative_types",
// "drop_file_types", "dropped_file_name_string_ids", "dropped_file_path_string_ids" and
// "dropped_file_root_paths". The source and target belong to the skin model; their bindings run
// when the model is linked. With an "id": the enabled states under the prefixes "drag_" and
// "drop_", then the read-only *id*.dragging, drag_operation, dropping and drop_operation. The
// drag image is drawn under the pointer while the widget's objects are dragged.
bool ReadDragDropAttributes(CSkinUIBuildContext& build, GUI::IWidgetBase& widget,
                            const Containers::IConstNamedAttributes& attributes,
                            Graphics::I2DGraphics* dragImage);

} // namespace Morvane::AppEngine
