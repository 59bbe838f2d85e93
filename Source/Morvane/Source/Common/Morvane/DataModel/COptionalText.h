#pragma once

#include "Morvane/Core/CCharString.h"

#include <memory>

namespace Morvane::DataModel
{

// A text that may be absent: an owned copy or null, as information objects keep a unit, a version or a
// copyright, where null and "" mean different things.
class COptionalText
{
public:
    explicit COptionalText(const char* text = nullptr) : m_Text(Copy(text)) {}
    COptionalText(const COptionalText& other) : m_Text(Copy(other.Get())) {}
    COptionalText& operator=(const COptionalText& other)
    {
        Set(other.Get());
        return *this;
    }

    const char* Get() const { return m_Text.get(); }
    // The copy is made before the old text is freed, so the argument may be this object's own text.
    void Set(const char* text) { m_Text = Copy(text); }

private:
    static std::unique_ptr<char[]> Copy(const char* text)
    {
        return text != nullptr ? std::unique_ptr<char[]>(Core::CCharString(text).CreateCopy()) : nullptr;
    }

    std::unique_ptr<char[]> m_Text;
};

} // namespace Morvane::DataModel
