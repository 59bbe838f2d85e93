#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/GUIWidgets/CPlotLineGraphics.h"
#include "Morvane/DataModel/IParamViewerConfig.h"
#include "Morvane/Graphics/C2DGraphicsBase.h"
#include "Morvane/Graphics/RGBColor.h"

namespace Morvane::DataModel::GUIWidgets
{

// The reference lines of a plot: vertical lines at the visible positions of an X axis and horizontal
// lines at those of a Y axis, an origin line through each axis' default position and evenly spaced
// subdivision lines between the main lines, each kind in a line style of its own. The axes are not
// owned and must outlive the graphic. GUI thread only.
class CGridGraphics : public Graphics::C2DGraphicsBase
{
public:
    CGridGraphics(const Controls::IParamViewerConfig& xAxis, const Controls::IParamViewerConfig& yAxis);
    CGridGraphics(const CGridGraphics&) = delete;
    CGridGraphics& operator=(const CGridGraphics&) = delete;
    ~CGridGraphics() override;

    void Draw(Graphics::IDrawSurface& surface) const override;
    // Everywhere: a grid is the background of its plot.
    bool HitTest(const Core::C2DPoint& point) const override;
    // The graphic applies the opacity to its colours itself.
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override { return true; }

    // Each requests one full redraw, only on a change. Hiding the lines of an axis hides its origin
    // line too. Pen styles are stored but every line is drawn solid.
    void ShowXLines(bool show);
    void ShowYLines(bool show);
    void SetColor(const Graphics::RGBColor& color);
    void SetPenStyle(int penStyle);
    void SetLineWidth(double lineWidth);
    void SetOriginColor(const Graphics::RGBColor& color);
    void SetOriginPenStyle(int penStyle);
    void SetOriginLineWidth(double lineWidth);
    void SetSubdivisionColor(const Graphics::RGBColor& color);
    void SetSubdivisionPenStyle(int penStyle);
    void SetSubdivisionLineWidth(double lineWidth);
    // Lines between two main lines.
    void SetXSubdivisionCount(int count);
    void SetYSubdivisionCount(int count);

    // A line style: colour, pen style and width in pixels.
    struct LineStyle
    {
        Graphics::RGBColor color{0, 0, 0};
        int penStyle = 0;
        double width = 1.0;
    };
    bool AreXLinesShown() const { return m_ShowXLines; }
    bool AreYLinesShown() const { return m_ShowYLines; }
    const LineStyle& GetMainStyle() const { return m_Main; }
    const LineStyle& GetOriginStyle() const { return m_Origin; }
    const LineStyle& GetSubdivisionStyle() const { return m_Subdivision; }
    int GetXSubdivisionCount() const { return m_XSubdivisionCount; }
    int GetYSubdivisionCount() const { return m_YSubdivisionCount; }

    // The pixels by which the zoomed plot exceeds the widget: (zoom - 1) x the extent of the axis.
    double GetXExtraPixels() const;
    double GetYExtraPixels() const;
    // Fires when either extra-pixels value may have changed: on a zoom change and on a resize.
    Core::IEventProvider& GetExtraPixelsChangedEvent() const { return m_ExtraPixelsChangedEvent; }

private:
    void NotifyExtraPixelsChanged() { m_ExtraPixelsChangedEvent.Notify(); }
    void OnAxisChanged() { RequestFullRedraw(); }
    template <class T>
    void Change(T& stored, const T& value)
    {
        if (StoreChange(stored, value))
        {
            RequestFullRedraw();
        }
    }
    void DrawVerticalLines(Graphics::IDrawSurface& surface, double count) const;
    void DrawHorizontalLines(Graphics::IDrawSurface& surface, double count) const;
    void DrawColumn(Graphics::IDrawSurface& surface, const LineStyle& style, double column) const;
    void DrawRow(Graphics::IDrawSurface& surface, const LineStyle& style, double row) const;

    const Controls::IParamViewerConfig& m_XAxis;
    const Controls::IParamViewerConfig& m_YAxis;
    bool m_ShowXLines = true;
    bool m_ShowYLines = true;
    LineStyle m_Main;
    LineStyle m_Origin;
    LineStyle m_Subdivision;
    mutable Core::CEventProvider m_ExtraPixelsChangedEvent;
    int m_XSubdivisionCount = 0;
    int m_YSubdivisionCount = 0;
    Core::TCommand<CGridGraphics> m_ExtraPixelsListener{this, &CGridGraphics::NotifyExtraPixelsChanged};
    Core::TCommand<CGridGraphics> m_RedrawListener{this, &CGridGraphics::OnAxisChanged};
    double m_Opacity = 1.0;
};

} // namespace Morvane::DataModel::GUIWidgets
