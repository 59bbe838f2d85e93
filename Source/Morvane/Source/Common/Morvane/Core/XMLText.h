#pragma once

// Escaping of texts for XML attribute values and text, and the decoding of character and entity
// references. Byte-wise, without encoding awareness; stateless and thread-safe.

namespace Morvane::Core
{

// A new copy (delete[]) with "&", "<", ">", the double quote and the apostrophe written as entities
// and every byte from 0 to 31 as "&#x%02X;". An existing hexadecimal character reference ("&#x",
// hexadecimal digits, ";") is copied unchanged, so the result is not a round trip: peers write
// references themselves and rely on that. Null for a null or empty text.
char* XMLEscape(const char* text);

// Called at an "&": decodes "&#x" hex digits ";", "&#" decimal digits ";" (values modulo 256) or
// one of the five predefined entities into out, sets decoded to 1 and returns the position after
// the reference. Any other text after the "&" gives the "&" itself and the position after it. A
// malformed numeric reference (no digit, a character other than a digit of its base, no closing
// ";") returns null with decoded 0.
const char* DecodeXMLEntity(const char* position, char& out, int& decoded);

// A character other than "&" is copied to out and the position advances by one; at an "&" this is
// DecodeXMLEntity.
const char* DecodeXMLChar(const char* position, char& out, int& decoded);

// A new copy (delete[]) with every reference decoded; a malformed numeric reference ends the
// conversion with the text decoded so far. Null for a null text or an empty result.
char* XMLUnescape(const char* text);

} // namespace Morvane::Core
