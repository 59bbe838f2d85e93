#pragma once

#include "Morvane/DataModel/CParamViewerConfig.h"
#include "Morvane/DataModel/GUIWidgets/C3DObjectBase.h"
#include "Morvane/Graphics/RGBColor.h"

namespace Morvane::DataModel::GUIWidgets
{

// Grid lines along three parameter axes, one line per position of each axis, through the planes of
// the axes' default positions: the grid is anchored on the defaults, not on the range starts. Each
// axis configuration may be bound to a parameter information by the skin; every change of one
// redraws. GUI thread.
class C3DGrid : public C3DObjectBase
{
public:
    // The positions of an axis without a positions count.
    static constexpr int kContinuousPositions = 11;

    C3DGrid();
    ~C3DGrid() override;

    Controls::CParamViewerConfig& GetXConfig() { return m_XConfig; }
    Controls::CParamViewerConfig& GetYConfig() { return m_YConfig; }
    Controls::CParamViewerConfig& GetZConfig() { return m_ZConfig; }

    // Notifies a change only.
    void SetColor(const Graphics::RGBColor& color);
    Graphics::RGBColor GetColor() const { return m_Color; }

protected:
    void RenderContent() override;

private:
    Controls::CParamViewerConfig m_XConfig;
    Controls::CParamViewerConfig m_YConfig;
    Controls::CParamViewerConfig m_ZConfig;
    Graphics::RGBColor m_Color{225, 225, 225};
};

} // namespace Morvane::DataModel::GUIWidgets
