/*
 * Turns native CoreGraphics contexts and cairo surfaces into bitmaps that can be cleared, drawn
 * on, read pixel by pixel and lent out as native images. Context-based bitmaps reach their pixels
 * through a counted CSharedData record, which sharing handles and native images hold too, and the
 * last release frees the buffer if the record owns it. Replacing the context moves one handle to a
 * fresh record, which is how resizing works. Pixel accessors are templates over small layout
 * structs, chosen by bit depth. Accessors hold raw addresses and no reference, so they must not
 * outlive the pixels they were made on.
 */
#include "Morvane/Graphics/Bitmap.h"

#include "Morvane/Graphics/CairoDrawSurface.h"
#include "Morvane/Graphics/Image.h"
#include "Platform/CoreGraphics/CoreGraphics.h"

#include <cairo.h>

#include <cstdlib>
#include <cstring>

namespace Morvane::Graphics
{
namespace
{
// Pixel layouts, each addressed from the buffer start with a row stride in bytes.
struct CDIB32BGRIterator
{
    // The word is read in native byte order as 0xAARRGGBB. The top byte is dropped, so a
    // premultiplied colour comes back as stored, not divided by its alpha.
    static RGBColor Get(const uint8_t* pixel)
    {
        uint32_t word;
        std::memcpy(&word, pixel, 4);
        return {uint8_t(word >> 16), uint8_t(word >> 8), uint8_t(word)};
    }
    static void Set(uint8_t* pixel, const RGBColor& c)
    {
        // Writing makes the pixel opaque: red (255, 0, 0) is stored as 0xFFFF0000.
        const uint32_t word = 0xFF000000u | uint32_t(c.R) << 16 | uint32_t(c.G) << 8 | c.B;
        std::memcpy(pixel, &word, 4);
    }
    static constexpr int kBytes = 4;
};

struct CDIB24BGRIterator
{
    static RGBColor Get(const uint8_t* pixel) { return {pixel[2], pixel[1], pixel[0]}; }
    static void Set(uint8_t* pixel, const RGBColor& c)
    {
        pixel[0] = c.B;
        pixel[1] = c.G;
        pixel[2] = c.R;
    }
    static constexpr int kBytes = 3;
};

struct CDIB16BGRIterator
{
    // Widening shifts each 5-bit channel left by 3, so the brightest value reads back as 31 * 8 =
    // 248, not 255.
    static RGBColor Get(const uint8_t* pixel)
    {
        uint16_t word;
        std::memcpy(&word, pixel, 2);
        return {uint8_t((word >> 10 & 0x1F) << 3), uint8_t((word >> 5 & 0x1F) << 3), uint8_t((word & 0x1F) << 3)};
    }
    static void Set(uint8_t* pixel, const RGBColor& c)
    {
        // Each channel keeps its top five bits: R moves to bits 10-14, G to 5-9, B to 0-4, and the
        // masks cut off what spills below. R = 200 gives 25600 = 0x6400, which reads back as 25 <<
        // 3 = 200; white gives 0x7FFF. Bit 15 stays 0.
        const auto word = uint16_t(((c.R * 128) & 0x7C00) | ((c.G * 4) & 0x3E0) | (c.B / 8));
        std::memcpy(pixel, &word, 2);
    }
    static constexpr int kBytes = 2;
};

struct CDIB8MonoIterator
{
    static RGBColor Get(const uint8_t* pixel) { return {pixel[0], pixel[0], pixel[0]}; }
    // Green weighs twice as much as red or blue, and the sum divides back into a byte: white gives
    // 1020 / 4 = 255, pure green 510 / 4 = 127.
    static void Set(uint8_t* pixel, const RGBColor& c) { pixel[0] = uint8_t((c.R + 2 * c.G + c.B) / 4); }
    static constexpr int kBytes = 1;
};

template <typename Iterator>
class TDIBPixelAccess : public virtual IRGBPixelAccess
{
public:
    TDIBPixelAccess(uint8_t* pixels, size_t stride) : m_Pixels(pixels), m_Stride(stride) {}

