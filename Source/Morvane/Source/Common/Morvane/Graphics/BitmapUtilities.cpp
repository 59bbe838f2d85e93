/*
 * Loads image files through a set of reader callbacks, reads single pixels, and builds new bitmaps
 * from existing ones. Drawing one bitmap into another goes through one private helper, which asks
 * the destination for a temporary draw surface. The derived bitmaps are allocated first and then
 * filled, either word by word in memory, through a pixel accessor or by a stretched draw. Code
 * that reads raw pixels relies on 32-bit words with the alpha in the top byte and rows of exactly
 * width words.
 */
#include "Morvane/Graphics/BitmapUtilities.h"

#include "Morvane/Graphics/DrawingHelpers.h"
#include "Morvane/Graphics/IDrawSurface.h"
#include "Morvane/Graphics/NativeBitmapContext.h"
#include "Morvane/Graphics/detail/ImageFileLoaders.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace Morvane::Graphics
{
namespace
{
constexpr float kAlphaByteToUnit = 1.0f / 255.0f;

// Half-open on both axes: a 4 x 3 size contains (3, 2) but not (4, 2), and an empty size contains
// no point.
bool Contains(const C2DSize& size, const C2DPoint& point)
{
    return point.GetX() >= 0 && point.GetY() >= 0 && point.GetX() < size.GetWidth() && point.GetY() < size.GetHeight();
}

// The pixels of a 32-bit bitmap of at least the size, read as rows of 4 × width bytes.
bool IsReadable32(const IBitmap& bitmap, const C2DSize& size)
{
    return bitmap.GetBitsPerPixel() == 32 && bitmap.GetConstPixels() != nullptr && bitmap.GetSize() == size;
}

// The index counts pixels, not bytes. Copying the bytes avoids assuming that the untyped buffer is
// aligned for, or may be accessed as, uint32_t.
uint32_t Word(const void* pixels, size_t index)
{
    uint32_t word;
    std::memcpy(&word, static_cast<const uint8_t*>(pixels) + index * 4, sizeof word);
    return word;
}

void SetWord(void* pixels, size_t index, uint32_t word)
{
    std::memcpy(static_cast<uint8_t*>(pixels) + index * 4, &word, sizeof word);
}

// The bitmap's own pixels when they can be read as they are, else those of a 32-bit copy of the
// size into which the bitmap is drawn at its own size.
class C32BitPixels
{
public:
    // On the direct path only a pointer is borrowed, so the bitmap must outlive this object and
    // keep its pixels in place.
    C32BitPixels(const IBitmap& bitmap, const C2DSize& size)
    {
        if (IsReadable32(bitmap, size))
        {
            m_Pixels = bitmap.GetConstPixels();
            return;
        }
        m_Copy = std::make_unique<CDIBBitmap>(size, k32Bits);
        DrawBitmapInto(bitmap, *m_Copy, nullptr, C2DPoint(0, 0));
        m_Pixels = m_Copy->GetConstPixels();
    }

    const void* Get() const { return m_Pixels; }

private:
    std::unique_ptr<CDIBBitmap> m_Copy;
    // Points into the caller's bitmap or into m_Copy and is not freed here; it may be null, so
    // users check Get() first.
    const void* m_Pixels = nullptr;
};

// The extent, rounded half away from zero, when it is one a native bitmap can hold.
bool ScaleExtent(int extent, double scale, int& scaled)
{
    // For the positive extents passed here, 5 at a scale of 0.5 gives trunc(3.0) = 3.
    const double value = std::trunc(extent * scale + 0.5);
    // Written as a negated range so that NaN, which fails every comparison, is refused too. The
    // test must precede the cast, because converting an out-of-range double to int is undefined.
    if (!(value >= 1.0 && value <= kMaxNativeBitmapExtent))
    {
        return false;
    }
    scaled = static_cast<int>(value);
    return true;
}

// A null alpha selects the plain draw, so an alpha of 0 stays a real value. The surface is
// destroyed on return, before callers here read the destination's pixels.
void DrawWhole(const IBitmap& source, IBitmap& destination, const IDrawSurface* reference, const C2DPoint& point,
               const int* alpha)
{
    std::unique_ptr<IDrawSurface> surface(destination.CreateDrawSurface(reference));
    if (surface == nullptr)
    {
        return;
    }
    if (alpha != nullptr)
    {
        DrawBitmapWithAlpha(*surface, source, C2DPoint(0, 0), point, source.GetSize(), *alpha);
    }
    else
    {
        DrawBitmap(*surface, source, C2DPoint(0, 0), point, source.GetSize());
    }
}
} // namespace

namespace detail
{
NativeContext LoadImageFile(const char* path, bool* hasTransparency, const ImageFileLoaders& loaders)
{
    if (path == nullptr || *path == '\0')
    {
        return nullptr;
    }
    // The search covers the whole path: "skins.v2/knob" yields ".v2/knob", which matches no known
    // extension and goes to the native loader.
    const char* dot = std::strrchr(path, '.');
    std::string extension = dot != nullptr ? dot : "";
    for (char& character : extension)
    {
        // The unsigned char cast is needed because tolower is undefined for negative values, which
        // bytes of a UTF-8 path can be where char is signed.
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    }
    if (extension == ".png")
    {
        return loaders.png(path, hasTransparency);
    }
    if (extension == ".svg")
    {
        // Checked before the flag is written, so a missing reader leaves the caller's flag as it
        // was.
        if (loaders.svg == nullptr)
        {
            return nullptr;
        }
        if (hasTransparency != nullptr)
        {
            *hasTransparency = true;
        }
        return loaders.svg(path, 1.0);
    }
    NativeContext context = loaders.native != nullptr ? loaders.native(path, hasTransparency) : nullptr;
    // Set after the load, so this value replaces anything the loader stored in the flag.
    if (hasTransparency != nullptr)
    {
        *hasTransparency = false;
    }
    return context;
}
} // namespace detail

RGBColor GetPixelColor(const IBitmap& bitmap, const C2DPoint& point)
{
    // The bounds are tested first, so the accessor is only asked for points inside the bitmap.
    if (!Contains(bitmap.GetSize(), point))
    {
        return RGBColor{};
    }
    std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
    return access != nullptr ? access->GetPixel(point) : RGBColor{};
}

float GetPixelAlpha(const IBitmap& bitmap, const C2DPoint& point)
{
    const C2DSize size = bitmap.GetSize();
    const void* pixels = bitmap.GetConstPixels();
    if (pixels == nullptr || bitmap.GetBitsPerPixel() != 32 || !Contains(size, point))
    {
        return 1.0f;
    }
    // Both factors are widened before multiplying, so the index is not limited to the range of
    // int. Contains has already ruled out negative coordinates. In a bitmap 10 wide, (2, 1) is
    // word 12.
    const uint32_t word = Word(pixels, size_t(point.GetY()) * size_t(size.GetWidth()) + size_t(point.GetX()));
    // A word of 0x80FF0000 has the alpha byte 128, which gives about 0.502.
    return static_cast<float>(word >> 24) * kAlphaByteToUnit;
}

void DrawBitmapInto(const IBitmap& source, IBitmap& destination, const IDrawSurface* reference, const C2DPoint& point)
{
    DrawWhole(source, destination, reference, point, nullptr);
}

void DrawBitmapIntoWithAlpha(const IBitmap& source, IBitmap& destination, const IDrawSurface* reference,
                             const C2DPoint& point, int alpha)
{
    DrawWhole(source, destination, reference, point, &alpha);
}

// Both inputs are brought to 32-bit words of the image's size, so one index addresses the same
// pixel in the image, the mask and the result.
CDIBBitmap* CreateMaskedBitmap(const IBitmap& image, const IBitmap& mask)
{
    const C2DSize size = image.GetSize();
    auto* result = new CDIBBitmap(size, k32Bits);
    const C32BitPixels colors(image, size);
    const C32BitPixels brightness(mask, size);
    void* pixels = result->GetPixels();
    if (pixels == nullptr || colors.Get() == nullptr || brightness.Get() == nullptr)
    {
        // The caller still gets a bitmap of the image's size, not null, when some pixels cannot be
        // reached.
        return result;
    }
    const size_t count = size_t(size.GetWidth()) * size_t(size.GetHeight());
    for (size_t index = 0; index < count; ++index)
    {
        const uint32_t m = Word(brightness.Get(), index);
        const uint32_t c = Word(colors.Get(), index);
        // Green counts twice and the weights add up to 4, so the level cannot exceed 1020 >> 2 =
        // 255. A mask pixel 0x00804020 gives (32 + 2 * 64 + 128) >> 2 = 72.
        const uint32_t level = ((m & 0xFF) + 2 * ((m >> 8) & 0xFF) + ((m >> 16) & 0xFF)) >> 2;
        // Integer division rounds down: a red of 200 at level 72 becomes 14400 / 255 = 56. No
        // channel can exceed the level, as premultiplied colour requires.
        const uint32_t red = ((c >> 16) & 0xFF) * level / 255;
        const uint32_t green = ((c >> 8) & 0xFF) * level / 255;
        const uint32_t blue = (c & 0xFF) * level / 255;
        SetWord(pixels, index, level << 24 | red << 16 | green << 8 | blue);
    }
    return result;
}

CDIBBitmap* CreateAlphaMask(const IBitmap& bitmap)
{
    const C2DSize size = bitmap.GetSize();
    CDIBBitmap grey(size, k32Bits);
    grey.Clear();
    // Drawing into a cleared 32-bit bitmap gives one known layout to read the alpha from, whatever
    // format the source has.
    DrawBitmapIntoWithAlpha(bitmap, grey, nullptr, C2DPoint(0, 0), 255);
    auto* result = new CDIBBitmap(size, 1);
    // Written pixel by pixel rather than drawn: drawing into a grey store goes through the Quartz
    // bridge's copy, whose cairo observer (1.16) never frees its callback record. Grey passes the
    // store's luminance rule unchanged.
    const void* pixels = grey.GetConstPixels();
    std::unique_ptr<IRGBPixelAccess> access(result->CreatePixelAccess());
    if (pixels == nullptr || access == nullptr)
    {
        return result;
    }
    for (int y = 0; y < size.GetHeight(); ++y)
    {
        for (int x = 0; x < size.GetWidth(); ++x)
        {
            const auto alpha = uint8_t(Word(pixels, size_t(y) * size_t(size.GetWidth()) + size_t(x)) >> 24);
            // The same value goes into the three channels, so an alpha of 128 is written as the
            // grey 128.
            access->SetPixel(C2DPoint(x, y), RGBColor{alpha, alpha, alpha});
        }
    }
    return result;
}

CDIBBitmap* CreateScaledBitmap(const IBitmap& bitmap, double scale)
{
    const C2DSize size = bitmap.GetSize();
    // A bitmap without pixels stays one at any scale; otherwise a scale a skin took from a formula or
    // a zoom may ask for more pixels than any bitmap holds, or for none.
    C2DSize scaled(0, 0);
    // An extent of 0 would fail the minimum of 1 in ScaleExtent, so empty bitmaps bypass it and
    // keep the size 0 x 0.
    if (size.GetWidth() > 0 && size.GetHeight() > 0)
    {
        int width = 0;
        int height = 0;
        // One failing extent refuses the whole bitmap: 100 x 10 at 0.04 gives a width of 4, but
        // the height is trunc(0.9) = 0, so the result is null. Nothing has been allocated yet.
        if (!ScaleExtent(size.GetWidth(), scale, width) || !ScaleExtent(size.GetHeight(), scale, height))
        {
            return nullptr;
        }
        scaled = C2DSize(width, height);
    }
    auto* result = new CDIBBitmap(scaled, bitmap.GetBitsPerPixel());
    result->Clear();
    std::unique_ptr<IDrawSurface> surface(result->CreateDrawSurface(nullptr));
    // Without a surface the caller receives the cleared bitmap at the scaled size.
    if (surface != nullptr)
    {
        DrawStretchedBitmap(*surface, bitmap, Core::C2DRectangle(C2DPoint(0, 0), size),
                            Core::C2DRectangle(C2DPoint(0, 0), scaled), kFilterBilinear, 1.0);
    }
    return result;
}

} // namespace Morvane::Graphics
