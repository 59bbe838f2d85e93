/*
 * Checks how CSkinParser expands skin text before it reaches the handlers: variables, element
 * definitions, repeated bodies and included files. The fixtures wrap a body in an R element, parse
 * it with the shared m_Parser and compare the recorded events and the log with literal text.
 * Variables keeps just the start tags of B, while Definitions and Repeats look at the full event
 * string, and Includes builds on Repeats to parse files from a temporary folder. Events and log
 * are cleared before each parse of these helpers, so a check on them concerns the latest parse and
 * must come before the next one.
 */
#include "SkinEngine/SkinParserTestSupport.h"
#include "Support/TemporaryFolder.h"

#include "Morvane/GUI/OSXUtils/OSXGUIUtilsFileSystem.h"
#include "Morvane/Serialization/CMemDataObject.h"

#include <string>
#include <vector>

using Morvane::AppEngine::CSkinParser;
using Morvane::Containers::IConstNamedAttributes;
using Morvane::Core::IMessageLog;
using namespace Morvane::Tests;

namespace
{

using Strings = std::vector<std::string>;

// The parser lives as long as the fixture, so handlers carry over between the Parse calls of one
// test while variables do not. A test that needs a value in a second parse has to set it again or
// define it in the body.
class Variables : public SkinParserTest
{
protected:
    // The events of the skin's B elements, each written <B v=...>.
    std::string Parse(const std::string& body, bool expected = true)
    {
        // Without this, a second Parse in the same test would also return the events and messages
        // of the first, and the exact comparisons of Errors() and Warnings() would fail.
        m_Events.clear();
        m_Log.Clear();
        Record({"B"});
        EXPECT_EQ(m_Parser.ParseString(("<R>" + body + "</R>").c_str()), expected) << body;
        std::string events;
        // Cuts each start tag out of the event string, up to and including its '>'. For "<B v=1>
        // </B> <B v=2> </B>" the result is "<B v=1> <B v=2>": an end tag has '/' after '<' and
        // does not match. The search is a plain prefix match, so a recorded element whose name
        // merely begins with B would be picked up too, and a value containing '>' would be cut
        // short.
        for (std::size_t at = m_Events.find("<B"); at != std::string::npos; at = m_Events.find("<B", at + 1))
        {
            events += (events.empty() ? "" : " ") + m_Events.substr(at, m_Events.find('>', at) - at + 1);
        }
        return events;
    }
};

TEST_F(Variables, SubstitutionIsOnePassAndLeavesUnknownNames)
{
    // The closing '$' of one name can also open the next. In "$a$x$b$" the middle part is
    // therefore read as $x$ and gives AXB, not AxB. In "$a$y$b$" y is unknown and stays as text,
    // while its two dollars have gone with $a$ and $b$, which gives AyB. A single '$' as in "a$b"
    // starts nothing, and the unknown $q$ keeps both of its dollars.
    const struct
    {
        const char* value;
        const char* expected;
    } cases[] = {
        {"$size$px", "<B v=10px>"},     {"$q$", "<B v=$q$>"},         {"a$b", "<B v=a$b>"},
        {"$a$x$b$", "<B v=AXB>"},       {"$a$y$b$", "<B v=AyB>"},      {"$self$", "<B v=$size$>"},
    };
    for (const auto& item : cases)
    {
        // Defined anew in each round because a caller's variables last for one parse.
        m_Parser.AddDefine("size", "10");
        m_Parser.AddDefine("a", "A");
        m_Parser.AddDefine("x", "X");
        m_Parser.AddDefine("b", "B");
        // An inserted value is not scanned again.
        m_Parser.AddDefine("self", "$size$");
        EXPECT_EQ(Parse(std::string("<B v='") + item.value + "'/>"), item.expected) << item.value;
    }
}

TEST_F(Variables, VariableElementStoresValuesAndFormulas)
{
    // Formula results are stored as text in the form that suits the number: 1/4 becomes "0.25",
    // while 8/2 is whole and becomes "4" without a decimal point.
    EXPECT_EQ(Parse("<VARIABLE id='q' formula='1/4'/><VARIABLE id='h' formula='8/2'/><VARIABLE id='t' value='x'/>"
                    "<B v='$q$ $h$ $t$'/>"),
              "<B v=0.25 4 x>");
    EXPECT_TRUE(Errors().empty());
    // A formula sees the variables through the substitution of its attribute.
    EXPECT_EQ(Parse("<VARIABLE id='w' value='3'/><VARIABLE id='d' formula='$w$*2'/><B v='$d$'/>"), "<B v=6>");
}

TEST_F(Variables, VariableElementFailures)
{
    // A bad formula makes the parse return false but does not end it: the B after it is still
    // dispatched, and $f$ stays as written because nothing was stored under f. The message begins
    // with the id of the variable, not with a line number.
    EXPECT_EQ(Parse("<VARIABLE id='f' formula='1/'/><B v='$f$'/>", false), "<B v=$f$>");
    EXPECT_EQ(Errors(), Strings{"f:'1/' is an invalid formula."});
    // A missing id and an empty one are the same error, and LOCAL_VARIABLE reports it under the
    // name VARIABLE as well.
    for (const char* element : {"<VARIABLE value='1'/>", "<VARIABLE id='' value='1'/>", "<LOCAL_VARIABLE/>"})
    {
        Parse(element, false);
        EXPECT_EQ(Errors(), Strings{"mandatory id for VARIABLE attribute empty or missing"}) << element;
    }
    // Neither value nor formula: the variable reads back as absent, even over an earlier value.
    EXPECT_EQ(Parse("<VARIABLE id='n'/><B v='$n$'/><VARIABLE id='m' value='1'/><VARIABLE id='m' override='true'/>"
                    "<B v='$m$'/>"),
              "<B v=$n$> <B v=$m$>");
}

TEST_F(Variables, ASecondDefinitionWinsWithAWarningUnlessOverridden)
{
    // The first B follows the second definition and sees 2, so the warning does not keep the old
    // value. The third definition replaces 2 by 3 silently because of override='true', which is
    // why the log holds one warning and not two.
    EXPECT_EQ(Parse("<VARIABLE id='v' value='1'/><VARIABLE id='v' value='2'/><B v='$v$'/>"
                    "<VARIABLE id='v' value='3' override='true'/><B v='$v$'/>"),
              "<B v=2> <B v=3>");
    EXPECT_EQ(Warnings(), Strings{"v variable already in use. New definition will overwrite previous one."});
}

TEST_F(Variables, LocalVariablesEndWithTheirOwner)
{
    // The owner is the element that encloses the declaration. l belongs to G and is unknown again
    // once G has ended. top belongs to R, so the end of the sibling G leaves it alone.
    EXPECT_EQ(Parse("<G><LOCAL_VARIABLE id='l' value='in'/><B v='$l$'/></G><B v='$l$'/>"
                    "<LOCAL_VARIABLE id='top' value='t'/><G/><B v='$top$'/>"),
              "<B v=in> <B v=$l$> <B v=t>");
    // At the top level of a template or repeat body they end with the replay.
    EXPECT_EQ(Parse("<TEMPLATE id='T'><LOCAL_VARIABLE id='t' value='1'/><B v='$t$'/></TEMPLATE><T/><B v='$t$'/>"
                    "<REPEAT count='1'><LOCAL_VARIABLE id='r' value='2'/><B v='$r$'/></REPEAT><B v='$r$'/>"),
              "<B v=1> <B v=$t$> <B v=2> <B v=$r$>");
    // A name already in use is overwritten for good.
    EXPECT_EQ(Parse("<VARIABLE id='g' value='old'/><G><LOCAL_VARIABLE id='g' value='new'/></G><B v='$g$'/>"),
              "<B v=new>");
    // The warning is the same as for a second VARIABLE. The end of G neither brings "old" back nor
    // removes the name: $g$ still reads "new" after it.
    EXPECT_EQ(Warnings(), Strings{"g variable already in use. New definition will overwrite previous one."});
}

TEST_F(Variables, SystemVariablesWinOverCallersButNotOverTheSkin)
{
    // Both calls hand out arrays that the caller releases with delete[]. The expected text copies
    // them first, so they can be released before the parse.
    char* programs = nullptr;
    char* documents = nullptr;
    Morvane::GUI::OSXGUIUtils::GetProgramFilesFolder(&programs);
    Morvane::GUI::OSXGUIUtils::GetUserDocumentsFolder(&documents);
    ASSERT_NE(programs, nullptr);
    ASSERT_NE(documents, nullptr);
    // The program folder appears three times, since the plain, the X86 and the X64 variable are
    // all expected to hold the same path here.
    const std::string expected = "<B v=Mac x86 " + std::string(programs) + " " + programs + " " + programs + " " +
                                 documents + ">";
    delete[] programs;
    delete[] documents;
    // Set before the parse and still read back as "Mac": the parser's own system values replace a
    // caller's define of the same name.
    m_Parser.AddDefine("_SYSTEM_TYPE_", "Other");
    EXPECT_EQ(Parse("<B v='$_SYSTEM_TYPE_$ $_PROCESSOR_ARCHITECTURE_$ $_PROGRAM_FILES_PATH_$ "
                    "$_PROGRAM_FILES_PATH_X86_$ $_PROGRAM_FILES_PATH_X64_$ $_USER_DOCUMENTS_PATH_$'/>"),
              expected);
    // In the expected text each program folder is followed by a space, so "/ " would turn up if
    // that path ended in a slash. Skins therefore have to write the separator themselves when they
    // append to it.
    EXPECT_EQ(expected.find("/ "), std::string::npos);
    // The element runs during the parse, after the system values are in place, so it replaces the
    // value for the rest of the skin. override='true' avoids the warning about a name in use.
    EXPECT_EQ(Parse("<VARIABLE id='_SYSTEM_TYPE_' value='Skin' override='true'/><B v='$_SYSTEM_TYPE_$'/>"),
              "<B v=Skin>");
}

TEST_F(Variables, RecordedBodiesExpandAtReplayAndParametersHideVariables)
{
    // The template is recorded while v is 1 but called when v is 2, and prints 2. The repeat runs
    // on the spot and prints 1. Expanding the body while recording would give 1 for both.
    EXPECT_EQ(Parse("<VARIABLE id='v' value='1'/><TEMPLATE id='T'><B v='$v$'/></TEMPLATE>"
                    "<REPEAT count='1'><B v='$v$'/></REPEAT>"
                    "<VARIABLE id='v' value='2' override='true'/><T/>"),
              "<B v=1> <B v=2>");
    // The call passes size='param' while a variable size holds "var". The parameter is used, so a
    // template's parameters are not disturbed by a skin variable of the same name.
    EXPECT_EQ(Parse("<VARIABLE id='size' value='var'/><TEMPLATE id='T'><B v='$size$'/></TEMPLATE><T size='param'/>"),
              "<B v=param>");
}

// ---- definitions ----

class Definitions : public Variables
{
protected:
    // Handlers are registered for the base element alone. Each event carries "@" and the name the
    // parser reports at that moment, which shows that a handler runs for its base type while
    // GetCurrentElementName() still gives the element as the skin wrote it.
    void SetUp() override
    {
        // The parser takes ownership of the handler objects, so they are passed with new and not
        // deleted here.
        m_Parser.RegisterBeginHandler("IMAGE_PARAM_KNOB", new CBeginFunction([this](const auto& attributes) {
            AddEvent(DescribeStart("KNOB", attributes) + "@" + m_Parser.GetCurrentElementName());
            return true;
        }));
        m_Parser.RegisterEndHandler("IMAGE_PARAM_KNOB", new CEndFunction([this] {
            AddEvent(std::string("</KNOB>@") + m_Parser.GetCurrentElementName());
            return true;
        }));
    }

