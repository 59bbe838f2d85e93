#include "Morvane/Layout/CLayoutCell.h"

#include "Morvane/Layout/IGroupLayoutCell.h"

#include <algorithm>

namespace Morvane::Layout
{

namespace
{

int Limit(int value, int maximum, int minimum)
{
    // The minimum is applied last, so it wins over a smaller maximum.
    if (maximum >= 0 && value > maximum)
    {
        value = maximum;
    }
    if (minimum >= 0 && value < minimum)
    {
        value = minimum;
    }
    return value;
}

// Sizes, limits and offsets come from skins and their scripts: each is held within the layout's range,
// so that the sums a group makes of them stay inside int.
int Bounded(int value)
{
    return std::clamp(value, -kMaxLayoutExtent, kMaxLayoutExtent);
}

Core::C2DSize Bounded(const Core::C2DSize& size)
{
    return Core::C2DSize(Bounded(size.GetWidth()), Bounded(size.GetHeight()));
}

} // namespace

CLayoutCell::CLayoutCell()
{
    // A new cell has never computed its size.
    m_SizeDirty.SetDirty();
}

void CLayoutCell::SetSize(const Core::C2DSize& size)
{
    Core::C2DSize newSize = m_Size;
    if (!m_FixedWidth)
    {
        newSize.SetWidth(size.GetWidth());
    }
    if (!m_FixedHeight)
    {
        newSize.SetHeight(size.GetHeight());
    }
    newSize.SetWidth(Bounded(Limit(newSize.GetWidth(), m_MaxSize.GetWidth(), m_MinSize.GetWidth())));
    newSize.SetHeight(Bounded(Limit(newSize.GetHeight(), m_MaxSize.GetHeight(), m_MinSize.GetHeight())));
    if (newSize != m_Size)
    {
        m_Size = newSize;
        m_SizeDirty.SetDirty();
        m_SizeChangedEvent.Notify();
    }
}

void CLayoutCell::Layout(const Core::C2DDoublePoint& origin)
{
    UpdateLayout();
    Arrange(origin, Core::C2DPoint(0, 0));
}

void CLayoutCell::Relayout()
{
    Layout(m_Origin);
}

void CLayoutCell::SetParent(IGroupLayoutCell* parent, ILayoutOptions* options)
{
    m_Parent = parent;
    m_Options = options;
}

void CLayoutCell::DetachFromParent()
{
    if (m_Parent == nullptr)
    {
        return;
    }
    IGroupLayoutCell* parent = m_Parent;
    m_Options = nullptr;
    parent->RemoveCell(this, false);
    m_Parent = nullptr;
}

void CLayoutCell::SetDisplay(bool display)
{
    if (display != m_Display)
    {
        m_Display = display;
        m_DisplayChanged = true;
        Invalidate();
    }
}

bool CLayoutCell::IsDisplayed() const
{
    return m_Display && (m_Parent == nullptr || m_Parent->IsDisplayed());
}

void CLayoutCell::SetScaling(double scaling)
{
    if (scaling != m_Scaling)
    {
        m_Scaling = scaling;
        m_ScalingChanged = true;
        Invalidate();
    }
}

double CLayoutCell::GetEffectiveScaling() const
{
    return m_Parent == nullptr ? m_Scaling : m_Scaling * m_Parent->GetEffectiveScaling();
}

void CLayoutCell::SetAutoLayout(bool enable, bool applyPending)
{
    m_AutoLayout = enable;
    if (!enable || !applyPending)
    {
        return;
    }
    if (m_SizeDirty.IsDirty())
    {
        Invalidate();
    }
    else if (m_PositionDirty.IsDirty())
    {
        Rearrange();
    }
}

void CLayoutCell::Invalidate()
{
    m_SizeDirty.SetDirty();
    if (!m_AutoLayout)
    {
        return;
    }
    const bool notificationsWereOn = SetNotificationsEnabled(false);
    const Core::C2DSize oldSize = m_Size;
    UpdateLayout();
    if (m_Parent != nullptr && m_Options != nullptr && m_Options->GetFlex() == 0.0f)
    {
        // A relative dimension is the parent's to decide: the content only gets the others.
        Core::C2DSize size = m_Size;
        const bool relativeWidth = m_Options->GetWidth() >= 0.0f;
        const bool relativeHeight = m_Options->GetHeight() >= 0.0f;
        if (relativeWidth)
        {
            size.SetWidth(oldSize.GetWidth());
        }
        if (relativeHeight)
        {
            size.SetHeight(oldSize.GetHeight());
        }
        SetSize(size);
        if (relativeWidth && relativeHeight)
        {
            m_ScalingChanged = false;
        }
    }
    const bool parentMustFollow =
        m_Parent != nullptr && ((m_Display && (m_Size != oldSize || m_ScalingChanged)) || m_DisplayChanged);
    if (parentMustFollow)
    {
        m_Parent->Invalidate();
    }
    else
    {
        Arrange(m_Origin, m_Position);
    }
    m_DisplayChanged = false;
    m_ScalingChanged = false;
    if (notificationsWereOn)
    {
        SetNotificationsEnabled(true);
    }
}

bool CLayoutCell::SetNotificationsEnabled(bool enabled)
{
    if (enabled == m_NotificationsEnabled)
    {
        return enabled;
    }
    m_NotificationsEnabled = enabled;
    m_SizeChangedEvent.SetEnabled(enabled);
    m_PositionChangedEvent.SetEnabled(enabled);
    if (!enabled)
    {
        m_SavedPosition = m_Position;
        m_SavedSize = m_Size;
        return true;
    }
    // What changed while silent is reported once, and a change undone meanwhile not at all.
    if (m_Size != m_SavedSize)
    {
        m_SizeChangedEvent.Notify();
    }
    if (m_Position != m_SavedPosition)
    {
        m_PositionChangedEvent.Notify();
    }
    return false;
}

void CLayoutCell::SetFixedSize(const Core::C2DSize& size)
{
    m_FixedWidth = true;
    m_FixedHeight = true;
    if (size != m_Size)
    {
        m_Size = size;
        NotifyChanged();
    }
}

void CLayoutCell::SetFixedHeight(int height)
{
    height = Bounded(height);
    m_FixedHeight = true;
    if (height != m_Size.GetHeight())
    {
        m_Size.SetHeight(height);
        NotifyChanged();
    }
}

void CLayoutCell::SetFixedWidth(int width)
{
    width = Bounded(width);
    m_FixedWidth = true;
    if (width != m_Size.GetWidth())
    {
        m_Size.SetWidth(width);
        NotifyChanged();
    }
}

void CLayoutCell::SetMaxSize(const Core::C2DSize& requested)
{
    const Core::C2DSize size = Bounded(requested);
    if (size != m_MaxSize)
    {
        m_MaxSize = size;
        Invalidate();
    }
}

void CLayoutCell::SetMinSize(const Core::C2DSize& requested)
{
    const Core::C2DSize size = Bounded(requested);
    if (size != m_MinSize)
    {
        m_MinSize = size;
        Invalidate();
    }
}

void CLayoutCell::SetOffset(const Core::C2DVector& requested)
{
    const Core::C2DVector offset(Bounded(requested.GetDx()), Bounded(requested.GetDy()));
    if (offset != m_Offset)
    {
        m_Offset = offset;
        Rearrange();
    }
}

void CLayoutCell::NotifyChanged()
{
    m_SizeDirty.SetDirty();
    m_SizeChangedEvent.Notify();
    if (!m_AutoLayout)
    {
        return;
    }
    if (m_Parent != nullptr)
    {
        m_Parent->Invalidate();
    }
    else
    {
        Arrange(m_Origin, m_Position);
    }
}

void CLayoutCell::Rearrange()
{
    m_PositionDirty.SetDirty();
    if (!m_AutoLayout)
    {
        return;
    }
    Arrange(m_Origin, m_Position);
}

void CLayoutCell::StorePosition(const Core::C2DPoint& position)
{
    m_PositionDirty.SetClean();
    if (position != m_Position)
    {
        m_Position = position;
        m_PositionChangedEvent.Notify();
    }
}

} // namespace Morvane::Layout
