#pragma once

// Conversion between the UTF-16 texts of the VST 3 interfaces and UTF-8. Malformed input (a lone
// surrogate, a broken UTF-8 sequence) becomes U+FFFD; nothing reads past the given length or the
// first zero.

#include "Platform/VST3/VST3Records.h"

#include <string>

namespace MvPlatform
{

// At most maxChars units of text, up to its first zero; null gives "".
std::string ConvertUTF16ToUTF8(const char16* text, size_t maxChars = 128);
// Writes at most capacity − 1 units and a zero into out (a surrogate pair is never split); null
// text gives an empty string. Nothing is written when capacity is 0.
void ConvertUTF8ToUTF16(const char* text, char16* out, size_t capacity);
// The whole text; null gives an empty string.
std::u16string ConvertUTF8ToUTF16(const char* text);

} // namespace MvPlatform