    RGBColor GetPixel(const C2DPoint& p) const override { return Iterator::Get(Address(p)); }
    void SetPixel(const C2DPoint& p, const RGBColor& color) override { Iterator::Set(Address(p), color); }

private:
    uint8_t* Address(const C2DPoint& p) const
    {
        // Both factors are widened to size_t before multiplying, so large bitmaps don't overflow
        // int. At 24 bits with a stride of 16, point (2, 3) lies at 3 * 16 + 2 * 3 = 54. Row 0 is
        // the first row in memory.
        return m_Pixels + size_t(p.GetY()) * m_Stride + size_t(p.GetX()) * Iterator::kBytes;
    }

    uint8_t* m_Pixels;
    size_t m_Stride;
};

// Bytes per row, padded to a multiple of 4. A width of 5 gives 8, 12, 16 and 20 bytes at 8, 16, 24
// and 32 bits. An unsupported depth gives 0, which makes Clear write nothing.
size_t RowBytes(int width, int bitsPerPixel)
{
    const auto w = size_t(width);
    switch (bitsPerPixel)
    {
    case 8: return (w + 3) / 4 * 4;
    case 16: return (w + 1) / 2 * 4;
    case 24: return (3 * w + 3) / 4 * 4;
    case 32: return 4 * w;
    default: return 0;
    }
}

// The depth is resolved once here, so the accessor's per-pixel calls need no switch. The caller
// owns the result; an unsupported depth gives null.
IRGBPixelAccess* MakeAccess(void* pixels, int bitsPerPixel, size_t stride)
{
    auto* bytes = static_cast<uint8_t*>(pixels);
    switch (bitsPerPixel)
    {
    case 8: return new TDIBPixelAccess<CDIB8MonoIterator>(bytes, stride);
    case 16: return new TDIBPixelAccess<CDIB16BGRIterator>(bytes, stride);
    case 24: return new TDIBPixelAccess<CDIB24BGRIterator>(bytes, stride);
    case 32: return new TDIBPixelAccess<CDIB32BGRIterator>(bytes, stride);
    default: return nullptr;
    }
}

// Leaves the caller's surface reference alone, because cairo_create takes its own. Callers that
// made the surface must therefore still destroy it, also when the result is null.
IDrawSurface* SurfaceOnCairo(cairo_surface_t* surface)
{
    if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        return nullptr;
    }
    cairo_t* context = cairo_create(surface);
    IDrawSurface* result = nullptr;
    if (cairo_status(context) == CAIRO_STATUS_SUCCESS)
    {
        result = new CairoDrawSurface(context);
    }
    // cairo_create hands back a context even on failure, so it is destroyed on both paths. This
    // drops only the local reference; the draw surface needs one of its own to go on using the
    // context.
    cairo_destroy(context);
    return result;
}
} // namespace

void CBitmap::CSharedData::AddReference()
{
    count.fetch_add(1, std::memory_order_seq_cst);
}

void CBitmap::CSharedData::Release()
{
    // fetch_sub returns the count before the subtraction, so 1 marks the last holder and exactly
    // one caller frees. The context can be null here, for a bitmap without pixels or after
    // DetachContext. The record must come from new.
    if (count.fetch_sub(1, std::memory_order_seq_cst) == 1)
    {
        if (ownsContext)
        {
            FreeNativeBitmapContext(context);
        }
        delete this;
    }
}

// The new record's count already starts at 1 for this handle, so no reference is added, unlike in
// the constructor below, where the caller keeps its own.
CBitmap::CBitmap(NativeContext context) : m_Data(new CSharedData)
{
    m_Data->context = context;
}

CBitmap::CBitmap(CSharedData* data) : m_Data(data)
{
    m_Data->AddReference();
}

CBitmap::~CBitmap()
{
    m_Data->Release();
}

NativeContext CBitmap::GetNativeContext() const
{
    return m_Data->context;
}

C2DSize CBitmap::GetSize() const
{
    return GetNativeBitmapContextSize(m_Data->context);
}

int CBitmap::GetBitsPerPixel() const
{
    return GetNativeBitmapContextBitsPerPixel(m_Data->context);
}

const void* CBitmap::GetConstPixels() const
{
    return GetNativeBitmapContextData(m_Data->context);
}

void* CBitmap::GetPixels()
{
    return GetNativeBitmapContextData(m_Data->context);
}

IDrawSurface* CBitmap::CreateDrawSurface(const IDrawSurface* reference)
{
    // The cast selects the const overload; without it this method would call itself forever.
    // CreatePixelAccess uses the same step.
    return static_cast<const CBitmap*>(this)->CreateDrawSurface(reference);
}

