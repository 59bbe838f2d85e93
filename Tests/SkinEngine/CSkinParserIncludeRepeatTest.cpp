/*
 * Checks how the skin parser replays REPEAT bodies and pulls in other files, by comparing the
 * recorded element events, as text, with an expected string. Repeat cases are parsed from memory
 * inside an R element, while include cases write small files to a temporary folder and parse from
 * there. Both routes clear the events and the log first, so a check sees the latest parse alone. A
 * failed parse still delivers the events of the elements after the failure, and several tests rely
 * on that.
 */
#include "SkinParserTestSupport.h"
#include "Support/TemporaryFolder.h"

#include <string>
#include <vector>

using Morvane::Core::IMessageLog;
using namespace Morvane::Tests;

namespace
{

using Strings = std::vector<std::string>;

class Repeats : public SkinParserTest
{
protected:
    void SetUp() override { Record({"B"}); }

    // The wrapper gives the body a single root, so a test may pass several sibling elements. The
    // result is checked here without stopping, so the events come back even when it is not the
    // expected one.
    std::string Parse(const std::string& body, bool expected = true)
    {
        m_Events.clear();
        m_Log.Clear();
        EXPECT_EQ(m_Parser.ParseString(("<R>" + body + "</R>").c_str()), expected) << body;
        return m_Events;
    }
};

TEST_F(Repeats, CountsAndListsReplayTheBody)
{
    // The index starts at 0 unless start is given, and both attributes take formulas: '2*2' and
    // '10-9' give four passes from 1 to 4. An empty list item still makes a pass, and an undefined
    // variable stays as written. When nested repeats share an index name, the outer value is put
    // in first, so the last case reads 5, 5, 6, 6 and not 0, 1, 0, 1.
    const struct
    {
        const char* repeat;
        const char* expected;
    } cases[] = {
        {"<REPEAT count='3' start='1'><B i='$index$'/></REPEAT>", "<B i=1> </B> <B i=2> </B> <B i=3> </B>"},
        {"<REPEAT count='2*2' start='10-9'><B i='$index$'/></REPEAT>",
         "<B i=1> </B> <B i=2> </B> <B i=3> </B> <B i=4> </B>"},
        {"<REPEAT count='0'><B/></REPEAT>", ""},
        {"<REPEAT><B/></REPEAT>", ""},
        {"<REPEAT count='-2'><B/></REPEAT>", ""},
        {"<REPEAT index_list='a;b;c' index_name='name'><B n='$name$' u='$undefined$'/></REPEAT>",
         "<B n=a u=$undefined$> </B> <B n=b u=$undefined$> </B> <B n=c u=$undefined$> </B>"},
        {"<REPEAT index_list='a;;c'><B n='[$index$]'/></REPEAT>", "<B n=[a]> </B> <B n=[]> </B> <B n=[c]> </B>"},
        {"<REPEAT count='2' index_name='i'><REPEAT count='2' index_name='j'><B v='$i$$j$'/></REPEAT></REPEAT>",
         "<B v=00> </B> <B v=01> </B> <B v=10> </B> <B v=11> </B>"},
        {"<REPEAT count='2' start='5'><REPEAT count='2'><B v='$index$'/></REPEAT></REPEAT>",
         "<B v=5> </B> <B v=5> </B> <B v=6> </B> <B v=6> </B>"},
    };
    for (const auto& item : cases)
    {
        EXPECT_EQ(Parse(item.repeat), item.expected) << item.repeat;
        EXPECT_TRUE(Warnings().empty()) << item.repeat;
    }
}

TEST_F(Repeats, AListOverridesTheCountWithOneWarning)
{
    // The list has two items, so there are two passes and not five.
    EXPECT_EQ(Parse("<REPEAT index_list='x;y' count='5'><B v='$index$'/></REPEAT>"), "<B v=x> </B> <B v=y> </B>");
    EXPECT_EQ(Warnings(), Strings{"REPEAT: index_list attribute overrides count attribute"});
}

TEST_F(Repeats, AnInvalidCountFailsAndReplaysNothing)
{
    EXPECT_EQ(Parse("<REPEAT count='many'><B/></REPEAT><B v='after'/>", false), "<B v=after> </B>");
    EXPECT_EQ(Errors(), Strings{"Line 1:'many' is an invalid formula."});
    // A failed start is 0.
    EXPECT_EQ(Parse("<REPEAT count='1' start='x'><B v='$index$'/></REPEAT>", false), "<B v=0> </B>");
}

TEST_F(Repeats, RepeatsInsideTemplatesSeeTheCallParameters)
{
    // One attribute mixes both sources: $p$ comes from the call of T and $index$ from the repeat
    // inside it.
    EXPECT_EQ(Parse("<TEMPLATE id='T'><REPEAT count='2'><B v='$p$$index$'/></REPEAT></TEMPLATE><T p='x'/>"),
              "<B v=x0> </B> <B v=x1> </B>");
}

class Includes : public Repeats
{
protected:
    // Returns the result instead of checking it, since many include tests expect a failure. The
    // path is relative to the temporary folder.
    bool ParseFile(const std::string& relative)
    {
        m_Events.clear();
        m_Log.Clear();
        return m_Parser.ParseFile((m_Folder / relative).c_str());
    }

