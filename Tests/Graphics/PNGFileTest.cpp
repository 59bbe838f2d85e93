#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/PNGFile.h"
#include "Support/TemporaryFolder.h"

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
struct Fixture
{
    int width = 2;
    int height = 1;
    int depth = 8;
    int colorType = PNG_COLOR_TYPE_RGB;
    std::vector<uint8_t> samples; // packed rows, each png rowbytes long
    std::vector<png_color> palette;
    std::vector<uint8_t> transparency;
    bool interlaced = false;
};

void Write(const std::string& path, const Fixture& f)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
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
    png_write_info(png, info);
    if (f.depth == 16)
    {
        png_set_swap(png); // the samples below are little-endian pairs
    }
    const size_t rowBytes = f.samples.size() / size_t(f.height);
    std::vector<png_bytep> rows;
    for (int y = 0; y < f.height; ++y)
    {
        rows.push_back(const_cast<png_bytep>(f.samples.data()) + size_t(y) * rowBytes);
    }
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

std::vector<uint8_t> Pixels(NativeContext context)
{
    const C2DSize size = GetNativeBitmapContextSize(context);
    const auto* pixels = static_cast<const uint8_t*>(GetNativeBitmapContextData(context));
    return {pixels, pixels + size_t(size.GetWidth()) * size.GetHeight() * 4};
}

size_t OpenDescriptors()
{
    size_t count = 0;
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
    std::filesystem::resize_file(Path("truncated.png"), whole - 20);
    std::ofstream(Path("text.png")) << "not an image at all";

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
    const uint8_t extent[4] = {0x00, 0x00, 0x4E, 0x20};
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
    EXPECT_EQ(opaque->GetBitsPerPixel(), 24);
    EXPECT_EQ(LoadBitmapFromPNGFile(Path("absent.png").c_str()), nullptr);
}
