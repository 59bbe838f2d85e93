/*
 * Drives the script engine from C++ through the ASEngineTest fixture and judges it by what a call
 * returns, what messages it leaves in a log and what scripts do to variables. Tests that need
 * script functions or globals first compile a module with Build, then run snippets that call into
 * it, and read its globals back through Global. Messages name the module's text as test and a
 * snippet as _LocalScript_, followed by the row, so the expected texts also prove where an error
 * was placed. A repeated Setup drops the module and whatever was registered or compiled before it.
 */
#include "ASEngineFixture.h"

#include <angelscript/scriptany.h>

#include <cstdio>
#include <filesystem>
#include <string>

using Morvane::AngelScriptEngine::ASScriptHolder;
using Morvane::AngelScriptEngine::CASEngine;
using Morvane::AngelScriptEngine::IASScript;
using namespace AngelScript;

namespace Morvane::Tests
{
namespace
{

// Each checked add-on owns one decimal digit of the sum, so a wrong total tells which one broke: 1
// for split and join, 10 for sin, 100 for the ref handle, 1000 for datetime and 4 * 10000 for the
// dictionary value, 41111 in all. The file, filesystem and any variables add nothing to the sum;
// they only have to compile and be constructed.
TEST_F(ASEngineTest, EveryAddOnIsThereAndASecondSetupStartsOver)
{
    const std::string folder = std::filesystem::temp_directory_path().string();
    const std::string code = R"(
        int addOns()
        {
            array<string> parts = "a,b,c".split(",");
            string joined = join(parts, "-");
            double s = sin(0.0);
            file f;
            filesystem fs;
            datetime now;
            ref@ handle = @parts;
            any value(2.5);
            dictionary d;
            d.set("k", 4);
            int64 k;
            d.get("k", k);
            return (joined == "a-b-c" ? 1 : 0) + (s == 0 ? 10 : 0) + (handle !is null ? 100 : 0) +
                   (now.year >= 2000 ? 1000 : 0) + int(k) * 10000;
        })";
    ASSERT_TRUE(Build(code.c_str())) << Messages();
    int result = 0;
    ASSERT_TRUE(m_Engine.EvaluateString("return addOns();", &result, asTYPEID_INT32, &m_Log)) << Messages();
    EXPECT_EQ(result, 41111);

    // Scripts write straight through the registered address, so the variable must live as long as
    // the engine may use it; a static does.
    static int registered = 7;
    ASSERT_TRUE(m_Engine.RegisterGlobalProperty("int registered", &registered, &m_Log));
    ASSERT_TRUE(m_Engine.ExecuteString("registered = 8;", &m_Log));
    EXPECT_EQ(registered, 8);

