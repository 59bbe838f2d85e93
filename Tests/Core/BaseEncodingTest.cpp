#include "Morvane/Core/BaseEncoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Morvane::Core;

namespace
{

struct SVector
{
    const char* data;
    const char* base16;
    const char* base32;
    const char* base64;
};

// RFC 4648, section 10.
const SVector kRfcVectors[] = {
    {"", "", "", ""},
    {"f", "66", "MY======", "Zg=="},
    {"fo", "666F", "MZXQ====", "Zm8="},
    {"foo", "666F6F", "MZXW6===", "Zm9v"},
    {"foob", "666F6F62", "MZXW6YQ=", "Zm9vYg=="},
    {"fooba", "666F6F6261", "MZXW6YTB", "Zm9vYmE="},
    {"foobar", "666F6F626172", "MZXW6YTBOI======", "Zm9vYmFy"},
};

const unsigned char* Bytes(const char* text)
{
    return reinterpret_cast<const unsigned char*>(text);
}

std::string Text(const unsigned char* bytes, int count)
{
    return std::string(reinterpret_cast<const char*>(bytes), count);
}

const unsigned char kUntouched = 0xAA;

} // namespace

TEST(BaseEncodingTest, Base16RoundTripsTheRfcVectors)
{
    for (const SVector& v : kRfcVectors)
    {
        const int n = static_cast<int>(std::strlen(v.data));
        std::vector<char> encoded(GetBase16EncodedSize(n) + 1, '\0');
        EXPECT_EQ(Base16Encode(encoded.data(), Bytes(v.data), n), static_cast<int>(std::strlen(v.base16)));
        EXPECT_STREQ(encoded.data(), v.base16);

        const int length = static_cast<int>(std::strlen(v.base16));
        std::vector<unsigned char> decoded(GetBase16DecodedSize(length) + 1);
        const int count = Base16Decode(decoded.data(), v.base16, length);
        EXPECT_EQ(Text(decoded.data(), count), v.data);
    }
}

