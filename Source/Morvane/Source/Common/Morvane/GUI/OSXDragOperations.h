#pragma once

// The translations between the framework's drag operations (1 copy, 2 move, 4 link) and AppKit's
// NSDragOperation masks, in both directions, as the native drag and drop needs them. The tables are
// not symmetric on purpose: a move is offered together with delete, so that a trash-like
// destination can take it, and a delete reported at the end counts as a move. Main thread.

#include "Platform/AppKit/NSDragging.h"

namespace Morvane::GUI::OSXDragOperations
{

// The mask a destination sees (draggingSourceOperationMask) as framework operations: generic means
// all three, delete adds move, private means nothing.
int FromDestinationMask(MvPlatform::NSDragOperation mask);
// A target's chosen operation as the answer to AppKit; a combination such as 3 is no single
// operation and answers none.
MvPlatform::NSDragOperation ToDestinationAnswer(int operation);
// The mask a source offers for its allowed operations; generic too when all three are allowed.
MvPlatform::NSDragOperation ToSourceMask(int allowed);
// The operation a finished session reports, as the source's final operation.
int FromSessionEnd(MvPlatform::NSDragOperation operation);

} // namespace Morvane::GUI::OSXDragOperations
