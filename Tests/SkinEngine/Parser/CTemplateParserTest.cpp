#include "SkinEngine/SkinParserTestSupport.h"
#include "Support/TestDataStreams.h"

#include "Morvane/Serialization/CMemDataObject.h"

#include <memory>

using Morvane::AppEngine::CSkinParser;
using Morvane::Containers::IConstNamedAttributes;
using namespace Morvane::Tests;

namespace
{

class Templates : public SkinParserTest
{
protected:
    void SetUp() override { Record({"G", "A", "B", "C", "TEMPLATE_INNER_CONTENT"}); }
};

TEST_F(Templates, ParametersTakeTheirDefaultsOrTheCallersValues)
{
    EXPECT_TRUE(m_Parser.ParseString("<R><TEMPLATE id='T' color='red'><A fill='$color$' w='$width$'/></TEMPLATE>"
                                     "<T/><T color='green' width='2'/></R>"));
    EXPECT_EQ(m_Events, "<A fill=red w=$width$> </A> <A fill=green w=2> </A>");
}

TEST_F(Templates, TheCallersChildrenGoToTheInnerContentPoint)
{
    struct Case
    {
        const char* body;
        const char* events;
        int warnings;
    };
    const Case cases[] = {
        {"<G><A/><TEMPLATE_INNER_CONTENT/><B/></G>", "<G> <A> </A> <C> </C> <B> </B> </G>", 0},
        {"<G><A/></G>", "<G> <A> </A> </G> <C> </C>", 0},
        {"<G><TEMPLATE_INNER_CONTENT/></G><TEMPLATE_INNER_CONTENT x='1'/>",
         "<G> <C> </C> </G> <TEMPLATE_INNER_CONTENT x=1> </TEMPLATE_INNER_CONTENT>", 1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.body);
        m_Events.clear();
        m_Log.Clear();
        const std::string text = std::string("<R><TEMPLATE id='T'>") + test.body + "</TEMPLATE><T><C/></T></R>";
        EXPECT_TRUE(m_Parser.ParseString(text.c_str()));
        EXPECT_EQ(m_Events, test.events);
        EXPECT_EQ(static_cast<int>(Warnings().size()), test.warnings);
    }
    EXPECT_EQ(Warnings(), std::vector<std::string>{"TEMPLATE_INNER_CONTENT: cannot be used multiple times within a TEMPLATE"});
}

TEST_F(Templates, DefinitionErrors)
{
    // A TEMPLATE inside a body defines its template at every replay.
    EXPECT_FALSE(m_Parser.ParseString("<R><TEMPLATE id='Outer'><A/><TEMPLATE id='Inner'><B/></TEMPLATE></TEMPLATE>"
                                      "<Outer/><Outer/><Inner/></R>"));
    EXPECT_EQ(m_Events, "<A> </A> <A> </A> <B> </B>");
    EXPECT_EQ(Errors(), std::vector<std::string>{"'Inner': template already defined."});

    m_Events.clear();
    m_Log.Clear();
    EXPECT_FALSE(m_Parser.ParseString("<R><TEMPLATE id='T'><A/></TEMPLATE><TEMPLATE id='T'><B/></TEMPLATE><T/></R>"));
    EXPECT_EQ(m_Events, "<A> </A>");

    m_Events.clear();
    m_Log.Clear();
    EXPECT_FALSE(m_Parser.ParseString("<R><TEMPLATE name='T'><A/></TEMPLATE><B/></R>"));
    EXPECT_EQ(m_Events, "<B> </B>");
    EXPECT_EQ(Errors(), std::vector<std::string>{"id attribute missing in template definition."});
}

TEST_F(Templates, ASelfCallingTemplateStopsAfter128Instances)
{
    int count = 0;
    m_Parser.RegisterBeginHandler("A", new CBeginFunction([&count](const auto&) {
        ++count;
        return true;
    }));
    EXPECT_FALSE(m_Parser.ParseString("<R><TEMPLATE id='T'><A/><T/></TEMPLATE><T/></R>"));
    EXPECT_EQ(count, 128);
    EXPECT_EQ(Warnings(),
              std::vector<std::string>{"Recursion detected: 'T has been recursively instantiated more than 128 times."});
}

TEST_F(Templates, ExpandTextSeesTheInnermostCallOnly)
{
    std::string expanded;
    m_Parser.RegisterBeginHandler("S", new CBeginFunction([this, &expanded](const auto&) {
        char* text = nullptr;
        m_Parser.ExpandText("$p$/$q$/$v$", &text);
        expanded += std::string(text) + " ";
        delete[] text;
        return true;
    }));
    m_Parser.AddDefine("p", "variable");
    m_Parser.AddDefine("q", "variable");
    m_Parser.AddDefine("v", "variable");
    EXPECT_TRUE(m_Parser.ParseString("<R><TEMPLATE id='Inner' p='inner'><S/></TEMPLATE>"
                                     "<TEMPLATE id='Outer' q='outer'><S/><Inner/></TEMPLATE>"
                                     "<Outer/><S/></R>"));
    EXPECT_EQ(expanded, "variable/outer/variable inner/variable/variable variable/variable/variable ");
}

TEST_F(Templates, TheStoredFormRoundTripsWithTheInnerContentPoint)
{
    Morvane::Serialization::CMemDataObject state;
    m_Parser.RegisterBeginHandler("SKIN", new CBeginFunction([this, &state](const auto&) {
        const std::unique_ptr<CSkinParser::CPublicState> publicState(m_Parser.CreatePublicState(4));
        return publicState->Serialize(state);
    }));
    ASSERT_TRUE(m_Parser.ParseString("<R><TEMPLATE id='T' c='red'><G k='$c$'><A/><TEMPLATE_INNER_CONTENT/><B/></G>"
                                     "</TEMPLATE><SKIN/></R>"));

    // itemsCount, item0 {name, value {name, attributes, childrenCount, child0 {...}}}
    std::string stored;
    using Morvane::Serialization::IReadDataStream;
    auto describeNode = [](const IReadDataStream& node, std::string& out) {
        char* name = nullptr;
        std::int32_t count = -1;
        const bool read = node.ReadString("name", name) && node.ReadInt("childrenCount", count);
        out += std::string(name != nullptr ? name : "?") + "/" + std::to_string(count);
        delete[] name;
        return read;
    };
    CFunctionDeSerializer group([&](const IReadDataStream& node) { return describeNode(node, stored); });
    CFunctionDeSerializer root([&](const IReadDataStream& node) {
        return describeNode(node, stored) && node.ReadObject("child0", group);
    });
    CFunctionDeSerializer item([&](const IReadDataStream& stream) {
        char* name = nullptr;
        const bool read = stream.ReadString("name", name);
        stored += std::string(name != nullptr ? name : "?") + ":";
        delete[] name;
        return read && stream.ReadObject("value", root);
    });
    CFunctionDeSerializer templates([&](const IReadDataStream& stream) {
        std::int32_t count = 0;
        const bool read = stream.ReadInt("itemsCount", count);
        stored += std::to_string(count) + " ";
        return read && stream.ReadObject("item0", item);
    });
    EXPECT_TRUE(state.ReadObject("templates", templates));
    EXPECT_EQ(stored, "1 T:T/1G/3");

    Morvane::CoreUtilities::CMemMessageLog log;
    CSkinParser second(&log);
    std::string events;
    for (const char* element : {"G", "A", "B", "C"})
    {
        const std::string elementName(element);
        second.RegisterBeginHandler(element, new CBeginFunction([&events, elementName](const IConstNamedAttributes& a) {
            events += DescribeStart(elementName.c_str(), a) + " ";
            return true;
        }));
    }
    const std::unique_ptr<CSkinParser::CPublicState> reader(second.CreatePublicState(4));
    ASSERT_TRUE(reader->DeSerialize(state));
    EXPECT_TRUE(second.ParseString("<R><T c='blue'><C/></T></R>"));
    EXPECT_EQ(events, "<G k=blue> <A> <C> <B> ");
}

} // namespace
