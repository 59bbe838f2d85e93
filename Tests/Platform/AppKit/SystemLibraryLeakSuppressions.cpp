#include "Support/SystemLibraryLeakSuppressions.h"
