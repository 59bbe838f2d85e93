// Skins are shared files: whatever a skin holds, its parse ends within the parser's budget of elements,
// text, files and nesting, with one clear message. Every hostile text here is a few dozen bytes (or a
// deep nesting built by the test); a parse that runs away fails on the hang guard instead of hanging.

#include "SkinEngine/SkinParserTestSupport.h"
#include "Support/TemporaryFolder.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using Morvane::AppEngine::CSkinParser;
using namespace Morvane::Tests;

namespace
{

// Runs the work on a thread of its own with the given stack and waits for it. A work that has not
// ended after a generous time can never be joined: the guard reports it and ends the test program,
// which fails the test instead of hanging it.
void RunGuarded(const std::function<void()>& work, std::size_t stackSize = 0)
{
    struct CShared
    {
        const std::function<void()>* m_Work = nullptr;
        std::mutex m_Mutex;
        std::condition_variable m_Ended;
        bool m_Done = false;
    };
    const auto shared = std::make_unique<CShared>();
    shared->m_Work = &work;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (stackSize != 0)
    {
        ASSERT_EQ(0, pthread_attr_setstacksize(&attributes, stackSize));
    }
    pthread_t thread;
    const int created = pthread_create(
        &thread, &attributes,
        [](void* argument) -> void*
        {
            auto* state = static_cast<CShared*>(argument);
            (*state->m_Work)();
            const std::lock_guard<std::mutex> lock(state->m_Mutex);
            state->m_Done = true;
            state->m_Ended.notify_all();
            return nullptr;
        },
        shared.get());
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(0, created);
    {
        std::unique_lock<std::mutex> lock(shared->m_Mutex);
        if (!shared->m_Ended.wait_for(lock, std::chrono::minutes(3), [&shared] { return shared->m_Done; }))
        {
            ADD_FAILURE() << "the parse runs away";
            std::fflush(stdout);
            std::_Exit(EXIT_FAILURE);
        }
    }
    pthread_join(thread, nullptr);
}

std::string Repeated(const std::string& text, int count)
{
    std::string result;
    result.reserve(text.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        result += text;
    }
    return result;
}

// n elements nested inside one another.
std::string Nested(int count)
{
    return Repeated("<A>", count) + Repeated("</A>", count);
}

int CountContaining(const std::vector<std::string>& texts, const std::string& part)
{
    return static_cast<int>(std::count_if(texts.begin(), texts.end(),
                                          [&part](const std::string& text)
                                          { return text.find(part) != std::string::npos; }));
}

const std::string kElementsError = "the skin expands to more than 1000000 elements";
const std::string kTextError = "the skin expands to more than 67108864 bytes of text";
const std::string kNestingError = "the skin nests elements more than 256 deep";

class SkinParserBudget : public SkinParserTest
{
protected:
    // A handler for "B" that does nothing: a million of them stay cheap.
    void AcceptB()
    {
        m_Parser.RegisterBeginHandler("B", new CBeginFunction([](const auto&) { return true; }));
    }
    bool ParseGuarded(const std::string& text, std::size_t stackSize = 0)
    {
        bool result = true;
        RunGuarded([&] { result = m_Parser.ParseString(text.c_str()); }, stackSize);
        return result;
    }
};

// Each of these fans out without end (or for 2^31 turns) from a few dozen bytes; each stops at the
// budget with its one error, at the line where the budget ran out.
TEST_F(SkinParserBudget, FanOutsStopAtTheBudgetWithOneError)
{
    // Ten calls of the template below at each level: 10^7 elements without any recursion.
    std::string tenfold = "<TEMPLATE id='T0'><B/></TEMPLATE>";
    for (int level = 1; level <= 7; ++level)
    {
        const std::string call = "<T" + std::to_string(level - 1) + "/>";
        tenfold += "<TEMPLATE id='T" + std::to_string(level) + "'>" + Repeated(call, 10) + "</TEMPLATE>";
    }
    std::string doubling = "<VARIABLE id='a' value='x'/>\n";
    for (int step = 0; step < 32; ++step)
    {
        doubling += "<VARIABLE id='a' value='$a$$a$' override='true'/>\n";
    }
    struct Case
    {
        const char* m_Name;
        std::string m_Body;
        const std::string& m_Error;
    } const cases[] = {
        {"huge repeat count", "<REPEAT count='99999999999'><B/></REPEAT>", kElementsError},
        {"repeat of ten million", "<REPEAT count='10000000'><B/></REPEAT>", kElementsError},
        {"empty repeat body", "<REPEAT count='99999999999'></REPEAT>", kElementsError},
        {"templates calling templates", tenfold + "<T7/>", kElementsError},
        {"self-doubling variable", doubling, kTextError},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        m_Log.Clear();
        AcceptB();
        EXPECT_FALSE(ParseGuarded("<R>\n" + c.m_Body + "\n</R>"));
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].find("line "), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.m_Error), std::string::npos) << errors[0];
    }
}

