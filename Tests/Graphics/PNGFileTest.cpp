/*
 * Tests PNG loading and saving from both sides: files written directly with libpng are loaded and
 * compared byte by byte, and bitmaps of several pixel formats are saved and loaded back. Write()
 * turns a Fixture into a file, and Decode() writes it, loads it and copies the pixels out before
 * freeing the context. The tests of failure look past the null or false result, at open
 * descriptors, the transparency flag, the reason text and the file that was there before. Files
 * are made in a temporary folder owned by the test fixture.
 */
#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/PNGFile.h"
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Support/TemporaryFolder.h"

#include <cairo.h>

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Morvane::Graphics;
using Morvane::Core::C2DSize;

namespace
{
// Describes one PNG file to write. The tests fill it by position, so moving a field changes what
// their initialisers mean; fields left out keep the defaults here.
struct Fixture
{
    int width = 2;
    int height = 1;
    int depth = 8;
    int colorType = PNG_COLOR_TYPE_RGB;
    std::vector<uint8_t> samples{}; // packed rows, each png rowbytes long
    std::vector<png_color> palette{};
    // One alpha byte for each palette entry from the first on. Entries beyond the end are opaque,
    // so {128} makes entry 0 half transparent and leaves entry 1 alone.
    std::vector<uint8_t> transparency{};
    bool interlaced = false;
};

// Returns void because ASSERT_NE needs a plain return. A failure here leaves this function only,
// and the calling test goes on.
void Write(const std::string& path, const Fixture& f)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // There are no error handlers and no setjmp, so a fixture must describe a valid PNG: libpng's
    // default answer to an error would end the process.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, f.width, f.height, f.depth, f.colorType,
                 f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!f.palette.empty())
    {
        png_set_PLTE(png, info, f.palette.data(), int(f.palette.size()));
    }
    if (!f.transparency.empty())
    {
        png_set_tRNS(png, info, f.transparency.data(), int(f.transparency.size()), nullptr);
    }
    // Writes the chunks that come before the image data, so the palette and transparency have to
    // be set by now.
    png_write_info(png, info);
    if (f.depth == 16)
    {
        // PNG stores 16-bit samples high byte first. The pair 0xFF, 200 is therefore written as
        // 200, 0xFF, and 200 is the high byte.
        png_set_swap(png); // the samples below are little-endian pairs
    }
    // The row length comes from the samples and not from the width and depth, so their number must
    // be a multiple of the height.
    const size_t rowBytes = f.samples.size() / size_t(f.height);
    std::vector<png_bytep> rows;
    for (int y = 0; y < f.height; ++y)
    {
        rows.push_back(const_cast<png_bytep>(f.samples.data()) + size_t(y) * rowBytes);
    }
    // Makes all the passes of an interlaced image from the same full rows, so an interlaced
    // fixture needs no samples of its own.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

std::vector<uint8_t> Pixels(NativeContext context)
{
    const C2DSize size = GetNativeBitmapContextSize(context);
    const auto* pixels = static_cast<const uint8_t*>(GetNativeBitmapContextData(context));
    // Copies the bytes, so the result stays valid after the context is freed. It relies on 4 bytes
    // per pixel and rows without padding.
    return {pixels, pixels + size_t(size.GetWidth()) * size.GetHeight() * 4};
}

size_t OpenDescriptors()
{
    size_t count = 0;
    // Listing the folder opens a descriptor too. It is counted in every call, so it cancels out
    // when two results are compared.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    {
        ++count;
    }
    return count;
}

class PNGFileTest : public ::testing::Test
{
protected:
    std::string Path(const char* name) const { return m_Folder.Path() + "/" + name; }

    // The decoded pixels as bytes B, G, R, A, and the transparency flag.
    std::vector<uint8_t> Decode(const Fixture& fixture, bool& transparent)
    {
        const std::string path = Path("fixture.png");
        Write(path, fixture);
        NativeContext context = LoadPNGFile(path.c_str(), &transparent);
        // ASSERT_NE cannot be used in a function that returns a value. The empty vector returned
        // below makes the caller's comparison fail as well.
        EXPECT_NE(context, nullptr);
        if (context == nullptr)
        {
            return {};
        }
        EXPECT_EQ(GetNativeBitmapContextSize(context), C2DSize(fixture.width, fixture.height));
        std::vector<uint8_t> pixels = Pixels(context);
        FreeNativeBitmapContext(context);
        return pixels;
    }

    Morvane::Tests::TemporaryFolder m_Folder;
};
} // namespace