    // Setup on an engine that is already set up has to begin from nothing: the module with addOns
    // is gone, and so is the registered property.
    ASSERT_TRUE(m_Engine.Setup(&m_Log));
    EXPECT_EQ(m_Engine.GetModule(), nullptr);
    m_Log.Clear();
    // The name registered is unknown now, so the snippet fails while compiling. The value staying
    // 8 shows that the old address is no longer reachable from scripts.
    EXPECT_FALSE(m_Engine.ExecuteString("registered = 9;", &m_Log));
    EXPECT_NE(Messages().find("Error: "), std::string::npos);
    EXPECT_EQ(registered, 8);
}

TEST_F(ASEngineTest, CompilerMessagesReachTheCurrentLog)
{
    // Row 1 earns the warning, because turning 1.5 into an int loses the fraction, and row 2 earns
    // the error, because no function undefined exists. The rows are what the texts " in test(1:"
    // and " in test(2:" look for below.
    ASSERT_FALSE(Build("void f() { int unused = 1.5; }\nvoid g() { undefined(); }"));
    // A warning, an error and the information of where the error lies, each with its own prefix.
    bool warning = false;
    // Flags instead of counts, since the test leaves open in which order the messages come and how
    // many pieces of information go with them.
    bool error = false;
    bool information = false;
    const auto& messages = m_Log.GetMessages();
    for (int i = 0; i < messages.GetCount(); ++i)
    {
        const std::string text = messages[i].m_Text.GetString();
        EXPECT_EQ(messages[i].m_Level, 0u);
        switch (messages[i].m_Type)
        {
            case 0:
                error = true;
                EXPECT_EQ(text.rfind("Error: ", 0), 0u) << text;
                EXPECT_NE(text.find(" in test(2:"), std::string::npos) << text;
                break;
            case 1:
                warning = true;
                EXPECT_EQ(text.rfind("Warning: ", 0), 0u) << text;
                EXPECT_NE(text.find(" in test(1:"), std::string::npos) << text;
                break;
            default:
                // Type 0 is an error and type 1 a warning; whatever else the compiler sends must
                // carry neither of those two prefixes, or a reader would take it for one of them.
                information = true;
                EXPECT_NE(text.rfind("Error", 0), 0u) << text;
                EXPECT_NE(text.rfind("Warning", 0), 0u) << text;
                break;
        }
    }
    EXPECT_TRUE(warning && error && information) << Messages();
}

TEST_F(ASEngineTest, SnippetRowsCountFromTheGivenLine)
{
    // The given line is the number of rows that lie before the snippet in its source, not the
    // snippet's own row: 0 reports row 1, and 9 reports row 10.
    struct Case
    {
        int line;
        const char* where;
    } cases[] = {{0, " in _LocalScript_(1:"}, {9, " in _LocalScript_(10:"}};
    for (const Case& c : cases)
    {
        m_Log.Clear();
        CASEngine::CASScript* script = m_Engine.CompileScript("int x = ;", &m_Log, nullptr, c.line);
        EXPECT_EQ(script, nullptr);
        // A failed compilation gives null, for which delete does nothing. The delete matters only
        // if the compilation succeeds against expectation, because a compiled script belongs to
        // the caller.
        delete script;
        ASSERT_GT(m_Log.GetMessagesCount(0), 0) << Messages();
        EXPECT_NE(Messages().find(std::string("0|Error: ")), std::string::npos);
        EXPECT_NE(Messages().find(c.where), std::string::npos) << c.line << "\n" << Messages();
    }
}

TEST_F(ASEngineTest, ALogIsCurrentOnlyDuringTheCallThatGivesIt)
{
    // With no log set on the engine, the first snippet fails silently, and the second reports to
    // the log passed with it. Both use the same broken text, so the only difference between the
    // runs is the log.
    CoreUtilities::CMemMessageLog other;
    m_Engine.SetMessageLog(nullptr);
    EXPECT_FALSE(m_Engine.ExecuteString("int x = ;", nullptr));
    EXPECT_FALSE(m_Engine.ExecuteString("int x = ;", &other));
    EXPECT_GT(other.GetMessagesCount(0), 0);
    EXPECT_EQ(m_Engine.GetMessageLog(), nullptr);
    const int count = other.GetMessagesCount();
    // The log passed to the call before must be forgotten by now. If the engine still held it,
    // this error would raise its count, and after the end of the test the engine would point to a
    // destroyed object.
    EXPECT_FALSE(m_Engine.ExecuteString("int x = ;", nullptr));
    EXPECT_EQ(other.GetMessagesCount(), count);

    m_Engine.SetMessageLog(&m_Log);
    m_Log.Clear();
    // A log passed to a call takes the place of the engine's own log instead of adding to it, so
    // m_Log stays empty here. The next call passes none and must find m_Log current again.
    EXPECT_FALSE(m_Engine.ExecuteString("int x = ;", &other));
    EXPECT_EQ(m_Log.GetMessagesCount(), 0);
    EXPECT_FALSE(m_Engine.ExecuteString("int x = ;", nullptr));
    EXPECT_GT(m_Log.GetMessagesCount(), 0);
}

TEST_F(ASEngineTest, ALastStatementWithoutSemicolonRuns)
{
    // The snippet's text lacks its final semicolon and still has to compile; the printed "a"
    // proves that it ran as well.
    EXPECT_TRUE(m_Engine.ExecuteString("print(\"a\")", &m_Log)) << Messages();
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_STREQ(LastMessage()->m_Text.GetString(), "a");
}

TEST_F(ASEngineTest, AnUncaughtExceptionIsLoggedAndGivesNoResult)
{
    int result = 5;
    // The value 5 is a marker: the run stops at the division before anything is returned, and the
    // caller's variable must then keep what it held.
    EXPECT_FALSE(m_Engine.EvaluateString("int zero = 0;\nreturn 1 / zero;", &result, asTYPEID_INT32, &m_Log));
    EXPECT_EQ(result, 5);
    ASSERT_EQ(m_Log.GetMessagesCount(), 1) << Messages();
    const std::string text = LastMessage()->m_Text.GetString();
    EXPECT_EQ(LastMessage()->m_Type, 0);
    EXPECT_EQ(text.rfind("Exception: Divide by zero in _LocalScript_(", 0), 0u) << text;
    EXPECT_NE(text.find(":"), std::string::npos);

    m_Log.Clear();
    // An exception that the script catches itself is no failure of the run, so the call succeeds
    // and the log stays empty.
    EXPECT_TRUE(m_Engine.ExecuteString("try { int zero = 0; int y = 1 / zero; } catch { }", &m_Log));
    EXPECT_EQ(m_Log.GetMessagesCount(), 0) << Messages();
}

// The script library leaks the object of a variable that a try block declares in the place of an
// earlier, finished variable of its type when it catches an exception there (two try blocks in one
// function are enough); repeated, the leak ends the host on the library's reference-count assertion.
// Such a catch stops the run with one message instead; every other catch goes on as before, and no
// case leaves an object behind.
TEST_F(ASEngineTest, ACatchTheLibraryWouldLeakStopsTheRunAndNothingIsLeft)
{
    // twoTries and afterABlock both declare an array in a try block after an earlier array of the
    // same type is finished, which is the case that must stop. In beside the first array is still
    // alive, and in ownFunction the earlier array belongs to the calling function, so neither
    // shares a place with the one in the try block.
    ASSERT_TRUE(Build(R"(
        int caught = 0;
        void twoTries() {
            try { array<int> a; int z = 0; int x = 1 / z; } catch { ++caught; }
            try { array<int> b; int z = 0; int x = 1 / z; } catch { ++caught; }
        }
        void afterABlock() {
            { array<int> a; }
            try { array<int> b; int z = 0; int x = 1 / z; } catch { ++caught; }
        }
        void oneTry() { try { array<int> b; int z = 0; int x = 1 / z; } catch { ++caught; } }
        void beside() { array<int> a; try { array<int> b; int z = 0; int x = 1 / z; } catch { ++caught; } }
        void inner() { try { array<int> b; int z = 0; int x = 1 / z; } catch { ++caught; } }
        void ownFunction() { { array<int> a; } inner(); }
    )")) << Messages();
    m_Engine.SetMessageLog(&m_Log);
    AngelScript::asITypeInfo* type = m_Engine.GetScriptEngine()->GetTypeInfoByDecl("array<int>");
    ASSERT_NE(type, nullptr);
    // AddRef followed by Release leaves the count unchanged and returns it, which is how it can be
    // read at all. Each live array holds a reference to its type, so a leaked array would show as
    // a higher number.
    const auto references = [type]
    {
        type->AddRef();
        return type->Release();
    };
    // twoTries still counts its first catch and stops at the second, hence 1 per run; afterABlock
    // stops at its only catch before ++caught, hence 0. Over 100 runs this makes 100 and 0.
    const struct
    {
        const char* function;
        int caughtPerRun;
        bool stops;
    } cases[] = {
        {"twoTries", 1, true}, {"afterABlock", 0, true},  {"oneTry", 1, false},
        {"beside", 1, false},  {"ownFunction", 1, false},
    };
    constexpr int kRuns = 100;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.function);
        AngelScript::asIScriptFunction* function = m_Engine.GetModule()->GetFunctionByName(c.function);
        ASSERT_NE(function, nullptr);
        *Global<int>("caught") = 0;
        m_Log.Clear();
        // Taken for each function after the module is built, so references held by the module
        // itself cancel out in the comparison.
        const int before = references();
        for (int run = 0; run < kRuns; ++run)
        {
            // A stopped run ends as aborted and not as an exception, so a caller can tell it from
            // a script error that nobody caught.
            EXPECT_EQ(m_Engine.RunFunction(*function),
                      c.stops ? AngelScript::asEXECUTION_ABORTED : AngelScript::asEXECUTION_FINISHED);
        }
        EXPECT_EQ(references(), before) << "every array of the runs is gone";
        EXPECT_EQ(*Global<int>("caught"), c.caughtPerRun * kRuns);
        EXPECT_EQ(m_Log.GetMessagesCount(), c.stops ? kRuns : 0) << Messages();
        if (c.stops && m_Log.GetMessagesCount() > 0)
        {
            const std::string text = m_Log.GetMessages()[0].m_Text.GetString();
            EXPECT_EQ(
                text.rfind(std::string(AngelScriptEngine::CASEngine::kUnsafeCatchText) + " in test(", 0), 0u)
                << text;
        }
    }
    // The compiler and the runs above needed m_Log as the current log because RunFunction is
    // called without one; the engine goes back to having none.
    m_Engine.SetMessageLog(nullptr);
}

