#include "Support/FontCacheLeakSuppressions.h"
