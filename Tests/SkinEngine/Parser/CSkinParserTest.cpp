/*
 * Checks the frame of a CSkinParser run: who owns the handlers, which root element is accepted,
 * how failures are reported, and what a parse leaves behind for the next. Handlers registered on
 * m_Parser write into m_Events, and messages go to m_Log, which several tests clear between
 * parses. Other tests record an element's content for a later replay, or carry a public state from
 * one parser to another by writing it in a handler and reading it before the second parse. The
 * remaining ones guard the surroundings: the thread locale, external entities, entity expansion
 * and files that are not regular.
 */
#include "SkinEngine/SkinParserTestSupport.h"
#include "Support/FifoFile.h"
#include "Support/TemporaryFolder.h"

#include "Morvane/Serialization/CIncrementalMemDataObject.h"
#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/SkinEngine/Parser/CXMLNamedAttributes.h"

#include <clocale>
#include <cstring>
#include <locale.h>
#include <stdexcept>

using Morvane::AppEngine::CSkinParser;
using Morvane::Containers::IConstNamedAttributes;
using Morvane::Core::IMessageLog;
using namespace Morvane::Tests;

namespace
{

using Handlers = SkinParserTest;

TEST_F(Handlers, ASecondRegistrationReplacesAndDeletesTheFirst)
{
    // The handler sets this flag when it is destroyed. It is checked before the parse, so the
    // first handler has to go at registration and not later.
    bool firstDestroyed = false;
    EXPECT_TRUE(m_Parser.RegisterBeginHandler("A", new CBeginFunction([this](const auto&) {
        AddEvent("first");
        return true;
    }, &firstDestroyed)));
    EXPECT_TRUE(m_Parser.RegisterBeginHandler("A", new CBeginFunction([this](const auto&) {
        AddEvent("second");
        return true;
    })));
    EXPECT_TRUE(firstDestroyed);
    EXPECT_TRUE(m_Parser.ParseString("<A/>"));
    EXPECT_EQ(m_Events, "second");

    bool destroyed = false;
    // Registration without a name fails but still deletes the handler. The caller gives it away in
    // either case and must not delete it after a false result.
    EXPECT_FALSE(m_Parser.RegisterBeginHandler(nullptr, new CBeginFunction([](const auto&) { return true; },
                                                                           &destroyed)));
    EXPECT_TRUE(destroyed);
}

TEST_F(Handlers, ResetDeletesTheHandlersButKeepsBuiltInsAndVariables)
{
    bool destroyed = false;
    // Returns false on purpose: if it survived the reset, the A in the skin below would make the
    // parse fail.
    m_Parser.RegisterBeginHandler("A", new CBeginFunction([](const auto&) { return false; }, &destroyed));
    m_Parser.Reset();
    EXPECT_TRUE(destroyed);
    Record({"B"});
    m_Parser.AddDefine("v", "kept");
    // "TEMPLATE" is built in again after the reset.
    EXPECT_TRUE(m_Parser.ParseString("<R><TEMPLATE id='T'><B x='$v$'/></TEMPLATE><T/><A/></R>"));
    EXPECT_EQ(m_Events, "<B x=kept> </B>");
}

TEST_F(SkinParserTest, RootElementChecks)
{
    struct Case
    {
        const char* root;
        const char* text;
        bool result;
        const char* error;
    };
    // The reserved name is found at any depth, here inside A. An empty root name switches both
    // checks off, so X is accepted as root and a nested SKIN is no error.
    const Case cases[] = {
        {"SKIN", "<X/>", false, "Invalid file: root element must be 'SKIN'"},
        {"SKIN", "<SKIN><A><SKIN/></A></SKIN>", false, "Invalid file: 'SKIN' is reserved for root element"},
        {"SKIN", "<SKIN><A/></SKIN>", true, nullptr},
        {"", "<X><SKIN/></X>", true, nullptr},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.text);
        m_Log.Clear();
        m_Parser.SetRootElementName(test.root);
        EXPECT_EQ(m_Parser.ParseString(test.text), test.result);
        if (test.error != nullptr)
            EXPECT_EQ(Errors(), std::vector<std::string>{test.error});
        else
            EXPECT_TRUE(Errors().empty());
    }
}

