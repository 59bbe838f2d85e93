#pragma once

#include "Morvane/SkinEngine/UI/BuilderSupport.h"
#include "Morvane/SkinEngine/UI/ElementSize.h"

// Where a widget an element built goes: its cell, its parent and its opening.

namespace Morvane::AppEngine
{

// Tooltips and menus: queues the creation of the child, on the current open list, inside the
// current light widget, else native widget, else window, when the skin opens; nothing in a
// model-only build or without a parent. The child must outlive the skin's open list.
void ScheduleChildCreate(CSkinUIBuildContext& build, GUI::IChildCreate& child);

// An opacity text: with "%" a percentage (100 when unreadable), else a fraction (1 when unreadable),
// held within 0..1.
float ReadOpacity(const char* text);

// How a widget an element built takes its place: whether it is sensitive to the mouse, its size in
// skin units, the directions without a "width" or "height" (a free direction passes 0 and fits the
// content), and whether the size is imposed (unless both directions are free).
struct SPlacement
{
    bool mouseSensitive = false;
    Core::C2DSize size;
    bool widthFree = false;
    bool heightFree = false;
    bool applySize = false;
};

// The placement of a widget sized by an area of the element ("width" and "height"): a free direction
// fits the layout, the other takes the area's size.
SPlacement AreaPlacement(const SAreaSize& area, bool mouseSensitive);

// Places a light widget built by an element: as a light child of the current light parent, after
// the current sibling's last light widget, or inside a new native adapter (for "opengl",
// "system_widget", outside a light parent, or out of light mode), which opens with the skin. The skin
// owns the widget, whatever becomes of the placement (false for none). A light child takes its
// rendering cache and "blend_mode" (GetBlendModeCode) first. Pushes the widget's cell and a context in
// which it is the light parent.
bool AddLightWidget(CSkinUIBuildContext& build, std::unique_ptr<GUI::ILightWidget> widget,
                    const Containers::IConstNamedAttributes& attributes, const SPlacement& placement);
// The same for a widget the skin does not own (the root widget of a skin widget, which the widget's
// owner keeps).
bool AddLightWidget(CSkinUIBuildContext& build, GUI::ILightWidget& widget,
                    const Containers::IConstNamedAttributes& attributes, const SPlacement& placement);

// Drawing mode and deferred redraw of a native widget, then its widget base attributes.
bool ReadNativeWidgetAttributes(CSkinUIBuildContext& build, GUI::IWidget& widget,
                                const Containers::IConstNamedAttributes& attributes);

// The layout cell of a native widget an element built itself, the scheduling of its opening when
// open is set and it has no view yet (the skin UI then owns it), and a context in which it is the
// native parent; true when the cell was made.
bool AttachNativeWidget(CSkinUIBuildContext& build, GUI::ICreatableWidget& widget,
                        const Containers::IConstNamedAttributes& attributes, const SPlacement& placement,
                        bool open);

// Queues the creation of the widget's view in the current parent (light parent's host, native
// parent or window) on the open list; nothing in a model-only build or without a parent.
void ScheduleWidgetOpen(CSkinUIBuildContext& build, GUI::ICreatableWidget& widget);

// Cursor (ReadCursorAttribute), visibility, automatic focus, enabled state and opacity, the drag
// and drop attributes (ReadDragDropAttributes, which take the drag image), then the published
// *id*.mouse_over, *id*.focus and *id*.opacity.
bool ReadWidgetBaseAttributes(CSkinUIBuildContext& build, GUI::IWidgetBase& widget,
                              const Containers::IConstNamedAttributes& attributes,
                              Graphics::I2DGraphics* dragImage);

// "mouse_sensitive": sensitive by default unless "false", or insensitive unless "true".
void ApplyMouseSensitivity(GUI::IWidgetBase& widget, const Containers::IConstNamedAttributes& attributes,
                           bool sensitiveByDefault);

} // namespace Morvane::AppEngine
