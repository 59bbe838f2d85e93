/*
 * Checks the services that CSkinParser offers to element handlers: reading numbers from
 * attributes, writing numbers as text, and finding files named by attributes and name suffixes.
 * Most tests call the parser directly with hand-made attributes, without a parse. The file tests
 * resolve against a temporary folder set as root path. Answers about the existence of a file are
 * kept by the parser, so files have to be written before the first question about them, or a new
 * parser has to be used.
 */
#include "SkinEngine/SkinParserTestSupport.h"
#include "Support/TemporaryFolder.h"

#include "Morvane/Containers/CNamedAttributes.h"

#include <cmath>
#include <limits>
#include <memory>

using Morvane::AppEngine::CSkinParser;
using Morvane::Containers::CNamedAttributes;
using namespace Morvane::Tests;

namespace
{

using AttributeServices = SkinParserTest;

TEST_F(AttributeServices, ReadIntAttribute)
{
    struct Case
    {
        const char* text;
        bool result;
        std::int32_t value;
    };
    // Fractions are cut towards zero, so -2.9 gives -2 and not -3. 100000*100000 is 10^10, beyond
    // 32 bits, and is held at 2147483647. An absent and an empty attribute both count as success
    // with the value 0.
    const Case cases[] = {{"12", true, 12}, {"3*4", true, 12}, {"2.9", true, 2}, {"-2.9", true, -2},
                          {"", true, 0},    {nullptr, true, 0}, {"100000*100000", true, 2147483647}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.text != nullptr ? test.text : "absent");
        CNamedAttributes attributes;
        if (test.text != nullptr)
            attributes.SetValue("n", test.text);
        // Starts at a value that no case expects, so the zeros below show that the call really
        // writes its result, even for an absent attribute.
        std::int32_t value = 99;
        EXPECT_EQ(m_Parser.ReadIntAttribute(attributes, "n", value), test.result);
        EXPECT_EQ(value, test.value);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(AttributeServices, InvalidFormulasAreReportedWithTheLine)
{
    m_Parser.RegisterBeginHandler("A", new CBeginFunction([this](const auto& attributes) {
        std::int32_t integer = 0;
        double number = 7.5;
        // Both results are stored first. Written as one || expression, a successful first read
        // would skip the second and its message.
        const bool first = m_Parser.ReadIntAttribute(attributes, "i", integer);
        const bool second = m_Parser.ReadDoubleAttribute(attributes, "d", number);
        EXPECT_EQ(number, 7.5);
        return first || second;
    }));
    EXPECT_FALSE(m_Parser.ParseString("<R>\n<A i='foo' d='bar('/></R>"));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Line 2:'foo' is an invalid formula.",
                                                  "Line 2:'bar(' is an invalid formula."}));
}

TEST_F(AttributeServices, ReadDoubleAttribute)
{
    CNamedAttributes attributes;
    attributes.SetValue("e", "1e3");
    attributes.SetValue("f", "2*0.25");
    attributes.SetValue("empty", "");
    // Absent and empty attributes succeed and leave this default as it is, whereas
    // ReadIntAttribute sets its value to 0 in the same cases.
    double value = 7.5;
    EXPECT_TRUE(m_Parser.ReadDoubleAttribute(attributes, "absent", value));
    EXPECT_TRUE(m_Parser.ReadDoubleAttribute(attributes, "empty", value));
    EXPECT_EQ(value, 7.5);
    EXPECT_TRUE(m_Parser.ReadDoubleAttribute(attributes, "e", value));
    EXPECT_EQ(value, 1000.0);
    EXPECT_TRUE(m_Parser.ReadDoubleAttribute(attributes, "f", value));
    EXPECT_EQ(value, 0.5);
}

