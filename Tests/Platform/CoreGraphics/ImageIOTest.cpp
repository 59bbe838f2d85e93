/*
 * Writes image files into a temporary folder and reads them back through an image source, checking
 * the decoded pixels or a null result. The reading helper hides the string, URL and source, so a
 * test deals only with a path and an image it must release. Some files are damaged on purpose, to
 * reach different failures.
 */
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Support/ImageFileWriters.h"
#include "Support/NativeWorldTest.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace MvPlatform;

namespace
{
class ImageIOTest : public Morvane::Tests::NativeWorldTest
{
protected:
    // The image of the file, or null; the source and its URL are released.
    CGImageRef Read(const std::string& path)
    {
        CFStringRef text = CFStringCreateWithCString(nullptr, path.c_str(), kCFStringEncodingUTF8);
        CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, text, kCFURLPOSIXPathStyle, false);
        CGImageSourceRef source = CGImageSourceCreateWithURL(url, nullptr);
        // The source may be null here, which has to lead to a null image. CFRelease does not
        // accept null, hence the check that follows.
        CGImageRef image = CGImageSourceCreateImageAtIndex(source, 0, nullptr);
        if (source != nullptr)
        {
            EXPECT_EQ(CGImageSourceCreateImageAtIndex(source, 1, nullptr), nullptr);
            CFRelease(source);
        }
        CFRelease(url);
        CFRelease(text);
        return image;
    }

    static uint32_t Word(CGImageRef image, size_t x, size_t y)
    {
        return static_cast<const uint32_t*>(image->provider->data)[y * image->bytesPerRow / 4 + x];
    }

    Morvane::Tests::TemporaryFolder m_Folder;
};
} // namespace

TEST_F(ImageIOTest, FilesDecodeByTheirSignatureNotTheirName)
{
    // A PNG named like a JPEG: premultiplied ARGB, top row first.
    Morvane::Tests::WriteRGBAPNG(m_Folder / "picture.jpg", 1, 2, {200, 100, 50, 128, 1, 2, 3, 255});
    CGImageRef png = Read(m_Folder / "picture.jpg");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->bitmapInfo, 8194u);
    // Colours are multiplied by alpha: 200 × 128 / 255 ≈ 100 (0x64), 100 becomes 50 (0x32) and 50
    // becomes 25 (0x19).
    EXPECT_EQ(Word(png, 0, 0), 0x80643219u);
    EXPECT_EQ(Word(png, 0, 1), 0xFF010203u);
    CGImageRelease(png);

    // A JPEG without an extension: opaque xRGB.
    Morvane::Tests::WriteRGBJPEG(m_Folder / "photo", 8, 16,
                                 Morvane::Tests::TwoBands(8, 16, 3, {250, 20, 10}, {10, 40, 240}));
    CGImageRef jpeg = Read(m_Folder / "photo");
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->bitmapInfo, 8198u);
    EXPECT_EQ(CGImageGetWidth(jpeg), 8u);
    EXPECT_EQ(CGImageGetHeight(jpeg), 16u);
    // JPEG is lossy, so the colours only have to be near the ones written.
    Morvane::Tests::ExpectWordNear(Word(jpeg, 3, 0), 0xFFFA140A);
    Morvane::Tests::ExpectWordNear(Word(jpeg, 3, 15), 0xFF0A28F0);
    CGImageRelease(jpeg);
}

TEST_F(ImageIOTest, OtherMissingBrokenAndHugeFilesGiveNull)
{
    m_Folder.WriteFile("notes.png", "just some text, long enough to hold a signature");
    EXPECT_EQ(Read(m_Folder / "notes.png"), nullptr);
    EXPECT_EQ(Read(m_Folder / "missing.png"), nullptr);
    EXPECT_EQ(CGImageSourceCreateWithURL(nullptr, nullptr), nullptr);

    Morvane::Tests::WriteRGBAPNG(m_Folder / "cut.png", 4, 4, std::vector<uint8_t>(64, 7));
    // 40 bytes keep the PNG signature (8) and the header chunk (25) and break off in the next
    // chunk, so the type is recognisable but the pixels are missing.
    std::filesystem::resize_file(m_Folder / "cut.png", 40);
    EXPECT_EQ(Read(m_Folder / "cut.png"), nullptr);

    // A JPEG signature followed by garbage takes libjpeg's error path.
    m_Folder.WriteFile("broken.jpg", std::string("\xFF\xD8\xFF\xE0") + std::string(60, 'x'));
    // libjpeg's default error handler ends the process, so a null result needs a handler that
    // returns.
    EXPECT_EQ(Read(m_Folder / "broken.jpg"), nullptr);

    // A JPEG whose frame header claims 20000 × 20000 pixels is refused before decoding.
    Morvane::Tests::WriteRGBJPEG(m_Folder / "huge.jpg", 8, 8, std::vector<uint8_t>(192, 9));
    std::string bytes;
    {
        std::ifstream in(m_Folder / "huge.jpg", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // 0xFFC0 marks a baseline frame header: two marker bytes, two of length and one of precision
    // come before height and width, hence the offset 5. 0x4E20 is 20000, and the file keeps its
    // length.
    const size_t frame = bytes.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    bytes.replace(frame + 5, 4, "\x4E\x20\x4E\x20");
    std::ofstream(m_Folder / "huge.jpg", std::ios::binary) << bytes;
    EXPECT_EQ(Read(m_Folder / "huge.jpg"), nullptr);
}
