#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/GUIWidgets/PlotDrawing.h"
#include "Morvane/DataModel/ICurveViewer.h"
#include "Morvane/Graphics/C2DGraphicsBase.h"
#include "Morvane/Graphics/RGBColor.h"

namespace Morvane::DataModel::GUIWidgets
{

// The picture of a parametric plot: two curves read at the same parameter t from 0 to 1, one through
// each viewer, give the points (x(t), y(t)), drawn as dots or joined by segments in the widget's
// pixel coordinates (y downward, value 0 on the bottom row). The viewers are not owned and must
// outlive the graphic; while either has no curve nothing is drawn. GUI thread only.
class CXYCurvesGraphics : public Graphics::C2DGraphicsBase
{
public:
    enum EGraphStyle : int
    {
        kDots = 0,
        kCurve = 1
    };
    static constexpr int kDefaultPointsCount = 1024;

    CXYCurvesGraphics(Controls::ICurveViewer& xViewer, Controls::ICurveViewer& yViewer);
    CXYCurvesGraphics(const CXYCurvesGraphics&) = delete;
    CXYCurvesGraphics& operator=(const CXYCurvesGraphics&) = delete;
    ~CXYCurvesGraphics() override;

    void Draw(Graphics::IDrawSurface& surface) const override;
    // Everywhere.
    bool HitTest(const Core::C2DPoint& point) const override;
    // The graphic applies the opacity to its colour itself.
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override { return true; }

    // Each requests one full redraw, only on a change. Pen styles are stored but every segment is
    // drawn solid. Any style but kCurve draws dots.
    void SetColor(const Graphics::RGBColor& color);
    void SetPenStyle(int penStyle);
    void SetGraphStyle(EGraphStyle graphStyle);
    void SetAntiAlias(bool antiAlias);
    void SetAntiAliasMode(int mode);
    // Values of t; below 2 nothing is drawn.
    void SetPointsCount(int count);
    // The width of the segments and the side of the dots, in pixels.
    void SetLineWidth(double lineWidth);

    Graphics::RGBColor GetColor() const { return m_Color; }
    int GetPenStyle() const { return m_PenStyle; }
    EGraphStyle GetGraphStyle() const { return m_GraphStyle; }
    bool GetAntiAlias() const { return m_AntiAlias; }
    int GetAntiAliasMode() const { return m_AntiAliasMode; }
    int GetPointsCount() const { return m_PointsCount; }
    double GetLineWidth() const { return m_LineWidth; }

    // The pixels by which the zoomed plot exceeds the widget: each coordinate comes from the value
    // axis of its curve, so that axis' zoom enlarges the plot.
    double GetXExtraPixels() const;
    double GetYExtraPixels() const;
    // Fires when either extra-pixels value may have changed: on a zoom change and on a resize.
    Core::IEventProvider& GetExtraPixelsChangedEvent() const { return m_ExtraPixelsChangedEvent; }

private:
    void NotifyExtraPixelsChanged() { m_ExtraPixelsChangedEvent.Notify(); }
    void OnViewerChanged() { RequestFullRedraw(); }
    template <class T>
    void Change(T& stored, const T& value)
    {
        if (StoreChange(stored, value))
        {
            RequestFullRedraw();
        }
    }

    Controls::ICurveViewer& m_XViewer;
    Controls::ICurveViewer& m_YViewer;
    Graphics::RGBColor m_Color{0, 0, 0};
    int m_PenStyle = 0;
    EGraphStyle m_GraphStyle = kDots;
    mutable Core::CEventProvider m_ExtraPixelsChangedEvent;
    bool m_AntiAlias = false;
    int m_AntiAliasMode = kAntiAliasBest;
    int m_PointsCount = kDefaultPointsCount;
    double m_Opacity = 1.0;
    double m_LineWidth = 1.0;
    Core::TCommand<CXYCurvesGraphics> m_ExtraPixelsListener{this,
                                                            &CXYCurvesGraphics::NotifyExtraPixelsChanged};
    Core::TCommand<CXYCurvesGraphics> m_RedrawListener{this, &CXYCurvesGraphics::OnViewerChanged};
};

} // namespace Morvane::DataModel::GUIWidgets
