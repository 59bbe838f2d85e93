/*
 * Settles the size of a group cell from its content and converts child sizes and positions between
 * the child's units, the group's and the device's. A setter stores a value that differs and
 * invalidates the layout. UpdateLayout later has the concrete group compute its content size,
 * which brings the children up to date first, and takes each dimension from the content or from
 * the explicit size. The concrete groups then use the static helpers here while they arrange.
 * Sizes, margins and converted values are held within kMaxLayoutExtent, so that the int arithmetic
 * of the groups has bounded operands.
 */
#include "Morvane/Layout/CBaseGroupLayoutCell.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Layout
{

namespace
{
Core::C2DSize HeldSize(const Core::C2DSize& size)
{
    return Core::C2DSize(CBaseGroupLayoutCell::Hold(size.GetWidth()),
                         CBaseGroupLayoutCell::Hold(size.GetHeight()));
}
} // namespace

CBaseGroupLayoutCell::CBaseGroupLayoutCell(const Core::C2DSize& explicitSize, int hMargin, int vMargin)
    : m_RelayoutCommand(this, &CBaseGroupLayoutCell::RequestRelayout), m_HMargin(Hold(hMargin)),
      m_VMargin(Hold(vMargin)), m_ExplicitSize(HeldSize(explicitSize))
{
}

void CBaseGroupLayoutCell::UpdateLayout()
{
    if (!IsSizeDirty())
    {
        return;
    }
    // With true the children update their own layout before they are measured, so sizes settle
    // from the innermost cells outwards.
    ComputeContentSize(true);
    Core::C2DSize candidate = m_ContentSize;
    if (!m_AutoWidth)
    {
        candidate.SetWidth(m_ExplicitSize.GetWidth());
    }
    if (!m_AutoHeight)
    {
        candidate.SetHeight(m_ExplicitSize.GetHeight());
    }
    // Through SetSize, so that fixed dimensions and limits apply.
    SetSize(candidate);
    // Cleared last: a clean flag makes the next call return at once, so the size must be in place
    // by then.
    SetSizeClean();
}

void CBaseGroupLayoutCell::SetInternalAlignment(Core::Align::EHAlign hAlign, Core::Align::EVAlign vAlign)
{
    if (hAlign != m_InternalHAlign || vAlign != m_InternalVAlign)
    {
        m_InternalHAlign = hAlign;
        m_InternalVAlign = vAlign;
        Invalidate();
    }
}

void CBaseGroupLayoutCell::SetInternalHAlign(Core::Align::EHAlign align)
{
    Update(m_InternalHAlign, align);
}

void CBaseGroupLayoutCell::SetInternalVAlign(Core::Align::EVAlign align)
{
    Update(m_InternalVAlign, align);
}

void CBaseGroupLayoutCell::SetAutoWidth(bool autoWidth)
{
    Update(m_AutoWidth, autoWidth);
}

void CBaseGroupLayoutCell::SetAutoSize(bool autoWidth, bool autoHeight)
{
    // Both switches are compared and stored together so that changing the two invalidates the
    // layout once, not twice.
    if (autoWidth != m_AutoWidth || autoHeight != m_AutoHeight)
    {
        m_AutoWidth = autoWidth;
        m_AutoHeight = autoHeight;
        Invalidate();
    }
}

void CBaseGroupLayoutCell::SetAutoHeight(bool autoHeight)
{
    Update(m_AutoHeight, autoHeight);
}

void CBaseGroupLayoutCell::SetExplicitSize(const Core::C2DSize& size)
{
    Update(m_ExplicitSize, HeldSize(size));
}

void CBaseGroupLayoutCell::SetHMargin(int margin)
{
    Update(m_HMargin, Hold(margin));
}

void CBaseGroupLayoutCell::SetVMargin(int margin)
{
    Update(m_VMargin, Hold(margin));
}

int CBaseGroupLayoutCell::Round(double value)
{
    // The cast in Truncate drops the fraction, so the half is added away from zero first: 2.5
    // becomes 3.0 and gives 3, -1.5 becomes -2.0 and gives -2.
    return Truncate(value >= 0.0 ? value + 0.5 : value - 0.5);
}

int CBaseGroupLayoutCell::Truncate(double value)
{
    // Not a number (a flex or a scaling that is not one) is nothing; what lies beyond the layout's
    // range is held at its edge rather than converted out of int.
    if (std::isnan(value))
    {
        return 0;
    }
    // The clamp must come before the cast, because converting a double that int cannot represent
    // is undefined behaviour.
    return static_cast<int>(std::clamp(value, -double(kMaxLayoutExtent), double(kMaxLayoutExtent)));
}

int CBaseGroupLayoutCell::Hold(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, -kMaxLayoutExtent, kMaxLayoutExtent));
}

