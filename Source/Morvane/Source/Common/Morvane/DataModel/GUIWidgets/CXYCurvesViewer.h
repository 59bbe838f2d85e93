#pragma once

#include "Morvane/DataModel/CCurveViewer.h"
#include "Morvane/DataModel/GUIWidgets/CXYCurvesGraphics.h"
#include "Morvane/GUI/CLightWidget.h"

namespace Morvane::DataModel::GUIWidgets
{

// The parametric plot of skins: a light widget whose two embedded curve viewers bind to the curves of
// the horizontal and the vertical coordinate. A skin connects each viewer by identifier once the model
// is built; each curve must outlive its connection, and the skin's unload disconnects the viewers. It
// takes no mouse input. GUI thread only.
class CXYCurvesViewer : public GUI::CLightWidget
{
public:
    explicit CXYCurvesViewer(Controls::ICurveViewer::Curve* xCurve = nullptr,
                             Controls::ICurveViewer::Curve* yCurve = nullptr);
    ~CXYCurvesViewer() override;

    Graphics::I2DGraphics* GetGraphics() const override { return &m_Graphics; }

    Controls::CCurveViewer& GetXViewer() { return m_XViewer; }
    Controls::CCurveViewer& GetYViewer() { return m_YViewer; }
    CXYCurvesGraphics& GetXYGraphics() { return m_Graphics; }
    const CXYCurvesGraphics& GetXYGraphics() const { return m_Graphics; }

private:
    Controls::CCurveViewer m_XViewer;
    Controls::CCurveViewer m_YViewer;
    // Handed out non-const from the light widget's const accessor.
    mutable CXYCurvesGraphics m_Graphics{m_XViewer, m_YViewer};
};

} // namespace Morvane::DataModel::GUIWidgets
