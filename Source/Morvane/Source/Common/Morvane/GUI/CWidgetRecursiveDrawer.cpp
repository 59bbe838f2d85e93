#include "Morvane/GUI/CWidgetRecursiveDrawer.h"

#include "Morvane/GUI/IWidget.h"

namespace Morvane::GUI
{

void CWidgetRecursiveDrawer::Draw(Graphics::IDrawSurface&) const {}

bool CWidgetRecursiveDrawer::HitTest(const Core::C2DPoint& point) const
{
    return m_Widget.HitTest(point);
}

} // namespace Morvane::GUI
