/*
 * Presents a widget as a graphic by handing calls to the widget itself or to its recursive drawer.
 * The drawer is fetched anew for each call that needs it and may be null; then nothing is drawn,
 * no point is hit and SetOpacity answers false.
 */
#include "Morvane/DataModel/GUIWidgets/CRecursiveWidgetGraphics.h"

#include "Morvane/GUI/IWidget.h"

#include <memory>

namespace Morvane::DataModel::GUIWidgets
{

void CRecursiveWidgetGraphics::Draw(Graphics::IDrawSurface& surface) const
{
    if (Graphics::I2DDrawer* drawer = m_Widget.GetRecursiveDrawer(); drawer != nullptr)
    {
        drawer->Draw(surface);
    }
}

bool CRecursiveWidgetGraphics::HitTest(const Core::C2DPoint& point) const
{
    const Graphics::I2DDrawer* drawer = m_Widget.GetRecursiveDrawer();
    return drawer != nullptr && drawer->HitTest(point);
}

bool CRecursiveWidgetGraphics::SetOpacity(double opacity)
{
    Graphics::I2DDrawer* drawer = m_Widget.GetRecursiveDrawer();
    if (drawer == nullptr)
    {
        return false;
    }
    // The iterator is owned here and freed on either return; a null one counts as having no
    // children.
    const std::unique_ptr<GUI::IWidgetIterator> children(m_Widget.CreateChildrenIterator(false));
    if (children == nullptr || children->Start().IsEnd())
    {
        // A widget at 0.5 asked for 0.5 gives its drawer 0.25. The drawer's own answer is dropped
        // here.
        drawer->SetOpacity(m_Widget.GetOpacity() * opacity);
        return false;
    }
    return drawer->SetOpacity(1.0);
}

bool CRecursiveWidgetGraphics::IsTransparent() const
{
    return m_Widget.IsTransparent();
}

void CRecursiveWidgetGraphics::SetSize(const Core::C2DSize& size)
{
    m_Widget.SetSize(size);
}

Core::C2DSize CRecursiveWidgetGraphics::GetSize() const
{
    return m_Widget.GetSize();
}

Core::IEventProvider& CRecursiveWidgetGraphics::GetSizeChangedEvent() const
{
    return m_Widget.GetSizeChangedEvent();
}

} // namespace Morvane::DataModel::GUIWidgets
