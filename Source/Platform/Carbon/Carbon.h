#pragma once

// The HIToolbox calls: shapes.

#include "Platform/Carbon/HIShape.h"
