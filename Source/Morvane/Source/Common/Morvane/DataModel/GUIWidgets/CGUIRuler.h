#pragma once

#include "Morvane/DataModel/CCurveViewer.h"
#include "Morvane/DataModel/CParamViewerConfig.h"
#include "Morvane/DataModel/GUIWidgets/CGUIRulerGraphics.h"
#include "Morvane/GUI/CLightWidget.h"

namespace Morvane::DataModel::GUIWidgets
{

// The ruler of skins on an axis of its own: a light widget whose embedded axis configuration binds
// to a parameter information of the skin model, which a skin connects by identifier once the model is
// built; the information must outlive that connection, and the skin's unload disconnects the axis.
// It takes no mouse input. GUI thread only.
class CGUIRuler : public GUI::CLightWidget
{
public:
    explicit CGUIRuler(const Objects::IConstParamInfo* info = nullptr);
    ~CGUIRuler() override;

    Graphics::I2DGraphics* GetGraphics() const override { return &m_Graphics; }

    Controls::CParamViewerConfig& GetAxis() { return m_Axis; }
    CGUIRulerGraphics& GetRulerGraphics() { return m_Graphics; }
    const CGUIRulerGraphics& GetRulerGraphics() const { return m_Graphics; }

private:
    Controls::CParamViewerConfig m_Axis;
    // Handed out non-const from the light widget's const accessor.
    mutable CGUIRulerGraphics m_Graphics{m_Axis};
};

// The scales of a curve graph: the labels of one axis of an embedded curve viewer. A skin connects
// the viewer by identifier; the curve must outlive that connection, and the skin's unload disconnects
// the viewer. It takes no mouse input. GUI thread only.
class CGUICurveRulerBase : public GUI::CLightWidget
{
public:
    ~CGUICurveRulerBase() override;

    Graphics::I2DGraphics* GetGraphics() const override { return &m_Graphics; }

    Controls::CCurveViewer& GetViewer() { return m_Viewer; }
    CGUIRulerGraphics& GetRulerGraphics() { return m_Graphics; }
    const CGUIRulerGraphics& GetRulerGraphics() const { return m_Graphics; }

protected:
    // The labels of the Y axis (the values) run bottom to top; those of the X axis left to right.
    explicit CGUICurveRulerBase(bool yAxis);

private:
    Controls::CCurveViewer m_Viewer;
    mutable CGUIRulerGraphics m_Graphics;
};

// The scale under or over a curve graph: horizontal labels of the curve's X axis.
class CGUIXCurveRuler : public CGUICurveRulerBase
{
public:
    CGUIXCurveRuler() : CGUICurveRulerBase(false) {}
};

// The scale beside a curve graph: vertical labels of the curve's values, position 0 at the bottom.
class CGUIYCurveRuler : public CGUICurveRulerBase
{
public:
    CGUIYCurveRuler() : CGUICurveRulerBase(true) {}
};

} // namespace Morvane::DataModel::GUIWidgets
