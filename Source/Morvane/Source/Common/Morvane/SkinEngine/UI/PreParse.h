#pragma once

#include "Morvane/SkinEngine/UI/BuilderSupport.h"

// The pre-parse pass: what each element marks as referenced, so that the model builds the objects
// the skin refers to and no others.

namespace Morvane::AppEngine
{

// What a collector reads: single-identifier attributes, then the drag-and-drop lists when asked.
enum class ECollect
{
    kIdsOnly,
    kIdsThenDragDrop,
    kRequiresThenDragDrop,
    kRequiresOnly,
    kMenuItem,
    kView3D,
    kSubSkin,
    kSubSkinWindow
};

// Marks the identifiers the attributes named by ids hold, then what the kind adds. False when a
// sub-skin the element names cannot be pre-parsed.
bool CollectElement(CSkinUIBuildContext& build, const Containers::IConstNamedAttributes& attributes,
                    std::initializer_list<const char*> ids, ECollect kind);
// The pre-parse step every element with drag and drop attributes shares: the drag source and drop
// target identifiers, the dropped-file strings and the model's "alive" parameter become referenced.
void CollectDragDrop(CSkinUIBuildContext& build, const Containers::IConstNamedAttributes& attributes);
// Pre-parses the sub-skin an element names (its file or inner text) and marks what it refers to.
bool CollectSubSkin(CSkinUIBuildContext& build, const Containers::IConstNamedAttributes& attributes);

} // namespace Morvane::AppEngine
