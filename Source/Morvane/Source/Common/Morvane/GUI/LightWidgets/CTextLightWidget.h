#pragma once

// A light widget that shows a text value with the text drawer: the settings dialogs use it for
// labels and the skin handlers for text elements. Owners set the text and the drawer's font,
// colours and format directly. GUI thread.

#include "Morvane/DataModel/CCaptureText.h"
#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/Graphics/CTextDrawer.h"

#include <memory>

namespace Morvane::GUI::LightWidgets
{

class CTextLightWidget : public CLightWidget
{
public:
    // The text starts empty, drawn in the system text colour over the control background colour
    // (unless transparent).
    explicit CTextLightWidget(bool transparent);
    ~CTextLightWidget() override;

    Graphics::I2DGraphics* GetGraphics() const override { return m_Drawer.get(); }

    DataModel::CCaptureText& GetText() { return m_Text; }
    Graphics::CTextDrawer& GetDrawer() { return *m_Drawer; }

private:
    DataModel::CCaptureText m_Text;
    std::unique_ptr<Graphics::CTextDrawer> m_Drawer;
};

} // namespace Morvane::GUI::LightWidgets