IDrawSurface* CBitmap::CreateDrawSurface(const IDrawSurface*) const
{
    auto* pixels = static_cast<unsigned char*>(GetNativeBitmapContextData(m_Data->context));
    if (pixels == nullptr)
    {
        return nullptr;
    }
    using namespace MvPlatform;
    const C2DSize size = GetSize();
    cairo_surface_t* surface = nullptr;
    // The low five bits of the bitmap info hold the alpha kind. Anything but premultiplied-first
    // becomes RGB24, where cairo ignores the top byte.
    if (GetBitsPerPixel() == 32)
    {
        // 32-bit stores are drawn into in place, top-down as the framework draws.
        const cairo_format_t format = (CGBitmapContextGetBitmapInfo(m_Data->context) & 0x1F) == kCGImageAlphaPremultipliedFirst
                                          ? CAIRO_FORMAT_ARGB32
                                          : CAIRO_FORMAT_RGB24;
        // cairo neither copies nor owns this memory, and no reference is taken on the record, so
        // the bitmap's pixels must outlive the draw surface.
        surface = cairo_image_surface_create_for_data(pixels, format, size.GetWidth(), size.GetHeight(),
                                                      int(CGBitmapContextGetBytesPerRow(m_Data->context)));
    }
    else
    {
        // cairo has no grey or x555 target: the Quartz surface draws into a copy it writes back.
        surface = cairo_quartz_surface_create_for_cg_context(m_Data->context, unsigned(size.GetWidth()),
                                                             unsigned(size.GetHeight()));
    }
    IDrawSurface* result = SurfaceOnCairo(surface);
    // cairo_surface_destroy accepts null, and a surviving context keeps the surface alive, so one
    // call serves success and failure.
    cairo_surface_destroy(surface);
    return result;
}

void CBitmap::Clear()
{
    void* pixels = GetPixels();
    if (pixels != nullptr)
    {
        const C2DSize size = GetSize();
        // The row size is computed, not read from the context, so an adopted context's rows must
        // be padded to 4 bytes as RowBytes does. CreatePixelAccess relies on the same rule.
        std::memset(pixels, 0, RowBytes(size.GetWidth(), GetBitsPerPixel()) * size_t(size.GetHeight()));
    }
}

IRGBPixelAccess* CBitmap::CreatePixelAccess()
{
    return static_cast<const CBitmap*>(this)->CreatePixelAccess();
}

IRGBPixelAccess* CBitmap::CreatePixelAccess() const
{
    void* pixels = GetNativeBitmapContextData(m_Data->context);
    if (pixels == nullptr)
    {
        return nullptr;
    }
    const int bitsPerPixel = GetBitsPerPixel();
    return MakeAccess(pixels, bitsPerPixel, RowBytes(GetSize().GetWidth(), bitsPerPixel));
}

// Only this handle's reference on the old record is dropped. If it was the last, an owned buffer
// is freed at once, and pixel pointers, accessors and draw surfaces taken from it become invalid.
void CBitmap::SetNativeContext(NativeContext context)
{
    CSharedData* fresh = new CSharedData;
    fresh->context = context;
    m_Data->Release();
    m_Data = fresh;
}

namespace
{
void ReleaseSharedImageData(void* info, const void*, size_t)
{
    static_cast<CBitmap::CSharedData*>(info)->Release();
}
} // namespace

MvPlatform::CGImage* CreateNativeImageFromSharedBitmap(CBitmap::CSharedData* data)
{
    using namespace MvPlatform;
    NativeContext context = data != nullptr ? data->context : nullptr;
    void* pixels = GetNativeBitmapContextData(context);
    if (pixels == nullptr)
    {
        return nullptr;
    }
    // The reference is the provider's from the start: releasing the provider, also when the
    // image is refused, gives it back through the callback exactly once.
    data->AddReference();
    const size_t rowBytes = CGBitmapContextGetBytesPerRow(context);
    const size_t height = CGBitmapContextGetHeight(context);
    CGDataProviderRef provider = CGDataProviderCreateWithData(data, pixels, rowBytes * height, ReleaseSharedImageData);
    CGColorSpaceRef space = CGBitmapContextGetBitsPerPixel(context) == 8 ? CGColorSpaceCreateDeviceGray()
                                                                         : CGColorSpaceCreateDeviceRGB();
    CGImageRef image =
        CGImageCreate(CGBitmapContextGetWidth(context), height, CGBitmapContextGetBitsPerComponent(context),
                      CGBitmapContextGetBitsPerPixel(context), rowBytes, space, CGBitmapContextGetBitmapInfo(context),
                      provider, nullptr, true, kCGRenderingIntentDefault);
    // The image retains the colour space and the provider, so these releases drop only the local
    // references.
    CGColorSpaceRelease(space);
    CGDataProviderRelease(provider);
    return image;
}