TEST_F(SkinParserTest, UnknownElementsAreSkippedAndFailuresDoNotStopTheParse)
{
    Record({"SKIN", "B"});
    // A handler reports failure by returning false. That makes the whole result false, but B after
    // it is still dispatched and recorded.
    m_Parser.RegisterBeginHandler("F", new CBeginFunction([](const auto&) { return false; }));
    EXPECT_FALSE(m_Parser.ParseString("<SKIN>text<!-- note --><?pi data?><U/><F/><B/></SKIN>"));
    EXPECT_EQ(m_Events, "<SKIN> <B> </B> </SKIN>");
    EXPECT_EQ(Messages(IMessageLog::kInformation), std::vector<std::string>{"Skipping 'U': unknown tag"});
    // One message in all: text, comment and processing instruction are passed over in silence, and
    // the parser adds no message of its own for the failed handler.
    EXPECT_EQ(m_Log.GetMessagesCount(), 1);

    // The same parser succeeds on a good text afterwards, so a failure does not stick to it.
    m_Log.Clear();
    m_Events.clear();
    EXPECT_TRUE(m_Parser.ParseString("<SKIN><B/></SKIN>"));
    EXPECT_EQ(m_Events, "<SKIN> <B> </B> </SKIN>");
}

TEST_F(SkinParserTest, ReadingFailures)
{
    // A null text fails without a message, unlike a file that cannot be read.
    EXPECT_FALSE(m_Parser.ParseString(nullptr));
    EXPECT_EQ(m_Log.GetMessagesCount(), 0);

    EXPECT_FALSE(m_Parser.ParseString("<SKIN>\n<A></SKIN>"));
    // The brackets would hold the file name. They are empty because the text was given as a
    // string.
    EXPECT_EQ(Errors(), std::vector<std::string>{"Fatal error line 2: expected end of tag 'A' ()"});

    TemporaryFolder folder;
    // A folder bearing the name of a skin is reported exactly like a missing file.
    folder.MakeFolder("skin.xml");
    for (const std::string& path : {folder / "missing.xml", folder / "skin.xml"})
    {
        m_Log.Clear();
        EXPECT_FALSE(m_Parser.ParseFile(path.c_str()));
        EXPECT_EQ(Errors(), std::vector<std::string>{path + ": file does not exist"});
    }
}

TEST_F(SkinParserTest, FatalErrorsNameTheFileRelativeToTheRootPath)
{
    TemporaryFolder folder;
    folder.WriteFile("skins/bad.xml", "<SKIN>\n\n<A></SKIN>");
    m_Parser.SetRootPath(folder.Path().c_str());
    EXPECT_FALSE(m_Parser.ParseFile("skins/bad.xml"));
    EXPECT_EQ(Errors(), std::vector<std::string>{"Fatal error line 3: expected end of tag 'A' (bad.xml)"});
}

