#pragma once

#include "Base/Base.h"
// A platform stand-in and a generated header are no layer's files.
#include "FormulaParser.h"
#include "Platform/Kit/Kit.h"
// #include "Top/Top.h" in a comment is no include.

// Sideways, in the quote form, from a header.
#include "Side/Side.h"
