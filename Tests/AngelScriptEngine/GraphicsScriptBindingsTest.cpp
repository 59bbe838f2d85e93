/*
 * Runs short scripts against the drawing API that RegisterGraphicsAPI adds to the engine and
 * judges the outcome from the C++ side. A test builds a module or executes a string, then compares
 * pixels, files, returned values or logged text with what the script should have caused. Drawing
 * lands either in a bitmap the script creates, fetched back through a global handle, or in a C++
 * bitmap whose surface is current while a bracket object lives. Script errors come back as a false
 * result plus text in the shared log. The final test leaves scripts aside and queries the object
 * factory registry.
 */
#include "ASEngineFixture.h"

#include "Morvane/AngelScriptEngine/CScriptFileAccess.h"
#include "Morvane/AngelScriptEngine/GraphicsScriptBindings.h"
#include "Morvane/AngelScriptEngine/detail/ScriptBitmap.h"
#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/CurrentDrawSurface.h"
#include "Morvane/Graphics/IDrawSurface.h"
#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/Runtime/TStaticFactory.h"
#include "Support/BitmapPixels.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestPaths.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using Morvane::AngelScriptEngine::CScriptFileAccess;
using Morvane::AngelScriptEngine::detail::GetBitmapOfScriptObject;
using namespace Morvane::Graphics;
using namespace AngelScript;

namespace Morvane::Tests
{
namespace
{

using Morvane::Tests::kBlue;
using Morvane::Tests::kRed;

// Publishes the drawing API under the Mv::Graphics namespace and adds short ways to run a string
// and to reach a bitmap that a script holds.
class GraphicsScriptTest : public ASEngineTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the registration works on the engine it prepares.
        // An ASSERT that fails in SetUp makes GoogleTest skip the test body, so no test runs
        // without the API.
        ASEngineTest::SetUp();
        ASSERT_TRUE(m_Engine.RegisterGraphicsAPI("Mv::Graphics"));
    }

    // The bitmap a script keeps in a global "Bitmap@".
    const IBitmap* ScriptBitmap(const char* global)
    {
        // Global gives the address of the script variable. For a handle variable that memory holds
        // the object pointer, hence the void** and the single dereference. A handle the script
        // left null is passed on as a null pointer.
        void** handle = Global<void*>(global);
        return handle != nullptr ? GetBitmapOfScriptObject(*handle) : nullptr;
    }

    bool Run(const char* code) { return m_Engine.ExecuteString(code, &m_Log); }

    // The fallback text lets a caller compare at once when nothing has been logged: the comparison
    // then fails instead of reading through a null message.
    std::string LastText() const { return LastMessage() != nullptr ? LastMessage()->m_Text.GetString() : ""; }
};

// A bitmap and its surface made current for the length of the bracket, as a script canvas does.
class CurrentSurfaceBracket
{
public:
    // Members are initialised in the order of their declaration, so the surface exists before its
    // raw pointer is handed to SetCurrentDrawSurface, whose result is kept as the surface to put
    // back.
    explicit CurrentSurfaceBracket(CDIBBitmap& bitmap)
        : m_Surface(bitmap.CreateDrawSurface(nullptr)), m_Previous(SetCurrentDrawSurface(m_Surface.get()))
    {
    }
    // This body runs before the members are destroyed, so the former surface is current again
    // before m_Surface is freed. Brackets may therefore nest, as long as they end in reverse
    // order.
    ~CurrentSurfaceBracket() { SetCurrentDrawSurface(m_Previous); }
    // A copy would put the former surface back a second time, possibly after another one had
    // become current.
    CurrentSurfaceBracket(const CurrentSurfaceBracket&) = delete;
    CurrentSurfaceBracket& operator=(const CurrentSurfaceBracket&) = delete;

    IDrawSurface& Surface() { return *m_Surface; }

private:
    // Must stay declared ahead of m_Previous, whose initialiser reads it.
    std::unique_ptr<IDrawSurface> m_Surface;
    // Borrowed, not owned: the surface that was current before has to outlive the bracket.
    IDrawSurface* m_Previous;
};

