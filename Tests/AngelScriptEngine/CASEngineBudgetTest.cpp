// The budget of a script run: runs that never end, or call ever deeper, are stopped with one message
// that names where they stopped, and the engine runs the next script as before. The time budget is
// measured on a stepping clock, so a stopped run is over it after a few looks of the watchdog; runs
// that must end run while that clock stands still, so a loaded machine cannot push them over it.

#include "ASEngineFixture.h"
#include "Support/CHangGuard.h"
#include "Support/CSteppingScriptClock.h"

#include <angelscript.h>

#include <memory>
#include <string>

using Morvane::AngelScriptEngine::CASEngine;
using namespace AngelScript;

namespace Morvane::Tests
{
namespace
{

constexpr const char* kFunctions = R"(int depth = 0;
int forever(int n) { return forever(n + 1) + 1; }
int down(int n) { return n == 0 ? 0 : down(n - 1) + 1; }
uint fib(uint n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }
void spinDeep(int n) { if (n > 0) { spinDeep(n - 1); } else { while (true) {} } }
)";

class ScriptBudgetTest : public ASEngineTest
{
protected:
    void SetUp() override
    {
        ASEngineTest::SetUp();
        const auto frozen = m_Clock.Frozen();
        ASSERT_TRUE(Build(kFunctions)) << Messages();
    }

    // The log's messages that begin with the text.
    int CountStarting(const std::string& text) const
    {
        int count = 0;
        const auto& messages = m_Log.GetMessages();
        for (int i = 0; i < messages.GetCount(); ++i)
        {
            count += std::string(messages[i].m_Text.GetString()).rfind(text, 0) == 0 ? 1 : 0;
        }
        return count;
    }

    // The engine still runs an ordinary script to its end after a stopped one.
    void ExpectTheNextRunFinishes()
    {
        const auto frozen = m_Clock.Frozen();
        int result = 0;
        EXPECT_TRUE(m_Engine.EvaluateString("int s = 0; for (int i = 0; i < 1000; i++) { s += i; } return s;",
                                            &result, asTYPEID_INT32, &m_Log))
            << Messages();
        EXPECT_EQ(result, 499500);
    }

    CSteppingScriptClock m_Clock{100};
    CHangGuard m_Guard{"a script budget test"};
};

TEST_F(ScriptBudgetTest, ARunThatNeverEndsIsStoppedOnceWithWhereItStopped)
{
    struct Case
    {
        const char* code;
        const char* where;
    } cases[] = {
        {"while (true) {}", " in _LocalScript_(1:"},
        {"for (;;) {}", " in _LocalScript_(1:"},
        {"int i = 0;\ndo { i++; } while (true);", " in _LocalScript_(2:"},
        {"while (true) { continue; }", " in _LocalScript_(1:"},
        // Recursion within the depth budget that would take centuries.
        {"fib(200);", " in test("},
        {"spinDeep(500);", " in test(5:"},
        // The abort lands in the nested runs; the outer run stops too and reports once.
        {"while (true) { exec(\"while (true) {}\"); }", " in _LocalScript_(1:"},
        {"bytecode@ b = compile(\"while (true) {}\"); while (true) { exec(b); }", " in _LocalScript_(1:"},
        {"eval(\"1 + 2\"); while (true) { eval(\"2 + 3\"); }", " in _LocalScript_(1:"},
    };
    for (const Case& c : cases)
    {
        m_Log.Clear();
        EXPECT_FALSE(m_Engine.ExecuteString(c.code, &m_Log)) << c.code;
        EXPECT_EQ(CountStarting(CASEngine::kRanTooLongText), 1) << c.code << "\n" << Messages();
        EXPECT_EQ(m_Log.GetMessagesCount(), 1) << c.code << "\n" << Messages();
        EXPECT_NE(Messages().find(std::string(CASEngine::kRanTooLongText) + c.where), std::string::npos)
            << c.code << "\n"
            << Messages();
        ExpectTheNextRunFinishes();
    }
}

TEST_F(ScriptBudgetTest, AGlobalInitialiserThatNeverEndsFailsTheBuildAndTheEngineGoesOn)
{
    m_Log.Clear();
    EXPECT_FALSE(Build("int spin() { while (true) {} return 0; }\nint x = spin();"));
    EXPECT_EQ(CountStarting(std::string(CASEngine::kRanTooLongText) + " in test(1:"), 1) << Messages();

    // Initialisers that end run as before.
    const auto frozen = m_Clock.Frozen();
    m_Log.Clear();
    ASSERT_TRUE(Build("int three() { return 3; }\nint x = three();\nstring s = \"a\" + x;")) << Messages();
    EXPECT_EQ(*Global<int>("x"), 3);
    EXPECT_EQ(*Global<std::string>("s"), "a3");
    ExpectTheNextRunFinishes();
}

TEST_F(ScriptBudgetTest, ACompiledScriptAndAScriptWithoutLogAreStoppedToo)
{
    std::unique_ptr<CASEngine::CASScript> script(
        m_Engine.CompileScript("while (true) {}", &m_Log, "skin.xml", 11));
    ASSERT_NE(script, nullptr) << Messages();
    EXPECT_FALSE(script->Execute(&m_Log));
    EXPECT_EQ(Messages(), std::string("0|") + CASEngine::kRanTooLongText + " in skin.xml(12:1)\n");

    // Without a log the message still reaches the person at the console.
    m_Log.Clear();
    m_Engine.SetMessageLog(nullptr);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(script->Execute(nullptr));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string(CASEngine::kRanTooLongText) + " in skin.xml(12:1)\n");
}

TEST_F(ScriptBudgetTest, CallsDeeperThanTheBudgetStopWithTheirOwnMessage)
{
    // Only the depth budget is asked here: a deep descent takes long on a loaded machine.
    const auto frozen = m_Clock.Frozen();
    int result = 0;
    EXPECT_FALSE(m_Engine.EvaluateString("return forever(0);", &result, asTYPEID_INT32, &m_Log));
    EXPECT_EQ(Messages(), std::string("0|") + CASEngine::kCallStackTooDeepText + " in test(2:22)\n");
    EXPECT_EQ(result, 0);

    // Just within the budget a recursion runs to its end, again and again.
    for (int run = 0; run < 3; ++run)
    {
        m_Log.Clear();
        ASSERT_TRUE(m_Engine.EvaluateString("return down(9990);", &result, asTYPEID_INT32, &m_Log))
            << Messages();
        EXPECT_EQ(result, 9990);
    }

    // A recursion through nested runs, which go deeper on the machine's stack too, ends far earlier, at
    // the library's limit of nested runs.
    m_Log.Clear();
    ASSERT_TRUE(Build("void again() { exec(\"again();\"); }")) << Messages();
    EXPECT_TRUE(m_Engine.ExecuteString("again();", &m_Log));
    EXPECT_EQ(CountStarting("Exception: Too many nested calls"), 1) << Messages();
    ExpectTheNextRunFinishes();
}

} // namespace
} // namespace Morvane::Tests