TEST_F(PNGFileTest, DecodesEveryColourTypeToPremultipliedWords)
{
    struct Case
    {
        const char* name;
        Fixture fixture;
        std::vector<uint8_t> pixels;
        bool transparent;
    };
    // Expected bytes are premultiplied and start with blue: 200, 100, 50 at alpha 128 becomes 25,
    // 50, 100, 128, and a pixel with alpha 0 loses its colour altogether. In the 1-bit case 0x40
    // is 01000000, so the first pixel is black and the second white.
    const std::vector<Case> cases = {
        {"rgb", {2, 1, 8, PNG_COLOR_TYPE_RGB, {200, 100, 50, 1, 2, 3}}, {50, 100, 200, 255, 3, 2, 1, 255}, false},
        {"rgba",
         {2, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA, {200, 100, 50, 128, 9, 9, 9, 0}},
         {25, 50, 100, 128, 0, 0, 0, 0},
         true},
        {"palette with transparency",
         {2, 1, 8, PNG_COLOR_TYPE_PALETTE, {0, 1}, {{200, 100, 50}, {1, 2, 3}}, {128}},
         {25, 50, 100, 128, 3, 2, 1, 255},
         true},
        {"grey with alpha", {2, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {200, 128, 7, 255}}, {100, 100, 100, 128, 7, 7, 7, 255}, true},
        {"16 bits keep the high bytes",
         {1, 1, 16, PNG_COLOR_TYPE_RGB, {0xFF, 200, 0x01, 100, 0x80, 50}},
         {50, 100, 200, 255},
         false},
        {"1-bit grey", {2, 1, 1, PNG_COLOR_TYPE_GRAY, {0x40}}, {0, 0, 0, 255, 255, 255, 255, 255}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected value, so a loader that leaves the flag alone
        // fails.
        bool transparent = !c.transparent;
        EXPECT_EQ(Decode(c.fixture, transparent), c.pixels);
        EXPECT_EQ(transparent, c.transparent);
    }
}

TEST_F(PNGFileTest, InterlacedFileDecodesLikeAPlainOne)
{
    Fixture plain{9, 9, 8, PNG_COLOR_TYPE_RGB};
    for (int i = 0; i < 9 * 9 * 3; ++i)
    {
        // The 243 values i × 7 modulo 256 all differ, since 7 and 256 share no factor. A pixel or
        // row put in the wrong place therefore shows up.
        plain.samples.push_back(uint8_t(i * 7));
    }
    Fixture interlaced = plain;
    interlaced.interlaced = true;
    bool transparent = true;
    const std::vector<uint8_t> expected = Decode(plain, transparent);
    EXPECT_EQ(Decode(interlaced, transparent), expected);
    EXPECT_FALSE(transparent);
}

TEST_F(PNGFileTest, BrokenFilesGiveNullAndCloseTheFile)
{
    Fixture image{8, 8, 8, PNG_COLOR_TYPE_RGB, std::vector<uint8_t>(8 * 8 * 3, 77)};
    Write(Path("whole.png"), image);
    const auto whole = std::filesystem::file_size(Path("whole.png"));
    std::filesystem::copy_file(Path("whole.png"), Path("truncated.png"));
    // Cuts off the 12-byte end chunk and 8 bytes before it. The signature and header stay intact,
    // so loading gets well into the file before it fails.
    std::filesystem::resize_file(Path("truncated.png"), whole - 20);
    std::ofstream(Path("text.png")) << "not an image at all";

    // Taken after the files are written and closed, so a difference at the end can only come from
    // the loads.
    const size_t descriptors = OpenDescriptors();
    for (const char* name : {"truncated.png", "text.png", "missing.png"})
    {
        SCOPED_TRACE(name);
        bool transparent = true;
        EXPECT_EQ(LoadPNGFile(Path(name).c_str(), &transparent), nullptr);
        EXPECT_FALSE(transparent);
    }
    EXPECT_EQ(OpenDescriptors(), descriptors);
}

TEST_F(PNGFileTest, HugeDeclaredSizeIsRefusedBeforeAllocating)
{
    // A header claiming 20000 × 20000 pixels, followed by nothing.
    Fixture image{1, 1, 8, PNG_COLOR_TYPE_RGB, {1, 2, 3}};
    Write(Path("small.png"), image);
    std::fstream file(Path("small.png"), std::ios::in | std::ios::out | std::ios::binary);
    // 20000 is 0x4E20, high byte first as PNG stores it.
    const uint8_t extent[4] = {0x00, 0x00, 0x4E, 0x20};
    // The width follows the 8-byte signature, the chunk length and the chunk type, at 8 + 4 + 4 =
    // 16. The height comes straight after it, so the same four bytes are written twice.
    file.seekp(16);
    file.write(reinterpret_cast<const char*>(extent), 4);
    file.write(reinterpret_cast<const char*>(extent), 4);
    file.close();
    bool transparent = true;
    EXPECT_EQ(LoadPNGFile(Path("small.png").c_str(), &transparent), nullptr);
    EXPECT_FALSE(transparent);
}

TEST_F(PNGFileTest, BitmapsRoundTripThroughCairo)
{
    CDIBBitmap bitmap({3, 2}, k32Bits);
    auto* words = static_cast<uint32_t*>(bitmap.GetPixels());
    // PNG stores colours that are not premultiplied, so saving divides by alpha and loading
    // multiplies again. Here 0x40 at alpha 0x80 becomes 128 and returns to 0x40, which lets the
    // comparison below be exact.
    words[0] = 0x80402010; // premultiplied, half transparent
    words[5] = 0xFF0000FF;
    ASSERT_TRUE(SaveBitmapToPNGFile(bitmap, Path("saved.png").c_str()));

    std::unique_ptr<IBitmap> loaded(LoadBitmapFromPNGFile(Path("saved.png").c_str()));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetSize(), C2DSize(3, 2));
    EXPECT_EQ(loaded->GetBitsPerPixel(), 32);
    EXPECT_EQ(std::memcmp(loaded->GetConstPixels(), bitmap.GetConstPixels(), 3 * 2 * 4), 0);

    Write(Path("opaque.png"), {1, 1, 8, PNG_COLOR_TYPE_RGB, {1, 2, 3}});
    std::unique_ptr<IBitmap> opaque(LoadBitmapFromPNGFile(Path("opaque.png").c_str()));
    ASSERT_NE(opaque, nullptr);
    // A file without transparency loads as 24 bits per pixel, one with it as 32.
    EXPECT_EQ(opaque->GetBitsPerPixel(), 24);
    EXPECT_EQ(LoadBitmapFromPNGFile(Path("absent.png").c_str()), nullptr);
}

