#pragma once

// Shareable native images: reference-counted handles on one platform image, which bitmaps hand out
// as snapshots of their pixels. Handles on one image may be made and deleted on any thread: the
// count is atomic and whichever thread drops it to 0 releases the image.

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Graphics/NativeContext.h"

#include <atomic>
#include <cstdint>

namespace Morvane::Graphics
{

using Core::C2DSize;

class IImage
{
public:
    virtual NativeImage GetNativeImage() = 0;
    virtual NativeImage GetNativeImage() const = 0;
    virtual C2DSize GetSize() const = 0;
    virtual int GetBitsPerPixel() const = 0;
    virtual ~IImage() = default;
};

class ISharedImage : public virtual IImage
{
public:
    // A new handle the caller owns, on the same image.
    virtual ISharedImage* Share() = 0;
    virtual ISharedImage* Share() const = 0;
    virtual int GetReferenceCount() const = 0;
};

class CImage : public virtual IImage
{
public:
    struct CSharedData
    {
        bool ownsImage = true;
        NativeImage image = nullptr;
        std::atomic<int32_t> count{1};

        void AddReference();
        // Releases the image with the last reference when the data owns it.
        void Release();
    };

    // Takes over the caller's reference of the image, which may be null (an empty image).
    explicit CImage(NativeImage image = nullptr);
    explicit CImage(CSharedData* data);
    ~CImage() override;
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    NativeImage GetNativeImage() override;
    NativeImage GetNativeImage() const override;
    C2DSize GetSize() const override;
    int GetBitsPerPixel() const override;

protected:
    CSharedData* m_Data;
};

class CSharedImage : public CImage, public ISharedImage
{
public:
    using CImage::CImage;

    ISharedImage* Share() override;
    ISharedImage* Share() const override;
    int GetReferenceCount() const override;
};

} // namespace Morvane::Graphics
