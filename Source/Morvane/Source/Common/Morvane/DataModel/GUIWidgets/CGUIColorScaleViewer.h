#pragma once

#include "Morvane/DataModel/CParamViewerConfig.h"
#include "Morvane/DataModel/GUIWidgets/CColorScaleGraphics.h"
#include "Morvane/GUI/CLightWidget.h"

namespace Morvane::DataModel::GUIWidgets
{

// The colour scale of skins: a light widget whose embedded axis configuration binds to a parameter
// information of the skin model, which a skin connects by identifier once the model is built; the
// information must outlive that connection, and the skin's unload disconnects the axis. It takes no
// mouse input. GUI thread only.
class CGUIColorScaleViewer : public GUI::CLightWidget
{
public:
    explicit CGUIColorScaleViewer(const Objects::IConstParamInfo* info = nullptr);
    ~CGUIColorScaleViewer() override;

    Graphics::I2DGraphics* GetGraphics() const override { return &m_Graphics; }

    Controls::CParamViewerConfig& GetAxis() { return m_Axis; }
    CColorScaleGraphics& GetColorScaleGraphics() { return m_Graphics; }
    const CColorScaleGraphics& GetColorScaleGraphics() const { return m_Graphics; }

private:
    Controls::CParamViewerConfig m_Axis;
    // Handed out non-const from the light widget's const accessor.
    mutable CColorScaleGraphics m_Graphics{m_Axis};
};

} // namespace Morvane::DataModel::GUIWidgets
