#pragma once

#include "Morvane/DataModel/TICaptureObject.h"

#include <cstring>

namespace Morvane::DataModel::Objects
{
class IConstStringInfo;
}

namespace Morvane::AppEngine
{

// The owner behind a string's ".length" sub-id: the length in bytes of the string's current text, 0
// for a null text. The string is not owned and must outlive it; the skin model owns the holder.
class CStringLength
{
public:
    using String = DataModel::TIConstCaptureObject<const char*, DataModel::Objects::IConstStringInfo>;

    explicit CStringLength(const String* string) : m_String(string) {}

    int GetLength() const
    {
        const char* text = m_String != nullptr ? m_String->GetValue() : nullptr;
        return text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
    }

private:
    const String* m_String;
};

} // namespace Morvane::AppEngine
