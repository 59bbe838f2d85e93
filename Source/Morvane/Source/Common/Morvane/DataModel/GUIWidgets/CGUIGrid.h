#pragma once

#include "Morvane/DataModel/CCurveViewer.h"
#include "Morvane/DataModel/CParamViewerConfig.h"
#include "Morvane/DataModel/GUIWidgets/CGridGraphics.h"
#include "Morvane/GUI/CLightWidget.h"

namespace Morvane::DataModel::GUIWidgets
{

// The grid of skins on two axes of its own: a light widget whose embedded axis configurations bind to
// parameter informations of the skin model, which a skin connects by identifier once the model is
// built; each information must outlive its connection, and the skin's unload disconnects the axes. It
// takes no mouse input. GUI thread only.
class CGUIGrid : public GUI::CLightWidget
{
public:
    // Either information may be null.
    explicit CGUIGrid(const Objects::IConstParamInfo* xInfo = nullptr,
                      const Objects::IConstParamInfo* yInfo = nullptr);
    ~CGUIGrid() override;

    Graphics::I2DGraphics* GetGraphics() const override { return &m_Graphics; }

    Controls::CParamViewerConfig& GetXConfig() { return m_XConfig; }
    Controls::CParamViewerConfig& GetYConfig() { return m_YConfig; }
    CGridGraphics& GetGridGraphics() { return m_Graphics; }
    const CGridGraphics& GetGridGraphics() const { return m_Graphics; }

private:
    Controls::CParamViewerConfig m_XConfig;
    Controls::CParamViewerConfig m_YConfig;
    // Handed out non-const from the light widget's const accessor.
    mutable CGridGraphics m_Graphics{m_XConfig, m_YConfig};
};

// The grid of a curve: a light widget whose lines follow the two axes of its embedded curve viewer, so
// that it matches a curve graph of the same curve and axis settings. The X lines are always vertical,
// whatever the viewer's orientation. A skin connects the viewer by identifier; the curve must outlive
// that connection, and the skin's unload disconnects the viewer. It takes no mouse input. GUI thread
// only.
class CGUICurveGridViewer : public GUI::CLightWidget
{
public:
    explicit CGUICurveGridViewer(Controls::ICurveViewer::Curve* curve = nullptr);
    ~CGUICurveGridViewer() override;

    Graphics::I2DGraphics* GetGraphics() const override { return &m_Graphics; }

    Controls::CCurveViewer& GetViewer() { return m_Viewer; }
    CGridGraphics& GetGridGraphics() { return m_Graphics; }
    const CGridGraphics& GetGridGraphics() const { return m_Graphics; }

private:
    Controls::CCurveViewer m_Viewer;
    mutable CGridGraphics m_Graphics{m_Viewer.GetXConfig(), m_Viewer.GetYConfig()};
};

} // namespace Morvane::DataModel::GUIWidgets