Core::C2DSize CBaseGroupLayoutCell::GetScaledSize(const ILayoutCell* cell)
{
    if (cell == nullptr)
    {
        return Core::C2DSize(0, 0);
    }
    const Core::C2DSize size = cell->GetSize();
    const double scaling = cell->GetScaling();
    return Core::C2DSize(Round(size.GetWidth() * scaling), Round(size.GetHeight() * scaling));
}

void CBaseGroupLayoutCell::ParkAtOrigin(ILayoutCell& cell)
{
    cell.Arrange(Core::C2DDoublePoint(0.0, 0.0), Core::C2DPoint(0, 0));
}

ILayoutCell* CBaseGroupLayoutCell::ChildToArrange(CLayoutElement& element)
{
    ILayoutCell* cell = element.GetCell();
    if (cell != nullptr && !cell->GetDisplay())
    {
        ParkAtOrigin(*cell);
        return nullptr;
    }
    return cell;
}

// A negative option leaves that dimension alone, while 0 is a real fraction and gives 0.
// Truncating keeps fractions that add up to one from exceeding the space: two halves of 101 get 50
// each, where rounding would give 51 each.
bool CBaseGroupLayoutCell::ApplyRelativeSize(CLayoutElement& element, int width, int height)
{
    const CLayoutOptions& options = element.GetOptions();
    const Core::C2DSize current = GetScaledSize(element.GetCell());
    Core::C2DSize wanted = current;
    if (options.GetWidth() >= 0.0f)
    {
        wanted.SetWidth(Truncate(width * static_cast<double>(options.GetWidth())));
    }
    if (options.GetHeight() >= 0.0f)
    {
        wanted.SetHeight(Truncate(height * static_cast<double>(options.GetHeight())));
    }
    if (wanted == current)
    {
        return false;
    }
    SetScaledSize(element.GetCell(), wanted);
    return true;
}

// The inverse of GetScaledSize, up to rounding: 23 asked for at scaling 1.5 stores 15, which
// scales back to 22.5 and reads as 23.
void CBaseGroupLayoutCell::SetScaledSize(ILayoutCell* cell, const Core::C2DSize& size)
{
    if (cell == nullptr)
    {
        return;
    }
    const double scaling = cell->GetScaling();
    if (scaling <= 0.0)
    {
        cell->SetSize(Core::C2DSize(0, 0));
        return;
    }
    cell->SetSize(Core::C2DSize(Round(size.GetWidth() / scaling), Round(size.GetHeight() / scaling)));
}

Core::C2DDoublePoint CBaseGroupLayoutCell::ChildOrigin(const Core::C2DDoublePoint& origin,
                                                       const Core::C2DPoint& position,
                                                       double effectiveScaling) const
{
    // The offset is in this group's own units, so it takes only the ancestors' part of the scaling.
    const double ownScaling = GetScaling();
    // The effective scaling includes this group's own, so dividing that out leaves the ancestors'
    // part, with 1 in place of a division by zero. With own scaling 2 and effective scaling 3, an
    // offset of 4 moves the child by 6, while a margin of 5 plus a position of 10 moves it by 45.
    const double ancestors = ownScaling == 0.0 ? 1.0 : effectiveScaling / ownScaling;
    const Core::C2DVector offset = GetOffset();
    return Core::C2DDoublePoint(
        origin.GetX() + (m_HMargin + position.GetX()) * effectiveScaling + offset.GetDx() * ancestors,
        origin.GetY() + (m_VMargin + position.GetY()) * effectiveScaling + offset.GetDy() * ancestors);
}

Core::C2DSize CBaseGroupLayoutCell::GetChildSize(const CLayoutElement& element, bool recompute)
{
    ILayoutCell* cell = element.GetCell();
    if (cell == nullptr)
    {
        return Core::C2DSize(0, 0);
    }
    if (recompute)
    {
        cell->UpdateLayout();
    }
    Core::C2DSize size = cell->GetSize();
    // Without recompute the imposed size counts as it stands, which is what an arrangement needs
    // after ApplyRelativeSize has run.
    if (recompute && element.GetOptions().GetWidth() >= 0.0f)
    {
        size.SetWidth(std::max(0, cell->GetMinSize().GetWidth()));
    }
    if (recompute && element.GetOptions().GetHeight() >= 0.0f)
    {
        size.SetHeight(std::max(0, cell->GetMinSize().GetHeight()));
    }
    const double scaling = cell->GetScaling();
    return Core::C2DSize(Round(size.GetWidth() * scaling), Round(size.GetHeight() * scaling));
}

void CBaseGroupLayoutCell::ReleaseChild(CLayoutElement& element, bool deleteWhenOwned)
{
    ILayoutCell* cell = element.GetCell();
    if (cell == nullptr)
    {
        return;
    }
    // An owned child that is not to be deleted takes the other branch, and is from then on the
    // caller's to delete.
    if (element.IsOwned() && deleteWhenOwned)
    {
        delete cell;
    }
    else
    {
        cell->SetParent(nullptr, nullptr);
    }
}

} // namespace Morvane::Layout
