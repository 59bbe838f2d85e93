/*
 * Converts text in both directions by way of single code points: UTF-16 units are paired up and
 * encoded by AppendUTF8, UTF-8 bytes are read by DecodeUTF8 and split into units. The overload
 * with a capacity converts the whole text with the other one first and then cuts the result to
 * fit. Malformed input does not stop a conversion; it costs a replacement character and the loop
 * goes on.
 */
#include "Platform/VST3/UTF16.h"

#include <cstring>

namespace MvPlatform
{

namespace
{

constexpr char32_t kReplacement = 0xFFFD;

// Does not check c, so callers replace surrogates first. U+00E9 takes the second branch and
// becomes C3 A9.
void AppendUTF8(std::string& out, char32_t c)
{
    if (c < 0x80)
    {
        out += static_cast<char>(c);
    }
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point starting at text[at] (length bytes in all), moving at past it.
char32_t DecodeUTF8(const unsigned char* text, size_t length, size_t& at)
{
    // Needs at < length. Each call consumes at least this byte, which is what ends the caller's
    // loop.
    const unsigned char lead = text[at++];
    if (lead < 0x80)
    {
        return lead;
    }
    int extra = 0;
    char32_t c = 0;
    // The smallest code point that needs this many bytes. C0 80 decodes to 0, below 0x80, and is
    // refused as an overlong form.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0)
    {
        extra = 1;
        c = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        extra = 2;
        c = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        extra = 3;
        c = lead & 0x07;
        minimum = 0x10000;
    }
    else
    {
        return kReplacement;
    }
    for (int k = 0; k < extra; ++k)
    {
        // The byte that breaks the sequence is not consumed and starts the next code point: E2 41
        // gives U+FFFD, then "A".
        if (at >= length || (text[at] & 0xC0) != 0x80)
        {
            return kReplacement;
        }
        c = (c << 6) | (text[at++] & 0x3F);
    }
    // ED A0 80 decodes to 0xD800; letting it through would put a lone surrogate into the UTF-16
    // result.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    {
        return kReplacement;
    }
    return c;
}

} // namespace

std::string ConvertUTF16ToUTF8(const char16* text, size_t maxChars)
{
    std::string out;
    if (!text)
    {
        return out;
    }
    size_t length = 0;
    // The bound is tested first, so a full field without a zero is not read past its end.
    while (length < maxChars && text[length] != 0)
    {
        ++length;
    }
    for (size_t at = 0; at < length; ++at)
    {
        const char32_t unit = text[at];
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < length && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF)
        {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
            AppendUTF8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[at + 1] - 0xDC00));
            ++at;
        }
        else if (unit >= 0xD800 && unit <= 0xDFFF)
        {
            AppendUTF8(out, kReplacement);
        }
        else
        {
            AppendUTF8(out, unit);
        }
    }
    return out;
}

std::u16string ConvertUTF8ToUTF16(const char* text)
{
    std::u16string out;
    if (!text)
    {
        return out;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const size_t length = std::strlen(text);
    size_t at = 0;
    while (at < length)
    {
        const char32_t c = DecodeUTF8(bytes, length, at);
        if (c >= 0x10000)
        {
            // Taking 0x10000 off leaves 20 bits, ten for each unit: U+1F600 leaves 0xF600, so 0x3D
            // and 0x200, hence D83D DE00.
            out += static_cast<char16>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        else
        {
            out += static_cast<char16>(c);
        }
    }
    return out;
}

void ConvertUTF8ToUTF16(const char* text, char16* out, size_t capacity)
{
    if (!out || capacity == 0)
    {
        return;
    }
    const std::u16string converted = ConvertUTF8ToUTF16(text);
    // One unit is kept for the zero; capacity is at least 1 here, so the subtraction cannot wrap.
    size_t count = converted.size() < capacity - 1 ? converted.size() : capacity - 1;
    // A high surrogate whose partner would be cut off is dropped with it.
    if (count > 0 && count < converted.size() && converted[count - 1] >= 0xD800 && converted[count - 1] <= 0xDBFF)
    {
        --count;
    }
    std::memcpy(out, converted.data(), count * sizeof(char16));
    out[count] = 0;
}

} // namespace MvPlatform