// Runs without a log (a skin's actions as the user works) report their errors to the run-time log:
// errors only, the current log first, and no more than the budget of them.
TEST_F(ASEngineTest, RunsWithoutALogReportTheirErrorsToTheRunTimeLog)
{
    CoreUtilities::CMemMessageLog runTime;
    m_Engine.SetRunTimeLog(&runTime);
    m_Log.Clear();
    EXPECT_FALSE(m_Engine.ExecuteString("int zero = 0; int y = 1 / zero;", nullptr));
    // One call, two errors: the nested exec fails to compile "nope" on its own row 1 and returns
    // false, the outer snippet goes on, and its division fails on row 2. With the call before,
    // that makes three messages.
    EXPECT_FALSE(m_Engine.ExecuteString("exec(\"nope\");\nint zero = 0; int y = 1 / zero;", nullptr));
    ASSERT_EQ(runTime.GetMessagesCount(), 3);
    const auto& messages = runTime.GetMessages();
    const std::string texts[] = {messages[0].m_Text.GetString(), messages[1].m_Text.GetString(),
                                 messages[2].m_Text.GetString()};
    EXPECT_EQ(texts[0].rfind("Exception: Divide by zero in _LocalScript_(1:", 0), 0u) << texts[0];
    EXPECT_EQ(texts[1].rfind("Error: ", 0), 0u) << texts[1];
    EXPECT_NE(texts[1].find(" in _LocalScript_(1:"), std::string::npos) << texts[1];
    EXPECT_EQ(texts[2].rfind("Exception: Divide by zero in _LocalScript_(2:", 0), 0u) << texts[2];
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(messages[i].m_Type, Core::IMessageLog::kError);
    }

    // A log given to the call is current and gets the error instead.
    EXPECT_FALSE(m_Engine.ExecuteString("int zero = 0; int y = 1 / zero;", &m_Log));
    // The count of 3 in the run-time log is the same as before, so the error went to exactly one
    // place.
    EXPECT_EQ(m_Log.GetMessagesCount(), 1) << Messages();
    EXPECT_EQ(runTime.GetMessagesCount(), 3);

    // A skin that fails on every tick fills the log up to the budget of a set-up, then one line says
    // so; the run-time log stays across set-ups.
    ASSERT_TRUE(m_Engine.Setup(nullptr));
    // Setup renews the budget but keeps the log's messages, so the log is emptied separately;
    // otherwise the three errors above would spoil the exact count below.
    runTime.Clear();
    // Each run adds one error, and the ten runs beyond the budget must add a single closing line
    // between them. The log therefore ends with kMaxRunTimeErrors errors and, at index
    // kMaxRunTimeErrors, the closing text.
    for (int i = 0; i < CASEngine::kMaxRunTimeErrors + 10; ++i)
    {
        m_Engine.ExecuteString("int zero = 0; int y = 1 / zero;", nullptr);
    }
    ASSERT_EQ(runTime.GetMessagesCount(), CASEngine::kMaxRunTimeErrors + 1);
    EXPECT_EQ(std::string(runTime.GetMessages()[CASEngine::kMaxRunTimeErrors].m_Text.GetString()),
              CASEngine::kRunTimeErrorsStoppedText);

    // A new set-up of the scripts starts the count again.
    ASSERT_TRUE(m_Engine.Setup(nullptr));
    runTime.Clear();
    EXPECT_FALSE(m_Engine.ExecuteString("int zero = 0; int y = 1 / zero;", nullptr));
    EXPECT_EQ(runTime.GetMessagesCount(), 1);
}

