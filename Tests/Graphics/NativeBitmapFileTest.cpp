#include "Morvane/Graphics/NativeBitmapFile.h"
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Support/ImageFileWriters.h"
#include "Support/NativeWorldTest.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace Morvane::Graphics;
using Morvane::Core::C2DSize;

namespace
{
class NativeBitmapFileTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void TearDown() override
    {
        FreeNativeBitmapContext(m_Context);
        NativeWorldTest::TearDown();
    }

    uint32_t At(int x, int y) const
    {
        const auto* row = static_cast<const uint8_t*>(GetNativeBitmapContextData(m_Context)) +
                          size_t(y) * MvPlatform::CGBitmapContextGetBytesPerRow(m_Context);
        return reinterpret_cast<const uint32_t*>(row)[x];
    }

    NativeContext m_Context = nullptr;
    Morvane::Tests::TemporaryFolder m_Folder;
};

void ExpectNear(uint32_t word, uint32_t expected)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        EXPECT_NEAR(int(word >> shift & 0xFF), int(expected >> shift & 0xFF), 3) << std::hex << word;
    }
}
} // namespace

TEST_F(NativeBitmapFileTest, ReadsAJPEGTopDown)
{
    Morvane::Tests::WriteRGBJPEG(m_Folder / "photo.jpg", 8, 16,
                                 Morvane::Tests::TwoBands(8, 16, 3, {250, 20, 10}, {10, 40, 240}));
    bool transparent = true;
    m_Context = LoadNativeBitmapFromFile((m_Folder / "photo.jpg").c_str(), &transparent);
    ASSERT_NE(m_Context, nullptr);
    EXPECT_FALSE(transparent);
    EXPECT_EQ(GetNativeBitmapContextSize(m_Context), C2DSize(8, 16));
    EXPECT_EQ(GetNativeBitmapContextBitsPerPixel(m_Context), 32);
    ExpectNear(At(2, 0), 0xFFFA140A);
    ExpectNear(At(7, 15), 0xFF0A28F0);
    // Top-down like every framework context: user y 0 is the top row.
    EXPECT_DOUBLE_EQ(MvPlatform::CGContextGetCTM(m_Context).d, 1);
}

TEST_F(NativeBitmapFileTest, ReadsAPNGWithoutExtensionAndNeverReportsTransparency)
{
    Morvane::Tests::WriteRGBAPNG(m_Folder / "image", 2, 1, {200, 100, 50, 128, 0, 0, 0, 0});
    bool transparent = true;
    m_Context = LoadNativeBitmapFromFile((m_Folder / "image").c_str(), &transparent);
    ASSERT_NE(m_Context, nullptr);
    EXPECT_FALSE(transparent);
    EXPECT_EQ(At(0, 0), 0x80643219u); // premultiplied
    EXPECT_EQ(At(1, 0), 0u);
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
    EXPECT_EQ(LoadNativeBitmapFromFile(nullptr, nullptr), nullptr);
}
