#include "Morvane/Core/BaseEncoding.h"

#include <cstddef>
#include <cstring>

namespace Morvane::Core
{

namespace
{

constexpr char kBase16Digits[] = "0123456789ABCDEF";
constexpr char kBase32Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
constexpr char kBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kBase64NameDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._";
constexpr char kPadding = '=';

// Decoding tables are indexed by the unsigned byte, so that no character can read outside them,
// and mark every byte outside the alphabet.
constexpr unsigned char kInvalid = 0xFF;

struct SDecodeTable
{
    unsigned char m_Values[256];

    unsigned char operator[](char c) const { return m_Values[static_cast<unsigned char>(c)]; }
    bool IsDigit(char c) const { return (*this)[c] != kInvalid; }
};

constexpr SDecodeTable MakeDecodeTable(const char* alphabet, bool acceptLowerCase)
{
    SDecodeTable table{};
    for (unsigned char& value : table.m_Values)
    {
        value = kInvalid;
    }
    for (unsigned char i = 0; alphabet[i] != '\0'; ++i)
    {
        const char c = alphabet[i];
        table.m_Values[static_cast<unsigned char>(c)] = i;
        if (acceptLowerCase && c >= 'A' && c <= 'Z')
        {
            table.m_Values[static_cast<unsigned char>(c - 'A' + 'a')] = i;
        }
    }
    return table;
}

constexpr SDecodeTable kBase16Table = MakeDecodeTable(kBase16Digits, true);
constexpr SDecodeTable kBase32Table = MakeDecodeTable(kBase32Digits, true);
constexpr SDecodeTable kBase64Table = MakeDecodeTable(kBase64Digits, false);

// Characters that the data of the last Base32 block takes, by its number of bytes (1 to 5).
constexpr int kBase32CharsForBytes[] = {0, 2, 4, 5, 7, 8};

int Base32BytesForChars(int chars)
{
    for (int bytes = 0; bytes <= 5; ++bytes)
    {
        if (kBase32CharsForBytes[bytes] == chars)
        {
            return bytes;
        }
    }
    return -1;
}

unsigned EncodedBase64Length(unsigned byteCount)
{
    return (byteCount + 2) / 3 * 4;
}

char* EncodeBase64(const unsigned char* data, unsigned byteCount, const char* digits, bool pad)
{
    if (data == nullptr && byteCount != 0)
    {
        return nullptr;
    }
    char* text = new char[EncodedBase64Length(byteCount) + 1];
    char* out = text;
    for (unsigned i = 0; i < byteCount; i += 3)
    {
        const unsigned remaining = byteCount - i;
        const unsigned block = (static_cast<unsigned>(data[i]) << 16) |
                               (remaining > 1 ? static_cast<unsigned>(data[i + 1]) << 8 : 0u) |
                               (remaining > 2 ? static_cast<unsigned>(data[i + 2]) : 0u);
        *out++ = digits[(block >> 18) & 63];
        *out++ = digits[(block >> 12) & 63];
        if (remaining > 1)
        {
            *out++ = digits[(block >> 6) & 63];
        }
        else if (pad)
        {
            *out++ = kPadding;
        }
        if (remaining > 2)
        {
            *out++ = digits[block & 63];
        }
        else if (pad)
        {
            *out++ = kPadding;
        }
    }
    *out = '\0';
    return text;
}

// The number of bytes a standard Base64 text of a whole number of blocks decodes to, or -1 when it
// is malformed: a foreign character, or "=" other than closing the last block ("x=" is refused
// inside a block: "=" only stands as its last one or two characters).
int ValidateBase64(const char* text, std::size_t length)
{
    if (length == 0)
    {
        return 0;
    }
    const std::size_t last = length - 4;
    for (std::size_t i = 0; i < last; ++i)
    {
        if (!kBase64Table.IsDigit(text[i]))
        {
            return -1;
        }
    }
    const char* block = text + last;
    if (!kBase64Table.IsDigit(block[0]) || !kBase64Table.IsDigit(block[1]))
    {
        return -1;
    }
    int padding = 0;
    if (block[3] == kPadding)
    {
        padding = block[2] == kPadding ? 2 : 1;
    }
    for (int i = 2; i < 4 - padding; ++i)
    {
        if (!kBase64Table.IsDigit(block[i]))
        {
            return -1;
        }
    }
    return static_cast<int>(length / 4 * 3) - padding;
}

// Decodes a validated text of byteCount bytes.
void DecodeBase64(unsigned char* out, const char* text, int byteCount)
{
    for (int written = 0; written < byteCount; text += 4)
    {
        unsigned block = 0;
        for (int i = 0; i < 4; ++i)
        {
            const unsigned char value = kBase64Table[text[i]];
            block = (block << 6) | (value == kInvalid ? 0u : value);
        }
        for (int shift = 16; shift >= 0 && written < byteCount; shift -= 8)
        {
            out[written++] = static_cast<unsigned char>(block >> shift);
        }
    }
}

unsigned char* DecodeBase64ToNewArray(const char* text, int* size)
{
    if (size != nullptr)
    {
        *size = 0;
    }
    if (text == nullptr)
    {
        return nullptr;
    }
    const std::size_t length = std::strlen(text);
    const int byteCount = length % 4 == 0 ? ValidateBase64(text, length) : -1;
    if (byteCount < 0)
    {
        return nullptr;
    }
    unsigned char* bytes = new unsigned char[byteCount];
    DecodeBase64(bytes, text, byteCount);
    if (size != nullptr)
    {
        *size = byteCount;
    }
    return bytes;
}

} // namespace

int GetBase16EncodedSize(int byteCount)
{
    return 2 * byteCount;
}

int Base16Encode(char* out, const unsigned char* data, int byteCount)
{
    if (out == nullptr || data == nullptr || byteCount <= 0)
    {
        return 0;
    }
    for (int i = 0; i < byteCount; ++i)
    {
        *out++ = kBase16Digits[data[i] >> 4];
        *out++ = kBase16Digits[data[i] & 15];
    }
    return 2 * byteCount;
}

int GetBase16DecodedSize(int charCount)
{
    return charCount % 2 != 0 ? 0 : charCount / 2;
}

int Base16Decode(unsigned char* out, const char* text, int charCount)
{
    if (out == nullptr || text == nullptr || charCount <= 0 || charCount % 2 != 0)
    {
        return 0;
    }
    for (int i = 0; i < charCount; ++i)
    {
        if (!kBase16Table.IsDigit(text[i]))
        {
            return 0;
        }
    }
    for (int i = 0; i < charCount; i += 2)
    {
        *out++ = static_cast<unsigned char>((kBase16Table[text[i]] << 4) | kBase16Table[text[i + 1]]);
    }
    return charCount / 2;
}

int GetBase32EncodedSize(int byteCount)
{
    return 8 * ((byteCount + 4) / 5);
}

int Base32Encode(char* out, const unsigned char* data, int byteCount, bool stripPadding)
{
    if (out == nullptr || data == nullptr || byteCount <= 0)
    {
        return 0;
    }
    int written = 0;
    int dataChars = 0;
    for (int i = 0; i < byteCount; i += 5)
    {
        const int blockBytes = byteCount - i < 5 ? byteCount - i : 5;
        unsigned long long block = 0;
        for (int j = 0; j < 5; ++j)
        {
            block = (block << 8) | (j < blockBytes ? data[i + j] : 0u);
        }
        dataChars = kBase32CharsForBytes[blockBytes];
        for (int j = 0; j < 8; ++j)
        {
            out[written++] = j < dataChars ? kBase32Digits[(block >> (35 - 5 * j)) & 31] : kPadding;
        }
    }
    return stripPadding ? written - (8 - dataChars) : written;
}

int GetBase32DecodedSize(int charCount)
{
    return 5 * ((charCount + 7) / 8);
}

int Base32Decode(unsigned char* out, const char* text, int charCount)
{
    if (out == nullptr || text == nullptr || charCount <= 0)
    {
        return 0;
    }
    // A short last block counts as padded with "=", which may only close the last block and only
    // in the counts that whole bytes leave.
    const int paddedCount = GetBase32DecodedSize(charCount) / 5 * 8;
    int dataCount = 0;
    while (dataCount < charCount && text[dataCount] != kPadding)
    {
        if (!kBase32Table.IsDigit(text[dataCount]))
        {
            return 0;
        }
        ++dataCount;
    }
    for (int i = dataCount; i < charCount; ++i)
    {
        if (text[i] != kPadding)
        {
            return 0;
        }
    }
    const int lastBlockStart = paddedCount - 8;
    const int lastBlockBytes =
        dataCount < lastBlockStart ? -1 : Base32BytesForChars(dataCount - lastBlockStart);
    if (lastBlockBytes <= 0)
    {
        return 0;
    }
    for (int start = 0; start < paddedCount; start += 8)
    {
        unsigned long long block = 0;
        for (int j = start; j < start + 8; ++j)
        {
            block = (block << 5) | (j < dataCount ? kBase32Table[text[j]] : 0u);
        }
        for (int shift = 32; shift >= 0; shift -= 8)
        {
            *out++ = static_cast<unsigned char>(block >> shift);
        }
    }
    return lastBlockStart / 8 * 5 + lastBlockBytes;
}

char* Base64Encode(const unsigned char* data, unsigned byteCount)
{
    return EncodeBase64(data, byteCount, kBase64Digits, true);
}

char* Base64EncodeString(const char* data, unsigned byteCount)
{
    return EncodeBase64(reinterpret_cast<const unsigned char*>(data), byteCount, kBase64NameDigits, false);
}

int GetBase64DecodedSize(const char* text, unsigned charCount)
{
    if (text == nullptr || charCount == 0 || charCount % 4 != 0)
    {
        return 0;
    }
    int size = static_cast<int>(charCount / 4 * 3);
    if (text[charCount - 1] == kPadding)
    {
        size -= text[charCount - 2] == kPadding ? 2 : 1;
    }
    return size;
}

int Base64DecodeInto(unsigned char* out, const char* text)
{
    if (out == nullptr || text == nullptr)
    {
        return 0;
    }
    const std::size_t length = std::strlen(text);
    const int byteCount = length % 4 == 0 ? ValidateBase64(text, length) : -1;
    if (byteCount <= 0)
    {
        return 0;
    }
    DecodeBase64(out, text, byteCount);
    return byteCount;
}

unsigned char* Base64Decode(const char* text, int* size)
{
    return DecodeBase64ToNewArray(text, size);
}

unsigned char* Base64DecodeBuffer(const char* text, int* size)
{
    return DecodeBase64ToNewArray(text, size);
}

} // namespace Morvane::Core
