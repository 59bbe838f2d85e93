#include "Morvane/Core/StringHelpers.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>

using namespace Morvane::Core;

TEST(StringHelpersTest, IntToStringWritesPlainDecimalText)
{
    struct Case
    {
        int value;
        const char* text;
    };
    const Case cases[] = {{-42, "-42"}, {0, "0"}, {1234567, "1234567"}, {-2147483647 - 1, "-2147483648"}};
    CCharString out("previous text");
    for (const Case& c : cases)
    {
        IntToString(c.value, out);
        EXPECT_STREQ(out.GetString(), c.text);
    }
}

TEST(StringHelpersTest, UnsignedToStringWritesTheWholeUnsignedRange)
{
    struct Case
    {
        unsigned int value;
        const char* text;
    };
    // 'aufx' as a four-character code, and values past the signed range that a signed conversion
    // would turn negative.
    const Case cases[] = {{0u, "0"}, {1635083896u, "1635083896"}, {2147483648u, "2147483648"}, {4294967295u, "4294967295"}};
    CCharString out("previous text");
    for (const Case& c : cases)
    {
        UnsignedToString(c.value, out);
        EXPECT_STREQ(out.GetString(), c.text);
    }
}

namespace
{

// A global locale that groups thousands, as a host process may set one.
struct SGroupingPunctuation : std::numpunct<char>
{
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

TEST(StringHelpersTest, IntToStringIgnoresTheProcessLocale)
{
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new SGroupingPunctuation));
    CCharString out;
    CCharString unsignedOut;
    IntToString(1234567, out);
    UnsignedToString(4000000000u, unsignedOut);
    std::locale::global(previous);
    EXPECT_STREQ(out.GetString(), "1234567");
    EXPECT_STREQ(unsignedOut.GetString(), "4000000000");
}

TEST(StringHelpersTest, FourCharCodeTakesTheLastFourDecimalCharacters)
{
    EXPECT_EQ(NumberToFourCharCode(7), 0x30303037u);
    EXPECT_EQ(NumberToFourCharCode(12345), 0x32333435u); // '2345'
    EXPECT_EQ(NumberToFourCharCode(-5), 0x30302D35u);    // '00-5'
    EXPECT_EQ(NumberToFourCharCode(0), 0x30303030u);
}

TEST(StringHelpersTest, ShortenNameTable)
{
    struct Case
    {
        const char* name;
        int maxLength;
        bool removePunctuation;
        const char* shortened;
    };
    const Case cases[] = {
        {"Feedback", 4, true, "Fdbk"},
        {"Bypass", 4, true, "Bpss"},
        {"Shape", 4, true, "Shap"},
        {"Stereo effect proportion", 16, true, "Stereeffctprprtn"},
        {"Stereo effect proportion", 8, true, "Strefctp"},
        {"Master Volume (dB)", 12, true, "MastrVlm(dB)"},
        {"Low-Cut Freq.", 8, true, "LowCtFrq"},
        {"Low-Cut Freq.", 8, false, "Lw-CtFr."},
        {"Hello world", 10, true, "Helloworld"},
        {"Hello world", 11, true, "Hello world"},  // exactly maxLength, spaces kept
        {"Hello world", 31, false, "Hello world"}, // fits
        {"Mix", 3, true, "Mix"},
        // Upper-case letters and digits only go in the final cut.
        {"ABCDEFGH", 5, true, "ABCDE"},
        {"LFO 2 Rate", 6, true, "LFO2Rt"},
        {"ABC DEF", 4, true, "ABCD"},
        {"Name", 0, true, ""},
        // Punctuation is that of the C locale: bytes of 128 and above are letters of no class.
        {"Gain\xB7Level", 6, true, "Gn\xB7Lvl"},
    };
    for (const Case& c : cases)
    {
        const CCharString shortened = ShortenName(CCharString(c.name), c.maxLength, c.removePunctuation);
        EXPECT_STREQ(shortened.GetString(), c.shortened) << c.name << " to " << c.maxLength;
        EXPECT_LE(shortened.GetLength(), c.maxLength < 0 ? 0 : c.maxLength) << c.name;
    }
}

TEST(StringHelpersTest, RemoveSpacesDropsTheLastSpacesFirst)
{
    struct Case
    {
        const char* name;
        int maxLength;
        const char* result;
    };
    const Case cases[] = {
        {"Hello big wide world", 18, "Hello bigwideworld"},
        {"Hello big wide world", 20, "Hello big wide world"},
        {"a b c", 1, "abc"}, // more excess than spaces: every space goes, nothing else
    };
    for (const Case& c : cases)
    {
        CCharString out("stale");
        RemoveSpaces(CCharString(c.name), out, c.maxLength);
        EXPECT_STREQ(out.GetString(), c.result) << c.name;
    }
}