TEST_F(GraphicsScriptTest, AContextDrawsIntoItsBitmapAndKeepsItAlive)
{
    // The bitmap lives in a global so that C++ can still find it after draw() has returned and its
    // local Context handle is gone.
    ASSERT_TRUE(Build(R"(
        Mv::Graphics::Bitmap@ bmp;
        void draw()
        {
            @bmp = Mv::Graphics::CreateBitmap(8, 4);
            Mv::Graphics::Context@ ctx = bmp.BuildContext();
            ctx.path.Rectangle(0, 0, 4, 4);
            ctx.source.SetRGB(1, 0, 0);
            ctx.FillPath();
        }
        // The temporary Bitmap handle goes at once; the Context keeps drawing into its pixels.
        void drawOnATemporary()
        {
            Mv::Graphics::Context@ ctx = Mv::Graphics::CreateBitmap(8, 8).BuildContext();
            ctx.source.SetRGB(0, 1, 0);
            ctx.Paint();
        })"))
        << Messages();
    ASSERT_TRUE(Run("draw();")) << Messages();
    // The pointer is borrowed from the script object, so it is good only while the global handle
    // keeps that object.
    const IBitmap* bitmap = ScriptBitmap("bmp");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetSize().GetWidth(), 8);
    EXPECT_EQ(bitmap->GetSize().GetHeight(), 4);
    EXPECT_EQ(bitmap->GetBitsPerPixel(), 32);
    // The rectangle covers x 0 to 4 of a bitmap 8 wide: column 1 lies inside and is red, column 6
    // lies outside and still holds the zero of a fresh bitmap.
    EXPECT_EQ(PixelAt(*bitmap, 1, 1), kRed);
    EXPECT_EQ(PixelAt(*bitmap, 6, 1), 0u);

    // No pixel is read here. The check is that painting through the Context raises no exception
    // once the script has no Bitmap handle left.
    EXPECT_TRUE(Run("drawOnATemporary();")) << Messages();
}

