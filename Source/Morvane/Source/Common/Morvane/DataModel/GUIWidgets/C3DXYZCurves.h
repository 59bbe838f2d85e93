#pragma once

#include "Morvane/DataModel/CCurveViewer.h"
#include "Morvane/DataModel/GUIWidgets/C3DObjectBase.h"
#include "Morvane/Graphics/RGBColor.h"

namespace Morvane::DataModel::GUIWidgets
{

// A curve in space made of two curves: at each of its points the x curve gives the X coordinate,
// the y curve the Y coordinate, and the two curves' input positions the depth. Below the curve lies a
// translucent ribbon down to the axis through the two curves' default values. The viewers are bound by
// the skin to the curves; every change of either redraws. GUI thread.
class C3DXYZCurves : public C3DObjectBase
{
public:
    static constexpr int kDefaultPositionsCount = 1024;

    C3DXYZCurves();
    ~C3DXYZCurves() override;

    Controls::CCurveViewer& GetXCurveViewer() { return m_XCurve; }
    Controls::CCurveViewer& GetYCurveViewer() { return m_YCurve; }

    // Each notifies a change only.
    void SetColor(const Graphics::RGBColor& color);
    Graphics::RGBColor GetColor() const { return m_Color; }
    // The number of points of the curve; below 2 nothing is drawn.
    void SetPositionsCount(int count);
    int GetPositionsCount() const { return m_PositionsCount; }

protected:
    void RenderContent() override;

private:
    Controls::CCurveViewer m_XCurve;
    Controls::CCurveViewer m_YCurve;
    Graphics::RGBColor m_Color{0, 0, 0};
    int m_PositionsCount = kDefaultPositionsCount;
};

} // namespace Morvane::DataModel::GUIWidgets