TEST(NumberToText, IntegersAsIntegersAndEveryOtherValueInFull)
{
    struct Case
    {
        double value;
        const char* text;
    };
    // 0.1 is written with 20 decimals and so shows the nearest double, while 0.5 loses its
    // trailing zeros. Whole numbers keep their plain form beyond 32 bits too: 3e9 has neither
    // exponent nor decimal point.
    const Case cases[] = {
        {3.0, "3"},
        {-2.0, "-2"},
        {0.5, "0.5"},
        {0.1, "0.10000000000000000555"},
        {2147483647.0, "2147483647"},
        {-2147483648.0, "-2147483648"},
        {3e9, "3000000000"},
        {-3e9, "-3000000000"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const Case& test : cases)
    {
        Morvane::Core::CCharString text;
        CSkinParser::NumberToText(test.value, text);
        EXPECT_STREQ(text, test.text);
    }
}

TEST_F(AttributeServices, IsExistingFileKeepsItsFirstAnswer)
{
    TemporaryFolder folder;
    EXPECT_FALSE(m_Parser.IsExistingFile(nullptr));
    EXPECT_FALSE(m_Parser.IsExistingFile(""));
    EXPECT_FALSE(m_Parser.IsExistingFile(folder.Path().c_str()));
    const std::string path = folder / "late.png";
    // This question is the point of the test: the answer "no" is stored, and the file written next
    // does not change it for this parser.
    EXPECT_FALSE(m_Parser.IsExistingFile(path.c_str()));
    folder.WriteFile("late.png");
    EXPECT_FALSE(m_Parser.IsExistingFile(path.c_str()));
    // The stored answers belong to one parser, so a new one looks at the disk and finds the file.
    CSkinParser fresh(&m_Log);
    EXPECT_TRUE(fresh.IsExistingFile(path.c_str()));
    // Nor does a parse empty the cache.
    EXPECT_TRUE(m_Parser.ParseString("<A/>"));
    EXPECT_FALSE(m_Parser.IsExistingFile(path.c_str()));
}

class FileServices : public SkinParserTest
{
protected:
    void SetUp() override { m_Parser.SetRootPath(m_Folder.Path().c_str()); }

    // The path relative to the folder, or "null".
    std::string Relative(char* path) const
    {
        // The lookups hand over a new[] array that the caller must free. Owning it at once covers
        // each return below, and the text is copied before it goes.
        const std::unique_ptr<char[]> owned(path);
        if (path == nullptr)
            return "null";
        const std::string text(path);
        const std::string prefix = m_Folder.Path() + "/";
        // Searching backwards from position 0 tests for the prefix at the very start. A path
        // outside the folder, such as /abs/big.png, is returned whole.
        return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text;
    }

    TemporaryFolder m_Folder;
};

TEST_F(FileServices, GetFileAttribute)
{
    // The attribute named with the suffix is tried first and its value used unchanged: image_big
    // wins and "_x" is not added. Failing that, the last argument is put before the extension, so
    // img/b.png with "_small" gives img/b_small.png, and null there means no fallback. None of
    // these files exists, so the result is a resolved name and not a proof that it can be read.
    // Backslashes become slashes.
    CNamedAttributes attributes;
    attributes.SetValue("file", "fonts\\a.ttf");
    attributes.SetValue("image_big", "/abs/big.png");
    attributes.SetValue("image", "img/b.png");
    EXPECT_EQ(Relative(m_Parser.GetFileAttribute(attributes, "file", nullptr, nullptr)), "fonts/a.ttf");
    EXPECT_EQ(Relative(m_Parser.GetFileAttribute(attributes, "image", "_big", "_x")), "/abs/big.png");
    EXPECT_EQ(Relative(m_Parser.GetFileAttribute(attributes, "image", "_small", "_small")), "img/b_small.png");
    EXPECT_EQ(Relative(m_Parser.GetFileAttribute(attributes, "image", "_small", nullptr)), "null");
    EXPECT_EQ(Relative(m_Parser.GetFileAttribute(attributes, "none", nullptr, "_x")), "null");
    EXPECT_EQ(Relative(m_Parser.GetJoinedFileAttribute(attributes, {"image", "_big"})), "/abs/big.png");
    EXPECT_EQ(Relative(m_Parser.GetJoinedFileAttribute(attributes, {"image", "_hover"})), "null");
}

TEST_F(FileServices, FindStateFileFallsBackToThePlainImage)
{
    CNamedAttributes attributes;
    attributes.SetValue("image", "b.png");
    // Without any file, nothing is found.
    EXPECT_EQ(Relative(m_Parser.FindStateFile(attributes, {"image", "_hover"})), "null");

    // A new parser, because m_Parser has already been asked about b.png while it was missing and
    // keeps its first answer.
    CSkinParser parser(&m_Log);
    parser.SetRootPath(m_Folder.Path().c_str());
    m_Folder.WriteFile("b.png");
    EXPECT_EQ(Relative(parser.FindStateFile(attributes, {"image", "_hover"})), "b.png");
    // Uses a new base name for the same reason: b_hover.png has already been looked up without
    // success.
    m_Folder.WriteFile("c.png");
    m_Folder.WriteFile("c_hover.png");
    attributes.SetValue("image", "c.png");
    EXPECT_EQ(Relative(parser.FindStateFile(attributes, {"image", "_hover"})), "c_hover.png");
    // The state's own attribute wins even when its file is missing.
    attributes.SetValue("image_hover", "missing.png");
    EXPECT_EQ(Relative(parser.FindStateFile(attributes, {"image", "_hover"})), "missing.png");
}

TEST_F(FileServices, FindFileWithSuffixesAndCompanionFiles)
{
    // No a_on.png is written, so asking for image with "_on" must not settle for a.png. With "_on"
    // and "_mask" the name built is a_on_mask.png, which exists. image_hover names h.png, which
    // does not exist, and the result is null.
    m_Folder.WriteFile("a.png");
    m_Folder.WriteFile("a_on_mask.png");
    m_Folder.WriteFile("h_mask.png");
    CNamedAttributes attributes;
    attributes.SetValue("image", "a.png");
    attributes.SetValue("image_hover", "h.png");
    // The shorter attribute counts only with the rest of the parts inserted.
    EXPECT_EQ(Relative(m_Parser.FindFileWithSuffixes(attributes, {"image", "_on"})), "null");
    EXPECT_EQ(Relative(m_Parser.FindFileWithSuffixes(attributes, {"image"})), "a.png");
    EXPECT_EQ(Relative(m_Parser.FindFileWithSuffixes(attributes, {"image", "_hover"})), "null");
    EXPECT_EQ(Relative(m_Parser.FindFileWithSuffixes(attributes, {"image", "_on", "_mask"})), "a_on_mask.png");

    // image_hover's file with "_mask" inserted.
    EXPECT_EQ(Relative(m_Parser.FindCompanionFile(attributes, {"image", "_hover"}, {"_mask"})), "h_mask.png");
    // No image_on attribute exists, so both suffixes go into the name of the plain image: a.png
    // becomes a_on_mask.png. The same way "_off" leads to a_off_mask.png, which is not there.
    EXPECT_EQ(Relative(m_Parser.FindCompanionFile(attributes, {"image", "_on"}, {"_mask"})), "a_on_mask.png");
    EXPECT_EQ(Relative(m_Parser.FindCompanionFile(attributes, {"image", "_off"}, {"_mask"})), "null");
    attributes.SetValue("image_hover_mask", "given.png");
    // An attribute that spells out the full name beats the h_mask.png on disk, and its file need
    // not exist.
    EXPECT_EQ(Relative(m_Parser.FindCompanionFile(attributes, {"image", "_hover"}, {"_mask"})), "given.png");
    EXPECT_EQ(Relative(m_Parser.FindCompanionFile(attributes, {"image", "_on"}, {})), "null");
}

} // namespace