    // The string returned by Parse holds start tags of B and would drop the KNOB events, so it is
    // ignored and the full event string is returned instead.
    std::string Knobs(const std::string& body, bool expected = true)
    {
        Parse(body, expected);
        return m_Events;
    }
};

// Attributes are merged from the element outwards, and the first value found for a name stays. In
// the second case BIG supplies c=own itself, its definition adds base_type=MY_KNOB and size=9, and
// the definition of MY_KNOB adds just image=d.png: its size=2, c=1 and base_type come too late.
TEST_F(Definitions, ADefinedElementReachesItsBaseWithItsDefaults)
{
    EXPECT_EQ(Knobs("<DEFINE><MY_KNOB base_type='IMAGE_PARAM_KNOB' image='d.png' size='2'/></DEFINE>"
                    "<MY_KNOB image='own.png'/>"),
              "<KNOB base_type=IMAGE_PARAM_KNOB image=own.png size=2>@MY_KNOB </KNOB>@MY_KNOB");
    // Defaults accumulate from the most specific definition outwards.
    EXPECT_EQ(Knobs("<DEFINE><MY_KNOB base_type='IMAGE_PARAM_KNOB' image='d.png' size='2' c='1'/>"
                    "<BIG base_type='MY_KNOB' size='9'/></DEFINE><BIG c='own'/>"),
              "<KNOB base_type=MY_KNOB c=own image=d.png size=9>@BIG </KNOB>@BIG");
    // Once undefined, MY_KNOB is an ordinary element without a handler. It is skipped with an
    // information message and the parse still succeeds.
    EXPECT_EQ(Knobs("<DEFINE><MY_KNOB base_type='IMAGE_PARAM_KNOB'/></DEFINE><UNDEFINE><MY_KNOB/></UNDEFINE>"
                    "<MY_KNOB/>"),
              "");
    // R has no handler either, so the wrapper itself is reported first, in document order.
    EXPECT_EQ(Messages(IMessageLog::kInformation),
              (Strings{"Skipping 'R': unknown tag", "Skipping 'MY_KNOB': unknown tag"}));
}

TEST_F(Definitions, DefinitionMessages)
{
    // Redefining a reserved element is an error that also makes the parse return false, unlike the
    // faulty definitions below.
    Knobs("<DEFINE><VARIABLE base_type='B'/></DEFINE>", false);
    EXPECT_EQ(Errors(), Strings{"VARIABLE: you cannot redefine reserved elements. Please choose another name for "
                                "your definition"});
    // N has no base_type and S names itself. Both are logged as errors and dropped, yet the parse
    // returns true. K is defined twice and reaches the knob handler, not B, so the later
    // definition counts.
    EXPECT_EQ(Knobs("<DEFINE><K base_type='B'/><K base_type='IMAGE_PARAM_KNOB'/><N/><S base_type='S'/></DEFINE>"
                    "<K/><S/>"),
              "<KNOB base_type=IMAGE_PARAM_KNOB>@K </KNOB>@K");
    EXPECT_EQ(Warnings(), Strings{"K: this element has already been defined. The new definition overrides the "
                                  "previous one."});
    EXPECT_EQ(Errors(), (Strings{"N: invalid definition, the mandatory 'base_type' attribute is not defined",
                                 "S: base_type cannot be the same as the defined element name."}));
}

TEST_F(Definitions, ACyclicChainFailsItsElementAndTheParseGoesOn)
{
    // A leads to C and C back to A, so following base types would not end by itself. The chain is
    // given up with one error, A reaches no handler and the result is false, but the B behind it
    // is still dispatched.
    EXPECT_EQ(Knobs("<DEFINE><A base_type='C'/><C base_type='A'/></DEFINE><A/><B v='after'/>", false),
              "<B v=after> </B>");
    const Strings errors = Errors();
    // Asserted, not expected, because the next line reads the first entry and must not run on an
    // empty list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(": definition chain too long (cyclic definition)"), std::string::npos);
}

TEST_F(Definitions, ResetRegistersExactlyTheEightBuiltIns)
{
    // Reset also drops the handlers from SetUp, which does not matter here: the check counts
    // errors, not events.
    m_Parser.Reset();
    const char* builtIns[] = {"INCLUDE",  "INCLUDE_ONCE", "DEFINE",         "UNDEFINE",
                              "TEMPLATE", "VARIABLE",     "LOCAL_VARIABLE", "REPEAT"};
    std::string children;
    // Each name yields one error if it is reserved. Eight errors in total mean that each of the
    // eight is reserved and that the two names in the last block are not.
    for (const char* name : builtIns)
    {
        // One block each: the end of a child named like the block's own element ends the block.
        children += std::string("<DEFINE><") + name + " base_type='X'/></DEFINE>";
    }
    // Names that are no built-in may be defined.
    children += "<DEFINE><IMAGE_PARAM_KNOB base_type='X'/><TEMPLATE_INNER_CONTENT base_type='X'/></DEFINE>";
    EXPECT_FALSE(m_Parser.ParseString(("<R>" + children + "</R>").c_str()));
    EXPECT_EQ(Errors().size(), 8u);
}

TEST_F(Definitions, PublicStateCarriesDefinitionsAndFlags15CarryAllGroups)
{
    Morvane::Serialization::CMemDataObject state;
    // The state is taken inside a handler because variables and templates last for one parse and
    // would be gone after it. SKIN must therefore stand behind everything the state is to carry.
    m_Parser.RegisterBeginHandler("SKIN", new CBeginFunction([this, &state](const auto&) {
        // 15 is 1 + 2 + 4 + 8, so all four groups are switched on. The definitions are the group
        // of flag 8, which is used alone further down.
        const std::unique_ptr<CSkinParser::CPublicState> publicState(m_Parser.CreatePublicState(15));
        EXPECT_TRUE(publicState->Serialize(state));
        return true;
    }));
    Parse("<DEFINE><MY_KNOB base_type='IMAGE_PARAM_KNOB' image='d.png'/><OTHER base_type='Z'/></DEFINE>"
          "<TEMPLATE id='T'><MY_KNOB size='$s$'/></TEMPLATE><VARIABLE id='s' value='3'/><SKIN/>");

    Morvane::CoreUtilities::CMemMessageLog log;
    CSkinParser second(&log);
    std::string seen;
    second.RegisterBeginHandler("IMAGE_PARAM_KNOB", new CBeginFunction([&](const IConstNamedAttributes& attributes) {
        seen += DescribeStart("KNOB", attributes);
        return true;
    }));
    second.RegisterBeginHandler("KEPT", new CBeginFunction([&](const IConstNamedAttributes& attributes) {
        seen += DescribeStart("KEPT", attributes);
        return true;
    }));
    // A definition the second parser has already keeps its entry.
    Morvane::Serialization::CMemDataObject mine;
    {
        // The third parser exists just to write a state in which OTHER leads to KEPT. It may be
        // gone before that state is read, since the data lies in mine.
        CSkinParser third(&log);
        third.RegisterBeginHandler("SKIN", new CBeginFunction([&](const auto&) {
            const std::unique_ptr<CSkinParser::CPublicState> publicState(third.CreatePublicState(8));
            EXPECT_TRUE(publicState->Serialize(mine));
            return true;
        }));
        ASSERT_TRUE(third.ParseString("<R><DEFINE><OTHER base_type='KEPT'/></DEFINE><SKIN/></R>"));
    }
    // The order matters: with mine read first, OTHER already leads to KEPT, and the entry from the
    // first parser, which leads to Z, is ignored. Read the other way round, OTHER would lead to Z,
    // which has no handler.
    ASSERT_TRUE(std::unique_ptr<CSkinParser::CPublicState>(second.CreatePublicState(8))->DeSerialize(mine));
    ASSERT_TRUE(std::unique_ptr<CSkinParser::CPublicState>(second.CreatePublicState(15))->DeSerialize(state));
    EXPECT_TRUE(second.ParseString("<S><T/><OTHER/></S>"));
    // T comes from the first parser. Its MY_KNOB gets size 3 from the variable s and image=d.png
    // from the definition, so this one event needs templates, variables and definitions together.
    EXPECT_EQ(seen, "<KNOB base_type=IMAGE_PARAM_KNOB image=d.png size=3><KEPT base_type=KEPT>");
}

// ---- repeats and includes ----

class Repeats : public SkinParserTest
{
protected:
    void SetUp() override { Record({"B"}); }

