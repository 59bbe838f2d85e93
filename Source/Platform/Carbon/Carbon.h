#pragma once

// The HIToolbox calls: shapes, windows and the process information.

#include "Platform/Carbon/HIShape.h"
#include "Platform/Carbon/MacWindows.h"
