#pragma once

// A light widget whose whole content is one graphic handed to it: the skin handlers use it for
// elements that draw a graphic and the settings dialogs for their drawn parts. GUI thread.

#include "Morvane/Core/Ownership.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/Graphics/Drawable/I2DGraphics.h"

namespace Morvane::GUI::LightWidgets
{

class CGraphicsLightWidget : public CLightWidget
{
public:
    static constexpr Core::Ownership kOwned = Core::Ownership::Owned;
    static constexpr Core::Ownership kBorrowed = Core::Ownership::Borrowed;

    // With ownership kOwned the widget deletes the graphic when it goes; a borrowed graphic must
    // outlive the widget's use of it. The graphic may be null.
    CGraphicsLightWidget(Graphics::I2DGraphics* graphic, Core::Ownership ownership);
    ~CGraphicsLightWidget() override;

    Graphics::I2DGraphics* GetGraphics() const override { return m_Graphic.Get(); }

private:
    Core::TOwnership<Graphics::I2DGraphics> m_Graphic;
};

} // namespace Morvane::GUI::LightWidgets