TEST_F(ASEngineTest, EvaluateStringCopiesPrimitivesObjectsAndHandles)
{
    double number = 0;
    ASSERT_TRUE(m_Engine.EvaluateString("return 1.5 * 3;", &number, asTYPEID_DOUBLE, &m_Log)) << Messages();
    EXPECT_EQ(number, 4.5);

    std::string text = "before";
    // The string type is registered by an add-on, so its id is known only to the running engine
    // and has to be asked for, unlike the fixed ids of the primitive types.
    const int stringType = m_Engine.GetScriptEngine()->GetTypeIdByDecl("string");
    ASSERT_TRUE(m_Engine.EvaluateString("return \"ab\" + \"cd\";", &text, stringType, &m_Log)) << Messages();
    EXPECT_EQ(text, "abcd");

    // For a handle the result is a pointer that comes with a reference of its own. The object
    // outlives the script that made it, and the Release at the end gives that reference back.
    CScriptAny* any = nullptr;
    ASSERT_TRUE(m_Engine.EvaluateString("return any(7);", &any, m_Engine.GetAnyHandleTypeId(), &m_Log))
        << Messages();
    ASSERT_NE(any, nullptr);
    asINT64 held = 0;
    EXPECT_TRUE(any->Retrieve(held));
    EXPECT_EQ(held, 7);
    any->Release();
}

