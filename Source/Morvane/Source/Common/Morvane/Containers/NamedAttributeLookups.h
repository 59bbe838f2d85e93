#pragma once

// The typed lookups through which skin element handlers read attribute texts, and the
// substitution of delimited names (the skin parser's defines) into texts and attribute tables. The
// colour lookup, which answers a graphics value, is Graphics/ColorAttribute.h.

#include "Morvane/Containers/INamedAttributes.h"
#include "Morvane/Core/CCharString.h"

#include <cstddef>
#include <cstdint>

namespace Morvane::Containers
{

// True when the attribute is present and its text equals the given one byte for byte.
bool AttributeEquals(const IConstNamedAttributes& attributes, const char* name, const char* text);

// strtod of the text in the C locale (leading white space skipped, the longest valid prefix taken);
// the default when the attribute is absent or no character could be parsed.
double GetDoubleAttribute(const IConstNamedAttributes& attributes, const char* name, double defaultValue);
float GetFloatAttribute(const IConstNamedAttributes& attributes, const char* name, float defaultValue);

// strtol of the text in base 10, saturated to the 32-bit range; the default when the attribute is
// absent or no character could be parsed.
int32_t GetIntAttribute(const IConstNamedAttributes& attributes, const char* name, int32_t defaultValue);

// The attribute as a normalised path; a relative one is joined to the base folder and normalised
// again. Null when absent; otherwise an array-new text the caller deletes with delete[].
char* GetPathAttribute(const IConstNamedAttributes& attributes, const char* name, const char* baseFolder);

// Replaces every name enclosed in two delimiters that has a value in values by that value; each
// delimiter may also open the next name. True when at least one name was replaced; otherwise the
// text is left byte for byte unchanged.
bool SubstituteDelimitedNames(const IConstNamedAttributes& values, Core::CCharString& text, char delimiter);

// Runs SubstituteDelimitedNames over every value of the target and stores the changed ones back.
bool SubstituteDelimitedNamesInAttributes(const IConstNamedAttributes& values, INamedAttributes& target,
                                          char delimiter);

// The same substitutions within a budget of bytes, for texts that a shared file drives: every text a
// substitution produces takes its length from the budget, and one that would need more than the budget
// holds is never built, its text staying unchanged. The attribute form takes the length of every
// value from the budget, replaced or not. False once the budget ran out.
bool SubstituteDelimitedNamesWithin(const IConstNamedAttributes& values, Core::CCharString& text,
                                    char delimiter, std::size_t& budget);
bool SubstituteDelimitedNamesInAttributesWithin(const IConstNamedAttributes& values, INamedAttributes& target,
                                                char delimiter, std::size_t& budget);

// Copies every source entry whose name begins with the prefix under the rest of its name; a null
// or empty prefix copies every entry under its own name.
void CopyAttributesWithPrefix(const IConstNamedAttributes& source, INamedAttributes& target,
                              const char* prefix);

} // namespace Morvane::Containers
