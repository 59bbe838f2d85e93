/*
 * Checks the bitmap classes down to their bytes: the layout of each pixel format, pixel access,
 * shared ownership of the pixels, and drawing into and from bitmaps through cairo. Tests write
 * through an accessor or a draw surface, then read the raw memory, so they also fix byte order and
 * row length. Several handles may share one block of pixels with a reference count, and an image
 * made from a bitmap holds a share too. The lifetime tests drop handles in a chosen order and then
 * read the pixels again; some of them rely on ASan to report a wrong release.
 */
#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/CairoDrawSurface.h"
#include "Morvane/Graphics/IDrawSurface.h"
#include "Platform/CoreGraphics/CoreGraphics.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

using namespace Morvane;
using Morvane::Core::C2DSize;
using namespace Morvane::Graphics;

namespace
{
// The native context's row length, which includes padding and so can exceed width times pixel
// size.
size_t RowBytes(const IBitmap& bitmap)
{
    return MvPlatform::CGBitmapContextGetBytesPerRow(bitmap.GetNativeContext());
}

// Copies the first count bytes from the top row on, padding included. The bitmap must have pixels,
// and count must not exceed the row length times the height.
std::vector<uint8_t> Bytes(const IBitmap& bitmap, size_t count)
{
    const auto* pixels = static_cast<const uint8_t*>(bitmap.GetConstPixels());
    return {pixels, pixels + count};
}
} // namespace

