#include "Morvane/SkinEngine/Parser/ReportSkinLoadingMessages.h"

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/CoreUtilities/CMemMessageLog.h"
#include "Morvane/SkinEngine/Parser/CSkinParserToXmlString.h"
#include "Platform/AppKit/AppKit.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MvPlatform;
using Morvane::AppEngine::CSkinParserToXmlString;
using Morvane::AppEngine::ReportSkinLoadingMessages;
using Morvane::CoreUtilities::CMemMessageLog;

namespace
{
using ReportSkinLoadingMessagesTest = Morvane::Tests::NativeWorldTest;

// The styles the message boxes use: 0 warning, 1 information, 2 error.
struct ReportCase
{
    const char* what;
    std::vector<int> types;
    bool warnings;
    bool information;
    const char* path;
    bool shown;
    int style;
    const char* title;
    const char* text;
};

TEST_F(ReportSkinLoadingMessagesTest, ShowsOneBoxForTheWorstKindAsked)
{
    const ReportCase cases[] = {
        {"errors hide warnings unless asked", {0, 1}, false, false, "/skins/default.xml", true, 2,
         "QSML Loading Error", "There were errors while loading default.xml:\n- error: m0"},
        {"errors with warnings, in log order", {1, 0, 2}, true, false, "/skins/default.xml", true, 2,
         "QSML Loading Error", "There were errors while loading default.xml:\n- warning: m0\n- error: m1"},
        {"errors with everything", {0, 2}, true, true, "/skins/default.xml", true, 2, "QSML Loading Error",
         "There were errors while loading default.xml:\n- error: m0\n- info: m1"},
        {"warnings asked", {2, 1}, true, false, "/a/b/", true, 0, "QSML Warning",
         "There were warnings while loading b:\n- warning: m1"},
        {"warnings not asked", {1}, false, false, "x.xml", false, 0, "", ""},
        {"information of an empty log", {}, false, true, nullptr, true, 1, "QSML Info",
         "Information logged while loading the skin:\n- Skin loading successful"},
        {"information after warnings not asked", {2, 1}, false, true, "", true, 1, "QSML Info",
         "Information logged while loading the skin:\n- m0\n- Skin loading successful"},
    };
    for (const ReportCase& c : cases)
    {
        World::Reset();
        CMemMessageLog log;
        for (std::size_t i = 0; i < c.types.size(); ++i)
        {
            log.AddMessage(c.types[i], ("m" + std::to_string(i)).c_str(), 0);
        }
        if (c.shown)
        {
            World::Expect::Alert().Choose(0);
        }
        ReportSkinLoadingMessages(&log, nullptr, c.warnings, c.information, c.path);
        const std::vector<World::ShownLoop> shown = World::Shown();
        ASSERT_EQ(shown.size(), c.shown ? 1u : 0u) << c.what;
        if (c.shown)
        {
            EXPECT_EQ(shown[0].loop.style, c.style) << c.what;
            EXPECT_EQ(shown[0].loop.title, c.title) << c.what;
            EXPECT_EQ(shown[0].loop.detail, c.text) << c.what;
        }
        const bool successLogged = c.style != 2 && !(c.style == 0 && c.shown);
        ASSERT_EQ(log.GetMessagesCount(), static_cast<int>(c.types.size()) + (successLogged ? 1 : 0)) << c.what;
        if (successLogged)
        {
            const auto& last = log.GetMessages()[log.GetMessagesCount() - 1];
            EXPECT_EQ(last.m_Type, 2);
            EXPECT_STREQ(last.m_Text.GetString(), "Skin loading successful");
        }
    }
}

TEST(CSkinParserToXmlStringTest, WritesUnhandledElementsAndExecutesThePreprocessor)
{
    CMemMessageLog log;
    CSkinParserToXmlString parser(&log);
    Morvane::Containers::CNamedAttributes variable;
    variable.SetValue("id", "size");
    variable.SetValue("value", "3");
    parser.StartElement("VARIABLE", variable);
    parser.EndElement("VARIABLE");
    EXPECT_STREQ(parser.GetVariables().GetValue("size"), "3");
    EXPECT_EQ(parser.GetText().GetLength(), 0) << "a preprocessor element is executed, not written";

    Morvane::Containers::CNamedAttributes attributes;
    attributes.SetValue("a", "1");
    attributes.SetValue("b", "x<y");
    EXPECT_TRUE(parser.StartElement("rect", attributes));
    EXPECT_TRUE(parser.EndElement("rect"));
    // The attributes come in the table's order, which need not be the order they were set in.
    const std::string text = parser.GetText().GetString();
    EXPECT_TRUE(text == "<rect a=\"1\" b=\"x&lt;y\">\n</rect>\n" || text == "<rect b=\"x&lt;y\" a=\"1\">\n</rect>\n")
        << text;
}
} // namespace
