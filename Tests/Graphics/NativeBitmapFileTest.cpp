/*
 * Loads image files from a temporary folder into native bitmap contexts and checks size, pixel
 * words and the transparency flag. A test writes its file, loads it by path and reads the words
 * straight from the context's data. The flag starts as true in each test, so a false value shows
 * that the loader wrote it.
 */
#include "Morvane/Graphics/NativeBitmapFile.h"
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Support/ImageFileWriters.h"
#include "Support/NativeWorldTest.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Morvane::Graphics;
using Morvane::Core::C2DSize;

namespace
{
// A loaded context, freed at the end of the test's scope, before the native world's leak check.
struct Loaded
{
    ~Loaded() { FreeNativeBitmapContext(context); }

    // The pixel words of a 32-bit context, rows top first.
    std::vector<uint32_t> Words() const
    {
        const C2DSize size = GetNativeBitmapContextSize(context);
        const auto* words = static_cast<const uint32_t*>(GetNativeBitmapContextData(context));
        // Takes the rows as packed: width × height words with no padding between them.
        return {words, words + size_t(size.GetWidth()) * size_t(size.GetHeight())};
    }

    NativeContext context;
};

class NativeBitmapFileTest : public Morvane::Tests::NativeWorldTest
{
protected:
    Morvane::Tests::TemporaryFolder m_Folder;
};
} // namespace

TEST_F(NativeBitmapFileTest, ReadsAJPEGTopDown)
{
    Morvane::Tests::WriteRGBJPEG(m_Folder / "photo.jpg", 8, 16,
                                 Morvane::Tests::TwoBands(8, 16, 3, {250, 20, 10}, {10, 40, 240}));
    bool transparent = true;
    const Loaded loaded{LoadNativeBitmapFromFile((m_Folder / "photo.jpg").c_str(), &transparent)};
    ASSERT_NE(loaded.context, nullptr);
    EXPECT_FALSE(transparent);
    EXPECT_EQ(GetNativeBitmapContextSize(loaded.context), C2DSize(8, 16));
    EXPECT_EQ(GetNativeBitmapContextBitsPerPixel(loaded.context), 32);
    const std::vector<uint32_t> words = loaded.Words();
    // JPEG is lossy, so the words are compared with a tolerance. Word 2 lies in the top row, and
    // 15 × 8 + 7 = 127 is the last pixel, in the other band.
    Morvane::Tests::ExpectWordNear(words[2], 0xFFFA140A);
    Morvane::Tests::ExpectWordNear(words[15 * 8 + 7], 0xFF0A28F0);
    // Top-down like every framework context: user y 0 is the top row.
    EXPECT_DOUBLE_EQ(MvPlatform::CGContextGetCTM(loaded.context).d, 1);
}

TEST_F(NativeBitmapFileTest, ReadsAPNGWithoutExtensionAndNeverReportsTransparency)
{
    Morvane::Tests::WriteRGBAPNG(m_Folder / "image", 2, 1, {200, 100, 50, 128, 0, 0, 0, 0});
    bool transparent = true;
    const Loaded loaded{LoadNativeBitmapFromFile((m_Folder / "image").c_str(), &transparent)};
    ASSERT_NE(loaded.context, nullptr);
    EXPECT_FALSE(transparent);
    // Alpha 128 scales 200, 100, 50 to 100, 50, 25, which is 64 32 19 in hexadecimal.
    EXPECT_EQ(loaded.Words(), (std::vector<uint32_t>{0x80643219u, 0u})); // premultiplied
}

TEST_F(NativeBitmapFileTest, OtherFilesAndPathsGiveNull)
{
    m_Folder.WriteFile("notes.txt", "not an image, but long enough for a signature");
    for (const std::string& path : {m_Folder / "notes.txt", m_Folder / "missing.png", std::string()})
    {
        SCOPED_TRACE(path);
        bool transparent = true;
        EXPECT_EQ(LoadNativeBitmapFromFile(path.c_str(), &transparent), nullptr);
        EXPECT_FALSE(transparent);
    }
    // The flag pointer may be null as well.
    EXPECT_EQ(LoadNativeBitmapFromFile(nullptr, nullptr), nullptr);
}
