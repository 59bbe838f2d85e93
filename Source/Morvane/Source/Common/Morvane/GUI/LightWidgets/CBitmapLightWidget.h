#pragma once

// A light widget that shows one image through an image graphic of its own: the skin handlers use it
// for image elements. The creator sets the image through GetGraphics (CImageGraphics::SetImage or
// SetImageWithAlpha) and sizes the widget. GUI thread.

#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/Graphics/ImageGraphics.h"

namespace Morvane::GUI::LightWidgets
{

class CBitmapLightWidget : public CLightWidget
{
public:
    // The image graphic starts empty; its redraw requests and size changes reach the widget.
    CBitmapLightWidget();
    ~CBitmapLightWidget() override;

    Graphics::I2DGraphics* GetGraphics() const override;

    Graphics::CImageGraphics& GetImageGraphics() { return m_ImageGraphics; }

private:
    mutable Graphics::CImageGraphics m_ImageGraphics;
};

} // namespace Morvane::GUI::LightWidgets
