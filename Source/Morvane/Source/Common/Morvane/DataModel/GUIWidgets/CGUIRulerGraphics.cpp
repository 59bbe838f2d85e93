/*
 * Draws all labels of an axis with one private parameter, one text viewer and one text drawer. For
 * each label the position becomes a value, the value a text, and the drawer paints it after the
 * surface has been moved to its place. The axis is read afresh at every draw, so its changed event
 * only has to ask for a redraw.
 */
#include "Morvane/DataModel/GUIWidgets/CGUIRulerGraphics.h"

#include "Morvane/Graphics/DrawStateGuard.h"
#include "Morvane/Graphics/IDrawSurface.h"

#include <cmath>

namespace Morvane::DataModel::GUIWidgets
{

CGUIRulerGraphics::CGUIRulerGraphics(const Controls::IParamViewerConfig& axis)
    : m_Axis(axis), m_LabelValue(std::make_unique<Objects::CCaptureParam>()),
      m_LabelText(std::make_unique<Controls::CParamTextViewer>(m_LabelValue.get())),
      m_LabelDrawer(std::make_unique<Graphics::CTextDrawer>(*m_LabelText))
{
    m_Axis.GetChangedEvent().Connect(&m_AxisListener);
    m_LabelDrawer->SetTransparent(true);
    m_LabelDrawer->SetAutoSize(true);
}

CGUIRulerGraphics::~CGUIRulerGraphics()
{
    // The axis outlives this graphic, and its event would otherwise keep a pointer to a destroyed
    // listener.
    m_Axis.GetChangedEvent().DisconnectAll(&m_AxisListener);
}

void CGUIRulerGraphics::Draw(Graphics::IDrawSurface& surface) const
{
    const Objects::IConstParamInfo* info = m_Axis.GetParamInfo();
    if (info == nullptr)
    {
        return;
    }
    const Core::C2DSize size = GetSize();
    double count = m_Axis.GetVisiblePositionsCount();
    // -1 means that the axis has no discrete positions; the width in pixels then serves as the
    // count.
    if (count == -1.0)
    {
        count = size.GetWidth();
    }
    // Written as a negation so that a NaN count returns too. A count of 1 would divide by zero in
    // the step below.
    if (!(count > 1.0))
    {
        return;
    }
    // The labels take the parameter's range, unit and value texts.
    m_LabelValue->GetInfo().CopyFrom(*info);

    Graphics::CTextDrawer& drawer = *m_LabelDrawer;
    // Across the axis a label takes the strip's size; along it, the size follows the text.
    if (m_Vertical != 0)
    {
        drawer.SetAutoSize(false, true);
        drawer.SetSize(Core::C2DSize(size.GetWidth(), drawer.GetSize().GetHeight()));
    }
    else
    {
        drawer.SetAutoSize(true, false);
        drawer.SetSize(Core::C2DSize(drawer.GetSize().GetWidth(), size.GetHeight()));
    }

    const Graphics::CDrawStateGuard savedState(surface);
    bool first = true;
    int firstHeight = 0;
    double left = 0.0;
    double top = 0.0;
    const auto drawLabel = [&](double position)
    {
        m_LabelValue->SetValue(m_Axis.PositionToValue(position));
        if (first)
        {
            m_LabelText->UpdateText();
        }
        double labelLeft = 0.0;
        double labelTop = 0.0;
        // Places stay doubles, so that no far-off position is converted to an int.
        if (m_Vertical != 0)
        {
            const double extent = size.GetHeight() - 2.0 * m_Margin - 1.0;
            // Position 0 lies at the bottom, a margin above the edge. With height 101 and margin
            // 10 the extent is 80: position 0 gives y = 90, 0.25 gives 90 - 20 = 70, and 1 gives
            // 10.
            const double y = (size.GetHeight() - 1.0 - m_Margin) - std::trunc(position * extent + 0.5);
            if (first)
            {
                // Every vertical label is centred by the height of the first one.
                firstHeight = drawer.GetSize().GetHeight();
            }
            labelTop = m_Centered ? y - firstHeight / 2 : y;
        }
        else
        {
            const double extent = size.GetWidth() - 2.0 * m_Margin - 1.0;
            const double x = m_Margin + std::trunc(position * extent + 0.5);
            labelLeft = m_Centered ? x - drawer.GetSize().GetWidth() / 2 : x;
        }
        // Translations add up on the surface, so each label moves only by the difference from the
        // previous one: for places 10 and 60 the moves are 10 and 50.
        surface.GetTransform().Translate(labelLeft - left, labelTop - top);
        left = labelLeft;
        top = labelTop;
        drawer.Draw(surface);
        first = false;
    };
    // Up from the default position, then down from one step below it, by repeated addition. A
    // position so far off that a step no longer moves it ends its pass.
    const double step = 1.0 / (count - 1.0);
    // With 5 visible positions the step is 0.25; from an origin of 0.5 the first pass draws 0.5,
    // 0.75 and 1, the second 0.25 and 0.
    const double origin = m_Axis.GetDefaultPosition(false);
    // Half a step of tolerance keeps the end label when repeated addition drifts slightly past 1;
    // the downward pass does the same at 0.
    for (double position = origin; position <= 1.0 + step / 2.0;)
    {
        drawLabel(position);
        const double next = position + step;
        if (next == position)
        {
            break;
        }
        position = next;
    }
    for (double position = origin - step; position >= -step / 2.0;)
    {
        drawLabel(position);
        const double next = position - step;
        if (next == position)
        {
            break;
        }
        position = next;
    }
}

bool CGUIRulerGraphics::HitTest(const Core::C2DPoint&) const
{
    return true;
}

bool CGUIRulerGraphics::SetOpacity(double opacity)
{
    return m_LabelDrawer->SetOpacity(opacity);
}

void CGUIRulerGraphics::SetTextColor(const Graphics::RGBColor& color)
{
    if (color != m_LabelDrawer->GetTextColor())
    {
        m_LabelDrawer->SetTextColor(color);
        RequestFullRedraw();
    }
}

void CGUIRulerGraphics::SetFont(const Graphics::IFont& font)
{
    m_LabelDrawer->SetFont(font);
    RequestFullRedraw();
}

void CGUIRulerGraphics::SetVertical(int vertical)
{
    if (vertical != m_Vertical)
    {
        m_Vertical = vertical;
        RequestFullRedraw();
    }
}

void CGUIRulerGraphics::SetMargin(int margin)
{
    if (margin != m_Margin)
    {
        m_Margin = margin;
        RequestFullRedraw();
    }
}

void CGUIRulerGraphics::SetCentered(bool centered)
{
    if (centered != m_Centered)
    {
        m_Centered = centered;
        RequestFullRedraw();
    }
}

void CGUIRulerGraphics::AdjustHeightToText()
{
    // Both directions must follow the text for the height to be measured; Draw chooses its own
    // mode again before it paints labels.
    m_LabelDrawer->SetAutoSize(true, true);
    const int height = m_LabelDrawer->GetSize().GetHeight();
    if (height != 0)
    {
        SetSize(Core::C2DSize(GetSize().GetWidth(), height));
    }
}

} // namespace Morvane::DataModel::GUIWidgets
