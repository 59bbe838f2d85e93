#pragma once

// What the skin model factory and the UI element handlers share when they read an element: attribute
// texts that may be null, lists of identifiers, sizes rounded into int, and the wrapper that exposes
// a widget's property as a model value.

#include "Morvane/Core/CCharString.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/IParamInfo.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace Morvane::AppEngine::detail
{

// True for a null or empty text.
inline bool IsEmpty(const char* text)
{
    return text == nullptr || *text == '\0';
}

// True when the text is there and equals the expected one.
inline bool Equals(const char* text, const char* expected)
{
    return text != nullptr && std::strcmp(text, expected) == 0;
}

// The two texts one after the other; a null text counts as empty.
inline Core::CCharString Join(const char* first, const char* second)
{
    Core::CCharString text(first != nullptr ? first : "");
    text.Append(second != nullptr ? second : "");
    return text;
}

// The identifiers of a list separated by ';', empty ones included; a null list is one empty identifier.
inline std::vector<std::string> SplitIds(const char* text)
{
    std::vector<std::string> pieces;
    const std::string list(text != nullptr ? text : "");
    std::size_t start = 0;
    while (true)
    {
        const std::size_t separator = list.find(';', start);
        pieces.push_back(list.substr(start, separator == std::string::npos ? std::string::npos : separator - start));
        if (separator == std::string::npos)
        {
            return pieces;
        }
        start = separator + 1;
    }
}

// The nearest int, halves away from zero; values beyond int's range give its nearest end.
inline int RoundHalfAway(double value)
{
    const long long rounded = std::llround(std::clamp(value, double(INT_MIN), double(INT_MAX)));
    return static_cast<int>(std::clamp<long long>(rounded, INT_MIN, INT_MAX));
}

// A base-10 integer at the start of the text, held within int's range; none when the text is absent or
// does not begin with one.
inline std::optional<int> ReadInteger(const char* text)
{
    if (IsEmpty(text))
    {
        return std::nullopt;
    }
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text)
    {
        return std::nullopt;
    }
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

// ReadInteger, or the fallback.
inline int ReadIntegerOr(const char* text, int fallback)
{
    return ReadInteger(text).value_or(fallback);
}

// A widget's or cell's property of type T as a parameter-like model value, set through TSet.
template <class Owner, class T, class TSet = T>
using TWrapper = DataModel::TCaptureValueWrapper<Owner, DataModel::Objects::IConstParamInfo,
                                                 DataModel::Objects::CParamInfo, T, TSet>;

} // namespace Morvane::AppEngine::detail
