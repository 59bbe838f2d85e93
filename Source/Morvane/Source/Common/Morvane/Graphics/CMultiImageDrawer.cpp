/*
 * Shows one catalog image, or one frame of a strip image, and answers hit tests for the same
 * pixels. Setters store the index or frame and request a redraw; Draw and HitTest work out the
 * position in the image afresh from that state. The size is set only when a fit method is called,
 * so the catalog, and for strips the frame count and orientation, must be in place before.
 */
#include "Morvane/Graphics/CMultiImageDrawer.h"

#include <algorithm>

namespace Morvane::Graphics
{

namespace
{

constexpr float kHitThreshold = 0.2f;

} // namespace

// The result may match no single image: slots of 10 by 40 and 30 by 20 give 30 by 40.
C2DSize GetMaxImageSize(const CImageCatalog& catalog)
{
    int width = 0;
    int height = 0;
    for (int index = 0; index < catalog.GetCount(); ++index)
    {
        const C2DSize size = catalog.GetImageSize(index);
        width = std::max(width, size.GetWidth());
        height = std::max(height, size.GetHeight());
    }
    return C2DSize(width, height);
}

void CMultiImageDrawer::Draw(IDrawSurface& surface) const
{
    m_Catalog.DrawPart(m_ImageIndex, surface, Core::C2DRectangle(C2DPoint(0, 0), GetSize()), C2DPoint(0, 0),
                       m_Opacity);
}

bool CMultiImageDrawer::HitTest(const C2DPoint& point) const
{
    return m_Catalog.HitTest(m_ImageIndex, point, kHitThreshold, C2DPoint(0, 0));
}

bool CMultiImageDrawer::SetOpacity(double opacity)
{
    m_Opacity = opacity;
    return true;
}

bool CMultiImageDrawer::IsTransparent() const
{
    return m_Catalog.HasAlpha(m_ImageIndex);
}

void CMultiImageDrawer::SetImageIndex(int32_t index)
{
    if (index == m_ImageIndex)
    {
        return;
    }
    m_ImageIndex = index;
    RequestFullRedraw();
}

C2DSize CMultiImageDrawer::GetMaxImageSize() const
{
    // The qualification is needed, as the member of the same name hides the free function.
    return Graphics::GetMaxImageSize(m_Catalog);
}

void CMultiImageDrawer::FitSizeToImages()
{
    SetSize(GetMaxImageSize());
}

void CMultiFilmStripDrawer::Draw(IDrawSurface& surface) const
{
    const C2DSize size = GetSize();
    const C2DSize imageSize = m_Catalog.GetImageSize(m_ImageIndex);
    // At least 1, so the divisions below never meet a zero.
    const double count = GetUsableFrameCount();
    // In doubles, product first: a strip whose length N does not divide starts its frames at
    // fractional offsets, which the hit test rounds differently on purpose.
    double x = 0.0;
    double y = 0.0;
    if (m_Vertical)
    {
        // Frame 2 of 3 in a strip 100 high starts at 200 / 3 = 66.67 here, and at 66 in the hit
        // test.
        y = static_cast<double>(m_Frame) * imageSize.GetHeight() / count;
    }
    else
    {
        x = static_cast<double>(m_Frame) * imageSize.GetWidth() / count;
    }
    // The region has the graphic's size, not that of a frame, so a graphic larger than one frame
    // reaches into the next.
    m_Catalog.DrawRegion(m_ImageIndex, surface,
                         Core::C2DDoubleRectangle(x, y, size.GetWidth(), size.GetHeight()),
                         Core::C2DDoublePoint(0.0, 0.0), m_Opacity);
}

bool CMultiFilmStripDrawer::HitTest(const C2DPoint& point) const
{
    const C2DSize size = GetSize();
    // Checked before the shift into the strip, where a point beyond the area would land on a
    // neighbouring frame.
    if (point.GetX() < 0 || point.GetX() >= size.GetWidth() || point.GetY() < 0 ||
        point.GetY() >= size.GetHeight())
    {
        return false;
    }
    const C2DSize imageSize = m_Catalog.GetImageSize(m_ImageIndex);
    // The product below is formed in 64 bits, so that a long strip and a high frame number do not
    // overflow an int.
    const int count = GetUsableFrameCount();
    // Integer offsets, truncated after the product.
    const auto offset = [&](int length)
    { return static_cast<int>(static_cast<int64_t>(length) * m_Frame / count); };
    const C2DPoint inStrip = m_Vertical ? C2DPoint(point.GetX(), point.GetY() + offset(imageSize.GetHeight()))
                                        : C2DPoint(point.GetX() + offset(imageSize.GetWidth()), point.GetY());
    return m_Catalog.HitTest(m_ImageIndex, inStrip, kHitThreshold, C2DPoint(0, 0));
}

bool CMultiFilmStripDrawer::SetOpacity(double opacity)
{
    m_Opacity = opacity;
    return true;
}

bool CMultiFilmStripDrawer::IsTransparent() const
{
    return m_Catalog.HasAlpha(m_ImageIndex);
}

void CMultiFilmStripDrawer::SetImageIndex(int32_t index)
{
    if (index == m_ImageIndex)
    {
        return;
    }
    // Compared before the index is overwritten; the new index is stored even for equal images.
    const bool same = m_Catalog.IsSameImage(index, m_ImageIndex);
    m_ImageIndex = index;
    if (!same)
    {
        RequestFullRedraw();
    }
}

void CMultiFilmStripDrawer::SetFrame(int32_t frame)
{
    if (frame == m_Frame)
    {
        return;
    }
    m_Frame = frame;
    RequestFullRedraw();
}

void CMultiFilmStripDrawer::FitSizeToFrame()
{
    const C2DSize largest = GetMaxImageSize(m_Catalog);
    const int count = GetUsableFrameCount();
    // Integer division drops the remainder: a strip 100 high with 3 frames gives a height of 33.
    SetSize(m_Vertical ? C2DSize(largest.GetWidth(), largest.GetHeight() / count)
                       : C2DSize(largest.GetWidth() / count, largest.GetHeight()));
}

} // namespace Morvane::Graphics
