#pragma once

// The graphic that shows one bitmap: skin images, backgrounds and group-box images. It draws the
// bitmap once at its top-left corner, tiles it over its area, or stretches it to its area through
// a cached copy of its own size, so that repainting a stretched background is a plain copy. The
// cache follows the size lazily, at the next draw or hit test. GUI thread only.

#include "Morvane/Graphics/C2DGraphicsBase.h"
#include "Morvane/Graphics/ImageCatalog.h"

#include <cstdint>

namespace Morvane::Graphics
{

class CImageGraphics : public C2DGraphicsBase
{
public:
    // Any other mode draws as kDrawNormal.
    static constexpr int32_t kDrawNormal = 0;
    static constexpr int32_t kDrawRepeat = 1;
    static constexpr int32_t kDrawStretch = 2;

    // Shows an empty bitmap through an alpha element: nothing visible, and transparent.
    CImageGraphics();

    // Neither asks for a redraw: the owner redraws after setting the image.
    void SetImage(const ISharedBitmap& image, const ISharedBitmap* hitTestImage);
    void SetImageWithAlpha(const ISharedBitmap& image, const ISharedBitmap* hitTestImage, uint8_t alpha);
    // Asks for one full redraw, only on a change.
    void SetDrawMode(int32_t mode);
    int32_t GetDrawMode() const { return m_DrawMode; }
    C2DSize GetImageSize() const;
    void FitSizeToImage();

    void Draw(IDrawSurface& surface) const override;
    // Stretched images hit everywhere; others test the image (tiled for kDrawRepeat) with the
    // threshold 0.2.
    bool HitTest(const C2DPoint& point) const override;
    bool SetOpacity(double opacity) override;
    // True for an alpha element, false for a normal one.
    bool IsTransparent() const override;

private:
    void UpdateStretchCache() const;

    CImageCatalog m_Catalog{1};
    int32_t m_DrawMode = kDrawNormal;
    mutable CDIBBitmap m_StretchCache{C2DSize(0, 0), k32Bits};
    mutable bool m_CacheDirty = false;
    double m_Opacity = 1.0;
};

} // namespace Morvane::Graphics