TEST(BaseEncodingTest, Base16DecodesLowerCaseAndRejectsOddOrForeignTexts)
{
    unsigned char out[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
    EXPECT_EQ(Base16Decode(out, "fb0a", 4), 2);
    EXPECT_EQ(out[0], 0xFB);
    EXPECT_EQ(out[1], 0x0A);

    const char* bad[] = {"666", "6G", "6 ", "\xC3\xA9", "-1"};
    for (const char* text : bad)
    {
        unsigned char target[2] = {kUntouched, kUntouched};
        EXPECT_EQ(Base16Decode(target, text, static_cast<int>(std::strlen(text))), 0) << text;
        EXPECT_EQ(target[0], kUntouched) << text;
    }
    EXPECT_EQ(GetBase16DecodedSize(3), 0);
    EXPECT_EQ(Base16Decode(out, nullptr, 2), 0);
}

TEST(BaseEncodingTest, Base32RoundTripsTheRfcVectors)
{
    for (const SVector& v : kRfcVectors)
    {
        const int n = static_cast<int>(std::strlen(v.data));
        std::vector<char> encoded(GetBase32EncodedSize(n) + 1, '\0');
        EXPECT_EQ(Base32Encode(encoded.data(), Bytes(v.data), n, false),
                  static_cast<int>(std::strlen(v.base32)));
        EXPECT_STREQ(encoded.data(), v.base32);

        const int length = static_cast<int>(std::strlen(v.base32));
        std::vector<unsigned char> decoded(GetBase32DecodedSize(length) + 1);
        const int count = Base32Decode(decoded.data(), v.base32, length);
        EXPECT_EQ(Text(decoded.data(), count), v.data);
    }
}

TEST(BaseEncodingTest, Base32StripsPaddingFromTheCountOnly)
{
    char out[8];
    EXPECT_EQ(Base32Encode(out, Bytes("f"), 1, true), 2);
    EXPECT_EQ(std::string(out, 8), "MY======");
}

TEST(BaseEncodingTest, Base32DecodesUnpaddedAndLowerCaseTexts)
{
    unsigned char out[10];
    ASSERT_EQ(Base32Decode(out, "mzxw6", 5), 3);
    EXPECT_EQ(Text(out, 3), "foo");
    ASSERT_EQ(Base32Decode(out, "MZXW6YTBOI", 10), 6);
    EXPECT_EQ(Text(out, 6), "foobar");
}

TEST(BaseEncodingTest, Base32RejectsMalformedTexts)
{
    const char* bad[] = {
        "MY1=====",         // 1 is not a digit
        "MY======MZXW6===", // padding before the last block
        "MY=Y====",         // padding inside the data
        "MZX=====",         // three characters leave no whole byte
        "========",         // a block of padding only
        "MZ\xC3\xA9====",   // bytes of 128 and above
    };
    for (const char* text : bad)
    {
        unsigned char out[10];
        std::memset(out, kUntouched, sizeof out);
        EXPECT_EQ(Base32Decode(out, text, static_cast<int>(std::strlen(text))), 0) << text;
        EXPECT_EQ(out[0], kUntouched) << text;
    }
}

TEST(BaseEncodingTest, Base64RoundTripsTheRfcVectors)
{
    for (const SVector& v : kRfcVectors)
    {
        const unsigned n = static_cast<unsigned>(std::strlen(v.data));
        const std::unique_ptr<char[]> encoded(Base64Encode(Bytes(v.data), n));
        ASSERT_NE(encoded, nullptr);
        EXPECT_STREQ(encoded.get(), v.base64);

        int size = -1;
        const std::unique_ptr<unsigned char[]> decoded(Base64Decode(v.base64, &size));
        ASSERT_NE(decoded, nullptr) << v.base64;
        EXPECT_EQ(Text(decoded.get(), size), v.data);

        const std::unique_ptr<unsigned char[]> buffer(Base64DecodeBuffer(v.base64, &size));
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(Text(buffer.get(), size), v.data);

        const unsigned length = static_cast<unsigned>(std::strlen(v.base64));
        EXPECT_EQ(GetBase64DecodedSize(v.base64, length), static_cast<int>(n));
        std::vector<unsigned char> into(n + 1);
        EXPECT_EQ(Base64DecodeInto(into.data(), v.base64), static_cast<int>(n));
        EXPECT_EQ(Text(into.data(), static_cast<int>(n)), v.data);
    }
}

TEST(BaseEncodingTest, StandardAndNameSafeAlphabetsDiffer)
{
    const unsigned char bytes[] = {0xFB, 0xFF};
    const std::unique_ptr<char[]> standard(Base64Encode(bytes, 2));
    EXPECT_STREQ(standard.get(), "+/8=");

    const std::unique_ptr<char[]> name(Base64EncodeString(reinterpret_cast<const char*>(bytes), 2));
    EXPECT_STREQ(name.get(), "._8");
    const std::unique_ptr<char[]> one(Base64EncodeString("f", 1));
    EXPECT_STREQ(one.get(), "Zg");
    const std::unique_ptr<char[]> key(Base64EncodeString("content", 7));
    EXPECT_STREQ(key.get(), "Y29udGVudA");
}

TEST(BaseEncodingTest, DecodedSizeCountsThePaddingOfTheLastBlock)
{
    struct Case
    {
        const char* text;
        int size;
    };
    const Case cases[] = {{"Zg==", 1}, {"Zm8=", 2}, {"Zm9v", 3}, {"Zm9", 0}, {"", 0}, {"Zm9vYg==", 4}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(GetBase64DecodedSize(c.text, static_cast<unsigned>(std::strlen(c.text))), c.size) << c.text;
    }
    EXPECT_EQ(GetBase64DecodedSize(nullptr, 4), 0);
}

TEST(BaseEncodingTest, EmptyBase64TextGivesAnEmptyArray)
{
    int size = -1;
    const std::unique_ptr<unsigned char[]> decoded(Base64Decode("", &size));
    EXPECT_NE(decoded, nullptr);
    EXPECT_EQ(size, 0);
    unsigned char out[1] = {kUntouched};
    EXPECT_EQ(Base64DecodeInto(out, ""), 0);
}

TEST(BaseEncodingTest, Base64RejectsMalformedTexts)
{
    const char* bad[] = {
        "Zm9",      // not a whole block
        "Zm9vY",    // not a whole block
        "Zm9*",     // foreign character
        "._8=",     // the name-safe digits are not standard ones
        "Zg==Zm9v", // padding before the last block
        "Z===",     // three padding characters
        "Zm=v",     // padding followed by a digit
        "=m9v",     // padding at the start of a block
        "Zm9\xC3",  // bytes of 128 and above
        "Zm 9",     // white space
    };
    for (const char* text : bad)
    {
        int size = -1;
        EXPECT_EQ(Base64Decode(text, &size), nullptr) << text;
        EXPECT_EQ(size, 0) << text;
        EXPECT_EQ(Base64DecodeBuffer(text, nullptr), nullptr) << text;
        unsigned char out[8];
        std::memset(out, kUntouched, sizeof out);
        EXPECT_EQ(Base64DecodeInto(out, text), 0) << text;
        EXPECT_EQ(out[0], kUntouched) << text;
    }
    EXPECT_EQ(Base64Decode(nullptr, nullptr), nullptr);
}

TEST(BaseEncodingTest, AllByteValuesRoundTripThroughBase64)
{
    unsigned char bytes[256];
    for (int i = 0; i < 256; ++i)
    {
        bytes[i] = static_cast<unsigned char>(255 - i);
    }
    const std::unique_ptr<char[]> text(Base64Encode(bytes, 256));
    int size = 0;
    const std::unique_ptr<unsigned char[]> decoded(Base64Decode(text.get(), &size));
    ASSERT_EQ(size, 256);
    EXPECT_EQ(std::memcmp(decoded.get(), bytes, 256), 0);
}
