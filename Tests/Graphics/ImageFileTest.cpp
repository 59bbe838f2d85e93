#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/BitmapUtilities.h"
#include "Morvane/Graphics/NativeBitmapFile.h"
#include "Morvane/Graphics/PNGFile.h"
#include "Morvane/Graphics/SVGDocument.h"
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Support/FifoFile.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

} // namespace