namespace
{
RGBColor PixelOf(const IBitmap& bitmap, const C2DPoint& point)
{
    std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
    // Without pixel access the default colour comes back, so the caller's check can fail instead
    // of a null pointer being used.
    return access != nullptr ? access->GetPixel(point) : RGBColor{};
}

void SetPixel(IBitmap& bitmap, const C2DPoint& point, const RGBColor& color)
{
    std::unique_ptr<IRGBPixelAccess>(bitmap.CreatePixelAccess())->SetPixel(point, color);
}

// A bitmap over a native context made elsewhere, whose rows are longer than the pixels need.
IBitmap* PaddedBitmap()
{
    void* buffer = std::calloc(2, 64);
    MvPlatform::CGColorSpaceRef space = MvPlatform::CGColorSpaceCreateDeviceRGB();
    NativeContext context = MvPlatform::CGBitmapContextCreate(
        buffer, 3, 2, 8, 64, space, MvPlatform::kCGBitmapByteOrder32Little | MvPlatform::kCGImageAlphaPremultipliedFirst);
    MvPlatform::CGColorSpaceRelease(space);
    const uint32_t word = 0xFF102030;
    // Row 1 starts at byte 64 and pixel 2 lies 8 bytes into it. Code that took the rows as 3 × 4 =
    // 12 bytes long would look at byte 20 and find zero.
    std::memcpy(static_cast<uint8_t*>(buffer) + 64 + 8, &word, 4); // pixel (2, 1)
    return new CBitmapAdapter(context);
}
} // namespace

