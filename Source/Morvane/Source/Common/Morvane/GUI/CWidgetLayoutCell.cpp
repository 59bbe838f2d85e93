#include "Morvane/GUI/CWidgetLayoutCell.h"

#include "Morvane/GUI/ILightWidget.h"
#include "Morvane/GUI/IWidget.h"

#include <algorithm>

namespace Morvane::GUI
{

namespace
{

Core::C2DSize Divide(const Core::C2DSize& size, double scaling)
{
    if (scaling <= 0.0)
    {
        return Core::C2DSize(0, 0);
    }
    return Core::C2DSize(Layout::CBaseGroupLayoutCell::Round(size.GetWidth() / scaling),
                         Layout::CBaseGroupLayoutCell::Round(size.GetHeight() / scaling));
}

} // namespace

CWidgetLayoutCell::CWidgetLayoutCell(IWidget* widget, int hMargin, int vMargin, int spacing,
                                     Layout::ELayoutType layoutType)
    : CGroupLayoutCell(widget->GetSize(), hMargin, vMargin, spacing, layoutType), m_Widget(widget),
      m_WidgetShown(widget->IsVisible())
{
    SetAutoSize(false, false);
}

CWidgetLayoutCell::~CWidgetLayoutCell()
{
    if (m_SizeCommand != nullptr)
    {
        m_Widget->GetSizeChangedEvent().DisconnectAll(m_SizeCommand.get());
    }
}

Core::C2DSize CWidgetLayoutCell::WidgetSizeInCell() const
{
    return Divide(m_Widget->GetSize(), GetEffectiveScaling());
}

void CWidgetLayoutCell::UpdateLayout()
{
    if (!m_ExplicitSizeFixed)
    {
        // Inside an update: storing must not start another one.
        StoreExplicitSize(WidgetSizeInCell());
    }
    CGroupLayoutCell::UpdateLayout();

    // With an automatic dimension the cell leaves room for what the native view adds around the
    // widget's own size (a frame, a bezel).
    const double scaling = GetEffectiveScaling();
    const Core::C2DRectangle native = m_Widget->GetNativeRect();
    const Core::C2DSize widgetSize = m_Widget->GetSize();
    const Core::C2DSize cellSize = GetSize();
    int width = Round(cellSize.GetWidth() * scaling);
    int height = Round(cellSize.GetHeight() * scaling);
    if (IsAutoWidth())
    {
        width += widgetSize.GetWidth() - native.GetWidth() - native.GetX();
    }
    if (IsAutoHeight())
    {
        height += widgetSize.GetHeight() - native.GetHeight() - native.GetY();
    }
    SetSize(Divide(Core::C2DSize(width, height), scaling));
}

void CWidgetLayoutCell::Arrange(const Core::C2DDoublePoint& origin, const Core::C2DPoint& position)
{
    if (!IsDisplayed())
    {
        m_Widget->Show(false);
        CGroupLayoutCell::Arrange(Core::C2DDoublePoint(0.0, 0.0), Core::C2DPoint(0, 0));
        return;
    }
    m_Widget->Show(m_WidgetShown);
    StorePosition(position);

    const double scaling = GetEffectiveScaling();
    const double own = GetScaling();
    const double factor = own == 0.0 ? 1.0 : scaling / own;
    const Core::C2DVector offset = GetOffset();
    m_Widget->SetPosition(PlaceInHost(Core::C2DPoint(Round(offset.GetDx() * factor + origin.GetX()),
                                                     Round(offset.GetDy() * factor + origin.GetY()))));

    const Core::C2DSize cellSize = GetSize();
    m_Arranging = true;
    m_Widget->SetSize(Core::C2DSize(Round(std::max(cellSize.GetWidth(), 0) * scaling),
                                    Round(std::max(cellSize.GetHeight(), 0) * scaling)));
    m_Arranging = false;

    // The children live in the widget's own coordinates: the group adds the offset back, so the
    // inner origin takes it away.
    CGroupLayoutCell::Arrange(Core::C2DDoublePoint(-offset.GetDx() * factor, -offset.GetDy() * factor),
                              GetPosition());
    StoreOrigin(origin);
}

Core::C2DPoint CWidgetLayoutCell::PlaceInHost(const Core::C2DPoint& cellPosition) const
{
    // Before its view exists the widget keeps a position relative to where it will be created, and
    // the creation inside the light parent adds the light parent's place itself.
    if (m_LightParent == nullptr || m_Widget->GetNativeHandle() == nullptr)
    {
        return cellPosition;
    }
    // A widget created inside the light parent already counts its position from there, one created
    // straight in the host from the host's corner: what it adds itself is taken off again.
    const Core::C2DPoint parentAt = m_LightParent->GetAbsolutePosition();
    const Core::C2DPoint widgetAt = m_Widget->GetPosition();
    const Core::C2DPoint widgetAbsolute = m_Widget->GetAbsolutePosition();
    return Core::C2DPoint(parentAt.GetX() + cellPosition.GetX() - (widgetAbsolute.GetX() - widgetAt.GetX()),
                          parentAt.GetY() + cellPosition.GetY() - (widgetAbsolute.GetY() - widgetAt.GetY()));
}

void CWidgetLayoutCell::SetAutoLayout(bool enable, bool applyPending)
{
    if (enable)
    {
        if (m_SizeCommand == nullptr)
        {
            m_SizeCommand = std::make_unique<Core::TCommand<CWidgetLayoutCell>>(
                this, &CWidgetLayoutCell::OnWidgetSizeChanged);
            m_Widget->GetSizeChangedEvent().Connect(m_SizeCommand.get());
        }
    }
    else if (m_SizeCommand != nullptr)
    {
        m_Widget->GetSizeChangedEvent().DisconnectAll(m_SizeCommand.get());
        m_SizeCommand.reset();
    }
    CGroupLayoutCell::SetAutoLayout(enable, applyPending);
}

void CWidgetLayoutCell::SetExplicitSize(const Core::C2DSize& size)
{
    // Fixed before the group stores it: under auto layout the store updates the layout at once,
    // which would otherwise replace the size with the widget's.
    m_ExplicitSizeFixed = true;
    CGroupLayoutCell::SetExplicitSize(size);
}

void CWidgetLayoutCell::SetWidgetShown(bool shown)
{
    m_WidgetShown = shown;
    m_Widget->Show(shown && IsDisplayed());
}

void CWidgetLayoutCell::OnWidgetSizeChanged()
{
    if (m_ExplicitSizeFixed)
    {
        return;
    }
    if (m_Arranging)
    {
        // The cell resized the widget itself: the layout already knows this size.
        StoreExplicitSize(WidgetSizeInCell());
        return;
    }
    // The group's setter: it invalidates, but does not fix the size the way an outside caller does.
    CGroupLayoutCell::SetExplicitSize(WidgetSizeInCell());
}

} // namespace Morvane::GUI
