#pragma once

// Fonts and font registration.

#include "Platform/CoreText/CTFont.h"
#include "Platform/CoreText/CTFontManager.h"
