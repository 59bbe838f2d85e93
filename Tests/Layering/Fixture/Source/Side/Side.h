#pragma once

#include "Base/Base.h"
// Side reaches the layer Shapes without reaching Middle, whose folder holds it.
#include "Middle/Shapes/Shape.h"
