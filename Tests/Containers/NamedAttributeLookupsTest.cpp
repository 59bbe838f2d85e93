#include "Morvane/Containers/NamedAttributeLookups.h"

#include "Morvane/Containers/CNamedAttributes.h"

#include "Support/ForeignLocale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

using namespace Morvane::Containers;
using Morvane::Core::CCharString;

namespace
{

CNamedAttributes With(const char* name, const char* value)
{
    CNamedAttributes attributes;
    attributes.SetValue(name, value);
    return attributes;
}

} // namespace

TEST(AttributeEquals, PresentEmptyValueDiffersFromAbsent)
{
    CNamedAttributes attributes;
    attributes.SetValue("set", nullptr);
    attributes.SetValue("text", "abc");
    EXPECT_TRUE(AttributeEquals(attributes, "set", ""));
    EXPECT_FALSE(AttributeEquals(attributes, "absent", ""));
    EXPECT_TRUE(AttributeEquals(attributes, "text", "abc"));
    EXPECT_FALSE(AttributeEquals(attributes, "text", "ABC"));
}

TEST(GetIntAttribute, ParsesLikeStrtolInBaseTenAndSaturates)
{
    struct Case
    {
        const char* text;
        int32_t expected;
    } const cases[] = {
        {"  -42abc", -42},           {"abc", 7}, {"12.7", 12}, {"0x10", 0}, {"99999999999", 2147483647},
        {"-99999999999", INT32_MIN}, {"", 7},    {"+5", 5},    {"- 5", 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, GetIntAttribute(With("v", c.text), "v", 7)) << "'" << c.text << "'";
    EXPECT_EQ(7, GetIntAttribute(CNamedAttributes(), "v", 7));
}

TEST(GetDoubleAttribute, ParsesTheLongestNumberPrefix)
{
    EXPECT_DOUBLE_EQ(1000.0, GetDoubleAttribute(With("v", "1e3"), "v", -1.0));
    EXPECT_DOUBLE_EQ(12.0, GetDoubleAttribute(With("v", "12px"), "v", -1.0));
    EXPECT_DOUBLE_EQ(-0.5, GetDoubleAttribute(With("v", "  -.5"), "v", -1.0));
    EXPECT_DOUBLE_EQ(-1.0, GetDoubleAttribute(With("v", "px"), "v", -1.0));
    EXPECT_DOUBLE_EQ(-1.0, GetDoubleAttribute(CNamedAttributes(), "v", -1.0));
    EXPECT_EQ(0.1f, GetFloatAttribute(With("v", "0.1"), "v", 2.0f));
    EXPECT_EQ(2.0f, GetFloatAttribute(With("v", "x"), "v", 2.0f));
}

TEST(GetDoubleAttribute, ReadsAPointUnderADecimalCommaLocale)
{
    Morvane::Tests::CForeignLocale foreign;
    if (!foreign.IsActive())
    {
        GTEST_SKIP() << Morvane::Tests::CForeignLocale::kMissing;
    }
    EXPECT_EQ(0.5, GetDoubleAttribute(With("v", "0.5"), "v", -1.0));
    EXPECT_EQ(0.25f, GetFloatAttribute(With("v", "0.25"), "v", 2.0f));
    EXPECT_EQ(-1.0, GetDoubleAttribute(With("v", ",5"), "v", -1.0));
}

TEST(GetPathAttribute, NormalisesAndJoinsRelativePathsToTheBase)
{
    auto path = [](const char* value, const char* base)
    {
        std::unique_ptr<char[]> result(GetPathAttribute(With("file", value), "file", base));
        return result ? std::string(result.get()) : std::string("<null>");
    };
    EXPECT_EQ("/a/b", path("/a/b", "/ignored"));
    EXPECT_EQ("/s/skin/x.png", path("img/../x.png", "/s/skin"));
    EXPECT_EQ("/s/skin/x.png", path("img\\..\\x.png", "/s/skin/"));
    EXPECT_EQ("/s/x.png", path("../x.png", "/s/skin"));
    EXPECT_EQ("x.png", path("./x.png", ""));
    EXPECT_EQ("/s", path("", "/s/"));
    std::unique_ptr<char[]> absent(GetPathAttribute(CNamedAttributes(), "file", "/s"));
    EXPECT_EQ(nullptr, absent);
}

TEST(SubstituteDelimitedNames, ReplacesKnownNamesBetweenDelimiters)
{
    CNamedAttributes defines;
    defines.SetValue("A", "x");
    CNamedAttributes both(defines);
    both.SetValue("B", "y");
    struct Case
    {
        const CNamedAttributes& values;
        const char* text;
        const char* expected;
        bool replaced;
    } const cases[] = {
        {both, "$A$/$B$", "x/y", true},
        {both, "$Q$", "$Q$", false},
        {defines, "$A$B$", "xB$", true},
        {both, "$A$B$", "xy", true},
        {both, "pre $A$ post", "pre x post", true},
        {both, "$A$$B$", "xy", true},
        {both, "only $ one", "only $ one", false},
        {both, "no delimiter", "no delimiter", false},
        {both, "$Q$ and $R$", "$Q$ and $R$", false},
        {both, "$$", "$$", false},
    };
    for (const Case& c : cases)
    {
        CCharString text(c.text);
        EXPECT_EQ(c.replaced, SubstituteDelimitedNames(c.values, text, '$')) << c.text;
        EXPECT_STREQ(c.expected, text.GetString()) << c.text;
    }
}

TEST(SubstituteDelimitedNames, EmptyNameCanBeDefinedByAnotherTable)
{
    // A table of another kind may hold an empty name; "$$" then names it.
    class EmptyNameTable : public CNamedAttributes
    {
    public:
        const char* GetValue(const char* name) const override
        {
            return name != nullptr && name[0] == '\0' ? "E" : CNamedAttributes::GetValue(name);
        }
    } values;
    CCharString text("a$$b");
    EXPECT_TRUE(SubstituteDelimitedNames(values, text, '$'));
    EXPECT_STREQ("aEb", text.GetString());
}

TEST(SubstituteDelimitedNamesInAttributes, RewritesOnlyChangedValues)
{
    CNamedAttributes defines;
    defines.SetValue("DIR", "/skins");
    CNamedAttributes target;
    target.SetValue("file", "$DIR$/a.png");
    target.SetValue("plain", "text");
    target.SetValue("unknown", "$NOPE$");
    const char* plainBefore = target.GetValue("plain");

    EXPECT_TRUE(SubstituteDelimitedNamesInAttributes(defines, target, '$'));
    EXPECT_STREQ("/skins/a.png", target.GetValue("file"));
    EXPECT_STREQ("$NOPE$", target.GetValue("unknown"));
    EXPECT_EQ(plainBefore, target.GetValue("plain"));
    EXPECT_FALSE(SubstituteDelimitedNamesInAttributes(defines, target, '$'));
}

TEST(CopyAttributesWithPrefix, CopiesMatchingNamesWithoutThePrefix)
{
    CNamedAttributes source;
    source.SetValue("plugin_name", "Phaser");
    source.SetValue("my_plugin_name", "skip");
    source.SetValue("plugin_", "skip too");
    source.SetValue("other", "o");

    CNamedAttributes target;
    CopyAttributesWithPrefix(source, target, "plugin_");
    EXPECT_EQ(1, target.GetCount());
    EXPECT_STREQ("Phaser", target.GetValue("name"));

    for (const char* everything : {static_cast<const char*>(nullptr), ""})
    {
        CNamedAttributes all;
        CopyAttributesWithPrefix(source, all, everything);
        EXPECT_EQ(4, all.GetCount());
        EXPECT_STREQ("skip", all.GetValue("my_plugin_name"));
    }
}