// CreateBitmap must hand back an object even for a bad size, since check() reads its width and
// height straight away and a null handle would raise an exception.
TEST_F(GraphicsScriptTest, UnusableSizesGiveABitmapWithoutPixels)
{
    ASSERT_TRUE(Build(R"(
        int check(int width, int height)
        {
            Mv::Graphics::Bitmap@ bmp = Mv::Graphics::CreateBitmap(width, height);
            return bmp.width + bmp.height + (bmp.BuildContext() is null ? 0 : 1000);
        })"))
        << Messages();
    // The expected number packs three answers into one: width plus height, plus 1000 when a
    // Context could be built. For 3 x 5 that is 3 + 5 + 1000 = 1008; a bitmap without pixels gives
    // 0 + 0 + 0 = 0. At four bytes a pixel, 32768 x 16384 needs 2^31 bytes, one more than a signed
    // 32-bit integer holds. 65536 x 65536 is 2^32 pixels, which wraps to 0 in 32 bits, and the two
    // negative factors give the same product.
    struct Case
    {
        int width;
        int height;
        int expected;
    } cases[] = {{3, 5, 1008},      {0, 4, 0},         {-3, 4, 0},         {4, -1, 0},
                 {32768, 16384, 0}, {65536, 65536, 0}, {-65536, -65536, 0}};
    for (const Case& c : cases)
    {
        // Starts at a value that no case expects, so a result that was never written cannot pass.
        int result = -1;
        const std::string code =
            "return check(" + std::to_string(c.width) + ", " + std::to_string(c.height) + ");";
        ASSERT_TRUE(m_Engine.EvaluateString(code.c_str(), &result, asTYPEID_INT32, &m_Log)) << Messages();
        EXPECT_EQ(result, c.expected) << c.width << " x " << c.height;
    }
}

// Image paths are the skin's as much as file paths are: one outside the skin's folders is refused by
// name, and nothing there is read or written.
TEST_F(GraphicsScriptTest, ImagePathsOutsideTheSkinsFoldersAreRefused)
{
    TemporaryFolder folder;
    folder.MakeFolder("skin");
    // The first argument is the skin's folder, the second a list of further permitted folders,
    // empty here. The script below has no assertion of its own, so it divides by zero on purpose
    // when the loaded bitmap is missing or has the wrong width; the exception makes Run return
    // false.
    m_Engine.GetFileAccess().SetFolders(folder / "skin", {});
    // Inside the skin's folder a script saves and loads; relative paths start there.
    EXPECT_TRUE(Run(R"(Mv::Graphics::SaveImageFile(Mv::Graphics::CreateBitmap(2, 2), "inside.png");
                       Mv::Graphics::Bitmap@ b = Mv::Graphics::LoadImageFile("inside.png");
                       if (b is null || b.width != 2) { int zero = 0; zero = 1 / zero; })"))
        << Messages();
    ASSERT_TRUE(std::filesystem::exists(folder / "skin/inside.png"));
    // Puts a real image outside the skin's folder. Loading "../kept.png" then has a file to find,
    // so its failure must come from the refusal and not from a missing file.
    std::filesystem::copy_file(folder / "skin/inside.png", folder / "kept.png");

    // The same target as "../outside.png" seen from the skin's folder, but absolute, so both
    // spellings are tried.
    const std::string outside = folder / "outside.png";
    const struct
    {
        std::string code;
        std::string path;
    } cases[] = {
        {R"(Mv::Graphics::SaveImageFile(Mv::Graphics::CreateBitmap(2, 2), "../outside.png");)",
         "../outside.png"},
        {"Mv::Graphics::SaveImageFile(Mv::Graphics::CreateBitmap(2, 2), \"" + outside + "\");", outside},
        {R"(Mv::Graphics::Bitmap@ b = Mv::Graphics::LoadImageFile("../kept.png");)", "../kept.png"},
    };
    for (const auto& c : cases)
    {
        // Without this the refusal of an earlier case could satisfy the search below.
        m_Log.Clear();
        EXPECT_FALSE(Run(c.code.c_str())) << c.code;
        // The message quotes the path just as the script wrote it, so "../kept.png" is expected
        // and not its resolved form.
        EXPECT_NE(Messages().find(std::string(CScriptFileAccess::kRefusedText) + "\"" + c.path + "\""),
                  std::string::npos)
            << c.code << "\n"
            << Messages();
    }
    // One check serves both refused saves, because the relative and the absolute path name this
    // one file.
    EXPECT_FALSE(std::filesystem::exists(outside));
}

TEST_F(GraphicsScriptTest, AGradientIsSavedAsPNGAndLoadsBack)
{
    TemporaryFolder folder;
    ASSERT_TRUE(Build(R"(
        Mv::Graphics::Bitmap@ bmp;
        Mv::Graphics::Bitmap@ loaded;
        bool emptyPathGivesNull = false;
        bool draw(const string &in path, const string &in gallery)
        {
            @bmp = Mv::Graphics::CreateBitmap(16, 4);
            Mv::Graphics::Context@ ctx = bmp.BuildContext();
            Mv::Graphics::GradientDrawPattern@ gradient = ctx.patterns.NewLinearGradient(0, 0, 16, 0);
            gradient.AddColorStopRGB(0, 1, 0, 0);
            gradient.AddColorStopRGB(1, 0, 0, 1);
            gradient.SelectAsSource();
            ctx.Paint();
            if (!Mv::Graphics::SaveImageFile(bmp, path) || !Mv::Graphics::SaveImageFile(bmp, gallery))
                return false;
            @loaded = Mv::Graphics::LoadImageFile(gallery);
            emptyPathGivesNull = Mv::Graphics::LoadImageFile("") is null;
            return true;
        })"))
        << Messages();
    // The gallery image goes to the test output folder, which outlives the temporary one, so the
    // gradient can be looked at after the run.
    const std::filesystem::path output = MV_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(output);
    // The script writes to two places, so both must be permitted: the temporary folder as the
    // skin's and the output folder through the list.
    m_Engine.GetFileAccess().SetFolders(folder.Path(), {output.string()});
    // The .jpg ending is deliberate: the signature check further down expects PNG data under this
    // name, so the ending does not choose the format.
    const std::string jpegPath = (std::filesystem::path(folder.Path()) / "x.jpg").string();
    const std::string galleryPath = (output / "script-gradient.png").string();
    bool drawn = false;
    const std::string code = "return draw(\"" + jpegPath + "\", \"" + galleryPath + "\");";
    ASSERT_TRUE(m_Engine.EvaluateString(code.c_str(), &drawn, asTYPEID_BOOL, &m_Log)) << Messages();
    ASSERT_TRUE(drawn);

    const IBitmap* bitmap = ScriptBitmap("bmp");
    ASSERT_NE(bitmap, nullptr);
    // The gradient runs along x only, so the four rows must agree.
    for (int y = 0; y < 4; ++y)
    {
        // Red sits in bits 16 to 23 and blue in the lowest byte. The centre of column 0 is at 0.5
        // / 16, about 3 percent along, so red is near 247 and blue near 8; the limits 0xE0 (224)
        // and 0x20 (32) leave room for rounding. Column 15 mirrors this.
        const std::uint32_t left = PixelAt(*bitmap, 0, y);
        const std::uint32_t right = PixelAt(*bitmap, 15, y);
        EXPECT_GE((left >> 16) & 0xFF, 0xE0u) << y;
        EXPECT_LE(left & 0xFF, 0x20u) << y;
        EXPECT_GE(right & 0xFF, 0xE0u) << y;
        EXPECT_LE((right >> 16) & 0xFF, 0x20u) << y;
    }

    std::ifstream file(jpegPath, std::ios::binary);
    // Zeroed first, so a file that is missing or too short leaves bytes that cannot match the
    // signature.
    char signature[8] = {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    const IBitmap* loaded = ScriptBitmap("loaded");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetSize().GetWidth(), 16);
    EXPECT_EQ(loaded->GetSize().GetHeight(), 4);
    EXPECT_TRUE(*Global<bool>("emptyPathGivesNull"));
}

TEST_F(GraphicsScriptTest, EnumerationsAndPropertiesAreThoseScriptsSee)
{
    // The values are written as plain numbers, not taken from the C++ enumerations, so renumbering
    // one on the native side fails here.
    struct Case
    {
        const char* name;
        int value;
    } cases[] = {
        {"kExtendNone", 0},       {"kExtendRepeat", 1},     {"kExtendReflect", 2},   {"kExtendPad", 3},
        {"kFilterFast", 0},       {"kFilterGood", 1},       {"kFilterBest", 2},      {"kFilterNearest", 3},
        {"kFilterBilinear", 4},   {"kFilterGaussian", 5},   {"kFontSlantNormal", 0}, {"kFontSlantItalic", 1},
        {"kFontWeightNormal", 0}, {"kFontWeightBold", 1},   {"k8Bits", 8},           {"k24Bits", 24},
        {"k32Bits", 32},          {"kDrawOpOver", 2},       {"kDrawOpXor", 11},      {"kDrawOpAdd", 12},
        {"kDrawOpMultiply", 14},  {"kDrawOpDifference", 23}};
    for (const Case& c : cases)
    {
        int value = -1;
        // The int() conversion makes the result match the 32-bit type id passed to EvaluateString.
        const std::string code = std::string("return int(Mv::Graphics::") + c.name + ");";
        ASSERT_TRUE(m_Engine.EvaluateString(code.c_str(), &value, asTYPEID_INT32, &m_Log))
            << c.name << Messages();
        EXPECT_EQ(value, c.value) << c.name;
    }
    EXPECT_STREQ(m_Engine.GetScriptEngine()->GetDefaultNamespace(), "");
    // Write-only properties: reading one does not compile.
    EXPECT_TRUE(Build("void f(Mv::Graphics::Context@ c) { c.settings.lineWidth = 2; "
                      "c.settings.compositingOperator = Mv::Graphics::kDrawOpXor; }"))
        << Messages();
    EXPECT_FALSE(Build("double f(Mv::Graphics::Context@ c) { return c.settings.lineWidth; }"));
    // A gradient is a type of its own, with no cast to a plain pattern.
    EXPECT_FALSE(Build("void f(Mv::Graphics::Context@ c) { "
                       "Mv::Graphics::DrawPattern@ p = c.patterns.NewLinearGradient(0, 0, 1, 0); }"));
}

TEST_F(GraphicsScriptTest, GetCurrentContextDrawsOnTheCurrentSurfaceOnly)
{
    // Declared outside the inner block, so the pixels can still be read once the bracket and its
    // surface are gone.
    CDIBBitmap bitmap(C2DSize(6, 6), k32Bits);
    {
        CurrentSurfaceBracket bracket(bitmap);
        EXPECT_TRUE(Run("Mv::Graphics::Context@ c = Mv::Graphics::GetCurrentContext();"
                        "c.source.SetRGB(0, 0, 1); c.Paint();"))
            << Messages();
    }
    EXPECT_EQ(PixelAt(bitmap, 3, 3), kBlue);

    bool isNull = false;
    ASSERT_TRUE(m_Engine.EvaluateString("return Mv::Graphics::GetCurrentContext() is null;", &isNull,
                                        asTYPEID_BOOL, &m_Log));
    EXPECT_TRUE(isNull);
    m_Log.Clear();
    EXPECT_FALSE(Run("Mv::Graphics::GetCurrentContext().Paint();"));
    // rfind with position 0 tests for a prefix, so whatever follows the exception's name in the
    // message does not matter.
    EXPECT_EQ(LastText().rfind("Exception: Null pointer access", 0), 0u) << Messages();
}

TEST_F(GraphicsScriptTest, ObjectsKeptPastTheirSurfaceRaiseDeadObjectAccess)
{
    ASSERT_TRUE(Build(R"(
        Mv::Graphics::Context@ kept;
        Mv::Graphics::DrawPath@ path;
        Mv::Graphics::DrawPatternSelect@ source;
        Mv::Graphics::DrawPattern@ pattern;
        Mv::Graphics::DrawPath@ builtPath;
        void keep()
        {
            @kept = Mv::Graphics::GetCurrentContext();
            @path = kept.path;
            @source = kept.source;
            @pattern = kept.patterns.NewRGB(1, 0, 0);
            path.Rectangle(0, 0, 2, 2);
            pattern.SelectAsSource();
            kept.FillPath();
            // A Context built on a bitmap goes with its last handle; its path must not outlive it.
            @builtPath = Mv::Graphics::CreateBitmap(4, 4).BuildContext().path;
        })"))
        << Messages();
    {
        // Declared before the bracket and so destroyed after it: the surface never outlives the
        // bitmap it draws on.
        CDIBBitmap bitmap(C2DSize(4, 4), k32Bits);
        CurrentSurfaceBracket bracket(bitmap);
        ASSERT_TRUE(Run("keep();")) << Messages();
        EXPECT_EQ(PixelAt(bitmap, 1, 1), kRed);
        // Still inside the bracket the kept objects work.
        EXPECT_TRUE(Run("path.Clear(); kept.Paint();")) << Messages();
    }
    // The surface and its bitmap are gone now.
    const char* uses[] = {"kept.Paint();",           "kept.path.MoveTo(1, 1);",   "path.LineTo(1, 1);",
                          "source.SetRGB(0, 1, 0);", "pattern.SelectAsSource();", "builtPath.LineTo(2, 2);"};
    // The script handles are still non-null, so the uses must fail as dead objects and not as null
    // pointers. builtPath died earlier, with the temporary Context inside keep().
    for (const char* use : uses)
    {
        m_Log.Clear();
        EXPECT_FALSE(Run(use)) << use;
        EXPECT_EQ(LastText().rfind("Exception: Dead object access", 0), 0u) << use << "\n" << Messages();
    }
}

TEST_F(GraphicsScriptTest, ABitmapSelectedAndReleasedLeavesTheSurfaceSafe)
{
    // Checked at the end for the red that only the script's released bitmap could have supplied.
    CDIBBitmap bitmap(C2DSize(4, 4), k32Bits);
    CurrentSurfaceBracket bracket(bitmap);
    ASSERT_TRUE(Run(R"(
        Mv::Graphics::Bitmap@ red = Mv::Graphics::CreateBitmap(4, 4);
        Mv::Graphics::Context@ ctx = red.BuildContext();
        ctx.source.SetRGB(1, 0, 0);
        ctx.Paint();
        @ctx = null;
        Mv::Graphics::Context@ current = Mv::Graphics::GetCurrentContext();
        current.source.SetBitmap(red);
        current.mask.SetBitmap(red);
        @red = null;)"))
        << Messages();
    // The script's bitmap is gone; the surface still paints what was selected.
    bracket.Surface().Paint();
    // The red bitmap now serves as source and mask at once, so both selections are read after the
    // script has dropped its handles.
    bracket.Surface().PaintWithMask();
    EXPECT_EQ(PixelAt(bitmap, 2, 2), kRed);
}

TEST(GraphicsScriptValueFactories, FloatDoubleAndCharAreRegisteredOnce)
{
    // A single id fills both id arguments of the registry calls below.
    const char* guids[] = {"{D7393EC0-18C1-4733-B0B0-26C5E5CBFBE9}", "{78341601-E4A6-4c98-88F4-79B2619C9AE1}",
                           "{48317915-FFB3-43b3-BE98-21A9441D79C3}"};
    for (const char* guid : guids)
    {
        EXPECT_TRUE(Runtime::IsObjectFactoryRegistered(guid, guid)) << guid;
        // The pair is taken: a second registration is refused.
        EXPECT_FALSE(
            Runtime::RegisterObjectFactory(guid, guid, &Runtime::TStaticFactory<float, float>::factory))
            << guid;
    }
}

} // namespace
} // namespace Morvane::Tests