TEST_F(SkinParserTest, HandlersSeeTheReportedElementTheFileAndTheLine)
{
    TemporaryFolder folder;
    folder.WriteFile("sub/skin.xml", "<SKIN>\n<TEMPLATE id='T'><B/></TEMPLATE>\n<A n\xC3\xA4me='caf\xC3\xA9'><T/></A></SKIN>");
    std::string seen;
    // One function serves A and B, and both copies append to the same string, so the order of the
    // calls can be read from it. Names and values with accents must come through as UTF-8.
    auto describe = [this, &seen](const IConstNamedAttributes& attributes) {
        seen += std::string(m_Parser.GetCurrentElementName()) + "@" + std::to_string(m_Parser.GetCurrentLine()) +
                " " + DescribeStart("", attributes) + " " + m_Parser.GetCurrentFilePath() + " " +
                m_Parser.GetRootPath() + " " + m_Parser.GetVariables().GetValue("_DIR_") + "\n";
        return true;
    };
    m_Parser.RegisterBeginHandler("A", new CBeginFunction(describe));
    // A replayed element does not change the element name nor the line.
    m_Parser.RegisterBeginHandler("B", new CBeginFunction(describe));
    m_Parser.SetRootPath(folder.Path().c_str());
    // "./" and the double slash are removed: the handlers see the plain full path, and both the
    // root path and _DIR_ end in a slash.
    EXPECT_TRUE(m_Parser.ParseFile("./sub//skin.xml"));
    const std::string file = folder / "sub/skin.xml";
    const std::string root = folder / "sub/";
    const std::string line = "A@3 < n\xC3\xA4me=caf\xC3\xA9> " + file + " " + root + " " + root + "\n";
    EXPECT_EQ(seen, line + "T@3 <> " + file + " " + root + " " + root + "\n");
    // File, root path and line are valid during a parse only. The root set by the caller is gone
    // too and must be set again before the next relative path.
    EXPECT_STREQ(m_Parser.GetCurrentFilePath(), "");
    EXPECT_STREQ(m_Parser.GetRootPath(), "");
    EXPECT_EQ(m_Parser.GetCurrentLine(), 0);
}

TEST_F(SkinParserTest, ContentRecordingHandsBackTheExpandedChildren)
{
    Morvane::AppEngine::IParsedTemplate* recorded = nullptr;
    std::unique_ptr<Morvane::Containers::CNamedAttributes> handedBack;
    Morvane::Containers::CNamedAttributes* given = nullptr;
    m_Parser.RegisterBeginHandler("svg", new CBeginFunction([this, &given](const auto& attributes) {
        auto data = std::make_unique<Morvane::Containers::CNamedAttributes>(attributes);
        // The address is taken before the move, since data is null after it. It serves later to
        // show that the very same object comes back.
        given = data.get();
        m_Parser.BeginContentRecording(std::move(data));
        // A second begin while recording changes nothing (and its attributes go at once).
        m_Parser.BeginContentRecording(std::make_unique<Morvane::Containers::CNamedAttributes>(attributes));
        return true;
    }));
    m_Parser.RegisterEndHandler("svg", new CEndFunction([this, &recorded, &handedBack] {
        // The end handler closes the recording and receives both parts: the template, which the
        // caller has to delete, and the attributes given at the start.
        recorded = m_Parser.EndContentRecording(&handedBack);
        return true;
    }));
    m_Parser.AddDefine("colour", "red");
    Record({"after"});
    // While recording, the children reach no handler, but they are expanded: $colour$ becomes red
    // and the call of T turns into dot with p=2, its call value beating the default 1. VARIABLE is
    // kept as a plain element and is not carried out. svg itself is not part of the recording, and
    // after shows that normal dispatch resumes.
    EXPECT_TRUE(m_Parser.ParseString("<SKIN><TEMPLATE id='T' p='1'><dot p='$p$'/></TEMPLATE>"
                                     "<svg><g fill='$colour$'><T p='2'/><VARIABLE id='x'/></g></svg><after/></SKIN>"));
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(handedBack.get(), given);
    EXPECT_EQ(m_Events, "<after> </after>");

    const std::unique_ptr<Morvane::AppEngine::IParsedTemplate> owned(recorded);
    CEventRecorder replay;
    const Morvane::Containers::CNamedAttributes none;
    const std::unique_ptr<Morvane::AppEngine::IParsedTemplateInstance> instance(owned->Instantiate(none, &replay));
    EXPECT_TRUE(instance->Continue());
    EXPECT_EQ(replay.m_Events, "<g fill=red> <dot p=2> </dot> <VARIABLE id=x> </VARIABLE> </g>");

    // Ending without an open recording returns null and also empties the pointer passed in, so the
    // attributes handed back before are destroyed here.
    EXPECT_EQ(m_Parser.EndContentRecording(&handedBack), nullptr);
    EXPECT_EQ(handedBack, nullptr);
}

