#pragma once

// Stand-in of the AppKit calls the framework makes, without a display: the application and its
// modal loops, responders, views, windows and screens, events, alerts, colours, the controls (which
// keep the state a program sets and reads, driven by tests through the calls a user's input would
// make), the pasteboard, which lives in the process only, the class cursors, named shared objects,
// and the protocol of Audio Unit view factories. One header per class family; this one includes
// them all, and CoreText's, whose NSFont is AppKit's font.

#include "Platform/AppKit/AUCocoaUIBase.h"
#include "Platform/AppKit/DisplayPass.h"
#include "Platform/AppKit/Input.h"
#include "Platform/AppKit/NSAlert.h"
#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSBitmapImageRep.h"
#include "Platform/AppKit/NSButton.h"
#include "Platform/AppKit/NSColor.h"
#include "Platform/AppKit/NSCursor.h"
#include "Platform/AppKit/NSDragging.h"
#include "Platform/AppKit/NSEvent.h"
#include "Platform/AppKit/NSGraphicsContext.h"
#include "Platform/AppKit/NSMenu.h"
#include "Platform/AppKit/NSPasteboard.h"
#include "Platform/AppKit/NSPopUpButton.h"
#include "Platform/AppKit/NSSavePanel.h"
#include "Platform/AppKit/NSScrollView.h"
#include "Platform/AppKit/NSTabView.h"
#include "Platform/AppKit/NSTextField.h"
#include "Platform/AppKit/NSToolTip.h"
#include "Platform/AppKit/NSTrackingArea.h"
#include "Platform/AppKit/NSView.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/AppKit/WindowPixels.h"
#include "Platform/CoreText/CoreText.h"
