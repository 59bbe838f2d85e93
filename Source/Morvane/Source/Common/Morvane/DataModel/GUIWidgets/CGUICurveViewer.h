#pragma once

#include "Morvane/DataModel/CCurveViewer.h"
#include "Morvane/DataModel/GUIWidgets/CCurveGraphics.h"
#include "Morvane/GUI/CLightWidget.h"

namespace Morvane::DataModel::GUIWidgets
{

// The curve graph of skins: a light widget that draws a curve of the skin model. It binds to the
// curve through its embedded curve viewer, which a skin connects by identifier once the model is
// built; the curve must outlive that connection, and the skin's unload disconnects the viewer. The
// viewer's two axis configurations and orientation, and the graphic's look, are set directly by the
// skin. It takes no mouse input. GUI thread only.
class CGUICurveViewer : public GUI::CLightWidget
{
public:
    CGUICurveViewer();
    ~CGUICurveViewer() override;

    // The graphic, embedded: the widget's own, handed out non-const as the light widget asks.
    Graphics::I2DGraphics* GetGraphics() const override { return &m_Graphics; }

    Controls::CCurveViewer& GetViewer() { return m_Viewer; }
    const Controls::CCurveViewer& GetViewer() const { return m_Viewer; }
    CCurveGraphics& GetCurveGraphics() { return m_Graphics; }
    const CCurveGraphics& GetCurveGraphics() const { return m_Graphics; }

private:
    Controls::CCurveViewer m_Viewer;
    mutable CCurveGraphics m_Graphics{m_Viewer};
};

} // namespace Morvane::DataModel::GUIWidgets