// A FIFO, a device or a folder is no skin: as the skin or as an include it takes the road of a missing
// file at once, where opening it used to wait for a writer for ever (and the editor with it).
TEST_F(SkinParserTest, OnlyRegularFilesAreReadAsSkinsOrIncludes)
{
    const CFifoFile fifo("pipe.xml");
    const TemporaryFolder& folder = fifo.Folder();
    folder.MakeFolder("folder.xml");
    Record({"B"});
    struct Case
    {
        const char* m_Skin;
        const char* m_Included;
    } const cases[] = {
        {"pipe.xml", nullptr},
        {"main.xml", "pipe.xml"},
        {"main.xml", "/dev/zero"},
        {"main.xml", "folder.xml"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.m_Skin) + " " + (c.m_Included != nullptr ? c.m_Included : ""));
        m_Log.Clear();
        m_Events.clear();
        if (c.m_Included != nullptr)
        {
            // Written anew in each round, so one skin name serves the three include cases. The B
            // behind the include shows whether the parse goes on.
            folder.WriteFile("main.xml", std::string("<R><INCLUDE file='") + c.m_Included + "'/><B/></R>");
        }
        const std::string path = folder / c.m_Skin;
        // Starts as true, the opposite of what is expected, so a parse that never stored its
        // result would be noticed.
        bool result = true;
        EXPECT_TRUE(fifo.ReadEnds([&] { result = m_Parser.ParseFile(path.c_str()); }));
        EXPECT_FALSE(result);
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(": file does not exist"), std::string::npos) << errors[0];
        // A refused include costs just that element, and B still arrives. When the skin itself is
        // refused there is nothing to dispatch.
        EXPECT_EQ(m_Events, c.m_Included != nullptr ? "<B> </B>" : "");
    }
}

class PublicState : public SkinParserTest
{
protected:
    // Parses the text and keeps the public state of the given flags as the root element begins.
    void WriteState(const char* text, int flags, Morvane::Serialization::CMemDataObject& state)
    {
        // Registering under SKIN again deletes the previous handler together with the state
        // reference it held. A second call in one test therefore writes to its own object and
        // leaves the earlier one as it was.
        m_Parser.RegisterBeginHandler("SKIN", new CBeginFunction([this, flags, &state](const auto&) {
            const std::unique_ptr<CSkinParser::CPublicState> publicState(m_Parser.CreatePublicState(flags));
            EXPECT_TRUE(publicState->Serialize(state));
            return true;
        }));
        ASSERT_TRUE(m_Parser.ParseString(text));
    }
};

