#include "Morvane/Containers/NamedAttributeLookups.h"

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CFilePath.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace Morvane::Containers
{

namespace
{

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
    return Core::CCharString::ParseDouble(value, &result) > 0 ? result : defaultValue;
}

float GetFloatAttribute(const IConstNamedAttributes& attributes, const char* name, float defaultValue)
{
    // A finite number beyond single precision becomes an infinity of its sign, as the processor's
    // conversion gives, without the undefined conversion.
    const double value = GetDoubleAttribute(attributes, name, defaultValue);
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
    char* end = nullptr;
    long result = std::strtol(value, &end, 10);
    if (end == value)
        return defaultValue;
    if (result > INT32_MAX)
        return INT32_MAX;
    if (result < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(result);
}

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

bool SubstituteDelimitedNames(const IConstNamedAttributes& values, Core::CCharString& text, char delimiter)
{
    const char* source = text.GetString();
    const char* opening = std::strchr(source, delimiter);
    if (opening == nullptr || delimiter == '\0')
        return false;

    std::string result;
    const char* copied = source;
    bool replaced = false;
    for (const char* closing = std::strchr(opening + 1, delimiter); closing != nullptr;
         closing = std::strchr(opening + 1, delimiter))
    {
        std::string name(opening + 1, closing);
        if (const char* value = values.GetValue(name.c_str()))
        {
            if (copied < opening)
                result.append(copied, opening);
            result.append(value);
            copied = closing + 1;
            replaced = true;
        }
        // The closing delimiter may open the next name.
        opening = closing;
    }
    if (!replaced)
        return false;
    result.append(copied);
    text = result.c_str();
    return true;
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
