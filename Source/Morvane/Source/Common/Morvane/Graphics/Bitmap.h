#pragma once

// Bitmaps: rectangles of pixels that the graphics layer draws into through a draw surface and reads
// through pixel accessors. Handles on one native context share a reference-counted record, so
// sharing never copies pixels; the count is the only member safe to touch from several threads.

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Graphics/NativeBitmapContext.h"
#include "Morvane/Graphics/RGBColor.h"
#include "Morvane/Runtime/TTypeInfo.h"

#include <atomic>
#include <cstdint>

struct _cairo_surface;

namespace MvPlatform
{
class CGImage;
}

namespace Morvane::Graphics
{

using Core::C2DPoint;
using Core::C2DSize;

class IDrawSurface;
class ISharedImage;

// Bits per pixel. 1 asks for a grey mask of one byte per pixel, like 8; 16 is x555.
using EPixelFormat = int32_t;
inline constexpr EPixelFormat k8Bits = 8;
inline constexpr EPixelFormat k24Bits = 24;
inline constexpr EPixelFormat k32Bits = 32;

// One pixel read and written as an RGB colour. Points must lie inside the bitmap (not checked, so
// that per-pixel loops stay cheap). The accessor does not keep the bitmap alive.
class IRGBPixelAccess
{
public:
    virtual RGBColor GetPixel(const C2DPoint& point) const = 0;
    virtual void SetPixel(const C2DPoint& point, const RGBColor& color) = 0;
    virtual ~IRGBPixelAccess() = default;
};

class IBitmap
{
public:
    virtual NativeContext GetNativeContext() const = 0;
    virtual C2DSize GetSize() const = 0;
    virtual int GetBitsPerPixel() const = 0;
    virtual const void* GetConstPixels() const = 0;
    virtual void* GetPixels() = 0;
    // A new draw surface drawing into the bitmap, or null. The reference surface changes nothing.
    virtual IDrawSurface* CreateDrawSurface(const IDrawSurface* reference) = 0;
    virtual IDrawSurface* CreateDrawSurface(const IDrawSurface* reference) const = 0;
    // Zeroes the pixels.
    virtual void Clear() = 0;
    // A new image the caller owns, reading the pixels in place, or null when the bitmap cannot
    // lend its pixels.
    virtual ISharedImage* CreateImage() = 0;
    virtual IRGBPixelAccess* CreatePixelAccess() = 0;
    virtual IRGBPixelAccess* CreatePixelAccess() const = 0;
    virtual ~IBitmap() = default;
};

class ISharedBitmap : public virtual IBitmap
{
public:
    virtual ISharedBitmap* Share() = 0;
    virtual ISharedBitmap* Share() const = 0;
    virtual int GetReferenceCount() const = 0;
};

// A bitmap over a native bitmap context.
class CBitmap : public virtual IBitmap
{
public:
    struct CSharedData
    {
        bool ownsContext = true;
        NativeContext context = nullptr;
        std::atomic<int32_t> count{1};

        void AddReference();
        // Frees the buffer and the context with the last reference when the data owns them.
        void Release();
    };

    // Adopts the context (null gives a bitmap without pixels).
    explicit CBitmap(NativeContext context = nullptr);
    explicit CBitmap(CSharedData* data);
    ~CBitmap() override;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    NativeContext GetNativeContext() const override;
    C2DSize GetSize() const override;
    int GetBitsPerPixel() const override;
    const void* GetConstPixels() const override;
    void* GetPixels() override;
    IDrawSurface* CreateDrawSurface(const IDrawSurface* reference) override;
    IDrawSurface* CreateDrawSurface(const IDrawSurface* reference) const override;
    void Clear() override;
    // Always an image; an empty one without a context. While the platform uses the image's pixels
    // the image holds a reference on this bitmap's data, so the pixels outlive the bitmap.
    ISharedImage* CreateImage() override;
    IRGBPixelAccess* CreatePixelAccess() override;
    IRGBPixelAccess* CreatePixelAccess() const override;

    // Moves this handle alone to new data over the context; other handles keep the old data.
    virtual void SetNativeContext(NativeContext context);

protected:
    CSharedData* m_Data;
};

class CSharedBitmap : public CBitmap, public ISharedBitmap
{
public:
    using CBitmap::CBitmap;

    ISharedBitmap* Share() override;
    ISharedBitmap* Share() const override;
    int GetReferenceCount() const override;
};

// A native image reading the data's pixels in place, or null (no context, or an image the platform
// refused). The image holds one reference on the data until the platform lets go of its pixels,
// so a bitmap and its images keep the pixels alive together, whichever goes last.
MvPlatform::CGImage* CreateNativeImageFromSharedBitmap(CBitmap::CSharedData* data);

// A native image that takes over a bitmap context made by CreateNativeBitmapContext or its top-down
// form: the image reads the pixels in place and frees the buffer when the platform lets go of them,
// and the context is released. Null for null or a context without pixels (which is still released).
MvPlatform::CGImage* CreateNativeImageTakingContext(NativeContext context);

// A shared bitmap with its own zero-filled buffer. A format other than 1, 8, 16, 24 and 32, or an
// extent of 0, gives no pixels; the format is still reported.
class CDIBBitmap : public CSharedBitmap
{
public:
    CDIBBitmap(const C2DSize& size, EPixelFormat format);

    int GetBitsPerPixel() const override;
    // A new zero-filled buffer for a different positive size (the old pixels are not copied); the
    // same size keeps the pixels; an extent of 0 or less leaves the bitmap without pixels.
    void SetSize(const C2DSize& size);

private:
    mutable EPixelFormat m_Format;
};

// Wraps a native context made elsewhere, for a while.
class CBitmapAdapter : public CBitmap
{
public:
    using CBitmap::CBitmap;

    // Releasing the adapter then frees neither the pixels nor the context.
    void DisownContext();
    // Hands the context back; the adapter is left without pixels.
    virtual NativeContext DetachContext();
};

// A bitmap over a cairo surface, holding one reference on it. Its bits per pixel are those of the
// cairo format (RGB24 and RGB30 report 24, RGB16_565 16), while clearing and pixel access follow
// what cairo stores: ARGB32 and RGB24 are 32-bit words and A8 bytes, at cairo's stride; other
// formats are cleared whole and have no accessor.
class CCairoBitmap : public IBitmap
{
public:
    explicit CCairoBitmap(_cairo_surface* surface);
    ~CCairoBitmap() override;
    CCairoBitmap(const CCairoBitmap&) = delete;
    CCairoBitmap& operator=(const CCairoBitmap&) = delete;

    NativeContext GetNativeContext() const override { return nullptr; }
    C2DSize GetSize() const override;
    int GetBitsPerPixel() const override;
    const void* GetConstPixels() const override;
    void* GetPixels() override;
    IDrawSurface* CreateDrawSurface(const IDrawSurface* reference) override;
    IDrawSurface* CreateDrawSurface(const IDrawSurface* reference) const override;
    void Clear() override;
    // Null: cairo's pixels cannot be lent to the platform.
    ISharedImage* CreateImage() override { return nullptr; }
    IRGBPixelAccess* CreatePixelAccess() override;
    IRGBPixelAccess* CreatePixelAccess() const override;

    _cairo_surface* GetSurface() const { return m_Surface; }

private:
    _cairo_surface* m_Surface;
};

} // namespace Morvane::Graphics

// The bitmap over a draw surface's target, asked for with GetInterface.
MV_RUNTIME_TYPE_INFO(Graphics::IBitmap, Morvane::Graphics::IBitmap);