TEST_F(PublicState, CarriesPathsTemplatesAndVariablesToASecondParser)
{
    TemporaryFolder folder;
    // SKIN follows the template, so T is already known when its handler takes the state.
    folder.WriteFile("skin.xml", "<R><TEMPLATE id='T' c='blue'><B c='$c$' v='$v$'/></TEMPLATE><SKIN/></R>");
    Morvane::Serialization::CMemDataObject state;
    m_Parser.RegisterBeginHandler("SKIN", new CBeginFunction([this, &state](const auto&) {
        const std::unique_ptr<CSkinParser::CPublicState> publicState(m_Parser.CreatePublicState(1 | 2 | 4));
        EXPECT_TRUE(publicState->Serialize(state));
        return true;
    }));
    m_Parser.AddDefine("v", "first");
    ASSERT_TRUE(m_Parser.ParseFile((folder / "skin.xml").c_str()));
    Morvane::Serialization::CMemDataObject later;
    // Holds a different T, with Z as its body, to be read after the first state. If it replaced
    // the earlier template, B would not be called and seen would stay empty.
    WriteState("<R><TEMPLATE id='T'><Z/></TEMPLATE><SKIN/></R>", 4, later);

    Morvane::CoreUtilities::CMemMessageLog log;
    CSkinParser second(&log);
    // Set before the state is read. Its absence in the handler shows that the variables are
    // replaced as a whole and not merged.
    second.AddDefine("gone", "1");
    std::string seen;
    second.RegisterBeginHandler("B", new CBeginFunction([&](const IConstNamedAttributes& attributes) {
        seen += DescribeStart("B", attributes) + " " + second.GetCurrentFilePath() + " " + second.GetRootPath() +
                (second.GetVariables().GetValue("gone") == nullptr ? " replaced" : " merged");
        return true;
    }));
    const std::unique_ptr<CSkinParser::CPublicState> reader(second.CreatePublicState(1 | 2 | 4));
    ASSERT_TRUE(reader->DeSerialize(state));
    // A template already present keeps its body.
    const std::unique_ptr<CSkinParser::CPublicState> templates(second.CreatePublicState(4));
    ASSERT_TRUE(templates->DeSerialize(later));
    EXPECT_TRUE(second.ParseString("<S><T/></S>"));
    // The second parser reads a string and has no file of its own, so file and root path can come
    // only from the state. c=blue is the template's default and v=first the caller's define from
    // the first parser.
    EXPECT_EQ(seen, "<B c=blue v=first> " + (folder / "skin.xml") + " " + folder.Path() + "/ replaced");
}

TEST_F(SkinParserTest, PublicStateReadFromAnIncrementalStreamSucceeds)
{
    // Nothing has been written to either object. Reading from the incremental one still counts as
    // success, while the same request on an empty complete object fails.
    Morvane::Serialization::CIncrementalMemDataObject incremental(nullptr, true, nullptr);
    const std::unique_ptr<CSkinParser::CPublicState> state(m_Parser.CreatePublicState(1 | 2 | 4));
    EXPECT_TRUE(state->DeSerialize(incremental));
    Morvane::Serialization::CMemDataObject complete;
    EXPECT_FALSE(state->DeSerialize(complete));
}

TEST_F(SkinParserTest, VariablesAndTemplatesLastOneParse)
{
    // T has a handler of its own, so the second parse can tell the cases apart: with the template
    // gone, T is dispatched as an ordinary element, and $v$ stays as written.
    Record({"B", "T"});
    m_Parser.AddDefine("v", "1");
    EXPECT_TRUE(m_Parser.ParseString("<R><TEMPLATE id='T'><B/></TEMPLATE><B v='$v$'/></R>"));
    EXPECT_EQ(m_Events, "<B v=1> </B>");
    m_Events.clear();
    EXPECT_TRUE(m_Parser.ParseString("<R><B v='$v$'/><T/></R>"));
    EXPECT_EQ(m_Events, "<B v=$v$> </B> <T> </T>");
}

TEST_F(SkinParserTest, TheXMLPlatformOutlivesItsParsers)
{
    {
        // This parser is destroyed before the conversions below, which must still work, as must
        // the older m_Parser.
        CSkinParser other(&m_Log);
        EXPECT_TRUE(other.ParseString("<A/>"));
    }
    Morvane::AppEngine::CXMLNamedAttributes attributes;
    attributes.SetXMLValue(u"name", u"value");
    EXPECT_STREQ(attributes.GetValue("name"), "value");
    EXPECT_TRUE(m_Parser.ParseString("<A/>"));
}