// A repeat whose turns cannot all fit is refused before its first turn: none of its elements is built,
// and the elements before it are.
TEST_F(SkinParserBudget, ARepeatPastTheBudgetBuildsNoneOfItsElements)
{
    struct Case
    {
        const char* m_Name;
        const char* m_Body;
        int m_Built;
    } const cases[] = {
        {"count", "<B/><REPEAT count='10000000'><B/></REPEAT>", 1},
        {"body of many elements", "<B/><REPEAT count='200000'><B/><B/><B/><B/><B/></REPEAT>", 1},
        {"inside a repeat that fits", "<REPEAT count='3'><B/><REPEAT count='10000000'><B/></REPEAT></REPEAT>",
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        m_Log.Clear();
        int built = 0;
        m_Parser.RegisterBeginHandler("B", new CBeginFunction(
                                               [&built](const auto&)
                                               {
                                                   ++built;
                                                   return true;
                                               }));
        EXPECT_FALSE(ParseGuarded(std::string("<R>\n") + c.m_Body + "\n</R>"));
        EXPECT_EQ(built, c.m_Built);
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(kElementsError), std::string::npos) << errors[0];
    }
}

// Template parameters are text too: a parameter repeated in an attribute draws on the same budget.
TEST_F(SkinParserBudget, TemplateParametersDrawOnTheTextBudget)
{
    Record({"B"});
    // 2^20 bytes of parameter, 128 times in one attribute: 128 MB from one replayed element.
    std::string value(1 << 20, 'x');
    const std::string skin =
        "<R><TEMPLATE id='T' p=''><B a='" + Repeated("$p$", 128) + "'/></TEMPLATE><T p='" + value + "'/></R>";
    EXPECT_FALSE(ParseGuarded(skin));
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(kTextError), std::string::npos) << errors[0];
}

// A text a handler expands (the code of a preprocessed script file) draws on the same budget, through
// a template's parameter as through a variable: here a name of 2^20 bytes, 128 times in one text.
TEST_F(SkinParserBudget, ExpandedTextsDrawOnTheTextBudget)
{
    const std::string value(1 << 20, 'x');
    const std::string text = Repeated("$p$", 128);
    std::vector<bool> expanded;
    m_Parser.RegisterBeginHandler("S", new CBeginFunction([this, &text, &expanded](const auto&) {
        char* out = nullptr;
        m_Parser.ExpandText(text.c_str(), &out);
        const std::unique_ptr<char[]> owned(out);
        expanded.push_back(owned != nullptr);
        return owned != nullptr;
    }));
    struct Case
    {
        const char* m_Name;
        std::string m_Skin;
    } const cases[] = {
        {"template parameter", "<R><TEMPLATE id='T' p=''><S/></TEMPLATE><T p='" + value + "'/><S/></R>"},
        {"variable", "<R><VARIABLE id='p' value='" + value + "'/><S/><S/></R>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        m_Log.Clear();
        expanded.clear();
        EXPECT_FALSE(ParseGuarded(c.m_Skin));
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(kTextError), std::string::npos) << errors[0];
        // The parse stops there: nothing further is expanded or dispatched.
        EXPECT_EQ(expanded, std::vector<bool>{false});
    }
}

// The recursion guards trip once, with the message they always gave, and the file or template is not
// read or called again in that parse: calling itself twice, it would meet them at each of 2^32 leaves.
TEST_F(SkinParserBudget, SelfCallsEndAtTheirOwnGuardOnce)
{
    const TemporaryFolder folder;
    folder.WriteFile("one.xml", "<R><B/><INCLUDE file='one.xml'/></R>");
    folder.WriteFile("two.xml", "<R><B/><INCLUDE file=\"two.xml\"/><INCLUDE file=\"two.xml\"/></R>");
    for (const char* file : {"one.xml", "two.xml"})
    {
        SCOPED_TRACE(file);
        m_Log.Clear();
        const std::string path = folder / file;
        bool result = true;
        RunGuarded([&] { result = m_Parser.ParseFile(path.c_str()); });
        EXPECT_FALSE(result);
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_NE(errors[0].find("includes nested too deeply (the file includes itself)"), std::string::npos);
    }

    m_Log.Clear();
    Record({"B"});
    EXPECT_FALSE(ParseGuarded("<R><TEMPLATE id=\"T\"><B/><T/><T/></TEMPLATE><T/></R>"));
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(Warnings(), std::vector<std::string>{
                              "Recursion detected: 'T has been recursively instantiated more than 128 "
                              "times."});
}