    // Unlike Variables::Parse this returns the whole event string with its end tags, so the
    // expected texts show where each replayed element closes.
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
    // Count and start are formulas: 2*2 runs from 10-9 give 1 to 4. Without a start the index
    // begins at 0, and a count that is missing, zero or negative replays nothing without failing.
    // An empty list entry counts, so "a;;c" makes three runs. When nested repeats share an index
    // name the outer value is seen: start 5 gives 5 5 6 6, and the inner 0 and 1 do not appear.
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
    // The list alone sets the number of runs: two entries give two, whatever count says.
    EXPECT_EQ(Parse("<REPEAT index_list='x;y' count='5'><B v='$index$'/></REPEAT>"), "<B v=x> </B> <B v=y> </B>");
    EXPECT_EQ(Warnings(), Strings{"REPEAT: index_list attribute overrides count attribute"});
}

TEST_F(Repeats, AnInvalidCountFailsAndReplaysNothing)
{
    // The repeat whose count cannot be read is skipped as a whole, while the parse goes on to the
    // next element and returns false at the end.
    EXPECT_EQ(Parse("<REPEAT count='many'><B/></REPEAT><B v='after'/>", false), "<B v=after> </B>");
    EXPECT_EQ(Errors(), Strings{"Line 1:'many' is an invalid formula."});
    // A failed start is 0.
    EXPECT_EQ(Parse("<REPEAT count='1' start='x'><B v='$index$'/></REPEAT>", false), "<B v=0> </B>");
}

TEST_F(Repeats, RepeatsInsideTemplatesSeeTheCallParameters)
{
    // The body passes through two replays: the template call supplies p and the repeat supplies
    // index, so "$p$$index$" becomes x0 and then x1.
    EXPECT_EQ(Parse("<TEMPLATE id='T'><REPEAT count='2'><B v='$p$$index$'/></REPEAT></TEMPLATE><T p='x'/>"),
              "<B v=x0> </B> <B v=x1> </B>");
}

// Takes the B handler from Repeats::SetUp. Each test has its own folder, so files of the same name
// do not meet.
class Includes : public Repeats
{
protected:
    // Hands the result back instead of checking it, because many of these files are meant to fail.
    // The path passed on is absolute.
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
    // $_DIR_$ ends in a slash, so "$_DIR_$part.xml" needs none of its own and names the file next
    // to main.xml. The first include fails without stopping the parse, and $_FILE_$ after it still
    // names main.xml, while inside the part it names the part.
    m_Folder.WriteFile("sub/part.xml", "<B f='$_FILE_$' d='$_DIR_$'/>");
    m_Folder.WriteFile("sub/main.xml", "<R><INCLUDE file='sub/part.xml'/><B f='$_FILE_$'/>"
                                       "<INCLUDE file='$_DIR_$part.xml'/></R>");
    EXPECT_FALSE(ParseFile("sub/main.xml"));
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
    // self.xml is read once although it includes itself: a file counts as read before its own
    // content is parsed, otherwise the nested include would open it again.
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
    // An INCLUDE without a file attribute takes the same road as a missing file, with an empty
    // path in front of the message. B comes after both failures and is still dispatched.
    m_Folder.WriteFile("main.xml", "<R><INCLUDE file='gone.xml'/><INCLUDE/><B/></R>");
    EXPECT_FALSE(ParseFile("main.xml"));
    EXPECT_EQ(m_Events, "<B> </B>");
    EXPECT_EQ(Errors(), (Strings{m_Folder / "gone.xml: file does not exist", ": file does not exist"}));
}

TEST_F(Includes, AnIncludedTopElementIsDispatchedLikeAnyElement)
{
    // With a root name set, the top element of an included file is treated as nested: R is refused
    // as reserved, while U merely lacks a handler and is skipped with an information message.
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
    // Three events come from four include elements. The repeat reads the file twice, and the two
    // calls of T read it once between them. The earlier plain INCLUDE does not count as the one
    // reading of INCLUDE_ONCE.
    m_Folder.WriteFile("part.xml", "<B v='$index$'/>");
    m_Folder.WriteFile("main.xml", "<R><REPEAT count='2'><INCLUDE file='part.xml'/></REPEAT>"
                                   "<TEMPLATE id='T'><INCLUDE_ONCE file='part.xml'/></TEMPLATE><T/><T/></R>");
    EXPECT_TRUE(ParseFile("main.xml"));
    // The included elements come from the file, not from the replayed body: the index does not reach them.
    EXPECT_EQ(m_Events, "<B v=$index$> </B> <B v=$index$> </B> <B v=$index$> </B>");
}

TEST_F(Includes, AFileIncludingItselfStopsWithOneError)
{
    // Each level opens another B and includes the file again until the nesting limit refuses. The
    // refusal is reported once, not once per open level.
    m_Folder.WriteFile("self.xml", "<B><INCLUDE file='self.xml'/></B>");
    m_Folder.WriteFile("main.xml", "<R><INCLUDE file='self.xml'/><B v='after'/></R>");
    EXPECT_FALSE(ParseFile("main.xml"));
    EXPECT_EQ(Errors(), Strings{m_Folder / "self.xml: includes nested too deeply (the file includes itself)"});
    // Searched for and not compared in full, because the number of nested B elements before it
    // depends on the limit.
    EXPECT_NE(m_Events.find("<B v=after> </B>"), std::string::npos);
}

} // namespace
