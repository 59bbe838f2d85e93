#pragma once

#include "Base/Base.h"

// Top/Nested is the layer TopHelpers, not part of Top, and does not reach it.
#include "../Deep/Deep.h"
