#pragma once

// Stand-in of the AppKit calls the framework makes, without a display: the controls keep the state a
// program sets and reads, and tests drive them through the calls a user's input would make; the
// pasteboard lives in the process only, and the class cursors are named shared objects. One header
// per class; this one includes them all.

#include "Platform/AppKit/NSButton.h"
#include "Platform/AppKit/NSCursor.h"
#include "Platform/AppKit/NSPasteboard.h"
