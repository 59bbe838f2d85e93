#include "Base/Base.h"

// Upward, in the angle form, from a source file.
#include <Middle/Middle.h>
