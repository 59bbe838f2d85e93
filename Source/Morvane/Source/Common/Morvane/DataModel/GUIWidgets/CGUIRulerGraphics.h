#pragma once

#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CParamTextViewer.h"
#include "Morvane/DataModel/IParamViewerConfig.h"
#include "Morvane/Graphics/C2DGraphicsBase.h"
#include "Morvane/Graphics/CTextDrawer.h"
#include "Morvane/Graphics/IFont.h"

#include <memory>

namespace Morvane::DataModel::GUIWidgets
{

// The labels of an axis along a strip: one text per visible position, where a grid of the same axis
// draws its lines, left to right or bottom to top. Each label is the text a parameter text viewer
// gives for the position's value (by default the parameter's value text and unit), drawn by a text
// drawer; both work on a private parameter capture that takes a copy of the axis' information at
// every draw, so setting it notifies nothing outside the graphic. The axis is not owned and must
// outlive the graphic. GUI thread only.
class CGUIRulerGraphics : public Graphics::C2DGraphicsBase
{
public:
    explicit CGUIRulerGraphics(const Controls::IParamViewerConfig& axis);
    CGUIRulerGraphics(const CGUIRulerGraphics&) = delete;
    CGUIRulerGraphics& operator=(const CGUIRulerGraphics&) = delete;
    ~CGUIRulerGraphics() override;

    void Draw(Graphics::IDrawSurface& surface) const override;
    // Everywhere.
    bool HitTest(const Core::C2DPoint& point) const override;
    // The label drawer's answer.
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override { return true; }

    // Redraws the whole area on a change.
    void SetTextColor(const Graphics::RGBColor& color);
    // The drawer keeps a copy; always redraws the whole area.
    void SetFont(const Graphics::IFont& font);
    // Non-zero: labels run bottom to top. Each of the three redraws the whole area on a change.
    void SetVertical(int vertical);
    // Pixels kept free at both ends of the strip.
    void SetMargin(int margin);
    // Each label centred on its position instead of starting there.
    void SetCentered(bool centered);
    int IsVertical() const { return m_Vertical; }
    int GetMargin() const { return m_Margin; }
    bool IsCentered() const { return m_Centered; }
    Graphics::RGBColor GetTextColor() const { return m_LabelDrawer->GetTextColor(); }

    // The graphic's height becomes that of one label, unless the label measures 0.
    void AdjustHeightToText();

    // For the skin's value format (on its text object) and text format (alignment, fitting).
    Controls::CParamTextViewer& GetLabelText() { return *m_LabelText; }
    Graphics::CTextDrawer& GetLabelDrawer() { return *m_LabelDrawer; }

private:
    void OnAxisChanged() { RequestFullRedraw(); }

    int m_Vertical = 0;
    const Controls::IParamViewerConfig& m_Axis;
    std::unique_ptr<Objects::CCaptureParam> m_LabelValue;
    int m_Margin = 0;
    bool m_Centered = true;
    std::unique_ptr<Controls::CParamTextViewer> m_LabelText;
    std::unique_ptr<Graphics::CTextDrawer> m_LabelDrawer;
    Core::TCommand<CGUIRulerGraphics> m_AxisListener{this, &CGUIRulerGraphics::OnAxisChanged};
};

} // namespace Morvane::DataModel::GUIWidgets