TEST(BitmapTest, FormatsGiveTheirLayouts)
{
    struct Case
    {
        int width;
        EPixelFormat format;
        int bitsPerPixel;
        size_t rowBytes; // 0: no pixels
    };
    // Rows are padded to a multiple of 4 bytes: 5 grey pixels take 8, and 3 pixels of 16 bits take
    // 6, padded to 8. k24Bits is stored in 4 bytes a pixel and reports 32 bits. The unknown format
    // 12 keeps its number but gets no pixels.
    const Case cases[] = {
        {5, 1, 8, 8}, {5, k8Bits, 8, 8}, {3, 16, 16, 8}, {3, k24Bits, 32, 12}, {3, k32Bits, 32, 12}, {3, 12, 12, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        CDIBBitmap bitmap({c.width, 2}, c.format);
        EXPECT_EQ(bitmap.GetBitsPerPixel(), c.bitsPerPixel);
        if (c.rowBytes == 0)
        {
            EXPECT_EQ(bitmap.GetPixels(), nullptr);
            EXPECT_EQ(bitmap.GetSize(), C2DSize(0, 0));
            continue;
        }
        EXPECT_EQ(RowBytes(bitmap), c.rowBytes);
        EXPECT_EQ(bitmap.GetSize(), C2DSize(c.width, 2));
        EXPECT_EQ(Bytes(bitmap, c.rowBytes * 2), std::vector<uint8_t>(c.rowBytes * 2, 0));
    }
}

TEST(BitmapTest, PixelAccessorsStoreAndReadEachLayout)
{
    struct Case
    {
        EPixelFormat format;
        RGBColor set;
        std::vector<uint8_t> stored;
        RGBColor read;
    };
    // The 16-bit format keeps 5 bits a channel: 255, 128 and 7 become 31, 16 and 0, which make
    // 0x7E00, stored low byte first and read back as 248, 128, 0. Grey reads back as three equal
    // channels. The 4-byte formats store blue, green, red, then 0xFF.
    const Case cases[] = {
        {16, {255, 128, 7}, {0x00, 0x7E}, {248, 128, 0}},
        {k8Bits, {10, 20, 30}, {20}, {20, 20, 20}},
        {k32Bits, {1, 2, 3}, {3, 2, 1, 0xFF}, {1, 2, 3}},
        {k24Bits, {1, 2, 3}, {3, 2, 1, 0xFF}, {1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        CDIBBitmap bitmap({3, 2}, c.format);
        std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
        ASSERT_NE(access, nullptr);
        access->SetPixel({1, 1}, c.set);
        EXPECT_EQ(access->GetPixel({1, 1}), c.read);
        // Pixel (1, 1) starts one row plus one pixel into the data; the number of stored bytes is
        // also the pixel size, so for 16 bits this is 8 + 2 = 10.
        const auto* pixel = static_cast<const uint8_t*>(bitmap.GetConstPixels()) + RowBytes(bitmap)
                            + c.stored.size();
        EXPECT_EQ(std::vector<uint8_t>(pixel, pixel + c.stored.size()), c.stored);
        bitmap.Clear();
        // The accessor made before Clear still reads the same memory.
        EXPECT_EQ(access->GetPixel({1, 1}), RGBColor{});
    }
}

TEST(BitmapTest, ZeroSizeBitmapKeepsItsFormatAndGrowsOnSetSize)
{
    CDIBBitmap bitmap({0, 10}, k32Bits);
    // One zero side makes the whole size (0, 0); the height of 10 is not kept. Clear must cope
    // with missing pixels, and the two factories return null.
    EXPECT_EQ(bitmap.GetSize(), C2DSize(0, 0));
    EXPECT_EQ(bitmap.GetBitsPerPixel(), 32);
    bitmap.Clear();
    EXPECT_EQ(bitmap.CreatePixelAccess(), nullptr);
    EXPECT_EQ(bitmap.CreateDrawSurface(nullptr), nullptr);

    bitmap.SetSize({10, 10});
    EXPECT_EQ(bitmap.GetSize(), C2DSize(10, 10));
    // 10 rows of 40 bytes, and new pixels start at zero.
    EXPECT_EQ(Bytes(bitmap, 400), std::vector<uint8_t>(400, 0));
}

TEST(BitmapTest, SetSizeWithTheSameSizeKeepsThePixels)
{
    CDIBBitmap bitmap({4, 4}, k32Bits);
    std::unique_ptr<IRGBPixelAccess>(bitmap.CreatePixelAccess())->SetPixel({2, 3}, {9, 8, 7});
    const void* pixels = bitmap.GetConstPixels();
    bitmap.SetSize({4, 4});
    // The same address shows that nothing was allocated again, so pointers taken earlier stay
    // valid.
    EXPECT_EQ(bitmap.GetConstPixels(), pixels);
    EXPECT_EQ(std::unique_ptr<IRGBPixelAccess>(bitmap.CreatePixelAccess())->GetPixel({2, 3}), (RGBColor{9, 8, 7}));

    // A size with a zero side does release the pixels.
    bitmap.SetSize({0, 4});
    EXPECT_EQ(bitmap.GetConstPixels(), nullptr);
}

TEST(BitmapTest, SharesKeepThePixelsAndTheCount)
{
    // Created with new so that it can be deleted while the share lives on; the count then drops
    // from 2 to 1 and the pixels stay.
    auto* first = new CDIBBitmap({2, 2}, k32Bits);
    std::unique_ptr<IRGBPixelAccess>(first->CreatePixelAccess())->SetPixel({0, 0}, {5, 6, 7});
    std::unique_ptr<ISharedBitmap> share(first->Share());
    EXPECT_EQ(share->GetReferenceCount(), 2);
    delete first;
    EXPECT_EQ(share->GetReferenceCount(), 1);
    EXPECT_EQ(std::unique_ptr<IRGBPixelAccess>(share->CreatePixelAccess())->GetPixel({0, 0}), (RGBColor{5, 6, 7}));
}

TEST(BitmapTest, SetNativeContextMovesOneHandleOnly)
{
    CDIBBitmap first({2, 2}, k32Bits);
    std::unique_ptr<ISharedBitmap> second(first.Share());
    std::unique_ptr<ISharedBitmap> third(first.Share());
    const void* old = first.GetConstPixels();
    // Only this handle leaves the group of three: it starts a count of 1 for the new context,
    // while the other two keep the old pixels with a count of 2.
    first.SetNativeContext(CreateTopDownNativeBitmapContext({3, 3}, 32));
    EXPECT_EQ(first.GetSize(), C2DSize(3, 3));
    EXPECT_EQ(first.GetReferenceCount(), 1);
    EXPECT_EQ(second->GetConstPixels(), old);
    EXPECT_EQ(second->GetReferenceCount(), 2);
}

TEST(BitmapTest, HandlesSharedFromTwoThreadsLeaveTheCountExact)
{
    CDIBBitmap bitmap({1, 1}, k32Bits);
    // Each round adds a reference and drops it at once. The bitmap's own reference keeps the count
    // at 1 or more, so the pixels are never freed; a lost update between the threads would leave
    // the count wrong at the end.
    auto churn = [&bitmap] {
        for (int i = 0; i < 2000; ++i)
        {
            delete bitmap.Share();
        }
    };
    std::thread a(churn);
    std::thread b(churn);
    // Both threads must be done before the count is read, and before the bitmap they refer to goes
    // out of scope.
    a.join();
    b.join();
    EXPECT_EQ(bitmap.GetReferenceCount(), 1);
}

TEST(BitmapTest, AdapterHandsItsContextBackOrLeavesItAlone)
{
    NativeContext context = CreateTopDownNativeBitmapContext({4, 4}, 32);
    {
        CBitmapAdapter adapter(context);
        // After handing the context back, the adapter is empty and has nothing to release when its
        // block ends.
        EXPECT_EQ(adapter.DetachContext(), context);
        EXPECT_EQ(adapter.GetSize(), C2DSize(0, 0));
        EXPECT_EQ(adapter.GetPixels(), nullptr);
    }
    {
        CBitmapAdapter adapter(context);
        // Without this call the adapter would free the context in its destructor, and the read and
        // the explicit free below would touch dead memory.
        adapter.DisownContext();
    }
    // Still alive and readable: ASan reports a use after free otherwise.
    EXPECT_EQ(static_cast<uint8_t*>(GetNativeBitmapContextData(context))[15], 0);
    FreeNativeBitmapContext(context);
}

TEST(BitmapTest, CairoBitmapFollowsWhatCairoStores)
{
    struct Case
    {
        cairo_format_t format;
        int bitsPerPixel;
        bool accessor;
    };
    // The reported depth is not always the storage size: RGB24 and RGB30 both report 24 but take 4
    // bytes a pixel. Only the first three formats have an accessor.
    const Case cases[] = {
        {CAIRO_FORMAT_ARGB32, 32, true}, {CAIRO_FORMAT_RGB24, 24, true},      {CAIRO_FORMAT_A8, 8, true},
        {CAIRO_FORMAT_A1, 1, false},     {CAIRO_FORMAT_RGB16_565, 16, false}, {CAIRO_FORMAT_RGB30, 24, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        cairo_surface_t* surface = cairo_image_surface_create(c.format, 3, 2);
        CCairoBitmap bitmap(surface);
        // The bitmap holds its own reference to the surface, so the test can drop its reference
        // right away.
        cairo_surface_destroy(surface);
        EXPECT_EQ(bitmap.GetBitsPerPixel(), c.bitsPerPixel);
        EXPECT_EQ(bitmap.GetSize(), C2DSize(3, 2));
        auto* data = static_cast<uint8_t*>(bitmap.GetPixels());
        const int stride = cairo_format_stride_for_width(c.format, 3);
        // Fills whole rows, padding included, to show that Clear resets more than the visible
        // pixels.
        std::memset(data, 0xAB, size_t(stride) * 2);
        bitmap.Clear();
        EXPECT_EQ(Bytes(bitmap, size_t(stride) * 2), std::vector<uint8_t>(size_t(stride) * 2, 0));
        std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
        EXPECT_EQ(access != nullptr, c.accessor);
        if (access)
        {
            // Equal channels make the checked byte 40 both as grey and as the first byte of a
            // 4-byte pixel. Pixel (2, 1) is at 4 + 2 = 6 for A8 and at 12 + 8 = 20 for the others.
            access->SetPixel({2, 1}, {40, 40, 40});
            EXPECT_EQ(access->GetPixel({2, 1}).G, 40);
            const size_t bytes = c.format == CAIRO_FORMAT_A8 ? 1 : 4;
            EXPECT_EQ(data[size_t(stride) + 2 * bytes], 40); // cairo's stride and pixel size
        }
    }
}

TEST(BitmapTest, DrawSurfaceDrawsIntoThePixelsTopDown)
{
    CDIBBitmap bitmap({4, 4}, k32Bits);
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(nullptr));
    ASSERT_NE(surface, nullptr);
    surface->GetSource().SetRGB(1, 0, 0);
    surface->GetPath().Rectangle(0, 0, 4, 1);
    surface->FillPath();
    // The surface goes before the bytes are read, so the checks see finished drawing. The top row
    // must hold the red, as blue, green, red, alpha; a bottom-up bitmap would have it in the last
    // row.
    surface.reset();
    EXPECT_EQ(Bytes(bitmap, 4), (std::vector<uint8_t>{0, 0, 0xFF, 0xFF}));
    EXPECT_EQ(static_cast<const uint8_t*>(bitmap.GetConstPixels())[16 + 3], 0); // row 1 untouched
}

TEST(BitmapTest, DrawSurfaceOnGreyAndX555StoresNarrowsTheColours)
{
    struct Case
    {
        EPixelFormat format;
        double r, g, b;
        std::vector<uint8_t> drawn; // the first pixel's bytes
    };
    // The grey values fit weights of a quarter, a half and a quarter, rounded down: 255 / 4 gives
    // 63 and 255 / 2 gives 127. In the 16-bit format full red is 31 in the top five colour bits,
    // 0x7C00, and full blue is 0x001F, low byte first.
    const Case cases[] = {
        {k8Bits, 1, 0, 0, {63}},
        {k8Bits, 0, 1, 0, {127}},
        {k8Bits, 0, 0, 1, {63}},
        {16, 1, 0, 0, {0x00, 0x7C}},
        {16, 0, 0, 1, {0x1F, 0x00}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.r << c.g << c.b);
        CDIBBitmap bitmap({4, 4}, c.format);
        std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
        access->SetPixel({0, 1}, {80, 80, 80});
        // Read back rather than assumed, so the comparison holds whatever the format makes of 80.
        const RGBColor kept = access->GetPixel({0, 1});
        std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(nullptr));
        ASSERT_NE(surface, nullptr);
        surface->GetSource().SetRGB(c.r, c.g, c.b);
        surface->GetPath().Rectangle(0, 0, 4, 1);
        surface->FillPath();
        surface.reset();
        EXPECT_EQ(Bytes(bitmap, c.drawn.size()), c.drawn);
        EXPECT_EQ(access->GetPixel({0, 1}), kept); // row 1 comes back unchanged
    }
}

namespace
{
// A 40 × 40 ARGB32 target cleared to transparent, and its pixel words.
struct Target
{
    Target() : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40)), context(cairo_create(surface)) {}
    ~Target()
    {
        cairo_destroy(context);
        cairo_surface_destroy(surface);
    }
    uint32_t At(int x, int y)
    {
        // cairo may hold back drawing, so it must be flushed before the memory is read directly.
        // The stride counts bytes, hence the row is found first and x then counts 32-bit words.
        cairo_surface_flush(surface);
        return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface))[x];
    }
    // Must stay declared before the context: members are initialised in this order, and the
    // context is created on the surface.
    cairo_surface_t* surface;
    cairo_t* context;
};

