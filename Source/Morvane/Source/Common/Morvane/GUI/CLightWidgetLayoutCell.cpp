#include "Morvane/GUI/CLightWidgetLayoutCell.h"

#include "Morvane/GUI/ILightWidget.h"
#include "Morvane/Graphics/Drawable/I2DGraphics.h"

#include <algorithm>

namespace Morvane::GUI
{

namespace
{

Core::C2DSize GraphicSize(const ILightWidget& widget)
{
    const Graphics::I2DGraphics* graphics = widget.GetGraphics();
    return graphics != nullptr ? graphics->GetSize() : Core::C2DSize();
}

} // namespace

CLightWidgetLayoutCell::CLightWidgetLayoutCell(ILightWidget* widget, int hMargin, int vMargin, int spacing,
                                               Layout::ELayoutType layoutType)
    : CGroupLayoutCell(GraphicSize(*widget), hMargin, vMargin, spacing, layoutType), m_Widget(widget),
      m_WidgetShown(widget->IsVisible())
{
    SetAutoSize(false, false);
}

CLightWidgetLayoutCell::~CLightWidgetLayoutCell()
{
    if (m_SizeCommand != nullptr)
    {
        m_Widget->GetSizeChangedEvent().DisconnectAll(m_SizeCommand.get());
    }
}

Core::C2DSize CLightWidgetLayoutCell::WidgetSizeInCell() const
{
    const double scaling = GetEffectiveScaling();
    if (scaling <= 0.0)
    {
        return Core::C2DSize(0, 0);
    }
    const Core::C2DSize size = GraphicSize(*m_Widget);
    return Core::C2DSize(Round(size.GetWidth() / scaling), Round(size.GetHeight() / scaling));
}

void CLightWidgetLayoutCell::UpdateLayout()
{
    if (!m_ExplicitSizeFixed)
    {
        // Inside an update: storing must not start another one.
        StoreExplicitSize(WidgetSizeInCell());
    }
    CGroupLayoutCell::UpdateLayout();
}

void CLightWidgetLayoutCell::Arrange(const Core::C2DDoublePoint& origin, const Core::C2DPoint& position)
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
    m_Widget->SetPosition(Core::C2DPoint(Round(offset.GetDx() * factor + origin.GetX()),
                                         Round(offset.GetDy() * factor + origin.GetY())));

    const Core::C2DSize cellSize = GetSize();
    if (Graphics::I2DGraphics* graphics = m_Widget->GetGraphics(); graphics != nullptr)
    {
        m_Arranging = true;
        graphics->SetSize(Core::C2DSize(Round(std::max(cellSize.GetWidth(), 0) * scaling),
                                        Round(std::max(cellSize.GetHeight(), 0) * scaling)));
        m_Arranging = false;
    }

    // The children live in the widget's own coordinates: the group adds the offset back, so the
    // inner origin takes it away.
    CGroupLayoutCell::Arrange(Core::C2DDoublePoint(-offset.GetDx() * factor, -offset.GetDy() * factor),
                              GetPosition());
    StoreOrigin(origin);
}

void CLightWidgetLayoutCell::SetAutoLayout(bool enable, bool applyPending)
{
    if (enable)
    {
        if (m_SizeCommand == nullptr)
        {
            m_SizeCommand = std::make_unique<Core::TCommand<CLightWidgetLayoutCell>>(
                this, &CLightWidgetLayoutCell::OnWidgetSizeChanged);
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

void CLightWidgetLayoutCell::SetExplicitSize(const Core::C2DSize& size)
{
    // Fixed before the group stores it: under auto layout the store updates the layout at once,
    // which would otherwise replace the size with the widget's.
    m_ExplicitSizeFixed = true;
    CGroupLayoutCell::SetExplicitSize(size);
}

void CLightWidgetLayoutCell::SetWidgetShown(bool shown)
{
    m_WidgetShown = shown;
    m_Widget->Show(shown && IsDisplayed());
}

void CLightWidgetLayoutCell::OnWidgetSizeChanged()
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
