#pragma once

// A light widget whose whole content is one graphic handed to it: the skin handlers use it for
// elements that draw a graphic and the settings dialogs for their drawn parts. GUI thread.

#include "Morvane/Core/TOwnership.h"
#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/Graphics/Drawable/I2DGraphics.h"

namespace Morvane::GUI::LightWidgets
{

class CGraphicsLightWidget : public CLightWidget
{
public:
    static constexpr int kOwned = 1;
    static constexpr int kBorrowed = 0;

    // With ownership kOwned the widget deletes the graphic when it goes; any other value only uses
    // it, and the graphic must then outlive the widget's use of it. The graphic may be null.
    CGraphicsLightWidget(Graphics::I2DGraphics* graphic, int ownership);
    ~CGraphicsLightWidget() override;

    Graphics::I2DGraphics* GetGraphics() const override { return m_Graphic.Get(); }

private:
    Core::TOwnership<Graphics::I2DGraphics> m_Graphic;
};

} // namespace Morvane::GUI::LightWidgets