// A 32 × 32 bitmap whose pixel (x, y) is opaque with red x and green y.
void Paint(CDIBBitmap& bitmap)
{
    // Each colour names its own position, so a painted word tells which bitmap pixel landed there:
    // (3, 5) reads as 0xFF030500.
    std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
    for (int y = 0; y < 32; ++y)
    {
        for (int x = 0; x < 32; ++x)
        {
            access->SetPixel({x, y}, {uint8_t(x), uint8_t(y), 0});
        }
    }
}
} // namespace

// The two numbers work in opposite directions. For a pattern, (10, 20) is where the bitmap's
// corner lands, so target (13, 25) shows pixel (3, 5). For the source and the mask it is the
// bitmap pixel placed at the origin, so target (21, 5) shows pixel (31, 25), the last column, and
// (22, 5) is already outside.
TEST(BitmapTest, PatternsAndSelectorsPlaceTheBitmap)
{
    CDIBBitmap bitmap({32, 32}, k32Bits);
    Paint(bitmap);
    {
        Target target;
        CairoDrawSurface surface(target.context);
        std::unique_ptr<IDrawPattern> pattern(surface.GetPatterns().NewBitmapPattern(bitmap, 10, 20));
        ASSERT_NE(pattern, nullptr);
        // The new pattern is not yet selected, so it is set on the cairo context that the surface
        // draws with.
        cairo_set_source(target.context, dynamic_cast<CairoPattern&>(*pattern).GetCairoPattern());
        surface.Paint();
        EXPECT_EQ(target.At(10, 20), 0xFF000000u);       // the top-left pixel
        EXPECT_EQ(target.At(13, 25), 0xFF030500u);
        EXPECT_EQ(target.At(5, 5), 0u);                  // outside the bitmap
    }
    {
        Target target;
        CairoDrawSurface surface(target.context);
        surface.GetSource().SetBitmap(bitmap, 10, 20, kExtendNone, kFilterNearest);
        surface.Paint();
        EXPECT_EQ(target.At(0, 0), 0xFF0A1400u); // pixel (10, 20) at the origin
        EXPECT_EQ(target.At(21, 5), 0xFF1F1900u);
        EXPECT_EQ(target.At(22, 5), 0u);
    }
    {
        Target target;
        CairoDrawSurface surface(target.context);
        surface.GetSource().SetRGB(1, 1, 1);
        surface.GetMask().SetBitmap(bitmap, 10, 20, kExtendNone, kFilterNearest);
        surface.PaintWithMask();
        EXPECT_EQ(target.At(0, 0), 0xFFFFFFFFu); // opaque bitmap pixel: full coverage
        EXPECT_EQ(target.At(22, 5), 0u);         // beyond the bitmap: none
    }
}

