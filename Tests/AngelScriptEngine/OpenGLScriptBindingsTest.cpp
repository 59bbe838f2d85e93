/*
 * Checks the OpenGL functions and constants that scripts can use, both by running scripts and by
 * asking the engine what was registered. The set-up counts the engine's entries before adding the
 * binding and then makes a GL context current. Script calls and the direct gl calls of the tests
 * therefore act on the same GL state, which lets a test set a value from a script and read it back
 * in C++. Tear-down undoes this in reverse: the context goes before the engine.
 */
#include "ASEngineFixture.h"

#include "Morvane/AngelScriptEngine/OpenGLScriptBindings.h"
#include "Platform/OpenGL/OpenGL.h"
#include "Support/NativeWorldTest.h"

#include <array>
#include <string>

using namespace AngelScript;
using namespace MvPlatform;

namespace Morvane::Tests
{
namespace
{

// An engine with the OpenGL binding and an OSMesa context made current around the scripts.
class OpenGLScriptTest : public NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        ASSERT_TRUE(m_Engine.Setup(&m_Log));
        asIScriptEngine* engine = m_Engine.GetScriptEngine();
        // Taken after Setup and before the binding is registered, so a later difference counts
        // only what the binding adds.
        m_Before = {engine->GetTypedefCount(), engine->GetGlobalPropertyCount(),
                    engine->GetGlobalFunctionCount()};
        ASSERT_TRUE(m_Engine.RegisterGraphicsAPI("OpenGL"));

        // A list of attribute and value pairs closed by 0: a depth buffer of 24 bits.
        const NSOpenGLPixelFormatAttribute attributes[] = {NSOpenGLPFADepthSize, 24, 0};
        NSOpenGLPixelFormat* format = NSOpenGLPixelFormat::alloc()->initWithAttributes(attributes);
        ASSERT_NE(format, nil);
        m_Context = NSOpenGLContext::alloc()->initWithFormat_shareContext(format, nil);
        // Gives up the reference that alloc returned; the format is not needed once the context
        // has been created from it.
        format->release();
        ASSERT_NE(m_Context, nil);
        // GL calls act on the current context, so this has to happen before any script or test
        // issues one.
        m_Context->makeCurrentContext();
    }

    void TearDown() override
    {
        // The context stops being current before it is released, so GL is not left pointing at a
        // freed object.
        NSOpenGLContext::clearCurrentContext();
        // GoogleTest calls TearDown even when an ASSERT in SetUp failed, and then the context may
        // never have been created.
        if (m_Context != nil)
        {
            m_Context->release();
        }
        // The engine is released explicitly, before the base class takes down what its own set-up
        // provided.
        m_Engine.Release();
        NativeWorldTest::TearDown();
    }

    bool Run(const char* code) { return m_Engine.ExecuteString(code, &m_Log); }

    // Joins the logged texts, one to a line, for use in failure output.
    std::string Messages() const
    {
        std::string text;
        const auto& messages = m_Log.GetMessages();
        for (int i = 0; i < messages.GetCount(); ++i)
        {
            text += std::string(messages[i].m_Text.GetString()) + "\n";
        }
        return text;
    }

    // Declared ahead of the engine, which receives its address in Setup, so the log is destroyed
    // after the engine.
    CoreUtilities::CMemMessageLog m_Log;
    AngelScriptEngine::CASEngine m_Engine;
    // Counts in the order typedefs, global properties, global functions; the tests index them as
    // 0, 1 and 2.
    std::array<asUINT, 3> m_Before{};
    NSOpenGLContext* m_Context = nil;
};

TEST_F(OpenGLScriptTest, AScriptClearsTheBufferBlue)
{
    ASSERT_TRUE(
        Run("glClearColor(0, 0, 1, 1); glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); glFinish();"))
        << Messages();
    // The clear fills the whole buffer, so looking at the first pixel is enough.
    const unsigned char* pixel = m_Context->DrawablePixels().data();
    // Blue, green, red, alpha.
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[2], 0);
    EXPECT_EQ(pixel[3], 255);

    // Starts at 9 because GL_POINTS is 0: with a zeroed array, a result that was never written
    // would pass.
    unsigned values[2] = {9, 9};
    ASSERT_TRUE(m_Engine.EvaluateString("return GL_POINTS;", &values[0], asTYPEID_UINT32, &m_Log));
    ASSERT_TRUE(m_Engine.EvaluateString("return GL_TRUE;", &values[1], asTYPEID_UINT32, &m_Log));
    EXPECT_EQ(values[0], 0u);
    EXPECT_EQ(values[1], 1u);
    // The constants are read-only.
    EXPECT_FALSE(Run("GL_TRUE = 2;"));
}

