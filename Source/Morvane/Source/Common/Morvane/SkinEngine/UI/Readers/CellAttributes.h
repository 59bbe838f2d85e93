#pragma once

#include "Morvane/SkinEngine/UI/BuilderSupport.h"
#include "Morvane/SkinEngine/UI/Placement.h"

namespace Morvane::AppEngine
{

// The attribute readers every element shares. Each applies its settings whatever happens and
// answers whether all its publications succeeded (see CElementValuePublisher). A widget element
// begins with BeginElement, builds its widget, reads its own attributes and ends with
// AddLightWidget (or, for a native widget it builds itself, ReadNativeWidgetAttributes and
// AttachNativeWidget); the generic EndWidgetElement undoes what they pushed.
//
// Cell attributes: internal alignment, display, offset, scaling, minimum and maximum size, and the
// published margins, alignments, display, scaling, size, limits, position and offset.
bool ReadCellAttributes(CSkinUIBuildContext& build, Layout::IGroupLayoutCell& cell,
                        const Containers::IConstNamedAttributes& attributes);

// The cell attributes, then reflow, flip and spacing flex, and the published layout type, spacing
// and reflow.
bool ReadGroupCellAttributes(CSkinUIBuildContext& build, Layout::CGroupLayoutCell& cell,
                             const Containers::IConstNamedAttributes& attributes);

// Adds the cell (or null: a window's content) to the current parent cell with the child layout
// options, hands the cells of the skin's top to the skin UI, and pushes the cell.
bool AttachCell(CSkinUIBuildContext& build, Layout::IGroupLayoutCell* cell,
                const Containers::IConstNamedAttributes& attributes);

// How the cell sits in its parent, and the published alignments and flex; true for null options.
bool ReadChildLayoutOptions(CSkinUIBuildContext& build, Layout::ILayoutOptions* options,
                            const Containers::IConstNamedAttributes& attributes);

// The layout cell of a widget: margins, spacing and type from the attributes, fitting per free
// direction, the placement's size when applied unless both directions fit, the layout attributes, attachment
// and the published *id*.visible. The cell is attached and pushed in every case; null when its attributes or
// attachment failed.
GUI::CLightWidgetLayoutCell* CreateLightWidgetCell(CSkinUIBuildContext& build, GUI::ILightWidget& widget,
                                                   const Containers::IConstNamedAttributes& attributes,
                                                   const SPlacement& placement);

GUI::CWidgetLayoutCell* CreateWidgetCell(CSkinUIBuildContext& build, GUI::IWidget& widget,
                                         const Containers::IConstNamedAttributes& attributes,
                                         const SPlacement& placement);

// The parts of the cell attributes the layout elements read as well.
namespace SkinUICells
{
// "layout_type": "row" 0, "layer_stack" 2, anything else or nothing a column.
Layout::ELayoutType ReadLayoutType(const Containers::IConstNamedAttributes& attributes);

struct SMargins
{
    int m_H;
    int m_V;
    int m_Spacing;
};
// "margin" (0) for "h_margin" and "v_margin" where they are missing, and "spacing" (0), in skin units.
SMargins ReadMargins(const Containers::IConstNamedAttributes& attributes);

// A number that ends in "%", as a fraction; false for a text that is empty, has no "%" at its end or
// does not begin with a finite number. A huge one is held at the layout's range.
bool ReadPercentage(const char* text, double& fraction);
} // namespace SkinUICells

} // namespace Morvane::AppEngine
