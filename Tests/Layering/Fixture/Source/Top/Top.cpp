// Through Middle's DEPENDS, next to the file, and into the layer nested in Top's folder.
#include <Base/Base.h>
#include "Deep/Deep.h"
#include "Top/Nested/Helper.h"
