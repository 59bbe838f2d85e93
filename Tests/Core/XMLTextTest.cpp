#include "Morvane/Core/XMLText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Morvane::Core;

namespace
{

// The converted text, or "<null>" for a null result.
std::string Converted(char* (*convert)(const char*), const char* text)
{
    const std::unique_ptr<char[]> result(convert(text));
    return result ? std::string(result.get()) : std::string("<null>");
}

} // namespace

TEST(XMLTextTest, EscapeTable)
{
    struct Case
    {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"a<b", "a&lt;b"},
        {"\t", "&#x09;"},
        {"\n\r\x1F", "&#x0A;&#x0D;&#x1F;"},
        {"&<>\"'", "&amp;&lt;&gt;&quot;&apos;"},
        {"x&#x41;y", "x&#x41;y"},
        {"&#x0a;&#xFfF;", "&#x0a;&#xFfF;"},
        {"caf\xC3\xA9 \x7F", "caf\xC3\xA9 \x7F"},
        // Only a complete reference is copied as it stands; anything else starting with "&#x" is
        // escaped, so that what follows cannot slip into the XML unescaped.
        {"&#x<b>", "&amp;#x&lt;b&gt;"},
        {"&#x41", "&amp;#x41"},
        {"&#x;", "&amp;#x;"},
        {"&#65;", "&amp;#65;"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Converted(XMLEscape, c.text), c.escaped) << c.text;
    }
    EXPECT_EQ(Converted(XMLEscape, nullptr), "<null>");
    EXPECT_EQ(Converted(XMLEscape, ""), "<null>");
}

TEST(XMLTextTest, UnescapeTable)
{
    struct Case
    {
        const char* text;
        const char* unescaped;
    };
    const Case cases[] = {
        {"a&amp;b&#65;&#x42;", "a&bAB"},
        {"x & y", "x & y"},
        {"&lt;&gt;&quot;&apos;", "<>\"'"},
        {"&#x6a;&#X", "j"}, // "&#X" is decimal with a foreign character: the end
        {"&#321;", "A"},    // modulo 256
        {"&#99999999999999999999999999999999999999999;", "\xFF"},
        {"&unknown;", "&unknown;"},
        {"ab&#x4G;cd", "ab"}, // a foreign digit ends the conversion
        {"ab&#12", "ab"},     // so does a missing ";"
        {"ab&#x", "ab"},      // and a text that ends after "&#x"
        {"ab&#;", "ab"},      // and a reference without digits
        {"&#x;", "<null>"},   // nothing decoded before it
        {"", "<null>"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Converted(XMLUnescape, c.text), c.unescaped) << c.text;
    }
    EXPECT_EQ(Converted(XMLUnescape, nullptr), "<null>");
}

TEST(XMLTextTest, DecodeEntityReportsWhereTheReferenceEnds)
{
    const char text[] = "&#x41;rest";
    char out = '\0';
    int decoded = 0;
    EXPECT_EQ(DecodeXMLEntity(text, out, decoded), text + 6);
    EXPECT_EQ(out, 'A');
    EXPECT_EQ(decoded, 1);

    const char plain[] = "& b";
    EXPECT_EQ(DecodeXMLChar(plain, out, decoded), plain + 1);
    EXPECT_EQ(out, '&');
    EXPECT_EQ(DecodeXMLChar(plain + 1, out, decoded), plain + 2);
    EXPECT_EQ(out, ' ');

    EXPECT_EQ(DecodeXMLEntity("&#x4Z;", out, decoded), nullptr);
    EXPECT_EQ(decoded, 0);
}

TEST(XMLTextTest, EscapedControlAndSpecialCharactersRoundTrip)
{
    const char text[] = "<a href=\"x\">Tom & 'Jerry'\t\n</a>";
    const std::unique_ptr<char[]> escaped(XMLEscape(text));
    EXPECT_EQ(Converted(XMLUnescape, escaped.get()), text);
}
