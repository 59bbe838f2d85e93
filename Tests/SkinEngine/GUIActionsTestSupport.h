#pragma once

// The model side the built-in skin actions see in tests lives with the shared test doubles, since the
// plug-in hosting actions use it too.

#include "Support/TestAppModel.h"
