#pragma once

#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/GUIWidgets/CPlotLineGraphics.h"
#include "Morvane/DataModel/ICurveViewer.h"

namespace Morvane::DataModel::GUIWidgets
{

// The picture of a curve graph: samples the curve through its viewer and draws it as a line, a bar
// graph or a filled area, horizontally (X to the right, values upward) or vertically (X downward,
// values to the right), sampling only what the surface's clip shows. The viewer is not owned and must
// outlive the graphic; while it has no curve the graphic draws and hits nothing. GUI thread only.
class CCurveGraphics : public CPlotLineGraphics
{
public:
    // Graph styles; any other value draws nothing.
    static constexpr int kCurve = 0;
    static constexpr int kBarGraph = 1;
    static constexpr int kFilled = 2;

    explicit CCurveGraphics(Controls::ICurveViewer& viewer);
    ~CCurveGraphics() override;

    void Draw(Graphics::IDrawSurface& surface) const override;
    // In the horizontal frame whatever the orientation: near the curve for the curve style, between
    // the curve and the base line for the bar graph and the filled area.
    bool HitTest(const Core::C2DPoint& point) const override;

    // Each requests one full redraw, only on a change.
    void SetGraphStyle(int graphStyle) { Change(m_GraphStyle, graphStyle); }
    // Samples per pixel along a continuous X axis.
    void SetSampleRate(float sampleRate) { Change(m_SampleRate, sampleRate); }
    int GetGraphStyle() const { return m_GraphStyle; }
    float GetSampleRate() const { return m_SampleRate; }

    // The pixels by which the zoomed plot exceeds the widget: (zoom - 1) x the extent of the axis.
    double GetXExtraPixels() const;
    double GetYExtraPixels() const;

private:
    void OnViewerChanged() { RequestFullRedraw(); }

    Controls::ICurveViewer& m_Viewer;
    int m_GraphStyle = kCurve;
    float m_SampleRate = 1.0F;
    Core::TCommand<CCurveGraphics> m_RedrawListener{this, &CCurveGraphics::OnViewerChanged};
};

} // namespace Morvane::DataModel::GUIWidgets
