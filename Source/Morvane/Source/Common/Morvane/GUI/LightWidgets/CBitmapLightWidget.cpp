/*
 * Connects the widget to its own image graphic while it lives and hands that graphic out as its
 * content.
 */
#include "Morvane/GUI/LightWidgets/CBitmapLightWidget.h"

namespace Morvane::GUI::LightWidgets
{

CBitmapLightWidget::CBitmapLightWidget()
{
    ConnectGraphics();
}

CBitmapLightWidget::~CBitmapLightWidget()
{
    DisconnectGraphics();
}

Graphics::I2DGraphics* CBitmapLightWidget::GetGraphics() const
{
    return &m_ImageGraphics;
}

} // namespace Morvane::GUI::LightWidgets
