#pragma once

// Registration of font files with the process, whose families fonts can then name. Only the
// process scope is supported. Reset of the world unregisters every file. Any thread.

#include "Platform/CoreText/CTFont.h"

namespace MvPlatform
{

typedef uint32_t CTFontManagerScope;
enum : CTFontManagerScope
{
    kCTFontManagerScopeNone = 0,
    kCTFontManagerScopeProcess = 1,
};

// True when the file holds a font and was not registered yet. Errors are not made: *error, when
// given, is set to null.
MV_PLATFORM_API bool CTFontManagerRegisterFontsForURL(CFURLRef fontURL, CTFontManagerScope scope, CFErrorRef* error);
// True when the file was registered; the application fonts are rebuilt without it.
MV_PLATFORM_API bool CTFontManagerUnregisterFontsForURL(CFURLRef fontURL, CTFontManagerScope scope,
                                                        CFErrorRef* error);

} // namespace MvPlatform
