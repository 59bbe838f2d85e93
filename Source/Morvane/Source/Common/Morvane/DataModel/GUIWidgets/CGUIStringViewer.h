#pragma once

#include "Morvane/DataModel/CStringViewer.h"
#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/Graphics/CTextDrawer.h"

#include <memory>

namespace Morvane::DataModel::GUIWidgets
{

// A light widget that draws the text of a string and redraws when the string changes; skins build
// it for TEXT elements that name a string, bind the viewer by identifier and set the drawer's font,
// colours and format. Unbound, it draws an empty text. The embedded viewer and drawer live and die
// with the widget; the string is not owned and must outlive the viewer's connection. GUI thread.
class CGUIStringViewer : public GUI::CLightWidget
{
public:
    // Transparent: the drawer fills no background.
    explicit CGUIStringViewer(Controls::CStringViewer::String* string = nullptr, bool transparent = true);
    ~CGUIStringViewer() override;

    Graphics::I2DGraphics* GetGraphics() const override { return m_Drawer.get(); }

    Controls::CStringViewer& GetViewer() { return m_Viewer; }
    Graphics::CTextDrawer& GetDrawer() { return *m_Drawer; }

private:
    Controls::CStringViewer m_Viewer;
    std::unique_ptr<Graphics::CTextDrawer> m_Drawer;
};

} // namespace Morvane::DataModel::GUIWidgets
