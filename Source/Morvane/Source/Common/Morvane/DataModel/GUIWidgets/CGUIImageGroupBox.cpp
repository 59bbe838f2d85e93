/*
 * Lays out, draws and hit-tests a picture made of nine images. SetSize is where positions and
 * sizes are computed, from the images' own sizes; Draw, HitTest and GetPartRectangle only read
 * that layout, so an image of another size takes its place at the next SetSize. The draw mode goes
 * to the five parts that follow the size, the opacity to all nine. The widget at the end owns the
 * graphic and keeps it connected for its lifetime.
 */
#include "Morvane/DataModel/GUIWidgets/CGUIImageGroupBox.h"

#include "Morvane/Graphics/DrawStateGuard.h"
#include "Morvane/Graphics/DrawingHelpers.h"

#include <algorithm>

namespace Morvane::DataModel::GUIWidgets
{

using Core::C2DPoint;
using Core::C2DSize;

namespace
{

// The parts that follow the size, in the order the draw mode reaches them.
constexpr int kStretchedParts[] = {CImageGroupBoxGraphics::kTop, CImageGroupBoxGraphics::kBottom,
                                   CImageGroupBoxGraphics::kLeft, CImageGroupBoxGraphics::kRight,
                                   CImageGroupBoxGraphics::kCentre};

// Neighbours in a row, then in a column.
constexpr int kNeighbours[][2] = {{0, 1}, {1, 2}, {3, 4}, {4, 5}, {6, 7}, {7, 8},
                                  {0, 3}, {3, 6}, {1, 4}, {4, 7}, {2, 5}, {5, 8}};

} // namespace

CImageGroupBoxGraphics::CImageGroupBoxGraphics()
{
    // Brings the parts in line with the default in m_DrawMode; SetDrawMode would ask for a redraw
    // only on a change. The corners never get the mode, as they keep their image's size.
    for (int part : kStretchedParts)
    {
        m_Parts[part].SetDrawMode(m_DrawMode);
    }
}

void CImageGroupBoxGraphics::SetPartImage(int part, const Graphics::ISharedBitmap& image,
                                          const Graphics::ISharedBitmap* hitTestImage)
{
    if (part < 0 || part >= kPartCount)
    {
        return;
    }
    m_Parts[part].SetImage(image, hitTestImage);
    RequestFullRedraw();
}

void CImageGroupBoxGraphics::SetPartImageWithAlpha(int part, const Graphics::ISharedBitmap& image,
                                                   const Graphics::ISharedBitmap* hitTestImage, uint8_t alpha)
{
    if (part < 0 || part >= kPartCount)
    {
        return;
    }
    m_Parts[part].SetImageWithAlpha(image, hitTestImage, alpha);
    RequestFullRedraw();
}

void CImageGroupBoxGraphics::SetDrawMode(int32_t mode)
{
    const bool changed = mode != m_DrawMode;
    m_DrawMode = mode;
    for (int part : kStretchedParts)
    {
        m_Parts[part].SetDrawMode(mode);
    }
    if (changed)
    {
        RequestFullRedraw();
    }
}

void CImageGroupBoxGraphics::SetSize(const C2DSize& size)
{
    C2DGraphicsBase::SetSize(C2DSize(std::max(0, size.GetWidth()), std::max(0, size.GetHeight())));
    const int width = size.GetWidth();
    const int height = size.GetHeight();
    std::array<C2DSize, kPartCount> natural;
    for (int part = 0; part < kPartCount; ++part)
    {
        natural[part] = m_Parts[part].GetImageSize();
        m_Parts[part].SetSize(natural[part]);
    }
    const auto w = [&](int part) { return natural[part].GetWidth(); };
    const auto h = [&](int part) { return natural[part].GetHeight(); };
    // Right and bottom parts are placed back from the far edge by their own image size. With a
    // width of 100 and a top-right image 10 wide, that corner starts at x = 90.
    m_Positions = {C2DPoint(0, 0),
                   C2DPoint(w(kTopLeft), 0),
                   C2DPoint(width - w(kTopRight), 0),
                   C2DPoint(0, h(kTopLeft)),
                   C2DPoint(w(kLeft), h(kTop)),
                   C2DPoint(width - w(kRight), h(kTopRight)),
                   C2DPoint(0, height - h(kBottomLeft)),
                   C2DPoint(w(kBottomLeft), height - h(kBottom)),
                   C2DPoint(width - w(kBottomRight), height - h(kBottomRight))};
    m_Sizes = natural;
    // An edge fills what its two corners leave, and keeps its image's thickness. With a width of
    // 100 and corners 10 wide, the top edge starts at x = 10 and is 80 wide; with a width of 15
    // the difference is -5 and the edge gets 0.
    m_Sizes[kTop] = C2DSize(std::max(0, width - w(kTopLeft) - w(kTopRight)), h(kTop));
    m_Sizes[kBottom] = C2DSize(std::max(0, width - w(kBottomLeft) - w(kBottomRight)), h(kBottom));
    m_Sizes[kLeft] = C2DSize(w(kLeft), std::max(0, height - h(kTopLeft) - h(kBottomLeft)));
    m_Sizes[kRight] = C2DSize(w(kRight), std::max(0, height - h(kTopRight) - h(kBottomRight)));
    // The centre is measured against the four edges, not the corners: with side edges 6 wide in a
    // width of 100 it starts at x = 6 and is 88 wide, even if the corners are 10 wide.
    m_Sizes[kCentre] = C2DSize(std::max(0, width - w(kLeft) - w(kRight)), std::max(0, height - h(kTop) - h(kBottom)));
    for (int part = 0; part < kPartCount; ++part)
    {
        m_Parts[part].SetSize(m_Sizes[part]);
    }
}

void CImageGroupBoxGraphics::Draw(Graphics::IDrawSurface& surface) const
{
    for (int part = 0; part < kPartCount; ++part)
    {
        // One guard per part: the clip and the translation must be undone before the next part, or
        // they would add up.
        const Graphics::CDrawStateGuard savedState(surface);
        // The rectangle is in the graphic's own coordinates, so the clip has to come before the
        // translation to the part.
        Graphics::ClipToRectangle(surface, GetPartRectangle(part));
        if (!Graphics::IsClipEmpty(surface))
        {
            surface.GetTransform().Translate(m_Positions[part].GetX(), m_Positions[part].GetY());
            m_Parts[part].Draw(surface);
        }
    }
}

bool CImageGroupBoxGraphics::HitTest(const C2DPoint& point) const
{
    for (int part = 0; part < kPartCount; ++part)
    {
        // Each part tests in coordinates that start at its own top-left corner, the same shift
        // that Draw applies.
        const C2DPoint local(point.GetX() - m_Positions[part].GetX(), point.GetY() - m_Positions[part].GetY());
        if (m_Parts[part].HitTest(local))
        {
            return true;
        }
    }
    return false;
}

bool CImageGroupBoxGraphics::SetOpacity(double opacity)
{
    bool all = true;
    for (Graphics::CImageGraphics& part : m_Parts)
    {
        // The call stands left of the && so that a part that refuses does not keep the later ones
        // from getting the opacity.
        all = part.SetOpacity(opacity) && all;
    }
    return all;
}

bool CImageGroupBoxGraphics::IsEmpty(int part) const
{
    const C2DSize size = m_Parts[part].GetImageSize();
    return size.GetWidth() <= 0 || size.GetHeight() <= 0;
}

bool CImageGroupBoxGraphics::IsTransparent() const
{
    // An empty part is drawn through an alpha element of its own; only the parts that show an image
    // count here, the empty ones by where they lie.
    for (int part = 0; part < kPartCount; ++part)
    {
        if (!IsEmpty(part) && m_Parts[part].IsTransparent())
        {
            return true;
        }
    }
    int empty = 0;
    for (int part = 0; part < kPartCount; ++part)
    {
        empty += IsEmpty(part) ? 1 : 0;
    }
    if (empty == kPartCount)
    {
        return true;
    }
    // With just the centre filled there are no edge images to take room from it, so it covers the
    // whole size and, having passed the first loop, is opaque.
    if (empty == kPartCount - 1 && !IsEmpty(kCentre))
    {
        return false;
    }
    // The pairs link all nine parts, so any remaining mix of empty and filled parts has at least
    // one pair that differs. With only the middle row filled, for example, the pair 0 and 3
    // differs. Getting past this loop therefore means nine filled, opaque parts.
    for (const auto& pair : kNeighbours)
    {
        if (IsEmpty(pair[0]) != IsEmpty(pair[1]))
        {
            return true;
        }
    }
    return false;
}

CGUIImageGroupBox::CGUIImageGroupBox()
{
    ConnectGraphics();
    SetMouseEnabled(false);
}

CGUIImageGroupBox::~CGUIImageGroupBox()
{
    DisconnectGraphics();
}

} // namespace Morvane::DataModel::GUIWidgets
