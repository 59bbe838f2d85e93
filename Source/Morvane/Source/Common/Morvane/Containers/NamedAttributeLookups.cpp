/*
 * Reads typed values from tables of named texts, replaces delimited names inside texts by their
 * values, and copies pairs between tables. The number readers fall back to the caller's default
 * when a name is absent or its text yields no number. Substitution walks the text twice with the
 * same walker, once to measure and once to build, so an oversized result is refused before it is
 * allocated. The budget variants carry a remaining length from call to call, and the whole-table
 * functions visit each pair through two iterators moved in step.
 */
#include "Morvane/Containers/NamedAttributeLookups.h"

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CFilePath.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Containers
{

namespace
{

// Pairs the i-th name with the i-th value, which relies on both iterators walking the table in the
// same order. The visitor may replace the value of an existing name, but must not add or remove
// names in the table being walked.
template <typename Visit>
void ForEachEntry(const IConstNamedAttributes& attributes, Visit visit)
{
    std::unique_ptr<IConstValueIterator<const char*>> names(attributes.NewNamesIterator());
    std::unique_ptr<IConstValueIterator<const char*>> values(attributes.NewValuesIterator());
    if (!names || !values)
        return;
    names->Start();
    values->Start();
    while (!names->IsEnd() && !values->IsEnd())
    {
        visit(names->GetCurrent(), values->GetCurrent());
        names->Next();
        values->Next();
    }
}

} // namespace

// An absent name equals nothing, not even a null text; a null text matches a stored empty value.
bool AttributeEquals(const IConstNamedAttributes& attributes, const char* name, const char* text)
{
    const char* value = attributes.GetValue(name);
    return value != nullptr && std::strcmp(value, text != nullptr ? text : "") == 0;
}

double GetDoubleAttribute(const IConstNamedAttributes& attributes, const char* name, double defaultValue)
{
    const char* value = attributes.GetValue(name);
    if (value == nullptr)
        return defaultValue;
    // Skins are shared between users: their numbers are read in the C locale whatever the host set.
    double result = 0.0;
    // The return value decides, not the parsed number, so a text that parses to 0 gives 0 and not
    // the default.
    return Core::CCharString::ParseDouble(value, &result) > 0 ? result : defaultValue;
}

float GetFloatAttribute(const IConstNamedAttributes& attributes, const char* name, float defaultValue)
{
    // A finite number beyond single precision becomes an infinity of its sign, as the processor's
    // conversion gives, without the undefined conversion.
    const double value = GetDoubleAttribute(attributes, name, defaultValue);
    // NaN fails this comparison and stays NaN through the cast.
    if (std::fabs(value) > std::numeric_limits<float>::max())
    {
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

int32_t GetIntAttribute(const IConstNamedAttributes& attributes, const char* name, int32_t defaultValue)
{
    const char* value = attributes.GetValue(name);
    if (value == nullptr)
        return defaultValue;
    // Text after the digits is ignored: "12px" gives 12, while "px" leaves end at the start and
    // gives the default.
    char* end = nullptr;
    long result = std::strtol(value, &end, 10);
    if (end == value)
        return defaultValue;
    // Where long has 64 bits, 3000000000 arrives intact and becomes 2147483647 here; where it has
    // 32 bits, strtol has already clamped it.
    if (result > INT32_MAX)
        return INT32_MAX;
    if (result < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(result);
}

// Null when the attribute is absent; otherwise a separate copy for the caller to release. A
// relative path is normalized again after the join, so that leading ".." parts can be taken
// against baseFolder.
char* GetPathAttribute(const IConstNamedAttributes& attributes, const char* name, const char* baseFolder)
{
    const char* value = attributes.GetValue(name);
    if (value == nullptr)
        return nullptr;
    Core::CFilePath path(value);
    path.Normalize();
    if (!path.IsAbsolute())
    {
        Core::CFilePath joined(baseFolder);
        joined.Append(path.GetString());
        joined.Normalize();
        return joined.CreateCopy();
    }
    return path.CreateCopy();
}

namespace
{

// kTooLong means that the text was left as it was, not that it was cut to fit.
enum class ESubstitution
{
    kUnchanged,
    kReplaced,
    kTooLong
};

// Walks the names of the text as the substitution reads them, handing each kept run of the source and
// each value to the sink in order; false when no name has a value.
template <typename Sink>
bool WalkDelimitedNames(const IConstNamedAttributes& values, const char* source, const char* end,
                        char delimiter, Sink sink)
{
    // The caller has already found a delimiter in the text; opening is used below without a null
    // check.
    const char* opening = std::strchr(source, delimiter);
    const char* copied = source;
    bool replaced = false;
    for (const char* closing = std::strchr(opening + 1, delimiter); closing != nullptr;
         closing = std::strchr(opening + 1, delimiter))
    {
        std::string name(opening + 1, closing);
        if (const char* value = values.GetValue(name.c_str()))
        {
            // When the opening delimiter also closed the previous replaced name, copied already
            // lies past it and no run is kept. With '%' as delimiter, a = 1 and b = 2, "x%a%b%"
            // gives "x12"; without b it gives "x1b%".
            if (copied < opening)
                sink(copied, static_cast<std::size_t>(opening - copied));
            // Only the answer to a value stops the walk. Kept runs together never exceed the
            // source, and the measuring sink remembers an excess until it is asked about a value
            // or the walk ends.
            if (!sink(value, std::strlen(value)))
                return replaced;
            copied = closing + 1;
            replaced = true;
        }
        // The closing delimiter may open the next name, even one that was just replaced.
        opening = closing;
    }
    if (replaced && copied < end)
        sink(copied, static_cast<std::size_t>(end - copied));
    return replaced;
}

// The result is measured before it is built, so that a text doubling itself through its own name never
// takes more memory than the limit allows.
ESubstitution SubstituteDelimitedNamesUpTo(const IConstNamedAttributes& values, Core::CCharString& text,
                                           char delimiter, std::size_t maximumLength)
{
    const char* source = text.GetString();
    if (delimiter == '\0' || std::strchr(source, delimiter) == nullptr)
        return ESubstitution::kUnchanged;
    const char* end = source + std::strlen(source);
    std::size_t length = 0;
    bool tooLong = false;
    const bool replaced = WalkDelimitedNames(values, source, end, delimiter,
                                             [&](const char*, std::size_t count)
                                             {
                                                 length += count;
                                                 tooLong = tooLong || length > maximumLength;
                                                 return !tooLong;
                                             });
    // Tested before replaced: when the very first value exceeds the limit, the walk stops with
    // replaced still false, which would otherwise pass for unchanged.
    if (tooLong)
        return ESubstitution::kTooLong;
    if (!replaced)
        return ESubstitution::kUnchanged;
    std::string result;
    result.reserve(length);
    WalkDelimitedNames(values, source, end, delimiter,
                       [&](const char* bytes, std::size_t count)
                       {
                           result.append(bytes, count);
                           return true;
                       });
    // Assigned only after the second walk, because source points into text until then.
    text = result.c_str();
    return ESubstitution::kReplaced;
}

} // namespace

// False covers both a text with nothing to replace and a result longer than kMaximumLength; the
// text is unchanged in either case.
bool SubstituteDelimitedNames(const IConstNamedAttributes& values, Core::CCharString& text, char delimiter)
{
    return SubstituteDelimitedNamesUpTo(values, text, delimiter, Core::CCharString::kMaximumLength) ==
           ESubstitution::kReplaced;
}

bool SubstituteDelimitedNamesInAttributes(const IConstNamedAttributes& values, INamedAttributes& target,
                                          char delimiter)
{
    bool changed = false;
    // Storing a changed value under an existing name keeps the running iterators valid.
    ForEachEntry(target,
                 [&](const char* name, const char* value)
                 {
                     Core::CCharString text(value);
                     if (SubstituteDelimitedNames(values, text, delimiter))
                     {
                         target.SetValue(name, text.GetString());
                         changed = true;
                     }
                 });
    return changed;
}

namespace
{

// Charges the length of the result, and only after a replacement: a budget of 10 and a result of 4
// leave 6. The limit never exceeds the budget, so the subtraction cannot wrap. A result that is
// too long uses up the budget, so that later non-empty results fail as well.
ESubstitution SubstituteWithinBudget(const IConstNamedAttributes& values, Core::CCharString& text,
                                     char delimiter, std::size_t& budget)
{
    const std::size_t limit = std::min(budget, static_cast<std::size_t>(Core::CCharString::kMaximumLength));
    const ESubstitution result = SubstituteDelimitedNamesUpTo(values, text, delimiter, limit);
    if (result == ESubstitution::kReplaced)
        budget -= static_cast<std::size_t>(text.GetLength());
    else if (result == ESubstitution::kTooLong)
        budget = 0;
    return result;
}

} // namespace

// An unchanged text succeeds and takes nothing from the budget, whatever its length.
bool SubstituteDelimitedNamesWithin(const IConstNamedAttributes& values, Core::CCharString& text,
                                    char delimiter, std::size_t& budget)
{
    return SubstituteWithinBudget(values, text, delimiter, budget) != ESubstitution::kTooLong;
}

// Here unchanged values count against the budget too. On false, the values replaced before the
// limit was reached stay replaced, so target may be partly substituted.
bool SubstituteDelimitedNamesInAttributesWithin(const IConstNamedAttributes& values, INamedAttributes& target,
                                                char delimiter, std::size_t& budget)
{
    bool within = true;
    // Storing a changed value under an existing name keeps the running iterators valid.
    ForEachEntry(target,
                 [&](const char* name, const char* value)
                 {
                     // The visitor cannot end the walk, so after a failure the remaining entries
                     // are passed over.
                     if (!within)
                         return;
                     // A value without a delimiter is taken as it is, without a copy.
                     const std::size_t length = std::strlen(value);
                     if (delimiter == '\0' || std::memchr(value, delimiter, length) == nullptr)
                     {
                         // A value as long as the remaining budget still fits. With a budget of
                         // 10, lengths 6 and 5 leave 4 and then fail, setting the budget to 0.
                         within = length <= budget;
                         budget = within ? budget - length : 0;
                         return;
                     }
                     Core::CCharString text(value);
                     const ESubstitution result = SubstituteWithinBudget(values, text, delimiter, budget);
                     if (result == ESubstitution::kReplaced)
                     {
                         target.SetValue(name, text.GetString());
                     }
                     else if (result == ESubstitution::kUnchanged)
                     {
                         // Delimiters were present but enclosed no known name;
                         // SubstituteWithinBudget charged nothing, so the length is taken off
                         // here.
                         within = length <= budget;
                         budget = within ? budget - length : 0;
                         return;
                     }
                     within = result != ESubstitution::kTooLong;
                 });
    return within;
}

// With the prefix "ui.", "ui.color" is stored as "color", replacing a value already there; "ui."
// itself is skipped, as its remaining name would be empty. With a prefix, source and target must
// be different tables, since adding names would invalidate the running iterators.
void CopyAttributesWithPrefix(const IConstNamedAttributes& source, INamedAttributes& target,
                              const char* prefix)
{
    size_t prefixLength = prefix != nullptr ? std::strlen(prefix) : 0;
    ForEachEntry(source,
                 [&](const char* name, const char* value)
                 {
                     if (prefixLength == 0)
                         target.SetValue(name, value);
                     else if (std::strncmp(name, prefix, prefixLength) == 0 && name[prefixLength] != '\0')
                         target.SetValue(name + prefixLength, value);
                 });
}

} // namespace Morvane::Containers