TEST_F(OpenGLScriptTest, RegistersTheAliasesConstantsAndFunctionsOfOpenGL11)
{
    asIScriptEngine* engine = m_Engine.GetScriptEngine();
    // Exact totals, so adding or dropping a single declaration in the binding shows up here.
    EXPECT_EQ(engine->GetTypedefCount() - m_Before[0], 14u);
    EXPECT_EQ(engine->GetGlobalPropertyCount() - m_Before[1], 572u);
    EXPECT_EQ(engine->GetGlobalFunctionCount() - m_Before[2], 187u);
    EXPECT_STREQ(engine->GetDefaultNamespace(), "");

    const char* declarations[] = {"void glAccum (GLenum op, GLfloat value) ", "GLenum glGetError (void) ",
                                  "GLuint glGenLists (GLsizei range) ",
                                  "void glViewport (GLint x, GLint y, GLsizei width, GLsizei height) "};
    for (const char* declaration : declarations)
    {
        // The search for "gl" is case-sensitive and so skips the "GL" of a return type. In "GLenum
        // glGetError (void) " it stops at 7, " (" is at 17, and the 10 characters between them are
        // glGetError.
        asIScriptFunction* function = engine->GetGlobalFunctionByDecl(declaration);
        ASSERT_NE(function, nullptr) << declaration;
        // The declaration as registered, trailing space included, is what the engine keeps as the name's
        // prototype.
        EXPECT_STREQ(function->GetName(),
                     std::string(declaration)
                         .substr(std::string(declaration).find("gl"),
                                 std::string(declaration).find(" (") - std::string(declaration).find("gl"))
                         .c_str());
    }

    // The value is unsigned because GL_CLIENT_ALL_ATTRIB_BITS, 0xFFFFFFFF, does not fit a signed
    // 32-bit integer.
    struct Constant
    {
        const char* name;
        const char* type;
        unsigned value;
    } constants[] = {{"GL_VERTEX_ARRAY_COUNT_EXT", "GLenum", 0x807D},
                     {"GL_BGRA_EXT", "GLenum", 0x80E1},
                     {"GL_LOGIC_OP", "GLenum", 0x0BF1},
                     {"GL_TEXTURE_COMPONENTS", "GLenum", 0x1003},
                     {"GL_SCISSOR_BIT", "GLbitfield", 0x00080000},
                     {"GL_ALL_ATTRIB_BITS", "GLenum", 0x000FFFFF},
                     {"GL_CLIENT_ALL_ATTRIB_BITS", "GLenum", 0xFFFFFFFF},
                     {"GL_VERSION_1_1", "GLenum", 1},
                     {"GL_EXT_paletted_texture", "GLenum", 1},
                     {"GL_COLOR_INDEX16_EXT", "GLenum", 0x80E7},
                     {"GL_T4F_C4F_N3F_V4F", "GLenum", 0x2A2D}};
    for (const Constant& constant : constants)
    {
        // A negative index means that the engine has no property of that name; it must be caught
        // before the conversion to asUINT turns it into a huge number.
        const int index = engine->GetGlobalPropertyIndexByName(constant.name);
        ASSERT_GE(index, 0) << constant.name;
        const char* name = nullptr;
        int typeId = 0;
        bool isConst = false;
        void* address = nullptr;
        ASSERT_GE(engine->GetGlobalPropertyByIndex(asUINT(index), &name, nullptr, &typeId, &isConst, nullptr,
                                                   &address),
                  0);
        EXPECT_TRUE(isConst) << constant.name;
        // The engine hands out the address of the constant's storage, so the value is read
        // directly, without running a script.
        EXPECT_EQ(*static_cast<const unsigned*>(address), constant.value) << constant.name;
        // The alias names the declared type.
        const std::string declaration =
            engine->GetGlobalPropertyIndexByDecl(
                (std::string("const ") + constant.type + " " + constant.name).c_str()) >= 0
                ? constant.type
                : "other";
        EXPECT_EQ(declaration, constant.type) << constant.name;
    }
}

// glGetFloatv and glColor4fv take pointers and glGetString returns one, so scripts that call them
// must fail.
TEST_F(OpenGLScriptTest, EntryPointsWithPointersAreNotDeclared)
{
    EXPECT_FALSE(Run("array<GLfloat> v = {0, 0, 0, 0}; glGetFloatv(GL_CURRENT_COLOR, v);"));
    EXPECT_FALSE(Run("glColor4fv(0);"));
    EXPECT_FALSE(Run("glGetString(GL_VERSION);"));
}

TEST_F(OpenGLScriptTest, LightArraysAreCheckedBeforeGLReadsThem)
{
    // The four numbers are exact in binary floating point, so they come back from GL unchanged.
    ASSERT_TRUE(Run("glLightfv(GL_LIGHT0, GL_DIFFUSE, {1, 0.5, 0.25, 1});")) << Messages();
    GLfloat diffuse[4] = {};
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    EXPECT_FLOAT_EQ(diffuse[0], 1.0f);
    EXPECT_FLOAT_EQ(diffuse[1], 0.5f);
    EXPECT_FLOAT_EQ(diffuse[2], 0.25f);
    EXPECT_FLOAT_EQ(diffuse[3], 1.0f);

    // GL reads a fixed number of values for each name: four for a colour, three for
    // GL_SPOT_DIRECTION, one for GL_SPOT_CUTOFF and GL_SHININESS. A shorter array must be refused,
    // so {0.1} fails for GL_DIFFUSE while {45} is enough for the cutoff.
    struct Case
    {
        const char* code;
        bool runs;
    } cases[] = {{"glLightfv(GL_LIGHT0, GL_DIFFUSE, {0.1});", false},
                 {"glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, {0, 0});", false},
                 {"glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, {0, 0, 1});", true},
                 {"glLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, {45});", true},
                 {"glLightiv(GL_LIGHT0, GL_AMBIENT, {1, 2, 3});", false},
                 {"glMaterialfv(GL_FRONT, GL_SHININESS, array<GLfloat>());", false},
                 {"glMaterialiv(GL_FRONT, GL_SHININESS, {10});", true}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(Run(c.code), c.runs) << c.code << "\n" << Messages();
    }
    // The refused {0.1} must not have reached GL, so the colour set at the start is still there.
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    EXPECT_FLOAT_EQ(diffuse[1], 0.5f);
    GLfloat cutoff = 0;
    glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &cutoff);
    EXPECT_FLOAT_EQ(cutoff, 45.0f);
    // GL keeps an error flag until it is read, so this one call covers the test so far. The
    // accepted values lie within GL's limits: the cutoff of 45 within 0 to 90, the shininess of 10
    // within 0 to 128.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
} // namespace Morvane::Tests
