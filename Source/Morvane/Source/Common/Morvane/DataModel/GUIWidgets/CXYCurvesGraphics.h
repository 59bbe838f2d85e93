#pragma once

#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/GUIWidgets/CPlotLineGraphics.h"
#include "Morvane/DataModel/ICurveViewer.h"

namespace Morvane::DataModel::GUIWidgets
{

// The picture of a parametric plot: two curves read at the same parameter t from 0 to 1, one through
// each viewer, give the points (x(t), y(t)), drawn as dots or joined by segments in the widget's
// pixel coordinates (y downward, value 0 on the bottom row). The viewers are not owned and must
// outlive the graphic; while either has no curve nothing is drawn. GUI thread only.
class CXYCurvesGraphics : public CPlotLineGraphics
{
public:
    enum EGraphStyle : int
    {
        kDots = 0,
        kCurve = 1
    };
    static constexpr int kDefaultPointsCount = 1024;

    CXYCurvesGraphics(Controls::ICurveViewer& xViewer, Controls::ICurveViewer& yViewer);
    ~CXYCurvesGraphics() override;

    void Draw(Graphics::IDrawSurface& surface) const override;
    // Everywhere.
    bool HitTest(const Core::C2DPoint& point) const override;

    // Each requests one full redraw, only on a change. Any style but kCurve draws dots, whose side
    // is the line width.
    void SetGraphStyle(EGraphStyle graphStyle) { Change(m_GraphStyle, graphStyle); }
    // Values of t; below 2 nothing is drawn.
    void SetPointsCount(int count) { Change(m_PointsCount, count); }
    EGraphStyle GetGraphStyle() const { return m_GraphStyle; }
    int GetPointsCount() const { return m_PointsCount; }

    // The pixels by which the zoomed plot exceeds the widget: each coordinate comes from the value
    // axis of its curve, so that axis' zoom enlarges the plot.
    double GetXExtraPixels() const;
    double GetYExtraPixels() const;

private:
    void OnViewerChanged() { RequestFullRedraw(); }

    Controls::ICurveViewer& m_XViewer;
    Controls::ICurveViewer& m_YViewer;
    EGraphStyle m_GraphStyle = kDots;
    int m_PointsCount = kDefaultPointsCount;
    Core::TCommand<CXYCurvesGraphics> m_RedrawListener{this, &CXYCurvesGraphics::OnViewerChanged};
};

} // namespace Morvane::DataModel::GUIWidgets
