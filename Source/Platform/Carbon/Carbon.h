#pragma once

// The HIToolbox calls: shapes, windows, a minimal view tree, the process information and the main
// event loop.

#include "Platform/Carbon/CarbonEvents.h"
#include "Platform/Carbon/HIShape.h"
#include "Platform/Carbon/HIView.h"
#include "Platform/Carbon/MacWindows.h"
