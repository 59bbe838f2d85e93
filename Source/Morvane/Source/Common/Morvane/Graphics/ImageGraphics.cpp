/*
 * Shows element 0 of a one-image catalog at its natural size, tiled or stretched. The setters
 * replace that element and mark the stretch cache dirty in any mode. Draw and HitTest are const,
 * yet in stretch mode they bring the mutable cache up to date first; the other modes go straight
 * to the catalog and leave the cache alone.
 */
#include "Morvane/Graphics/ImageGraphics.h"

#include "Morvane/Graphics/DrawingHelpers.h"

#include <memory>

namespace Morvane::Graphics
{
namespace
{
constexpr float kHitThreshold = 0.2f;

int Min(int first, int second)
{
    return first < second ? first : second;
}
} // namespace

CImageGraphics::CImageGraphics()
{
    const CSharedBitmap empty;
    m_Catalog.SetImageWithAlpha(0, empty, nullptr, 255);
}

void CImageGraphics::SetImage(const ISharedBitmap& image, const ISharedBitmap* hitTestImage)
{
    m_Catalog.SetImage(0, image, hitTestImage);
    // The new image may have the same size as the old one, which the size check in
    // UpdateStretchCache would not notice.
    m_CacheDirty = true;
}

void CImageGraphics::SetImageWithAlpha(const ISharedBitmap& image, const ISharedBitmap* hitTestImage, uint8_t alpha)
{
    m_Catalog.SetImageWithAlpha(0, image, hitTestImage, alpha);
    m_CacheDirty = true;
}

void CImageGraphics::SetDrawMode(int32_t mode)
{
    // The cache needs no mark here: image changes set the flag in any mode, and a resize is found
    // at the next stretched draw.
    if (mode != m_DrawMode)
    {
        m_DrawMode = mode;
        RequestFullRedraw();
    }
}

C2DSize CImageGraphics::GetImageSize() const
{
    return m_Catalog.GetImageSize(0);
}

void CImageGraphics::FitSizeToImage()
{
    SetSize(GetImageSize());
}

bool CImageGraphics::SetOpacity(double opacity)
{
    m_Opacity = opacity;
    return true;
}

bool CImageGraphics::IsTransparent() const
{
    return m_Catalog.HasAlpha(0);
}

void CImageGraphics::UpdateStretchCache() const
{
    const C2DSize size = GetSize();
    if (m_StretchCache.GetSize() != size)
    {
        m_StretchCache.SetSize(size);
        m_CacheDirty = true;
    }
    if (!m_CacheDirty)
    {
        return;
    }
    // Cleared before every redraw, not only by a resize: an image with transparent pixels must not
    // show the previous image through them.
    m_StretchCache.Clear();
    const ISharedBitmap* image = m_Catalog.GetImage(0);
    std::unique_ptr<IDrawSurface> surface(m_StretchCache.CreateDrawSurface(nullptr));
    if (image != nullptr && surface != nullptr)
    {
        // Opacity stays out of the cache and is applied when Draw blends it, so changing it costs
        // no new stretch.
        DrawStretchedBitmap(*surface, *image, Core::C2DRectangle(C2DPoint(0, 0), image->GetSize()),
                            Core::C2DRectangle(C2DPoint(0, 0), size), kFilterBilinear, 1.0);
    }
    m_CacheDirty = false;
}

void CImageGraphics::Draw(IDrawSurface& surface) const
{
    const C2DSize size = GetSize();
    switch (m_DrawMode)
    {
    case kDrawStretch:
        UpdateStretchCache();
        // Either an alpha element or an opacity below 1 is enough to need blending.
        if (!m_Catalog.HasAlpha(0) && m_Opacity >= 1.0)
        {
            DrawBitmap(surface, m_StretchCache, C2DPoint(0, 0), C2DPoint(0, 0), size);
        }
        else
        {
            DrawBitmapWithAlpha(surface, m_StretchCache, C2DPoint(0, 0), C2DPoint(0, 0), size,
                                GetOpacityAlphaByte(m_Opacity));
        }
        break;
    case kDrawRepeat:
    {
        const C2DSize image = GetImageSize();
        // The loops below step by these extents, so with a zero they would never end.
        if (image.GetWidth() <= 0 || image.GetHeight() <= 0)
        {
            break;
        }
        // The last tile of a row or a column is cut to what is left of the area.
        for (int y = 0; y < size.GetHeight(); y += image.GetHeight())
        {
            const int height = Min(image.GetHeight(), size.GetHeight() - y);
            for (int x = 0; x < size.GetWidth(); x += image.GetWidth())
            {
                // With an image 30 wide and an area 70 wide, tiles start at 0, 30 and 60, and the
                // last is Min(30, 10) = 10 wide.
                const int width = Min(image.GetWidth(), size.GetWidth() - x);
                m_Catalog.DrawPart(0, surface, Core::C2DRectangle(0, 0, width, height), C2DPoint(x, y), m_Opacity);
            }
        }
        break;
    }
    default:
        m_Catalog.DrawPart(0, surface, Core::C2DRectangle(C2DPoint(0, 0), size), C2DPoint(0, 0), m_Opacity);
        break;
    }
}

bool CImageGraphics::HitTest(const C2DPoint& point) const
{
    switch (m_DrawMode)
    {
    case kDrawStretch:
        UpdateStretchCache();
        return true;
    case kDrawRepeat:
    {
        // The point is folded back into the first tile: with a 30 by 20 image, (65, 25) tests (5,
        // 5). The extents are checked first because a remainder by zero is undefined.
        const C2DSize image = GetImageSize();
        if (image.GetWidth() <= 0 || image.GetHeight() <= 0)
        {
            return false;
        }
        // Remainders of negative points are negative and miss, as the tiles start at the origin.
        return m_Catalog.HitTest(0, C2DPoint(point.GetX() % image.GetWidth(), point.GetY() % image.GetHeight()),
                                 kHitThreshold, C2DPoint(0, 0));
    }
    default:
        return m_Catalog.HitTest(0, point, kHitThreshold, C2DPoint(0, 0));
    }
}

} // namespace Morvane::Graphics
