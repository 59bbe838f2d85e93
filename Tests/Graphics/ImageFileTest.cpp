#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/BitmapUtilities.h"
#include "Morvane/Graphics/NativeBitmapFile.h"
#include "Morvane/Graphics/PNGFile.h"
#include "Morvane/Graphics/SVGDocument.h"
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Support/FifoFile.h"
#include "Support/ImageFileWriters.h"
#include "Support/NativeWorldTest.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

using namespace Morvane::Graphics;

namespace
{

using ImageFileTest = Morvane::Tests::NativeWorldTest;

// Only what the context reader gave is freed; null means it refused the file.
bool Loaded(NativeContext context)
{
    FreeNativeBitmapContext(context);
    return context != nullptr;
}

// A skin names its image files: one that is a FIFO is refused at once by every image reader, where
// opening it used to wait for a writer for ever (and the editor with it).
TEST_F(ImageFileTest, EveryImageReaderRefusesAFifoAtOnce)
{
    struct Case
    {
        const char* m_Name;
        std::function<bool(const char*)> m_Load;
    } const cases[] = {
        {"image.png", [](const char* path) { return Loaded(LoadImageFile(path, nullptr)); }},
        {"image.jpg", [](const char* path) { return Loaded(LoadImageFile(path, nullptr)); }},
        {"image.svg", [](const char* path) { return Loaded(LoadSVGImageFile(path, 2.0)); }},
        {"bitmap.png",
         [](const char* path) { return std::unique_ptr<IBitmap>(LoadBitmapFromPNGFile(path)) != nullptr; }},
        {"drawing.svg", [](const char* path) { return ParseSVGFile(path) != nullptr; }},
        {"header.png",
         [](const char* path)
         {
             C2DSize size;
             return ReadImageFileExtent(path, size);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        const Morvane::Tests::CFifoFile fifo(c.m_Name);
        bool loaded = true;
        EXPECT_TRUE(fifo.ReadEnds([&] { loaded = c.m_Load(fifo.Path().c_str()); }));
        EXPECT_FALSE(loaded);
    }
}

// The extent a skin's image will take is read from the file's header, before anything is decoded.
TEST_F(ImageFileTest, AnImagesExtentComesFromItsHeaderAlone)
{
    const Morvane::Tests::TemporaryFolder folder;
    const auto write = [&folder](const std::string& name, const std::string& bytes)
    {
        const std::string path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    // A PNG signature and header chunk of the extent, without any image data.
    const auto pngHeader = [](unsigned width, unsigned height)
    {
        std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (const unsigned value : {width, height})
        {
            for (int shift = 24; shift >= 0; shift -= 8)
            {
                bytes += static_cast<char>((value >> shift) & 0xFF);
            }
        }
        return bytes + std::string("\x08\x06\0\0\0", 5);
    };
    Morvane::Tests::WriteRGBAPNG(folder / "image.png", 37, 21, std::vector<uint8_t>(37 * 21 * 4, 200));
    // The JPEG writer puts its JFIF and table segments before the frame header.
    Morvane::Tests::WriteRGBJPEG(folder / "photo.jpg", 23, 9, std::vector<uint8_t>(23 * 9 * 3, 90));
    Morvane::Tests::WriteRGBJPEG(folder / "photo.png", 5, 6, std::vector<uint8_t>(5 * 6 * 3, 90));
    struct Case
    {
        const char* m_Name;
        std::string m_Path;
        bool m_Read;
        C2DSize m_Size;
    } const cases[] = {
        {"PNG", folder / "image.png", true, C2DSize(37, 21)},
        {"JPEG", folder / "photo.jpg", true, C2DSize(23, 9)},
        {"JPEG named .png: the signature decides", folder / "photo.png", true, C2DSize(5, 6)},
        {"a header of no data", write("header.png", pngHeader(8192, 8192)), true, C2DSize(8192, 8192)},
        {"wider than any bitmap", write("wide.png", pngHeader(16385, 1)), false, C2DSize()},
        {"empty extent", write("empty.png", pngHeader(0, 5)), false, C2DSize()},
        {"cut in the header", write("cut.png", pngHeader(10, 10).substr(0, 20)), false, C2DSize()},
        {"JPEG without a frame", write("bare.jpg", std::string("\xff\xd8\xff\xd9", 4)), false, C2DSize()},
        {"SVG", write("drawing.svg", "<svg width='10' height='10'/>"), false, C2DSize()},
        {"missing", folder / "missing.png", false, C2DSize()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        C2DSize size;
        EXPECT_EQ(ReadImageFileExtent(c.m_Path.c_str(), size), c.m_Read);
        if (c.m_Read)
        {
            EXPECT_EQ(size, c.m_Size);
        }
    }
}

} // namespace