    TemporaryFolder m_Folder;
};

TEST_F(Includes, IncludesResolveAgainstTheRootPathAndRestoreTheFileVariables)
{
    m_Folder.WriteFile("sub/part.xml", "<B f='$_FILE_$' d='$_DIR_$'/>");
    m_Folder.WriteFile("sub/main.xml", "<R><INCLUDE file='sub/part.xml'/><B f='$_FILE_$'/>"
                                       "<INCLUDE file='$_DIR_$part.xml'/></R>");
    EXPECT_FALSE(ParseFile("sub/main.xml"));
    // Events list attributes by name, so d comes before f although part.xml writes f first.
    // $_DIR_$ ends with a slash, which lets main.xml append the file name directly.
    const std::string part = m_Folder / "sub/part.xml";
    const std::string folder = m_Folder / "sub/";
    const std::string main = m_Folder / "sub/main.xml";
    // The root path is the main file's folder: "sub/part.xml" is read from sub/sub.
    EXPECT_EQ(m_Events, "<B f=" + main + "> </B> <B d=" + folder + " f=" + part + "> </B>");
    EXPECT_EQ(Errors(), Strings{folder + "sub/part.xml: file does not exist"});
}

TEST_F(Includes, IncludeOnceReadsAFileOnce)
{
    m_Folder.WriteFile("part.xml", "<B/>");
    m_Folder.WriteFile("once.xml", "<R><INCLUDE_ONCE file='part.xml'/><INCLUDE_ONCE file='part.xml'/></R>");
    m_Folder.WriteFile("twice.xml", "<R><INCLUDE file='part.xml'/><INCLUDE file='part.xml'/></R>");
    // The file includes itself from inside its own B. One event in the end means it counts as read
    // before its content has been dispatched.
    m_Folder.WriteFile("self.xml", "<B><INCLUDE_ONCE file='self.xml'/></B>");
    m_Folder.WriteFile("selfonce.xml", "<R><INCLUDE_ONCE file='self.xml'/></R>");
    EXPECT_TRUE(ParseFile("once.xml"));
    EXPECT_EQ(m_Events, "<B> </B>");
    EXPECT_TRUE(ParseFile("twice.xml"));
    EXPECT_EQ(m_Events, "<B> </B> <B> </B>");
    EXPECT_TRUE(ParseFile("selfonce.xml"));
    EXPECT_EQ(m_Events, "<B> </B>");
}

TEST_F(Includes, AMissingFileFailsTheParseWhichGoesOn)
{
    // An INCLUDE without a file attribute fails as an empty name, hence the message that starts
    // with a colon.
    m_Folder.WriteFile("main.xml", "<R><INCLUDE file='gone.xml'/><INCLUDE/><B/></R>");
    EXPECT_FALSE(ParseFile("main.xml"));
    EXPECT_EQ(m_Events, "<B> </B>");
    EXPECT_EQ(Errors(), (Strings{m_Folder / "gone.xml: file does not exist", ": file does not exist"}));
}

TEST_F(Includes, AnIncludedTopElementIsDispatchedLikeAnyElement)
{
    // Once R is the root name, an included R is an error, while an unknown U is merely skipped
    // with an information message.
    m_Parser.SetRootElementName("R");
    m_Folder.WriteFile("root.xml", "<R/>");
    m_Folder.WriteFile("unknown.xml", "<U/>");
    m_Folder.WriteFile("main.xml", "<R><INCLUDE file='root.xml'/><INCLUDE file='unknown.xml'/></R>");
    EXPECT_FALSE(ParseFile("main.xml"));
    EXPECT_EQ(Errors(), Strings{"Invalid file: 'R' is reserved for root element"});
    EXPECT_EQ(Messages(IMessageLog::kInformation),
              (Strings{"Skipping 'R': unknown tag", "Skipping 'U': unknown tag"}));
}

TEST_F(Includes, RecordedIncludesRunAtEachReplay)
{
    m_Folder.WriteFile("part.xml", "<B v='$index$'/>");
    // Two events come from the repeat and one from the first T. The plain INCLUDE does not count
    // as the one read of INCLUDE_ONCE, but the first T does, so the second adds nothing.
    m_Folder.WriteFile("main.xml", "<R><REPEAT count='2'><INCLUDE file='part.xml'/></REPEAT>"
                                   "<TEMPLATE id='T'><INCLUDE_ONCE file='part.xml'/></TEMPLATE><T/><T/></R>");
    EXPECT_TRUE(ParseFile("main.xml"));
    // The included elements come from the file, not from the replayed body: the index does not reach them.
    EXPECT_EQ(m_Events, "<B v=$index$> </B> <B v=$index$> </B> <B v=$index$> </B>");
}

TEST_F(Includes, AFileIncludingItselfStopsWithOneError)
{
    m_Folder.WriteFile("self.xml", "<B><INCLUDE file='self.xml'/></B>");
    m_Folder.WriteFile("main.xml", "<R><INCLUDE file='self.xml'/><B v='after'/></R>");
    EXPECT_FALSE(ParseFile("main.xml"));
    EXPECT_EQ(Errors(), Strings{m_Folder / "self.xml: includes nested too deeply (the file includes itself)"});
    // The number of B events before this one depends on the nesting limit, so the test searches
    // for the last element instead of comparing the whole text.
    EXPECT_NE(m_Events.find("<B v=after> </B>"), std::string::npos);
}

} // namespace