// Distinct files including one another twice, 20 levels deep, never meet the include guard: the
// count of files read stops them.
TEST_F(SkinParserBudget, FilesIncludingFilesStopAtTheFileCount)
{
    const TemporaryFolder folder;
    for (int level = 0; level < 20; ++level)
    {
        const std::string next = "f" + std::to_string(level + 1) + ".xml";
        folder.WriteFile("f" + std::to_string(level) + ".xml",
                         "<R><INCLUDE file='" + next + "'/><INCLUDE file='" + next + "'/></R>");
    }
    folder.WriteFile("f20.xml", "<R/>");
    const std::string path = folder / "f0.xml";
    bool result = true;
    RunGuarded([&] { result = m_Parser.ParseFile(path.c_str()); });
    EXPECT_FALSE(result);
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("the skin reads more than 10000 files"), std::string::npos) << errors[0];
}

// The same nesting bound holds whichever feature nests: plain elements, a repeat's replay, a template's
// replay. Each wrapper counts as one level, as the elements around the nesting do.
TEST_F(SkinParserBudget, NestingStopsAtTheSameDepthWhateverNests)
{
    struct Case
    {
        const char* m_Name;
        std::string m_Before;
        std::string m_After;
        int m_Wrappers;
    } const cases[] = {
        {"plain", "<R>", "</R>", 1},
        {"repeat", "<R><REPEAT count='2'>", "</REPEAT></R>", 2},
        {"template", "<R><TEMPLATE id='T'>", "</TEMPLATE><T/></R>", 2},
        {"template content", "<R><TEMPLATE id='T'><TEMPLATE_INNER_CONTENT/></TEMPLATE><T>", "</T></R>", 2},
    };
    for (const Case& c : cases)
    {
        for (const int extra : {0, 1})
        {
            SCOPED_TRACE(std::string(c.m_Name) + (extra == 0 ? " at the bound" : " past the bound"));
            m_Log.Clear();
            const int count = CSkinParser::kMaximumNesting - c.m_Wrappers + extra;
            const bool result = ParseGuarded(c.m_Before + Nested(count) + c.m_After);
            EXPECT_EQ(result, extra == 0);
            EXPECT_EQ(CountContaining(Errors(), kNestingError), extra);
            EXPECT_EQ(Errors().size(), static_cast<std::size_t>(extra));
        }
    }
}

// Templates replayed inside one another nest across their replays: each body is shallow, together
// they pass the bound.
TEST_F(SkinParserBudget, ReplaysNestAcrossTemplates)
{
    const std::string deep = Repeated("<A>", 100);
    const std::string close = Repeated("</A>", 100);
    const std::string skin = "<R><TEMPLATE id='T1'>" + deep + "<T2/>" + close +
                             "</TEMPLATE><TEMPLATE id='T2'>" + deep + "<T3/>" + close +
                             "</TEMPLATE><TEMPLATE id='T3'>" + deep + close + "</TEMPLATE><T1/></R>";
    EXPECT_FALSE(ParseGuarded(skin));
    EXPECT_EQ(Errors(), std::vector<std::string>{"line 1: " + kNestingError});
}

// A hundred thousand nested elements inside a repeat or a called template end with the nesting error
// on a thread with a 512 KB stack, as a message-loop thread parsing a scripted model has.
TEST_F(SkinParserBudget, DeepReplaysFitASmallStack)
{
    const std::string nested = Nested(100000);
    const std::string skins[] = {
        "<R><REPEAT count='2'>" + nested + "</REPEAT></R>",
        "<R><TEMPLATE id='T'>" + nested + "</TEMPLATE><T/></R>",
        "<R>" + nested + "</R>",
    };
    for (const std::string& skin : skins)
    {
        m_Log.Clear();
        EXPECT_FALSE(ParseGuarded(skin, 512 * 1024));
        EXPECT_EQ(Errors(), std::vector<std::string>{"line 1: " + kNestingError});
    }
}

// The budget is per parse: a parser that stopped parses the next skin afresh.
TEST_F(SkinParserBudget, ANewParseHasAFreshBudget)
{
    EXPECT_FALSE(ParseGuarded("<R><REPEAT count='2'>" + Nested(300) + "</REPEAT></R>"));
    Record({"B"});
    m_Log.Clear();
    m_Events.clear();
    EXPECT_TRUE(m_Parser.ParseString("<R><REPEAT count='2'><B i='$index$'/></REPEAT></R>"));
    EXPECT_EQ(m_Events, "<B i=0> </B> <B i=1> </B>");
    EXPECT_TRUE(Errors().empty());
}

} // namespace
