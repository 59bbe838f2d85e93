#pragma once

#include "Base/Base.h"

// Middle/Shapes is the header-only layer Shapes inside the folder of Middle, whose sub-folders are not
// its own; Shapes does not reach Middle.
#include "Middle/Middle.h"