TEST_F(ASEngineTest, AScriptAskedForAnotherTypeLeavesTheResult)
{
    // The script is compiled for an int result. Asking for a double must be refused, not
    // converted, and -1 must stay; writing an int into a double's memory would leave a meaningless
    // number. The refusal does not spoil the script, which then still gives 3.
    CASEngine::CASScript* script = m_Engine.CompileExpression("return 3;", asTYPEID_INT32, &m_Log);
    ASSERT_NE(script, nullptr) << Messages();
    double asDouble = -1;
    EXPECT_FALSE(script->ExecuteWithResult(&asDouble, asTYPEID_DOUBLE, &m_Log));
    EXPECT_EQ(asDouble, -1);
    int asInt = 0;
    EXPECT_TRUE(script->ExecuteWithResult(&asInt, asTYPEID_INT32, &m_Log));
    EXPECT_EQ(asInt, 3);
    delete script;
}

TEST_F(ASEngineTest, NestedRunsKeepTheOuterState)
{
    // The local x is the proof: if a nested run disturbed the outer one's stack, x * 100 would no
    // longer be 100. Whatever the nested text does, outer has to reach its return.
    ASSERT_TRUE(Build(R"(
        int g = 0;
        bool nestedResult = true;
        int outer(const string &in nested)
        {
            int x = 1;
            nestedResult = exec(nested);
            return x * 100 + g;
        })"))
        << Messages();
    struct Case
    {
        const char* nested;
        bool succeeds;
        int g;
    } cases[] = {
        {"g = g + 1", true, 1}, {"g = g +", false, 1}, {"g = g + 1; int z = 0; z = 1 / z;", false, 2}};
    // The cases share one module, so g carries over. It becomes 1, stays 1 because the second text
    // does not compile, and becomes 2 because the third adds before it divides by zero. The
    // results are thus 101, 101 and 102.
    for (const Case& c : cases)
    {
        int result = 0;
        const std::string code = std::string("return outer(\"") + c.nested + "\");";
        ASSERT_TRUE(m_Engine.EvaluateString(code.c_str(), &result, asTYPEID_INT32, &m_Log))
            << c.nested << Messages();
        EXPECT_EQ(result, 100 + c.g) << c.nested;
        EXPECT_EQ(*Global<bool>("nestedResult"), c.succeeds) << c.nested;
        EXPECT_EQ(*Global<int>("g"), c.g) << c.nested;
    }
}

TEST_F(ASEngineTest, EachGraphicsAPIRegistersOnceByItsExactName)
{
    // Each accepted name comes twice, since a repeated request must answer true without
    // registering again. Names that differ only in case are refused, and so is null.
    struct Case
    {
        const char* name;
        bool answer;
    } cases[] = {{"OpenGL", true},       {"OpenGL", true},        {"opengl", false},   {"Mv::Graphics", true},
                 {"Mv::Graphics", true}, {"mv::graphics", false}, {"Direct3D", false}, {nullptr, false}};
    // Counting before and after shows that the repeated and the refused names added no functions.
    const asUINT functionsBefore = m_Engine.GetScriptEngine()->GetGlobalFunctionCount();
    for (const Case& c : cases)
    {
        EXPECT_EQ(m_Engine.RegisterGraphicsAPI(c.name), c.answer) << (c.name ? c.name : "null");
        // Registering twice would abort the library; a build proves the configuration is still valid.
        EXPECT_TRUE(Build("void f() {}")) << Messages();
    }
    // 187 OpenGL functions and the drawing interface's four.
    EXPECT_EQ(m_Engine.GetScriptEngine()->GetGlobalFunctionCount(), functionsBefore + 187 + 4);
    EXPECT_STREQ(m_Engine.GetScriptEngine()->GetDefaultNamespace(), "");

    // An engine that was never set up has nothing to register into, so even a valid name is
    // refused.
    CASEngine empty;
    EXPECT_FALSE(empty.RegisterGraphicsAPI("OpenGL"));
}

TEST_F(ASEngineTest, AScriptOfAFormerSetupRunsNothing)
{
    // The script object belongs to the test and so outlives the second Setup, although the engine
    // it was compiled for does not. Execute must notice this and return false silently, and
    // deleting the object afterwards must still work.
    CASEngine::CASScript* script = m_Engine.CompileScript("print(\"x\");", &m_Log, nullptr, 0);
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(m_Engine.Setup(&m_Log));
    m_Log.Clear();
    EXPECT_FALSE(script->Execute(&m_Log));
    EXPECT_EQ(m_Log.GetMessagesCount(), 0);
    delete script;
}

TEST(ASEngineWithoutSetup, AnswersFalseOrNullAndLogsNothing)
{
    CoreUtilities::CMemMessageLog log;
    CASEngine engine;
    EXPECT_FALSE(engine.ExecuteString("int x = 1;", &log));
    EXPECT_EQ(engine.CompileScript("int x = 1;", &log, nullptr, 0), nullptr);
    EXPECT_FALSE(engine.StartModule("m", &log));
    EXPECT_FALSE(engine.BuildScripts(&log));
    // There is nothing to collect without a set-up, so this call only has to return without
    // touching a missing engine.
    engine.CollectGarbage();
    EXPECT_EQ(log.GetMessagesCount(), 0);
}

// --- Built-in functions

TEST_F(ASEngineTest, BuiltInFunctionsAreDeclaredAsScriptsSeeThem)
{
    const char* declarations[] = {
        "void print(const string &in)",        "double rand(double min=0,double max=1)",
        "bool exec(const string &in)",         "bool exec(const bytecode &in)",
        "bytecode@ compile(const string &in)", "any@ eval(const string &in)",
        "any@ eval(const bytecode &in)",       "bytecode@ compileEval(const string &in)"};
    // The lookup compares whole signatures, so a changed parameter or return type makes it give
    // null.
    for (const char* declaration : declarations)
    {
        EXPECT_NE(m_Engine.GetScriptEngine()->GetGlobalFunctionByDecl(declaration), nullptr) << declaration;
    }
    // Scripts cannot make a bytecode themselves.
    m_Log.Clear();
    EXPECT_FALSE(m_Engine.ExecuteString("bytecode b;", &m_Log));
    EXPECT_GT(m_Log.GetMessagesCount(0), 0);
}

TEST_F(ASEngineTest, EvalTurnsAnExpressionIntoAnAny)
{
    // The function folds every outcome of eval into one number: -1 for null, -3 for an any that
    // holds no number, otherwise the number. A result of -2 would mean that retrieve reported
    // success without writing.
    ASSERT_TRUE(Build("int returnCount = 4;\n"
                      "double evaluated(const string &in text) {\n"
                      "    any@ value = eval(text);\n"
                      "    if (value is null) return -1;\n"
                      "    double d = -2;\n"
                      "    if (value.retrieve(d)) return d;\n"
                      "    return -3; }\n"))
        << Messages();
    struct Case
    {
        // An expression may end with one semicolon, but not with a semicolon and a space. A text
        // that begins with the letters of return, like returnCount + 1, fails too, whereas full
        // statements with their own return of an any work.
        const char* text;
        double value;
    } cases[] = {{"1+2", 3},    {"1+2;", 3},
                 {"", -3},      {"returnCount + 1", -1},
                 {"1+2; ", -1}, {"double x = 0.5; return any(x);", 0.5}};
    for (const Case& c : cases)
    {
        m_Log.Clear();
        double result = 0;
        const std::string code = std::string("return evaluated(\"") + c.text + "\");";
        ASSERT_TRUE(m_Engine.EvaluateString(code.c_str(), &result, asTYPEID_DOUBLE, &m_Log)) << Messages();
        EXPECT_EQ(result, c.value) << c.text;
        // An error has to be logged exactly when eval gave null, so -3 comes without one.
        EXPECT_EQ(m_Log.GetMessagesCount(0) > 0, c.value == -1) << c.text << "\n" << Messages();
    }
}

TEST_F(ASEngineTest, BytecodeRunsAgainAndAgain)
{
    // The same bytecode runs three times: two exec calls and one eval, which runs it too but has
    // no value to give and returns null. So x ends at 3 * 5 = 15. The product 2*3 comes back as 6,
    // and each failing step has its own negative result.
    ASSERT_TRUE(Build("int x = 0;\n"
                      "int run() {\n"
                      "    bytecode@ set = compile(\"x = x + 5\");\n"
                      "    if (!exec(set) || !exec(set)) return -1;\n"
                      "    if (eval(set) !is null) return -2;\n"
                      "    bytecode@ product = compileEval(\"2*3\");\n"
                      "    int64 six = 0;\n"
                      "    if (!eval(product).retrieve(six)) return -3;\n"
                      "    if (compile(\"x = ;\") !is null || compileEval(\"2*\") !is null) return -4;\n"
                      "    return int(six); }\n"))
        << Messages();
    int result = 0;
    m_Log.Clear();
    ASSERT_TRUE(m_Engine.EvaluateString("return run();", &result, asTYPEID_INT32, &m_Log)) << Messages();
    EXPECT_EQ(result, 6);
    EXPECT_EQ(*Global<int>("x"), 15);
    // The two failed compilations report their errors on the text's first line.
    EXPECT_GT(m_Log.GetMessagesCount(0), 0) << Messages();
    const auto& messages = m_Log.GetMessages();
    for (int i = 0; i < messages.GetCount(); ++i)
    {
        EXPECT_NE(std::string(messages[i].m_Text.GetString()).find(" in _LocalScript_(1:"), std::string::npos)
            << messages[i].m_Text.GetString();
    }
}

// The engine's own log is removed for the second half, because print turns to standard output only
// when no log is current.
TEST_F(ASEngineTest, PrintWritesToTheLogOrElseToStandardOutput)
{
    ASSERT_TRUE(m_Engine.ExecuteString("print(\"to the log\");", &m_Log));
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->m_Type, 2);
    EXPECT_EQ(LastMessage()->m_Level, 0u);
    EXPECT_STREQ(LastMessage()->m_Text.GetString(), "to the log");

    m_Engine.SetMessageLog(nullptr);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(m_Engine.ExecuteString("print(\"one\"); print(\"\"); print(\"two\");", nullptr));
    // The output may still sit in the C library's buffer; without the flush the capture could miss
    // it.
    std::fflush(stdout);
    // No line ends are added between the printed texts.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "onetwo");
}