// Blue is set before either bitmap is offered. One is empty by size, the other by its unknown
// format; both must be turned down without an error or a change of source, so the final paint is
// still blue.
TEST(BitmapTest, BitmapsWithoutPixelsLeaveTheSourceUnchanged)
{
    CDIBBitmap empty({0, 0}, k32Bits);
    CDIBBitmap unknown({4, 4}, 12);
    Target target;
    CairoDrawSurface surface(target.context);
    surface.GetSource().SetRGB(0, 0, 1);
    for (const IBitmap* bitmap : {static_cast<const IBitmap*>(&empty), static_cast<const IBitmap*>(&unknown)})
    {
        surface.GetSource().SetBitmap(*bitmap, 0, 0, kExtendNone, kFilterNearest);
        EXPECT_EQ(surface.GetPatterns().NewBitmapPattern(*bitmap, 0, 0), nullptr);
    }
    surface.Paint();
    EXPECT_EQ(target.At(3, 3), 0xFF0000FFu);
}

TEST(BitmapTest, XRGBBitmapPaintsOpaqueAndTheSurfaceBitmapIsCached)
{
    // New pixels are all zero, the unused fourth byte too; read as alpha, it would make the paint
    // transparent.
    CDIBBitmap black({4, 4}, k24Bits);
    Target target;
    CairoDrawSurface surface(target.context);
    surface.GetSource().SetBitmap(black, 0, 0, kExtendNone, kFilterNearest);
    surface.Paint();
    EXPECT_EQ(target.At(2, 2), 0xFF000000u); // the unused byte is not read as alpha

    const char* key = Morvane::Runtime::TTypeInfo<IBitmap>::GetInstance().GetGUID();
    EXPECT_STREQ(key, "{B7124001-4058-4C35-8760-A88EF7DA49C8}");
    auto* bitmap = static_cast<IBitmap*>(surface.GetInterface(key));
    ASSERT_NE(bitmap, nullptr);
    // A second request returns the same object. It is a view of the target's own pixels, not a
    // copy, as the data pointer below shows.
    EXPECT_EQ(surface.GetInterface(key), bitmap);
    EXPECT_EQ(bitmap->GetSize(), C2DSize(40, 40));
    EXPECT_EQ(bitmap->GetPixels(), cairo_image_surface_get_data(target.surface));
}