TEST_F(PNGFileTest, EveryPixelFormatSavesAsItReads)
{
    struct Case
    {
        const char* name;
        // A plain function pointer, so the lambdas below capture nothing. Each bitmap is made in
        // its own round of the loop, which owns it.
        IBitmap* (*make)();
        C2DPoint point;
        RGBColor expected; // what the saved file loads as at the point
        int loadedBitsPerPixel;
    };
    const Case cases[] = {
        {"grey",
         [] {
             IBitmap* bitmap = new CDIBBitmap({5, 2}, k8Bits);
             SetPixel(*bitmap, {4, 1}, {10, 20, 30}); // stores 20
             return bitmap;
         },
         {4, 1}, {20, 20, 20}, 24},
        {"grey mask",
         [] {
             IBitmap* bitmap = new CDIBBitmap({3, 1}, 1);
             // At depth 1 the pixel still keeps its grey value: 200 comes back as 200, not as
             // black or white.
             SetPixel(*bitmap, {1, 0}, {200, 200, 200});
             return bitmap;
         },
         {1, 0}, {200, 200, 200}, 24},
        {"x555",
         [] {
             IBitmap* bitmap = new CDIBBitmap({3, 2}, 16);
             // Five bits per channel drop the low three: 255 becomes 248, 128 stays 128 and 7
             // becomes 0.
             SetPixel(*bitmap, {2, 1}, {255, 128, 7});
             return bitmap;
         },
         {2, 1}, {248, 128, 0}, 24},
        {"xRGB with a stray top byte",
         [] {
             IBitmap* bitmap = new CDIBBitmap({2, 2}, k24Bits);
             const uint32_t word = 0x00AABBCC; // read as alpha, this pixel would vanish
             // This format takes 4 bytes per pixel, so byte 12 is pixel (1, 1): one row of 8 bytes
             // and one pixel of 4.
             std::memcpy(static_cast<uint8_t*>(bitmap->GetPixels()) + 12, &word, 4);
             return bitmap;
         },
         {1, 1}, {0xAA, 0xBB, 0xCC}, 24},
        {"premultiplied ARGB", [] { return PaddedBitmap(); }, {2, 1}, {0x10, 0x20, 0x30}, 32},
        {"cairo bitmap",
         []() -> IBitmap* {
             cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 1);
             cairo_t* cr = cairo_create(surface);
             // Red at half opacity is stored premultiplied, so the pixel reads as 128 and not 255.
             cairo_set_source_rgba(cr, 1, 0, 0, 0.5);
             cairo_rectangle(cr, 1, 0, 1, 1);
             cairo_fill(cr);
             cairo_destroy(cr);
             auto* bitmap = new CCairoBitmap(surface);
             cairo_surface_destroy(surface);
             return bitmap;
         },
         {1, 0}, {128, 0, 0}, 32},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<IBitmap> bitmap(c.make());
        const std::string path = Path("saved.png");
        // A successful save must clear the old text.
        std::string reason = "stale";
        ASSERT_TRUE(SaveBitmapToPNGFile(*bitmap, path.c_str(), reason)) << c.name << ": " << reason;
        EXPECT_EQ(reason, "") << c.name;
        std::unique_ptr<IBitmap> loaded(LoadBitmapFromPNGFile(path.c_str()));
        ASSERT_NE(loaded, nullptr) << c.name;
        EXPECT_EQ(loaded->GetSize(), bitmap->GetSize()) << c.name;
        EXPECT_EQ(loaded->GetBitsPerPixel(), c.loadedBitsPerPixel) << c.name;
        const RGBColor pixel = PixelOf(*loaded, c.point);
        EXPECT_EQ(pixel.R, c.expected.R) << c.name;
        EXPECT_EQ(pixel.G, c.expected.G) << c.name;
        EXPECT_EQ(pixel.B, c.expected.B) << c.name;
        // No case sets pixel (0, 0), so it must load as black. This catches a save that shifts or
        // smears pixels.
        const RGBColor untouched = PixelOf(*loaded, {0, 0});
        EXPECT_EQ(untouched.R + untouched.G + untouched.B, 0) << c.name;
    }
}

TEST_F(PNGFileTest, FailedSavesSayWhyAndKeepThePreviousFile)
{
    const std::string path = Path("kept.png");
    {
        // The inner scope closes the file, so its content is on disk before the first save is
        // tried.
        std::ofstream file(path, std::ios::binary);
        file << "previous";
    }
    cairo_surface_t* broken = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, -1, -1); // a surface in error
    CCairoBitmap brokenBitmap(broken);
    cairo_surface_destroy(broken);
    CDIBBitmap empty({0, 10}, k32Bits);
    CDIBBitmap unknown({4, 4}, 12);
    CDIBBitmap fine({1, 1}, k32Bits);
    struct Case
    {
        const char* name;
        // A reference, so the bitmaps above must outlive the table.
        const IBitmap& bitmap;
        std::string path;
    };
    const Case cases[] = {
        {"cairo error", brokenBitmap, path},
        {"no pixels", empty, path},
        {"unknown format", unknown, path},
        {"no path", fine, ""},
        {"missing folder", fine, Path("absent/saved.png")},
    };
    for (const Case& c : cases)
    {
        std::string reason;
        EXPECT_FALSE(SaveBitmapToPNGFile(c.bitmap, c.path.c_str(), reason)) << c.name;
        EXPECT_NE(reason, "") << c.name;
    }
    EXPECT_FALSE(SaveBitmapToPNGFile(fine, nullptr));
    std::ifstream file(path, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "previous");
    // The folder holds kept.png alone, so a failed save has to remove whatever it created beside
    // the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_Folder.Path()), {}), 1); // no temporary left
}

TEST_F(PNGFileTest, BitmapsOverWindowContextsHaveNoPixelsToSave)
{
    std::vector<uint8_t> store(4 * 4 * 4);
    NativeContext window = MvPlatform::CGWindowContextCreate(store.data(), 4, 4, 16, 1, true);
    CBitmapAdapter bitmap(window);
    // The test releases the window context itself below, while the adapter still exists, so the
    // adapter must not own it.
    bitmap.DisownContext();
    EXPECT_FALSE(SaveBitmapToPNGFile(bitmap, Path("window.png").c_str()));
    MvPlatform::CGContextRelease(window);
}