// Parses never touch the process locale, and give the thread its own locale back.
TEST_F(SkinParserTest, TheParseUsesAThreadCLocale)
{
    // Called with null, setlocale just asks. The answer is copied because a later call may
    // overwrite the string it points to.
    const std::string previousGlobal = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "C.utf8"), nullptr);
    // Gives the thread a locale object of its own, so the end of the test can tell whether exactly
    // this object is put back after the parse.
    const locale_t threadLocale = newlocale(LC_ALL_MASK, "C.utf8", static_cast<locale_t>(nullptr));
    ASSERT_NE(threadLocale, static_cast<locale_t>(nullptr));
    const locale_t previousThread = uselocale(threadLocale);

    std::string inside;
    m_Parser.RegisterBeginHandler("A", new CBeginFunction([&inside](const auto&) {
        // Asked from inside a handler: the name of the process locale must be unchanged, and the
        // decimal point must be '.' for reading numbers.
        inside = std::setlocale(LC_ALL, nullptr);
        inside += std::string(" ") + std::localeconv()->decimal_point;
        return true;
    }));
    EXPECT_TRUE(m_Parser.ParseString("<A/>"));
    EXPECT_EQ(inside, "C.utf8 .");
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C.utf8");
    // With a null argument uselocale changes nothing and returns the current locale. Comparing the
    // handle is stricter than comparing names.
    EXPECT_EQ(uselocale(static_cast<locale_t>(nullptr)), threadLocale);

    // The previous locale goes back first, because a locale must not be freed while the thread
    // uses it.
    uselocale(previousThread);
    freelocale(threadLocale);
    std::setlocale(LC_ALL, previousGlobal.c_str());
}

TEST_F(SkinParserTest, TheReaderLoadsNothingButTheSkin)
{
    Record({"SKIN", "A"});
    // A missing external DTD is not read.
    EXPECT_TRUE(m_Parser.ParseString("<!DOCTYPE SKIN SYSTEM 'missing.dtd'><SKIN/>"));
    EXPECT_EQ(m_Log.GetMessagesCount(), 0);

    // An external entity is not resolved: its content never reaches the handlers.
    TemporaryFolder folder;
    // The file really exists, so the failure below comes from the refusal to read it and not from
    // a missing file.
    const std::string entity = folder.WriteFile("entity.xml", "<A/>");
    const std::string withEntity = "<!DOCTYPE SKIN [<!ENTITY e SYSTEM '" + entity + "'>]><SKIN>&e;</SKIN>";
    m_Events.clear();
    EXPECT_FALSE(m_Parser.ParseString(withEntity.c_str()));
    // SKIN had begun when the entity was reached. The fatal error ends the parse there, so neither
    // the A of the entity nor an end of SKIN is recorded.
    EXPECT_EQ(m_Events, "<SKIN>");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].rfind("Fatal error line 1: ", 0), 0u) << Errors()[0];

    // Internal entities still expand.
    m_Log.Clear();
    m_Events.clear();
    EXPECT_TRUE(m_Parser.ParseString("<!DOCTYPE SKIN [<!ENTITY e 'x'>]><SKIN><A v='&e;&e;'/></SKIN>"));
    EXPECT_EQ(m_Events, "<SKIN> <A v=xx> </A> </SKIN>");
}

TEST_F(SkinParserTest, NestedEntitiesStopAtTheExpansionLimit)
{
    Record({"SKIN"});
    // One attribute of 10^8 characters.
    std::string declarations = "<!ENTITY e0 'xxxxxxxxxx'>";
    // Each level repeats the one before ten times: e0 has 10 characters, e1 has 100 and e7 has
    // 10^8, from a text of less than a thousand. The limit has to act during expansion, not after
    // it.
    for (int level = 1; level < 8; ++level)
    {
        std::string body;
        for (int copy = 0; copy < 10; ++copy)
            body += "&e" + std::to_string(level - 1) + ";";
        declarations += "<!ENTITY e" + std::to_string(level) + " '" + body + "'>";
    }
    const std::string text = "<!DOCTYPE SKIN [" + declarations + "]><SKIN a='&e7;'/>";
    EXPECT_FALSE(m_Parser.ParseString(text.c_str()));
    // The attribute is expanded before its element is reported, so SKIN never starts.
    EXPECT_EQ(m_Events, "");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].rfind("Fatal error line 1: ", 0), 0u) << Errors()[0];
}

