#pragma once

#include "Morvane/Core/CCharString.h"

#include <cstdint>

// Number-to-text helpers and the name shortener that makes the short control names a host shows
// and the abbreviated labels of narrow text widgets. Byte-wise; letter classes are those of the C
// locale whatever locale the host process sets. Stateless and thread-safe.

namespace Morvane::Core
{

// The decimal text of value (a leading "-" for negatives, no grouping, no padding), assigned to out
// with the shrink flag.
void IntToString(const int& value, CCharString& out, bool shrink = true);
// The decimal text of an unsigned value (no grouping, no padding, whatever the process locale),
// assigned to out with the shrink flag: 4294967295 gives "4294967295".
void UnsignedToString(const unsigned int& value, CCharString& out, bool shrink = true);

// The last four characters of the decimal text of value, left-padded with "0", the last character
// in the lowest byte: 7 gives '0007' (0x30303037), 12345 '2345', -5 '00-5'.
std::uint32_t NumberToFourCharCode(int value);

// The name unchanged when it fits maxLength, else an abbreviation of at most maxLength characters:
// spaces go first, then (with removePunctuation) punctuation other than parentheses, then
// lower-case vowels, doubled letters and inner letters, each stage from the last word to the first
// and right to left, stopping as soon as the name fits; a final cut when that is not enough.
CCharString ShortenName(const CCharString& name, int maxLength, bool removePunctuation);

// Drops the spaces nearest to the end, one per character the name is longer than maxLength, and
// keeps the others: 'Hello big wide world' to 18 gives 'Hello bigwideworld'.
void RemoveSpaces(const CCharString& name, CCharString& out, int maxLength);

} // namespace Morvane::Core
