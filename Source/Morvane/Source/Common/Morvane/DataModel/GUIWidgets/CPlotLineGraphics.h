#pragma once

// What the plot graphics share: the antialias modes a skin chooses between, the stroke style of a
// plot line and the store-on-change step of their setters (curve graph, grid, XY curves graph), and
// the look of a plot drawn in one line style (curve graph, XY curves graph). GUI thread.

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Graphics/C2DGraphicsBase.h"
#include "Morvane/Graphics/IDrawSurface.h"
#include "Morvane/Graphics/RGBColor.h"

namespace Morvane::DataModel::GUIWidgets
{

// The drawing surface's antialias modes: the two a plot uses while anti-aliasing is on, and the one
// it uses while it is off.
inline constexpr Graphics::AntialiasMode kAntiAliasBest = Graphics::kAntialiasBest;
inline constexpr Graphics::AntialiasMode kAntiAliasFast = Graphics::kAntialiasFast;
inline constexpr Graphics::AntialiasMode kAntiAliasNone = Graphics::kAntialiasNone;

// The source (the colour at the opacity), the pen style (drawn solid) and the line width.
void ApplyPlotLineStyle(Graphics::IDrawSurface& surface, const Graphics::RGBColor& color, double opacity,
                        int penStyle, double lineWidth);

// Stores the value and answers true when it differs from the stored one.
template <class T>
bool StoreChange(T& stored, const T& value)
{
    if (value == stored)
    {
        return false;
    }
    stored = value;
    return true;
}

// The base of a plot drawn in one colour, pen style and line width, optionally anti-aliased, that
// publishes how far its zoomed axes exceed the widget. Black, solid, 1 pixel, not anti-aliased (the
// best mode once on), opaque.
class CPlotLineGraphics : public Graphics::C2DGraphicsBase
{
public:
    CPlotLineGraphics(const CPlotLineGraphics&) = delete;
    CPlotLineGraphics& operator=(const CPlotLineGraphics&) = delete;
    ~CPlotLineGraphics() override;

    // The graphic applies the opacity to its colour itself.
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override { return true; }

    // Each requests one full redraw, only on a change. Pen styles are stored but every line is drawn
    // solid.
    void SetColor(const Graphics::RGBColor& color) { Change(m_Color, color); }
    void SetPenStyle(int penStyle) { Change(m_PenStyle, penStyle); }
    void SetAntiAlias(bool antiAlias) { Change(m_AntiAlias, antiAlias); }
    // The antialias mode used while anti-aliasing is on.
    void SetAntiAliasMode(Graphics::AntialiasMode mode) { Change(m_AntiAliasMode, mode); }
    void SetLineWidth(double lineWidth) { Change(m_LineWidth, lineWidth); }

    Graphics::RGBColor GetColor() const { return m_Color; }
    int GetPenStyle() const { return m_PenStyle; }
    bool GetAntiAlias() const { return m_AntiAlias; }
    Graphics::AntialiasMode GetAntiAliasMode() const { return m_AntiAliasMode; }
    double GetLineWidth() const { return m_LineWidth; }
    double GetOpacity() const { return m_Opacity; }

    // Fires when either extra-pixels value may have changed: on a zoom change and on a resize.
    Core::IEventProvider& GetExtraPixelsChangedEvent() const { return m_ExtraPixelsChangedEvent; }

protected:
    // Connects the graphic's own resizes to the extra-pixels event.
    CPlotLineGraphics();

    // The source, pen style, line width and antialias mode of the plot's lines.
    void ApplyLook(Graphics::IDrawSurface& surface) const;
    template <class T>
    void Change(T& stored, const T& value)
    {
        if (StoreChange(stored, value))
        {
            RequestFullRedraw();
        }
    }

    // Subclasses connect the zoom-changed events of their axes to it, and disconnect them.
    Core::TCommand<CPlotLineGraphics> m_ExtraPixelsListener{this,
                                                            &CPlotLineGraphics::NotifyExtraPixelsChanged};

private:
    void NotifyExtraPixelsChanged() { m_ExtraPixelsChangedEvent.Notify(); }

    Graphics::RGBColor m_Color{0, 0, 0};
    int m_PenStyle = 0;
    mutable Core::CEventProvider m_ExtraPixelsChangedEvent;
    bool m_AntiAlias = false;
    Graphics::AntialiasMode m_AntiAliasMode = kAntiAliasBest;
    double m_Opacity = 1.0;
    double m_LineWidth = 1.0;
};

} // namespace Morvane::DataModel::GUIWidgets