namespace
{
void FreeTakenPixels(void*, const void* pixels, size_t)
{
    std::free(const_cast<void*>(pixels));
}
} // namespace

MvPlatform::CGImage* CreateNativeImageTakingContext(NativeContext context)
{
    using namespace MvPlatform;
    if (context == nullptr)
    {
        return nullptr;
    }
    void* pixels = GetNativeBitmapContextData(context);
    if (pixels == nullptr)
    {
        CGContextRelease(context);
        return nullptr;
    }
    // From here the provider owns the buffer: its release frees it once, also when the image is
    // refused.
    const size_t rowBytes = CGBitmapContextGetBytesPerRow(context);
    const size_t height = CGBitmapContextGetHeight(context);
    CGDataProviderRef provider =
        CGDataProviderCreateWithData(nullptr, pixels, rowBytes * height, FreeTakenPixels);
    CGColorSpaceRef space = CGBitmapContextGetBitsPerPixel(context) == 8 ? CGColorSpaceCreateDeviceGray()
                                                                         : CGColorSpaceCreateDeviceRGB();
    CGImageRef image = CGImageCreate(
        CGBitmapContextGetWidth(context), height, CGBitmapContextGetBitsPerComponent(context),
        CGBitmapContextGetBitsPerPixel(context), rowBytes, space, CGBitmapContextGetBitmapInfo(context),
        provider, nullptr, true, kCGRenderingIntentDefault);
    CGColorSpaceRelease(space);
    CGDataProviderRelease(provider);
    // The context goes last because the geometry and bitmap info above are read from it. Its
    // pixels stay, since they now belong to the provider.
    CGContextRelease(context);
    return image;
}

ISharedImage* CBitmap::CreateImage()
{
    // A null native image is wrapped as well, so the caller gets an object in either case.
    return new CSharedImage(CreateNativeImageFromSharedBitmap(m_Data));
}

ISharedBitmap* CSharedBitmap::Share()
{
    // Passing the record selects the constructor that adds a reference. The new handle is a plain
    // CSharedBitmap, even when made from a CDIBBitmap, so it has no SetSize.
    return new CSharedBitmap(m_Data);
}

ISharedBitmap* CSharedBitmap::Share() const
{
    return new CSharedBitmap(m_Data);
}

// Native images count too: a bitmap shared once, with one living image made from it, reports 3.
// Other threads may change the number right after it is read.
int CSharedBitmap::GetReferenceCount() const
{
    return m_Data->count.load(std::memory_order_seq_cst);
}

// The cast on nullptr is needed because a bare nullptr would fit both the context and the record
// constructor. If no context can be made, the empty record stays and m_Format keeps the requested
// depth.
CDIBBitmap::CDIBBitmap(const C2DSize& size, EPixelFormat format) : CSharedBitmap(NativeContext(nullptr)), m_Format(format)
{
    if (NativeContext context = CreateTopDownNativeBitmapContext(size, format))
    {
        SetNativeContext(context);
    }
}

int CDIBBitmap::GetBitsPerPixel() const
{
    if (m_Data->context != nullptr)
    {
        // Remembers the context's real depth, so that a bitmap emptied by SetSize reports it still
        // and gets it again when it is given a positive size.
        m_Format = CBitmap::GetBitsPerPixel();
    }
    return m_Format;
}

void CDIBBitmap::SetSize(const C2DSize& size)
{
    if (size.GetWidth() > 0 && size.GetHeight() > 0)
    {
        if (size != GetSize() || m_Data->context == nullptr)
        {
            // The depth is read before the old record is let go. If the new context can't be made,
            // null goes in and the bitmap ends up without pixels.
            SetNativeContext(CreateTopDownNativeBitmapContext(size, GetBitsPerPixel()));
        }
        return;
    }
    SetNativeContext(nullptr);
}

void CBitmapAdapter::DisownContext()
{
    // The flag sits in the shared record, so it holds for every handle and image on that record,
    // not just this adapter.
    m_Data->ownsContext = false;
}

