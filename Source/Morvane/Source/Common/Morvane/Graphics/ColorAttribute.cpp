#include "Morvane/Graphics/ColorAttribute.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Morvane::Containers
{

namespace
{

// strtoul in base 16 with the results of a 32-bit unsigned long: an over-long digit run saturates
// at 0xFFFFFFFF, and a minus sign negates the value modulo 2^32.
uint32_t ParseHex32(const char* text)
{
    while (std::isspace(static_cast<unsigned char>(*text)))
    {
        ++text;
    }
    bool negative = false;
    if (*text == '+' || *text == '-')
    {
        negative = *text == '-';
        ++text;
        // strtoul accepts no second sign and no space after the sign.
        if (*text == '+' || *text == '-' || std::isspace(static_cast<unsigned char>(*text)))
        {
            return 0;
        }
    }
    unsigned long long magnitude = std::strtoull(text, nullptr, 16);
    if (magnitude > 0xFFFFFFFFull)
    {
        return 0xFFFFFFFFu;
    }
    uint32_t value = static_cast<uint32_t>(magnitude);
    return negative ? 0u - value : value;
}

} // namespace

Graphics::RGBColor GetColorAttribute(const IConstNamedAttributes& attributes, const char* name,
                                     Graphics::RGBColor defaultColor)
{
    const char* value = attributes.GetValue(name);
    if (value == nullptr)
    {
        return defaultColor;
    }
    const char* hash = std::strchr(value, '#');
    if (hash == nullptr)
    {
        return defaultColor;
    }
    uint32_t bits = ParseHex32(hash + 1);
    return Graphics::RGBColor{static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8),
                              static_cast<uint8_t>(bits)};
}

} // namespace Morvane::Containers
