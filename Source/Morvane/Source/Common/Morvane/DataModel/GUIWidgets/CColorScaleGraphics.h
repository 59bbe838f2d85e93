#pragma once

#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/IParamViewerConfig.h"
#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/C2DGraphicsBase.h"
#include "Morvane/Graphics/CHSVColorGradient.h"

namespace Morvane::DataModel::GUIWidgets
{

// The colour legend of a value axis: each visible position of the axis gets the HSV gradient's colour
// of its value, rendered into a one-pixel strip that is stretched, smoothed, over the whole area, low
// colour left (or at the bottom) and high colour right (or at the top). The colour maps colour their
// values the same way. The axis is not owned and must outlive the graphic. GUI thread only.
class CColorScaleGraphics : public Graphics::C2DGraphicsBase
{
public:
    explicit CColorScaleGraphics(const Controls::IParamViewerConfig& axis);
    CColorScaleGraphics(const CColorScaleGraphics&) = delete;
    CColorScaleGraphics& operator=(const CColorScaleGraphics&) = delete;
    ~CColorScaleGraphics() override;

    void Draw(Graphics::IDrawSurface& surface) const override;
    // Everywhere.
    bool HitTest(const Core::C2DPoint& point) const override;
    // Becomes the alpha of every cell.
    bool SetOpacity(double opacity) override;
    // The strip covers the whole area.
    bool IsTransparent() const override { return false; }

    // The gradient's start and end; each always redraws the whole area.
    void SetLowColor(const Graphics::RGBColor& color);
    void SetHighColor(const Graphics::RGBColor& color);
    // Non-zero: low at the bottom, high at the top. Redraws the whole area on a change.
    void SetVertical(int vertical);
    int IsVertical() const { return m_Vertical; }
    const Graphics::CHSVColorGradient& GetGradient() const { return m_Gradient; }

private:
    void OnAxisChanged() { RequestFullRedraw(); }
    void RenderStrip(int cells) const;

    Core::TCommand<CColorScaleGraphics> m_AxisListener{this, &CColorScaleGraphics::OnAxisChanged};
    int m_Vertical = 0;
    const Controls::IParamViewerConfig& m_Axis;
    Graphics::CHSVColorGradient m_Gradient;
    // Only a buffer of the cells, rewritten at every draw; it only grows.
    mutable Graphics::CDIBBitmap m_Strip{Core::C2DSize(0, 0), Graphics::k32Bits};
    double m_Opacity = 1.0;
};

} // namespace Morvane::DataModel::GUIWidgets