namespace
{
// Gives the bitmap's shared data to the image maker, as a bitmap's own image operation does.
class ImageMaker : public CSharedBitmap
{
public:
    using CSharedBitmap::CSharedBitmap;
    MvPlatform::CGImage* MakeImage() { return CreateNativeImageFromSharedBitmap(m_Data); }
};
} // namespace

TEST(BitmapTest, NativeImageSharesThePixelsAndOutlivesTheBitmap)
{
    // Created with new so that it can be deleted before the image. The image counts as a second
    // holder of the pixels, which is why the count is 2.
    auto* bitmap = new ImageMaker(CreateTopDownNativeBitmapContext({3, 2}, 32));
    std::unique_ptr<IRGBPixelAccess>(bitmap->CreatePixelAccess())->SetPixel({2, 1}, {7, 8, 9});
    MvPlatform::CGImage* image = bitmap->MakeImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(bitmap->GetReferenceCount(), 2);
    EXPECT_EQ(MvPlatform::CGImageGetWidth(image), 3u);
    EXPECT_EQ(MvPlatform::CGImageGetBitsPerPixel(image), 32u);
    EXPECT_EQ(image->provider->data, bitmap->GetConstPixels()); // no copy
    delete bitmap;
    // The pixels stay valid until the image goes, and are freed then (ASan checks both).
    const auto* words = static_cast<const uint32_t*>(image->provider->data);
    // Pixel (2, 1) is word 1 * 3 + 2 = 5, as a row of three 4-byte pixels has no padding.
    EXPECT_EQ(words[5], 0xFF070809u);
    // The last holder lets go on another thread, so the release must not depend on the thread that
    // made the bitmap.
    std::thread([image] { MvPlatform::CGImageRelease(image); }).join();

    // Without pixels there is no image, and the failed attempt must not leave an extra reference
    // behind.
    ImageMaker empty(NativeContext(nullptr));
    EXPECT_EQ(empty.MakeImage(), nullptr);
    EXPECT_EQ(empty.GetReferenceCount(), 1);
}