// A parse that stops inside an open template call leaves an unfinished replay; the next parse and
// the parser's end must not reach the deleted template through it.
TEST_F(SkinParserTest, AParseThatStopsEarlyLeavesNoReplayBehind)
{
    Record({"G", "X"});
    // X is placed where the template has TEMPLATE_INNER_CONTENT, inside G. The unclosed Y ends the
    // parse while the call of T is open, so G gets no end event.
    const char* broken = "<R><TEMPLATE id='T'><G><TEMPLATE_INNER_CONTENT/></G></TEMPLATE><T><X/><Y></R>";
    EXPECT_FALSE(m_Parser.ParseString(broken));
    EXPECT_EQ(m_Events, "<G> <X> </X>");
    m_Events.clear();
    // Defines another T on the same parser. Just G must appear, with nothing left from the broken
    // call.
    EXPECT_TRUE(m_Parser.ParseString("<R><TEMPLATE id='T'><G/></TEMPLATE><T/></R>"));
    EXPECT_EQ(m_Events, "<G> </G>");
    // Breaks the parse once more as the last act, so the parser is destroyed with an unfinished
    // replay.
    EXPECT_FALSE(m_Parser.ParseString(broken));
}

} // namespace

namespace
{

TEST_F(SkinParserTest, DefineAndUndefineBodiesReachNoHandler)
{
    Record({"B"});
    // The B inside UNDEFINE is a name to remove and not an element to dispatch, so one B is
    // recorded. Neither D nor that B is listed as skipped.
    EXPECT_TRUE(m_Parser.ParseString("<R><DEFINE><D/></DEFINE><UNDEFINE><B/></UNDEFINE><B/></R>"));
    EXPECT_EQ(m_Events, "<B> </B>");
    EXPECT_EQ(Messages(IMessageLog::kInformation), std::vector<std::string>{"Skipping 'R': unknown tag"});
    m_Log.Clear();
    EXPECT_FALSE(m_Parser.ParseString("<R><DEFINE><TEMPLATE/></DEFINE></R>"));
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "TEMPLATE: you cannot redefine reserved elements. Please choose another name for your "
                            "definition"});
}

TEST_F(SkinParserTest, AnExceptionFromAHandlerEndsTheParseWithAnInternalError)
{
    Record({"B"});
    // The return type is spelled out because a body that only throws would be deduced as void.
    m_Parser.RegisterBeginHandler("A", new CBeginFunction([](const auto&) -> bool { throw std::runtime_error("x"); }));
    // The exception leaves from within a template replay, below G. It does not pass through
    // ParseString: the result is false with one message, and the B after the call is not reached,
    // unlike after a handler that returns false.
    EXPECT_FALSE(m_Parser.ParseString("<R><TEMPLATE id='T'><G><A/></G></TEMPLATE><T/><B/></R>"));
    EXPECT_EQ(Errors(), std::vector<std::string>{"Internal error"});
    EXPECT_EQ(m_Events, "");
    // The same parser must work again straight away, without remains of the interrupted replay.
    EXPECT_TRUE(m_Parser.ParseString("<R><B/></R>"));
    EXPECT_EQ(m_Events, "<B> </B>");
}

TEST_F(SkinParserTest, FilePathsAreUTF8)
{
    TemporaryFolder folder;
    // Folder and file name both contain bytes outside ASCII, and the path goes to the parser
    // exactly as written here.
    const std::string path = folder.WriteFile("sk\xC3\xAFn/\xC3\xA9t\xC3\xA9.xml", "<A/>");
    Record({"A"});
    EXPECT_TRUE(m_Parser.ParseFile(path.c_str()));
    EXPECT_EQ(m_Events, "<A> </A>");
}

} // namespace