TEST_F(ASEngineTest, RandStaysWithinItsRange)
{
    // low starts above and high below every possible draw, so the first draw replaces both.
    // rand(5, 2) has its bounds the wrong way round and must still draw between 2 and 5.
    ASSERT_TRUE(Build("double low = 10, high = -10, low2 = 10, high2 = -10;\n"
                      "void draw() { for (int i = 0; i < 2000; ++i) {\n"
                      "    double u = rand(); if (u < low) low = u; if (u > high) high = u;\n"
                      "    double v = rand(5, 2); if (v < low2) low2 = v; if (v > high2) high2 = v; } }\n"))
        << Messages();
    ASSERT_TRUE(m_Engine.ExecuteString("draw();", &m_Log)) << Messages();
    EXPECT_GE(*Global<double>("low"), 0.0);
    EXPECT_LE(*Global<double>("high"), 1.0);
    // With 2000 even draws, missing the lowest tenth of the range has a chance of 0.9 to the power
    // 2000, which is practically nil. These bounds catch a generator that keeps to a part of its
    // range.
    EXPECT_LT(*Global<double>("low"), 0.1);
    EXPECT_GT(*Global<double>("high"), 0.9);
    EXPECT_GE(*Global<double>("low2"), 2.0);
    EXPECT_LE(*Global<double>("high2"), 5.0);
    EXPECT_LT(*Global<double>("low2"), 2.5);
    EXPECT_GT(*Global<double>("high2"), 4.5);
}

} // namespace
} // namespace Morvane::Tests
