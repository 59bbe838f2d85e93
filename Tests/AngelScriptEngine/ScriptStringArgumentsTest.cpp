#include "ASEngineFixture.h"

#include "Support/TemporaryFolder.h"

#include <filesystem>
#include <string>

namespace Morvane::Tests
{
namespace
{

// The engine keeps a script's local strings on its own stack, where they may sit on a four-byte
// boundary only: every function of ours that takes or gives a string must work on such a local, as
// skins call them from their functions. Each case is the body of a skin's function, run as an action
// runs it.
class ScriptStringArgumentsTest : public ASEngineTest
{
protected:
    void SetUp() override
    {
        ASEngineTest::SetUp();
        ASSERT_TRUE(m_Engine.RegisterGraphicsAPI("Mv::Graphics"));
    }

    // Builds the function f of the body beside the global "int hit", runs f as an action would and
    // answers hit. f runs three times, called by code with none, one and two locals of its own: one of
    // the frames puts f's locals on a four-byte boundary.
    int RunBody(const std::string& body)
    {
        const std::string code = "int hit = 0;\nvoid f() { " + body + " }";
        if (!Build(code.c_str()))
        {
            ADD_FAILURE() << body << "\n" << Messages();
            return -1;
        }
        int hit = -1;
        for (const char* caller : {"f();", "int a = 1; f();", "int a = 1; int b = 2; f();"})
        {
            EXPECT_TRUE(m_Engine.ExecuteString(caller, &m_Log)) << caller << " " << body << "\n"
                                                                << Messages();
            const int* global = Global<int>("hit");
            const int now = global != nullptr ? *global : -1;
            EXPECT_TRUE(hit == -1 || hit == now) << caller << " " << body;
            hit = now;
        }
        return hit;
    }
};

TEST_F(ScriptStringArgumentsTest, BuiltInFunctionsTakeLocalStrings)
{
    const struct
    {
        const char* body;
        int hit;
    } cases[] = {
        {R"(string s = "printed"; print(s); hit = 1;)", 1},
        {R"(string s = "hit = 2;"; exec(s);)", 2},
        {R"(string s = "hit = 3;"; bytecode@ b = compile(s); exec(b);)", 3},
        {R"(string s = "4"; any@ a = eval(s); int v = 0; a.retrieve(v); hit = v;)", 4},
        {R"(string s = "5"; bytecode@ b = compileEval(s); any@ a = eval(b); int v = 0; a.retrieve(v);
            hit = v;)",
         5},
        // The string type's own methods and operators, on locals too.
        {R"(string s = "abc"; string t = "de"; string u = s.substr(1) + t; u += s;
            if (s.length() == 3 && u == "bcdeabc" && u.findFirst("a") == 4) hit = 6;)",
         6},
    };
    for (const auto& c : cases)
    {
        m_Log.Clear();
        EXPECT_EQ(RunBody(c.body), c.hit) << c.body;
    }
    m_Log.Clear();
    RunBody(R"(string s = "printed"; print(s);)");
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(std::string(LastMessage()->m_Text.GetString()), "printed");
}

TEST_F(ScriptStringArgumentsTest, DrawingFunctionsTakeLocalStrings)
{
    TemporaryFolder folder;
    m_Engine.GetFileAccess().SetFolders(folder.Path(), {});
    const std::string path = folder / "drawn.png";
    const struct
    {
        std::string body;
        int hit;
    } cases[] = {
        {R"(Mv::Graphics::Bitmap@ b = Mv::Graphics::CreateBitmap(8, 8); Mv::Graphics::Context@ c = b.BuildContext();
            string text = "ab"; c.path.Text(text); c.WriteText(text); hit = 1;)",
         1},
        {R"(Mv::Graphics::Bitmap@ b = Mv::Graphics::CreateBitmap(8, 8); Mv::Graphics::Context@ c = b.BuildContext();
            string family = "sans"; c.font.SelectFontFace(family); hit = 2;)",
         2},
        {R"(Mv::Graphics::Bitmap@ b = Mv::Graphics::CreateBitmap(8, 8); string path = ")" + path +
             R"("; if (Mv::Graphics::SaveImageFile(b, path)) hit = 3;)",
         3},
        {R"(string path = ")" + path +
             R"("; Mv::Graphics::Bitmap@ b = Mv::Graphics::LoadImageFile(path); if (b !is null && b.width == 8) hit = 4;)",
         4},
    };
    for (const auto& c : cases)
    {
        m_Log.Clear();
        EXPECT_EQ(RunBody(c.body), c.hit) << c.body;
    }
    EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace
} // namespace Morvane::Tests
