#include "Morvane/GUI/LightWidgets/CGraphicsLightWidget.h"

namespace Morvane::GUI::LightWidgets
{

CGraphicsLightWidget::CGraphicsLightWidget(Graphics::I2DGraphics* graphic, Core::Ownership ownership)
    : m_Graphic(graphic, ownership == Core::Ownership::Owned)
{
    if (graphic != nullptr)
    {
        ConnectGraphics();
    }
}

CGraphicsLightWidget::~CGraphicsLightWidget()
{
    if (m_Graphic.Get() != nullptr)
    {
        DisconnectGraphics();
    }
    // Deletes the graphic when owned, and leaves the holder empty and owning.
    m_Graphic.Set(nullptr, true);
}

} // namespace Morvane::GUI::LightWidgets