NativeContext CBitmapAdapter::DetachContext()
{
    NativeContext context = m_Data->context;
    // Clearing the pointer keeps the final Release from freeing what the caller now holds. Handles
    // on the same record lose their pixels too, while images made earlier still read the buffer,
    // so the caller must keep it alive for them.
    m_Data->context = nullptr;
    return context;
}

// Both the reference call and the destroy in the destructor accept null, so a null surface makes
// an empty bitmap.
CCairoBitmap::CCairoBitmap(cairo_surface_t* surface) : m_Surface(cairo_surface_reference(surface)) {}

CCairoBitmap::~CCairoBitmap()
{
    cairo_surface_destroy(m_Surface);
}

namespace
{
// The cairo image getters give useful answers only for image surfaces. Other kinds therefore
// report an empty size, depth 0 and no pixels, though they can still be drawn on.
bool IsImage(cairo_surface_t* surface)
{
    return surface != nullptr && cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE;
}
} // namespace

C2DSize CCairoBitmap::GetSize() const
{
    if (!IsImage(m_Surface))
    {
        return {};
    }
    return {cairo_image_surface_get_width(m_Surface), cairo_image_surface_get_height(m_Surface)};
}

int CCairoBitmap::GetBitsPerPixel() const
{
    if (!IsImage(m_Surface))
    {
        return 0;
    }
    // Don't work out a row size from this number: an RGB24 surface 10 pixels wide reports 24 but
    // takes 40 bytes per row, where RowBytes(10, 24) gives 32.
    switch (cairo_image_surface_get_format(m_Surface))
    {
    case CAIRO_FORMAT_ARGB32: return 32;
    case CAIRO_FORMAT_RGB24: return 24;
    case CAIRO_FORMAT_A8: return 8;
    case CAIRO_FORMAT_A1: return 1;
    case CAIRO_FORMAT_RGB16_565: return 16;
    case CAIRO_FORMAT_RGB30: return 24;
    default: return 0;
    }
}

const void* CCairoBitmap::GetConstPixels() const
{
    return IsImage(m_Surface) ? cairo_image_surface_get_data(m_Surface) : nullptr;
}

void* CCairoBitmap::GetPixels()
{
    return IsImage(m_Surface) ? cairo_image_surface_get_data(m_Surface) : nullptr;
}

IDrawSurface* CCairoBitmap::CreateDrawSurface(const IDrawSurface*)
{
    return SurfaceOnCairo(m_Surface);
}

IDrawSurface* CCairoBitmap::CreateDrawSurface(const IDrawSurface*) const
{
    return SurfaceOnCairo(m_Surface);
}

void CCairoBitmap::Clear()
{
    void* pixels = GetPixels();
    if (pixels != nullptr)
    {
        // Flushing first finishes pending drawing, which could otherwise land on top of the
        // zeroes. The mark_dirty call afterwards tells cairo that the pixels changed behind its
        // back.
        cairo_surface_flush(m_Surface);
        std::memset(pixels, 0,
                    size_t(cairo_image_surface_get_stride(m_Surface)) * size_t(cairo_image_surface_get_height(m_Surface)));
        cairo_surface_mark_dirty(m_Surface);
    }
}

IRGBPixelAccess* CCairoBitmap::CreatePixelAccess()
{
    return static_cast<const CCairoBitmap*>(this)->CreatePixelAccess();
}

IRGBPixelAccess* CCairoBitmap::CreatePixelAccess() const
{
    if (!IsImage(m_Surface) || cairo_image_surface_get_data(m_Surface) == nullptr)
    {
        return nullptr;
    }
    const auto stride = size_t(cairo_image_surface_get_stride(m_Surface));
    // RGB24 shares the 32-bit layout because cairo stores it in whole words. RGB16_565 gets no
    // accessor, as the 16-bit layout here has five green bits, not six.
    switch (cairo_image_surface_get_format(m_Surface))
    {
    case CAIRO_FORMAT_ARGB32:
    case CAIRO_FORMAT_RGB24: return MakeAccess(cairo_image_surface_get_data(m_Surface), 32, stride);
    case CAIRO_FORMAT_A8: return MakeAccess(cairo_image_surface_get_data(m_Surface), 8, stride);
    default: return nullptr;
    }
}

} // namespace Morvane::Graphics
