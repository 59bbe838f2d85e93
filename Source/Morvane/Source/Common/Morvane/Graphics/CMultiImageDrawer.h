#pragma once

// Graphics that show one image of a catalog according to a value: the multi-image drawer shows a
// whole slot (buttons, switches), the film strip one frame of a strip held in one slot (knobs,
// sliders). Each owns its catalog, which the owning widget fills. GUI thread only.

#include "Morvane/Graphics/C2DGraphicsBase.h"
#include "Morvane/Graphics/ImageCatalog.h"

#include <cstdint>

namespace Morvane::Graphics
{

// The largest width and the largest height, taken separately, over the catalog's slots; 0 by 0 for
// none.
C2DSize GetMaxImageSize(const CImageCatalog& catalog);

class CMultiImageDrawer : public C2DGraphicsBase
{
public:
    CMultiImageDrawer() = default;

    CDynamicImageCatalog& GetCatalog() { return m_Catalog; }
    const CDynamicImageCatalog& GetCatalog() const { return m_Catalog; }

    // The slot's image from its top-left corner, cut to the graphic's size.
    void Draw(IDrawSurface& surface) const override;
    bool HitTest(const C2DPoint& point) const override;
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override;

    // Requests one full redraw, only on a change.
    void SetImageIndex(int32_t index);
    int32_t GetImageIndex() const { return m_ImageIndex; }
    C2DSize GetMaxImageSize() const;
    void FitSizeToImages();

private:
    CDynamicImageCatalog m_Catalog{0};
    int32_t m_ImageIndex = 0;
    double m_Opacity = 1.0;
};

// Frame k of N frames laid one above the other (vertical) or side by side in one image. The owner
// sets N and the orientation before it sizes the graphic.
class CMultiFilmStripDrawer : public C2DGraphicsBase
{
public:
    CMultiFilmStripDrawer() = default;

    CDynamicImageCatalog& GetCatalog() { return m_Catalog; }
    const CDynamicImageCatalog& GetCatalog() const { return m_Catalog; }

    // A count of 0 or less behaves as 1: a strip of one frame.
    void SetFrameCount(int32_t count) { m_FrameCount = count; }
    int32_t GetFrameCount() const { return m_FrameCount; }
    void SetVertical(bool vertical) { m_Vertical = vertical; }
    bool IsVertical() const { return m_Vertical; }

    void Draw(IDrawSurface& surface) const override;
    // False outside the graphic's area, even where the strip would hit.
    bool HitTest(const C2DPoint& point) const override;
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override;

    // A new slot that shows the very same pixels changes the index without a redraw.
    void SetImageIndex(int32_t index);
    int32_t GetImageIndex() const { return m_ImageIndex; }
    // Requests one full redraw, only on a change; the frame is not range-checked.
    void SetFrame(int32_t frame);
    int32_t GetFrame() const { return m_Frame; }
    // The size of one frame of the largest strip.
    void FitSizeToFrame();

private:
    int32_t GetUsableFrameCount() const { return m_FrameCount > 0 ? m_FrameCount : 1; }

    CDynamicImageCatalog m_Catalog{0};
    int32_t m_FrameCount = 1;
    bool m_Vertical = true;
    int32_t m_ImageIndex = 0;
    int32_t m_Frame = 0;
    double m_Opacity = 1.0;
};

} // namespace Morvane::Graphics
