#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/GUIWidgets/PlotDrawing.h"
#include "Morvane/DataModel/ICurveViewer.h"
#include "Morvane/Graphics/C2DGraphicsBase.h"
#include "Morvane/Graphics/RGBColor.h"

namespace Morvane::DataModel::GUIWidgets
{

// The picture of a curve graph: samples the curve through its viewer and draws it as a line, a bar
// graph or a filled area, horizontally (X to the right, values upward) or vertically (X downward,
// values to the right), sampling only what the surface's clip shows. The viewer is not owned and must
// outlive the graphic; while it has no curve the graphic draws and hits nothing. GUI thread only.
class CCurveGraphics : public Graphics::C2DGraphicsBase
{
public:
    // Graph styles; any other value draws nothing.
    static constexpr int kCurve = 0;
    static constexpr int kBarGraph = 1;
    static constexpr int kFilled = 2;
    explicit CCurveGraphics(Controls::ICurveViewer& viewer);
    CCurveGraphics(const CCurveGraphics&) = delete;
    CCurveGraphics& operator=(const CCurveGraphics&) = delete;
    ~CCurveGraphics() override;

    void Draw(Graphics::IDrawSurface& surface) const override;
    // In the horizontal frame whatever the orientation: near the curve for the curve style, between
    // the curve and the base line for the bar graph and the filled area.
    bool HitTest(const Core::C2DPoint& point) const override;
    // The graphic applies the opacity to its colour itself.
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override { return true; }

    // Each requests one full redraw, only on a change. Pen styles are stored but every curve is drawn
    // solid.
    void SetColor(const Graphics::RGBColor& color);
    void SetPenStyle(int penStyle);
    void SetGraphStyle(int graphStyle);
    // Samples per pixel along a continuous X axis.
    void SetSampleRate(float sampleRate);
    void SetAntiAlias(bool antiAlias);
    void SetAntiAliasMode(int mode);
    void SetLineWidth(double lineWidth);

    Graphics::RGBColor GetColor() const { return m_Color; }
    int GetPenStyle() const { return m_PenStyle; }
    int GetGraphStyle() const { return m_GraphStyle; }
    float GetSampleRate() const { return m_SampleRate; }
    bool GetAntiAlias() const { return m_AntiAlias; }
    int GetAntiAliasMode() const { return m_AntiAliasMode; }
    double GetLineWidth() const { return m_LineWidth; }
    double GetOpacity() const { return m_Opacity; }

    // The pixels by which the zoomed plot exceeds the widget: (zoom - 1) x the extent of the axis.
    double GetXExtraPixels() const;
    double GetYExtraPixels() const;
    // Fires when either extra-pixels value may have changed: on a zoom change and on a resize.
    Core::IEventProvider& GetExtraPixelsChangedEvent() const { return m_ExtraPixelsChangedEvent; }

private:
    void NotifyExtraPixelsChanged() { m_ExtraPixelsChangedEvent.Notify(); }
    void OnViewerChanged() { RequestFullRedraw(); }

    Controls::ICurveViewer& m_Viewer;
    Graphics::RGBColor m_Color{0, 0, 0};
    int m_PenStyle = 0;
    int m_GraphStyle = kCurve;
    mutable Core::CEventProvider m_ExtraPixelsChangedEvent;
    float m_SampleRate = 1.0F;
    double m_Opacity = 1.0;
    bool m_AntiAlias = false;
    int m_AntiAliasMode = kAntiAliasBest;
    double m_LineWidth = 1.0;
    Core::TCommand<CCurveGraphics> m_ExtraPixelsListener{this, &CCurveGraphics::NotifyExtraPixelsChanged};
    Core::TCommand<CCurveGraphics> m_RedrawListener{this, &CCurveGraphics::OnViewerChanged};
};

} // namespace Morvane::DataModel::GUIWidgets
