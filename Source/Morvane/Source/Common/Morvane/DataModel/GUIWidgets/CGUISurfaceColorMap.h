#pragma once

#include "Morvane/DataModel/CSurfaceViewer.h"
#include "Morvane/DataModel/GUIWidgets/CGUISurfaceColorMapDrawer.h"
#include "Morvane/GUI/CLightWidget.h"

namespace Morvane::DataModel::GUIWidgets
{

// The surface colour map of skins: a light widget plotting a surface of the skin model as a colour
// map. It binds to the surface through its embedded surface viewer, which a skin connects by
// identifier once the model is built; the surface must outlive that connection. It takes no mouse
// input. GUI thread only.
class CGUISurfaceColorMap : public GUI::CLightWidget
{
public:
    explicit CGUISurfaceColorMap(Controls::ISurfaceViewer::Surface* surface = nullptr);
    CGUISurfaceColorMap(const CGUISurfaceColorMap&) = delete;
    CGUISurfaceColorMap& operator=(const CGUISurfaceColorMap&) = delete;
    ~CGUISurfaceColorMap() override;

    // The drawer, embedded: the widget's own, handed out non-const as the light widget asks.
    Graphics::I2DGraphics* GetGraphics() const override { return &m_Drawer; }

    Controls::CSurfaceViewer& GetViewer() { return m_Viewer; }
    const Controls::CSurfaceViewer& GetViewer() const { return m_Viewer; }
    CGUISurfaceColorMapDrawer& GetDrawer() { return m_Drawer; }
    const CGUISurfaceColorMapDrawer& GetDrawer() const { return m_Drawer; }

private:
    Controls::CSurfaceViewer m_Viewer;
    mutable CGUISurfaceColorMapDrawer m_Drawer{m_Viewer};
};

} // namespace Morvane::DataModel::GUIWidgets
