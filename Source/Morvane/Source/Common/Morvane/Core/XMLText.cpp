/*
 * Converts text to and from its XML-escaped form, byte by byte. XMLEscape walks the text twice
 * with EscapedLength, first to size the array and then to fill it, so what the second pass writes
 * must match the lengths the first one counted. XMLUnescape loops over DecodeXMLChar, which passes
 * each "&" on to DecodeXMLEntity. Both directions share the kEntities table.
 */
#include "Morvane/Core/XMLText.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace Morvane::Core
{

namespace
{

struct SEntity
{
    char m_Character;
    const char* m_Text;
};

const SEntity kEntities[] = {
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"},
};

// Length of "&#x0A;", the form of the bytes below 32.
constexpr std::size_t kControlReferenceLength = 6;

// Accepts both cases, so 'f' and 'F' give 15; -1 marks any other character and so ends a run of
// digits.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

int DecimalValue(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// The length of the hexadecimal character reference at text, ";" included, or 0 when there is none.
std::size_t HexReferenceLength(const char* text)
{
    if (std::strncmp(text, "&#x", 3) != 0)
    {
        return 0;
    }
    std::size_t length = 3;
    while (HexValue(text[length]) >= 0)
    {
        ++length;
    }
    // "&#x41;" stops at length 5 on the ";" and gives 6, while "&#x;" never gets past 3 and gives
    // 0.
    return length > 3 && text[length] == ';' ? length + 1 : 0;
}

const char* EntityFor(char c)
{
    for (const SEntity& entity : kEntities)
    {
        if (entity.m_Character == c)
        {
            return entity.m_Text;
        }
    }
    return nullptr;
}

// The characters that c becomes; a reference at text counts as a whole.
std::size_t EscapedLength(const char* text, std::size_t& consumed)
{
    consumed = 1;
    if (const std::size_t reference = HexReferenceLength(text))
    {
        consumed = reference;
        return reference;
    }
    if (const char* entity = EntityFor(*text))
    {
        return std::strlen(entity);
    }
    // Without the cast, bytes from 128 up would be negative where char is signed and would count
    // as control characters.
    return static_cast<unsigned char>(*text) < 32 ? kControlReferenceLength : 1;
}

} // namespace

char* XMLEscape(const char* text)
{
    if (text == nullptr || *text == '\0')
    {
        return nullptr;
    }
    // For "a<" followed by a line feed the pass adds 1 + 4 + 6 = 11, and the array gets 12 with
    // the terminator.
    std::size_t length = 0;
    for (const char* p = text; *p != '\0';)
    {
        std::size_t consumed = 0;
        length += EscapedLength(p, consumed);
        p += consumed;
    }

    char* result = new char[length + 1];
    char* out = result;
    for (const char* p = text; *p != '\0';)
    {
        std::size_t consumed = 0;
        const std::size_t escaped = EscapedLength(p, consumed);
        // Only a reference consumes more than one character. It must be tested before the
        // entities, or its "&" would be written as "&amp;".
        if (consumed > 1)
        {
            std::memcpy(out, p, consumed);
        }
        else if (const char* entity = EntityFor(*p))
        {
            std::memcpy(out, entity, escaped);
        }
        else if (escaped == kControlReferenceLength)
        {
            // snprintf also writes a terminator after the six characters; the extra array element
            // leaves room for it, and the next write replaces it.
            std::snprintf(out, kControlReferenceLength + 1, "&#x%02X;", static_cast<unsigned char>(*p));
        }
        else
        {
            *out = *p;
        }
        out += escaped;
        p += consumed;
    }
    *out = '\0';
    return result;
}

const char* DecodeXMLEntity(const char* position, char& out, int& decoded)
{
    decoded = 0;
    if (position[1] == '#')
    {
        // Only a lower-case "x" selects base 16; in "&#X41;" the "X" is read as a bad decimal
        // digit and the result is null.
        const bool hexadecimal = position[2] == 'x';
        const char* p = position + (hexadecimal ? 3 : 2);
        const int base = hexadecimal ? 16 : 10;
        // Only the value modulo 256 is kept, so the sum cannot overflow however many digits follow.
        unsigned value = 0;
        const char* digits = p;
        for (; *p != ';'; ++p)
        {
            const int digit = hexadecimal ? HexValue(*p) : DecimalValue(*p);
            // The terminating zero is no digit either, so an unclosed reference ends here before
            // the loop can run past the text.
            if (digit < 0)
            {
                return nullptr;
            }
            // "&#321;" runs through 3, 32 and 321, which is kept as 65, an 'A'.
            value = (value * static_cast<unsigned>(base) + static_cast<unsigned>(digit)) & 0xFFu;
        }
        if (p == digits)
        {
            return nullptr;
        }
        out = static_cast<char>(value);
        decoded = 1;
        return p + 1;
    }
    for (const SEntity& entity : kEntities)
    {
        const std::size_t length = std::strlen(entity.m_Text);
        if (std::strncmp(position, entity.m_Text, length) == 0)
        {
            out = entity.m_Character;
            decoded = 1;
            // The decoded character is not looked at again, so "&amp;lt;" becomes "&lt;" and not
            // "<".
            return position + length;
        }
    }
    out = '&';
    decoded = 1;
    return position + 1;
}

const char* DecodeXMLChar(const char* position, char& out, int& decoded)
{
    if (*position == '&')
    {
        return DecodeXMLEntity(position, out, decoded);
    }
    out = *position;
    decoded = 1;
    return position + 1;
}

char* XMLUnescape(const char* text)
{
    if (text == nullptr)
    {
        return nullptr;
    }
    // Decoding never lengthens a text.
    char* result = new char[std::strlen(text) + 1];
    char* out = result;
    for (const char* p = text; p != nullptr && *p != '\0';)
    {
        char c = '\0';
        int decoded = 0;
        p = DecodeXMLChar(p, c, decoded);
        if (decoded == 1)
        {
            *out++ = c;
        }
    }
    *out = '\0';
    // Nothing was decoded: the text was empty or began with a malformed numeric reference.
    if (out == result)
    {
        delete[] result;
        return nullptr;
    }
    return result;
}

} // namespace Morvane::Core
