/*
 * Draws a two-image level track by copying areas of one filled and one empty image, so the level
 * moves by changing source rectangles rather than by scaling. The setters store a changed setting
 * and request a redraw; Draw later derives the split from the stored value, margins and size. Both
 * catalogs are read at the same image index, so they need matching images at that index.
 */
#include "Morvane/DataModel/GUIWidgets/CMultiBitmapLinearDrawer.h"

#include "Morvane/Graphics/CMultiImageDrawer.h"

#include <algorithm>

namespace Morvane::DataModel::GUIWidgets
{

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

namespace
{

constexpr float kHitThreshold = 0.2f;

// The product in single precision and the rounding in double, as stored skins were laid out with;
// changing either moves the split by a pixel.
int ScaleLength(int length, float value)
{
    // The cast truncates, so adding 0.5 rounds halves up: length 5 at value 0.5 gives 2.5, then 3.
    return static_cast<int>(static_cast<double>(static_cast<float>(length) * value) + 0.5);
}

} // namespace

// Serves the integer and flag settings. The float value has its own test in SetValue, because NaN
// equals nothing and would be stored here, with a redraw on every call.
template <class T>
void CMultiBitmapLinearDrawer::Change(T& field, T value)
{
    if (field == value)
    {
        return;
    }
    field = value;
    RequestFullRedraw();
}

const Graphics::CImageCatalog& CMultiBitmapLinearDrawer::GetEmptyRole() const
{
    return m_Reversed ? m_FilledCatalog : m_EmptyCatalog;
}

const Graphics::CImageCatalog& CMultiBitmapLinearDrawer::GetFilledRole() const
{
    return m_Reversed ? m_EmptyCatalog : m_FilledCatalog;
}

void CMultiBitmapLinearDrawer::DrawPart(Graphics::IDrawSurface& surface,
                                        const Graphics::CImageCatalog& catalog, const C2DRectangle& source,
                                        const C2DPoint& destination) const
{
    // Areas vanish with a zero margin, at either end of the value range, or when the margins
    // exceed the size: width 10 with margins of 6 leaves a length of -2.
    if (source.GetWidth() <= 0 || source.GetHeight() <= 0)
    {
        return;
    }
    catalog.DrawPart(m_ImageIndex, surface, source, destination, m_Opacity);
}

void CMultiBitmapLinearDrawer::Draw(Graphics::IDrawSurface& surface) const
{
    const int width = GetSize().GetWidth();
    const int height = GetSize().GetHeight();
    const int s = m_StartMargin;
    const int e = m_EndMargin;
    const Graphics::CImageCatalog& empty = GetEmptyRole();
    const Graphics::CImageCatalog& filled = GetFilledRole();
    const auto drawInPlace = [&](const Graphics::CImageCatalog& catalog, const C2DRectangle& area)
    { DrawPart(surface, catalog, area, C2DPoint(area.GetX(), area.GetY())); };
    if (m_Horizontal)
    {
        // The caps compare exactly: the start cap is empty only at 0, the end cap filled only at
        // 1, and any level between shows a filled start and an empty end.
        drawInPlace(m_Value == 0.0f ? empty : filled, C2DRectangle(0, 0, s, height));
        const int length = width - s - e;
        const int level = ScaleLength(length, m_Value);
        // An image wider than the graphic keeps its filled part aligned to its right end.
        const int imageWidth = filled.GetImageSize(m_ImageIndex).GetWidth();
        // With width 100, margins of 10 and value 0.5, length is 80 and level 40: filled covers
        // columns 10 to 49, empty 50 to 89. A 120 pixel wide image is read from column 30 instead
        // of 10.
        DrawPart(surface, filled, C2DRectangle(s + (imageWidth - width), 0, level, height), C2DPoint(s, 0));
        drawInPlace(empty, C2DRectangle(s + level, 0, length - level, height));
        drawInPlace(m_Value == 1.0f ? filled : empty, C2DRectangle(width - e, 0, e, height));
    }
    else
    {
        drawInPlace(m_Value == 1.0f ? filled : empty, C2DRectangle(0, 0, width, e));
        const int length = height - s - e;
        const int level = ScaleLength(length, m_Value);
        // Rows count from the top, so the empty part comes first. Height 100, start margin 10, end
        // margin 20 and value 0.25 give level 18: empty rows 20 to 71, filled 72 to 89.
        drawInPlace(empty, C2DRectangle(0, e, width, length - level));
        drawInPlace(filled, C2DRectangle(0, e + length - level, width, level));
        drawInPlace(m_Value == 0.0f ? empty : filled, C2DRectangle(0, height - s, width, s));
    }
}

bool CMultiBitmapLinearDrawer::HitTest(const C2DPoint& point) const
{
    const C2DSize imageSize = m_EmptyCatalog.GetImageSize(m_ImageIndex);
    bool inFilled = false;
    if (m_Horizontal)
    {
        inFilled = point.GetX() < ScaleLength(imageSize.GetWidth(), m_Value);
    }
    else
    {
        // The filled image is shown at the bottom, below the empty part.
        inFilled = point.GetY() >= imageSize.GetHeight() - ScaleLength(imageSize.GetHeight(), m_Value);
    }
    const Graphics::CImageCatalog& catalog = inFilled ? m_FilledCatalog : m_EmptyCatalog;
    return catalog.HitTest(m_ImageIndex, point, kHitThreshold, C2DPoint(0, 0));
}

bool CMultiBitmapLinearDrawer::SetOpacity(double opacity)
{
    // Takes effect in DrawPart, which passes it along with each copied area.
    m_Opacity = opacity;
    return true;
}

bool CMultiBitmapLinearDrawer::IsTransparent() const
{
    // One image with alpha is enough, since both can be visible at once.
    return m_EmptyCatalog.HasAlpha(m_ImageIndex) || m_FilledCatalog.HasAlpha(m_ImageIndex);
}

void CMultiBitmapLinearDrawer::SetHorizontal(bool horizontal)
{
    Change(m_Horizontal, horizontal);
}

void CMultiBitmapLinearDrawer::SetStartMargin(int32_t margin)
{
    Change(m_StartMargin, margin);
}

void CMultiBitmapLinearDrawer::SetEndMargin(int32_t margin)
{
    Change(m_EndMargin, margin);
}

void CMultiBitmapLinearDrawer::SetValue(float value)
{
    // A NaN never compares unequal here, so it is ignored rather than stored.
    if (!(value < m_Value || value > m_Value))
    {
        return;
    }
    m_Value = value;
    RequestFullRedraw();
}

void CMultiBitmapLinearDrawer::SetImageIndex(int32_t index)
{
    Change(m_ImageIndex, index);
}

void CMultiBitmapLinearDrawer::SetReversed(bool reversed)
{
    Change(m_Reversed, reversed);
}

C2DSize CMultiBitmapLinearDrawer::GetMaxImageSize() const
{
    const C2DSize empty = Graphics::GetMaxImageSize(m_EmptyCatalog);
    const C2DSize filled = Graphics::GetMaxImageSize(m_FilledCatalog);
    // Images of 20 x 100 and 30 x 80 give 30 x 100, a size neither has.
    return C2DSize(std::max(empty.GetWidth(), filled.GetWidth()),
                   std::max(empty.GetHeight(), filled.GetHeight()));
}

void CMultiBitmapLinearDrawer::FitSizeToImages()
{
    SetSize(GetMaxImageSize());
}

} // namespace Morvane::DataModel::GUIWidgets
