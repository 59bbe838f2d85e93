#pragma once

// A transparent area laid over a graph: the user drags a rectangle over it and on release the
// horizontal and vertical zoom and offset parameters change so that the selected part fills the
// view. It also reports the pointer position through two coordinate parameters, like the mouse
// coordinates pad, and a right click or a click with the reset modifier resets the four zoom and
// offset parameters. Skins build it without parameters and bind the controls by identifier. GUI
// thread only.

#include "Morvane/Core/TArgCommand.h"
#include "Morvane/DataModel/CParamControl.h"
#include "Morvane/DataModel/GUIWidgets/CGUIParamMouseCoordinates.h"
#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/Graphics/C2DGraphicsBase.h"

#include <array>

namespace Morvane::DataModel::GUIWidgets
{

// The selection's outline.
class CGUIXYZoomSelectorGraphics : public Graphics::C2DGraphicsBase
{
public:
    CGUIXYZoomSelectorGraphics();
    CGUIXYZoomSelectorGraphics(const CGUIXYZoomSelectorGraphics&) = delete;
    CGUIXYZoomSelectorGraphics& operator=(const CGUIXYZoomSelectorGraphics&) = delete;
    ~CGUIXYZoomSelectorGraphics() override;

    void Draw(Graphics::IDrawSurface& surface) const override;
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    bool SetOpacity(double opacity) override { return m_Rectangle.SetOpacity(opacity); }
    bool IsTransparent() const override { return true; }

    // Asks for the redraw of the old and the new selection, only on a change; an empty size hides it.
    void SetSelection(const Core::C2DRectangle& selection);
    Core::C2DRectangle GetSelection() const;
    Graphics::C2DRectangleGraphics& GetRectangle() { return m_Rectangle; }

private:
    void ForwardRedraw(const Core::C2DRectangle& area) const;

    Graphics::C2DRectangleGraphics m_Rectangle;
    Core::C2DPoint m_TopLeft;
    Core::TConstArgCommand<CGUIXYZoomSelectorGraphics, const Core::C2DRectangle&> m_RedrawRelay{
        this, &CGUIXYZoomSelectorGraphics::ForwardRedraw};
};

class CGUIXYZoomSelectorMouseControl : public CMouseCoordinatesMouseControl
{
public:
    // The zoom and offset controls in the order x zoom, y zoom, x offset, y offset. None is owned.
    CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget* delegate, CGUIXYZoomSelectorGraphics& graphics,
                                   Controls::CParamControl& x, Controls::CParamControl& y,
                                   const std::array<Controls::CParamControl*, 4>& zoomsAndOffsets);

    void OnLeftButtonDown(GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(GUI::IMouseEvent& event) override;
    void OnRightButtonDown(GUI::IMouseEvent& event) override;
    void OnRightButtonUp(GUI::IMouseEvent& event) override;
    bool OnMouseDrag(GUI::IMouseEvent& event) override;

    // A modifier index (GUI::EModifier): 0 Option (the default), 3 Control.
    void SetResetModifierKey(int modifier) { m_ResetModifierKey = modifier; }
    int GetResetModifierKey() const { return m_ResetModifierKey; }

private:
    void BeginCaptures();
    void EndCaptures();
    void Reset();
    // Writes the zooms and offsets that make the selection fill the view.
    void ZoomTo(Core::C2DPoint release);

    CGUIXYZoomSelectorGraphics& m_Graphics;
    Controls::CParamControl& m_X;
    Controls::CParamControl& m_Y;
    std::array<Controls::CParamControl*, 4> m_Targets;
    Core::C2DPoint m_Start;
    bool m_Dragging = false;
    int m_ResetModifierKey = 0;
};

class CGUIXYZoomSelector : public GUI::CLightWidget
{
public:
    CGUIXYZoomSelector(Controls::IParamCapture* x = nullptr, Controls::IParamCapture* y = nullptr,
                       Controls::IParamCapture* xZoom = nullptr, Controls::IParamCapture* xOffset = nullptr,
                       Controls::IParamCapture* yZoom = nullptr, Controls::IParamCapture* yOffset = nullptr);
    CGUIXYZoomSelector(const CGUIXYZoomSelector&) = delete;
    CGUIXYZoomSelector& operator=(const CGUIXYZoomSelector&) = delete;
    ~CGUIXYZoomSelector() override;

    Graphics::I2DGraphics* GetGraphics() const override { return &m_Graphics; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_MouseControl; }

    Controls::CParamControl& GetXControl() { return m_X; }
    Controls::CParamControl& GetYControl() { return m_Y; }
    Controls::CParamControl& GetXZoomControl() { return m_XZoom; }
    Controls::CParamControl& GetYZoomControl() { return m_YZoom; }
    Controls::CParamControl& GetXOffsetControl() { return m_XOffset; }
    Controls::CParamControl& GetYOffsetControl() { return m_YOffset; }
    CGUIXYZoomSelectorGraphics& GetWidgetGraphics() { return m_Graphics; }
    CGUIXYZoomSelectorMouseControl& GetMouseControl() { return m_MouseControl; }

private:
    Controls::CParamControl m_X;
    Controls::CParamControl m_Y;
    Controls::CParamControl m_XZoom;
    Controls::CParamControl m_YZoom;
    Controls::CParamControl m_XOffset;
    Controls::CParamControl m_YOffset;
    mutable CGUIXYZoomSelectorGraphics m_Graphics;
    CGUIXYZoomSelectorMouseControl m_MouseControl;
};

} // namespace Morvane::DataModel::GUIWidgets
