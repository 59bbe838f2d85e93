#pragma once

#include "../Nested/Helper.h"

// A sub-folder of Top is Top's, and Top does not reach Side.
#  include   "Side/Side.h"
